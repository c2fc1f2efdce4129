#include "tessaro/frame/viewer_view.h"

#include "platform/app/loop.h"
#include "platform/app/window.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/viewer_doc.h"

namespace tessaro {

CViewerView::CViewerView()
{
    const ViewerSettings& s = theApp.preferences.settings;
    ground = s.ground;
    displayMode = s.displayMode;
    sky = s.sky;
    clearColour[0] = fogColour[0] = s.backgroundRed;
    clearColour[1] = fogColour[1] = s.backgroundGreen;
    clearColour[2] = fogColour[2] = s.backgroundBlue;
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
    clientWidth = width;
    clientHeight = height;
    if (width > 0 && height > 0 && MakeCurrent()) ResizeViewport(width, height);
}

void CViewerView::OnInitialUpdate()
{
    ResetView();
    if (window_) plat::SetTimer(window_, kCameraTimer, kCameraTimerPeriod);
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
    setting = setting == 0 ? value : 0;
}

void CViewerView::ToggleSwitch(int32_t& setting)
{
    setting = setting ? 0 : 1;
}

void CViewerView::SetBackgroundColour(float r, float g, float b)
{
    ViewerSettings& s = theApp.preferences.settings;
    clearColour[0] = s.backgroundRed = fogColour[0] = r;
    clearColour[1] = s.backgroundGreen = fogColour[1] = g;
    clearColour[2] = s.backgroundBlue = fogColour[2] = b;
    fogColour[3] = 0;
    if (MakeCurrent()) {
        glClearColor(r, g, b, 1.0f);
        glFogfv(GL_FOG_COLOR, fogColour);
    }
    Invalidate();
}

void CViewerView::SetTextColour(float r, float g, float b)
{
    float* colour = theApp.preferences.textColour;
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
    Invalidate();
}

bool CViewerView::OnCommand(int32_t id)
{
    ViewerSettings& settings = theApp.preferences.settings;
    auto chosenColour = [&](auto apply) {
        if (!dialogs.chooseColour) return;
        if (std::optional<uint32_t> rgb = dialogs.chooseColour())
            apply(((*rgb >> 16) & 0xFF) / 255.0f, ((*rgb >> 8) & 0xFF) / 255.0f, (*rgb & 0xFF) / 255.0f);
    };
    if (id >= kCmdFirstViewpoint && id <= kCmdLastViewpoint) {
        OnViewpoint(id);
        return true;
    }
    switch (id) {
        case kCmdPoints:
        case kCmdWireFrame:
        case kCmdFilledFaces:
        case kCmdTextured:
            displayMode = settings.displayMode = id - kCmdPoints + 1;
            break;
        case kCmdBoundingBox:
            ToggleSwitch(gSceneEnv.boundingBoxFlag);
            break;
        case kCmdEdges:
            ToggleSwitch(edges);
            break;
        case kCmdNormals:
            ToggleSwitch(normals);
            break;
        case kCmdSmooth:
        case kCmdFlat:
            shadeModel = id == kCmdSmooth ? 2 : 1;
            if (MakeCurrent()) glShadeModel(shadeModel == 2 ? GL_SMOOTH : GL_FLAT);
            break;
        case kCmdRenderSettings:
            if (dialogs.renderSettings) dialogs.renderSettings();
            break;
        case kCmdGLInfo:
            if (dialogs.glInfo) dialogs.glInfo();
            return true;
        case kCmdAutoElevation:
            ToggleAuto(autoElevation, 1);
            break;
        case kCmdAutoDescent:
            ToggleAuto(autoElevation, 2);
            break;
        case kCmdAutoRotateLeft:
            ToggleAuto(autoRotation, 1);
            break;
        case kCmdAutoRotateRight:
            ToggleAuto(autoRotation, 2);
            break;
        case kCmdFreeMode:
            SetCameraMode(kCameraFree);
            break;
        case kCmdVisualisationMode:
            SetCameraMode(kCameraVisualisation);
            break;
        case kCmdViewpointMode:
            SetCameraMode(kCameraViewpoint);
            break;
        case kCmdToggleFreeMode:
            SetCameraMode(cameraMode == kCameraVisualisation ? kCameraFree : kCameraVisualisation);
            break;
        case kCmdGround:
            ToggleSwitch(ground);
            settings.ground = ground;
            break;
        case kCmdSky:
            ToggleSwitch(sky);
            settings.sky = sky;
            break;
        case kCmdExportCAD:
            if (ModelLoaded() && dialogs.exportToCAD) dialogs.exportToCAD();
            return true;
        case kCmdBackgroundWhite:
            backgroundChoice = 2;
            SetBackgroundColour(1, 1, 1);
            return true;
        case kCmdBackgroundBlue:
            backgroundChoice = 1;
            SetBackgroundColour(0.23f, 0.46f, 0.77f);
            return true;
        case kCmdBackgroundCustom:
            chosenColour([&](float r, float g, float b) {
                backgroundChoice = 3;
                SetBackgroundColour(r, g, b);
            });
            return true;
        case kCmdTextWhite:
            SetTextColour(1, 1, 1);
            return true;
        case kCmdTextBlack:
            SetTextColour(0, 0, 0);
            return true;
        case kCmdTextCustom:
            chosenColour([&](float r, float g, float b) { SetTextColour(r, g, b); });
            return true;
        case kCmdNextSlide:
        case kCmdPreviousSlide:
        case kCmdStopDiaporama:
        case kCmdDiaporamaSettings:
        case kCmdSaveDiaporama:
        case kCmdShowCaption:
            if (!DiaporamaMode) return true;
            if (id == kCmdNextSlide) OnNextSlide();
            if (id == kCmdPreviousSlide) OnPreviousSlide();
            if (id == kCmdStopDiaporama) OnStopDiaporama();
            if (id == kCmdDiaporamaSettings) OnDiaporamaSettings();
            if (id == kCmdSaveDiaporama) SaveDiaporama();
            if (id == kCmdShowCaption) ToggleSwitch(captionShown);
            break;
        case kCmdPrint:
        case kCmdPrintDirect:
        case kCmdPrintPreview:
            if (dialogs.print) dialogs.print(id);
            return true;
        default:
            return false;
    }
    Invalidate();
    return true;
}

CommandState CViewerView::QueryCommand(int32_t id) const
{
    auto check = [](bool on) { return CommandState{true, true, on}; };
    const bool slideShow = DiaporamaMode != 0;
    switch (id) {
        case kCmdPoints:
        case kCmdWireFrame:
        case kCmdFilledFaces:
        case kCmdTextured:
            return check(displayMode == id - kCmdPoints + 1);
        case kCmdBoundingBox:
            return check(gSceneEnv.boundingBoxFlag != 0);
        case kCmdEdges:
            return check(edges != 0);
        case kCmdNormals:
            return check(normals != 0);
        case kCmdSmooth:
            return check(shadeModel == 2);
        case kCmdFlat:
            return check(shadeModel == 1);
        case kCmdAutoElevation:
            return check(autoElevation == 1);
        case kCmdAutoDescent:
            return check(autoElevation == 2);
        case kCmdAutoRotateLeft:
            return check(autoRotation == 1);
        case kCmdAutoRotateRight:
            return check(autoRotation == 2);
        case kCmdFreeMode:
            return check(cameraMode == kCameraFree);
        case kCmdVisualisationMode:
            return check(cameraMode == kCameraVisualisation);
        case kCmdViewpointMode:
            return check(cameraMode == kCameraViewpoint);
        case kCmdGround:
            return check(ground == 1);
        case kCmdSky:
            return check(sky != 0);
        case kCmdBackgroundWhite:
            return check(backgroundChoice == 2);
        case kCmdBackgroundBlue:
            return check(backgroundChoice == 1);
        case kCmdBackgroundCustom:
            return check(backgroundChoice == 3);
        case kCmdExportCAD:
            return {ModelLoaded(), false, false};
        case kCmdNextSlide:
        case kCmdPreviousSlide:
        case kCmdDiaporamaSettings:
        case kCmdSaveDiaporama:
            return {slideShow, false, false};
        case kCmdStopDiaporama:
            return {slideShow, true, paused != 0};
        case kCmdShowCaption:
            // Outside slide shows the caption's check mark is cleared.
            return {slideShow, true, slideShow && captionShown != 0};
        default:
            return {};
    }
}

}  // namespace tessaro
