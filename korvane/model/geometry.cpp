// The geometry kernel (see geometry.h).
#include "korvane/model/geometry.h"

#include <algorithm>
#include <cmath>

#include "korvane/base/messages.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"

namespace korvane {

namespace {

// A float value of a full turn, used to lift negative directions into 0..2 pi, to test arcs that
// pass through direction 0 and as the span of whole circles and ellipses.
constexpr float kTwoPi = 2.0f * 3.1415927f;

// True when every value is finite; an empty list gives true. Each kernel routine checks its inputs
// with this before any division, so that NaN or infinity never reaches an output.
bool Finite(std::initializer_list<float> values)
{
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// The crossing of the lines P1P2 and P3P4 with the vertical tolerance v: false
// when both count as vertical or they are parallel. Of two lines that are not
// both vertical or both sloped, the one with the smaller X span is taken as the
// vertical (the first on a tie), so that no slope is taken of a near-vertical line.
bool CrossLines(float v, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                float& x, float& y)
{
    if (!Finite({x1, y1, x2, y2, x3, y3, x4, y4})) return false;
    // s1 and s2 are the X spans of the two lines. A line whose span is below v counts as vertical,
    // and two vertical lines give no crossing.
    const float s1 = std::fabs(x1 - x2), s2 = std::fabs(x3 - x4);
    if (s1 < v && s2 < v) return false;
    float cx, cy;
    // Both lines are sloped. For example, P1(0,0) P2(2,2) gives a1 = 1 and P3(0,2) P4(2,0) gives
    // a2 = -1, so cx = (0 - 0 + 2 - 0) / 2 = 1 and cy = 1.
    if (s1 > v && s2 > v) {
        const float a1 = (y2 - y1) / (x2 - x1);
        const float a2 = (y4 - y3) / (x4 - x3);
        // Written as a negated >= so that a NaN slope difference is also refused. Slopes that
        // differ by less than 0.001 count as parallel.
        if (!(std::fabs(a1 - a2) >= 0.001f)) return false;
        cx = (a1 * x1 - a2 * x3 + y3 - y1) / (a1 - a2);
        cy = (cx - x1) * a1 + y1;
    } else if (s2 < s1) {
        cx = x3;
        cy = y1 + (y2 - y1) / (x2 - x1) * (cx - x1);
    } else {
        cx = x1;
        cy = y3 + (y4 - y3) / (x4 - x3) * (cx - x3);
    }
    // A crossing found with nearly equal slopes can overflow, so it is checked again before
    // anything is written.
    if (!Finite({cx, cy})) return false;
    x = cx;
    y = cy;
    return true;
}

// Normalised direction (0..2 pi) of (dx, dy).
float Direction(float dy, float dx)
{
    // A negative angle is moved up by a full turn; for example, -pi/2 becomes 3 pi/2.
    float a = GetVectorAngle(dy, dx);
    if (a < 0.0f) a += kTwoPi;
    return a;
}

// True when the normalised direction phi lies on the arc lo..hi.
bool OnArc(float phi, float lo, float hi)
{
    // The second test covers arcs through direction 0, whose hi lies above 2 pi. For example, with
    // lo = 5.5 and hi = 7.0, phi = 0.3 fails the first test, but 0.3 + 2 pi = 6.58 passes the
    // second.
    return (lo <= phi && phi <= hi) || (lo <= phi + kTwoPi && phi + kTwoPi <= hi);
}

bool InSideTest(const float* qx, const float* qy, float x, float y)
{
    const float p[2] = {x, y};
    // result starts at -1, so only an explicit 1 from the quadrilateral test counts as inside.
    int32_t result = -1;
    TestPointInQuadrilatere(qx, qy, p, result);
    return result == 1;
}

// The two candidates of a line crossing a circle, relative to its centre
// (a first); count says how many there are (0 when the line misses it).
struct ArcCandidates {
    float x[2], y[2];
    // Both flags start false, so a line that misses the circle returns with no candidate marked.
    bool present[2] = {false, false};
};

ArcCandidates LineCircleCandidates(float x1, float y1, float x2, float y2, float xc, float yc, float r)
{
    ArcCandidates c;
    // The circle is moved to the origin; the candidates are returned relative to its centre.
    const float xa = x1 - xc, ya = y1 - yc, xb = x2 - xc, yb = y2 - yc;
    // Non-vertical line: writing it as y = m x - q with q = m xa - ya and putting that into x^2 +
    // y^2 = r^2 gives (m^2 + 1) x^2 - 2 q m x + q^2 - r^2 = 0. For example, r = 5 and the line y =
    // 3 give a = 1, b = 0, cc = -16, d = 64, so the candidates are (4, 3) and (-4, 3).
    if (std::fabs(xa - xb) > 0.01f) {
        const float m = (yb - ya) / (xb - xa);
        const float q = m * xa - ya;
        const float a = m * m + 1.0f;
        const float b = -2.0f * q * m;
        const float cc = q * q - r * r;
        const float d = b * b - 4.0f * a * cc;
        // A negative or NaN discriminant means no crossing.
        if (!(d >= 0.0f)) return c;
        const float root = std::sqrt(d);
        const float cx[2] = {(-b + root) / (2.0f * a), (-b - root) / (2.0f * a)};
        for (int k = 0; k < 2; ++k) {
            // A root more than 0.1 beyond the radius is dropped. The other root can still be kept.
            if (std::fabs(cx[k]) > r + 0.1f) continue;
            c.x[k] = cx[k];
            c.y[k] = (cx[k] - xa) * m + ya;
            c.present[k] = true;
        }
    } else {
        // Near-vertical line, taken as x = xa: y = +-sqrt(r^2 - xa^2). A tangent line gives the
        // same point twice.
        const float s = r * r - xa * xa;
        if (!(s >= 0.0f)) return c;
        const float root = std::sqrt(s);
        c.x[0] = c.x[1] = xa;
        c.y[0] = root;
        c.y[1] = -root;
        c.present[0] = c.present[1] = true;
    }
    return c;
}

bool AcceptArcCandidate(float cx, float cy, float xc, float yc, float lo, float hi, const float* qx,
                        const float* qy)
{
    if (!Finite({cx, cy})) return false;
    // The side test uses absolute coordinates (centre added back). The arc test uses the direction
    // of the candidate seen from the centre.
    return InSideTest(qx, qy, cx + xc, cy + yc) && OnArc(Direction(cy, cx), lo, hi);
}

}  // namespace

namespace {

// The lines' crossing accepted on the first segment, and on the second too when
// it is a segment rather than a line.
void CrossSegmentWith(bool secondIsSegment, float x1, float y1, float x2, float y2, float x3, float y3,
                      float x4, float y4, int32_t& flag, float& x, float& y)
{
    // x and y are written whenever the lines cross, even when flag stays 0, so callers can read
    // the line crossing for segments that do not meet.
    flag = 0;
    float cx, cy;
    if (!CrossLines(0.1f, x1, y1, x2, y2, x3, y3, x4, y4, cx, cy)) return;
    x = cx;
    y = cy;
    flag = IsPointOnSegment(cx, cy, x1, y1, x2, y2) == 1 &&
                   (!secondIsSegment || IsPointOnSegment(cx, cy, x3, y3, x4, y4) == 1)
               ? 1
               : 0;
}

}  // namespace

void IntersectSegments(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                       int32_t& flag, float& x, float& y)
{
    CrossSegmentWith(true, x1, y1, x2, y2, x3, y3, x4, y4, flag, x, y);
}

void IntersectSegmentLine(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          int32_t& flag, float& x, float& y)
{
    CrossSegmentWith(false, x1, y1, x2, y2, x3, y3, x4, y4, flag, x, y);
}

void IntersectSegmentsQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                           int32_t& flag, float& x, float& y)
{
    // The vertical tolerance here is 0.01 rather than 0.1. n is a variable because
    // LocatePointPolygone takes the count by reference.
    flag = 0;
    float cx, cy;
    if (!CrossLines(0.01f, x1, y1, x2, y2, x3, y3, x4, y4, cx, cy)) return;
    x = cx;
    y = cy;
    // The four ends, in the order P1 P2 P3 P4, form the polygon that the crossing is tested
    // against.
    const float qx[4] = {x1, x2, x3, x4}, qy[4] = {y1, y2, y3, y4};
    const float p[2] = {cx, cy};
    int32_t n = 4, result = -1;
    LocatePointPolygone(qx, qy, n, p, result);
    flag = result == 1 ? 1 : 0;
}

void IntersectSegmentsParam(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                            int32_t& flag, float& x, float& y)
{
    x = y = 0.0f;
    flag = 0;
    if (!Finite({x1, y1, x2, y2, x3, y3, x4, y4})) return;
    // d2 is P3 - P4, so solving P1 + t d1 = P3 - u d2 by Cramer's rule gives t along P1P2 and u
    // along P3P4 from P3. For example, P1(0,0) P2(2,0) P3(1,-1) P4(1,1) gives det = -4, t = u =
    // 0.5 and the crossing (1, 0).
    const float d1x = x2 - x1, d1y = y2 - y1, d2x = x3 - x4, d2y = y3 - y4;
    // The slope comparison runs only when both X changes exceed 0.0001. Steeper pairs rely on the
    // determinant test that follows.
    if (std::fabs(d1x) > 0.0001f && std::fabs(d2x) > 0.0001f && std::fabs(d1y / d1x - d2y / d2x) < 0.001f)
        return;
    const float det = d2y * d1x - d2x * d1y;
    if (!(std::fabs(det) >= 0.001f)) return;
    const float ex = x3 - x1, ey = y3 - y1;
    const float t = (d2y * ex - d2x * ey) / det;
    const float u = (d1x * ey - d1y * ex) / det;
    x = x1 + t * d1x;
    y = y1 + t * d1y;
    // The 0.001 margins let a crossing at or just past an end still count.
    flag = t >= -0.001f && t <= 1.001f && u >= -0.001f && u <= 1.001f ? 1 : 0;
}

void IntersectSegmentsZ(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                        float z3, float x4, float y4, float z4, int32_t mode, int32_t& kind, float& x,
                        float& y, float& za, float& zb)
{
    kind = 0;
    x = y = 0.0f;
    // When nothing is found, the heights stay at the start heights of the two segments.
    za = z1;
    zb = z3;
    if (!Finite({x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4})) return;
    // The kinds are set from weakest to strongest, each overwriting the last: an end on the other
    // segment (3), then coinciding ends (2), then a proper crossing of the moved segments (1).
    if (IsPointOnSegmentLoose(x1, y1, x3, y3, x4, y4) || IsPointOnSegmentLoose(x2, y2, x3, y3, x4, y4) ||
        IsPointOnSegmentLoose(x3, y3, x1, y1, x2, y2) || IsPointOnSegmentLoose(x4, y4, x1, y1, x2, y2))
        kind = 3;
    if (IsSamePoint(x1, y1, x3, y3) || IsSamePoint(x1, y1, x4, y4) || IsSamePoint(x2, y2, x3, y3) ||
        IsSamePoint(x2, y2, x4, y4))
        kind = 2;
    // Each end moved by s along its segment towards the other end.
    const float s = mode == 0 ? 10.0f : -1.0f;
    auto moved = [s](float& ax, float& ay, float& bx, float& by) {
        const float l = GetDistance(ax, ay, bx, by);
        if (!(l > 0.0f)) return;
        const float ux = (bx - ax) / l * s, uy = (by - ay) / l * s;
        ax += ux, ay += uy, bx -= ux, by -= uy;
    };
    float m1x = x1, m1y = y1, m2x = x2, m2y = y2, m3x = x3, m3y = y3, m4x = x4, m4y = y4;
    moved(m1x, m1y, m2x, m2y);
    moved(m3x, m3y, m4x, m4y);
    const float d1x = m2x - m1x, d1y = m2y - m1y, d2x = m3x - m4x, d2y = m3y - m4y;
    const bool parallel =
        std::fabs(d1x) > 0.0001f && std::fabs(d2x) > 0.0001f && std::fabs(d1y / d1x - d2y / d2x) < 0.001f;
    const float det = d2y * d1x - d2x * d1y;
    // Only here are x and y set. A parallel or near-singular pair leaves them at 0, and the
    // heights below are then taken at that point.
    if (!parallel && std::fabs(det) >= 0.01f) {
        const float ex = m3x - m1x, ey = m3y - m1y;
        const float t = (d2y * ex - d2x * ey) / det;
        const float u = (d1x * ey - d1y * ex) / det;
        x = m1x + t * d1x;
        y = m1y + t * d1y;
        if (t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f) kind = 1;
    }
    // The height is interpolated linearly by the planar distance from the original start of the
    // segment. For example, (0,0) at height 0 to (100,0) at height 10, crossed at (30,0), gives 3.
    // Segments shorter than 0.01 give their start height.
    auto height = [&](float ax, float ay, float az, float bx, float by, float bz) {
        const float l = GetDistance(ax, ay, bx, by);
        if (!(l >= 0.01f)) return az;
        return az + (bz - az) * GetDistance(ax, ay, x, y) / l;
    };
    za = height(x1, y1, z1, x2, y2, z2);
    zb = height(x3, y3, z3, x4, y4, z4);
}

int32_t IsSameSegment(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    // The ends are compared coordinate by coordinate, not by distance, and in both orders.
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.05f; };
    if (near(x1, x3) && near(y1, y3) && near(x2, x4) && near(y2, y4)) return 1;
    if (near(x1, x4) && near(y1, y4) && near(x2, x3) && near(y2, y3)) return 1;
    return 0;
}

