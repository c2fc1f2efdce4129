// Horizontal, vertical and aligned dimensions: the dimension line between P1
// and P2 with its end marks, the composed text (prefix or diameter sign, value,
// suffix, trailing text, upper text) placed by the tens digit of the style word,
// the frame, the extension lines and the value in a second unit; and the
// associative form that first puts P1 and P2 on the attached element vertices.
#include "korvane/plan/cote_drawing.h"

#include <algorithm>
#include <cmath>
#include <string_view>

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

constexpr char kDiametre = '\xD8';  // the diameter sign of code page 1252

// Copies the first length bytes of a fixed text field, with length clamped to 0..width so a
// negative or oversized stored length never reads past the field; e.g. length 12 with width 8
// gives 8 bytes.
std::string Field(const char* text, int32_t length, int32_t width)
{
    return std::string(text, static_cast<size_t>(std::clamp(length, 0, width)));
}

// The end mark of style u at an end, the text direction a, the arrowhead along
// direction; answers the arrowhead's length (0 when none).
float DrawCoteExtremite(int32_t u, float x, float y, float a, float direction, float room)
{
    // Style 0 is an arrowhead drawn at pen width 3; DrawFlecheCote reports through used how much
    // of the line the arrow takes, and the caller uses that to shorten the dimension line.
    if (u == 0) {
        SetEpaisseur(3);
        float used = 0.0f;
        DrawFlecheCote(x, y, direction, room, used);
        SetEpaisseur(0);
        return used;
    }
    // Styles 1 and 2 draw a tick 0.15 to each side of the end, across the text direction a. Style
    // 1 adds a small circle of radius 0.04 drawn in chords of pi/8, and style 2 adds a short
    // stroke turned by 45 degrees.
    if (u == 1 || u == 2) {
        SetEpaisseur(0);
        float xa, ya, xb, yb;
        RotatePoint(x, y, 0.0f, -CotePapier(0.15f), a, xa, ya);
        RotatePoint(x, y, 0.0f, CotePapier(0.15f), a, xb, yb);
        MovePlume(1, xa, ya);
        MovePlume(2, xb, yb);
        if (u == 1) {
            DrawCerclePas(x, y, CotePapier(0.04f), Pi() / 8.0f, 0.0f);
        } else {
            const float b = a + Pi() / 4.0f;
            RotatePoint(x, y, -CotePapier(0.05f), 0.0f, b, xa, ya);
            RotatePoint(x, y, CotePapier(0.05f), 0.0f, b, xb, yb);
            MovePlume(1, xa, ya);
            MovePlume(2, xb, yb);
        }
    }
    // Ticks and unknown styles answer 0, so only an arrowhead ever shortens the line.
    return 0.0f;
}

// Offsets of the main and second-unit texts from the midpoint by the tens digit.
void MainOffset(int32_t t, float L, float W, float H, bool upper, float& ox, float& oy)
{
    // Tens 0, 5 and others centre the text on the midpoint just above the line. Tens 1 ends it 0.1
    // before P1 (L 10, W 2: ox = -5 - 2 - 0.1 = -7.1), tens 2 starts it 0.1 past P2, tens 3 lifts
    // it two lines, and tens 4 puts it below, one line lower still when an upper text sits over
    // it.
    ox = -W / 2.0f, oy = CotePapier(0.025f);
    if (t == 1) {
        ox = -L / 2.0f - W - CotePapier(0.1f);
    } else if (t == 2) {
        ox = L / 2.0f + CotePapier(0.1f);
    } else if (t == 3) {
        oy = 2.0f * H - CotePapier(0.05f);
    } else if (t == 4) {
        oy = (upper ? -3.0f : -2.0f) * H + CotePapier(0.05f);
    }
}

void SecondOffset(int32_t t, float L, float Ws, float H, float& ox, float& oy)
{
    // By default the second-unit text is centred two heights under the line. Tens 3 and 4 move it
    // just above the line, because the main text is then clear of that spot.
    ox = -Ws / 2.0f, oy = -2.0f * H + CotePapier(0.05f);
    if (t == 1) {
        ox = -L / 2.0f - Ws - CotePapier(0.1f);
    } else if (t == 2) {
        ox = L / 2.0f + CotePapier(0.1f);
    } else if (t == 3 || t == 4) {
        oy = CotePapier(0.025f);
    }
}

