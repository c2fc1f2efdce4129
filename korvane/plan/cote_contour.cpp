// The contour of a dimension: a small polygon round its dimension and arc lines
// (not its texts) with a margin of 2 mm on paper, for the window test of the
// dimension drawing, the drawing extents and the hatch-motif reader.
#include "korvane/plan/cote_drawing.h"

#include <algorithm>
#include <cmath>

#include "korvane/base/cote_store.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/primitives.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/numbers.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/plan/texte_drawing.h"

namespace korvane {

namespace {

// The band of width 2m along A to B.
void Band(float ax, float ay, float bx, float by, float m, int32_t& count, float* x, float* y)
{
    const float theta = GetVectorAngle(by - ay, bx - ax);
    RotatePoint(ax, ay, 0.0f, -m, theta, x[0], y[0]);
    RotatePoint(ax, ay, 0.0f, m, theta, x[1], y[1]);
    RotatePoint(bx, by, 0.0f, m, theta, x[2], y[2]);
    RotatePoint(bx, by, 0.0f, -m, theta, x[3], y[3]);
    count = 4;
}

// The annular sector about (cx, cy) between radii r - m and r + m from lo over sweep s.
void Sector(float cx, float cy, float r, float m, float lo, float s, int32_t& count, float* x, float* y)
{
    const float angles[5] = {lo, lo + s / 4.0f, lo + s / 2.0f, lo + s - s / 4.0f, lo + s};
    for (int k = 0; k < 5; ++k) {
        RotatePoint(cx, cy, r - m, 0.0f, angles[k], x[k], y[k]);
        RotatePoint(cx, cy, r + m, 0.0f, angles[k], x[9 - k], y[9 - k]);
    }
    count = 10;
}

}  // namespace

void GetCoteContour(int32_t d, int32_t& n, float* x, float* y)
{
    n = 0;
    if (GetCote(d) == 0) return;
    const CoteRecord& c = gCoteBlock.current;
    const float m = CotePapier(0.2f);
    if (c.kind <= 3 || (c.kind >= 8 && c.kind <= 10)) {
        Band(c.x[0], c.y[0], c.x[1], c.y[1], m, n, x, y);
    } else if (c.kind == 4 || c.kind == 5) {
        float r, start, sweep;
        if (GetCoteAngleArc(c, r, start, sweep)) Sector(c.x[0], c.y[0], r, m, start, sweep, n, x, y);
    } else if (c.kind == 6) {
        float cx, cy;
        if (!GetCoteArcCentre(c, cx, cy)) return;
        const float lo = GetVectorAngle(c.y[0] - cy, c.x[0] - cx);
        const float hi = GetVectorAngle(c.y[2] - cy, c.x[2] - cx);
        Sector(cx, cy, GetDistance(cx, cy, c.x[3], c.y[3]), m, lo, hi - lo, n, x, y);
    } else if (c.kind == 7) {
        const float theta = GetVectorAngle(c.y[1] - c.y[0], c.x[1] - c.x[0]);
        const float ax = c.x[0] + c.value * std::cos(theta), ay = c.y[0] + c.value * std::sin(theta);
        Band(ax, ay, c.x[1], c.y[1], m, n, x, y);
    } else if (c.kind == 11) {
        const float dx[4] = {m, -m, m, -m}, dy[4] = {m, m, -m, -m};
        for (int k = 0; k < 4; ++k) x[k] = c.x[2] + dx[k], y[k] = c.y[2] + dy[k];
        n = 4;
    }
}

void IsCoteInFenetre(int32_t n, int32_t& inside)
{
    inside = 0;
    int32_t count = 0;
    float x[kCoteContourPoints], y[kCoteContourPoints];
    GetCoteContour(n, count, x, y);
    inside = IsBoxInFenetre(x, y, std::clamp(count, 0, kCoteContourPoints));
}

}  // namespace korvane
