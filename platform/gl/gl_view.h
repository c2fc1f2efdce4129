// On-screen OpenGL: a window's view drawn with an off-screen compatibility
// context (offscreen.h), so that the fixed-function pipeline draws in it, and
// shown in a plain drawing area with cairo.
//
// The frame is drawn into the context's framebuffer, read back once and painted
// as a picture: the toolkit then redraws only the view's own area, and no OpenGL
// takes part in drawing the rest of the window (with a software renderer,
// having the toolkit compose the whole window through OpenGL costs more than
// the scene itself).
//
// Put the widget in a window as its client (WindowCreate::client): the area's
// mouse and size events become the window's messages. When the window was
// invalidated (InvalidateWindow) or the area's size changed, the window
// procedure gets kMsgPaint with the context current and its framebuffer bound
// at the area's size; the frame is shown when the procedure returns. Other
// redraws of the window show the last frame again without kMsgPaint.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gl/offscreen.h"
#include "platform/gl/target.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace plat {

class GLView final : public GLTarget {
   public:
    GLView();
    ~GLView() override;
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    // The drawing area (owned by whatever container it is put in).
    GtkWidget* Widget() const { return area_; }

    // Makes the context and leaves it current. False, with Error() telling why,
    // when there is no context that draws with the fixed-function pipeline.
    bool CreateContext();
    const std::string& Error() const { return error_; }

    // Makes the context current with its framebuffer at the area's size.
    bool MakeCurrent() override;
    void ReleaseCurrent() override;
    int32_t Width() const override;
    int32_t Height() const override;
    GLuint Framebuffer() const override;

   private:
    static int OnDraw(GtkWidget* area, cairo_t* cr, void* self);
    // Sends kMsgPaint and reads the new frame into picture_; false when no
    // frame could be drawn.
    bool DrawFrame();
    // Whether there is a last frame, of the area's size.
    bool PictureFitsArea() const;

    GtkWidget* area_ = nullptr;
    GLOffscreen context_;
    cairo_surface_t* picture_ = nullptr;  // the last frame shown
    std::string error_;
};

}  // namespace plat
