// The dimensions that are not straight lengths: the angle between two arms
// (kinds 4 and 5), the length of an arc through three points (6), a radius
// (7) and a marker that shows two lengths in a small circle (11).
#include "korvane/plan/cote_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "korvane/base/cote_store.h"
#include "korvane/base/records.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/primitives.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/imperial_lengths.h"
#include "korvane/model/length_texts.h"
#include "korvane/model/numbers.h"

namespace korvane {

namespace {

// Appended as a single byte after the angle text, so the per-character width estimate in
// DrawCoteAngle counts the degree sign as one character.
constexpr char kDegre = '\xB0';  // the degree sign of code page 1252

bool UnitIsIn()
{
    // Only the first two characters of the plan unit are compared; in "IN" the arc and its radius
    // are written in feet and inches.
    return gPlanSettings.unit[0] == 'I' && gPlanSettings.unit[1] == 'N';
}

// The text fields after a text written at (x, y): main fields from it, second fields 0.
void WriteBackMain(int32_t n, float x, float y, float width, float height, float angle)
{
    CoteRecord& c = gCoteBlock.current;
    // Offsets are taken relative to P1, so a text placed by hand can be rebuilt from them by
    // WriteCoteTexteAt and follows P1 when P1 moves.
    c.mainOffsetX = x - c.x[0], c.mainOffsetY = y - c.y[0];
    c.mainWidth = width, c.mainHeight = height, c.textAngle = angle;
    // These styles write a single text, so the second text's fields are zeroed.
    c.secondOffsetX = c.secondOffsetY = c.secondWidth = c.secondHeight = 0.0f;
    // Storing the record as slot n keeps these fields for the next drawing and for reads of the
    // slot.
    PutCote(n);
}

// A text at its computed origin, or at P1 plus the stored offset when moved; its fields stored.
void WriteCoteTexteAt(int32_t n, const std::string& text, float x, float y, float H, float angle)
{
    const CoteRecord& c = gCoteBlock.current;
    // With movedText 1 the computed origin is dropped and the stored offset is applied to the
    // current P1.
    if (c.movedText == 1) x = c.x[0] + c.mainOffsetX, y = c.y[0] + c.mainOffsetY;
    WriteCoteTexte(text, x, y, H, angle);
    // The origin actually used is written back, so an unmoved text's stored offset always tracks
    // its computed position.
    WriteBackMain(n, x, y, MeasureCoteTexte(text, H), H, angle);
}

// The digit count and text of a value in the drawing unit, by the arc and radius rules.
std::string ValueText(CoteValeur& value, bool trim)
{
    RoundValue(value.v, value.d);
    // With 0 or fewer decimals the whole value w is written at its own digit count, with no
    // padding.
    if (value.d <= 0) return FormatEntier(value.w, CountDigits(value.w));
    // The width is the digits of w plus d plus one for the point: w 12 and d 2 give 5 characters,
    // enough for "12.35".
    std::string text = FormatDecimales(value.v, value.d, CoteDecimalesLargeur(value.w, value.d));
    // The radius passes trim as true and the arc length as false, so only the radius loses
    // trailing zeros, and only while the zero-trim setting is on.
    if (trim) {
        int32_t length = static_cast<int32_t>(text.size());
        TrimZerosDecimales(text.data(), length, length);
        text.resize(static_cast<size_t>(length));
    }
    return text;
}

// Draws a straight stroke along direction a through (x0, y0), from offset from to offset to along
// that direction; the arc dimension uses it for the tick across an arc end.
void Stroke(float x0, float y0, float a, float from, float to)
{
    float x, y;
    RotatePoint(x0, y0, from, 0.0f, a, x, y);
    MovePlume(1, x, y);
    RotatePoint(x0, y0, to, 0.0f, a, x, y);
    MovePlume(2, x, y);
}

}  // namespace

void DrawCoteAngle(int32_t n, float h)
{
    // Font code 1 for the degree text, in place of the code 3 that DrawCote picks for negative
    // values.
    gPlanSettings.fontCode = 1;
    CoteRecord& c = gCoteBlock.current;
    // -1 means two decimals; any other value is held to 0..3, so 5 gives 3 and -4 gives 0.
    int32_t d = c.decimals == -1 ? 2 : std::clamp(c.decimals, 0, 3);
    float R = 0.0f, start = 0.0f, s = 0.0f;
    const bool arc = GetCoteAngleArc(c, R, start, s);
    SetCoteCouleur(c);
    SetEpaisseur(3);
    // Without an arc nothing is drawn and no text fields are written back; the width still ends at
    // 0.
    if (!arc) {
        SetEpaisseur(0);
        return;
    }
    const float x1 = c.x[0], y1 = c.y[0];
    float ax, ay, used = 0.0f;
    RotatePoint(x1, y1, R, 0.0f, start, ax, ay);
    // The two arrowheads lie along opposite tangents (a quarter turn past start and a quarter turn
    // short of start + s), so they mirror each other at the arc's two ends.
    DrawFlecheCote(ax, ay, start + Pi() / 2.0f, 10000.0f, used);
    DrawCercleArc(x1, y1, R, 1, start, s, 1);
    RotatePoint(x1, y1, R, 0.0f, start + s, ax, ay);
    DrawFlecheCote(ax, ay, start + s - Pi() / 2.0f, 10000.0f, used);
    SetEpaisseur(0);

    // Half a thousandth of a degree is added so that truncation does not lose a unit to float
    // error: 89.9999 becomes 90.0004, and D is 90.
    const float g = s * 180.0f / Pi() + 0.0005f;
    const int32_t D = TruncateReal(g);
    // m is hundredths of a degree in 0..99: g 45.5004 gives TruncateReal(4550.04) 4550, minus
    // 4500, so m is 50.
    const int32_t m = TruncateReal(g * 100.0f) - 100 * D;
    // Hundredths become whole minutes: 50 gives 30, so 45.5 degrees reads "45°30".
    const int32_t M = TruncateReal(static_cast<float>(m) * 60.0f / 100.0f);
    std::string text;
    if (c.style == 1) {
        // The degrees are right-aligned in 3 characters, so 45 becomes " 45" followed by the
        // degree sign.
        text = FormatEntier(D, 3) + kDegre;
        // Minutes below 10 get a leading zero (5 becomes "05"); zero minutes are left out.
        if (M != 0) text += (M < 10 ? "0" : "") + FormatEntier(M, 0);
    } else {
        // The decimals are written from the angle itself: the half-thousandth
        // added for the minutes would show 90 degrees as 90.001.
        const float degrees = s * 180.0f / Pi();
        // With no decimals the degrees are rounded from g (44.6 gives 45); otherwise the width is
        // 4 + d, so 45.5 with d 2 is padded to " 45.50".
        text = d == 0 ? FormatEntier(TruncateReal(g + 0.5f), 3) : FormatDecimales(degrees, d, 4 + d);
        text += kDegre;
    }

    const float H = CoteTexteHauteur(h);
    // The width is estimated at 0.8 H per character, the same ratio that WriteCoteTexte passes
    // with the height; it is used to centre the text on the arc's middle.
    const float tw = static_cast<float>(text.size()) * 0.8f * H;
    const float thm = start + s / 2.0f;
    float ox, oy;
    // Offset 0.1 paper cm outward from the arc and tw / 2 along the tangent; with the text angle a
    // quarter turn clockwise of thm, the text ends tw / 2 on the far side, so it is centred.
    RotatePoint(x1, y1, R + CotePapier(0.1f), tw / 2.0f, thm, ox, oy);
    float angle = thm - Pi() / 2.0f;
    // Near 1.57 (about a quarter turn) either way the text would read upside down, so it is turned
    // half a turn.
    if (angle <= -1.57f || angle >= 1.57f) {
        angle += Pi();
        float mx, my;
        RotatePoint(x1, y1, R, 0.0f, thm, mx, my);
        // Reflecting the origin through the arc's midpoint puts the baseline 0.1 cm inside the arc
        // and reverses the tangential shift, so the turned text, which now grows toward the
        // centre, stays clear of the arc and stays centred.
        ox = 2.0f * mx - ox, oy = 2.0f * my - oy;
    }
    WriteCoteTexteAt(n, text, ox, oy, H, angle);
}

// Arc length from P1 through P2 to P3: P2 fixes the measured radius Ra, and the arc is drawn at
// P4's distance Rd about the circle's centre.
void DrawCoteArc(int32_t n, float h)
{
    CoteRecord& c = gCoteBlock.current;
    SetCoteCouleur(c);
    const int32_t t = CoteStyleTens(c), u = CoteStyleUnits(c);
    SetEpaisseur(3);
    float cx, cy;
    if (!GetCoteArcCentre(c, cx, cy)) {
        SetEpaisseur(0);
        return;
    }
    const float Ra = GetDistance(cx, cy, c.x[1], c.y[1]);
    const float Rd = GetDistance(cx, cy, c.x[3], c.y[3]);
    const float a1 = CoteDirection(cx, cy, c.x[0], c.y[0]);
    const float a2 = CoteDirection(cx, cy, c.x[1], c.y[1]);
    const float a3 = CoteDirection(cx, cy, c.x[2], c.y[2]);
    float start, s;
    // P2's direction chooses which of the two openings between P1 and P3 is measured: ends 0 and
    // pi/2 with P2 at pi give start pi/2 and sweep 3pi/2.
    CoteOuverture(a1, a3, a2, start, s);
    // The length is taken on the measured radius Ra, not on the drawn radius Rd.
    const float La = std::fabs(s) * Ra;

    auto mark = [&](float angle, float arrow) {
        float mx, my;
        RotatePoint(cx, cy, Rd, 0.0f, angle, mx, my);
        // The units digit selects the end mark: 0 an arrowhead, 1 a small circle, 2 a tick; other
        // digits leave the ends bare.
        if (u == 0) {
            float used = 0.0f;
            DrawFlecheCote(mx, my, arrow, La, used);
        } else if (u == 1) {
            DrawCerclePas(mx, my, CotePapier(0.075f), Pi() / 8.0f, 0.0f);
        } else if (u == 2) {
            SetEpaisseur(0);
            // The tick runs along the radius, 0.05 paper cm to each side of the arc, at width 0;
            // width 3 is then restored for the arc.
            Stroke(mx, my, angle, -CotePapier(0.05f), CotePapier(0.05f));
            SetEpaisseur(3);
        }
    };
    mark(start, start + Pi() / 2.0f);
    SetEpaisseur(3);
    DrawCercleArc(cx, cy, Rd, 1, start, s, 1);
    mark(start + s, start + s - Pi() / 2.0f);
    SetEpaisseur(0);

    // The shown length is scaled by the size factor, but the radius text below uses Ra unscaled.
    CoteValeur value = GetCoteValeur(La * CoteSizeFactor(c), c.decimals);
    std::string text, radius;
    if (UnitIsIn()) {
        // GetCoteValeur divides only in "CM" and "ME", so in "IN" v is still millimetres, as
        // FormatPiedsPouces takes.
        text = FormatPiedsPouces(value.v);
        radius = FormatPiedsPouces(Ra);
    } else {
        CoteValeur r = GetCoteValeur(Ra, c.decimals);
        text = ValueText(value, false);
        radius = ValueText(r, true);
    }
    // A symbol of -1 appends the radius after the length, as in "1571 R1000".
    if (c.symbol == -1) text += " R" + radius;

    const float H = CoteTexteHauteur(h);
    // Tens digit 1 sets s1 to -1, which reverses the radial gap and the tangential shift and turns
    // the text a quarter turn the other way from thm, placing it inside the arc.
    const float s1 = t == 1 ? -1.0f : 1.0f;
    const float tw = static_cast<float>(text.size()) * 0.8f * H;
    const float thm = start + s / 2.0f;
    float ox, oy;
    RotatePoint(cx, cy, Rd + s1 * CotePapier(0.05f), s1 * tw / 2.0f, thm, ox, oy);
    WriteCoteTexteAt(n, text, ox, oy, H, thm - s1 * Pi() / 2.0f);
}

void DrawCoteRayon(int32_t n, float h)
{
    CoteRecord& c = gCoteBlock.current;
    SetCoteCouleur(c);
    const float x1 = c.x[0], y1 = c.y[0], x3 = c.x[2], y3 = c.y[2];
    // The shown radius runs from P1 to P3 and is scaled by the size factor; P2's distance Rs from
    // P1 places the leader's end q.
    const float vm = GetDistance(x1, y1, x3, y3) * CoteSizeFactor(c);
    const float Rs = GetDistance(x1, y1, c.x[1], c.y[1]);
    // The inward leader is held between min(2 paper cm, vm) and 4 paper cm.
    const float lmin = std::min(CotePapier(2.0f), vm), lmax = CotePapier(4.0f);
    const float phi = GetVectorAngle(y3 - y1, x3 - x1);
    float qx, qy;
    RotatePoint(x1, y1, Rs, 0.0f, phi, qx, qy);
    float arrow = phi;
    // When Rs is below vm, q lies between the centre and P3; the leader is then clamped to
    // lmin..lmax back from P3 along phi, and the arrow turned half a turn.
    if (Rs < vm) {
        const float d = GetDistance(x3, y3, qx, qy);
        if (d < lmin) qx = x3 - lmin * std::cos(phi), qy = y3 - lmin * std::sin(phi);
        if (d > lmax) qx = x3 - lmax * std::cos(phi), qy = y3 - lmax * std::sin(phi);
        arrow = phi + Pi();
    }
    CoteValeur value = GetCoteValeur(vm, c.decimals);
    RoundValue(value.v, value.d);
    SetEpaisseur(3);
    // In both cases arrow points from P3 toward q, so the line runs from P3 to q.
    DrawFlecheLigne(x3, y3, GetDistance(x3, y3, qx, qy), arrow);
    SetEpaisseur(0);
    // Written with a space after "R", as in "R 250", horizontally from q.
    const std::string text = "R " + FormatCoteNombre(value);
    WriteCoteTexteAt(n, text, qx, qy, CoteTexteHauteur(h), 0.0f);
}

void DrawCoteRepere(int32_t n, float h)
{
    CoteRecord& c = gCoteBlock.current;
    SetCoteCouleur(c);
    const int32_t keptFont = gPlanSettings.fontCode;
    // Font code 20 holds while the frame is drawn; code 1 replaces it before the texts are
    // measured.
    gPlanSettings.fontCode = 20;
    if (c.value == 0.0f) {
        // A size of 0 becomes 0.5 and is stored, so later drawings use the same size.
        c.value = 0.5f;
        PutCote(n);
    }
    const float sz = c.value;
    const float r = CotePapier(sz), r2 = CotePapier(sz - 0.05f);
    const float Ht = CotePapier(h * sz * 0.2f);
    const float x2 = c.x[1], y2 = c.y[1];
    SetEpaisseur(0);
    DrawCercleArc(x2, y2, r, 1, 0.0f, 2.0f * Pi(), 1);
    // A second half circle 0.05 paper cm smaller doubles the upper half (0 to pi).
    DrawCercleArc(x2, y2, r2, 1, 0.0f, Pi(), 1);
    MovePlume(1, x2 - r, y2);
    // The horizontal diameter splits the marker into an upper and a lower field.
    MovePlume(2, x2 + r, y2);

    char field[kLongueurTextChars];
    int32_t length = 0;
    // P1's coordinates, truncated to whole numbers, are the two lengths shown: x above and y
    // below.
    FormatLongueur(TruncateReal(c.x[0]), field, length);
    std::string upper(field, static_cast<size_t>(std::clamp(length, 0, kLongueurTextChars)));
    FormatLongueur(TruncateReal(c.y[0]), field, length);
    std::string lower(field, static_cast<size_t>(std::clamp(length, 0, kLongueurTextChars)));
    // A positive lower value gets a plus sign (120 becomes "+120"); zero and negative values stay
    // as formatted.
    if (c.y[0] > 0.0f) lower.insert(0, 1, '+');
    // The text output draws font codes outside 1 to 7 in code 1: measured so.
    gPlanSettings.fontCode = 1;
    const float W1 = MeasureCoteTexte(upper, Ht), W2 = MeasureCoteTexte(lower, Ht);
    // Each text is centred on the marker: the upper baseline sits a quarter radius above the
    // centre, the lower one half a radius below.
    WriteCoteTexte(upper, x2 - W1 / 2.0f, y2 + r / 4.0f, Ht, 0.0f);
    WriteCoteTexte(lower, x2 - W2 / 2.0f, y2 - r / 2.0f, Ht, 0.0f);
    SetEpaisseur(0);
    gPlanSettings.fontCode = keptFont;
    // The marker has no movable text, so all text fields are zeroed and stored.
    c.mainOffsetX = c.mainOffsetY = c.secondOffsetX = c.secondOffsetY = 0.0f;
    c.mainWidth = c.mainHeight = c.secondWidth = c.secondHeight = c.textAngle = 0.0f;
    PutCote(n);
}

}  // namespace korvane
