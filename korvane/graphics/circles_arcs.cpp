// Circles, arcs and chord ellipses in the line styles of elements, and the
// stepped circles. On screen and printer they are chord polylines at the plan's
// arc step; in DXF output one CIRCLE or ARC entity each.
#include <cmath>

#include "korvane/graphics/dxf_output.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/primitives.h"
#include "korvane/graphics/stroke_budget.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/geometry.h"
#include "korvane/model/numbers.h"

namespace korvane {

namespace {

// More chords than this on one curve stop the walk: a step that small comes
// only from a broken setting. The walk also stops when the element or the plan
// has no strokes left; the curve then ends in one chord to its end.
constexpr int32_t kMaxChords = 100000;
constexpr float kDegreesPerRadian = 180.0f / 3.14159f;

enum class Trait { None, Solid, Dashed, Axis };

struct Style {
    Trait trait = Trait::None;
    bool cross = false;  // a centre cross follows on screen and printer
};

// Styles above 20 fold by 20, as the straight sides of an element do; 11 to 20
// are 1 to 10 with a centre cross.
Style FoldStyle(int32_t style)
{
    Style s;
    int32_t v = style;
    if (v > 20) v -= 20;
    if (v > 10) {
        v -= 10;
        s.cross = true;
    }
    if (v == 1 || v == 4) s.trait = Trait::Solid;
    if (v == 2) s.trait = Trait::Dashed;
    if (v == 3) s.trait = Trait::Axis;
    return s;
}

const char* DxfLineType(Trait t)
{
    if (t == Trait::Dashed) return "TIRET";
    if (t == Trait::Axis) return "AXE";
    return "";
}

// Pen codes along a curve: solid always draws; dashed draws every other chord
// (beginning with a move); the axis style runs a 16-step counter.
struct PenPattern {
    Trait trait;
    int32_t step = 0;
    int32_t counter = 0;
    int32_t Next()
    {
        if (trait == Trait::Solid) return 2;
        if (trait == Trait::Dashed) return (step++ % 2 == 0) ? 1 : 2;
        if (++counter == 16) counter = 0;
        return (counter <= 10 || counter == 13) ? 2 : 1;
    }
};

void DrawCentreCross(float xc, float yc)
{
    const float d = PaperLength(0.4f);
    MovePlume(1, xc, yc + d);
    MovePlume(2, xc, yc - d);
    MovePlume(1, xc + d, yc);
    MovePlume(2, xc - d, yc);
}

// The steps of a walk from start over sweep at the given step, the last one
// left to the caller.
template <typename Point>
void WalkChords(float start, float sweep, Trait trait, Point point)
{
    float step = SafeArcStep(GetArcStepAngle());
    if (sweep < 0.0f) step = -step;
    const float end = start + sweep;
    PenPattern pattern{trait};
    float a = start;
    for (int32_t k = 0; k < kMaxChords && std::fabs(a - end) > std::fabs(step) && TakeStrokes(); ++k) {
        a += step;
        float x, y;
        point(a, x, y);
        MovePlume(pattern.Next(), x, y);
    }
}

}  // namespace

float SafeArcStep(float step)
{
    constexpr float kMinStep = 0.02f * 3.1415927f / 180.0f;
    if (!std::isfinite(step) || std::fabs(step) < kMinStep) return 10.0f * 3.1415927f / 180.0f;
    return std::fabs(step);
}

void DrawCercleArc(float xc, float yc, float radius, int32_t style, float start, float sweep, int32_t penUp)
{
    if (!(radius >= 0.1f) || !std::isfinite(radius) || !std::isfinite(start) || !std::isfinite(sweep)) return;
    const Style s = FoldStyle(style);
    const float end = start + sweep;
    float sx, sy, ex, ey;
    RotatePoint(xc, yc, radius, 0.0f, start, sx, sy);
    RotatePoint(xc, yc, radius, 0.0f, end, ex, ey);
    if (penUp == 1) MovePlume(1, sx, sy);
    if (s.trait == Trait::None) return;
    const bool full = sweep == 2.0f * Pi();
    if (gSortieMode == kSortieDxf) {
        if (DxfOutput* out = CurrentDxfOutput()) {
            if (full)
                out->WriteCircle(DxfLineType(s.trait), DxfLayerName(), xc, yc, radius);
            else
                out->WriteArc(DxfLineType(s.trait), DxfLayerName(), xc, yc, radius, start * kDegreesPerRadian,
                              end * kDegreesPerRadian);
        }
        return;
    }
    WalkChords(start, sweep, s.trait, [&](float a, float& x, float& y) {
        x = xc + radius * std::cos(a);
        y = yc + radius * std::sin(a);
    });
    const int32_t last = s.trait == Trait::Solid ? 2 : (sweep >= 2.0f * Pi() ? 1 : 2);
    MovePlume(last, ex, ey);
    if (s.cross) DrawCentreCross(xc, yc);
}

namespace {

void DrawCercleSteps(float xc, float yc, float r, float step, float start, float limit)
{
    step = std::fabs(step) >= 1.0e-3f && std::isfinite(step) ? std::fabs(step) : SafeArcStep(step);
    MovePlume(1, xc + r * std::cos(start), yc + r * std::sin(start));
    float a = step;
    for (int32_t k = 0; k < kMaxChords && TakeStrokes(); ++k) {
        MovePlume(2, xc + r * std::cos(start + a), yc + r * std::sin(start + a));
        if (a > limit) break;
        a += step;
    }
    MovePlume(2, xc + r, yc);
}

}  // namespace

void DrawCerclePas(float xc, float yc, float radius, float step, float start)
{
    DrawCercleSteps(xc, yc, radius, step, start, 6.28318f);
}

void DrawDemiCerclePas(float xc, float yc, float radius, float step, float start)
{
    DrawCercleSteps(xc, yc, radius, step, start, 3.14159f);
}

void DrawSegmentArc(float x1, float y1, float x2, float y2, float h, int32_t style, float start, float sweep)
{
    const float r = GetDistance(x1, y1, x2, y2) / 2.0f;
    if (!(r >= 0.1f) || !(h >= 0.1f) || !std::isfinite(r) || !std::isfinite(h) || !std::isfinite(start) ||
        !std::isfinite(sweep))
        return;
    const float mx = (x1 + x2) / 2.0f, my = (y1 + y2) / 2.0f;
    const float k = h / r;
    auto point = [&](float t, float& x, float& y) {
        ProjectPointOnLine(x1, y1, x2, y2, mx + r * std::cos(t), my + r * std::sin(t), x, y, k);
    };
    const float end = start + sweep;
    float sx, sy, ex, ey;
    point(start, sx, sy);
    point(end, ex, ey);
    MovePlume(1, sx, sy);
    const Style s = FoldStyle(style);
    if (s.trait == Trait::None) return;
    if (gSortieMode == kSortieDxf) {
        if (DxfOutput* out = CurrentDxfOutput())
            out->WriteArc(DxfLineType(s.trait), DxfLayerName(), mx, my, r, start * kDegreesPerRadian,
                          end * kDegreesPerRadian);
        return;
    }
    float step = SafeArcStep(GetArcStepAngle());
    if (sweep < 0.0f) step = -step;
    PenPattern pattern{s.trait};
    float a = start;
    for (int32_t n = 0; n < kMaxChords && TakeStrokes(); ++n) {
        a += step;
        if (std::fabs(a - end) <= std::fabs(step)) break;
        float x, y;
        point(a, x, y);
        MovePlume(pattern.Next(), x, y);
        if (!(a < end)) break;
    }
    const int32_t last = s.trait == Trait::Axis && sweep >= 2.0f * Pi() ? 1 : 2;
    MovePlume(last, ex, ey);
    if (s.cross) DrawCentreCross(mx, my);
}

}  // namespace korvane
