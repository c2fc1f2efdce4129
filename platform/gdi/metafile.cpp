// Captured drawings as cairo recording surfaces.
#include "platform/gdi/metafile.h"

#include <cmath>

#include "platform/gdi/spare_surfaces.h"
#include "platform/numeric/saturate.h"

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
    GiveBackImageSurface(layer_);
    cairo_surface_destroy(recording_);
}

bool GdiMetafile::UsesLayer() const
{
    // Small recordings (the overlays of the input loops) replay faster than a
    // window-sized layer can be made. Fills and strokes are recorded in large
    // batches, so the points tell the size as much as the commands.
    constexpr int64_t kLayerCommands = 2000, kLayerPoints = 8000;
    if (paintedLayer_) return true;
    return (commands_ >= kLayerCommands || pathPoints_ >= kLayerPoints) && width_ > 0 && height_ > 0;
}

void GdiMetafile::AdoptLayer(cairo_surface_t* layer)
{
    if (!layer) return;
    GiveBackImageSurface(layer_);
    layer_ = layer;
    paintedLayer_ = true;
}

cairo_surface_t* GdiMetafile::Layer()
{
    if (!layer_) {
        layer_ = TakeImageSurface(CAIRO_FORMAT_ARGB32, width_, height_, true);
        cairo_t* cr = cairo_create(layer_);
        cairo_set_source_surface(cr, recording_, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(layer_);
    }
    return layer_;
}

}  // namespace plat
