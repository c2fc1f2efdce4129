// The fixed-width number writer (see fixed_number.h).
#include "korvane/base/fixed_number.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace korvane {
namespace {

constexpr int32_t kMaxDecimals = 30;

// Writes the value rounded to decimals (sign, digits and decimal point) into
// out, which holds at least kNumberChars characters; answers the length.
constexpr size_t kNumberChars = kFixedNumberChars;

// Of the decimal numbers with k decimals, the one nearest the float (in units of
// 10^-k): 1 when it lies strictly within the float's rounding interval (half the
// spacing either way, so the float is what it reads back as), 0 when none does,
// -1 when one lies on the interval's edge (left to the general way). x10k and
// halfSpacing10k are the value and half the spacing times 10^k, exact in double.
int NearestWithDecimals(double x10k, double halfSpacing10k, long long& nearest)
{
    nearest = std::llround(x10k);
    const double distance = std::fabs(static_cast<double>(nearest) - x10k);
    if (distance == 0.5 || distance == halfSpacing10k) return -1;
    return distance < halfSpacing10k ? 1 : 0;
}

// The common cases of FormatRounded with 2 decimals of a float, without its
// shortest-decimal text; false when neither applies (the caller then takes the
// general way). Products of a float by 10, 100 or 1,000 are exact in double.
// - The shortest text lies within the float's rounding interval, at most half
//   the spacing of floats above it away. When no 2-decimal rounding boundary
//   lies that near, the shortest text and the exact value round alike, without
//   a tie: the rounded exact value is the result. This holds for nine values
//   in ten, whole numbers and the coordinates of a drawing among them, and takes
//   a product and a truncation: it is tried first.
// - When the interval lies within one decade and holds a number of 0, 1 or 2
//   decimals, the first of them found, fewest decimals first, is the shortest
//   text: it is the result, as it stands.
bool FormatTwoDecimals(char* out, float value, size_t& length)
{
    const float magnitude = std::fabs(value);
    if (!(magnitude >= 1.0e-30f && magnitude < 8388608.0f)) return false;
    const double exact = magnitude;
    const double hundreds = exact * 100.0;
    // The spacing above the float, one unit of its last place: 2^(exponent - 23).
    const uint64_t exponent = std::bit_cast<uint32_t>(magnitude) >> 23;
    const double spacing = std::bit_cast<double>((exponent - 127 - 23 + 1023) << 52);
    const auto whole = static_cast<long long>(hundreds);
    const double fraction = hundreds - static_cast<double>(whole);
    long long hundredths = -1;
    if (std::fabs(fraction - 0.5) > 50.0 * spacing) {
        hundredths = fraction > 0.5 ? whole + 1 : whole;
    } else {
        if (exact - std::nextafter(magnitude, 0.0f) != spacing)
            return false;  // a power of two: uneven interval
        double decade = 1.0e-7;
        while (decade * 10.0 <= exact) decade *= 10.0;
        if (!(exact - spacing >= decade && exact + spacing < decade * 10.0)) return false;
        double scale = 1.0;
        for (long long toHundredths : {100, 10, 1}) {
            long long nearest = 0;
            const int found = NearestWithDecimals(exact * scale, spacing * scale / 2.0, nearest);
            if (found < 0) return false;
            if (found > 0) {
                hundredths = nearest * toHundredths;
                break;
            }
            scale *= 10.0;
        }
        if (hundredths < 0) return false;
    }
    length = 0;
    if (std::signbit(value) && hundredths != 0) out[length++] = '-';
    // Integer digits without leading zeros: a value below 1 has none.
    if (hundredths >= 100) {
        const auto result = std::to_chars(out + length, out + kNumberChars, hundredths / 100);
        length = static_cast<size_t>(result.ptr - out);
    }
    out[length++] = '.';
    out[length++] = static_cast<char>('0' + hundredths / 10 % 10);
    out[length++] = static_cast<char>('0' + hundredths % 10);
    return true;
}

template <typename Real>
size_t FormatRounded(char* out, Real value, int32_t decimals)
{
    if constexpr (std::is_same_v<Real, float>) {
        size_t length = 0;
        if (decimals == 2 && FormatTwoDecimals(out, value, length)) return length;
    }
    bool negative = false;
    if (!std::isfinite(value)) value = 0;
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    if (std::signbit(value)) {  // -0.0 too: its digits must not carry the sign
        negative = true;
        value = -value;
    }
    // Shortest decimal form of the value, in plain notation: "123.456", "0.005", "7".
    char text[kNumberChars - kMaxDecimals - 8];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    const size_t textLength = static_cast<size_t>(result.ptr - text);
    size_t point = 0;
    while (point < textLength && text[point] != '.') ++point;
    const char* fraction = text + std::min(point + 1, textLength);
    const size_t fractionLength = textLength - std::min(point + 1, textLength);

    // Kept digits, with room for a carry in front: integer part, then `decimals`
    // fraction digits (padded with zeros).
    char digits[kNumberChars];
    size_t n = 1;
    digits[0] = '0';
    for (size_t i = 0; i < point; ++i) digits[n++] = text[i];
    for (int32_t i = 0; i < decimals; ++i)
        digits[n++] = static_cast<size_t>(i) < fractionLength ? fraction[i] : '0';
    // Half up: the first dropped digit decides.
    if (static_cast<size_t>(decimals) < fractionLength && fraction[decimals] >= '5') {
        size_t i = n;
        while (i-- > 0) {
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
        }
    }
    // Integer digits without leading zeros; a value below 1 has none when it has decimals.
    const size_t integerEnd = n - static_cast<size_t>(decimals);
    size_t first = 0;
    while (first < integerEnd && digits[first] == '0') ++first;
    bool zero = first == integerEnd;
    for (size_t i = integerEnd; i < n && zero; ++i) zero = digits[i] == '0';
    size_t length = 0;
    if (negative && !zero) out[length++] = '-';
    if (first == integerEnd && decimals == 0) out[length++] = '0';
    for (size_t i = first; i < integerEnd; ++i) out[length++] = digits[i];
    if (decimals > 0) {
        out[length++] = '.';
        for (size_t i = integerEnd; i < n; ++i) out[length++] = digits[i];
    }
    return length;
}

template <typename Real>
void AppendReal(std::string& out, Real value, int32_t width, int32_t decimals)
{
    char number[kNumberChars];
    const size_t length = FormatRounded(number, value, decimals);
    if (static_cast<int64_t>(length) < width) out.append(static_cast<size_t>(width) - length, ' ');
    out.append(number, length);
}

}  // namespace

