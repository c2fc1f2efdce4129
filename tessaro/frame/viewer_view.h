// `CViewerView`, the view: the OpenGL drawing of the document in the frame's
// client area, through its `CGLRenderer` base. It receives the client area's
// messages (creation, size, paint, mouse, keys, timers) from the frame.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "platform/app/message.h"
#include "tessaro/render/gl_renderer.h"

namespace tessaro {

class CViewerView : public virtual CGLRenderer {
   public:
    CViewerView() = default;
    ~CViewerView() override = default;

    // The window's messages; kMsgCreate's answer -1 makes the frame fail.
    intptr_t OnMessage(plat::MessageId message, uintptr_t wParam, intptr_t lParam);

    bool OnCreate(plat::GLView* view);
    void OnSize(int32_t width, int32_t height);
    void OnDraw();
    void RenderFrame(bool withOverlays);

    int32_t clientWidth = 0;
    int32_t clientHeight = 0;

   protected:
    void InitContextResources() override;
};

// Writes a text with the font lists of the application at window pixel
// (x + 5, y + 5), y counted from the bottom edge: size 1 the small font, 2 the
// large one. Texts are cp1252 bytes, up to 259 of them.
void GLPrintf(int32_t size, int32_t x, int32_t y, const char* format, ...);

}  // namespace tessaro
