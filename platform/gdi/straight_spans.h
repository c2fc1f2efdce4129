// Straight shapes (every edge upright or level) on whole pixels painted
// straight into an image's pixels, as cairo paints them aliased with an opaque
// colour: a fill covers the pixels whose centres lie inside it, a one-pixel
// stroke with butt caps the pixels from its first end up to its last. With
// every corner on whole pixels no centre lies on an edge, so the pixels are
// exactly cairo's. Cairo must first sweep such shapes into disjoint boxes,
// which costs far more than painting them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/numeric/saturate.h"

namespace plat {

// The pixels of an ARGB32 image, 32-bit words in rows of stride bytes.
struct PixelRows {
    unsigned char* data = nullptr;
    int32_t stride = 0, width = 0, height = 0;
};

// The opaque ARGB32 word of a colour.
uint32_t OpaquePixel(ColorRef colour);

// Whether every coordinate, less offset, is a whole number within the safe coordinates.
bool OnWholePixels(const DPoint* points, size_t count, double offset);

// Fills the closed polygon (whole-pixel corners, upright and level edges) with
// the even-odd or the winding rule.
void FillStraightPolygon(const PixelRows& rows, const DPoint* points, size_t count, bool evenOdd,
                         uint32_t pixel);

// Strokes the upright or level segment a-b one pixel wide, its ends on pixel
// centres (whole pixels plus one half); a segment of no length paints nothing.
void StrokeStraightSegment(const PixelRows& rows, DPoint a, DPoint b, uint32_t pixel);

}  // namespace plat
