/*
 * Turns a point about an origin, reorders and walks closed vertex lists, measures the angle
 * between two directions, brings degree angles into range and looks up panel lengths. The routines
 * share no state: each one works only on its arguments and its outputs.
 */
#include "korvane/model/elem_geometry.h"

#include <cmath>
#include <utility>

#include "korvane/model/numbers.h"

namespace korvane {

// With dx = 1, dy = 0 and a = pi/2, the result is (x0, y0 + 1).
void RotatePoint(float x0, float y0, float dx, float dy, float a, float& outx, float& outy)
{
    float c = std::cos(a);
    float s = std::sin(a);
    float rx = x0 + dx * c - dy * s;
    float ry = y0 + dx * s + dy * c;
    outx = rx;
    outy = ry;
}

void RotateVertexList(int32_t n, float* x, float* y)
{
    if (n < 3 || x == nullptr || y == nullptr) return;
    // Squared lengths are enough for the comparison. An equal pair of sides still rotates, because
    // the early return needs side 2-3 to be strictly shorter.
    float side23 = std::pow(x[2] - x[1], 2.0f) + std::pow(y[2] - y[1], 2.0f);
    float side12 = std::pow(x[1] - x[0], 2.0f) + std::pow(y[1] - y[0], 2.0f);
    if (side23 < side12) return;
    // x[n] keeps the old first point so the shift carries it to the end. For a closed five-point
    // list A B C D A, the shift gives B C D A A, and the copy into entry 4 makes it B C D A B.
    x[n] = x[0];
    y[n] = y[0];
    for (int32_t k = 0; k < n; ++k) {
        x[k] = x[k + 1];
        y[k] = y[k + 1];
    }
    if (n == 5) {
        x[4] = x[0];
        y[4] = y[0];
    }
}

int32_t PrevVertexIndex(int32_t i, int32_t n)
{
    // Vertex n repeats vertex 1, so stepping back from 1 gives n - 1, and stepping forward from n
    // - 1 gives 1 (with n = 5, the vertex after 4 is 1).
    return i == 1 ? n - 1 : i - 1;
}

int32_t NextVertexIndex(int32_t i, int32_t n)
{
    return i + 1 < n ? i + 1 : i + 2 - n;
}

void ReverseEntiers(int32_t* list, int32_t n)
{
    if (n <= 1 || list == nullptr) return;
    for (int32_t k = 0; k < n / 2; ++k) std::swap(list[k], list[n - 1 - k]);
}

void SwapEntiers(int32_t& a, int32_t& b)
{
    std::swap(a, b);
}

void GetOpeningAngle(float x1, float y1, float x0, float y0, float x2, float y2, float& angle)
{
    const float pi = Pi();
    float a1 = GetVectorAngle(y1 - y0, x1 - x0);
    float a2 = GetVectorAngle(y2 - y0, x2 - x0);
    if (a1 < 0.0f) a1 += 2.0f * pi;
    if (a2 < 0.0f) a2 += 2.0f * pi;
    // An angle just past 0 is lifted by 2pi when the other angle is above pi, so the two are
    // compared across the 0 direction: a1 = 6.2 and a2 = 0.05 give d = 0.13.
    if (a1 > pi && a2 < 0.1f) a2 += 2.0f * pi;
    float d = std::fabs(a2 - a1);
    if (d > pi) d = 2.0f * pi - d;
    angle = d;
}

float NormalizeAngleDegres(float a)
{
    if (!std::isfinite(a)) return 0.0f;
    // Repeated steps of 360 stop at the first value within -360..360, so an exact
    // multiple of 360 ends on 360 (or -360), not on 0.
    double d = a;
    if (d > 360.0) {
        double r = std::fmod(d, 360.0);
        return static_cast<float>(r == 0.0 ? 360.0 : r);
    }
    if (d < -360.0) {
        // fmod keeps the sign of the angle, so -725 gives -5.
        double r = std::fmod(d, 360.0);
        return static_cast<float>(r == 0.0 ? -360.0 : r);
    }
    return a;
}

void FindBancheLengthIndex(int32_t length, int32_t& index)
{
    static const int32_t kLengths[] = {625, 1250, 2500, 3750, 5000, 6250};
    // The index stays 0 when the length is not one of the six.
    index = 0;
    for (int32_t k = 0; k < 6; ++k) {
        if (kLengths[k] == length) {
            index = k + 1;
            return;
        }
    }
}

}  // namespace korvane
