// The title-block logos and the small utilities kept beside them.
#include "korvane/graphics/logos.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "korvane/base/gdi_boxes.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/line_hatches.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/primitives.h"
#include "korvane/model/elem_geometry.h"

namespace korvane {

namespace {

// The artwork, in hundredths of a paper centimetre at size 1. Logo A: three
// closed contours of 9, 7 and 5 points (an octagon, a hexagon and a square set
// in one another), each starting with a pen-up.
// Logo B: 110 points, of which the first 109 carry pen codes (12 stroke starts,
// 13 polylines: the fifth goes on from the end of the fourth), a band of
// geometric marks in a frame; the 110th is the reference point and is not drawn.
// Its 9 closed contours, by first and last point, are what the fill or the
// hatch covers: the marks, not the frame nor the square inside the first mark.
constexpr int16_t kLogoAX[] = {192, 138, 62, 8,   8,   62,  138, 192, 192, 162, 131,
                               69,  38,  69, 131, 162, 121, 79,  79,  121, 121};
constexpr int16_t kLogoAY[] = {138, 192, 192, 138, 62,  8,   8,   62, 138, 100, 154,
                               154, 100, 46,  46,  100, 121, 121, 79, 79,  121};
constexpr int16_t kLogoBX[] = {
    111, 81,  39,  9,   9,   39,  81,  111,  111,  30,  90,   90,   30,  30,  250, 243,  225, 200, 175,
    157, 150, 157, 175, 200, 225, 243, 250,  270,  270, 300,  320,  340, 370, 370, 350,  350, 330, 310,
    290, 290, 280, 275, 270, 270, 270, 400,  460,  460, 400,  400,  480, 540, 510, 480,  648, 635, 613,
    587, 565, 552, 552, 565, 587, 613, 635,  648,  648, 745,  732,  700, 668, 655, 668,  700, 732, 745,
    760, 800, 800, 760, 760, 860, 831, 816,  821,  845, 875,  899,  904, 889, 860, 1008, 998, 978, 954,
    931, 916, 912, 922, 942, 966, 989, 1004, 1008, 20,  1020, 1020, 20,  20,  520};
constexpr int16_t kLogoBY[] = {121, 151, 151, 121, 79,  49,  49,  79,  121, 70,  70,  130, 130, 70,  100, 125,
                               143, 150, 143, 125, 100, 75,  57,  50,  57,  75,  100, 50,  150, 150, 110, 150,
                               150, 50,  50,  115, 75,  75,  115, 50,  50,  50,  50,  50,  30,  50,  50,  150,
                               150, 50,  50,  50,  150, 50,  113, 135, 148, 148, 135, 113, 87,  65,  52,  52,
                               65,  87,  113, 100, 132, 145, 132, 100, 68,  55,  68,  100, 50,  50,  150, 150,
                               50,  145, 134, 108, 78,  58,  58,  77,  108, 134, 145, 105, 123, 135, 138, 130,
                               115, 95,  77,  65,  62,  70,  85,  105, 20,  20,  180, 180, 20,  100};
// Pen codes of logo B, one per drawn point, passed unchanged to MovePlume. DrawLogoA's outline
// walk uses 1 to begin a stroke and 2 to draw on, and this table follows that pattern.
constexpr int16_t kLogoBPen[] = {1, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2,
                                 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                                 2, 1, 2, 2, 2, 2, 1, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                                 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2,
                                 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2};
// 1-based first and last table indices of each closed contour. Each span goes through
// ContourPoints into 16-entry buffers, and the longest, 28 to 43, fills all 16.
constexpr int16_t kLogoBContours[9][2] = {{1, 9},   {15, 27}, {28, 43}, {46, 50}, {51, 54},
                                          {55, 67}, {68, 76}, {82, 91}, {92, 104}};
// 1-based spans of logo A's contours, 9, 7 and 5 points long.
constexpr int32_t kLogoAContours[3][2] = {{1, 9}, {10, 16}, {17, 21}};
// Run lengths walked back to back from point 1 by DrawLogoTrait: 9 + 7 + 5 = 21 covers every point
// of logo A.
constexpr int32_t kLogoATraitLengths[] = {9, 7, 5};
// The 13 runs of logo B add up to 109, so the trait stops before the reference point. The longest
// run, 16, fits DrawLogoTrait's buffers.
constexpr int32_t kLogoBTraitLengths[] = {9, 5, 13, 16, 2, 5, 4, 13, 9, 5, 10, 13, 5};
// These sizes are what the 21 contour points, the 1..109 drawing loop and the trait runs index up
// to.
static_assert(sizeof kLogoAX / sizeof kLogoAX[0] == 21 && sizeof kLogoBX / sizeof kLogoBX[0] == 110);
static_assert(sizeof kLogoBPen / sizeof kLogoBPen[0] == 109);

// Table point i (from 1) in world units: v / (f x 100) x scale, turned about (x0, y0).
struct LogoFrame {
    // Origin of the logo in world units, size factor, and turn in radians.
    float x0, y0, scale, angle;
    // i counts from 1. Example: a table value of 200 at scale 1 is 2 paper centimetres, converted
    // to world units by PaperLength; the (dx, dy) offset is then turned by angle about (x0, y0)
    // through RotatePoint.
    void Place(const int16_t* xs, const int16_t* ys, int32_t i, float& x, float& y) const
    {
        const float dx = PaperLength(static_cast<float>(xs[i - 1]) / 100.0f) * scale;
        const float dy = PaperLength(static_cast<float>(ys[i - 1]) / 100.0f) * scale;
        RotatePoint(x0, y0, dx, dy, angle, x, y);
    }
};

// The points first..last of a contour in world units.
int32_t ContourPoints(const LogoFrame& frame, const int16_t* xs, const int16_t* ys, int32_t first,
                      int32_t last, float* x, float* y)
{
    // Writes last - first + 1 points from index 0, so first 10 and last 16 fill x[0..6] and return
    // 7. The caller's arrays must hold that many.
    int32_t n = 0;
    for (int32_t i = first; i <= last; ++i, ++n) frame.Place(xs, ys, i, x[n], y[n]);
    return n;
}

void DrawLogoTrait(const LogoFrame& frame, const int16_t* xs, const int16_t* ys, const int32_t* lengths,
                   int32_t count)
{
    // 16 is the longest run in either length table.
    float x[16], y[16];
    int32_t first = 1;
    for (int32_t k = 0; k < count; ++k) {
        // Each run starts where the previous one ended, and each is drawn as its own polyline.
        const int32_t n = ContourPoints(frame, xs, ys, first, first + lengths[k] - 1, x, y);
        DrawPolyligne(n, x, y);
        first += lengths[k];
    }
}

// Right-aligns text in the last width characters of buffer; a value too wide
// for them is a field of asterisks.
void PutRight(std::string& buffer, size_t width, const char* text, size_t length)
{
    // Start of the value field. MessageBuffer adds width spaces past the caption, so the buffer is
    // never shorter than width. A value that fits replaces only its own length at the end, leaving
    // spaces in front: width 10 and "123" give seven spaces, then 123.
    const size_t at = buffer.size() - width;
    if (length > width)
        buffer.replace(at, width, width, '*');
    else
        buffer.replace(buffer.size() - length, length, text, length);
}

std::string MessageBuffer(const char* text, int32_t length, int32_t n, size_t width)
{
    // n is clamped to 0..4096 caption characters, so a negative n gives an empty caption.
    const int32_t count = std::clamp(n, 0, 4096);
    std::string buffer(static_cast<size_t>(count) + width, ' ');
    // At most min(n, length) characters of text are copied, and none for a null text; the rest of
    // the caption stays spaces. Example: n 20 and length 5 give 5 characters, 15 spaces, then the
    // value field.
    const int32_t copied = text == nullptr ? 0 : std::clamp(std::min(count, length), 0, count);
    buffer.replace(0, static_cast<size_t>(copied), text == nullptr ? "" : text, static_cast<size_t>(copied));
    return buffer;
}

}  // namespace

void DrawLogoA(float x0, float y0, float size, float angle, int32_t fillMode, int32_t widthCode)
{
    // In DXF output the layer colour is set to 30 for the logo and put back at the end, so later
    // drawing keeps its own colour.
    const bool dxf = gSortieMode == kSortieDxf;
    const int32_t savedDxfColour = gDxfCalqueState.colour;
    if (dxf) gDxfCalqueState.colour = 30;
    SetCouleur(10);
    SetEpaisseur(widthCode);
    const LogoFrame frame{x0, y0, size, angle};
    // Hatch spacing of 0.15 paper centimetres, in world units.
    const float spacing = PaperLength(0.15f);
    float x[16], y[16];
    for (int32_t c = 0; c < 3; ++c) {
        const int32_t n =
            ContourPoints(frame, kLogoAX, kLogoAY, kLogoAContours[c][0], kLogoAContours[c][1], x, y);
        // Each contour is outlined with pen moves before any fill, so the outline appears in every
        // fill mode.
        MovePlume(1, x[0], y[0]);
        for (int32_t i = 1; i < n; ++i) MovePlume(2, x[i], y[i]);
        // Mode 1 fills through FillZone. Mode 2 crosses vertical (1.5708 rad) and horizontal hatch
        // lines at width code 4. Any other mode keeps the outline only.
        if (fillMode == 1) {
            FillZone(n, x, y, 10, 1.5708f);
        } else if (fillMode == 2) {
            HatchLignes(x, y, n, 1.5708f, spacing, 4);
            HatchLignes(x, y, n, 0.0f, spacing, 4);
            if (c == 2) HatchLignes(x, y, n, 0.0f, spacing, 4);
        }
    }
    if (dxf) gDxfCalqueState.colour = savedDxfColour;
}

void DrawLogoB(float x0, float y0, float size, float angle, int32_t fillMode, int32_t widthCode)
{
    // Unlike logo A, logo B changes no DXF layer colour.
    SetCouleur(1);
    SetEpaisseur(widthCode);
    const LogoFrame frame{x0, y0, size, angle};
    // Only the 109 pen-coded points are drawn; the 110th, the reference point, is never placed.
    for (int32_t i = 1; i <= 109; ++i) {
        float x, y;
        frame.Place(kLogoBX, kLogoBY, i, x, y);
        MovePlume(kLogoBPen[i - 1], x, y);
    }
    if (fillMode != 1 && fillMode != 2) return;
    const float spacing = PaperLength(0.1f);
    float x[16], y[16];
    // Only the nine listed contours are filled or hatched, with one FillZone or one pair of hatch
    // passes each.
    for (const auto& contour : kLogoBContours) {
        const int32_t n = ContourPoints(frame, kLogoBX, kLogoBY, contour[0], contour[1], x, y);
        if (fillMode == 1) {
            FillZone(n, x, y, 0, 1.5708f);
        } else {
            HatchLignes(x, y, n, 1.5708f, spacing, 4);
            HatchLignes(x, y, n, 0.0f, spacing, 4);
        }
    }
}

void DrawLogoATrait(float x0, float y0, float angle)
{
    // Size 1, and no SetCouleur or SetEpaisseur call: the trait uses whatever colour and width are
    // current.
    DrawLogoTrait(LogoFrame{x0, y0, 1.0f, angle}, kLogoAX, kLogoAY, kLogoATraitLengths, 3);
}

void DrawLogoBTrait(float x0, float y0, float angle)
{
    DrawLogoTrait(LogoFrame{x0, y0, 1.0f, angle}, kLogoBX, kLogoBY, kLogoBTraitLengths, 13);
}

void ShowMessageReel(const char* text, int32_t length, int32_t n, float value)
{
    std::string buffer = MessageBuffer(text, length, n, 15);
    char number[64];
    // Fixed notation with 5 decimals: 3.14159 gives "3.14159", 7 characters, right-aligned after 8
    // spaces in the 15-character field. A value with nine integer digits fills the field exactly,
    // and anything longer shows as asterisks.
    const auto [end, error] = std::to_chars(number, number + sizeof number, static_cast<double>(value),
                                            std::chars_format::fixed, 5);
    // When to_chars fails, the length is taken as 64, which exceeds the field width, so PutRight
    // writes asterisks and never reads the number.
    const size_t used = error == std::errc{} ? static_cast<size_t>(end - number) : sizeof number;
    PutRight(buffer, 15, number, used);
    GdiMessage(buffer.data(), static_cast<int32_t>(buffer.size()));
}

void ShowMessageEntier(const char* text, int32_t length, int32_t n, int32_t value)
{
    std::string buffer = MessageBuffer(text, length, n, 10);
    char number[16];
    // 16 characters hold any int32_t, so the error is not checked. The minimum, "-2147483648", is
    // 11 characters and shows as asterisks in the 10-character field.
    const auto [end, error] = std::to_chars(number, number + sizeof number, value);
    PutRight(buffer, 10, number, static_cast<size_t>(end - number));
    GdiMessage(buffer.data(), static_cast<int32_t>(buffer.size()));
}

void CountChiffres(float value, int32_t& count)
{
    // Counts the powers of ten 1, 10, 100, ... that do not exceed |value|. Example: 5 exceeds 1
    // but not 10, giving count 1; exactly 10 gives 2; 0.5 gives 0. NaN gives 0, and an infinite
    // value stops after 50 powers with count 50.
    count = 0;
    const double v = std::fabs(static_cast<double>(value));
    if (std::isnan(v)) return;
    double p = 1.0;
    for (int32_t k = 0; k < 50; ++k, p *= 10.0) {
        if (v < p) return;
        if (v == p) {
            ++count;
            return;
        }
        ++count;
    }
}

void EvaluateExpression(const char* text, int32_t length, float& value, int32_t& error)
{
    // At most 20 numbers of at most 10 characters: further numbers (and the
    // operators before them) are left out, further characters of a number too.
    constexpr int32_t kMaxTokens = 20, kMaxTokenChars = 10;
    value = 0.0f;
    error = 0;
    std::string tokens[kMaxTokens];
    char operators[kMaxTokens];
    int32_t tokenCount = 0, operatorCount = 0;
    bool inToken = false;
    // A null text or a non-positive length yields no characters, so the value stays 0.
    const int32_t end = text == nullptr ? 0 : std::clamp(length, 0, 80);
    for (int32_t i = 0; i < end; ++i) {
        const char c = text[i];
        // Digits and points build a number. Any other character ends it, and characters other than
        // the four operators are otherwise ignored, so "2 + 3" reads as 2+3.
        if ((c >= '0' && c <= '9') || c == '.') {
            if (!inToken) {
                // A 21st number ends the scan, so nothing after it is read.
                if (tokenCount == kMaxTokens) break;  // no room for another number
                ++tokenCount;
                inToken = true;
            }
            std::string& token = tokens[tokenCount - 1];
            // Characters past the tenth are dropped: "12345678901" reads as 1234567890.
            if (static_cast<int32_t>(token.size()) < kMaxTokenChars) token += c;
            continue;
        }
        inToken = false;
        if (c == 'x' || c == '/' || c == '+' || c == '-') {
            // An operator before any number gets a 0 in front, so "-5" evaluates as 0 - 5.
            if (tokenCount == 0) tokens[tokenCount++] = "0";
            if (operatorCount < kMaxTokens) operators[operatorCount++] = c;
        }
    }
    // Without an operator, even a single number leaves the value at 0.
    if (tokenCount == 0 || operatorCount == 0) return;
    // Digits accumulate into whole. The first point sets scale to 1, and each later digit
    // multiplies it by 10, so "12.5" is 125 / 10. ".5" gives 0.5, "5." gives 5, and later points
    // are skipped, so "1.2.3" gives 1.23.
    const auto number = [](const std::string& token) {
        double whole = 0.0, scale = 0.0;
        for (const char c : token) {
            if (c == '.') {
                if (scale == 0.0) scale = 1.0;
                continue;
            }
            whole = whole * 10.0 + (c - '0');
            if (scale != 0.0) scale *= 10.0;
        }
        return static_cast<float>(scale != 0.0 ? whole / scale : whole);
    };
    float result = number(tokens[0]);
    // Operators pair with numbers by position, not by adjacency, and surplus operators are
    // ignored. "2+3x4" is (2+3) x 4 = 20, and "5+-3" uses only the + to give 8.
    for (int32_t k = 0; k < operatorCount && k + 1 < tokenCount; ++k) {
        const float next = number(tokens[k + 1]);
        switch (operators[k]) {
            case '+':
                result += next;
                break;
            case '-':
                result -= next;
                break;
            case 'x':
                result *= next;
                break;
            // Only '/' reaches here, since the scan stores no other operator.
            default:
                if (next == 0.0f)
                    error = 1;
                else
                    result /= next;
        }
    }
    value = result;
}

}  // namespace korvane
