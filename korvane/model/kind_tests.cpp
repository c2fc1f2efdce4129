// Element kind tests and vertex-list tools (see kind_tests.h).
#include "korvane/model/kind_tests.h"

#include <algorithm>
#include <cmath>

#include "korvane/base/vues.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/extents.h"
#include "korvane/model/numbers.h"
#include "korvane/model/queries.h"
#include "korvane/model/vector_geometry.h"

namespace korvane {

namespace {

// One vertex's whole record, so that purging and deleting can move X, Y, Z, kind and flag
// together.
struct Vertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    int32_t kind = 0, flag = 0;
};

Vertex ReadVertex(int32_t e, int32_t i)
{
    Vertex v;
    GetElemVertexXYZ(v.x, v.y, v.z, i, e);
    v.kind = GetElemVertexKind(i, e);
    v.flag = GetElemVertexFlag(i, e);
    return v;
}

void WriteVertex(int32_t e, int32_t i, const Vertex& v)
{
    SetElemVertexAll(e, i, v.x, v.y, v.z, v.kind, v.flag);
}

// An index outside the element table reads as status 0, which callers treat as not live.
int32_t Status(int32_t n)
{
    return IsElemSlot(n) ? gElemTable.status[n] : 0;
}

}  // namespace

// For vertices A, A', B, C with A' within 0.1 of A: at i = 1 nothing is written and the flag is
// set; at i = 2 A' is passed over; at i = 3 B is written; C is then checked against A, leaving B,
// C. A distance of exactly 0.1 drops the vertex without setting the flag.
void PurgeElemVertices(int32_t n)
{
    const int32_t count = GetElemVertexCount(n);
    if (count <= 0) return;
    // Vertices are read ahead of the writes: vertex k is written only after
    // vertices 1..k have been read, and k never passes i.
    int32_t k = 0;
    bool firstPairCoincides = false;
    Vertex first = ReadVertex(n, 1);
    Vertex current = first;
    for (int32_t i = 1; i <= count - 1; ++i) {
        const Vertex next = ReadVertex(n, i + 1);
        if (i == 2 && firstPairCoincides) {
            current = next;
            continue;
        }
        const float d = GetDistance3D(current.x, current.y, current.z, next.x, next.y, next.z);
        if (i == 1 && d < 0.1f) firstPairCoincides = true;
        if (d > 0.1f) WriteVertex(n, ++k, current);
        current = next;
    }
    // current is now the last vertex.
    if (count >= 1) {
        // The closing test is in plan (X, Y only), while neighbours are compared in space.
        const float d = GetDistance(current.x, current.y, first.x, first.y);
        // A one-vertex element writes nothing here and ends with a count of 0.
        if (count == 1 ? false : (d > 0.1f || current.kind != first.kind)) WriteVertex(n, ++k, current);
    }
    SetElemVertexCount(n, k);
}

void PurgeElemVerticesByCode(int32_t n)
{
    if (ElemCodeIs(n, "MUR", 3) || ElemCodeIs(n, "DAL", 3) || ElemCodeIs(n, "POTO", 4) ||
        ElemCodeIs(n, "POUT", 4))
        PurgeElemVertices(n);
}

int32_t IsElemShownInVue(int32_t n)
{
    const int32_t status = Status(n);
    if (status == 0 || status > 100) return 0;
    const int32_t mode = GetViewerMode();
    const int32_t word = GetElemVueWord(n, CurrentVue());
    // At a mode of 1 or above, a view word of 1, 11 or 21 hides the element; below 1 the word is
    // ignored.
    if (!(mode < 1 || (word != 1 && word != 11 && word != 21))) return 0;
    // In mode 1 only, walls and posts whose phase is later than the requested one are hidden as
    // well.
    if (mode == 1 && (ElemCodeIs(n, "MUR", 3) || ElemCodeIs(n, "POTO", 4)) &&
        gElemTable.phase[n] > gVueTable.requestedPhase)
        return 0;
    return 1;
}

