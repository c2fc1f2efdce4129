// Texts in the stroke font and the outline font, drawn with pen moves.
#include "korvane/graphics/vector_fonts.h"

#include <algorithm>
#include <cmath>

#include "korvane/base/records.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/line_hatches.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/police_contour_counts.h"
#include "korvane/graphics/vector_font_tables.h"

namespace korvane {

namespace {

// Glyphs above this number are reached only through the stroke font's "@" escapes, which yield
// glyphs 92 to 96.
constexpr int32_t kLastGlyph = 91;             // character 122, z
constexpr int32_t kMaxContourCharacters = 80;  // the outline texts' store

// The seven accented letters of code page 1252 that the fonts draw plain.
unsigned char FoldAccent(unsigned char c)
{
    // Bytes other than the seven listed come back unchanged, so codes above 122 that are not
    // folded fall outside the glyph range and are skipped.
    switch (c) {
        case 224:
        case 226:
            return 'a';
        case 233:
        case 232:
        case 234:
            return 'e';
        case 231:
            return 'c';
        case 249:
            return 'u';
        default:
            return c;
    }
}

// Where the glyph points of one text go: the character origin advances along
// the baseline and every point turns about the text's origin.
struct GlyphPlacement {
    // cosA and sinA are computed once, so every point of every glyph in the text shares the same
    // rotation about (x0, y0).
    float x0, y0, w, h, slope, cosA, sinA;
    float origin;  // x of the current character's origin, before the rotation

