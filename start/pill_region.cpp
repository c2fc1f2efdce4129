// Regions of pixels and the pill outline.
#include "start/pill_region.h"

#include <algorithm>
#include <cmath>

namespace start {

Region::Region() : region_(cairo_region_create()) {}

// Takes ownership of the given region. A null one becomes an empty region, so region_ is never
// null.
Region::Region(cairo_region_t* adopted) : region_(adopted ? adopted : cairo_region_create()) {}

Region::~Region()
{
    cairo_region_destroy(region_);
}

// Copies are deep: each Region owns and destroys its own cairo region.
Region::Region(const Region& other) : region_(cairo_region_copy(other.region_)) {}

Region& Region::operator=(const Region& other)
{
    // Self-assignment would destroy the region before copying it, hence the check.
    if (this != &other) {
        cairo_region_destroy(region_);
        region_ = cairo_region_copy(other.region_);
    }
    return *this;
}

bool Region::Contains(int32_t x, int32_t y) const
{
    return cairo_region_contains_point(region_, x, y) != 0;
}

cairo_rectangle_int_t Region::Extents() const
{
    cairo_rectangle_int_t box;
    cairo_region_get_extents(region_, &box);
    return box;
}

Region EllipseRegion(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Each row keeps the pixels whose centres lie inside the ellipse, e.g. the box (0,0)-(4,4)
    // gives columns 1-2, 0-3, 0-3 and 1-2 on rows 0 to 3.
    Region region;
    const double a = (right - left) / 2.0;
    const double b = (bottom - top) / 2.0;
    // An empty or inverted box gives an empty region.
    if (a <= 0.0 || b <= 0.0) return region;
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    for (int32_t y = top; y < bottom; ++y) {
        const double dy = (y + 0.5 - cy) / b;
        if (dy * dy > 1.0) continue;
        const double half = a * std::sqrt(1.0 - dy * dy);
        // Pixels whose centres lie within [cx - half, cx + half].
        const int32_t x0 = std::max(left, static_cast<int32_t>(std::ceil(cx - half - 0.5)));
        // Clamped to the box, so rounding never adds pixels outside it.
        const int32_t x1 = std::min(right - 1, static_cast<int32_t>(std::floor(cx + half - 0.5)));
        if (x1 < x0) continue;
        const cairo_rectangle_int_t row{x0, y, x1 - x0 + 1, 1};
        cairo_region_union_rectangle(region.Get(), &row);
    }
    return region;
}

Region MakePillRegion(int32_t w, int32_t h)
{
    Region pill;
    if (w <= 0 || h <= 0) return pill;
    // For w = 10, h = 4: r = 2, a 6 x 4 middle from x = 2, and ellipses in (0,0)-(4,5) and
    // (6,0)-(10,5). The box then cuts their row at y = 4.
    const int32_t r = h / 2;
    // max(0, ...) keeps a button narrower than 2r from getting a negative width.
    const cairo_rectangle_int_t middle{r, 0, std::max(0, w - 2 * r), h};
    cairo_region_union_rectangle(pill.Get(), &middle);
    cairo_region_union(pill.Get(), EllipseRegion(0, 0, 2 * r, h + 1).Get());
    cairo_region_union(pill.Get(), EllipseRegion(w - 2 * r, 0, w, h + 1).Get());
    const cairo_rectangle_int_t box{0, 0, w, h};
    cairo_region_intersect_rectangle(pill.Get(), &box);
    return pill;
}

Region EdgeOf(const Region& region, int32_t d)
{
    Region edge(region);
    Region moved(region);
    // For a 4 x 4 square and d = 1, the moved copy covers (1,1)-(5,5), leaving the top row and
    // left column, 7 pixels. d = -1 leaves the bottom row and right column.
    cairo_region_translate(moved.Get(), d, d);
    cairo_region_subtract(edge.Get(), moved.Get());
    return edge;
}

}  // namespace start
