// The line hatches that stand in for solid fills where the output cannot fill
// (DXF file, large-format printers) and the banded hatches of the plan drawing.
#include <cmath>
#include <vector>

#include "korvane/base/records.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/primitives.h"
#include "korvane/graphics/stroke_budget.h"
#include "korvane/graphics/transformations.h"

namespace korvane {

namespace {

// More lines than this across one polygon mean a spacing that draws a solid area
// anyway; the scan stops there instead of running for ever.
constexpr int32_t kMaxHatchLines = 100000;

// The polygon is given by n points in x and y. Angle is the direction of the hatch lines, spacing
// the distance between them and shift an extra offset of every line, and maxCrossings caps the
// edge crossings kept for one line.
struct HatchScan {
    const float* x;
    const float* y;
    int32_t n;
    float angle;
    float spacing;
    float shift;
    int32_t maxCrossings;
};

// Walks the hatch lines of one family; draw receives the ends of each line, as
// long as the element and the plan have strokes left.
template <typename Draw>
void ScanHatch(const HatchScan& s, Draw draw, void (*beforeLine)() = nullptr)
{
    // Fewer than three points, or a spacing that is not positive or not finite, draws nothing.
    if (s.n < 3 || !(s.spacing > 0.0f) || !std::isfinite(s.spacing)) return;
    const float ca = std::cos(s.angle), sa = std::sin(s.angle);
    std::vector<float> u(s.n), v(s.n);
    float vMin = 0.0f, vMax = 0.0f;
    // Turns each point by -angle: u runs along the hatch lines and v across them, and the range of
    // v decides where the lines fall.
    for (int32_t i = 0; i < s.n; ++i) {
        u[i] = s.x[i] * ca + s.y[i] * sa;
        v[i] = s.y[i] * ca - s.x[i] * sa;
        if (i == 0 || v[i] < vMin) vMin = v[i];
        if (i == 0 || v[i] > vMax) vMax = v[i];
    }
    // Example: a v range of 10 and a spacing of 2 give 6 here. The loop below draws k = 0..4, at
    // levels vMin + 1, 3, 5, 7 and 9, plus the shift.
    const float lines = (vMax - vMin) / s.spacing + 1.0f;
    if (!std::isfinite(lines)) return;
    const int32_t count =
        lines >= static_cast<float>(kMaxHatchLines) ? kMaxHatchLines : static_cast<int32_t>(lines);
    std::vector<float> crossings;
    crossings.reserve(s.maxCrossings);
    float direction = 1.0f;
    // Also stops when the plan has no strokes left; beforeLine runs before each line.
    for (int32_t k = 0; k < count - 1 && StrokesLeft(); ++k) {
        if (beforeLine) beforeLine();
        const float level = vMin + s.spacing / 2.0f + s.shift + static_cast<float>(k) * s.spacing;
        direction = -direction;
        crossings.clear();
        for (int32_t e = 0; e < s.n; ++e) {
            // Each edge runs from the previous vertex to e, so the first edge is the closing one
            // from n-1 to 0.
            const int32_t a = e == 0 ? s.n - 1 : e - 1;
            const int32_t b = e;
            const float da = level - v[a], db = level - v[b];
            const float product = da * db;
            float cross;
            // A strict change of side is interpolated. With (u,v) going from (0,0) to (8,4) at
            // level 1: da = 1, db = -3, and cross = (8·1 − 0·(−3)) / 4 = 2.
            if (product < 0.0f) {
                if (v[b] == v[a]) continue;
                cross = (u[b] * da - u[a] * db) / (v[b] - v[a]);
            } else if (product == 0.0f) {
                if (std::fabs(da - db) < 0.1f) continue;
                if (std::fabs(db) < 0.1f)
                    cross = u[b];
                else if (std::fabs(da) < 0.1f)
                    cross = u[a];
                else
                    continue;
            } else {
                continue;
            }
            if (static_cast<int32_t>(crossings.size()) < s.maxCrossings) crossings.push_back(cross);
        }
        const size_t m = crossings.size();
        // More than two crossings are sorted, ascending or descending as direction alternates from
        // line to line; a pair of two stays in edge order.
        if (m > 2) {
            for (size_t pass = 0; pass + 1 < m; ++pass) {
                bool moved = false;
                for (size_t i = 0; i + 1 < m - pass; ++i) {
                    if (direction * crossings[i] > direction * crossings[i + 1]) {
                        std::swap(crossings[i], crossings[i + 1]);
                        moved = true;
                    }
                }
                if (!moved) break;
            }
        }
        // Crossings pair up as inside spans (0,1), (2,3) and so on; an odd last crossing is left
        // out, as is any span shorter than a tenth of the spacing.
        for (size_t i = 0; i + 1 < m; i += 2) {
            if (std::fabs(crossings[i + 1] - crossings[i]) < s.spacing / 10.0f) continue;
            const float x1 = crossings[i] * ca - level * sa, y1 = crossings[i] * sa + level * ca;
            const float x2 = crossings[i + 1] * ca - level * sa, y2 = crossings[i + 1] * sa + level * ca;
            // When no stroke can be taken, the whole scan ends, not only this line.
            if (!TakeStrokes()) return;
            draw(x1, y1, x2, y2);
        }
    }
}

// Passed as beforeLine by the banded hatches, so transformation 1 is selected again before each of
// their lines.
void SelectPlanTransfo()
{
    SelectTransfo(1);
}

}  // namespace

void HatchLignes(const float* x, const float* y, int32_t n, float angle, float spacing, int32_t widthCode)
{
    // The width is set even when too few points leave nothing to hatch. Up to 5000 crossings are
    // kept for each line, and each span is MovePlume code 1 at one end, then code 2 at the other.
    SetEpaisseur(widthCode);
    if (n < 3) return;
    ScanHatch(HatchScan{x, y, n, angle, spacing, 0.0f, 5000}, [](float x1, float y1, float x2, float y2) {
        MovePlume(1, x1, y1);
        MovePlume(2, x2, y2);
    });
}

void HatchPolygone(const float* x, const float* y, int32_t n, float angle, float spacing)
{
    // Width 3 during the hatch and 0 after it, with at most 50 crossings for each line.
    SetEpaisseur(3);
    if (n >= 3) {
        ScanHatch(HatchScan{x, y, n, angle, spacing, 0.0f, 50}, [](float x1, float y1, float x2, float y2) {
            MovePlume(1, x1, y1);
            MovePlume(2, x2, y2);
        });
    }
    SetEpaisseur(0);
}

void HatchBandes(const float* x, const float* y, int32_t n, float angle, int32_t bandCount,
                 const float* spacing, const int32_t* style, int32_t widthCode)
{
    SetEpaisseur(widthCode);
    if (n < 3 || bandCount < 1) return;
    // Every band draws at the spacing of spacing[0], offset by the sum of spacing[1..k]: with
    // spacing {5, 1, 2}, the bands are shifted by 0, 1 and 3. Style 1 draws solid. Styles 2 and 3
    // draw dashed and axis lines whose parameter is 0.2 or 0.3 divided by the scale factor, and a
    // scale factor of 0.01 makes it 20 and 30. Any other style, or a zero scale factor, draws
    // nothing for the span, though its stroke is still taken.
    const float f = gPlanSettings.scaleFactor;
    float shift = 0.0f;
    for (int32_t k = 0; k < bandCount; ++k) {
        if (k > 0) shift += spacing[k];
        const int32_t bandStyle = style[k];
        ScanHatch(
            HatchScan{x, y, n, angle, spacing[0], shift, 50},
            [bandStyle, f](float x1, float y1, float x2, float y2) {
                if (bandStyle == 1) {
                    MovePlume(1, x1, y1);
                    MovePlume(2, x2, y2);
                } else if (bandStyle == 2 && f != 0.0f) {
                    MovePlume(1, x1, y1);
                    DrawLigneTiret(x1, y1, x2, y2, 0.2f / f);
                } else if (bandStyle == 3 && f != 0.0f) {
                    MovePlume(1, x1, y1);
                    DrawLigneAxe(x1, y1, x2, y2, 0.3f / f);
                }
            },
            SelectPlanTransfo);
    }
}

}  // namespace korvane
