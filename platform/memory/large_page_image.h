// Image surfaces for window-sized pictures (a window's buffer, a frame drawn
// before it reaches the window) whose pixels lie in memory mapped for them and
// backed by large pages where the system has them: a fresh picture's first
// drawing then takes a few page faults instead of more than a thousand, which
// costs more than the drawing on some machines. Small pictures, or where the
// memory cannot be mapped, are made as cairo makes them; either way the surface
// starts with every pixel zero and gives its memory back when destroyed.
#pragma once

#include <cairo.h>

namespace plat {

cairo_surface_t* CreateLargeImageSurface(cairo_format_t format, int width, int height);

}  // namespace plat
