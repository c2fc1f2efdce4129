// Self-crossings of an outline, and road outlines merged where they overlap.
#include "korvane/plan/road_outlines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "korvane/graphics/transformations.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/plan/elem_outlines.h"

namespace korvane {

namespace {

constexpr int32_t kMaxRoadEdges = 1000;
constexpr int32_t kMaxWrittenEdges = 199;  // an outline of more edges is not written back
constexpr int32_t kMaxArcVertices = 10;
constexpr float kNormalLength = 50.0f;

struct Point {
    float x, y;
    int32_t kind;
};

struct Edge {
    float sx, sy, ex, ey;
    int32_t kind;  // kind of the vertex that starts the edge
};

bool Near(float x1, float y1, float x2, float y2)
{
    return TestPointsProches(x1, y1, x2, y2) == 1;
}

// True when segments a and b share no end (within 0.05) and cross on both;
// (x, y) then receives the crossing.
bool Crossing(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2, float by2,
              float& x, float& y)
{
    if (Near(ax1, ay1, bx1, by1) || Near(ax1, ay1, bx2, by2) || Near(ax2, ay2, bx1, by1) ||
        Near(ax2, ay2, bx2, by2))
        return false;
    int32_t flag = 0;
    float cx = 0.0f, cy = 0.0f;
    IntersectSegments(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, flag, cx, cy);
    if (flag != 1 || !std::isfinite(cx) || !std::isfinite(cy)) return false;
    x = cx, y = cy;
    return true;
}

std::vector<Point> ReadPoints(int32_t e)
{
    const ElemTable& t = gElemTable;
    const int32_t n = GetElemVertexCount(e);
    std::vector<Point> points;
    points.reserve(static_cast<size_t>(n));
    for (int32_t i = 1; i <= n; ++i) points.push_back({t.x[e][i], t.y[e][i], t.kind[e][i]});
    return points;
}

// 1 when p lies inside or on the polygon of the points.
int32_t Locate(const std::vector<Point>& points, float px, float py)
{
    std::vector<float> x, y;
    for (const Point& p : points) x.push_back(p.x), y.push_back(p.y);
    int32_t n = static_cast<int32_t>(points.size()), result = -1;
    const float p[2] = {px, py};
    LocatePointPolygone(x.data(), y.data(), n, p, result);
    return result;
}

// The first self-crossing of the outline, inserted into both of its edges; false when there is none.
bool SplitFirstCrossing(std::vector<Point>& v)
{
    const int32_t edges = static_cast<int32_t>(v.size()) - 1;
    for (int32_t i = 0; i < edges; ++i) {
        for (int32_t j = 0; j < edges; ++j) {
            if (j >= i - 1 && j <= i + 1) continue;
            float x, y;
            if (!Crossing(v[i].x, v[i].y, v[i + 1].x, v[i + 1].y, v[j].x, v[j].y, v[j + 1].x, v[j + 1].y, x,
                          y))
                continue;
            const int32_t lo = std::min(i, j), hi = std::max(i, j);
            v.insert(v.begin() + hi + 1, Point{x, y, 2});
            v.insert(v.begin() + lo + 1, Point{x, y, 2});
            return true;
        }
    }
    return false;
}

// Counts the arc vertices of road e; more than ten gives the silent notice and
// false. Otherwise flattens its arcs (a seven-vertex outline of two arcs then
// starts again at its middle) and answers true.
bool PrepareRoad(int32_t e)
{
    ElemTable& t = gElemTable;
    const int32_t n = GetElemVertexCount(e);
    int32_t arcs = 0;
    for (int32_t i = 1; i <= n; ++i) arcs += t.kind[e][i] > 2 ? 1 : 0;
    if (arcs > kMaxArcVertices) {
        ShowMessageMuet(
            "!Une des lignes ne peut pas \xeatre d\xe9"
            "compos\xe9"
            "e",
            "!One of the lines can not be broken");
        return false;
    }
    if (arcs == 0) return true;
    const bool twoArcs = n == 7 && t.kind[e][1] == 4 && t.kind[e][5] == 4;
    FlattenElemArcs(e);
    const int32_t m = GetElemVertexCount(e);
    if (twoArcs && m >= 2 && m < kMaxElemVertices) {
        t.x[e][1] = t.x[e][m / 2], t.y[e][1] = t.y[e][m / 2];
        t.x[e][m] = t.x[e][m / 2 + 1], t.y[e][m] = t.y[e][m / 2 + 1];
        SetElemVertexAll(e, m + 1, t.x[e][1], t.y[e][1], t.z[e][1], 1, 1);
        SetElemVertexCount(e, m + 1);
    }
    return true;
}

// The closed edge list of element e: edge k from vertex k to vertex k + 1, and
// the last back to vertex 1 unless the outline already ends there.
std::vector<Edge> ReadEdges(int32_t e)
{
    const std::vector<Point> v = ReadPoints(e);
    std::vector<Edge> edges;
    const size_t n = v.size();
    for (size_t k = 0; k + 1 < n; ++k) edges.push_back({v[k].x, v[k].y, v[k + 1].x, v[k + 1].y, v[k].kind});
    if (n >= 2 && !Near(v[n - 1].x, v[n - 1].y, v[0].x, v[0].y))
        edges.push_back({v[n - 1].x, v[n - 1].y, v[0].x, v[0].y, v[n - 1].kind});
    return edges;
}

// Splits the edges of into at their crossings with the edges of by (edges
// inserted are examined too); true when the outlines cross.
bool SplitEdges(std::vector<Edge>& into, const std::vector<Edge>& by)
{
    bool crossed = false;
    for (const Edge& a : by) {
        for (size_t k = 0; k < into.size(); ++k) {
            Edge& b = into[k];
            float x, y;
            if (!Crossing(a.sx, a.sy, a.ex, a.ey, b.sx, b.sy, b.ex, b.ey, x, y)) continue;
            crossed = true;
            if (Near(x, y, b.sx, b.sy) || Near(x, y, b.ex, b.ey)) continue;
            if (static_cast<int32_t>(into.size()) >= kMaxRoadEdges) continue;
            // The new edge starts as a drawn side unless the vertex that ended b was a move.
            const int32_t kind = k + 1 < into.size() ? into[k + 1].kind : 2;
            const Edge tail{x, y, b.ex, b.ey, kind};
            b.ex = x, b.ey = y;
            into.insert(into.begin() + static_cast<std::ptrdiff_t>(k) + 1, tail);
        }
    }
    return crossed;
}

// Writes an edge list back into element e; false when it has too many edges.
bool WriteEdges(int32_t e, const std::vector<Edge>& edges)
{
    const int32_t n = static_cast<int32_t>(edges.size());
    if (n >= kMaxWrittenEdges || n == 0) return false;
    ElemTable& t = gElemTable;
    for (int32_t k = 0; k < n; ++k) {
        t.x[e][k + 1] = edges[k].sx, t.y[e][k + 1] = edges[k].sy;
        t.kind[e][k + 1] = edges[k].kind;
    }
    t.x[e][n + 1] = edges[n - 1].ex, t.y[e][n + 1] = edges[n - 1].ey;
    t.kind[e][n + 1] = edges[n - 1].kind;
    SetElemVertexCount(e, n + 1);
    return true;
}

// Pens up the edges of e whose midpoint lies inside or on outline other.
void PenUpInside(int32_t e, int32_t other)
{
    const std::vector<Point> outline = ReadPoints(other);
    ElemTable& t = gElemTable;
    const int32_t n = GetElemVertexCount(e);
    for (int32_t k = 2; k <= n; ++k) {
        if (t.kind[e][k] != 2) continue;
        const float mx = (t.x[e][k - 1] + t.x[e][k]) / 2.0f, my = (t.y[e][k - 1] + t.y[e][k]) / 2.0f;
        if (Locate(outline, mx, my) != -1) t.kind[e][k] = 1;
    }
}

bool OutlinesMeet(int32_t i, int32_t j)
{
    const std::vector<Point> a = ReadPoints(i), b = ReadPoints(j);
    for (const Point& p : a)
        for (const Point& q : b)
            if (Near(p.x, p.y, q.x, q.y)) return true;
    return false;
}

bool IsLiveRoad(int32_t e)
{
    return ElemCodeIs(e, "VOIE", 4) && gElemTable.status[e] != 0;
}

}  // namespace

void SplitContourCroisements(int32_t& e)
{
    if (e < 1 || !IsElemSlot(e)) return;
    std::vector<Point> v = ReadPoints(e);
    for (const Point& p : v)
        if (p.kind > 2) return;
    bool split = false;
    while (static_cast<int32_t>(v.size()) + 2 <= kMaxElemVertices && SplitFirstCrossing(v)) split = true;
    ElemTable& t = gElemTable;
    const int32_t n = static_cast<int32_t>(v.size());
    if (split) {
        for (int32_t i = 1; i <= n; ++i) {
            t.x[e][i] = v[i - 1].x, t.y[e][i] = v[i - 1].y;
            t.kind[e][i] = i == 1 ? 1 : 2;
        }
        SetElemVertexCount(e, n);
        for (Point& p : v) p.kind = 2;
    }
    // Edges with the outline on both sides are penned up.
    for (int32_t k = 1; k < n; ++k) {
        const float dx = v[k].x - v[k - 1].x, dy = v[k].y - v[k - 1].y;
        const float length = std::hypot(dx, dy);
        if (!(length > 0.0f)) continue;
        const float nx = dy / length * kNormalLength, ny = -dx / length * kNormalLength;
        const float mx = (v[k].x + v[k - 1].x) / 2.0f, my = (v[k].y + v[k - 1].y) / 2.0f;
        if (Locate(v, mx + nx, my + ny) == 1 && Locate(v, mx - nx, my - ny) == 1) t.kind[e][k + 1] = 1;
    }
}

void MergeContoursVoies()
{
    const int32_t count = std::clamp(gElemTable.count, 0, kMaxElems);
    for (int32_t i = 1; i <= count; ++i) {
        if (!IsLiveRoad(i) || !PrepareRoad(i)) continue;
        for (int32_t j = 1; j <= count; ++j) {
            if (j == i || !IsLiveRoad(j) || !PrepareRoad(j)) continue;
            std::vector<Edge> edgesI = ReadEdges(i), edgesJ = ReadEdges(j);
            if (!SplitEdges(edgesJ, edgesI)) continue;
            if (!WriteEdges(j, edgesJ)) continue;
            SplitEdges(edgesI, edgesJ);
            if (!WriteEdges(i, edgesI)) continue;
            if (!OutlinesMeet(i, j)) continue;
            PenUpInside(i, j);
            PenUpInside(j, i);
        }
    }
}

}  // namespace korvane
