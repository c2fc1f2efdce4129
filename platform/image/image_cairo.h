// Pictures on cairo: the picture as a cairo image surface, and the stretched
// paint of a picture into a box of any cairo target (image, recording, PDF).
#pragma once

#include <cairo.h>

#include "platform/image/image.h"

namespace plat {

// The picture as an image surface (ARGB32 premultiplied, or RGB24 without
// alpha), made once per picture and kept with it. Borrowed; null when empty.
cairo_surface_t* ImageSurface(const Image& image);

// Paints the picture stretched so that its top-left corner lands on (x, y) and
// its bottom-right corner on (x + width, y + height), in the user space of cr: a
// negative width or height flips it. An enlarged picture shows its pixels as
// sharp squares, a reduced one is filtered. Nothing for an empty picture or
// box. The box is bounded to cairo's safe range; the picture's scale is kept.
void PaintImage(cairo_t* cr, const Image& image, double x, double y, double width, double height);

}  // namespace plat
