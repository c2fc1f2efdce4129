// A window's OpenGL view: frames drawn off screen, shown with cairo.
#include "platform/gl/gl_view.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/app/loop.h"
#include "platform/app/window.h"
#include "platform/memory/large_page_image.h"

namespace plat {

GLView::GLView()
{
    // g_object_ref_sink takes the floating reference, so the view holds its own reference and the
    // destructor's unref drops only that one.
    area_ = gtk_drawing_area_new();
    g_object_ref_sink(area_);
    gtk_widget_set_hexpand(area_, TRUE);
    gtk_widget_set_vexpand(area_, TRUE);
    // this is the handler's data. The destructor disconnects by that data before unref, so no draw
    // signal reaches a destroyed view.
    g_signal_connect(area_, "draw", G_CALLBACK(OnDraw), this);
}

GLView::~GLView()
{
    g_signal_handlers_disconnect_by_data(area_, this);
    g_object_unref(area_);
    if (picture_) cairo_surface_destroy(picture_);
}

bool GLView::CreateContext()
{
    // An existing context is only made current again, keeping its lists and textures. Sizes are
    // raised to 1 because Create refuses non-positive sizes and the area may not have been
    // allocated yet.
    if (context_.Created()) return context_.MakeCurrent();
    if (!context_.Create(std::max(1, Width()), std::max(1, Height()))) {
        error_ = context_.Error();
        return false;
    }
    return true;
}

bool GLView::MakeCurrent()
{
    if (!context_.Created()) return false;
    const int32_t width = Width();
    const int32_t height = Height();
    // An area without pixels keeps the framebuffer it had.
    if (width <= 0 || height <= 0) return context_.MakeCurrent();
    // Resize keeps the context and remakes only the framebuffer. On failure error_ takes the
    // context's reason.
    if (context_.Resize(width, height)) return true;
    error_ = context_.Error();
    return false;
}

void GLView::ReleaseCurrent()
{
    context_.ReleaseCurrent();
}

int32_t GLView::Width() const
{
    // Allocation is in logical pixels; multiplying by the scale factor gives device pixels, for
    // example 400 x 2 = 800.
    return gtk_widget_get_allocated_width(area_) * gtk_widget_get_scale_factor(area_);
}

int32_t GLView::Height() const
{
    return gtk_widget_get_allocated_height(area_) * gtk_widget_get_scale_factor(area_);
}

GLuint GLView::Framebuffer() const
{
    return context_.Framebuffer();
}

bool GLView::PictureFitsArea() const
{
    return picture_ && cairo_image_surface_get_width(picture_) == Width() &&
           cairo_image_surface_get_height(picture_) == Height();
}

bool GLView::DrawFrame()
{
    Window* window = WindowFromWidget(area_);
    const int32_t width = Width();
    const int32_t height = Height();
    if (!window || width <= 0 || height <= 0 || !MakeCurrent()) return false;
    // The picture is remade only when the size changes. Its device scale makes cairo paint, say,
    // an 800-pixel picture over 400 logical pixels.
    if (!PictureFitsArea()) {
        if (picture_) cairo_surface_destroy(picture_);
        picture_ = CreateLargeImageSurface(CAIRO_FORMAT_RGB24, width, height);
        if (cairo_surface_status(picture_) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(picture_);
            picture_ = nullptr;
            return false;
        }
        const double scale = gtk_widget_get_scale_factor(area_);
        cairo_surface_set_device_scale(picture_, scale, scale);
    }
    // The procedure draws with the context current at width x height, as MakeCurrent left it
    // above.
    SendMessage(window, kMsgPaint);
    // The procedure may have drawn off screen elsewhere, or the window may be gone.
    if (!IsWindow(window) || !context_.Created() || context_.Width() != width || context_.Height() != height)
        return false;
    // The surface is flushed before its data is written directly and marked dirty afterwards, so
    // cairo rereads the new pixels.
    cairo_surface_flush(picture_);
    const bool read = context_.ReadArgb32(cairo_image_surface_get_data(picture_),
                                          static_cast<size_t>(cairo_image_surface_get_stride(picture_)));
    cairo_surface_mark_dirty(picture_);
    return read;
}

int GLView::OnDraw(GtkWidget*, cairo_t* cr, void* self)
{
    auto* view = static_cast<GLView*>(self);
    // TakeInvalidation is called on every draw, before the size test. Without invalidation and
    // with a picture of the right size, the last frame is painted again and no kMsgPaint is sent.
    if (TakeInvalidation(WindowFromWidget(view->area_)) || !view->PictureFitsArea()) view->DrawFrame();
    if (!view->picture_) return FALSE;
    PaintPicture(cr, view->picture_);
    return TRUE;
}

}  // namespace plat
