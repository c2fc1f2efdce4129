// Running dimensions: from an origin P1 (a small circle with a cross) to P2 (a
// filled arrowhead), the value written beside P2 a quarter turn from the line,
// on the side that P4 chooses; and the associative form on attached vertices.
#include "korvane/plan/cote_drawing.h"

#include <cmath>

#include "korvane/base/cote_store.h"
#include "korvane/base/records.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/primitives.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/imperial_lengths.h"
#include "korvane/model/numbers.h"

namespace korvane {

namespace {

// k(v): the first of four paper lengths by the size of the value.
float BySize(float v, float k100, float k1000, float k10000, float kMore)
{
    // The thresholds apply to the value in the drawing unit: v 250 gives k1000.
    return v < 100.0f ? k100 : v < 1000.0f ? k1000 : v < 10000.0f ? k10000 : kMore;
}

bool SameWholePoints(const CoteRecord& c)
{
    // Points are compared after truncation to whole plan units, so (10.2, 5) and (10.9, 5.7) count
    // as one point.
    return TruncateReal(c.x[0]) == TruncateReal(c.x[1]) && TruncateReal(c.y[0]) == TruncateReal(c.y[1]);
}

void ClearTextFields(int32_t n)
{
    CoteRecord& c = gCoteBlock.current;
    c.mainOffsetX = c.mainOffsetY = c.secondOffsetX = c.secondOffsetY = 0.0f;
    c.mainWidth = c.mainHeight = c.secondWidth = c.secondHeight = c.textAngle = 0.0f;
    PutCote(n);
}

// Steps 2 to 10 of the plain form: origin mark, line, value text, arrowhead.
void DrawCumuleeTrace(float h)
{
    const CoteRecord& c = gCoteBlock.current;
    const int32_t t = CoteStyleTens(c);
    SetCoteCouleur(c);
    const float x1 = c.x[0], y1 = c.y[0], x2 = c.x[1], y2 = c.y[1];
    const float L = GetDistance(x1, y1, x2, y2);
    float xa, ya, xb, yb, a, theta;
    GetAnglesSegment(x1, y1, x2, y2, xa, ya, xb, yb, a, theta);
    // A negative stored value replaces the measured length, shown as its magnitude and drawn in
    // font code 3.
    CoteValeur value = GetCoteValeur(c.value < 0.0f ? -c.value : L * CoteSizeFactor(c), c.decimals);
    int32_t digits = CountDigits(value.w);

    SetEpaisseur(0);
    // The origin mark is a circle of 0.1 paper cm with a cross of 0.2 cm arms, turned to the
    // line's direction a.
    DrawCerclePas(x1, y1, CotePapier(0.1f), Pi() / 8.0f, 0.0f);
    const float r = CotePapier(0.2f);
    float px, py;
    RotatePoint(x1, y1, 0.0f, -r, a, px, py);
    MovePlume(1, px, py);
    RotatePoint(x1, y1, 0.0f, r, a, px, py);
    MovePlume(2, px, py);
    RotatePoint(x1, y1, -r, 0.0f, a, px, py);
    MovePlume(1, px, py);
    RotatePoint(x1, y1, r, 0.0f, a, px, py);
    MovePlume(2, px, py);
    SetEpaisseur(3);
    MovePlume(1, x1, y1);
    MovePlume(2, x2, y2);
    SetEpaisseur(0);

    // No text is written when the stored value is 0 or the shown value is at most 0.2.
    if (c.value != 0.0f && value.v > 0.2f) {
        RoundValue(value.v, value.d);
        if (value.d >= 1) digits = CoteDecimalesLargeur(value.w, value.d);
        std::string text;
        const char* unit = gPlanSettings.unit;
        if (unit[0] == 'I' && unit[1] == 'N') {
            text = FormatPiedsPouces(value.v);
        } else if (value.d <= 0) {
            text = FormatEntier(value.w, digits);
        } else {
            text = FormatDecimales(value.v, value.d, digits);
            int32_t length = static_cast<int32_t>(text.size());
            TrimZerosDecimales(text.data(), length, length);
            text.resize(static_cast<size_t>(length));
        }
        if (c.value < 0.0f) gPlanSettings.fontCode = 3;
        float angle = a + Pi() / 2.0f;
        // The text stands a quarter turn from the line; kind 10 turns back half a turn between
        // pi/2 and pi, the other kinds above 3 radians.
        if (c.kind == 10) {
            if (angle > Pi() / 2.0f && angle < Pi()) angle -= Pi();
        } else if (angle > 3.0f) {
            angle -= Pi();
        }
        // Tens digits 1 and 4 swap the side that P4 chooses.
        const bool late = t == 1 || t == 4;  // the rows of tens digits 1 and 4
        const float v = value.v;
        float tx = x2, ty = y2;
        if (c.kind == 8) {
            tx = x2 + CotePapier(0.2f);
            // Kind 8 places the text 0.2 cm right of P2, above or below by P4's y against P1;
            // below, the drop grows with v (late, v 500: 0.7 cm).
            const bool above = late ? c.y[3] >= y1 : c.y[3] < y1;
            ty = above ? y2 + CotePapier(0.2f)
                       : y2 - CotePapier(late ? BySize(v, 0.5f, 0.7f, 0.8f, 1.0f)
                                              : BySize(v, 0.6f, 0.7f, 0.8f, 0.9f));
        } else if (c.kind == 9) {
            ty = y2;
            // Kind 9 is measured from P1's x, not P2's, and keeps P2's y.
            const bool right = late ? c.x[3] >= x1 : c.x[3] < x1;
            tx = right ? x1 + CotePapier(0.2f)
                       : x1 - CotePapier(late ? BySize(v, 0.5f, 0.6f, 0.8f, 1.0f)
                                              : BySize(v, 0.6f, 0.7f, 0.8f, 1.0f));
        } else {
            const bool beyond = c.x[3] > x1;
            const float dx = late ? (beyond ? 0.2f : -1.0f) : (beyond ? -1.0f : 0.2f);
            // Other kinds step from P2 along the text direction, 0.2 cm forward or 1 cm back.
            RotatePoint(x2, y2, CotePapier(dx), 0.0f, angle, tx, ty);
        }
        WriteCoteTexte(text, tx, ty, CoteTexteHauteur(h), angle);
    }

    SetEpaisseur(3);
    float used = 0.0f;
    DrawFlecheCotePleine(x2, y2, theta + Pi(), L, used);
    SetEpaisseur(0);
}

}  // namespace

void DrawCoteCumulee(int32_t n, float h)
{
    // Coincident whole points draw nothing, but the text fields are still cleared.
    if (!SameWholePoints(gCoteBlock.current)) DrawCumuleeTrace(h);
    ClearTextFields(n);
}

void DrawCoteCumuleeAssociee(int32_t n, int32_t& erased)
{
    float v1x, v1y, v2x, v2y;
    // The form is kind - 7: kind 8 gives 1 (horizontal), 9 gives 2 (vertical), 10 gives 3
    // (projected).
    if (!PlaceCoteOnAttaches(n, gCoteBlock.current.kind - 7, v1x, v1y, v2x, v2y, erased)) return;
    const CoteRecord& c = gCoteBlock.current;
    if (SameWholePoints(c)) {
        SetEpaisseur(0);
        ClearTextFields(n);
        return;
    }
    // The block's text height is used here, not the emphasised h chosen in DrawCote.
    DrawCumuleeTrace(gCoteBlock.textHeight);
    if (gCoteBlock.extensionLines == 1) {
        SetEpaisseur(4);
        const float gap = CotePapier(0.3f);
        const float ends[2][4] = {{c.x[0], c.y[0], v1x, v1y}, {c.x[1], c.y[1], v2x, v2y}};
        for (const auto& e : ends) {
            const float toward = GetVectorAngle(e[1] - e[3], e[0] - e[2]);
            MovePlume(1, e[0], e[1]);
            // Each extension line runs from the dimension point toward its vertex and stops 0.3
            // paper cm short of the vertex.
            MovePlume(2, e[2] + gap * std::cos(toward), e[3] + gap * std::sin(toward));
        }
        SetEpaisseur(0);
        ClearTextFields(n);
    }
}

}  // namespace korvane