void IntersectLineEquations(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                            float& x, float& y, int32_t& flag)
{
    x = y = 0.0f;
    flag = 0;
    if (!Finite({x1, y1, x2, y2, x3, y3, x4, y4})) return;
    // Identical segments return flag 0 with x and y cleared, as if they were parallel.
    if (IsSameSegment(x1, y1, x2, y2, x3, y3, x4, y4)) return;
    float m1 = 0.0f, b1 = 0.0f, m2 = 0.0f, b2 = 0.0f;
    int32_t k1 = 0, k2 = 0;
    GetLineEquation(x1, y1, x2, y2, m1, b1, k1);
    GetLineEquation(x3, y3, x4, y4, m2, b2, k2);
    // Two sloped lines must differ in slope; horizontal and vertical lines are
    // parallel only to their own kind.
    if (k1 == 0 && k2 == 0 && !(std::fabs(m2 - m1) >= 0.001f)) return;
    if (k1 == k2 && k1 != 0) return;
    float cx = 0.0f, cy = 0.0f;
    // For example, y = x (m1 = 1, b1 = 0) and y = -x + 2 (m2 = -1, b2 = 2) give cx = 2 / 2 = 1 and
    // cy = 1. Kind 1 lines are used at their first end's Y, and kind 2 lines at their first end's
    // X.
    if (k1 == 0 && k2 == 0) {
        cx = (b2 - b1) / (m1 - m2), cy = m1 * cx + b1;
    } else if (k1 == 0 && k2 == 1) {
        cx = (y3 - b1) / m1, cy = y3;
    } else if (k1 == 0 && k2 == 2) {
        cx = x3, cy = m1 * x3 + b1;
    } else if (k1 == 1 && k2 == 0) {
        cx = (y1 - b2) / m2, cy = y1;
    } else if (k1 == 1 && k2 == 2) {
        cx = x3, cy = y1;
    } else if (k1 == 2 && k2 == 0) {
        cx = x1, cy = m2 * x1 + b2;
    } else {  // 2 and 1
        cx = x1, cy = y3;
    }
    if (!Finite({cx, cy})) return;
    x = cx;
    y = cy;
    // Only X ranges are compared: ranges 0..2 and 1..3 give lo = 1 and hi = 2. A vertical segment
    // gives a range of a single value.
    const float lo = std::max(std::min(x1, x2), std::min(x3, x4));
    const float hi = std::min(std::max(x1, x2), std::max(x3, x4));
    flag = cx >= lo && cx <= hi ? 1 : 0;
}

