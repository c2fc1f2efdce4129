// Saturating conversions and safe-box clipping of device geometry.
#include "platform/numeric/saturate.h"

#include <cmath>
#include <limits>

namespace plat {

int32_t TruncSaturate(double v)
{
    if (std::isnan(v)) return 0;
    // 2147483647.0 is exact as a double, so values at or above it saturate and every smaller one
    // truncates within range.
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int32_t RoundSaturate(double v)
{
    if (std::isnan(v)) return 0;
    // Adding one half and flooring rounds ties upward: 2.5 gives 3 and -2.5 gives -2; saturation
    // is left to TruncSaturate.
    return TruncSaturate(std::floor(v + 0.5));
}

bool ClipSegmentToSafeBox(DPoint& a, DPoint& b)
{
    if (std::isnan(a.x) || std::isnan(a.y) || std::isnan(b.x) || std::isnan(b.y)) return false;
    const double lo = -kSafeCoordinate, hi = kSafeCoordinate;
    if (a.x >= lo && a.x <= hi && a.y >= lo && a.y <= hi && b.x >= lo && b.x <= hi && b.y >= lo && b.y <= hi)
        return true;
    // Liang-Barsky.
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    // Each side reads p*t <= q, and the segment passes it at t = q/p. For example, with a=(-2e6,0)
    // and b=(0,0): dx=2e6, p[0]=-2e6, q[0]=-951424, r=0.475712, so t0 rises to that and a moves to
    // x=-1048576.
    const double q[4] = {a.x - lo, hi - a.x, a.y - lo, hi - a.y};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this side lies wholly outside it when q is negative.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        // With p negative the line enters across this side at r, raising t0; with p positive it
        // leaves there, lowering t1; once t0 passes t1 nothing is inside.
        if (p[i] < 0.0) {
            if (r > t1) return false;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r;
        }
    }
    // Both ends come from the original a, which is why a is overwritten only afterwards.
    const DPoint start{a.x + t0 * dx, a.y + t0 * dy};
    const DPoint end{a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    b = end;
    return true;
}

namespace {

// One Sutherland-Hodgman pass against the half-plane sign * coord(axis) <= limit.
void ClipPass(const std::vector<DPoint>& in, std::vector<DPoint>& out, int axis, double sign)
{
    out.clear();
    const size_t n = in.size();
    if (n == 0) return;
    auto value = [&](const DPoint& p) { return sign * (axis == 0 ? p.x : p.y); };
    const double limit = kSafeCoordinate;
    for (size_t i = 0; i < n; ++i) {
        const DPoint& cur = in[i];
        // For the first vertex the previous one is the last, which closes the polygon.
        const DPoint& prev = in[(i + n - 1) % n];
        const bool curIn = value(cur) <= limit;
        const bool prevIn = value(prev) <= limit;
        if (curIn != prevIn) {
            // curIn differs from prevIn here, so the denominator is nonzero and t falls within the
            // edge.
            const double t = (limit - value(prev)) / (value(cur) - value(prev));
            out.push_back({prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y)});
        }
        if (curIn) out.push_back(cur);
    }
}

}  // namespace

void ClipPolygonToSafeBox(const std::vector<DPoint>& in, std::vector<DPoint>& out)
{
    bool inside = true;
    for (const DPoint& p : in) {
        if (std::isnan(p.x) || std::isnan(p.y)) {
            out.clear();
            return;
        }
        if (p.x < -kSafeCoordinate || p.x > kSafeCoordinate || p.y < -kSafeCoordinate ||
            p.y > kSafeCoordinate)
            inside = false;
    }
    if (inside) {
        out = in;
        return;
    }
    // The passes alternate between a and b: x at most the limit, x at least minus it, then the
    // same for y, the last pass writing out.
    std::vector<DPoint> a, b;
    ClipPass(in, a, 0, 1.0);
    ClipPass(a, b, 0, -1.0);
    ClipPass(b, a, 1, 1.0);
    ClipPass(a, out, 1, -1.0);
}

}  // namespace plat
