// Dialog units to pixels: the rounding of MulDiv and the conversion of edges.
#include "platform/app/dialog_units.h"

#include <gtest/gtest.h>

namespace {

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero)
{
    struct Case {
        int32_t number, numerator, denominator, expected;
    };
    const Case cases[] = {
        {171, 6, 4, 257},                 // 256.5
        {174, 13, 8, 283},                // 282.75
        {-3, 1, 2, -2},                   // -1.5
        {3, 1, -2, -2},                   // sign from the denominator
        {7, 1, 2, 4},                     // 3.5
        {5, 0, 3, 0},      {5, 1, 0, 0},  // no division by zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(MapDialogRect, ConvertsEdgesSoThatAdjacentControlsStayAdjacent)
{
    // With the dialog font's 6 x 13 base units.
    const plat::Rect window = plat::MapDialogRect({0, 0, 401, 273});
    EXPECT_EQ(window.width, 602);
    EXPECT_EQ(window.height, 444);
    const plat::Rect a = plat::MapDialogRect({21, 184, 87, 20});
    EXPECT_EQ(a.x, 32);
    EXPECT_EQ(a.y, 299);
    EXPECT_EQ(a.width, 130);
    EXPECT_EQ(a.height, 33);
    const plat::Rect below = plat::MapDialogRect({21, 204, 87, 5});
    EXPECT_EQ(below.y, a.y + a.height);
}

}  // namespace