void IntersectArcs(float xc1, float yc1, float r1, float a1a, float a1b, float xc2, float yc2, float r2,
                   float a2a, float a2b, const float* qx, const float* qy, int32_t& kind, float& x, float& y)
{
    kind = 0;
    if (!Finite({xc1, yc1, r1, a1a, a1b, xc2, yc2, r2, a2a, a2b})) return;
    // Centres with the same X are refused before the distance test.
    if (std::fabs(xc2 - xc1) < 0.01f) return;
    if (!(r1 > 0.0f) || !(r2 > 0.0f)) return;
    const float lo1 = std::min(a1a, a1b), hi1 = std::max(a1a, a1b);
    const float lo2 = std::min(a2a, a2b), hi2 = std::max(a2a, a2b);
    const float d = GetDistance(xc1, yc1, xc2, yc2);
    if (d < 1.0f || r1 + r2 < d) return;
    // One circle inside the other: no crossing, but for a touch within 0.01.
    if (d < std::fabs(r1 - r2) - 0.01f) return;
    const float theta = GetVectorAngle(yc2 - yc1, xc2 - xc1);
    // By the law of cosines, a is the distance from centre 1 along the line of centres to the
    // chord, and h is half the chord. For example, centres (0,0) and (6,0) with both radii 5 give
    // c = 0.6, a = 3 and h = 4. The clamp to 0 stops a near-tangent case from producing the square
    // root of a small negative value.
    const float c = (r1 * r1 + d * d - r2 * r2) / (2.0f * r1 * d);
    const float a = c * r1;
    const float h = std::sqrt(std::max(0.0f, r1 * r1 - a * a));
    // The +h side is tried first, and the first candidate that passes every test is returned; x
    // and y are untouched when neither passes.
    for (const float side : {h, -h}) {
        float cx, cy;
        RotatePoint(xc1, yc1, a, side, theta, cx, cy);
        if (!Finite({cx, cy}) || !InSideTest(qx, qy, cx, cy)) continue;
        if (!OnArc(Direction(cy - yc1, cx - xc1), lo1, hi1)) continue;
        if (!OnArc(Direction(cy - yc2, cx - xc2), lo2, hi2)) continue;
        kind = 3;
        x = cx;
        y = cy;
        return;
    }
}

