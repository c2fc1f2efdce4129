// Plane geometry of the plan code.
#include "korvane/model/geometry.h"

#include <algorithm>
#include <cmath>

#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"

namespace korvane {

float DistPointLine(float ax, float ay, float bx, float by, float cx, float cy)
{
    const float l = GetDistance(ax, ay, bx, by);
    const float t1 = GetVectorAngle(ay - by, ax - bx);
    const float t2 = GetVectorAngle(cy - by, cx - bx);
    const float d = std::fabs(std::sin(t1 - t2)) * l;
    return !(d >= 1.0f) ? 0.0f : d;
}

float GetProjectionLength(float ax, float ay, float bx, float by, float cx, float cy)
{
    const float l = GetDistance(ax, ay, bx, by);
    const float t1 = GetVectorAngle(ay - by, ax - bx);
    const float t2 = GetVectorAngle(cy - by, cx - bx);
    return std::fabs(std::cos(t1 - t2)) * l;
}

void ProjectPointOnLine(float x1, float y1, float x2, float y2, float px, float py, float& x, float& y,
                        float k)
{
    const float dx = x2 - x1, dy = y2 - y1;
    const float l2 = dx * dx + dy * dy;
    float fx, fy;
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

void IntersectSegmentLine(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          int32_t& flag, float& x, float& y)
{
    constexpr float v = 0.1f;
    flag = 0;
    const bool firstVertical = !(std::fabs(x1 - x2) >= v);
    const bool secondVertical = !(std::fabs(x3 - x4) >= v);
    if (firstVertical && secondVertical) return;
    float cx, cy;
    if (std::fabs(x1 - x2) > v && std::fabs(x3 - x4) > v) {
        const float a1 = (y2 - y1) / (x2 - x1);
        const float a2 = (y4 - y3) / (x4 - x3);
        if (!(std::fabs(a1 - a2) >= 0.001f)) return;
        cx = (a1 * x1 - a2 * x3 + y3 - y1) / (a1 - a2);
        cy = (cx - x1) * a1 + y1;
    } else if (std::fabs(x1 - x2) > v) {
        cx = x3;
        cy = y1 + (y2 - y1) / (x2 - x1) * (cx - x1);
    } else {
        cx = x1;
        cy = y3 + (y4 - y3) / (x4 - x3) * (cx - x3);
    }
    if (!std::isfinite(cx) || !std::isfinite(cy)) return;
    x = cx;
    y = cy;
    flag = IsPointOnSegment(cx, cy, x1, y1, x2, y2);
}

void GetElemEllipse(int32_t n, float& xc, float& yc, float& a, float& b, float& angle)
{
    float x1, y1, x2, y2, x3, y3;
    GetElemVertex(x1, y1, 1, n);
    GetElemVertex(x2, y2, 2, n);
    GetElemVertex(x3, y3, 3, n);
    xc = (x1 + x2) / 2.0f;
    yc = (y1 + y2) / 2.0f;
    a = GetDistance(x1, y1, x2, y2) / 2.0f;
    angle = x1 > x2 ? GetVectorAngle(y1 - yc, x1 - xc) : GetVectorAngle(y2 - yc, x2 - xc);
    b = DistPointLine(x3, y3, x1, y1, x2, y2);
}

void GetElemExtents(int32_t e, float& xmin, float& xmax, float& ymin, float& ymax)
{
    xmin = ymin = 1.0e7f;
    xmax = ymax = -1.0e7f;
    if (!IsElemSlot(e)) return;
    const ElemTable& t = gElemTable;
    const int32_t n = std::clamp(t.vertexCount[e], 0, kMaxElemVertices);
    if (n < 1) return;
    auto widen = [&](float x, float y, float r) {
        xmin = std::min(xmin, x - r);
        xmax = std::max(xmax, x + r);
        ymin = std::min(ymin, y - r);
        ymax = std::max(ymax, y + r);
    };
    if (t.kind[e][1] == kVertexCircle) {
        widen(t.x[e][1], t.y[e][1], GetDistance(t.x[e][1], t.y[e][1], t.x[e][2], t.y[e][2]));
        return;
    }
    if (t.kind[e][1] == kVertexEllipse) {
        float xc, yc, a, b, angle;
        GetElemEllipse(e, xc, yc, a, b, angle);
        widen(xc, yc, std::max(a, b));
        return;
    }
    for (int32_t i = 1; i <= n; ++i) {
        float r = 0.0f;
        if (t.kind[e][i] == kVertexArc && i < kMaxElemVertices)
            r = GetDistance(t.x[e][i], t.y[e][i], t.x[e][i + 1], t.y[e][i + 1]);
        widen(t.x[e][i], t.y[e][i], r);
    }
}

int32_t WindingPointInPolygon(const float* x, const float* y, int32_t n, const float* p, float cosTolerance)
{
    if (n < 1) return -1;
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
        if (!(d2 >= 0.1f)) return 1;
        d = std::sqrt(d2);
        const float ux = vx / d, uy = vy / d;
        const float c = ux * px + uy * py;
        if (c < -cosTolerance) return 1;
        if (c <= cosTolerance) {
            sum += std::atan2(ux * py - uy * px, c);
            px = ux;
            py = uy;
        }
    }
    return sum * sum >= 9.8696 ? 1 : -1;
}

}  // namespace korvane
