// The fixed-width number writer (see fixed_number.h).
#include "korvane/shell/fixed_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace korvane {
namespace {

constexpr int32_t kMaxDecimals = 30;

// Appends the value rounded to decimals: sign, digits and decimal point.
template <typename Real>
void AppendRounded(std::string& out, Real value, int32_t decimals)
{
    bool negative = false;
    if (!std::isfinite(value)) value = 0;
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    if (std::signbit(value)) {  // -0.0 too: its digits must not carry the sign
        negative = true;
        value = -value;
    }
    // Shortest decimal form of the value, in plain notation: "123.456", "0.005", "7".
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t point = text.find('.');
    std::string digits(text.substr(0, point));  // integer digits
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);

    // Kept digits: integer part followed by `decimals` fraction digits (padded with zeros).
    for (int32_t i = 0; i < decimals; ++i)
        digits += static_cast<size_t>(i) < fraction.size() ? fraction[static_cast<size_t>(i)] : '0';
    // Half up: the first dropped digit decides.
    if (static_cast<size_t>(decimals) < fraction.size() && fraction[static_cast<size_t>(decimals)] >= '5') {
        size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                break;
            }
        }
    }
    const size_t newIntegerCount = digits.size() - static_cast<size_t>(decimals);  // one more after a carry
    std::string_view integer(digits.data(), newIntegerCount);
    std::string_view kept(digits.data() + newIntegerCount, static_cast<size_t>(decimals));
    // No leading zeros; a value below 1 has no integer digit when it has decimals.
    while (!integer.empty() && integer.front() == '0') integer.remove_prefix(1);
    const bool zero = integer.empty() && kept.find_first_not_of('0') == std::string_view::npos;
    if (zero) negative = false;
    if (negative) out += '-';
    if (integer.empty() && decimals == 0) out += '0';
    out += integer;
    if (decimals > 0) {
        out += '.';
        out += kept;
    }
}

template <typename Real>
void AppendReal(std::string& out, Real value, int32_t width, int32_t decimals)
{
    std::string number;
    AppendRounded(number, value, decimals);
    if (static_cast<int64_t>(number.size()) < width)
        out.append(static_cast<size_t>(width) - number.size(), ' ');
    out += number;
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