int32_t GetElemKindClass(int32_t n)
{
    static constexpr const char* kClass2[] = {"BCH1", "PSTL", "PASB", "ANG1", "ANG2", "PAS1", "PAS2",
                                              "P2MP", "P2MT", "P2M1", "P2G1", "P2G2", "P2G3", "P2G4"};
    for (const char* code : kClass2)
        if (ElemCodeIs(n, code, 4)) return 2;
    if (ElemCodeIs(n, "MUR", 3) || ElemCodeIs(n, "POTO", 4) || ElemCodeIs(n, "PLOT", 4)) return 1;
    return 0;
}

// Class 1 carries its number in parameter 2 and class 2 in the view word / 10. A wall with
// parameter 3 and a class-2 element with word 31 give 3, but two class-2 elements with words 31
// and 32 give -1, because whole words are compared.
int32_t GetElemsCommonNumber(int32_t n, int32_t m)
{
    const int32_t cn = GetElemKindClass(n), cm = GetElemKindClass(m);
    const int32_t v = CurrentVue();
    const int32_t pn = GetElemParam(n, 2), pm = GetElemParam(m, 2);
    const int32_t wn = GetElemVueWord(n, v), wm = GetElemVueWord(m, v);
    if (cn == 1 && cm == 1 && pn == pm) return pn;
    if (cn == 1 && cm == 2 && pn == wm / 10) return pn;
    if (cn == 2 && cm == 1 && pm == wn / 10) return pm;
    if (cn == 2 && cm == 2 && wn == wm) return wn / 10;
    return -1;
}

// With a = 10, b = 12, c = 5: d = 7.9 gives 1, d = 8.1 gives 0; a gap of exactly 2.0 gives 0.
void AreIntervalsApart(float a, float b, float c, float d, int32_t& flag)
{
    const bool above = a > c + 2.0f && a > d + 2.0f && b > c + 2.0f && b > d + 2.0f;
    const bool below = a < c - 2.0f && a < d - 2.0f && b < c - 2.0f && b < d - 2.0f;
    flag = above || below ? 1 : 0;
}

void GetElemsPairBox(int32_t n, int32_t m, float& xmin, float& ymin, float& xmax, float& ymax)
{
    float ax0, ax1, ay0, ay1, bx0, bx1, by0, by1;
    // GetElemExtents hands back X min, X max, Y min, Y max, in that order.
    GetElemExtents(n, ax0, ax1, ay0, ay1);
    GetElemExtents(m, bx0, bx1, by0, by1);
    xmin = std::min(ax0, bx0);
    ymin = std::min(ay0, by0);
    xmax = std::max(ax1, bx1);
    ymax = std::max(ay1, by1);
}

int32_t IsPointOnSegmentTol(float px, float py, float x1, float y1, float x2, float y2, float tol)
{
    constexpr float kShort = 0.8f, kSlack = 0.00001f;
    auto inRange = [](float t) { return t >= -kSlack && t <= 1.0f + kSlack; };
    // The negated comparisons also count a NaN span as short. A short span in X asks only that P
    // lie within 0.8 in X of both ends, and then only ty is checked.
    const bool vertical = !(std::fabs(x2 - x1) >= kShort);
    const bool horizontal = !(std::fabs(y2 - y1) >= kShort);
    float tx = 0.0f, ty = 0.0f;
    if (!vertical)
        tx = (px - x1) / (x2 - x1);
    else if (std::fabs(px - x1) > kShort || std::fabs(px - x2) > kShort)
        return 0;
    if (!horizontal)
        ty = (py - y1) / (y2 - y1);
    else if (std::fabs(py - y1) > kShort || std::fabs(py - y2) > kShort)
        return 0;
    // A segment short in both directions never matches, even with P on it.
    if (vertical && horizontal) return 0;
    if (vertical) return inRange(ty) ? 1 : 0;
    if (horizontal) return inRange(tx) ? 1 : 0;
    // The test is the Y gap to the line, not the perpendicular distance. For (0,0)-(10,10) and P
    // (5, 5.1): the gap is 0.1 < 0.2, tx 0.5 and ty 0.51, so 1.
    const float a = (y2 - y1) / (x2 - x1);
    const float b = (x2 * y1 - y2 * x1) / (x2 - x1);
    return std::fabs(py - a * px - b) < tol && inRange(tx) && inRange(ty) ? 1 : 0;
}

