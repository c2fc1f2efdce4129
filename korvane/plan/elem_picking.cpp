// Element picking (see elem_picking.h).
#include "korvane/plan/elem_picking.h"

#include <algorithm>

#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/model/numbers.h"
#include "korvane/plan/elem_outlines.h"

namespace korvane {

namespace {

bool IsCandidate(int32_t e)
{
    const int32_t s = gElemTable.status[e];
    // Example: status 51 is a candidate, while 0, 50 and 101 are not.
    return s != 0 && s != 50 && s < 101;
}

bool Matches(int32_t e, const char* pattern)
{
    // Both tests read the pattern's first four characters, so a pattern must hold at least four.
    if (std::equal(pattern, pattern + 4, "TOUT")) return true;
    return ElemCodeIs(e, pattern, pattern[3] == '*' ? 3 : 4);
}

}  // namespace

void FindElemAtPointFrom(float x, float y, const char* pattern, int32_t& e, int32_t start, int32_t& found)
{
    e = 0;
    found = 0;
    // The element count is clamped to 0..kMaxElems and a start below 1 counts as 1. The scan stops
    // at the first hit, so overlapping elements resolve in table order.
    const int32_t count = std::clamp(gElemTable.count, 0, kMaxElems);
    for (int32_t k = std::max(start, 1); k <= count; ++k) {
        if (!IsCandidate(k) || !Matches(k, pattern)) continue;
        int32_t inside = 0;
        IsPointInElem(k, x, y, inside);
        if (inside != 1) continue;
        e = k;
        found = 1;
        return;
    }
}

void FindElemAtPoint(float x, float y, const char* pattern, int32_t& e, int32_t& found)
{
    FindElemAtPointFrom(x, y, pattern, e, 1, found);
}

void IsPointInElem(int32_t e, float x, float y, int32_t& result)
{
    ElemPointList outline;
    GetElemPolyligne(e, outline);
    const float p[2] = {x, y};
    // located starts at -1, so only an explicit 1 from LocatePointPolygone yields 1.
    int32_t n = outline.Count(), located = -1;
    LocatePointPolygone(outline.x.data(), outline.y.data(), n, p, located);
    result = located == 1 ? 1 : 0;
}

void LocatePointContour(const float* x, const float* y, int32_t& n, const float* p, int32_t& result)
{
    // n is passed by reference, so the caller's count is cut to kMaxPolygonePoints as well.
    if (n > kMaxPolygonePoints) n = kMaxPolygonePoints;
    for (int32_t i = 0; i < n; ++i) {
        const float dx = x[i] - p[0], dy = y[i] - p[1];
        // Squared distance is used. Example: a point 0.3 from a vertex gives 0.09, which is below
        // 0.1, so it counts as outside.
        if (dx * dx + dy * dy < 0.1f) {
            result = 0;
            return;
        }
    }
    LocatePointPolygone(x, y, n, p, result);
}

void LocatePointElem(int32_t e, float x, float y, int32_t& result)
{
    ElemPointList outline;
    GetElemContour(e, outline);
    const float p[2] = {x, y};
    int32_t n = outline.Count();
    LocatePointContour(outline.x.data(), outline.y.data(), n, p, result);
    // Outside (-1) is folded into 0 so the results are 0, 1 and 2.
    if (result < 0) result = 0;
    // Only sides i to i+1 are tested, so the side from the last point back to the first is not. A
    // point on a side gives 2 even when it also counts as inside.
    for (int32_t i = 0; i + 1 < n; ++i) {
        if (IsPointOnSegment(x, y, outline.x[i], outline.y[i], outline.x[i + 1], outline.y[i + 1]) == 1) {
            result = 2;
            return;
        }
    }
}

}  // namespace korvane
