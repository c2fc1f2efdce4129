// What the X server says of a GTK window: whether it is on the screen, as the
// display shows it, not as GTK believes it.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace guitest {

// The map state xwininfo reports for the window ("IsViewable" when it is on
// the screen); empty when the window has no X window.
std::string XMapState(GtkWidget* window);

}  // namespace guitest
