// The fixed-width number writer (see fixed_number.h).
#include "korvane/base/fixed_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace korvane {
namespace {

constexpr int32_t kMaxDecimals = 30;

// Writes the value rounded to decimals (sign, digits and decimal point) into
// out, which holds at least kNumberChars characters; answers the length.
constexpr size_t kNumberChars = 400;

template <typename Real>
size_t FormatRounded(char* out, Real value, int32_t decimals)
{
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

void AppendFixedInt(std::string& out, int64_t value, int32_t width)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const size_t length = static_cast<size_t>(result.ptr - buffer);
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
