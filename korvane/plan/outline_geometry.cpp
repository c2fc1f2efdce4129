// Geometry of elements over their drawn outlines (see outline_geometry.h).
#include "korvane/plan/outline_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "korvane/accessories/copy_move.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/messages.h"
#include "korvane/graphics/logos.h"
#include "korvane/model/drawing_hooks.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/model/numbers.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/queries.h"
#include "korvane/plan/elem_outlines.h"
#include "korvane/plan/elem_picking.h"
#include "korvane/plan/plan_drawing.h"

namespace korvane {

// Circles and ellipses return before shortest is set, so it stays 0 for them; a two-point outline
// sets the perimeter only.
void GetElemPerimetreSurface(int32_t n, float& perimeter, float& area, float& shortest)
{
    perimeter = area = shortest = 0.0f;
    if (!IsElemSlot(n) || gElemTable.status[n] == 0) return;
    const int32_t count = GetElemVertexCount(n);
    if (count < 1) return;
    const int32_t first = GetElemVertexKind(1, n);
    // The radius is the distance from vertex 1 to vertex 2, turned from plan units into metres.
    if (first == kVertexCircle) {
        const float r = GetElemVertexDistance(1, n, 2, n) / 1000.0f;
        perimeter = 2.0f * Pi() * r;
        area = r * r * 3.14159f;
        return;
    }
    if (first == kVertexEllipse) {
        float xc, yc, a, b, angle;
        GetElemEllipse(n, xc, yc, a, b, angle);
        a /= 1000.0f, b /= 1000.0f;
        // Ramanujan's approximation of an ellipse's perimeter, taken on the semi-axes in metres.
        perimeter = Pi() * (3.0f * (a + b) - std::sqrt((3.0f * b + a) * (3.0f * a + b)));
        area = a * b * 3.14159f;
        return;
    }
    // A zero-length side from vertex 1 to the last vertex marks an outline that already ends on
    // its start.
    const bool closed = GetElemSideLength(n, 1, count) == 0;
    ElemPointList points;
    GetElemPolyligne(n, points);
    const int32_t m = points.Count();
    if (m < 2) return;
    if (m == 2) {
        perimeter = GetDistance(points.x[0], points.y[0], points.x[1], points.y[1]) / 1000.0f;
        return;
    }
    double sum = 0.0;
    float least = 1.0e6f;
    // Sums the sides of the flattened outline in plan units; the closing point added below for an
    // open outline counts in the area only, never in the perimeter or the shortest side.
    for (int32_t i = 1; i < m; ++i) {
        const float d = GetDistance(points.x[i - 1], points.y[i - 1], points.x[i], points.y[i]);
        sum += d;
        least = std::min(least, d);
    }
    if (!closed) points.Add(points.x[0], points.y[0], kVertexLine);
    // Trapezoid sum of each side against the x axis; its absolute value is the area whichever way
    // the outline turns. Example: the square (0,0), (1000,0), (1000,1000), (0,1000), (0,0) has one
    // nonzero term, (1000 - 0) * (1000 + 1000) * 0.5 = 1,000,000, so 1 square metre, with
    // perimeter 4000 / 1000 = 4 and shortest side 1000.
    double twice = 0.0;
    for (int32_t i = 1; i < points.Count(); ++i)
        twice += (double(points.x[i - 1]) - points.x[i]) * (double(points.y[i - 1]) + points.y[i]) * 0.5;
    perimeter = static_cast<float>(sum / 1000.0);
    area = static_cast<float>(std::fabs(twice) / 1.0e6);
    shortest = least;
}

float GetElemSurface(int32_t n)
{
    float perimeter, area, shortest;
    GetElemPerimetreSurface(n, perimeter, area, shortest);
    return area;
}

void IntersectSegmentElemPlane(float x1, float y1, float z1, float x2, float y2, float z2, int32_t n,
                               float& x, float& y, float& z, int32_t& result)
{
    result = 0;
    float v[3][3];
    // The plane a x + b y + c z + d = 0 comes from vertices 1 to 3 only.
    for (int32_t k = 0; k < 3; ++k) GetElemVertexXYZ(v[k][0], v[k][1], v[k][2], k + 1, n);
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    int32_t flat = 0;
    GetPlaneThreePoints(a, b, c, d, v[0][0], v[0][1], v[0][2], v[1][0], v[1][1], v[1][2], v[2][0], v[2][1],
                        v[2][2], flat);
    const float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    // Solves the plane equation at P1 + t (P2 - P1) for t. Example: the plane z = 0 (c 1, others
    // 0), P1 at height -1 and P2 at 1 give num 1, den 2, t 0.5, the midpoint. P1 on the plane (num
    // 0) or a segment parallel to it (den 0) leaves result 0.
    const float num = -d - (a * x1 + b * y1 + c * z1);
    const float den = a * dx + b * dy + c * dz;
    if (num == 0.0f || den == 0.0f) return;
    const float t = num / den;
    // The 0.01 margin accepts a crossing just past P2; the negated test also rejects a NaN t.
    if (!(t >= 0.0f && t <= 1.01f)) return;
    x = x1 + t * dx, y = y1 + t * dy, z = z1 + t * dz;
    // Only the plan position is located in the element; the height z is returned but not tested.
    LocatePointElem(n, x, y, result);
}

void LocateCercleQuad(int32_t n, const float* x, const float* y, int32_t& result)
{
    float cx, cy, px, py;
    GetElemVertex(cx, cy, 1, n);
    GetElemVertex(px, py, 2, n);
    const float centre[2] = {cx, cy};
    int32_t four = 4;
    // Any positive answer from the centre test is kept as it is; the arc test below runs only when
    // the centre lies outside.
    LocatePointPolygone(x, y, four, centre, result);
    if (result >= 1) return;
    result = 0;
    const float r = GetDistance(cx, cy, px, py);
    // Each side is tested against the whole circle, 0 to 2π, within the quadrilateral's box
    // widened by 10 on every side; the first side that meets it returns its result.
    const float x0 = ArrayMin(4, x) - 10.0f, x1 = ArrayMax(4, x) + 10.0f;
    const float y0 = ArrayMin(4, y) - 10.0f, y1 = ArrayMax(4, y) + 10.0f;
    const float qx[4] = {x0, x1, x1, x0}, qy[4] = {y0, y0, y1, y1};
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t j = (i + 1) % 4;
        float ix = 0.0f, iy = 0.0f;
        IntersectSegmentArc(x[i], y[i], x[j], y[j], cx, cy, r, 0.0f, 2.0f * Pi(), qx, qy, result, ix, iy);
        ShowMessageEntier("ires", 4, 4, result);
        if (result > 0) return;
    }
}

