/*
 * Geometry helpers for plan elements and plain coordinates: angles, distances, rounded side
 * lengths, extremes and point-proximity tests, all in single precision. Element-based functions
 * read vertex coordinates through VertexOf, which passes vertex and element numbers to
 * GetElemVertexXYZ in that routine's own order, and they bound vertex loops with VertexCountOf, so
 * a bad element number or vertex count yields an empty loop. Lengths are rounded by adding 0.5 and
 * passing through TruncateReal, which also keeps NaN and huge values from overflowing. Nothing
 * here keeps state; the only shared inputs are the element table and the plan settings' arc
 * factor.
 */
#include "korvane/model/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "korvane/base/records.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"

namespace korvane {

namespace {

// Squares through std::pow with exponent 2, so every squared difference in this file goes through
// this one helper.
float Square(float v)
{
    return std::pow(v, 2.0f);
}

// Coordinates of one element vertex; the default zeros are what an unread vertex keeps.
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Takes element then vertex, but GetElemVertexXYZ wants vertex then element; callers here always
// pass (element, vertex).
Vertex VertexOf(int32_t e, int32_t i)
{
    Vertex v;
    GetElemVertexXYZ(v.x, v.y, v.z, i, e);
    return v;
}

// Clamps the stored count to 0..kMaxElemVertices so vertex loops never run past the table; a
// non-slot element has no vertices.
int32_t VertexCountOf(int32_t e)
{
    return IsElemSlot(e) ? std::clamp(gElemTable.vertexCount[e], 0, kMaxElemVertices) : 0;
}

}  // namespace

// Each bound is checked before the cast because converting a float outside the int32 range is
// undefined behaviour; 2147483648 is 2^31, the first float beyond the positive range.
int32_t TruncateReal(float x)
{
    if (std::isnan(x)) return 0;
    if (x >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

float Pi()
{
    return 3.1415927f;
}

float GetVectorAngle(float dy, float dx)
{
    if (std::isnan(dx) || std::isnan(dy)) return 0.0f;
    const float pi = Pi();
    float ay = std::fabs(dy);
    float ax = std::fabs(dx);
    // A vector shorter than 0.1 on both axes has no direction and answers 0.
    if (ay < 0.1f && ax < 0.1f) return 0.0f;
    if (ay > 0.1f && ax > 0.1f) return std::atan2(dy, dx);
    if (ay < 0.1f) return dx < 0.0f ? pi : 0.0f;
    // Only an x below 0.01 snaps to the vertical; dx = 0.05, dy = 5 passes through to atan2.
    if (ax < 0.01f) return dy < 0.0f ? pi + pi / 2.0f : pi / 2.0f;
    return std::atan2(dy, dx);
}

// Vertex j of element m is subtracted from vertex i of element n, so the angle points from the
// second vertex toward the first.
float GetElemVertexAngle(int32_t i, int32_t n, int32_t j, int32_t m)
{
    Vertex a = VertexOf(n, i);
    Vertex b = VertexOf(m, j);
    return GetVectorAngle(a.y - b.y, a.x - b.x);
}

float GetDistance(float x1, float y1, float x2, float y2)
{
    return std::sqrt(Square(x2 - x1) + Square(y2 - y1));
}

float GetDistance3D(float x1, float y1, float z1, float x2, float y2, float z2)
{
    return std::sqrt(Square(x2 - x1) + Square(y2 - y1) + Square(z2 - z1));
}

float GetElemVertexDistance(int32_t i, int32_t n, int32_t j, int32_t m)
{
    Vertex a = VertexOf(n, i);
    Vertex b = VertexOf(m, j);
    return GetDistance(a.x, a.y, b.x, b.y);
}

// Rounds by adding 0.5 before truncating: a raw 624.4 becomes 624.9, truncates to 624, and the
// switch then answers 625.
int32_t GetElemSideLength(int32_t n, int32_t i, int32_t j)
{
    Vertex a = VertexOf(n, i);
    Vertex b = VertexOf(n, j);
    float s = Square(b.y - a.y) + Square(b.x - a.x);
    // A zero squared length skips sqrt and the half, so coincident vertices answer 0 rather than
    // rounding up.
    float l = s > 0.0f ? std::sqrt(s) + 0.5f : s;
    int32_t r = TruncateReal(l);
    switch (r) {
        case 624:
        case 626:
            return 625;
        case 1249:
        case 1251:
            return 1250;
        case 2499:
        case 2501:
            return 2500;
        default:
            return r;
    }
}

void GetElemVertexMidpoint(int32_t i, int32_t n, int32_t j, int32_t m, float& x, float& y)
{
    Vertex a = VertexOf(n, i);
    Vertex b = VertexOf(m, j);
    x = (a.x + b.x) / 2.0f;
    y = (a.y + b.y) / 2.0f;
}

// One degree in radians times the arc factor, doubled; an arc factor of 1 gives about 0.0349.
float GetArcStepAngle()
{
    return Pi() * 2.0f / 360.0f * gPlanSettings.arcFactor * 2.0f;
}

// Always reads a[0], so the array needs at least one entry even when n is 0 or less.
float ArrayMin(int32_t n, const float* a)
{
    float r = a[0];
    for (int32_t k = 1; k < n; ++k) r = std::min(r, a[k]);
    return r;
}

float ArrayMax(int32_t n, const float* a)
{
    float r = a[0];
    for (int32_t k = 1; k < n; ++k) r = std::max(r, a[k]);
    return r;
}

namespace {

// A point is on the segment when it lies within 10 of the line through A and B and both projection
// lengths, measured from A and from B, stay within the segment length plus slack.
int32_t OnSegment(float px, float py, float ax, float ay, float bx, float by, float slack)
{
    float d = DistPointLine(px, py, ax, ay, bx, by);
    // A distance over 10 rejects the point before any projection is measured.
    if (d > 10.0f) return 0;
    float l = std::sqrt(Square(ax - bx) + Square(ay - by)) + slack;
    float e1 = GetProjectionLength(px, py, ax, ay, bx, by);
    float e2 = GetProjectionLength(px, py, bx, by, ax, ay);
    return (e1 <= l && e2 <= l) ? 1 : 0;
}

}  // namespace

int32_t IsPointOnSegment(float px, float py, float ax, float ay, float bx, float by)
{
    return OnSegment(px, py, ax, ay, bx, by, 0.0f);
}

float GetElemSideSquare(int32_t n, int32_t i, int32_t j)
{
    Vertex a = VertexOf(n, i);
    Vertex b = VertexOf(n, j);
    return Square(b.y - a.y) + Square(b.x - a.x);
}

// Distance between vertices 3 and 2 of element n, rounded half up, without the snapping applied by
// GetElemSideLength.
int32_t GetElemSide23Rounded(int32_t n)
{
    return TruncateReal(GetElemVertexDistance(3, n, 2, n) + 0.5f);
}

// Sums the sides 1-2, 2-3 up to (count-1)-count; the closing side from the last vertex back to 1
// is not included, and fewer than two vertices give 0.
int32_t SumElemSideLengths(int32_t n)
{
    int32_t count = VertexCountOf(n);
    int64_t sum = 0;
    // Accumulates in 64 bits and clamps at the end, so many long sides cannot overflow the 32-bit
    // result.
    for (int32_t k = 2; k <= count; ++k) sum += GetElemSideLength(n, k - 1, k);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

float GetElemVertexMidX(int32_t n, int32_t i, int32_t j)
{
    float x, y;
    GetElemVertexMidpoint(i, n, j, n, x, y);
    return x;
}

float GetElemVertexMidY(int32_t n, int32_t i, int32_t j)
{
    float x, y;
    GetElemVertexMidpoint(i, n, j, n, x, y);
    return y;
}

namespace {

// Folds one coordinate over all vertices of element n; with no vertices the start value (1.0e7 or
// -1.0e7) is returned unchanged.
template <typename Pick, typename Better>
float ElemExtreme(int32_t n, float start, Pick pick, Better better)
{
    float r = start;
    int32_t count = VertexCountOf(n);
    for (int32_t i = 1; i <= count; ++i) {
        float v = pick(VertexOf(n, i));
        if (better(v, r)) r = v;
    }
    return r;
}

auto kLess = [](float a, float b) { return a < b; };
auto kMore = [](float a, float b) { return a > b; };

}  // namespace

float GetElemXMin(int32_t n)
{
    return ElemExtreme(
        n, 1.0e7f, [](Vertex v) { return v.x; }, kLess);
}
float GetElemXMax(int32_t n)
{
    return ElemExtreme(
        n, -1.0e7f, [](Vertex v) { return v.x; }, kMore);
}
float GetElemYMin(int32_t n)
{
    return ElemExtreme(
        n, 1.0e7f, [](Vertex v) { return v.y; }, kLess);
}
float GetElemYMax(int32_t n)
{
    return ElemExtreme(
        n, -1.0e7f, [](Vertex v) { return v.y; }, kMore);
}
float GetElemZMin(int32_t n)
{
    return ElemExtreme(
        n, 1.0e7f, [](Vertex v) { return v.z; }, kLess);
}
float GetElemZMax(int32_t n)
{
    return ElemExtreme(
        n, -1.0e7f, [](Vertex v) { return v.z; }, kMore);
}

// Finds the two longest sides, averages the distance from each one's midpoint to the other's line,
// and rounds to a multiple of 10; fewer than two sides of positive length give 0.
int32_t GetElemEpaisseur(int32_t n)
{
    if (!IsElemSlot(n) || gElemTable.status[n] <= 0) return 0;
    int32_t count = VertexCountOf(n);
    // Longest side k (k to k + 1), skipping side `skip`.
    auto longest = [&](int32_t skip) {
        int32_t best = 0;
        float bestLength = 0.0f;
        for (int32_t k = 1; k <= count - 1; ++k) {
            if (k == skip) continue;
            float l = GetElemVertexDistance(k, n, k + 1, n);
            // A side replaces the best only if it exceeds the truncated best, so 100.4 does not
            // beat 100.9 yet 101.2 does; the first positive side always wins against 0.
            if (l > 0.0f && l > static_cast<float>(TruncateReal(bestLength))) {
                best = k;
                bestLength = l;
            }
        }
        return best;
    };
    int32_t s1 = longest(0);
    if (s1 == 0) return 0;
    // The second search skips the first side, so the two sides are always distinct.
    int32_t s2 = longest(s1);
    if (s2 == 0) return 0;
    Vertex a1 = VertexOf(n, s1), b1 = VertexOf(n, s1 + 1);
    Vertex a2 = VertexOf(n, s2), b2 = VertexOf(n, s2 + 1);
    float m1x = (a1.x + b1.x) / 2.0f, m1y = (a1.y + b1.y) / 2.0f;
    float m2x = (a2.x + b2.x) / 2.0f, m2y = (a2.y + b2.y) / 2.0f;
    float d1 = DistPointLine(m1x, m1y, a2.x, a2.y, b2.x, b2.y);
    float d2 = DistPointLine(m2x, m2y, a1.x, a1.y, b1.x, b1.y);
    // Average distance in tens: d1 = d2 = 204 gives t = 20.4 and 200; 206 gives 20.6, and the
    // fraction 6 > 5 adds 10 for 210; exactly 205 gives 200.
    float t = (d1 + d2) / 2.0f / 10.0f;
    int32_t whole = TruncateReal(t);
    int32_t r = 10 * whole;
    if ((t - static_cast<float>(whole)) * 10.0f > 5.0f) r += 10;
    return r;
}

// Uses the arc factor as the step in degrees unless a turn would take more than 200 steps; factor
// 2 gives 180 steps and a 2-degree step, factor 1 gives 360 steps and falls back to 1.8 degrees.
float GetArcStepAngleLimited()
{
    const float factor = gPlanSettings.arcFactor;
    const float degree = Pi() * 2.0f / 360.0f;
    // A zero, negative, infinite or NaN factor skips straight to the 200-step fallback.
    if (factor > 0.0f && std::isfinite(factor)) {
        int32_t n = TruncateReal(360.0f / factor);
        if (n <= 200) return degree * factor;
    }
    return degree * (360.0f / 200.0f);
}

// Direction from point 2 to point 1.
float GetPointsAngle(float x1, float y1, float x2, float y2)
{
    float a = GetVectorAngle(y1 - y2, x1 - x2);
    // A negative angle is lifted into 0..2pi only when x2 > x1; otherwise it stays negative.
    if (a < 0.0f && x2 > x1) return a + 2.0f * Pi();
    return a;
}

// Later conditions override earlier ones: a = 10, b = 0.01 first gives 1.0, then 0.5/b = 50 > 10
// sets 0.1; a = 5 also meets 0.1/b = 10 > 5 and gets 0.4; any a above 3000 ends at 0.02.
float GetRelativeStep(float a, float b)
{
    // Written with negations so that NaN inputs also take the 0.1 default.
    if (!(a >= 0.1f) || !(b >= 1.0e-6f)) return 0.1f;
    float r = std::max(0.08f, 0.1f / b / a);
    if (0.5f / b > a) r = 0.1f;
    if (0.1f / b > a) r = 0.4f;
    if (a > 3000.0f) r = 0.02f;
    return r;
}

namespace {

// Y of P after turning it about A by minus the direction of A to B, less A's Y.
float SideOffset(float ax, float ay, float bx, float by, float px, float py)
{
    float a = GetVectorAngle(by - ay, bx - ax);
    float rx, ry;
    RotatePoint(ax, ay, px - ax, py - ay, -a, rx, ry);
    return ry - ay;
}

}  // namespace

// An offset of exactly 0 (P on the line) counts as side 1.
int32_t GetPointSide(float ax, float ay, float bx, float by, float px, float py)
{
    return SideOffset(ax, ay, bx, by, px, py) < 0.0f ? -1 : 1;
}

int32_t GetElemVertex3Side(int32_t n)
{
    Vertex v1 = VertexOf(n, 1), v2 = VertexOf(n, 2), v3 = VertexOf(n, 3);
    return SideOffset(v1.x, v1.y, v2.x, v2.y, v3.x, v3.y) < 0.0f ? -1 : 1;
}

// The reversed test: vertex 3 on the line also gives 1, the same as GetElemVertex3Side.
int32_t GetElemVertex3SideRev(int32_t n)
{
    Vertex v1 = VertexOf(n, 1), v2 = VertexOf(n, 2), v3 = VertexOf(n, 3);
    return SideOffset(v1.x, v1.y, v2.x, v2.y, v3.x, v3.y) > 0.0f ? -1 : 1;
}

float AddHalf(float& x)
{
    x += 0.5f;
    return x;
}

float SumEntiers(int32_t n, const int32_t* a)
{
    float s = 0.0f;
    for (int32_t k = 0; k < n; ++k) s += static_cast<float>(a[k]);
    return s;
}

// Moves numbers ending in 4 or 9 up and those ending in 1 or 6 down onto the nearest 5 or 0: 124
// and 126 become 125, 1249 becomes 1250; numbers up to 3, including all negatives, are unchanged.
int32_t SnapNearFive(int32_t n)
{
    if (n <= 3 || n % 10 == 0) return n;
    switch (n % 10) {
        case 9:
        case 4:
            return n + 1;
        case 1:
        case 6:
            return n - 1;
        default:
            return n;
    }
}

int32_t IsSamePoint(float x1, float y1, float x2, float y2)
{
    return IsSamePointTol(x1, y1, x2, y2, 0.1f);
}

int32_t IsSamePointTol(float x1, float y1, float x2, float y2, float t)
{
    return (std::fabs(x1 - x2) < t && std::fabs(y1 - y2) < t) ? 1 : 0;
}

int32_t IsSameElemVertex(int32_t n, int32_t i, int32_t m, int32_t j)
{
    Vertex a = VertexOf(n, i);
    Vertex b = VertexOf(m, j);
    return IsSamePoint(a.x, a.y, b.x, b.y);
}

// A squared difference below 0.05 means the values differ by less than about 0.224.
int32_t IsNearValue(float a, float b)
{
    return Square(b - a) < 0.05f ? 1 : 0;
}

int32_t IsNearPoint(float x1, float y1, float x2, float y2)
{
    return (IsNearValue(x1, x2) && IsNearValue(y1, y2)) ? 1 : 0;
}

// P is between A and B when going via P lengthens the path A-B by at most 0.1.
int32_t IsPointBetween(float px, float py, float ax, float ay, float bx, float by)
{
    return GetDistance(ax, ay, bx, by) + 0.1f >= GetDistance(px, py, ax, ay) + GetDistance(px, py, bx, by)
               ? 1
               : 0;
}

int32_t IsPointOnSegmentLoose(float px, float py, float ax, float ay, float bx, float by)
{
    return OnSegment(px, py, ax, ay, bx, by, 1.0f);
}

// Rejects points within 0.1 of either end before the loose on-segment test with slack 1.0.
int32_t IsPointOnSegmentEnds(float px, float py, float ax, float ay, float bx, float by)
{
    if (IsSamePoint(px, py, ax, ay) || IsSamePoint(px, py, bx, by)) return 0;
    return IsPointOnSegmentLoose(px, py, ax, ay, bx, by);
}

void NormalizeAnglePi(float& angle)
{
    if (!std::isfinite(angle)) {
        angle = 0.0f;
        return;
    }
    // Steps of pi: a positive angle loses pi while it holds a whole pi, a
    // negative one gains pi until it is 0 or more.
    const double pi = Pi();
    // Works in double so the subtraction of many multiples of pi loses less precision; e.g. -0.5
    // gains one pi to about 2.64, and 4.0 loses one pi to about 0.858.
    double a = angle;
    if (a >= 0.0) {
        a -= pi * std::floor(a / pi);
    } else {
        a += pi * std::ceil(-a / pi);
    }
    // Rounding in the floor/ceil step can leave a value just below 0 or at pi; these two checks
    // keep the result in 0..pi, excluding pi.
    if (a < 0.0) a = 0.0;
    if (a >= pi) a -= pi;
    angle = static_cast<float>(a);
}

}  // namespace korvane