int32_t IsPointOnSegmentCoarse(float px, float py, float x1, float y1, float x2, float y2)
{
    return IsPointOnSegmentTol(px, py, x1, y1, x2, y2, 0.2f);
}

int32_t IsPointOnPolyline(float px, float py, const float* x, const float* y, int32_t n)
{
    // Fewer than two points give 0.
    for (int32_t i = 0; i + 1 < n; ++i)
        if (IsPointOnSegmentCoarse(px, py, x[i], y[i], x[i + 1], y[i + 1])) return 1;
    return 0;
}

int32_t IsPointInPolygon(const float* x, const float* y, int32_t& n, const float* p)
{
    if (n > 1000) n = 1000;
    if (n < 1) return 0;
    // Unit vector from p to vertex i; false when p is within 1.0e-9 squared of it, which the
    // callers turn into 1.
    auto unit = [&](int32_t i, double& ux, double& uy) {
        const double dx = double(x[i]) - p[0], dy = double(y[i]) - p[1];
        const double d2 = dx * dx + dy * dy;
        if (d2 <= 1.0e-9) return false;
        const double d = std::sqrt(d2);
        ux = dx / d, uy = dy / d;
        return true;
    };
    double px, py;
    // Starting from the last vertex closes the polygon without repeating point 1.
    if (!unit(n - 1, px, py)) return 1;
    double sum = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        double ux, uy;
        if (!unit(i, ux, uy)) return 1;
        // The signed angle between successive directions; the sum is near ±2π around p and near 0
        // otherwise, and the square is tested against 9.8696, that is, |sum| of about 3.1416 or
        // more.
        sum += std::atan2(px * uy - py * ux, px * ux + py * uy);
        px = ux, py = uy;
    }
    return sum * sum >= 9.8696 ? 1 : 0;
}

// The sign of the Z component of (V1 − V2) × (V3 − V2) as CrossProductUnit gives it; a zero
// component gives 1.
int32_t GetElemTurnSense(int32_t n)
{
    const Vertex v1 = ReadVertex(n, 1), v2 = ReadVertex(n, 2), v3 = ReadVertex(n, 3);
    const float a[3] = {v1.x - v2.x, v1.y - v2.y, 0.0f};
    const float b[3] = {v3.x - v2.x, v3.y - v2.y, 0.0f};
    float c[3];
    CrossProductUnit(a, b, c);
    return c[2] >= 0.0f ? 1 : -1;
}

void ExchangeElemVertices(int32_t n, int32_t i, int32_t j)
{
    SwapElemVertices(n, i, j);
}

// Vertex j sits at P1 plus r in direction t + (j − 1)π / k, or minus for mode 1; for k = 4 the
// angles are t to t + 3π/4, one step short of the opposite point.
void PlaceArcVertices(int32_t e, int32_t i0, int32_t k, float x1, float y1, float x2, float y2, int32_t mode)
{
    if ((mode != 0 && mode != 1) || k <= 2) return;
    const float r = GetDistance(x1, y1, x2, y2);
    const float step = Pi() / static_cast<float>(k);
    float t = GetVectorAngle(y2 - y1, x2 - x1);
    for (int32_t j = 1; j <= k; ++j) {
        PlaceElemVertex(x1, y1, r, 0.0f, t, i0 + j - 1, e);
        t += mode == 0 ? step : -step;
    }
}

void TransformElem(int32_t n, float x0, float y0, float angle)
{
    const int32_t count = GetElemVertexCount(n);
    // Each vertex is read and then written back in place, so a vertex is never read after it has
    // moved.
    for (int32_t i = 1; i <= count; ++i) {
        float x, y;
        GetElemVertex(x, y, i, n);
        PlaceElemVertex(x0, y0, x, y, angle, i, n);
    }
}

