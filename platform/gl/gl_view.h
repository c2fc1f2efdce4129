// On-screen OpenGL: a GtkGLArea with a legacy (compatibility) context, so that
// the fixed-function pipeline draws in it, with a depth and a stencil buffer.
//
// GTK makes core-profile contexts unless GDK_GL holds "legacy" when GTK starts:
// a program that draws with the fixed-function pipeline calls
// RequestLegacyGLContexts() before gtk_init. Realize() then checks what GTK gave.
//
// Put the widget in a window as its client (WindowCreate::client): the area's
// mouse and size events become the window's messages. When the window was
// invalidated (InvalidateWindow) or the area's size changed, the window
// procedure gets kMsgPaint with the area's context current and its framebuffer
// bound; GTK shows the frame when the procedure returns. Other redraws of the
// window show the last frame again without kMsgPaint.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gl/target.h"

typedef struct _GtkWidget GtkWidget;

namespace plat {

// Adds "legacy" and "software-draw-surface" to GDK_GL (keeping flags already
// there). Call before gtk_init.
void RequestLegacyGLContexts();

class GLView final : public GLTarget {
   public:
    GLView();
    ~GLView() override;
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    // The GtkGLArea (owned by whatever container it is put in).
    GtkWidget* Widget() const { return area_; }

    // Realizes the area (and the window it is in) now and checks its context.
    // False, with Error() telling why, when there is no context or it cannot
    // draw with the fixed-function pipeline.
    bool Realize();
    const std::string& Error() const { return error_; }

    bool MakeCurrent() override;
    void ReleaseCurrent() override;
    int32_t Width() const override;
    int32_t Height() const override;
    GLuint Framebuffer() const override;

   private:
    static int OnRender(GtkWidget* area, void* context, void* self);
    static void OnUnrealize(GtkWidget* area, void* self);

    GtkWidget* area_ = nullptr;
    std::string error_;
    bool checked_ = false;
    bool usable_ = false;
};

}  // namespace plat