void IntersectSegmentArc(float x1, float y1, float x2, float y2, float xc, float yc, float r, float aa,
                         float ab, const float* qx, const float* qy, int32_t& kind, float& x, float& y)
{
    kind = 0;
    if (!Finite({x1, y1, x2, y2, xc, yc, r, aa, ab})) return;
    const float lo = std::min(aa, ab), hi = std::max(aa, ab);
    const ArcCandidates c = LineCircleCandidates(x1, y1, x2, y2, xc, yc, r);
    for (int k = 0; k < 2; ++k) {
        if (!c.present[k] || !AcceptArcCandidate(c.x[k], c.y[k], xc, yc, lo, hi, qx, qy)) continue;
        // Kind 2 marks a segment-and-arc crossing, unlike the kind 3 of IntersectArcs.
        kind = 2;
        x = c.x[k] + xc;
        y = c.y[k] + yc;
        return;
    }
}

void IntersectSegmentArcAll(float x1, float y1, float x2, float y2, float xc, float yc, float r, float aa,
                            float ab, const float* qx, const float* qy, int32_t& kind, float* x, float* y)
{
    // kind also serves as the write index, so the accepted crossings are packed from slot 0. The
    // caller must supply two slots in x and in y.
    kind = 0;
    if (!Finite({x1, y1, x2, y2, xc, yc, r, aa, ab})) return;
    const float lo = std::min(aa, ab), hi = std::max(aa, ab);
    const ArcCandidates c = LineCircleCandidates(x1, y1, x2, y2, xc, yc, r);
    for (int k = 0; k < 2; ++k) {
        if (!c.present[k] || !AcceptArcCandidate(c.x[k], c.y[k], xc, yc, lo, hi, qx, qy)) continue;
        x[kind] = c.x[k] + xc;
        y[kind] = c.y[k] + yc;
        ++kind;
    }
}

