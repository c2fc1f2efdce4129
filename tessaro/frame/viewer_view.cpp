/*
 * Sets up the view and routes window messages to it. The constructor takes the view's switches and
 * background from the saved preferences, OnCreate binds the window and creates the GL context, and
 * OnSize records the client size. OnInitialUpdate fits the camera, starts the camera timer and
 * sets the mouse sentinel. OnMessage unpacks each message, calls the matching handler and always
 * returns 0.
 */
#include "tessaro/frame/viewer_view.h"

#include "platform/app/loop.h"
#include "platform/app/window.h"
#include "tessaro/app/frame_context.h"
#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/viewer_doc.h"

namespace tessaro {

CViewerView::CViewerView(FrameContext& context) : context_(context)
{
    const ViewerSettings& s = context_.preferences.settings;
    ground = s.ground;
    displayMode = s.displayMode;
    sky = s.sky;
    // The fog colour follows the background, so fog fades into the clear colour.
    clearColour[0] = fogColour[0] = s.backgroundRed;
    clearColour[1] = fogColour[1] = s.backgroundGreen;
    clearColour[2] = fogColour[2] = s.backgroundBlue;
    // Bounding boxes start hidden; the flag lives in the shared gSceneEnv.
    gSceneEnv.boundingBoxFlag = 0;
}

bool CViewerView::OnCreate(plat::Window* window, plat::GLView* view)
{
    window_ = window;
    glView_ = view;
    return CreateGLContext(view);
}

void CViewerView::OnSize(int32_t width, int32_t height)
{
    // The size is stored even when it is zero, for the overlay layout; GL is resized only for a
    // positive size with a current context.
    clientWidth = width;
    clientHeight = height;
    if (width > 0 && height > 0 && MakeCurrent()) ResizeViewport(width, height);
}

void CViewerView::OnInitialUpdate()
{
    ResetView();
    if (window_) plat::SetTimer(window_, kCameraTimer, kCameraTimerPeriod);
    // -1 marks that there is no anchor yet, so OnMouseMove ignores moves until a button goes down.
    lastMouseX = lastMouseY = -1;
}

bool CViewerView::ModelLoaded() const
{
    return document && document->IsLoaded();
}

void CViewerView::Invalidate()
{
    if (window_) plat::InvalidateWindow(window_, false);
}

intptr_t CViewerView::OnMessage(plat::MessageId message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
        case plat::kMsgSize:
            OnSize(plat::PointX(lParam), plat::PointY(lParam));
            return 0;
        case plat::kMsgPaint:
            OnDraw();
            return 0;
        case plat::kMsgMouseMove:
            OnMouseMove(static_cast<uint32_t>(wParam), plat::PointX(lParam), plat::PointY(lParam));
            return 0;
        case plat::kMsgLButtonDown:
        case plat::kMsgMButtonDown:
        case plat::kMsgRButtonDown:
            OnButtonDown(plat::PointX(lParam), plat::PointY(lParam));
            return 0;
        case plat::kMsgKeyDown:
            OnKeyDown(static_cast<uint32_t>(wParam));
            return 0;
        case plat::kMsgChar:
            OnChar(static_cast<uint32_t>(wParam));
            return 0;
        case plat::kMsgTimer:
            OnTimer(wParam);
            return 0;
        case plat::kMsgCommand:
            OnCommand(static_cast<int32_t>(wParam));
            return 0;
        default:
            return 0;
    }
}

void CViewerView::ToggleAuto(int32_t& setting, int32_t value)
{
    // The same call turns the setting on with value and off again; with autoRotation at 1,
    // ToggleAuto(autoRotation, -1) gives 0, not -1.
    setting = setting == 0 ? value : 0;
}

void CViewerView::ToggleSwitch(int32_t& setting)
{
    setting = setting ? 0 : 1;
}

bool CViewerView::InSlideShow() const
{
    return context_.DiaporamaMode != 0;
}

void CViewerView::SetBackgroundColour(float r, float g, float b)
{
    ViewerSettings& s = context_.preferences.settings;
    // The settings are written too, so the colour is kept in the preferences.
    clearColour[0] = s.backgroundRed = fogColour[0] = r;
    clearColour[1] = s.backgroundGreen = fogColour[1] = g;
    clearColour[2] = s.backgroundBlue = fogColour[2] = b;
    fogColour[3] = 0;
    // Without a current context only the stored colour changes; RenderFrame sets the clear colour
    // again on every frame.
    if (MakeCurrent()) {
        glClearColor(r, g, b, 1.0f);
        glFogfv(GL_FOG_COLOR, fogColour);
    }
    Invalidate();
}

void CViewerView::SetTextColour(float r, float g, float b)
{
    float* colour = context_.preferences.textColour;
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
    // GLPrintf reads this colour at the next paint.
    Invalidate();
}

}  // namespace tessaro
