// Window-sized image surfaces kept for the next use: a redraw makes a raster
// layer and memory frames of the window's size each time, and a fresh one costs
// the kernel's zeroing of every page on first touch. A fresh one is made on
// large pages where the system has them (CreateLargeImageSurface), so that its
// first painting takes a few page faults instead of more than a thousand.
#pragma once

#include <cairo.h>

namespace plat {

// An image surface of that format and size (owned by the caller), cleared to
// transparent black when asked (a fresh one always is).
cairo_surface_t* TakeImageSurface(cairo_format_t format, int width, int height, bool clear);
// Hands back a surface that nothing else refers to; one of each format is kept.
void GiveBackImageSurface(cairo_surface_t* surface);

}  // namespace plat
