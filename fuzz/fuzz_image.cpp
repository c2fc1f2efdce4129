// Picture bytes of any content: reading must answer a picture within the size
// limits or nothing, never crash or allocate beyond them; a picture read is
// read again for a small box, copied and drawn reduced, as the plan drawing does.
#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include "platform/image/image.h"
#include "platform/image/image_cairo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    plat::Image image;
    if (!image.LoadFromMemory(data, size)) {
        if (!image.IsEmpty()) __builtin_trap();
        return 0;
    }
    const int32_t w = image.Width(), h = image.Height();
    if (w < 1 || h < 1 || w > plat::kImageMaxSide || h > plat::kImageMaxSide) __builtin_trap();
    const plat::Image copy = image.Copy();
    if (copy.Width() != w || copy.Height() != h) __builtin_trap();
    // Read again for a small box: reduced while decoded, never larger than the box.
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
