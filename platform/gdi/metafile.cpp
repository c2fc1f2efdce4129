// Captured drawings as cairo recording surfaces.
#include "platform/gdi/metafile.h"

#include <cmath>

#include "platform/gdi/saturate.h"

namespace plat {

GdiMetafile::GdiMetafile(cairo_surface_t* recording, int32_t width, int32_t height)
    : recording_(recording), width_(width), height_(height)
{
    double x = 0, y = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(recording_, &x, &y, &w, &h);
    if (w > 0 && h > 0) {
        bounds_.left = TruncSaturate(std::floor(x));
        bounds_.top = TruncSaturate(std::floor(y));
        bounds_.right = TruncSaturate(std::ceil(x + w));
        bounds_.bottom = TruncSaturate(std::ceil(y + h));
    }
}

GdiMetafile::~GdiMetafile()
{
    cairo_surface_destroy(recording_);
}

}  // namespace plat
