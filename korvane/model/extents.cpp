// Element and structure boxes (see extents.h).
#include "korvane/model/extents.h"

#include <algorithm>

#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/model/numbers.h"

namespace korvane {

void GetElemExtents(int32_t e, float& xmin, float& xmax, float& ymin, float& ymax)
{
    // An element without vertices leaves these starting values, xmin above xmax.
    xmin = ymin = 1.0e7f;
    xmax = ymax = -1.0e7f;
    const int32_t n = GetElemVertexCount(e);
    if (n < 1) return;
    auto widen = [&](float x, float y, float r) {
        xmin = std::min(xmin, x - r);
        xmax = std::max(xmax, x + r);
        ymin = std::min(ymin, y - r);
        ymax = std::max(ymax, y + r);
    };
    float x1, y1, x2, y2;
    GetElemVertex(x1, y1, 1, e);
    GetElemVertex(x2, y2, 2, e);
    // Only vertex 1 is checked: centre (0,0) with vertex 2 at (3,4) gives radius 5 and the box
    // -5..5 both ways.
    if (GetElemVertexKind(1, e) == kVertexCircle) {
        widen(x1, y1, GetDistance(x1, y1, x2, y2));
        return;
    }
    if (GetElemVertexKind(1, e) == kVertexEllipse) {
        float xc, yc, a, b, angle;
        GetElemEllipse(e, xc, yc, a, b, angle);
        // The angle is not used: the larger half-axis both ways covers the ellipse at any
        // rotation.
        widen(xc, yc, std::max(a, b));
        return;
    }
    // Every redraw asks for the box of every element: the rows are read once
    // each (vertices 1..n are valid numbers, as is n + 1 below the limit).
    const ElemTable& t = gElemTable;
    const auto xs = t.x[e];
    const auto ys = t.y[e];
    const auto kinds = t.kind[e];
    for (int32_t i = 1; i <= n; ++i) {
        const float x = xs[i], y = ys[i];
        const float r =
            kinds[i] == kVertexArc && i < kMaxElemVertices ? GetDistance(x, y, xs[i + 1], ys[i + 1]) : 0.0f;
        widen(x, y, r);
    }
}

void GetStructureExtents(float& xmin, float& ymin, float& xmax, float& ymax)
{
    xmin = ymin = 1.0e6f;
    xmax = ymax = -1.0e6f;
    // Clamping keeps the scratch slots out of the structure and bounds the loop when count is out
    // of range.
    const int32_t count = std::clamp(gElemTable.count, 0, kMaxElems);
    for (int32_t e = 1; e <= count; ++e) {
        const int32_t s = gElemTable.status[e];
        if (s < 1 || s > 9) continue;
        if (!(ElemCodeIs(e, "MUR", 3) || ElemCodeIs(e, "DAL", 3) || ElemCodeIs(e, "POTO", 4) ||
              ElemCodeIs(e, "OUVM", 4) || ElemCodeIs(e, "OUVD", 4) || ElemCodeIs(e, "POUT", 4)))
            continue;
        const int32_t n = GetElemVertexCount(e);
        for (int32_t i = 1; i <= n; ++i) {
            const int32_t k = GetElemVertexKind(i, e);
            // Circle and arc centres are skipped and no radius is added, so a curve adds only
            // those vertices of it that are neither centre kind.
            if (k == kVertexCircle || k == kVertexArc) continue;
            float x, y;
            GetElemVertex(x, y, i, e);
            xmin = std::min(xmin, x);
            ymin = std::min(ymin, y);
            xmax = std::max(xmax, x);
            ymax = std::max(ymax, y);
        }
    }
}

}  // namespace korvane