void ProjectPointOnLine(float x1, float y1, float x2, float y2, float px, float py, float& x, float& y,
                        float k)
{
    const float dx = x2 - x1, dy = y2 - y1;
    const float l2 = dx * dx + dy * dy;
    float fx, fy;
    // A line shorter than sqrt(0.1) has no usable direction, so its midpoint is used as the foot.
    // k = 0 gives the foot, k = 1 gives P and k = -1 its mirror image. For example, the line
    // (0,0)-(10,0) with P(3,4) and k = 0.5 gives (3, 2).
    if (!(l2 > 0.1f)) {
        fx = (x1 + x2) / 2.0f;
        fy = (y1 + y2) / 2.0f;
    } else {
        const float t = ((px - x1) * dx + (py - y1) * dy) / l2;
        fx = x1 + t * dx;
        fy = y1 + t * dy;
    }
    const float ox = px, oy = py;  // x and y may be the same variables as px and py
    x = fx + k * (ox - fx);
    y = fy + k * (oy - fy);
}

void FindPerpendicularFoot(float x1, float y1, float x2, float y2, float px, float py, float& x, float& y,
                           int32_t& flag)
{
    flag = 1;
    const float dx = x2 - x1, dy = y2 - y1;
    if (dx == 0.0f && dy == 0.0f) {
        flag = 0;
        return;
    }
    // Horizontal and vertical lines are answered directly, before the division by dy below.
    if (y2 == y1) {
        x = px, y = y1;
        return;
    }
    if (x2 == x1) {
        x = x1, y = py;
        return;
    }
    // Multiplying through by dy gives y = (y1 dx^2 + py dy^2 + dx dy (px - x1)) / (dx^2 + dy^2),
    // which is the usual foot. For example, (0,0)-(2,2) with P(2,0) gives q = 2, y = 4 / 4 = 1 and
    // x = 1.
    const float q = dx * dx / dy;
    if (q + dy == 0.0f || !std::isfinite(q + dy)) {
        flag = 0;
        ShowErrorText("CALCUL NON FAISABLE ", 20);
        return;
    }
    y = (y1 * q + py * dy + dx * (px - x1)) / (q + dy);
    x = dx * (y - y1) / dy + x1;
}

