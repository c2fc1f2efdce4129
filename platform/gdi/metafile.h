// A captured drawing: the device calls made while capturing, kept as a cairo
// recording surface in device pixels of the window it was captured for, and
// replayed 1:1 (at an offset) onto image surfaces.
//
// Replaying a large recording costs as much as drawing it; a large captured
// drawing is therefore also rasterised once, at the window's size, into a layer
// that every later replay composites at its offset (a repaint, each step of a
// drag). Only what lies beyond the layer is replayed from the recording. A
// drawing captured for the window paints its layer while it is recorded
// (CairoGdiDevice::BeginCaptureWithLayer); others are replayed into it when
// first shown.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "platform/gdi/gdi.h"

namespace plat {

class GdiMetafile {
   public:
    // Takes over the reference to the recording; commands, path points and glyphs
    // are what was recorded into it.
    GdiMetafile(cairo_surface_t* recording, int32_t width, int32_t height, int64_t commands = 0,
                int64_t pathPoints = 0, int64_t glyphs = 0);
    ~GdiMetafile();
    GdiMetafile(const GdiMetafile&) = delete;
    GdiMetafile& operator=(const GdiMetafile&) = delete;

    cairo_surface_t* Recording() const { return recording_; }
    // Size of the window it was captured for.
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Bounds of what the recording draws, in device pixels (empty when it draws
    // nothing); measured on first use (measuring a large recording costs more
    // than making it).
    GdiRect Bounds() const;
    int64_t Commands() const { return commands_; }
    int64_t PathPoints() const { return pathPoints_; }
    int64_t Glyphs() const { return glyphs_; }
    // Whether replays go through the raster layer (large recordings only).
    bool UsesLayer() const;
    // The raster layer: the recording painted at (0, 0) on a window-sized ARGB32
    // surface, made on first use (borrowed).
    cairo_surface_t* Layer();
    // Takes over a layer painted while the drawing was recorded (its pixels as
    // Layer would paint them). Replays then go through it, whatever the size:
    // the recording may then hold only what reaches beyond the layer.
    void AdoptLayer(cairo_surface_t* layer);
    // Rough size of the recording in memory.
    int64_t ApproximateBytes() const { return commands_ * 160 + pathPoints_ * 24 + glyphs_ * 24; }

   private:
    cairo_surface_t* recording_;
    int32_t width_, height_;
    mutable GdiRect bounds_;
    mutable bool boundsMeasured_ = false;
    int64_t commands_, pathPoints_, glyphs_;
    cairo_surface_t* layer_ = nullptr;
    bool paintedLayer_ = false;
};

}  // namespace plat
