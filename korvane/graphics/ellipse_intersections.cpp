// Crossings of ellipses with segments, circular arcs and other ellipses, found
// in closed form for segments and by walking the ellipse for curves.
#include "korvane/graphics/primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "korvane/base/records.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/numbers.h"

namespace korvane {

namespace {

// Bounds the steps of each walk along an ellipse.
constexpr int32_t kMaxWalkSteps = 1000000;
// The two nested walks of two ellipses evaluate at most this many point pairs.
constexpr int64_t kMaxEllipsePairs = 20000000;
// Found points of one call; further crossings are not kept.
constexpr size_t kMaxFound = 10000;
constexpr float kTwoPi = 2.0f * 3.1415927f;

struct Point {
    float x, y;
};

// The point counts only when TestPointInQuadrilatere sets the result to 1. The result starts at
// -1, so a test that sets nothing fails.
bool InQ(const float* qx, const float* qy, float x, float y)
{
    const float p[2] = {x, y};
    int32_t result = -1;
    TestPointInQuadrilatere(qx, qy, p, result);
    return result == 1;
}

// Distance under which a walked point counts as a crossing: 1 above scale 900, else 0.1.
float Tolerance()
{
    return gPlanSettings.scale > 900 ? 1.0f : 0.1f;
}

// The walk step's distance scale from the points A and B; 0 when too close.
float StepScale(const float* pa, const float* pb)
{
    // A distance under 0.5, or NaN, gives 0, and callers then return without searching. Steps are
    // dist / d, so doubling d beyond 200000 halves them.
    float d = GetDistance(pa[0], pa[1], pb[0], pb[1]);
    if (!(d >= 0.5f) || !std::isfinite(d)) return 0.0f;
    if (d > 200000.0f) d *= 2.0f;
    return d;
}

}  // namespace

void IntersectSegmentEllipse(float x1, float y1, float x2, float y2, float xc, float yc, float a, float b,
                             float angle, const float* qx, const float* qy, int32_t& flag, float& x, float& y)
{
    // From scale 2000 up, every length is divided by 1000 so that products such as a*a*b*b stay
    // smaller. Found points are multiplied back before they are tested.
    const float s = gPlanSettings.scale >= 2000 ? 1000.0f : 1.0f;
    a /= s, b /= s, xc /= s, yc /= s, x1 /= s, y1 /= s, x2 /= s, y2 /= s;
    if (!(a > 0.0f) || !(b > 0.0f)) return;
    float ux1, uy1, ux2, uy2;
    // Moves the segment into the ellipse's frame: centre at the origin, axes along x and y.
    RotatePoint(0.0f, 0.0f, x1 - xc, y1 - yc, -angle, ux1, uy1);
    RotatePoint(0.0f, 0.0f, x2 - xc, y2 - yc, -angle, ux2, uy2);
    Point c[2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    // For a near-vertical segment x is fixed, and y*y = b*b*(a*a - x*x)/(a*a). For example, a=2,
    // b=1, x=0 gives y = ±1.
    if (std::fabs(ux1 - ux2) <= 0.01f) {
        const float y2s = (a * a * b * b - ux1 * ux1 * b * b) / (a * a);
        if (y2s >= 0.0f) {
            const float r = std::sqrt(std::fabs(y2s));
            c[0] = {ux1, r};
            c[1] = {ux1, -r};
        }
    } else {
        // The line y = m*x - q put into x*x/(a*a) + y*y/(b*b) = 1 gives the quadratic qa*x*x +
        // qb*x + qc = 0. A negative discriminant means the line misses the ellipse.
        const float m = (uy2 - uy1) / (ux2 - ux1);
        const float q = m * ux1 - uy1;
        const float qa = m * m * a * a + b * b, qb = -2.0f * q * m * a * a, qc = (q * q - b * b) * a * a;
        const float disc = qb * qb - 4.0f * qa * qc;
        if (!(disc >= 0.0f)) return;
        const float roots[2] = {(-qb + std::sqrt(disc)) / (2.0f * qa), (-qb - std::sqrt(disc)) / (2.0f * qa)};
        for (int k = 0; k < 2; ++k) {
            // A root farther than the larger semi-axis plus 0.1 is dropped.
            if (std::fabs(roots[k]) > std::max(a, b) + 0.1f) continue;
            c[k] = {roots[k], m * (roots[k] - ux1) + uy1};
        }
    }
    // Each point is tested in turn, so when both pass, the second one is the one that stays in x
    // and y.
    for (const Point& p : c) {
        float wx, wy;
        RotatePoint(xc, yc, p.x, p.y, angle, wx, wy);
        wx *= s, wy *= s;
        if (std::isfinite(wx) && std::isfinite(wy) && InQ(qx, qy, wx, wy)) {
            flag = 2;
            x = wx;
            y = wy;
        }
    }
}

void IntersectArcEllipse(const float* pa, const float* pb, float xc, float yc, float a, float b, float angle,
                         float cx, float cy, float radius, float& arcStart, float& arcEnd, const float* qx,
                         const float* qy, int32_t& flag, float& x, float& y)
{
    // The arc's bounds are put in order first, because the two outputs are then set to 0 and 2π.
    const float lo = std::min(arcStart, arcEnd), hi = std::max(arcStart, arcEnd);
    arcStart = 0.0f;
    arcEnd = kTwoPi;
    float ccx, ccy;
    RotatePoint(0.0f, 0.0f, cx - xc, cy - yc, -angle, ccx, ccy);
    const float d = StepScale(pa, pb);
    if (d == 0.0f) return;
    const float tol = Tolerance();
    std::vector<Point> found;
    float t = 0.0f, previous = tol, best = 0.0f;
    // Walks the ellipse parameter t. Each point is projected onto the circle along the ray from
    // its centre, and the step is dist / d clamped to 0.0006 radians at most. Within tolerance the
    // step drops to 1e-6, so a crossing is approached finely.
    for (int32_t k = 0; k < kMaxWalkSteps && t < arcEnd; ++k) {
        const float ex = a * std::cos(t), ey = b * std::sin(t);
        const float len = GetDistance(ccx, ccy, ex, ey);
        // When the ellipse point lies on the circle's centre, the direction taken is +x.
        const float kx = len > 0.0f ? ccx + radius * (ex - ccx) / len : ccx + radius;
        const float ky = len > 0.0f ? ccy + radius * (ey - ccy) / len : ccy;
        const float dist = GetDistance(ex, ey, kx, ky);
        float step = std::clamp(dist / d, 1.0e-6f, 0.0006f);
        if (dist < tol) {
            // A new crossing starts only when the previous point was not within tolerance. While
            // still within it, a closer point replaces the last one found. previous starts at tol,
            // so a crossing at t=0 is kept.
            if (!(previous < tol) && found.size() < kMaxFound) {
                found.push_back({kx, ky});
                best = dist;
            } else if (dist < best && !found.empty()) {
                found.back() = {kx, ky};
                best = dist;
            }
            step = 1.0e-6f;
        }
        previous = dist;
        t += step;
    }
    for (const Point& p : found) {
        float wx, wy;
        RotatePoint(xc, yc, p.x, p.y, angle, wx, wy);
        if (!InQ(qx, qy, wx, wy)) continue;
        // Angle about the arc's centre, mapped into [0, 2π). Adding 2π also matches bounds beyond
        // 2π: lo=5.5, hi=7 and phi=0.3 give 6.58, inside.
        float phi = GetVectorAngle(wy - cy, wx - cx);
        if (phi < 0.0f) phi += kTwoPi;
        if ((phi >= lo && phi <= hi) || (phi + kTwoPi >= lo && phi + kTwoPi <= hi)) {
            flag = 2;
            x = wx;
            y = wy;
            // The first crossing that is inside both the quadrilateral and the arc wins.
            return;
        }
    }
}

void IntersectEllipses(const float* pa, const float* pb, float xc1, float yc1, float a1, float b1,
                       float angle1, float& xc2, float& yc2, float a2, float b2, float& angle2,
                       const float* qx, const float* qy, int32_t& flag, float& x, float& y)
{
    // Two ellipses that are the same within these margins are not searched.
    if (std::fabs(xc1 - xc2) < 0.001f && std::fabs(yc1 - yc2) < 0.001f && std::fabs(a1 - a2) < 0.001f &&
        std::fabs(b1 - b2) < 0.001f && std::fabs(angle1 - angle2) < 0.01f)
        return;
    // xc2, yc2 and angle2 are references, so the caller gets them back in the first ellipse's
    // frame.
    RotatePoint(0.0f, 0.0f, xc2 - xc1, yc2 - yc1, -angle1, xc2, yc2);
    angle2 -= angle1;
    const float d = StepScale(pa, pb);
    if (d == 0.0f) return;
    const float tol = Tolerance();
    std::vector<Point> found;
    float previousMin = tol, best = 0.0f;
    bool run = false;
    int64_t pairs = 0;
    float u = 0.0f;
    // The outer walk u follows the second ellipse and the inner walk t follows the first. The
    // outer step uses the pass's smallest distance, and kMaxEllipsePairs caps the total work.
    for (int32_t ku = 0; ku < kMaxWalkSteps && u < kTwoPi && pairs < kMaxEllipsePairs; ++ku) {
        float px, py;
        RotatePoint(xc2, yc2, a2 * std::cos(u), b2 * std::sin(u), angle2, px, py);
        float smallest = 1.0e30f;
        float t = 0.0f;
        for (int32_t kt = 0; kt < kMaxWalkSteps && t < kTwoPi && pairs < kMaxEllipsePairs; ++kt, ++pairs) {
            const float dist = GetDistance(a1 * std::cos(t), b1 * std::sin(t), px, py);
            smallest = std::min(smallest, dist);
            // A run is a stretch of close passes. It ends when a whole inner pass finds nothing
            // within tolerance.
            if (dist < tol && dist < previousMin) {
                if (!run && found.size() < kMaxFound) {
                    found.push_back({px, py});
                    best = dist;
                    run = true;
                } else if (run && dist < best) {
                    found.back() = {px, py};
                    best = dist;
                }
            }
            t += std::clamp(dist / d, 1.0e-6f, 0.17f);
        }
        if (!(smallest < tol)) run = false;
        previousMin = smallest;
        u += std::clamp(smallest / d, 1.0e-6f, 0.17f);
    }
    Point last{0.0f, 0.0f};
    for (size_t k = 0; k < found.size(); ++k) {
        float wx, wy;
        RotatePoint(xc1, yc1, found[k].x, found[k].y, angle1, wx, wy);
        // Two crossings this close are one crossing found twice: a silent notice only.
        if (k > 0 && GetDistance(wx, wy, last.x, last.y) < 0.1f) ShowMessageMuet("HeY");
        last = {wx, wy};
        // The last crossing inside the quadrilateral is the one kept.
        if (InQ(qx, qy, wx, wy)) {
            flag = 1;
            x = wx;
            y = wy;
        }
    }
}

}  // namespace korvane
