// Captured drawings as cairo recording surfaces.
#include "platform/gdi/metafile.h"

#include <cmath>

#include "platform/gdi/saturate.h"

namespace plat {

GdiMetafile::GdiMetafile(cairo_surface_t* recording, int32_t width, int32_t height, int64_t commands,
                         int64_t pathPoints, int64_t glyphs)
    : recording_(recording),
      width_(width),
      height_(height),
      commands_(commands),
      pathPoints_(pathPoints),
      glyphs_(glyphs)
{
}

GdiRect GdiMetafile::Bounds() const
{
    if (boundsMeasured_) return bounds_;
    boundsMeasured_ = true;
    double x = 0, y = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(recording_, &x, &y, &w, &h);
    if (w > 0 && h > 0) {
        bounds_.left = TruncSaturate(std::floor(x));
        bounds_.top = TruncSaturate(std::floor(y));
        bounds_.right = TruncSaturate(std::ceil(x + w));
        bounds_.bottom = TruncSaturate(std::ceil(y + h));
    }
    return bounds_;
}

GdiMetafile::~GdiMetafile()
{
    if (layer_) cairo_surface_destroy(layer_);
    cairo_surface_destroy(recording_);
}

bool GdiMetafile::UsesLayer() const
{
    // Small recordings (the overlays of the input loops) replay faster than a
    // window-sized layer can be made.
    constexpr int64_t kLayerCommands = 2000;
    return commands_ >= kLayerCommands && width_ > 0 && height_ > 0;
}

cairo_surface_t* GdiMetafile::Layer()
{
    if (!layer_) {
        layer_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
        cairo_t* cr = cairo_create(layer_);
        cairo_set_source_surface(cr, recording_, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(layer_);
    }
    return layer_;
}

}  // namespace plat
