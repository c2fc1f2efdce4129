// Hatch patterns of elements: line sets, crossed sets and bands of the drawing
// layer's line hatching, dot grids and motif tilings, chosen by the fill code.
#include "korvane/plan/elem_hatching.h"

#include "korvane/base/records.h"
#include "korvane/graphics/line_hatches.h"
#include "korvane/graphics/pattern_hatching.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/primitives.h"

namespace korvane {

namespace {

// One pattern of the table: up to two line sets, or bands. Angles are taken
// from the element's angle when relative; spacings are paper lengths.
struct LinePattern {
    int32_t code;
    bool relative;  // angles are added to the element's hatch angle
    float angle1, spacing1;
    float angle2, spacing2;  // a second set when spacing2 > 0
    int32_t width;
};

struct BandPattern {
    int32_t code;
    bool relative;
    float angle;
    int32_t count;
    float spacing[7];
    int32_t style[7];  // 1 solid, 2 dashed
    int32_t width;
};

constexpr float kQ = 0.7854f;     // a quarter turn's half
constexpr float kR = 1.5708f;     // a quarter turn
constexpr float kP = 3.1415927f;  // the value of Pi()

constexpr LinePattern kLinePatterns[] = {
    {99, false, kQ, 0.3f, 0, 0, 3},        {-99, false, -kQ, 0.3f, 0, 0, 3},
    {102, true, kQ, 0.1f, -kQ, 0.1f, 4},   {103, false, 0, 0.3f, 0, 0, 3},
    {104, false, kP / 2, 0.3f, 0, 0, 3},   {105, false, kP / 6, 0.3f, 0, 0, 3},
    {106, false, kP / 3, 0.3f, 0, 0, 3},   {107, false, -kP / 6, 0.3f, 0, 0, 3},
    {108, false, -kP / 3, 0.3f, 0, 0, 3},  {109, false, kQ, 0.2f, -kQ, 0.2f, 4},
    {110, false, kQ, 0.3f, -kQ, 0.3f, 4},  {111, false, 0, 0.1f, kR, 0.1f, 4},
    {112, false, 0, 0.2f, kR, 0.2f, 4},    {113, false, 0, 0.3f, kR, 0.3f, 4},
    {114, false, kQ, 0.15f, 0, 0, 3},      {115, false, -kQ, 0.15f, 0, 0, 3},
    {116, false, 0, 0.15f, 0, 0, 3},       {117, false, kP / 2, 0.15f, 0, 0, 3},
    {118, false, kP / 6, 0.15f, 0, 0, 3},  {119, false, kP / 3, 0.15f, 0, 0, 3},
    {120, false, -kP / 6, 0.15f, 0, 0, 3}, {121, false, -kP / 3, 0.15f, 0, 0, 3},
    {122, false, -kP / 4, 0.2f, 0, 0, 3},  {125, false, 0, 0.15f, 0, 0, 3},
    {126, false, 0, 0.15f, kQ, 0.15f, 4},  {131, true, kQ, 0.1f, -kQ, 0.1f, 3},
    {132, true, kR, 0.15f, 0, 0, 3},       {133, true, kQ, 0.2f, 0, 0, 1},
    {134, true, 0, 0.1f, kR, 0.1f, 3},     {136, true, kP / 4, 0.2f, -kP / 4, 0.2f, 1},
    {138, true, 0, 0.1f, kQ, 0.15f, 4},    {139, true, 0, 0.1f, 0, 0, 3},
    {142, true, kP / 2, 0.1f, 0, 0, 1},    {143, true, kP / 6, 0.1f, 0, 0, 1},
};

constexpr BandPattern kBandPatterns[] = {
    {123, false, kP / 4, 2, {0.2f, 0.1f}, {1, 2}, 3},
    {124, false, -kP / 4, 2, {0.3f, 0.1f}, {1, 1}, 3},
    {135, true, kP / 2, 2, {0.25f, 0.05f}, {1, 1}, 3},
    {137, true, kP / 4, 2, {0.25f, 0.05f}, {1, 1}, 3},
    {140, true, kP / 2, 3, {0.25f, 0.05f, 0.05f}, {1, 1, 1}, 3},
    {141, true, kP / 6, 3, {0.25f, 0.05f, 0.05f}, {1, 1, 1}, 0},
    {144, true, kP / 2, 4, {0.3f, 0.04f, 0.04f, 0.04f}, {1, 1, 1, 1}, 1},
    {150, true, kP / 2, 7, {0.12f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f}, {1, 1, 1, 1, 1, 1, 1}, 4},
    {151, true, kP / 4, 7, {0.12f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f}, {1, 1, 1, 1, 1, 1, 1}, 4},
};

// The single sets that take their own code as the pen colour under the phased display.
bool TakesCodeColour(int32_t code)
{
    return (code >= 103 && code <= 108) || (code >= 114 && code <= 122) || code == 125;
}

// The line spacing of code 101 in tenths of a paper centimetre, by the scale.
float Spacing101()
{
    const float scale = gPlanSettings.currentScale;
    if (scale <= 100.0f) return 0.8f;
    if (scale <= 200.0f) return 0.5f;
    if (scale <= 300.0f) return 0.4f;
    return 0.2f;
}

}  // namespace

void HatchElem(int32_t code, const float* x, const float* y, int32_t n, float angle)
{
    if (code == 0 || (code >= 1000 && code <= 1999)) return;
    const bool phased = gPlanFlags.phasedDisplay == 1;
    if (code == 101) {
        const float spacing = PaperLength(Spacing101());
        if (phased) HatchLignes(x, y, n, kQ, spacing, 3);
        HatchLignes(x, y, n, 0.0f, spacing, 3);
        return;
    }
    for (const LinePattern& p : kLinePatterns) {
        if (p.code != code) continue;
        if (phased && TakesCodeColour(code)) SetCouleur(code);
        const float base = p.relative ? angle : 0.0f;
        HatchLignes(x, y, n, base + p.angle1, PaperLength(p.spacing1), p.width);
        if (p.spacing2 > 0.0f) HatchLignes(x, y, n, base + p.angle2, PaperLength(p.spacing2), p.width);
        return;
    }
    for (const BandPattern& p : kBandPatterns) {
        if (p.code != code) continue;
        float spacing[7];
        for (int32_t k = 0; k < p.count; ++k) spacing[k] = PaperLength(p.spacing[k]);
        HatchBandes(x, y, n, (p.relative ? angle : 0.0f) + p.angle, p.count, spacing, p.style, p.width);
        return;
    }
    if (code >= 400 && code <= 499)
        HatchPoints(x, y, n, angle, code);
    else if (code >= 500 && code <= 699)
        FillMotif(x, y, n, angle, code, 0);
    else if (code >= 700 && code <= 999)
        FillMotif(x, y, n, angle, code, 1);
    // Codes without a pattern of their own (127 to 130, 145 to 149, 152 to 399) draw nothing.
}

}  // namespace korvane