void GenPolygoneRegulier(int32_t n, int32_t k, const char* code, int32_t codeLength, float x1, float y1,
                         float x2, float y2, int32_t mode)
{
    // Other modes and corner counts outside 3..40 write nothing.
    if ((mode != 0 && mode != 1) || k < 3 || k > 40) return;
    float r = GetDistance(x1, y1, x2, y2);
    const float step = 2.0f * Pi() / static_cast<float>(k);
    float t = GetVectorAngle(y2 - y1, x2 - x1);
    // In mode 1 P2 is the middle of a side, so the first corner turns half a step and the radius
    // grows to reach the corners. Example: k = 4 and P2 100 from P1 give step π/2, the first
    // corner 45° further round, radius 100 / cos(π/4) ≈ 141.4.
    if (mode == 1) {
        t += step / 2.0f;
        r /= std::cos(step / 2.0f);
    }
    // n = 0 takes a new slot and draws it at the end; a given n is rewritten in place and not
    // drawn.
    const int32_t e = n == 0 ? NextElemSlot() : n;
    if (!IsElemSlot(e)) return;
    char field[4];
    SetField(field, 4, code, std::clamp(codeLength, 0, 4));
    ClearElem(e);
    // k corners plus one vertex that repeats the first, copied after the loop, so the outline
    // closes.
    InitElem(e, 0, 0, k + 1, field, 0.0f);
    SetElemAttribs(e, 1, 0, 1, gElemTable.phase[e], ' ');
    for (int32_t i = 1; i <= k; ++i) {
        PlaceElemVertex(x1, y1, r, 0.0f, t, i, e);
        t += step;
    }
    CopyElemVertexXYZ(e, k + 1, e, 1);
    if (n == 0) DrawElem(e);
}

