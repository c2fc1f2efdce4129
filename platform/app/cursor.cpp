// The wait cursor over the program windows.
#include "platform/app/cursor.h"

#include <gtk/gtk.h>

#include "platform/app/window_internal.h"

namespace plat {

namespace {

// Number of outstanding pushes; the cursor is the wait cursor while this is above 0.
int gWaitDepth = 0;

void ApplyToAll()
{
    // The flush makes the change visible before long work inside the same message keeps the loop
    // from running.
    for (Window* w : LiveWindows()) ApplyCursor(w);
    if (GdkDisplay* display = gdk_display_get_default()) gdk_display_flush(display);
}

}  // namespace

void ApplyCursor(Window* window)
{
    if (!IsWindow(window)) return;
    // Uses the client widget's GdkWindow where there is one; a widget not realized yet has none
    // and is left alone.
    GdkWindow* gdkWindow = gtk_widget_get_window(window->client ? window->client : window->widget);
    if (!gdkWindow) return;
    if (gWaitDepth > 0) {
        GdkCursor* cursor = gdk_cursor_new_from_name(gdk_window_get_display(gdkWindow), "wait");
        gdk_window_set_cursor(gdkWindow, cursor);
        if (cursor) g_object_unref(cursor);
    } else {
        gdk_window_set_cursor(gdkWindow, nullptr);
    }
}

void PushWaitCursor()
{
    // Only the change from 0 to 1 and back to 0 touches the windows; nested pushes cost nothing.
    if (++gWaitDepth == 1) ApplyToAll();
}

void PopWaitCursor()
{
    if (gWaitDepth == 0) return;
    if (--gWaitDepth == 0) ApplyToAll();
}

bool WaitCursorShown()
{
    return gWaitDepth > 0;
}

}  // namespace plat
