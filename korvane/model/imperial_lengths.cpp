// Feet-and-inches texts and rounding (see imperial_lengths.h).
#include "korvane/model/imperial_lengths.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_number.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/records.h"
#include "korvane/model/numbers.h"

namespace korvane {

namespace {

constexpr float kEighth = 3.175f;
constexpr float kThirtySecond = 0.79375f;
constexpr float kSixtyFourth = 0.396875f;
// More feet digits than this set tooLong_, so the whole text comes out as asterisks.
constexpr int32_t kMaxFeetDigits = 5;

// Builds a feet-and-inches text in a buffer of its own, then copies it into the
// caller's text when it fits the width (asterisks otherwise).
class InchText {
   public:
    // Appends the decimal digits of v at length_ with std::to_chars, so the digits do not depend
    // on the locale.
    void Number(int32_t v)
    {
        const auto r = std::to_chars(buffer_ + length_, buffer_ + sizeof buffer_, v);
        length_ = static_cast<int32_t>(r.ptr - buffer_);
    }
    // A character that finds the buffer full is dropped, and tooLong_ is set so that Put writes
    // asterisks.
    void Char(char c)
    {
        if (length_ < static_cast<int32_t>(sizeof buffer_))
            buffer_[length_++] = c;
        else
            tooLong_ = true;
    }
    // Zero feet writes nothing, so a length under a foot begins with its inches; 3 feet gives 3'-.
    void Feet(int32_t feet)
    {
        if (feet <= 0) return;
        if (CountDigits(feet) > kMaxFeetDigits) tooLong_ = true;
        Number(feet);
        Char('\'');
        Char('-');
    }
    // The blank keeps the fraction apart from the inches, as in 3 3/8.
    void Fraction(int32_t numerator, int32_t denominator)
    {
        Char(' ');
        Number(numerator);
        Char('/');
        Number(denominator);
    }
    // The text is written from its first character and nothing past length_ is touched; a width of
    // 0 or below leaves n as the caller set it.
    void Put(char* text, int32_t width, int32_t& n) const
    {
        if (width <= 0) return;
        if (tooLong_ || length_ > width) {
            std::fill(text, text + width, '*');
            n = width;
            return;
        }
        std::copy(buffer_, buffer_ + length_, text);
        n = length_;
    }

