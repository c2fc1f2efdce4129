// Keeping coordinates in ranges that cairo and integer conversions survive.
// Cairo's fixed-point numbers wrap near +-8 million; a zoomed plan easily sends
// points far beyond. Lines and polygons are therefore clipped against a safe box
// (far larger than any surface) before they reach cairo, which leaves every
// visible pixel unchanged, and reals are saturated before they become integers.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

// Half-size of the safe box in device pixels.
inline constexpr double kSafeCoordinate = 1048576.0;

// Truncation toward zero into int32, saturating; NaN gives 0.
int32_t TruncSaturate(double v);
// Rounding to nearest into int32, saturating; NaN gives 0.
int32_t RoundSaturate(double v);

struct DPoint {
    double x = 0.0, y = 0.0;
};

// Clips the segment a-b to the safe box; false when nothing of it is left.
bool ClipSegmentToSafeBox(DPoint& a, DPoint& b);

// Clips a closed polygon to the safe box (Sutherland-Hodgman against its four
// sides); the result fills the same pixels inside the box for either fill rule.
void ClipPolygonToSafeBox(const std::vector<DPoint>& in, std::vector<DPoint>& out);

}  // namespace plat
