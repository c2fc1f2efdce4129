// Pixel regions for the shaped buttons: an owned cairo region, and the pill
// outline the launcher gives its buttons (a rectangle between two half
// ellipses). A pixel (x, y) belongs to an ellipse when its centre
// (x + 0.5, y + 0.5) lies inside the ellipse inscribed in the box.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace start {

// Owns one cairo region (an empty one when default-built).
class Region {
   public:
    Region();
    explicit Region(cairo_region_t* adopted);
    ~Region();
    Region(const Region& other);
    Region& operator=(const Region& other);

    cairo_region_t* Get() const { return region_; }
    bool Contains(int32_t x, int32_t y) const;
    cairo_rectangle_int_t Extents() const;

   private:
    cairo_region_t* region_;
};

// The pixels of the ellipse inscribed in the box (left, top)-(right, bottom),
// right and bottom excluded.
Region EllipseRegion(int32_t left, int32_t top, int32_t right, int32_t bottom);

// The pill of a w x h button: with r = h / 2, the rectangle (r, 0)-(w - r, h)
// united with the ellipses in the boxes (0, 0)-(2r, h + 1) and (w - 2r, 0)-(w, h + 1),
// kept within the button's box (0, 0)-(w, h).
Region MakePillRegion(int32_t w, int32_t h);

// The part of the region not covered by the region moved by (d, d): its top-left
// edge of width d for a positive d, its bottom-right edge for a negative one.
Region EdgeOf(const Region& region, int32_t d);

}  // namespace start
