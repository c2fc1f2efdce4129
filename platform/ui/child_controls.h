// Child controls of our own drawing laid over a window's client area at pixel
// positions, as controls sit on a dialog. The client area keeps its size, its
// back buffer and its mouse messages: a point of the client area that no
// control takes (a control may take only part of its box, see the input shape
// of its GdkWindow) reaches the window procedure as before.
#pragma once

#include <cstdint>

typedef struct _GtkWidget GtkWidget;

namespace plat {

struct Window;

// Puts control (a widget with its own GdkWindow, or any widget) over owner's
// client area with its top-left corner at (x, y) client pixels, shown; the
// window holds it from then on and destroys it with itself. Showing the window
// later leaves a control that was hidden (gtk_widget_hide) hidden. False when
// owner has no client area: the control is destroyed then.
bool PlaceChildControl(Window* owner, GtkWidget* control, int32_t x, int32_t y);

// Moves a control placed with PlaceChildControl.
void MoveChildControl(Window* owner, GtkWidget* control, int32_t x, int32_t y);

}  // namespace plat