void GetPrismeVolume(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                     float z0, float& volume)
{
    // The area is signed: positive when P1 P2 P3 run counter-clockwise. For example, (0,0) (1,0)
    // (0,1) at heights 3 with z0 = 0 give 0.5 * 3 = 1.5.
    const float area = ((x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1)) / 2.0f;
    volume = ((z1 - z0) + (z2 - z0) + (z3 - z0)) * area / 3.0f;
}

void LocatePointPolygone(const float* x, const float* y, int32_t& n, const float* p, int32_t& result)
{
    // The clamp writes back into the caller's count. This test uses a tighter cosine tolerance
    // than the quadrilateral test.
    if (n > kMaxPolygonePoints) n = kMaxPolygonePoints;
    result = WindingPointInPolygon(x, y, n, p, 0.999999f);
}

void TestPointInQuadrilatere(const float* x, const float* y, const float* p, int32_t& result)
{
    result = WindingPointInPolygon(x, y, 4, p, 0.9999f);
}

void GetElemEllipse(int32_t n, float& xc, float& yc, float& a, float& b, float& angle)
{
    float x1, y1, x2, y2, x3, y3;
    GetElemVertex(x1, y1, 1, n);
    GetElemVertex(x2, y2, 2, n);
    GetElemVertex(x3, y3, 3, n);
    // Vertices 1 and 2 are the ends of one axis, so their midpoint is the centre and half their
    // distance is a.
    xc = (x1 + x2) / 2.0f;
    yc = (y1 + y2) / 2.0f;
    a = GetDistance(x1, y1, x2, y2) / 2.0f;
    // The direction is taken towards whichever end has the larger X, vertex 2 on a tie.
    angle = x1 > x2 ? GetVectorAngle(y1 - yc, x1 - xc) : GetVectorAngle(y2 - yc, x2 - xc);
    b = DistPointLine(x3, y3, x1, y1, x2, y2);
}

