#include "korvane/base/fixed_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace korvane;

TEST(FixedNumber, RealsRightAdjustedRoundedHalfUpWithoutLeadingZero)
{
    struct Case {
        double value;
        int width, decimals;
        const char* text;
        bool asFloat;
    };
    const Case cases[] = {
        {297.0, 10, 2, "    297.00", true}, {13350.0, 10, 2, "  13350.00", true},
        {0.25, 10, 2, "       .25", true},  {-0.5, 10, 2, "      -.50", true},
        {-1.5, 10, 2, "     -1.50", true},  {0.125, 6, 2, "   .13", true},  // an exact half goes up
        {-0.125, 6, 2, "  -.13", true},                                     // and away from zero below it
        {0.005, 6, 2, "   .01", true},  // from its decimal form, not its binary value
        {2.675, 6, 2, "  2.68", true},      {0.995, 6, 2, "  1.00", true},  // carry into the integer part
        {99.999, 6, 2, "100.00", true},                                     // carry into a new digit
        {-0.001, 6, 2, "   .00", true},  // no sign on a value that rounds to zero
        {0.0, 6, 2, "   .00", true},        {-0.0, 6, 2, "   .00", true},
        {2.5, 4, 0, "   3", false},         {0.4, 4, 0, "   0", false},
        {-0.4, 4, 0, "   0", false},        {1.0 / 3.0, 8, 4, "   .3333", false},
        {3.0, 5, 1, "  3.0", false},
    };
    for (const Case& c : cases) {
        if (c.asFloat) {
            EXPECT_EQ(FormatFixed(static_cast<float>(c.value), c.width, c.decimals), c.text) << c.value;
        }
        EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text) << c.value;
    }
}

namespace {

// Two decimals the long way: the shortest decimal text of the float, rounded
// half up on its third decimal digit.
std::string ReferenceTwoDecimals(float value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::fixed).ptr;
    std::string digits(text, end);
    const size_t point = digits.find('.');
    std::string whole = point == std::string::npos ? digits : digits.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    fraction.resize(std::max<size_t>(fraction.size(), 3), '0');
    std::string kept = "0" + whole + fraction.substr(0, 2);
    if (fraction[2] >= '5') {
        for (size_t i = kept.size(); i-- > 0;) {
            if (kept[i] != '9') {
                ++kept[i];
                break;
            }
            kept[i] = '0';
        }
    }
    std::string integer = kept.substr(0, kept.size() - 2);
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    const std::string result = integer + "." + kept.substr(kept.size() - 2);
    const bool zero = result.find_first_not_of("0.") == std::string::npos;
    return (std::signbit(value) && !zero ? "-" : "") + result;
}

}  // namespace

// Two decimals of a float (the DXF coordinates) take a short way for most
// values: it must write what the shortest decimal text gives, digit for digit,
// around every rounding boundary and across the magnitudes where it stops.
TEST(FixedNumber, TwoDecimalsOfFloatsMatchTheirShortestDecimalText)
{
    std::mt19937 random(37);
    std::vector<float> values;
    for (int i = 0; i < 200000; ++i) {
        values.push_back(std::uniform_real_distribution<float>(-9000.0f, 9000.0f)(random));
        values.push_back(static_cast<float>(std::uniform_int_distribution<int>(-900000, 900000)(random)) /
                         100.0f);
        // Around a boundary of the second decimal: 3-decimal numbers ending in 5, and their neighbours.
        const float boundary =
            static_cast<float>(std::uniform_int_distribution<int>(-819100, 819100)(random) * 10 + 5) /
            1000.0f;
        values.push_back(boundary);
        values.push_back(std::nextafter(boundary, 0.0f));
        values.push_back(std::nextafter(boundary, 10000.0f));
        // Coordinates of large drawings, where floats are a few thousandths apart
        // or more: any value, quarters and whole numbers, and values near a boundary.
        values.push_back(std::uniform_real_distribution<float>(-3.0e6f, 3.0e6f)(random));
        values.push_back(static_cast<float>(std::uniform_int_distribution<int>(-800000, 800000)(random)) /
                         4.0f);
        const float large =
            static_cast<float>(std::uniform_int_distribution<int>(16384, 300000)(random)) +
            static_cast<float>(std::uniform_int_distribution<int>(0, 99)(random) * 2 + 1) / 200.0f;
        values.push_back(large);
        values.push_back(std::nextafter(large, 0.0f));
        values.push_back(std::nextafter(large, 1.0e7f));
    }
    for (float v :
         {16383.995f, 16384.0f, -16384.005f, 131071.99f, 131072.0f, 65536.01f, 0.0049999f, -0.0049999f,
          1.005f, 1e-30f, 0.01f, 0.0f, -0.0f, 8388607.5f, 8388608.0f, 1.0e7f, 99999.99f, 100000.0f})
        values.push_back(v);
    int wrong = 0;
    for (float v : values) {
        if (FormatFixed(v, 0, 2) != ReferenceTwoDecimals(v) && ++wrong < 10)
            ADD_FAILURE() << std::hexfloat << v << ": " << FormatFixed(v, 0, 2) << " against "
                          << ReferenceTwoDecimals(v);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(FixedNumber, TooWideValuesWidenTheFieldAndNeverLoseDigits)
{
    EXPECT_EQ(FormatFixed(123456789.5, 10, 2), "123456789.50");
    EXPECT_EQ(FormatFixed(-1234567.0f, 10, 2), "-1234567.00");
    EXPECT_EQ(FormatFixed(10000000.0f, 10, 2), "10000000.00");
    EXPECT_EQ(FormatFixed(1e30f, 10, 2), "1000000015047466219876688855040.00");
    EXPECT_EQ(FormatFixedInt(1234567, 6), "1234567");
    EXPECT_EQ(FormatFixedInt(-2147483648LL, 3), "-2147483648");
}

TEST(FixedNumber, NonFiniteValuesAreZero)
{
    EXPECT_EQ(FormatFixed(std::numeric_limits<float>::quiet_NaN(), 10, 2), "       .00");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 6, 1), "    .0");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<float>::infinity(), 3, 0), "  0");
}

TEST(FixedNumber, Integers)
{
    EXPECT_EQ(FormatFixedInt(82, 6), "    82");
    EXPECT_EQ(FormatFixedInt(0, 6), "     0");
    EXPECT_EQ(FormatFixedInt(-5, 3), " -5");
    EXPECT_EQ(FormatFixedInt(7, 0), "7");
    std::string out = "x";
    AppendFixedInt(out, 10, 3);
    AppendFixed(out, 1.5f, 5, 1);
    EXPECT_EQ(out, "x 10  1.5");
}