   private:
    char buffer_[48];
    int32_t length_ = 0;
    bool tooLong_ = false;
};

}  // namespace

// Rounds to the nearest eighth and splits by 96 eighths a foot and 8 an inch. For 1000 mm: 1000 /
// 3.175 = 314.96, plus 0.5 truncates to 315; feet 3 (288), rest 27, inches 3, e 3, giving 3'-3
// 3/8".
void FormatLengthFeetInches(float length, char* text, int32_t width, int32_t& n)
{
    if (gCoteBlock.precision == 1) return FormatLengthFeetInchesFine(length, text, width, n);
    n = 0;
    // The negated test also sends NaN here, with n = 0 and the text left as it was.
    if (!(length > 0.0f)) return;
    const int32_t eighths = TruncateReal(length / kEighth + 0.5f);
    const int32_t feet = eighths / 96;
    const int32_t rest = eighths - 96 * feet;
    const int32_t inches = rest / 8;
    int32_t e = rest - 8 * inches;
    InchText t;
    t.Feet(feet);
    t.Number(inches);
    if (e > 0) {
        // Halves e and d together while e is even: 4/8 becomes 1/2, 6/8 becomes 3/4, and an odd e
        // stays over 8. Since e lies in 1..7, the loop always ends.
        int32_t d = 8;
        while (e % 2 == 0) e /= 2, d /= 2;
        t.Fraction(e, d);
    }
    t.Char('"');
    t.Put(text, width, n);
}

// Each remainder is cut to whole feet, then whole inches, in millimetres; a remainder under 1/32
// inch is dropped, and one just under a whole foot or inch is carried up.
void FormatLengthFeetInchesFine(float length, char* text, int32_t width, int32_t& n)
{
    n = 0;
    if (!(length > 0.0f)) return;
    int32_t feet = TruncateReal(length / kMmPerFoot);
    float r = length - static_cast<float>(feet) * kMmPerFoot;
    if (r > 0.0f && r < kThirtySecond) r = 0.0f;
    if (r > 304.0f && r < 305.8f) ++feet, r = 0.0f;
    int32_t inches = TruncateReal(r / kMmPerInch);
    r -= static_cast<float>(inches) * kMmPerInch;
    if (r > 0.0f && r < kThirtySecond) r = 0.0f;
    if (r > 24.0f && r < 26.0f) ++inches, r = 0.0f;
    InchText t;
    t.Feet(feet);
    t.Number(inches);
    // Rounds to 64ths, takes an odd count down to even (so at most 32nds), then reduces. For r =
    // 10 mm: 10 / 0.396875 = 25.2, plus 0.5 truncates to 25, taken to 24; 24/64 reduces to 3/8.
    if (r > kThirtySecond) {
        int32_t k = TruncateReal(r / kSixtyFourth + 0.5f);
        if (k % 2 != 0) --k;
        int32_t d = 64;
        while (k > 0 && k % 2 == 0) k /= 2, d /= 2;
        t.Fraction(k, d);
    }
    t.Char('"');
    t.Put(text, width, n);
}

// For 3'-3 3/8": f = 2, q = 9, s = 7; the blank at 5 becomes the end of the inches, the dash after
// the foot mark is skipped, and feet 3, inches 3 and 3/8 add up to 1000.125 mm.
void ParseLengthFeetInches(char* text, int32_t& n, float& length)
{
    length = 0.0f;
    float sign = 1.0f;
    if (n >= 1 && text[0] == '-') {
        std::copy(text + 1, text + n, text);
        --n;
        sign = -1.0f;
    }
    // Positions counted from 1; 0 when absent.
    auto find = [&](char c) {
        for (int32_t k = 1; k <= n; ++k)
            if (text[k - 1] == c) return k;
        return 0;
    };
    auto read = [&](int32_t from, int32_t width, int32_t& value) {
        return width >= 0 && from >= 1 && from - 1 + width <= n &&
               ReadFixedInt(text + from - 1, width, value);
    };
    int32_t f = find('\''), q = find('"');
    const int32_t s = find('/');
    if (f > 1) {
        int32_t feet = 0;
        if (!read(1, f - 1, feet)) return;
        length = static_cast<float>(feet) * kMmPerFoot;
    }
    bool blankEndsInches = false;
    if (q > 1) {
        // With a fraction before the inch mark, the last blank between the foot mark and the slash
        // ends the inches, and the denominator then stops before the closing mark.
        if (s > 2 && s < q) {
            for (int32_t k = s; k >= f + 1; --k) {
                if (text[k - 1] != ' ') continue;
                q = k;
                blankEndsInches = true;
                break;
            }
        }
        if (f + 1 <= n && text[f] == '-') ++f;
        int32_t inches = 0;
        if (!read(f + 1, q - 1 - f, inches)) return;
        length += static_cast<float>(inches) * kMmPerInch;
    }
    if (s > 1) {
        int32_t numerator = 0, denominator = 0;
        if (!read(q + 1, s - 1 - q, numerator)) return;
        if (!read(s + 1, blankEndsInches ? n - 1 - s : n - s, denominator)) return;
        // A zero or negative denominator returns before the division, keeping feet and inches
        // without the sign.
        if (denominator < 1) return;
        length += static_cast<float>(numerator) / static_cast<float>(denominator) * kMmPerInch;
    }
    length *= sign;
}

// The loop stops at 8 digits, so limit never passes 10^8; 12345 passes the limits 10 through
// 10,000 and gives 5.
int32_t CountDigits(int32_t v)
{
    int32_t digits = 1;
    for (int32_t limit = 10; digits < 8 && v >= limit; limit *= 10) ++digits;
    return digits;
}

// For x = 1234 and step 50: 24.68 + 0.5 truncates to 25, giving 1250. The product is formed in 64
// bits and clamped, so a large quotient saturates rather than overflowing.
void RoundToStep(float x, int32_t& r, int32_t step)
{
    if (step == 0) {
        r = TruncateReal(x + 0.5f);
        return;
    }
    const int64_t k = TruncateReal(x / static_cast<float>(step) + 0.5f);
    r = static_cast<int32_t>(std::clamp<int64_t>(k * step, INT32_MIN, INT32_MAX));
}

void RoundValue(float& x, int32_t keep)
{
    // NaN and infinities are left as they are; 2.5 becomes 3 and -2.5 becomes trunc(-2.0) = -2.
    if (keep == 0 && std::isfinite(x)) x = std::trunc(x + 0.5f);
}

// Precision counts decimals for "MM"; "CM" adds one and "ME" three, so precision 0 in metres shows
// whole millimetres. An unknown unit writes the length with no decimals.
void FormatLongueurUnite(float length, char* text, int32_t width, int32_t& n, int32_t& flag)
{
    flag = 0;
    n = 0;
    const char* unit = gPlanSettings.unit;
    if (FieldEquals(unit, "IN", 2)) return FormatLengthFeetInches(length, text, width, n);
    const int32_t precision = gCoteBlock.precision;
    float v = length;
    int32_t d = 0;
    if (FieldEquals(unit, "CM", 2)) {
        v = length / 10.0f, d = precision + 1;
    } else if (FieldEquals(unit, "ME", 2)) {
        v = length / 1000.0f, d = precision + 3;
    } else if (FieldEquals(unit, "MM", 2)) {
        d = precision;
    }
    d = std::clamp(d, 0, 30);
    const int32_t i = TruncateReal(v);
    n = CountDigits(i);
    if (v == std::trunc(v) || d == 0) {
        n = std::min(n, width);
        WriteFixedIntField(text, n, i);
        return;
    }
    // The field is the integer digits, d decimals and the point, capped at width; 1234.5 mm in
    // "CM" at precision 0 gives 123.45 in a 5-character field with 1 decimal.
    n = std::min(n + d + 1, width);
    WriteFixedField(text, n, v, d);
}

}  // namespace korvane