namespace {

// Sums the distances of consecutive points of an outline as it is walked,
// counting at most 9,999 points.
class LengthWalk {
   public:
    // Once 9,999 points are counted, further points are ignored, so a runaway walk cannot grow the
    // sum.
    bool Full() const { return count_ >= 9999; }
    void Add(float x, float y)
    {
        if (Full()) return;
        // The first point only sets the start. The sum is kept in double so that thousands of
        // short steps do not lose precision.
        if (count_ > 0) sum_ += std::hypot(double(x) - lastX_, double(y) - lastY_);
        lastX_ = x, lastY_ = y;
        ++count_;
    }
    double Sum() const { return sum_; }

   private:
    int32_t count_ = 0;
    double sum_ = 0.0;
    float lastX_ = 0.0f, lastY_ = 0.0f;
};

// Points of a turn of span radians (signed) from angle a0 at the arc step, the last at a0 + span.
template <typename Emit>
void WalkTurn(float a0, float span, Emit emit)
{
    float step = GetArcStepAngle();
    // A step from the settings that is not a positive angle, or finer than 9,999
    // points a turn, is held at that bound: the walk ends either way.
    const float minStep = kTwoPi / 9999.0f;
    if (!(step >= minStep)) step = minStep;
    // The count of whole steps is capped at 9,999. The points run from k = 0 to steps, and then
    // the exact end follows. For example, span pi/2 with step 0.1 gives 15 steps, 16 stepped
    // points and the end at a0 + 1.5708.
    const int32_t steps = static_cast<int32_t>(std::min(std::fabs(span) / step, 9999.0f));
    const float dir = span < 0.0f ? -1.0f : 1.0f;
    for (int32_t k = 0; k <= steps; ++k) emit(a0 + dir * step * static_cast<float>(k));
    emit(a0 + span);
}

}  // namespace

