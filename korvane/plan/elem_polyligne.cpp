// The element outline in its line type.
#include "korvane/plan/elem_polyligne.h"

#include <cmath>

#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/primitives.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/model/numbers.h"

namespace korvane {

namespace {

float Direction0To2Pi(float dy, float dx)
{
    float a = GetVectorAngle(dy, dx);
    if (a < 0.0f) a += 2.0f * Pi();
    return a;
}

}  // namespace

void DrawElemPolyligne(ElemPointList& points, int32_t lt)
{
    const int32_t n = points.Count();
    if (n < 1) return;
    // A line at index 0 has no previous point, so it becomes a move; this writes into the caller's
    // list.
    if (points.kind[0] == kVertexLine) points.kind[0] = kVertexMove;
    int32_t reduced = lt;
    // Only one fold is applied. Example: 23 becomes 3 (axis) and 12 becomes 2 (dashed).
    if (reduced > 20)
        reduced -= 20;
    else if (reduced > 10)
        reduced -= 10;
    const bool dashed = reduced == 2, axis = reduced == 3;
    const float twoPi = 2.0f * Pi();
    const std::vector<float>& x = points.x;
    const std::vector<float>& y = points.y;
    // Dashed and axis sides are drawn between both end points, while solid sides draw from
    // wherever the pen last stood.
    auto side = [&](int32_t from, int32_t to) {
        if (dashed)
            DrawLigneTiret(x[from], y[from], x[to], y[to], PaperLength(0.1f));
        else if (axis)
            DrawLigneAxe(x[from], y[from], x[to], y[to], PaperLength(0.5f));
        else
            MovePlume(2, x[to], y[to]);
    };
    for (int32_t i = 0; i < n; ++i) {
        int32_t kind = points.kind[i];
        // An unknown kind is read as a move at the first point and as a line elsewhere.
        if (kind < kVertexMove || kind > kVertexEllipse) kind = i == 0 ? kVertexMove : kVertexLine;
        switch (kind) {
            case kVertexMove:
                if (!dashed && !axis) MovePlume(1, x[i], y[i]);
                break;
            case kVertexLine:
                side(i - 1, i);
                break;
            case kVertexCircle: {
                // A circle takes its centre and the next point, which sets the radius. A missing
                // next point or a radius below 0.1 (NaN included) ends the whole drawing.
                if (i + 1 >= n) return;
                const float r = GetDistance(x[i], y[i], x[i + 1], y[i + 1]);
                if (!(r >= 0.1f)) return;
                DrawCercleArc(x[i], y[i], r, lt, 0.0f, twoPi, 1);
                ++i;
                break;
            }
            case kVertexArc: {
                if (i + 2 >= n) break;  // no start or end: the centre alone is passed over
                // In dashed and axis modes the side from the previous point to the arc's start is
                // drawn here.
                if ((dashed || axis) && i > 0) side(i - 1, i + 1);
                const float r = GetDistance(x[i], y[i], x[i + 1], y[i + 1]);
                if (!(r >= 0.1f)) break;
                const float a1 = Direction0To2Pi(y[i + 1] - y[i], x[i + 1] - x[i]);
                float a2 = Direction0To2Pi(y[i + 2] - y[i], x[i + 2] - x[i]);
                float d = a2 - a1;
                // When the start and end directions coincide, the arc becomes a full turn.
                if (std::fabs(d) < 0.001f) {
                    d = twoPi;
                    a2 += twoPi;
                }
                float start, sweep;
                // Example: a1 0 and a2 π/2. Flag -1 starts at π/2 with sweep 3π/2, going the other
                // way round; any other flag starts at 0 with sweep π/2.
                if (points.flag[i] == -1) {
                    start = a2;
                    sweep = d > 0.0f ? twoPi - d : -d;
                } else {
                    start = a1;
                    sweep = d < 0.0f ? twoPi + d : d;
                }
                DrawCercleArc(x[i], y[i], r, lt, start, sweep, 1);
                // The pen is left at the arc's end so the next line side starts from there.
                MovePlume(1, x[i + 2], y[i + 2]);
                i += 2;
                break;
            }
            case kVertexEllipse: {
                if (i + 2 >= n) return;
                // h is the distance of the third point from the line through the first two; below
                // 0.1, or NaN, it ends the drawing.
                const float h = DistPointLine(x[i + 2], y[i + 2], x[i], y[i], x[i + 1], y[i + 1]);
                if (!(h >= 0.1f)) return;
                DrawSegmentArc(x[i], y[i], x[i + 1], y[i + 1], h, lt, 0.0f, twoPi);
                i += 2;
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace korvane
