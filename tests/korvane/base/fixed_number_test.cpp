#include "korvane/base/fixed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