void GetElemLongueur(int32_t n, float& length)
{
    length = 0.0f;
    // A slot outside the table, or one with status 0, has length 0.
    if (!IsElemSlot(n) || gElemTable.status[n] == 0) return;
    const int32_t count = GetElemVertexCount(n);
    if (count < 1) return;
    // An outline that starts with a circle is measured from its radius. For example, a radius of
    // 999.5 gives (999.5 + 0.5) / 1000 * 2 pi = 6.283.
    if (GetElemVertexKind(1, n) == kVertexCircle) {
        float cx, cy, px, py;
        GetElemVertex(cx, cy, 1, n);
        GetElemVertex(px, py, 2, n);
        length = (GetDistance(cx, cy, px, py) + 0.5f) / 1000.0f * 2.0f * Pi();
        return;
    }
    LengthWalk walk;
    for (int32_t i = 1; i <= count && !walk.Full(); ++i) {
        int32_t k = GetElemVertexKind(i, n);
        if (i == 1 && k == kVertexLine) k = kVertexMove;
        float x, y;
        GetElemVertex(x, y, i, n);
        // Vertex i is the centre and vertex i + 1 a point on the rim; a negative flag turns the
        // circle clockwise. A radius below 0.1 ends the walk with the length summed so far.
        if (k == kVertexCircle) {
            float px, py;
            GetElemVertex(px, py, i + 1, n);
            const float r = GetDistance(x, y, px, py);
            if (r < 0.1f) break;
            const float a0 = GetVectorAngle(py - y, px - x);
            const float f = GetElemVertexFlag(i, n) < 0 ? -1.0f : 1.0f;
            WalkTurn(a0, f * kTwoPi, [&](float a) { walk.Add(x + r * std::cos(a), y + r * std::sin(a)); });
            i += 1;
        } else if (k == kVertexArc) {
            float sx, sy, ex, ey;
            GetElemVertex(sx, sy, i + 1, n);
            GetElemVertex(ex, ey, i + 2, n);
            const float r = GetDistance(x, y, sx, sy);
            if (r < 0.1f) break;
            const float a0 = Direction(sy - y, sx - x), a1 = Direction(ey - y, ex - x);
            const bool clockwise = GetElemVertexFlag(i, n) < 0;
            // The span is measured in the turning direction and lifted into 0..2 pi; start and end
            // directions that coincide give a full turn. For example, a0 = 0.5 and a1 = 0.2
            // anticlockwise give 5.98, and clockwise give 0.3.
            float span = clockwise ? a0 - a1 : a1 - a0;
            if (span < 0.0f) span += kTwoPi;
            if (std::fabs(span) < 0.001f) span = kTwoPi;
            WalkTurn(a0, clockwise ? -span : span,
                     [&](float a) { walk.Add(x + r * std::cos(a), y + r * std::sin(a)); });
            i += 2;
        } else if (k == kVertexEllipse) {
            float bx, by, tx, ty;
            GetElemVertex(bx, by, i + 1, n);
            GetElemVertex(tx, ty, i + 2, n);
            const float a = GetDistance(x, y, bx, by) / 2.0f;
            const float b = DistPointLine(tx, ty, x, y, bx, by);
            if (a < 0.1f || b < 0.1f) break;
            const float mx = (x + bx) / 2.0f, my = (y + by) / 2.0f;
            WalkTurn(0.0f, kTwoPi, [&](float t) {
                float px, py;
                ProjectPointOnLine(x, y, bx, by, mx + a * std::cos(t), my + a * std::sin(t), px, py, b / a);
                walk.Add(px, py);
            });
            i += 2;
        } else {
            walk.Add(x, y);
        }
    }
    // Plan units are millimetres, so the sum is divided by 1000 to give metres.
    length = static_cast<float>(walk.Sum() / 1000.0);
}

int32_t WindingPointInPolygon(const float* x, const float* y, int32_t n, const float* p, float cosTolerance)
{
    if (n < 1) return -1;
    // The walk starts with the last vertex as the previous direction, so the closing edge is
    // counted.
    float vx = x[n - 1] - p[0], vy = y[n - 1] - p[1];
    float d2 = vx * vx + vy * vy;
    if (!(d2 >= 0.1f)) return 1;
    float d = std::sqrt(d2);
    float px = vx / d, py = vy / d;
    double sum = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        vx = x[i] - p[0];
        vy = y[i] - p[1];
        d2 = vx * vx + vy * vy;
        // A vertex within sqrt(0.1) of P answers inside at once.
        if (!(d2 >= 0.1f)) return 1;
        d = std::sqrt(d2);
        const float ux = vx / d, uy = vy / d;
        const float c = ux * px + uy * py;
        if (c < -cosTolerance) return 1;
        // Nearly coincident directions are skipped without moving the previous direction, so the
        // next angle is measured from the older vertex.
        if (c <= cosTolerance) {
            sum += std::atan2(ux * py - uy * px, c);
            px = ux;
            py = uy;
        }
    }
    // The threshold is pi squared, so |sum| >= pi counts as inside. A point inside sums to about
    // +-2 pi (four quarter turns of a square give 39.5 when squared), and a point outside sums to
    // about 0.
    return sum * sum >= 9.8696 ? 1 : -1;
}

}  // namespace korvane