void AppendFixed(std::string& out, float value, int32_t width, int32_t decimals)
{
    AppendReal(out, value, width, decimals);
}

void AppendFixed(std::string& out, double value, int32_t width, int32_t decimals)
{
    AppendReal(out, value, width, decimals);
}

size_t WriteFixedNumber(char* out, float value, int32_t decimals)
{
    return FormatRounded(out, value, decimals);
}

size_t WriteFixedInt(char* out, int64_t value, int32_t width)
{
    char digits[20];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const auto length = static_cast<size_t>(result.ptr - digits);
    size_t n = 0;
    while (n + length < static_cast<size_t>(std::clamp(width, 0, kFixedIntChars))) out[n++] = ' ';
    std::memcpy(out + n, digits, length);
    return n + length;
}

void AppendFixedInt(std::string& out, int64_t value, int32_t width)
{
    char buffer[kFixedIntChars];
    const size_t length = WriteFixedInt(buffer, value, width);
    if (static_cast<int64_t>(length) < width) out.append(static_cast<size_t>(width) - length, ' ');
    out.append(buffer, length);
}

namespace {

bool PutInField(char* out, int32_t width, const char* number, size_t length)
{
    if (width <= 0) return false;
    if (static_cast<int64_t>(length) > width) {
        std::fill(out, out + width, '*');
        return false;
    }
    const size_t pad = static_cast<size_t>(width) - length;
    std::fill(out, out + pad, ' ');
    std::copy(number, number + length, out + pad);
    return true;
}

}  // namespace

bool WriteFixedField(char* out, int32_t width, float value, int32_t decimals)
{
    char number[kNumberChars];
    return PutInField(out, width, number, FormatRounded(number, value, decimals));
}

bool WriteFixedIntField(char* out, int32_t width, int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return PutInField(out, width, buffer, static_cast<size_t>(result.ptr - buffer));
}

std::string FormatFixed(float value, int32_t width, int32_t decimals)
{
    std::string out;
    AppendFixed(out, value, width, decimals);
    return out;
}

std::string FormatFixed(double value, int32_t width, int32_t decimals)
{
    std::string out;
    AppendFixed(out, value, width, decimals);
    return out;
}

std::string FormatFixedInt(int64_t value, int32_t width)
{
    std::string out;
    AppendFixedInt(out, value, width);
    return out;
}

}  // namespace korvane