// The value in the second unit of the dimension settings; empty for none.
std::string SecondUnitText(const CoteRecord& c, float mm)
{
    // Blank means none; so does anything that names no unit (a file's zero bytes).
    const char* unit = gCoteBlock.secondUnit;
    // Only the first two bytes are compared; any pair but these five answers no text.
    const std::string_view name(unit, 2);
    if (name != "MM" && name != "CM" && name != "ME" && name != "I8" && name != "I6") return {};
    int32_t ds = c.decimals;
    GetDecimalesDefautCote(ds);
    // A NaN or infinite length counts as 0, which then gives no text.
    float vs = std::isfinite(mm) ? mm : 0.0f;
    // The input is in millimetres: 2450 gives 245 for CM and 2.45 for ME.
    if (unit[0] == 'C' && unit[1] == 'M') vs /= 10.0f;
    if (unit[0] == 'M' && unit[1] == 'E') vs /= 1000.0f;
    // ws is the value rounded to a whole number. It is the text when there are no decimals and it
    // sizes the decimal field; e.g. 2.45 gives 2.
    const int32_t ws = TruncateReal(vs + 0.5f);
    if (vs == 0.0f) return {};
    if (unit[0] == 'I' && (unit[1] == '8' || unit[1] == '6')) {
        // The feet-and-inches formatter reads the shared precision, so it is set for this call (1
        // for I6, 0 for I8) and put back before returning.
        const int32_t kept = gCoteBlock.precision;
        gCoteBlock.precision = unit[1] == '6' ? 1 : 0;
        std::string text = FormatPiedsPouces(vs);
        gCoteBlock.precision = kept;
        return text;
    }
    RoundValue(vs, ds);
    if (ds <= 0) return FormatEntier(ws, 0);
    std::string text = FormatDecimales(vs, ds, CoteDecimalesLargeur(ws, ds));
    int32_t length = static_cast<int32_t>(text.size());
    // Trailing decimal zeros are trimmed in place and the string is cut to the new length; e.g.
    // 2.450 with 3 decimals becomes 2.45.
    TrimZerosDecimales(text.data(), length, length);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

void DrawCoteLineaire(int32_t n, float h, int32_t extensionLines)
{
    // GetCote loads record n into the shared current slot and c refers to it, so the offsets
    // written below reach the store only through PutCote.
    GetCote(n);
    CoteRecord& c = gCoteBlock.current;
    const int32_t t = CoteStyleTens(c), u = CoteStyleUnits(c);
    SetCoteCouleur(c);
    const float x1 = c.x[0], y1 = c.y[0], x2 = c.x[1], y2 = c.y[1];
    const float L = GetDistance(x1, y1, x2, y2);
    float xa, ya, xb, yb, a, theta;
    GetAnglesSegment(x1, y1, x2, y2, xa, ya, xb, yb, a, theta);

    // A positive stored value means the measured length times the size factor. Zero or a negative
    // value is fixed and its magnitude is shown: value -1200 shows 1200 whatever L is.
    const float mm = c.value > 0.0f ? L * CoteSizeFactor(c) : -c.value;
    const CoteValeur value = GetCoteValeur(mm, c.decimals);
    const std::string V = value.v == 0.0f ? std::string() : FormatCoteNombre(value);

    // The composed texts.
    const std::string text1 = Field(c.text1, c.text1Length, kCoteTextLong);
    const std::string text2 = Field(c.text2, c.text2Length, kCoteTextLong);
    const std::string text3 = Field(c.text3, c.text3Length, kCoteTextShort);
    const std::string text4 = Field(c.text4, c.text4Length, kCoteTextShort);
    // With no value above 0.01 and all four texts empty, nothing is written and W stays 0, so the
    // tens-5 gap closes.
    const bool written =
        !(value.v <= 0.01f && text1.empty() && text2.empty() && text3.empty() && text4.empty());
    std::string A = text1.empty() ? std::string() : text1 + ' ';
    // With symbol 1 the diameter sign comes straight before the value, either alone or after text1
    // and a space.
    if (c.symbol == 1) A = text1.empty() ? std::string(1, kDiametre) : text1 + " " + kDiametre;
    std::string B;
    // B is a space, text4, a space only when both texts are present, then text2; e.g. text4 "x"
    // and text2 "max" give " x max".
    if (!text4.empty() || !text2.empty()) {
        B = " " + text4;
        if (!text4.empty() && !text2.empty()) B += ' ';
        B += text2;
    }
    const std::string S = A + V + B;
    const float H = CoteTexteHauteur(h);
    const float W = written ? MeasureCoteTexte(S, H) : 0.0f;

    // End mark at P1 and the dimension line, broken round the text for t = 5.
    const float arrow = DrawCoteExtremite(u, x1, y1, a, theta, L);
    float d1x = x1, d1y = y1, d2x = x2, d2y = y2;
    if (u == 0) {
        d1x += arrow * std::cos(theta), d1y += arrow * std::sin(theta);
        d2x -= arrow * std::cos(theta), d2y -= arrow * std::sin(theta);
    }
    SetEpaisseur(3);
    if (t == 5) {
        // Tens 5 leaves a gap of 1.1 times the text width around the midpoint; e.g. W 4 gives g
        // 2.2, so 4.4 of the line stays open.
        const float mx = (x1 + x2) / 2.0f, my = (y1 + y2) / 2.0f, g = 1.1f * W / 2.0f;
        MovePlume(1, d1x, d1y);
        MovePlume(2, mx - g * std::cos(theta), my - g * std::sin(theta));
        MovePlume(1, mx + g * std::cos(theta), my + g * std::sin(theta));
        MovePlume(2, d2x, d2y);
    } else {
        MovePlume(1, d1x, d1y);
        MovePlume(2, d2x, d2y);
    }
    SetEpaisseur(0);

    if (written) {
        const bool moved = c.movedText == 1;
        float bx = (x1 + x2) / 2.0f, by = (y1 + y2) / 2.0f, ox = 0.0f, oy = 0.0f;
        // Text placed by hand keeps its stored offset from P1 and gets no style offset.
        if (moved) {
            bx = x1 + c.mainOffsetX, by = y1 + c.mainOffsetY;
        } else {
            MainOffset(t, L, W, H, !text3.empty(), ox, oy);
        }
        const float yu = CotePapier(0.05f) + H;
        float at = a;
        // When the line points below -pi/2 the text is turned by pi so that it reads upright. The
        // offset is negated, which under rotation by a is the same as applying it in the turned
        // frame.
        if (a < -Pi() / 2.0f) ox = -ox, oy = -oy, at = a - Pi();
        float x0, y0;
        RotatePoint(bx, by, ox, oy, a, x0, y0);
        WriteCoteTexte(S, x0, y0, H, at);
        if (!text3.empty()) {
            // The upper text starts after the prefix, the value and one more character of S,
            // clamped to S's length. With A empty, V "120" and B " max", the lead is "120 ".
            const size_t lead = std::min(S.size(), A.size() + V.size() + 1);
            const float W1 = MeasureCoteTexte(S.substr(0, lead), H);
            float ux, uy;
            RotatePoint(x0, y0, W1, yu, at, ux, uy);
            WriteCoteTexte(text3, ux, uy, H, at);
        }
        // The position, size and angle used are stored back as offsets from P1, so a later draw
        // with movedText 1 puts the text in the same place.
        c.mainOffsetX = x0 - x1, c.mainOffsetY = y0 - y1;
        c.mainWidth = W;
        c.mainHeight = text3.empty() ? H : H + CotePapier(0.05f) + H;
        c.textAngle = at;
        PutCote(n);
        if (c.frame == 1) {
            const float fx[5] = {0.0f, W, W, 0.0f, 0.0f};
            const float fy[5] = {0.0f, 0.0f, c.mainHeight, c.mainHeight, 0.0f};
            SetEpaisseur(0);
            for (int k = 0; k < 5; ++k) {
                float px, py;
                RotatePoint(x0, y0, fx[k], fy[k], at, px, py);
                MovePlume(k == 0 ? 1 : 2, px, py);
            }
        }
    }

    // P2's mark points back toward P1. Its arrow length is not needed, because both ends of the
    // line were shortened by P1's.
    DrawCoteExtremite(u, x2, y2, a, theta + Pi(), L);

    if (extensionLines == 1) {
        SetEpaisseur(4);
        for (int32_t end = 1; end <= 2; ++end) {
            const int32_t vertex = end == 1 ? c.attach1Vertex : c.attach2Vertex;
            float vx, vy;
            // An end with no attached vertex (0 or less), or whose attachment cannot be read, gets
            // no extension line.
            if (vertex <= 0 || !GetCoteAttache(c, end, vx, vy)) continue;
            const float px = c.x[end - 1], py = c.y[end - 1];
            // The line runs from the dimension point toward the vertex and stops 0.3 short of it,
            // along the direction from the vertex to the point.
            const float toward = GetVectorAngle(py - vy, px - vx), gap = CotePapier(0.3f);
            MovePlume(1, px, py);
            MovePlume(2, vx + gap * std::cos(toward), vy + gap * std::sin(toward));
        }
    }

    const std::string second = SecondUnitText(c, c.value > 0.0f ? L * CoteSizeFactor(c) : -c.value);
    if (!second.empty()) {
        const float Ws = MeasureCoteTexte(second, H);
        float bx = (x1 + x2) / 2.0f, by = (y1 + y2) / 2.0f, ox = 0.0f, oy = 0.0f;
        if (c.movedText == 1) {
            bx = x1 + c.secondOffsetX, by = y1 + c.secondOffsetY;
        } else {
            SecondOffset(t, L, Ws, H, ox, oy);
        }
        float at = a;
        // Here the upright turn happens when a is below -1.2, with the offset mirrored as for the
        // main text.
        if (a < -1.2f) ox = -ox, oy = -oy, at = a - Pi();
        float x0, y0;
        RotatePoint(bx, by, ox, oy, a, x0, y0);
        WriteCoteTexte(second, x0, y0, H, at);
        c.secondOffsetX = x0 - x1, c.secondOffsetY = y0 - y1;
        c.secondWidth = Ws, c.secondHeight = H;
        // textAngle is overwritten with this text's angle before the second save.
        c.textAngle = at;
        PutCote(n);
    }
    SetEpaisseur(0);
}

void DrawCoteLineaireAssociee(int32_t n, int32_t& erased)
{
    float v1x, v1y, v2x, v2y;
    const int32_t kind = gCoteBlock.current.kind;
    // Kinds 1 to 3 pass through and any other kind as 0. When PlaceCoteOnAttaches fails, nothing
    // is drawn.
    if (!PlaceCoteOnAttaches(n, kind >= 1 && kind <= 3 ? kind : 0, v1x, v1y, v2x, v2y, erased)) return;
    DrawCoteLineaire(n, gCoteBlock.textHeight, gCoteBlock.extensionLines);
    SetEpaisseur(0);
}

}  // namespace korvane
