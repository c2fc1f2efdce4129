// A captured drawing: the device calls made while capturing, kept as a cairo
// recording surface in device pixels of the window it was captured for, and
// replayed 1:1 (at an offset) onto image surfaces.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "platform/gdi/gdi.h"

namespace plat {

class GdiMetafile {
public:
    // Takes over the reference to the recording.
    GdiMetafile(cairo_surface_t* recording, int32_t width, int32_t height);
    ~GdiMetafile();
    GdiMetafile(const GdiMetafile&) = delete;
    GdiMetafile& operator=(const GdiMetafile&) = delete;

    cairo_surface_t* Recording() const { return recording_; }
    // Size of the window it was captured for.
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Bounds of what it draws, in device pixels (empty when it draws nothing).
    GdiRect Bounds() const { return bounds_; }

private:
    cairo_surface_t* recording_;
    int32_t width_, height_;
    GdiRect bounds_;
};

}  // namespace plat
