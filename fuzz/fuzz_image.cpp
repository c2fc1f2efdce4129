// Picture bytes of any content, read as the plan drawing reads a picture placed
// in a plan: at the size of the box it is drawn in, so that a file declaring a
// huge canvas costs what the box costs. Reading must answer a picture within
// the box or nothing, never crash or allocate beyond it; a picture read is read
// again for a small box, copied and drawn reduced, as the plan drawing does.
#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include "platform/image/image.h"
#include "platform/image/image_cairo.h"

namespace {

// A picture's box in a plan on screen.
constexpr plat::ImageBound kDrawnBox{600, 400};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    plat::Image image;
    if (!image.LoadFromMemory(data, size, kDrawnBox)) {
        if (!image.IsEmpty()) __builtin_trap();
        return 0;
    }
    const int32_t w = image.Width(), h = image.Height();
    if (w < 1 || h < 1 || w > kDrawnBox.width || h > kDrawnBox.height) __builtin_trap();
    const plat::Image copy = image.Copy();
    if (copy.Width() != w || copy.Height() != h) __builtin_trap();
    // Read again for a smaller box: reduced while decoded, never larger than the box.
    plat::Image reduced;
    if (reduced.LoadFromMemory(data, size, plat::ImageBound{24, 9}) &&
        (reduced.Width() > 24 || reduced.Height() > 9 || reduced.Width() > w || reduced.Height() > h))
        __builtin_trap();
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
    cairo_t* cr = cairo_create(target);
    plat::PaintImage(cr, copy, 2, 14, 12, -12);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    return 0;
}
