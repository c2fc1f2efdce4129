#include "tessaro/frame/viewer_view.h"

#include <cstdio>

#include "tessaro/app/tessaro_app.h"

namespace tessaro {

bool CViewerView::OnCreate(plat::GLView* view)
{
    const ViewerSettings& s = theApp.preferences.settings;
    clearColour[0] = s.backgroundRed;
    clearColour[1] = s.backgroundGreen;
    clearColour[2] = s.backgroundBlue;
    return CreateGLContext(view);
}

void CViewerView::OnSize(int32_t width, int32_t height)
{
    clientWidth = width;
    clientHeight = height;
    if (width > 0 && height > 0 && MakeCurrent()) ResizeViewport(width, height);
}

void CViewerView::OnDraw()
{
    RenderFrame(true);
}

void CViewerView::RenderFrame(bool withOverlays)
{
    glViewport(0, 0, clientWidth, clientHeight);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (withOverlays) {
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluOrtho2D(0, clientWidth, 0, clientHeight);
        GLPrintf(1, 0, clientHeight - 20,
                 theApp.preferences.settings.language == 1 ? "TOUCHE F2 pour aide" : "PRESS F2 for Help");
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
    }
    glGetError();
    glFinish();
}

void CViewerView::InitContextResources()
{
    theApp.InitGLResources();
}

intptr_t CViewerView::OnMessage(plat::MessageId message, uintptr_t, intptr_t lParam)
{
    switch (message) {
        case plat::kMsgSize:
            OnSize(plat::PointX(lParam), plat::PointY(lParam));
            return 0;
        case plat::kMsgPaint:
            OnDraw();
            return 0;
        default:
            return 0;
    }
}

void GLPrintf(int32_t size, int32_t x, int32_t y, const char* format, ...)
{
    if (!format) return;
    char text[260];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (length <= 0) return;
    const int count = length < static_cast<int>(sizeof text) ? length : static_cast<int>(sizeof text) - 1;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float* colour = theApp.preferences.textColour;
    glColor4f(colour[0], colour[1], colour[2], 1.0f);
    glRasterPos4i(x + 5, y + 5, 0, 1);
    glPushAttrib(GL_LIST_BIT);
    glListBase(size == 1 ? theApp.smallFontLists : theApp.largeFontLists);
    glCallLists(count, GL_UNSIGNED_BYTE, text);
    glPopAttrib();
    glPopMatrix();
}

}  // namespace tessaro
