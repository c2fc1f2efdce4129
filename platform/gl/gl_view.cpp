// The GtkGLArea of a window.
#include "platform/gl/gl_view.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "platform/app/loop.h"
#include "platform/app/window.h"

namespace plat {

void RequestLegacyGLContexts()
{
    const char* flags = std::getenv("GDK_GL");
    std::string value = flags ? flags : "";
    // "software-draw-surface": GDK puts the window's other widgets into its
    // OpenGL frame by uploading their picture, not through an X pixmap bound as
    // a texture, which GLX sets up anew at every frame (a third of an orbit
    // frame's time on a software renderer).
    for (const char* flag : {"legacy", "software-draw-surface"}) {
        if (value.find(flag) != std::string::npos) continue;
        value = value.empty() ? flag : value + "," + flag;
    }
    ::setenv("GDK_GL", value.c_str(), 1);
}

GLView::GLView()
{
    area_ = gtk_gl_area_new();
    g_object_ref_sink(area_);
    gtk_gl_area_set_has_depth_buffer(GTK_GL_AREA(area_), TRUE);
    gtk_gl_area_set_has_stencil_buffer(GTK_GL_AREA(area_), TRUE);
    // A frame is drawn when the window is invalidated (InvalidateWindow) or the
    // area's size changes; every other redraw of the window shows the last
    // frame again. A large model's frame can take longer than the window's
    // redraws for a changed label or a tooltip: drawing it for each of them
    // would keep the program drawing while nothing moves.
    gtk_gl_area_set_auto_render(GTK_GL_AREA(area_), FALSE);
    gtk_widget_set_hexpand(area_, TRUE);
    gtk_widget_set_vexpand(area_, TRUE);
    g_signal_connect(area_, "render", G_CALLBACK(OnRender), this);
    g_signal_connect(area_, "unrealize", G_CALLBACK(OnUnrealize), this);
}

GLView::~GLView()
{
    g_signal_handlers_disconnect_by_data(area_, this);
    g_object_unref(area_);
}

bool GLView::Realize()
{
    if (checked_) return usable_;
    gtk_widget_realize(area_);
    checked_ = true;
    GdkGLContext* context = gtk_gl_area_get_context(GTK_GL_AREA(area_));
    if (GError* error = gtk_gl_area_get_error(GTK_GL_AREA(area_))) {
        error_ = error->message ? error->message : "no OpenGL context";
        return usable_ = false;
    }
    if (!context) {
        error_ = "no OpenGL context";
        return usable_ = false;
    }
    gtk_gl_area_make_current(GTK_GL_AREA(area_));
    if (!gdk_gl_context_is_legacy(context) && !CurrentContextIsCompatible()) {
        error_ = "the OpenGL context is not a compatibility context (" + CurrentContextDescription() + ")";
        return usable_ = false;
    }
    return usable_ = true;
}

bool GLView::MakeCurrent()
{
    if (!usable_ || !gtk_widget_get_realized(area_)) return false;
    gtk_gl_area_make_current(GTK_GL_AREA(area_));
    if (gtk_gl_area_get_error(GTK_GL_AREA(area_))) return false;
    gtk_gl_area_attach_buffers(GTK_GL_AREA(area_));
    return true;
}

void GLView::ReleaseCurrent()
{
    gdk_gl_context_clear_current();
}

int32_t GLView::Width() const
{
    return gtk_widget_get_allocated_width(area_) * gtk_widget_get_scale_factor(area_);
}

int32_t GLView::Height() const
{
    return gtk_widget_get_allocated_height(area_) * gtk_widget_get_scale_factor(area_);
}

GLuint GLView::Framebuffer() const
{
    if (!gtk_widget_get_realized(area_)) return 0;
    // The area draws into a framebuffer object of its own, bound by attach_buffers.
    gtk_gl_area_attach_buffers(GTK_GL_AREA(area_));
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    return static_cast<GLuint>(bound);
}

int GLView::OnRender(GtkWidget* area, void*, void* self)
{
    auto* view = static_cast<GLView*>(self);
    if (!view->usable_) return TRUE;
    if (Window* window = WindowFromWidget(area)) SendMessage(window, kMsgPaint);
    return TRUE;
}

void GLView::OnUnrealize(GtkWidget*, void* self)
{
    // The context goes with the area's window: nothing may draw with it afterwards.
    static_cast<GLView*>(self)->usable_ = false;
}

}  // namespace plat
