// The spare image surfaces.
#include "platform/gdi/spare_surfaces.h"

#include <cstring>

#include "platform/memory/large_page_image.h"

namespace plat {

namespace {

// Each slot holds at most one idle surface, owned here until it is taken or replaced: slot 0 for
// ARGB32, slot 1 for RGB24.
cairo_surface_t* gSpare[2] = {nullptr, nullptr};  // ARGB32, RGB24

cairo_surface_t*& SpareOf(cairo_format_t format)
{
    // Any format other than ARGB32 maps to slot 1, so callers pass only RGB24 besides ARGB32, as
    // both functions below check.
    return gSpare[format == CAIRO_FORMAT_ARGB32 ? 0 : 1];
}

}  // namespace

cairo_surface_t* TakeImageSurface(cairo_format_t format, int width, int height, bool clear)
{
    if (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) {
        cairo_surface_t*& spare = SpareOf(format);
        cairo_surface_t* s = spare;
        // The slot is emptied before the size check, so a spare of the wrong size is destroyed
        // rather than kept, and the slot ends empty either way.
        spare = nullptr;
        if (s && cairo_image_surface_get_width(s) == width && cairo_image_surface_get_height(s) == height) {
            if (clear) {
                // The data is written directly, so cairo flushes pending drawing first and is told
                // afterwards that the pixels changed; the memset covers the row padding too.
                cairo_surface_flush(s);
                std::memset(
                    cairo_image_surface_get_data(s), 0,
                    static_cast<size_t>(cairo_image_surface_get_stride(s)) * static_cast<size_t>(height));
                cairo_surface_mark_dirty(s);
            }
            return s;
        }
        if (s) cairo_surface_destroy(s);
    }
    return CreateLargeImageSurface(format, width, height);
}

void GiveBackImageSurface(cairo_surface_t* surface)
{
    if (!surface) return;
    const cairo_format_t format = cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE
                                      ? cairo_image_surface_get_format(surface)
                                      : CAIRO_FORMAT_INVALID;
    // Only an image surface without error, in one of the two kept formats, with no other reference
    // is stored; any other surface loses the caller's reference here.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_reference_count(surface) != 1 ||
        (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)) {
        cairo_surface_destroy(surface);
        return;
    }
    cairo_surface_t*& spare = SpareOf(format);
    if (spare) cairo_surface_destroy(spare);
    spare = surface;
}

}  // namespace plat