void SplitElemRuban(int32_t n, int32_t mode)
{
    const int32_t count = GetElemVertexCount(n);
    // Curved strips and outlines of 5 vertices or fewer are left untouched.
    if (count <= 5 || IsElemCurved(n) != 0) return;
    float fx, fy, lx, ly;
    GetElemVertex(fx, fy, 1, n);
    GetElemVertex(lx, ly, count, n);
    // The outline counts as open only when its last vertex differs from its first in both x and y;
    // a closed one leaves its repeated last vertex out.
    const bool open = lx != fx && ly != fy;
    const int32_t last = open ? count : count - 1;
    auto vertex = [n](int32_t i) {
        float x, y;
        GetElemVertex(x, y, i, n);
        return std::pair<float, float>{x, y};
    };
    // The pieces' starting corners on each side: the vertex, or a crossing carried over.
    auto [ax, ay] = vertex(1);
    auto [bx, by] = vertex(last);
    // i walks the first side forward from vertex 1 and j the second backward from last. Example: a
    // closed outline of 9 vertices (last 8) gives the pieces v1 v2 v7 v8, v2 v3 v6 v7 and v3 v4 v5
    // v6, then stops at i 4, j 5.
    int32_t i = 1, j = last, piece = 0, p = 0;
    while (j - 1 > i + 1 || piece == 0) {
        if (i + 1 > count || j - 1 < 1) break;
        auto [afx, afy] = vertex(i + 1);
        auto [bfx, bfy] = vertex(j - 1);
        // In mode 0 a mitred corner replaces the far end of the shorter side and also starts the
        // next piece on that side, so neighbouring pieces share it.
        float carryAx = afx, carryAy = afy, carryBx = bfx, carryBy = bfy;
        if (mode == 0) {
            // The shorter side prolonged by 500 beyond its far end, cut with the
            // opposite side's following segment: the crossing is the corner.
            const bool firstShorter = GetDistance(ax, ay, afx, afy) <= GetDistance(bx, by, bfx, bfy);
            const float sx = firstShorter ? ax : bx, sy = firstShorter ? ay : by;
            float ex = firstShorter ? afx : bfx, ey = firstShorter ? afy : bfy;
            const float l = GetDistance(sx, sy, ex, ey);
            if (l > 0.0f) ex += (ex - sx) / l * 500.0f, ey += (ey - sy) / l * 500.0f;
            const int32_t o1 = firstShorter ? j - 1 : i + 1, o2 = firstShorter ? j - 2 : i + 2;
            if (o2 >= 1 && o2 <= count) {
                auto [ox1, oy1] = vertex(o1);
                auto [ox2, oy2] = vertex(o2);
                int32_t flag = 0;
                float cx = 0.0f, cy = 0.0f;
                IntersectSegments(sx, sy, ex, ey, ox1, oy1, ox2, oy2, flag, cx, cy);
                if (flag == 1) {
                    if (firstShorter)
                        afx = cx, afy = cy, carryAx = cx, carryAy = cy;
                    else
                        bfx = cx, bfy = cy, carryBx = cx, carryBy = cy;
                }
            }
        }
        // Every vertex of the piece takes the height of strip vertex j.
        float z, ignoreX, ignoreY;
        GetElemVertexXYZ(ignoreX, ignoreY, z, j, n);
        p = NextElemSlot();
        // The copy keeps the strip's attributes; its vertices become the closed quadrilateral A,
        // A', B', B, A, a move to the first and drawn sides after.
        CopyElem(n, p, 0.0f, 0.0f);
        SetElemVertexCount(p, 5);
        const float px[5] = {ax, afx, bfx, bx, ax}, py[5] = {ay, afy, bfy, by, ay};
        for (int32_t k = 0; k < 5; ++k) SetElemVertexAll(p, k + 1, px[k], py[k], z, k == 0 ? 1 : 2, 0);
        // Mode 1 pens up each piece's cross side A' to B' and, for all but the first piece, the
        // side B to A, so the pieces read as one strip.
        if (mode == 1) {
            SetElemVertexXYZKind(5, p, px[4], py[4], z, piece == 0 ? 2 : 1);
            SetElemVertexXYZKind(3, p, px[2], py[2], z, 1);
        }
        DrawElem(p);
        ++piece;
        ax = carryAx, ay = carryAy, bx = carryBx, by = carryBy;
        ++i, --j;
        if (j - 1 <= i + 1) break;
    }
    // The last piece's cross side A' to B' is set drawn for a closed strip and pen-up for an open
    // one.
    if (p != 0) {
        float x, y, z;
        GetElemVertexXYZ(x, y, z, 3, p);
        SetElemVertexXYZKind(3, p, x, y, z, open ? 1 : 2);
    }
    // The strip is highlighted through its pick number, then freed by status 0; the pieces remain.
    HighlightObjetThroughHook(gPickNumberBases.elem + n);
    gElemTable.status[n] = 0;
}

}  // namespace korvane