int32_t IsElemClosed(int32_t n)
{
    const int32_t count = GetElemVertexCount(n);
    // A single vertex is compared with itself and gives 1.
    if (count < 1) return 0;
    const Vertex a = ReadVertex(n, 1), b = ReadVertex(n, count);
    return std::fabs(a.x - b.x) < 0.1f && std::fabs(a.y - b.y) < 0.1f ? 1 : 0;
}

int32_t IsSameElemVertexTol(int32_t n, int32_t i, int32_t m, int32_t j, float tol)
{
    const Vertex a = ReadVertex(n, i), b = ReadVertex(m, j);
    return IsSamePointTol(a.x, a.y, b.x, b.y, tol);
}

void DeleteElemVertex(int32_t i, int32_t n)
{
    const int32_t count = GetElemVertexCount(n);
    if (i < 1 || i > count) return;
    // Vertex k takes X, Y, kind and flag from vertex k + 1 but keeps its own Z; the old last slot
    // is left as it was, beyond the new count.
    for (int32_t k = i; k < count; ++k) {
        Vertex next = ReadVertex(n, k + 1);
        float x, y, z;
        GetElemVertexXYZ(x, y, z, k, n);
        next.z = z;  // the third coordinates do not move
        WriteVertex(n, k, next);
    }
    SetElemVertexCount(n, count - 1);
}

int32_t FindLastCentreVertex(int32_t n)
{
    int32_t found = 0;
    // The last two vertices are never tested, and the scan keeps the highest match.
    for (int32_t i = 1; i <= GetElemVertexCount(n) - 2; ++i)
        if (GetElemVertexKind(i, n) == kVertexArc) found = i;
    return found;
}

void GetPoutreOverMur(int32_t n, int32_t m, int32_t side, float& d, int32_t& flagA, int32_t& flagB)
{
    d = 0.0f;
    flagA = flagB = 0;
    // Same element, walls of six or more vertices, and codes other than POUT over MUR leave d and
    // both flags at 0.
    if (n == m || GetElemVertexCount(m) >= 6 || !ElemCodeIs(n, "POUT", 4) || !ElemCodeIs(m, "MUR", 3)) return;
    const Vertex w1 = ReadVertex(m, 1), w2 = ReadVertex(m, 2), b1 = ReadVertex(n, 1), b2 = ReadVertex(n, 2);
    // W1 is moved to the origin and the wall's first side is turned onto +X, so beam ends compare
    // by X with 0 and w2x; only the beam's first end is held to within 300 of the wall line.
    const float a = -GetVectorAngle(w2.y - w1.y, w2.x - w1.x);
    float w2x, w2y, b1x, b1y, b2x, b2y;
    RotatePoint(0.0f, 0.0f, w2.x - w1.x, w2.y - w1.y, a, w2x, w2y);
    RotatePoint(0.0f, 0.0f, b1.x - w1.x, b1.y - w1.y, a, b1x, b1y);
    RotatePoint(0.0f, 0.0f, b2.x - w1.x, b2.y - w1.y, a, b2x, b2y);
    if (std::fabs(b1y) <= 300.0f) {
        // For a wall from (0,0) to (5000,0) and a beam from (1000,100) to (-500,100): b1x = 1000
        // lies inside and b2x < 0, so d = 1000 and flag A.
        if (b1x > 0.0f && b1x < w2x && b2x < 0.0f) {
            d = b1x, flagA = 1;
        } else if (b1x > 0.0f && b1x < w2x && b2x > w2x) {
            d = w2x - b1x, flagB = 1;
        } else if (b1x <= 0.0f && b2x > 0.0f && b2x < w2x) {
            d = b2x, flagA = 1;
        } else if (b1x >= w2x && b2x > 0.0f && b2x < w2x) {
            d = w2x - b2x, flagB = 1;
        }
    }
    if (side != 1) std::swap(flagA, flagB);
}

}  // namespace korvane
