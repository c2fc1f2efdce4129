// Helpers of the window-layer GUI tests: a window procedure that records its
// messages, waiting with a deadline, and pixel reads from buffer and screen.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/app/loop.h"
#include "platform/app/window.h"

namespace guitest {

struct Recorder {
    std::vector<plat::Msg> log;
    // Called for every message after it is logged; returns true when handled.
    std::function<bool(plat::Window*, plat::MessageId, uintptr_t, intptr_t)> handler;

    int Count(plat::MessageId id) const
    {
        int n = 0;
        for (const plat::Msg& m : log) n += m.message == id;
        return n;
    }
    const plat::Msg* Last(plat::MessageId id) const
    {
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            if (it->message == id) return &*it;
        }
        return nullptr;
    }
};

inline intptr_t RecordingProc(plat::Window* w, plat::MessageId m, uintptr_t wp, intptr_t lp)
{
    auto* r = static_cast<Recorder*>(plat::WindowData(w));
    if (r) {
        r->log.push_back(plat::Msg{w, m, wp, lp});
        if (r->handler && r->handler(w, m, wp, lp)) return 0;
    }
    return plat::DefWindowProc(w, m, wp, lp);
}

inline plat::Window* MakeWindow(Recorder& r, uint32_t style, int32_t x, int32_t y, int32_t width,
                                int32_t height)
{
    plat::WindowCreate c;
    c.proc = RecordingProc;
    c.data = &r;
    c.style = style;
    c.title = "Essai";
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    return plat::CreateWindow(c);
}

// Dispatches messages until done() holds or the time is up; returns done().
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    const gint64 deadline = g_get_monotonic_time() + gint64(timeoutMs) * 1000;
    while (!done()) {
        if (g_get_monotonic_time() > deadline) return false;
        plat::Msg msg;
        bool any = false;
        while (plat::PeekMessage(msg, true)) {
            plat::DispatchMessage(msg);
            any = true;
        }
        if (!any) g_usleep(1000);
    }
    return true;
}

inline uint32_t BufferPixel(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
}

// The pixel as shown on screen (0xRRGGBB), or 0xFFFFFFFF when unreadable.
inline uint32_t ScreenPixel(GtkWidget* widget, int x, int y)
{
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window || !gdk_window_is_viewable(window)) return 0xFFFFFFFF;
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(window, x, y, 1, 1);
    if (!pixbuf) return 0xFFFFFFFF;
    const guchar* p = gdk_pixbuf_get_pixels(pixbuf);
    const uint32_t rgb = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    g_object_unref(pixbuf);
    return rgb;
}

inline void FillRect(cairo_surface_t* surface, uint32_t rgb, int x, int y, int width, int height)
{
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_destroy(cr);
}

// A key pressed in a shown window, as the display delivers it: from the
// keyboard, with the key's code (key bindings go by the code).
inline void PressKey(GtkWidget* window, guint keyval)
{
    GdkDisplay* display = gtk_widget_get_display(window);
    GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
    e->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
    e->key.keyval = keyval;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count) &&
        count > 0)
        e->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    gdk_event_set_device(e, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
    gtk_widget_event(window, e);
    gdk_event_free(e);
}

}  // namespace guitest
