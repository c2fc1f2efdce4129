// Straight shapes painted into an image's pixels.
#include "platform/gdi/straight_spans.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat {

namespace {

struct UprightEdge {
    int32_t x, y0, y1;  // rows y0..y1-1 are crossed
    int32_t direction;  // +1 downward, -1 upward
};

// The pixels x0..x1-1 of row y, within the image.
void PaintRun(const PixelRows& rows, int32_t y, int32_t x0, int32_t x1, uint32_t pixel)
{
    if (y < 0 || y >= rows.height) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, rows.width);
    if (x0 >= x1) return;
    auto* row = reinterpret_cast<uint32_t*>(rows.data + static_cast<ptrdiff_t>(y) * rows.stride);
    std::fill(row + x0, row + x1, pixel);
}

int32_t Whole(double v)
{
    return static_cast<int32_t>(v);
}

// Whether the polygon is a rectangle: four corners (a fifth closing on the
// first), each edge upright or level in turn.
bool IsBox(const DPoint* p, size_t count)
{
    if (count == 5 && (p[4].x != p[0].x || p[4].y != p[0].y)) return false;
    if (count != 4 && count != 5) return false;
    return (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) ||
           (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y);
}

}  // namespace

uint32_t OpaquePixel(ColorRef colour)
{
    return 0xFF000000u | static_cast<uint32_t>(ColorRefRed(colour)) << 16 |
           static_cast<uint32_t>(ColorRefGreen(colour)) << 8 | static_cast<uint32_t>(ColorRefBlue(colour));
}

bool OnWholePixels(const DPoint* points, size_t count, double offset)
{
    for (size_t i = 0; i < count; ++i) {
        const double x = points[i].x - offset, y = points[i].y - offset;
        if (!(std::fabs(x) <= kSafeCoordinate) || !(std::fabs(y) <= kSafeCoordinate) ||
            static_cast<double>(Whole(x)) != x || static_cast<double>(Whole(y)) != y)
            return false;
    }
    return true;
}

void FillStraightPolygon(const PixelRows& rows, const DPoint* points, size_t count, bool evenOdd,
                         uint32_t pixel)
{
    if (count < 3) return;
    if (IsBox(points, count)) {  // the common case, either rule
        const int32_t x0 = Whole(std::min(points[0].x, points[2].x)),
                      x1 = Whole(std::max(points[0].x, points[2].x));
        const int32_t y0 = Whole(std::min(points[0].y, points[2].y)),
                      y1 = Whole(std::max(points[0].y, points[2].y));
        for (int32_t y = std::max(y0, 0); y < std::min(y1, rows.height); ++y)
            PaintRun(rows, y, x0, x1, pixel);
        return;
    }
    // The upright edges and the rows they cross: a pixel's centre lies inside
    // when the edges left of it wind around it (an odd number of them for the
    // even-odd rule).
    static thread_local std::vector<UprightEdge> edges;
    static thread_local std::vector<const UprightEdge*> crossing;
    edges.clear();
    int32_t top = Whole(points[0].y), bottom = top;
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const int32_t x = Whole(points[i].x), ya = Whole(points[j].y), yb = Whole(points[i].y);
        top = std::min(top, yb);
        bottom = std::max(bottom, yb);
        if (ya == yb || Whole(points[j].x) != x) continue;  // level (or a point)
        edges.push_back({x, std::min(ya, yb), std::max(ya, yb), yb > ya ? 1 : -1});
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, rows.height);
    for (int32_t y = top; y < bottom; ++y) {
        crossing.clear();
        for (const UprightEdge& e : edges)
            if (e.y0 <= y && y < e.y1) crossing.push_back(&e);
        std::sort(crossing.begin(), crossing.end(),
                  [](const UprightEdge* a, const UprightEdge* b) { return a->x < b->x; });
        int32_t winding = 0, start = 0;
        bool inside = false;
        for (size_t k = 0; k < crossing.size();) {
            const int32_t x = crossing[k]->x;
            for (; k < crossing.size() && crossing[k]->x == x; ++k) winding += crossing[k]->direction;
            const bool now = evenOdd ? (winding & 1) != 0 : winding != 0;
            if (now && !inside) start = x;
            if (!now && inside) PaintRun(rows, y, start, x, pixel);
            inside = now;
        }
    }
}

void StrokeStraightSegment(const PixelRows& rows, DPoint a, DPoint b, uint32_t pixel)
{
    // Ends on pixel centres: the stroke spans from a's pixel to b's, less the last.
    const int32_t ax = Whole(a.x - 0.5), ay = Whole(a.y - 0.5);
    const int32_t bx = Whole(b.x - 0.5), by = Whole(b.y - 0.5);
    if (ay == by) {
        PaintRun(rows, ay, std::min(ax, bx), std::max(ax, bx), pixel);
    } else if (ax == bx) {
        if (ax < 0 || ax >= rows.width) return;
        const int32_t y1 = std::min(std::max(ay, by), rows.height);
        unsigned char* at = rows.data + static_cast<ptrdiff_t>(ax) * 4;
        for (int32_t y = std::max(std::min(ay, by), 0); y < y1; ++y)
            *reinterpret_cast<uint32_t*>(at + static_cast<ptrdiff_t>(y) * rows.stride) = pixel;
    }
}

}  // namespace plat
