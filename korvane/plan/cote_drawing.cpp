// DrawCote and what its styles share: the shown value in the drawing unit, the
// number texts, colours, sizes on paper and the attached vertices.
#include "korvane/plan/cote_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "korvane/base/cote_store.h"
#include "korvane/base/records.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/primitives.h"
#include "korvane/graphics/texts.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/model/imperial_lengths.h"
#include "korvane/model/numbers.h"
#include "korvane/model/queries.h"
#include "korvane/plan/plan_drawing.h"
#include "platform/gdi/gdi.h"

namespace korvane {

namespace {

bool UnitIs(const char* unit, const char* code)
{
    return unit[0] == code[0] && unit[1] == code[1];
}

void DefaultDecimales(const char* unit, int32_t& decimals)
{
    if (decimals != -1) return;
    // Only -1 is replaced: "CM" 1, "ME" 3, any other unit 0.
    decimals = UnitIs(unit, "CM") ? 1 : UnitIs(unit, "ME") ? 3 : 0;
}

// Draws dimension n, in its associative form when associative is true.
void DrawCoteForme(int32_t n, bool associative)
{
    // Any slot of the store: the symbol insertion draws from its own scratch slot.
    if (n < 1 || n > kLastCoteSlot) return;
    const TransfoTable& tf = gTransfoTable;
    // zoom is the sheet width over the width of window 1; above 5, dimensions whose contour lies
    // outside the window are skipped.
    const float zoom = gPlanFlags.sheetWidth / (tf.windowXMax[1] - tf.windowXMin[1]);
    GetCote(n);
    const CoteRecord& c = gCoteBlock.current;
    // A status above 100 is not drawn.
    if (c.status > 100) return;
    if (IsObjetVisible(kObjetCote, n) == 0) return;
    if (zoom > 5.0f) {
        int32_t inside = 0;
        IsCoteInFenetre(n, inside);
        if (inside == 0) return;
    }
    // Negative stored values are drawn in font code 3.
    gPlanSettings.fontCode = c.value < 0.0f ? 3 : 1;
    float h = gCoteBlock.textHeight;
    const bool emphasis = c.emphasis == 1;
    if (emphasis) {
        plat::GdiSetBold();
        // Emphasis draws bold with a text height 1.5 times larger; the normal weight is restored
        // only when emphasis was set.
        h *= 1.5f;
    }
    int32_t erased = 0;
    switch (c.kind) {
        case 11:
            DrawCoteRepere(n, h);
            break;
        case 4:
        case 5:
            DrawCoteAngle(n, h);
            break;
        case 6:
            DrawCoteArc(n, h);
            break;
        case 7:
            DrawCoteRayon(n, h);
            break;
        case 8:
        case 9:
        case 10:
            if (associative)
                DrawCoteCumuleeAssociee(n, erased);
            else
                DrawCoteCumulee(n, h);
            break;
        // Kinds 1 to 3, and any kind not listed above, draw as linear dimensions.
        default:
            if (associative)
                DrawCoteLineaireAssociee(n, erased);
            else
                DrawCoteLineaire(n, h, 0);
            break;
    }
    if (emphasis) plat::GdiSetNormalWeight();
}

}  // namespace

void DrawCote(int32_t n)
{
    // The block's associative flag selects the form; DrawCoteSimple always draws the plain one.
    DrawCoteForme(n, gCoteBlock.associative == 1);
}

void DrawCoteSimple(int32_t n)
{
    DrawCoteForme(n, false);
}

void TrimZerosDecimales(const char* text, int32_t width, int32_t& length)
{
    if (gCoteBlock.zeroTrim == 0) return;
    // The used length is held to 0..width before trimming.
    length = std::clamp(length, 0, std::max(width, 0));
    // "12.500" becomes "12.5" and "3.000" becomes "3"; "1.0000" loses only three zeros and stays
    // "1.0".
    for (int k = 0; k < 3 && length > 0 && text[length - 1] == '0'; ++k) --length;
    if (length > 0 && text[length - 1] == '.') --length;
}

void GetDecimalesDefaut(int32_t& decimals)
{
    DefaultDecimales(gPlanSettings.unit, decimals);
}

void GetDecimalesDefautCote(int32_t& decimals)
{
    DefaultDecimales(gCoteBlock.secondUnit, decimals);
}

float CotePapier(float cm)
{
    return PaperLength(cm);
}

float CoteTexteHauteur(float hMm)
{
    return PaperLength(hMm * 0.1f);
}

void SetCoteCouleur(const CoteRecord& c)
{
    // While a picked object is highlighted both colours are 0; colour 0 otherwise draws as 1.
    int32_t colour = gPlumeState.highlight == 1 ? 0 : c.colour == 0 ? 1 : c.colour;
    SetCouleur(colour);
    colour = gPlumeState.highlight == 1 ? 0 : c.colour == 0 ? 1 : c.colour;
    SetCouleurTexte(colour);
}

float CoteSizeFactor(const CoteRecord& c)
{
    // NaN and infinite factors also give 1.
    return c.sizeFactor < 0.001f || !std::isfinite(c.sizeFactor) ? 1.0f : c.sizeFactor;
}

int32_t CoteStyleTens(const CoteRecord& c)
{
    // Style 1234 gives tens 3 and units 4; negative styles use magnitudes, so -56 gives 5 and 6.
    return std::abs(c.style % 100) / 10;
}

int32_t CoteStyleUnits(const CoteRecord& c)
{
    return std::abs(c.style % 10);
}

CoteValeur GetCoteValeur(float mm, int32_t decimals)
{
    CoteValeur r;
    r.v = std::isfinite(mm) ? mm : 0.0f;
    if (UnitIs(gPlanSettings.unit, "CM")) r.v /= 10.0f;
    if (UnitIs(gPlanSettings.unit, "ME")) r.v /= 1000.0f;
    // w is v rounded half up: 1234 mm in "CM" gives v 123.4 and w 123, in "ME" v 1.234 and w 1.
    r.w = TruncateReal(r.v + 0.5f);
    r.d = decimals;
    GetDecimalesDefaut(r.d);
    return r;
}

namespace {

// Blanks before text up to width characters, the width bounded by what is drawn.
void PadLeft(std::string& text, int32_t width)
{
    const size_t wanted = static_cast<size_t>(std::clamp(width, 0, kCoteTexteMax));
    if (text.size() < wanted) text.insert(0, wanted - text.size(), ' ');
}

}  // namespace

int32_t CoteDecimalesLargeur(int32_t w, int32_t d)
{
    // Summed in 64 bits so that large d cannot overflow before the bound: w 123 and d 2 give 6.
    const int64_t width = int64_t{CountDigits(w)} + std::clamp(d, 0, kCoteTexteMax) + 1;
    return static_cast<int32_t>(std::min<int64_t>(width, kCoteTexteMax));
}

std::string FormatDecimales(float v, int32_t d, int32_t width)
{
    d = std::clamp(d, 0, 9);
    if (!std::isfinite(v)) v = 0.0f;
    // Rounded from the value's shortest decimal form, so that 2.25 shows as 2.3.
    char shortest[64], out[96];
    auto s = std::to_chars(shortest, shortest + sizeof shortest, v);
    double x = v;
    // The float is printed in its shortest round-trip form and read back as a double, so the fixed
    // rounding works on that decimal value rather than on the float's longer binary expansion.
    if (s.ec == std::errc()) std::from_chars(shortest, s.ptr, x);
    auto r = std::to_chars(out, out + sizeof out, x, std::chars_format::fixed, d);
    // If the fixed conversion fails the text is "0".
    std::string text = r.ec == std::errc() ? std::string(out, r.ptr) : std::string("0");
    PadLeft(text, width);
    return text;
}

std::string FormatEntier(int32_t w, int32_t width)
{
    char out[16];
    auto r = std::to_chars(out, out + sizeof out, w);
    std::string text(out, r.ptr);
    PadLeft(text, width);
    return text;
}

std::string FormatPiedsPouces(float mm)
{
    char text[64];
    int32_t n = 0;
    FormatLengthFeetInches(mm, text, static_cast<int32_t>(sizeof text), n);
    return std::string(text, static_cast<size_t>(std::clamp(n, 0, static_cast<int32_t>(sizeof text))));
}

std::string FormatCoteNombre(const CoteValeur& value)
{
    if (UnitIs(gPlanSettings.unit, "IN")) return FormatPiedsPouces(value.v);
    // Whole values get no padding here.
    if (value.d <= 0) return FormatEntier(value.w, 0);
    std::string text = FormatDecimales(value.v, value.d, CoteDecimalesLargeur(value.w, value.d));
    int32_t length = static_cast<int32_t>(text.size());
    TrimZerosDecimales(text.data(), length, length);
    text.resize(static_cast<size_t>(length));
    return text;
}

float MeasureCoteTexte(const std::string& text, float height)
{
    float w = 0.0f;
    int32_t zero = 0;
    // Texts longer than kCoteTexteMax are measured only up to that length.
    const int32_t n = static_cast<int32_t>(std::min<size_t>(text.size(), kCoteTexteMax));
    GetTexteLargeur(text.data(), n, n, gPlanSettings.fontCode, height, w, zero);
    return w;
}

void WriteCoteTexte(const std::string& text, float x, float y, float height, float angle)
{
    const int32_t n = static_cast<int32_t>(std::min<size_t>(text.size(), kCoteTexteMax));
    // An empty text sets no attributes and writes nothing.
    if (n == 0) return;
    SetTexteAttribs(x, y, 0.8f * height, height, angle);
    WriteTexte(text.data(), n, n);
}

bool GetCoteAttache(const CoteRecord& c, int32_t which, float& x, float& y)
{
    const int32_t e = which == 1 ? c.attach1Elem : c.attach2Elem;
    const int32_t i = which == 1 ? c.attach1Vertex : c.attach2Vertex;
    // The element must be numbered 1..count (count held to kMaxElems) and have a positive status.
    if (e < 1 || e > std::clamp(gElemTable.count, 0, kMaxElems) || gElemTable.status[e] <= 0) return false;
    if (i > gElemTable.vertexCount[e]) return false;
    if (i <= 0) {
        x = c.x[which - 1], y = c.y[which - 1];
        return true;
    }
    GetElemVertex(x, y, i, e);
    return true;
}

bool PlaceCoteOnAttaches(int32_t n, int32_t form, float& v1x, float& v1y, float& v2x, float& v2y,
                         int32_t& erased)
{
    erased = 0;
    CoteRecord& c = gCoteBlock.current;
    if (!GetCoteAttache(c, 1, v1x, v1y) || !GetCoteAttache(c, 2, v2x, v2y)) {
        c.status = 0;
        PutCote(n);
        erased = 1;
        return false;
    }
    if (form == 1) {
        // Form 1: P1 and P2 take the vertices' x and P3's y.
        c.x[0] = v1x, c.y[0] = c.y[2], c.x[1] = v2x, c.y[1] = c.y[2];
    } else if (form == 2) {
        c.x[0] = c.x[2], c.y[0] = v1y, c.x[1] = c.x[2], c.y[1] = v2y;
    } else if (form == 3) {
        const float theta0 = GetVectorAngle(c.y[1] - c.y[0], c.x[1] - c.x[0]);
        const float cs = std::cos(theta0), sn = std::sin(theta0);
        const float u1 = (v1x - c.x[2]) * cs + (v1y - c.y[2]) * sn;
        const float u2 = (v2x - c.x[2]) * cs + (v2y - c.y[2]) * sn;
        c.x[0] = c.x[2] + u1 * cs, c.y[0] = c.y[2] + u1 * sn;
        // Form 3 projects each vertex onto the line through P3 along the old P1-to-P2 direction:
        // direction 0, P3 (0, 10) and V1 (5, 3) give P1 (5, 10).
        c.x[1] = c.x[2] + u2 * cs, c.y[1] = c.y[2] + u2 * sn;
    } else {
        c.x[0] = v1x, c.y[0] = v1y, c.x[1] = v2x, c.y[1] = v2y;
    }
    PutCote(n);
    return true;
}

float CoteDirection(float fromX, float fromY, float toX, float toY)
{
    float a = GetVectorAngle(toY - fromY, toX - fromX);
    // Directions within 0.001 of 0 snap to 0, so a slightly negative one does not become almost 2
    // pi.
    if (std::fabs(a) <= 0.001f) a = 0.0f;
    if (a < 0.0f) a += 2.0f * Pi();
    return a;
}

void CoteOuverture(float end1, float end2, float pick, float& start, float& sweep)
{
    const float lo = std::min(end1, end2), hi = std::max(end1, end2);
    start = lo, sweep = hi - lo;
    // When pick lies outside lo..hi the other opening is taken: ends 1 and 2 with pick 3 give
    // start 2 and sweep 2 pi - 1.
    if (pick < lo || pick > hi) start = hi, sweep = 2.0f * Pi() - (hi - lo);
}

bool GetCoteAngleArc(const CoteRecord& c, float& radius, float& start, float& sweep)
{
    radius = GetDistance(c.x[0], c.y[0], c.x[3], c.y[3]);
    // The negated comparisons also reject NaN distances.
    if (!(radius >= 0.1f) || !(GetDistance(c.x[0], c.y[0], c.x[1], c.y[1]) >= 0.1f) ||
        !(GetDistance(c.x[0], c.y[0], c.x[2], c.y[2]) >= 0.1f))
        return false;
    const float a2 = CoteDirection(c.x[0], c.y[0], c.x[1], c.y[1]);
    const float a3 = CoteDirection(c.x[0], c.y[0], c.x[2], c.y[2]);
    const float a4 = CoteDirection(c.x[0], c.y[0], c.x[3], c.y[3]);
    if (a2 == a3) return false;  // no opening between the arms: not a turn of 360 degrees
    CoteOuverture(a2, a3, a4, start, sweep);
    return sweep > 0.0f;
}

bool GetCoteArcCentre(const CoteRecord& c, float& cx, float& cy)
{
    const float ux = c.x[1] - c.x[0], uy = c.y[1] - c.y[0];
    const float vx = c.x[2] - c.x[1], vy = c.y[2] - c.y[1];
    const float lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (!(lu >= 0.1f) || !(lv >= 0.1f) || !std::isfinite(lu * lv)) return false;
    // A cross product small relative to the two lengths means the three points lie nearly on one
    // line.
    if (std::fabs(ux * vy - uy * vx) <= 1.0e-4f * lu * lv) return false;
    // The perpendicular bisectors of P1P2 and P2P3 cross at the centre.
    const float m1x = (c.x[0] + c.x[1]) / 2.0f, m1y = (c.y[0] + c.y[1]) / 2.0f;
    const float m2x = (c.x[1] + c.x[2]) / 2.0f, m2y = (c.y[1] + c.y[2]) / 2.0f;
    int32_t flag = 0;
    // Preset to NaN, so a result IntersectSegments leaves unset fails the finiteness check below.
    float x = std::nanf(""), y = std::nanf("");
    // Each bisector runs from its midpoint along its segment turned a quarter turn, (-uy, ux) and
    // (-vy, vx).
    IntersectSegments(m1x, m1y, m1x - uy, m1y + ux, m2x, m2y, m2x - vy, m2y + vx, flag, x, y);
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    cx = x, cy = y;
    return true;
}

}  // namespace korvane