    GlyphPlacement(float x, float y, float width, float height, float angle, int32_t slant)
        : x0(x), y0(y), w(width), h(height), cosA(std::cos(angle)), sinA(std::sin(angle)), origin(x)
    {
        // The slant in degrees becomes a horizontal shear per unit of glyph height; a non-finite
        // tangent falls back to no shear.
        slope = std::tan(static_cast<float>(slant) * 3.14156f / 180.0f);
        if (!std::isfinite(slope)) slope = 0.0f;
    }
    // Glyph coordinates are scaled by 10 w / 18 across and 10 h / 18 up, shifted right by 10 w / 6
    // from the character origin and sheared by the slope before the turn about (x0, y0). With w =
    // h = 1.8 one glyph unit is one world unit: point (2, 6) of the first character, with no slant
    // or angle, lands at (x0 + 5, y0 + 6).
    void Place(float gx, float gy, float& x, float& y) const
    {
        const float px = origin + 10.0f * w / 6.0f + (gx + gy * slope) * 10.0f * w / 18.0f;
        const float py = y0 + gy * 10.0f * h / 18.0f;
        x = x0 + (px - x0) * cosA - (py - y0) * sinA;
        y = y0 + (py - y0) * cosA + (px - x0) * sinA;
    }
    // Each character takes 10 w along the unrotated baseline; the rotation in Place turns the
    // whole row.
    void Advance() { origin += 10.0f * w; }
};

// The stroke font's escapes: "@" and the two characters after it.
int32_t EscapeGlyph(const char* text, int32_t i, int32_t end)
{
    // Both characters after "@" must lie before end; otherwise no escape is found and the plain
    // "@" glyph is drawn.
    if (i + 2 >= end) return 0;
    static constexpr struct {
        char a, b;
        int32_t glyph;
    } kEscapes[] = {{'2', '3', 92}, {'1', '7', 93}, {'2', '7', 94}, {'1', '3', 95}, {'1', '4', 96}};
    for (const auto& e : kEscapes)
        if (text[i + 1] == e.a && text[i + 2] == e.b) return e.glyph;
    return 0;
}

// The width code of a stroke character by its height and the paper format.
int32_t StrokeWidthCode(float h)
{
    // On large formats the codes run 0, 1, 2 as the height passes 3 and 7; on the others they run
    // 3, 0, 1. A 5-unit-high text gets code 1 on format 2 and code 0 on format 3.
    const bool large = gPlanSettings.paperFormat < 3;  // A0, A1, A2
    if (h <= 3.0f) return large ? 0 : 3;
    if (h <= 7.0f) return large ? 1 : 0;
    return large ? 2 : 1;
}

}  // namespace

void DrawTexteTrait(float x0, float y0, const char* text, int32_t length, int32_t n, float w, float h,
                    float angle, int32_t slant)
{
    if (text == nullptr) return;
    // A negative n or length draws nothing, and n cannot reach past length.
    const int32_t end = std::clamp(std::min(n, length), 0, length < 0 ? 0 : length);
    GlyphPlacement place(x0, y0, w, h, angle, slant);
    const PoliceTraitTable& font = gPoliceTrait;
    for (int32_t i = 0; i < end; ++i) {
        const unsigned char c = FoldAccent(static_cast<unsigned char>(text[i]));
        // Code 32 maps to glyph 1; characters outside glyphs 1 to 91 still take a character place
        // but draw nothing.
        int32_t g = static_cast<int32_t>(c) - 31;
        if (g < 1 || g > kLastGlyph) {
            place.Advance();
            continue;
        }
        // A matched escape replaces the glyph; an unmatched "@" keeps glyph 33 and is drawn as
        // itself.
        if (c == '@') {
            if (const int32_t escape = EscapeGlyph(text, i, end)) g = escape;
            i += 2;  // the two characters after "@" neither draw nor advance
        }
        SetEpaisseur(StrokeWidthCode(h));
        // Each glyph holds at most 20 pen moves, and a pen code of 0 ends it early. The font's own
        // move and draw codes go straight to MovePlume.
        for (int32_t j = 0; j < PoliceTraitTable::kPoints; ++j) {
            const int32_t pen = font.pen[j][g - 1];
            if (pen == 0) break;
            float x, y;
            place.Place(font.x[j][g - 1], font.y[j][g - 1], x, y);
            MovePlume(pen, x, y);
        }
        place.Advance();
    }
}

void DrawTexteContour(float x0, float y0, const char* text, int32_t length, int32_t n, float w, float h,
                      float angle, int32_t fillMode, int32_t slant, int32_t& fillColour,
                      int32_t outlineColour)
{
    if (text == nullptr) return;
    // Here the count is capped at 80 rather than at length; a negative length or n draws nothing.
    const int32_t end = std::clamp(std::min(n, length), 0, kMaxContourCharacters);
    GlyphPlacement place(x0, y0, w, h, angle, slant);
    const PoliceContourTable& font = gPoliceContour;
    // The plan's scale factor sets both the hatch spacing and the outline width below.
    const float f = gPlanSettings.scaleFactor;
    // Output modes 0 to 2 count as screen or printer; other modes take the hatched path in place
    // of a solid fill.
    const bool screenOrPrinter = gSortieMode >= 0 && gSortieMode <= 2;
    float px[PoliceContourTable::kPoints], py[PoliceContourTable::kPoints];
    for (int32_t i = 0; i < end; ++i) {
        const int32_t g = static_cast<int32_t>(FoldAccent(static_cast<unsigned char>(text[i]))) - 31;
        // Characters with no glyph are skipped without advancing, so unlike in the stroke font
        // they take no character place.
        if (g < 1 || g > kLastGlyph) continue;
        // The point count of each glyph comes from a separate table and is capped at the table's
        // 50 points; a glyph with none only advances.
        const int32_t k = std::clamp(kPoliceContourPointCounts[g - 1], 0, PoliceContourTable::kPoints);
        if (k == 0) {
            place.Advance();
            continue;
        }
        for (int32_t j = 0; j < k; ++j) place.Place(font.x[j][g - 1], font.y[j][g - 1], px[j], py[j]);

        if (fillMode == 1 || fillMode == 2) {
            // Spacing is inversely proportional to the scale factor. At f = 0.01, mode 1 gives 3
            // and mode 2 gives 6.5; a zero or negative factor uses 6.5 for both.
            const float d = f > 0.0f ? (fillMode == 1 ? 0.03f : 0.065f) / f : 6.5f;
            SetCouleur(fillColour);
            if (screenOrPrinter) {
                // The substitution is written back into the caller's fillColour, so later
                // characters and later calls see -2.
                if (fillColour == 1) fillColour = -2;
                if (fillMode == 1) {
                    FillZone(k, px, py, fillColour, 1.57f);
                } else {
                    HatchLignes(px, py, k, 0.79f, d, 4);
                    HatchLignes(px, py, k, -0.79f, d, 4);
                }
            } else if (fillMode == 1) {
                HatchLignes(px, py, k, 1.57f, d, 4);
            } else {
                HatchLignes(px, py, k, 0.79f, d, 4);
                HatchLignes(px, py, k, -0.79f, d, 4);
            }
        }

        // Width follows the text's height on paper: f * h up to 0.03 keeps code 4, and above 0.03,
        // 0.1 and 0.2 it becomes 0, 1 and 2. For f = 0.01 and h = 15, t = 0.15 gives 1.
        int32_t width = 4;
        const float t = f * h;
        if (t > 0.03f) width = 0;
        if (t > 0.1f) width = 1;
        if (t > 0.2f) width = 2;
        SetEpaisseur(width);
        // With a fill and a non-zero outline colour, the outline is drawn in colour 1 rather than
        // in outlineColour; with outline colour 0 the fill colour set above stays.
        if (fillMode == 0)
            SetCouleur(outlineColour);
        else if ((fillMode == 1 || fillMode == 2) && outlineColour != 0)
            SetCouleur(1);

        // The eight rows hold up to four (first, last) pairs of 1-based point numbers. Each pair
        // is one contour, drawn as a move to its first point and draws through to its last, with
        // out-of-range numbers clamped into 1 to 50.
        for (int32_t row = 0; row + 1 < PoliceContourTable::kContourRows; row += 2) {
            const int32_t first = font.contours[row][g - 1], last = font.contours[row + 1][g - 1];
            if (first == 0 || last == 0) break;
            const int32_t a = std::clamp(first, 1, PoliceContourTable::kPoints);
            const int32_t b = std::clamp(last, 1, PoliceContourTable::kPoints);
            float x, y;
            place.Place(font.x[a - 1][g - 1], font.y[a - 1][g - 1], x, y);
            MovePlume(1, x, y);
            for (int32_t j = a; j <= b; ++j) {
                place.Place(font.x[j - 1][g - 1], font.y[j - 1][g - 1], x, y);
                MovePlume(2, x, y);
            }
        }
        place.Advance();
    }
}

}  // namespace korvane
