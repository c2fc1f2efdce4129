// Rectangles, text frames, dashed and axis lines, arrowheads, the four-corner
// point test and symbol.
#include "korvane/graphics/primitives.h"

#include <algorithm>
#include <cmath>

#include "korvane/base/records.h"
#include "korvane/graphics/dxf_output.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/stroke_budget.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/geometry.h"
#include "korvane/model/numbers.h"
#include "platform/gdi/gdi.h"

namespace korvane {

namespace {

// More dashes than this on one line draw it solid: the dash is then far below a pixel.
constexpr float kMaxDashes = 100000.0f;

// Holds an origin and an angle. Each offset is passed to RotatePoint with them, and Move sends the
// resulting point to MovePlume.
struct Placer {
    float x0, y0, a;
    void Move(int32_t code, float dx, float dy) const
    {
        float x, y;
        RotatePoint(x0, y0, dx, dy, a, x, y);
        MovePlume(code, x, y);
    }
    void Point(float dx, float dy, float& x, float& y) const { RotatePoint(x0, y0, dx, dy, a, x, y); }
};

// The dash grows with pen width: ×2 from width code 5, ×3 from 7 and ×4.5 from 10. For example,
// dash 1 at width code 10 gives 4.5.
float DashFactor(float dash)
{
    const int32_t w = gPlumeState.widthCode;
    if (w >= 5) dash *= 2.0f;
    if (w >= 7) dash *= 1.5f;
    if (w >= 10) dash *= 1.5f;
    return dash;
}

// Walks the line in periods; draw(t0, t1) receives each pattern start and the
// line's length. Answers false when the pattern cannot be walked (no dash, too
// many, or no strokes left for them), so that the caller draws the line solid.
template <typename Draw>
bool WalkPattern(float length, float period, Draw draw)
{
    // This rejects a zero, negative, NaN or infinite period and more than kMaxDashes periods. For
    // example, length 10 and period 3 give ceil(3.33) = 4 starts, at 0, 3, 6 and 9.
    if (!(period > 0.0f) || !std::isfinite(period) || length / period > kMaxDashes) return false;
    const int32_t count = static_cast<int32_t>(std::ceil(length / period));
    // All strokes are reserved before any is drawn. A later stop from draw still answers true, so
    // the line is not redrawn solid over the dashes.
    if (!TakeStrokes(count)) return false;
    for (int32_t k = 0; k < count; ++k) {
        const float t = static_cast<float>(k) * period;
        if (t >= length) break;
        if (!draw(t)) break;
    }
    return true;
}

void WriteDxfLineType(const char* lineType, float x1, float y1, float x2, float y2)
{
    if (DxfOutput* out = CurrentDxfOutput()) out->WriteLineType(lineType, DxfLayerName(), x1, y1, x2, y2);
}

// A figure drawn twice in mode 2: first as a path filled with the background,
// then as an outline. DXF output has no background fill.
template <typename Figure>
void DrawWithFill(int32_t mode, Figure figure)
{
    // In mode 2 on screen or printer, the figure is traced inside a GDI path that is filled with
    // the background, then traced again as the visible outline.
    if (mode == 2 && gSortieMode != kSortieDxf) {
        plat::GdiBeginPath();
        figure();
        plat::GdiFillPathBackground();
    }
    figure();
}

}  // namespace

float PaperLength(float k)
{
    const float f = gPlanSettings.scaleFactor;
    // A zero, negative or non-finite scale falls back to 0.002. For example, PaperLength(0.3) then
    // gives 150.
    if (!(f > 0.0f) || !std::isfinite(f)) return k / 0.002f;
    return k / f;
}

void DrawRectangleCode(float x, float y, float width, float height, float angle, int32_t code)
{
    float s;
    // Codes 2, 3 and 99 keep the width and their negatives mirror it. Any other code multiplies
    // the width by the code itself, so 1 keeps it and -1 mirrors it.
    if (code == 2 || code == 3 || code == 99)
        s = 1.0f;
    else if (code == -2 || code == -3 || code == -99)
        s = -1.0f;
    else
        s = static_cast<float>(code);
    const int32_t style = code < 0 ? -code : code;
    const float lx[5] = {0.0f, s * width, s * width, 0.0f, 0.0f};
    const float ly[5] = {0.0f, 0.0f, height, height, 0.0f};
    float px[5], py[5];
    const Placer place{x, y, angle};
    for (int32_t i = 0; i < 5; ++i) place.Point(lx[i], ly[i], px[i], py[i]);
    // The pen moves to the first corner first, so styles other than 1, 2, 3 and 99 only move the
    // pen.
    MovePlume(1, px[0], py[0]);
    if (style == 3) {
        // The background fill comes before the outline so the outline stays visible. In DXF,
        // FillZone skips -1 and only the outline appears.
        FillZone(5, px, py, -1, 0.0f);
        for (int32_t i = 1; i < 5; ++i) MovePlume(2, px[i], py[i]);
        return;
    }
    if (style == 1 || style == 99) {
        for (int32_t i = 1; i < 5; ++i) MovePlume(2, px[i], py[i]);
    } else if (style == 2) {
        // Each side is dashed with 0.2 paper units; on screen DrawLigneTiret replaces that length
        // with its own.
        for (int32_t i = 1; i < 5; ++i) DrawLigneTiret(px[i - 1], py[i - 1], px[i], py[i], PaperLength(0.2f));
    }
    // Style 99 adds hatching at the angle plus 45 degrees, spaced 2 but at most half the width or
    // height. For example, width 3 and height 1 give 0.5.
    if (style == 99) {
        float d = 2.0f;
        if (width < d) d = width / 2.0f;
        if (height < d) d = height / 2.0f;
        HatchPolygone(px, py, 5, angle + 0.785398f, d);
    }
}

void DrawCadreTexte(float x, float y, float width, float height, float angle, int32_t fill)
{
    const float lx[5] = {0.0f, width, width, 0.0f, 0.0f};
    const float ly[5] = {0.0f, 0.0f, height, height, 0.0f};
    float px[5], py[5];
    const Placer place{x, y, angle};
    for (int32_t i = 0; i < 5; ++i) place.Point(lx[i], ly[i], px[i], py[i]);
    // The frame is filled first, when asked, so it covers what lies beneath it before the outline
    // is drawn.
    if (fill == 1) FillZone(5, px, py, -1, 0.0f);
    MovePlume(1, px[0], py[0]);
    for (int32_t i = 1; i < 5; ++i) MovePlume(2, px[i], py[i]);
}

// Two half circles of radius height/2, at the origin and at distance length along the angle, are
// joined by straight edges at -r and +r to make a closed outline.
void DrawCadreArrondi(float x, float y, float height, int32_t length, float angle, int32_t mode)
{
    const float r = height / 2.0f, l = static_cast<float>(length), pi = Pi();
    const Placer place{x, y, angle};
    DrawWithFill(mode, [&] {
        float cx, cy;
        place.Point(0.0f, 0.0f, cx, cy);
        DrawCercleArc(cx, cy, r, 1, angle + pi / 2.0f, pi, 1);
        place.Move(2, l, -r);
        place.Point(l, 0.0f, cx, cy);
        DrawCercleArc(cx, cy, r, 1, angle - pi / 2.0f, pi, 0);
        place.Move(2, 0.0f, r);
    });
}

void DrawCadreBiseaute(float x, float y, float height, float angle, int32_t mode)
{
    // The arcs have radius b = h/10 and theta is 60 degrees. Every arc sweeps pi - theta, which is
    // 120 degrees.
    const float h = height, b = h / 10.0f, pi = Pi();
    const float theta = pi / 3.0f, st = std::sin(theta), ct = std::cos(theta);
    const float shift = h / 10.0f;
    const float lx[10] = {0.0f,   -h / 2, h / 2,   h / 2,           h / 2 + b * st,
                          b * st, 0.0f,   -b * st, -h / 2 - b * st, -h / 2};
    const float ly[10] = {0.0f,           -h / 2 - b, -h / 2 - b,     -h / 2,          -h / 2 + b * ct,
                          h / 2 + b * ct, h / 2,      h / 2 + b * ct, -h / 2 + b * ct, -h / 2};
    float px[10], py[10];
    const Placer place{x, y, angle};
    // Point 0 is never placed or used. Every point is raised by h/10 along the frame's own y axis.
    for (int32_t i = 1; i <= 9; ++i) place.Point(lx[i], ly[i] + shift, px[i], py[i]);
    DrawWithFill(mode, [&] {
        MovePlume(1, px[2], py[2]);
        DrawCercleArc(px[3], py[3], b, 1, angle + 3.0f * pi / 2.0f, pi - theta, 0);
        MovePlume(2, px[5], py[5]);
        DrawCercleArc(px[6], py[6], b, 1, angle + pi / 2.0f - theta, pi - theta, 0);
        MovePlume(2, px[8], py[8]);
        DrawCercleArc(px[9], py[9], b, 1, angle + pi / 2.0f + theta, pi - theta, 0);
        MovePlume(2, px[2], py[2]);
    });
}

void DrawCadreLosange(float x, float y, float height, float angle, int32_t mode)
{
    // For example, height 20 gives vertices (0,-11), (10,-1), (0,9) and (-10,-1): each is shifted
    // down by h/20.
    const float h = height, shift = -h / 20.0f;
    const float lx[4] = {0.0f, h / 2, 0.0f, -h / 2};
    const float ly[4] = {-h / 2, 0.0f, h / 2, 0.0f};
    const Placer place{x, y, angle};
    DrawWithFill(mode, [&] {
        place.Move(1, lx[0], ly[0] + shift);
        for (int32_t i = 1; i < 4; ++i) place.Move(2, lx[i], ly[i] + shift);
        place.Move(2, lx[0], ly[0] + shift);
    });
}

void DrawLigneTiret(float x1, float y1, float x2, float y2, float dash)
{
    float l = dash;
    // On screen the dash argument is ignored and the length is 1/120 of the window 1 width. For
    // example, a width of 240 gives 2.
    if (gSortieMode == kSortieEcran) l = (gTransfoTable.windowXMax[1] - gTransfoTable.windowXMin[1]) / 120.0f;
    l = DashFactor(l);
    // DXF writes one TIRET line and returns before the line style is reset.
    if (gSortieMode == kSortieDxf) {
        WriteDxfLineType("TIRET", x1, y1, x2, y2);
        return;
    }
    const float d = GetDistance(x1, y1, x2, y2);
    // Lines shorter than 0.1, or with a non-finite length, draw nothing but still reset the style.
    if (d >= 0.1f && std::isfinite(d)) {
        const float ux = (x2 - x1) / d, uy = (y2 - y1) / d;
        // The gap equals the dash below width code 7 and is 1.5 dashes from 7. The last dash is
        // cut at the line end by the min.
        const float gap = gPlumeState.widthCode < 7 ? l : 1.5f * l;
        const bool walked = WalkPattern(d, l + gap, [&](float t) {
            const float t1 = std::min(t + l, d);
            MovePlume(1, x1 + t * ux, y1 + t * uy);
            MovePlume(2, x1 + t1 * ux, y1 + t1 * uy);
            return true;
        });
        if (!walked) {
            MovePlume(1, x1, y1);
            MovePlume(2, x2, y2);
        }
    }
    // The line style is reset to 1 after every screen or printer line, so later lines are not
    // drawn in any other style.
    SetTypeTrait(1);
}

void DrawLigneAxe(float x1, float y1, float x2, float y2, float dash)
{
    const float l = DashFactor(dash);
    if (gSortieMode == kSortieDxf) {
        WriteDxfLineType("AXE", x1, y1, x2, y2);
        return;
    }
    const float d = GetDistance(x1, y1, x2, y2);
    if (d >= 0.1f && std::isfinite(d)) {
        const float ux = (x2 - x1) / d, uy = (y2 - y1) / d;
        const int32_t w = gPlumeState.widthCode;
        // The gap is l/3 below width code 5, l/2 from 5 and l from 7, but never shorter than 0.3
        // paper units.
        float gap = l / 3.0f;
        if (w >= 5) gap = l / 2.0f;
        if (w >= 7) gap = l;
        gap = std::max(gap, PaperLength(0.3f));
        // A dash of zero or less draws the line solid.
        const bool walked = l > 0.0f && WalkPattern(d, l + gap, [&](float t) {
                                const float t1 = std::min(t + l, d);
                                MovePlume(1, x1 + t * ux, y1 + t * uy);
                                MovePlume(2, x1 + t1 * ux, y1 + t1 * uy);
                                // The short dash spans the middle third of the gap. For example,
                                // with l = 3 and gap 1, it runs from t + 3.33 to t + 3.67. The
                                // walk stops at the first short dash that would pass the end.
                                const float t2 = t1 + gap / 3.0f, t3 = t2 + gap / 3.0f;
                                if (t3 > d) return false;
                                MovePlume(1, x1 + t2 * ux, y1 + t2 * uy);
                                MovePlume(2, x1 + t3 * ux, y1 + t3 * uy);
                                return true;
                            });
        if (!walked) {
            MovePlume(1, x1, y1);
            MovePlume(2, x2, y2);
        }
    }
    SetTypeTrait(1);
}

namespace {

// The cross tick and the outline arrowhead; answers the head length (0: none fits).
float DrawFlecheCoteTete(float x, float y, float angle, float room, bool inner)
{
    const Placer place{x, y, angle};
    // The tick crosses the point over 0.15 paper units on each side and is drawn even when no head
    // fits.
    place.Move(1, 0.0f, -PaperLength(0.15f));
    place.Move(2, 0.0f, PaperLength(0.15f));
    float l = PaperLength(0.3f);
    // The head is 0.3 paper units if three head lengths fit in room, else 0.15 if 2.4 of them fit,
    // else 0.075 if 2.4 fit. For example, at PaperLength(0.3) = 3 with room 8, the length becomes
    // 1.5.
    if (3.0f * l > room) {
        l /= 2.0f;
        if (2.4f * l > room) {
            l /= 2.0f;
            if (2.4f * l > room) return 0.0f;
        }
    }
    const float w = PaperLength(0.0625f);
    place.Move(1, 0.0f, 0.0f);
    place.Move(2, l, w);
    place.Move(2, l, -w);
    place.Move(2, 0.0f, 0.0f);
    // The inner variant adds two pairs of strokes from the tip at 2/3 and 1/3 of the half-width,
    // filling the head with lines.
    if (inner) {
        place.Move(1, 0.0f, 0.0f);
        place.Move(2, l, 2.0f * w / 3.0f);
        place.Move(1, l, -2.0f * w / 3.0f);
        place.Move(2, 0.0f, 0.0f);
        place.Move(1, 0.0f, 0.0f);
        place.Move(2, l, w / 3.0f);
        place.Move(1, l, -w / 3.0f);
        place.Move(2, 0.0f, 0.0f);
    }
    return l;
}

}  // namespace

void DrawFlecheCote(float x, float y, float angle, float room, float& length)
{
    // The length is returned so that the caller can start the shaft after the head.
    length = 0.0f;
    length = DrawFlecheCoteTete(x, y, angle, room, false);
}

void DrawFlecheCotePleine(float x, float y, float angle, float room, float& length)
{
    length = 0.0f;
    length = DrawFlecheCoteTete(x, y, angle, room, true);
}

void DrawFlecheLigne(float x, float y, float length, float angle)
{
    // Width code 3 is used for the head and shaft, and width code 0 is set afterwards whatever
    // width was in effect before.
    SetEpaisseur(3);
    const Placer place{x, y, angle};
    const float l = PaperLength(0.3f), w = PaperLength(0.1f);
    place.Move(1, 0.0f, 0.0f);
    place.Move(2, l, w);
    place.Move(2, l, -w);
    place.Move(2, 0.0f, 0.0f);
    place.Move(2, length, 0.0f);
    SetEpaisseur(0);
}

void DrawFlecheDoubleSegment(float x1, float y1, float x2, float y2)
{
    SetEpaisseur(3);
    // The second head is turned by pi so that it faces the first. The shaft runs between the two
    // heads, shortened by the first head length at both ends.
    const float a = GetVectorAngle(y2 - y1, x2 - x1);
    const float room = GetDistance(x1, y1, x2, y2);
    float l = 0.0f, l2 = 0.0f;
    DrawFlecheCote(x1, y1, a, room, l);
    MovePlume(1, x1 + l * std::cos(a), y1 + l * std::sin(a));
    MovePlume(2, x2 - l * std::cos(a), y2 - l * std::sin(a));
    DrawFlecheCote(x2, y2, a + 3.14159f, room, l2);
    SetEpaisseur(0);
}

void GetAnglesSegment(float x1, float y1, float x2, float y2, float& xa, float& ya, float& xb, float& yb,
                      float& slope, float& direction)
{
    xa = x1, ya = y1, xb = x2, yb = y2;
    direction = GetVectorAngle(y2 - y1, x2 - x1);
    // A vertical segment gets ±1.5708 by the sign of dy. Gradients below 0.01 in magnitude give
    // slope 0. For example, (0,0) to (100,0.5) gives m = 0.005 and so slope 0.
    if (x2 == x1) {
        slope = y2 < y1 ? -1.5708f : 1.5708f;
        return;
    }
    const float m = (y2 - y1) / (x2 - x1);
    slope = std::fabs(m) < 0.01f ? 0.0f : std::atan(m);
}

void DrawQuadrilatereCode(int32_t code, const float* xs, const float* ys)
{
    if (code < 0 || code > 10) return;
    float x[4] = {xs[0], xs[1], xs[2], xs[3]};
    float y[4] = {ys[0], ys[1], ys[2], ys[3]};
    auto sq = [&](int32_t i, int32_t j) {
        return (x[i] - x[j]) * (x[i] - x[j]) + (y[i] - y[j]) * (y[i] - y[j]);
    };
    // The shape is skipped when points 1 and 3 both lie within distance 1 of point 0.
    if (sq(0, 1) < 1.0f && sq(0, 3) < 1.0f) return;
    // When side 0-3 is not longer than side 0-1, the points rotate one place: old point 1 becomes
    // point 0 and old point 0 becomes point 3, so the new side 0-3 is the old side 0-1.
    if (!(sq(0, 3) > sq(0, 1))) {
        const float tx = x[0], ty = y[0];
        for (int32_t i = 0; i < 3; ++i) x[i] = x[i + 1], y[i] = y[i + 1];
        x[3] = tx, y[3] = ty;
    }
    MovePlume(1, x[0], y[0]);
    for (int32_t i = 1; i < 4; ++i) MovePlume(2, x[i], y[i]);
    MovePlume(2, x[0], y[0]);
    switch (code) {
        // Codes 2 and 3 draw both diagonals. Codes 4 and 5 join the midpoints of sides 0-1 and
        // 2-3.
        case 2:
        case 3:
            MovePlume(2, x[2], y[2]);
            MovePlume(1, x[3], y[3]);
            MovePlume(2, x[1], y[1]);
            break;
        case 4:
        case 5:
            MovePlume(1, (x[0] + x[1]) / 2, (y[0] + y[1]) / 2);
            MovePlume(2, (x[2] + x[3]) / 2, (y[2] + y[3]) / 2);
            break;
        case 6: {
            // The angle of side 0-3 is used as the base, or 0 when either component of that side
            // is under 1. Two hatchings at ±45 degrees around it give a cross-hatch spaced 0.1
            // paper units.
            const float dy = std::fabs(y[0] - y[3]), dx = std::fabs(x[0] - x[3]);
            const float a = (dy < 1.0f || dx < 1.0f) ? 0.0f : GetVectorAngle(dy, dx);
            HatchPolygone(x, y, 4, a + 0.7854f, PaperLength(0.1f));
            HatchPolygone(x, y, 4, a - 0.7854f, PaperLength(0.1f));
            break;
        }
        default:
            break;
    }
}

}  // namespace korvane
