// The pill outline: which pixels of a button's box take the mouse, and its edges.
#include "start/pill_region.h"

#include <gtest/gtest.h>

namespace {

TEST(PillRegion, HitTestOfCornersEdgesAndCentre)
{
    struct Size {
        int32_t w, h;
    };
    // The launcher's two button sizes.
    for (const Size size : {Size{318, 49}, Size{130, 33}}) {
        // r is the radius of the rounded ends, half the height: 24 for a height of 49 and 16 for
        // 33. The point (r, 0) is where the straight top edge starts.
        const int32_t w = size.w, h = size.h, r = h / 2;
        const start::Region pill = start::MakePillRegion(w, h);
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        struct Point {
            int32_t x, y;
            bool inside;
            const char* where;
        };
        // The four corners fall outside the rounded ends, as does (3, 3), which is inside the box.
        // The tips at mid-height and the middles of the top and bottom rows are inside. One pixel
        // past the box on any side is outside.
        const Point points[] = {
            {w / 2, h / 2, true, "centre"},
            {0, 0, false, "top-left corner"},
            {w - 1, 0, false, "top-right corner"},
            {0, h - 1, false, "bottom-left corner"},
            {w - 1, h - 1, false, "bottom-right corner"},
            {3, 3, false, "inside the box, outside the left curve"},
            {0, h / 2, true, "left tip"},
            {w - 1, h / 2, true, "right tip"},
            {w / 2, 0, true, "top edge"},
            {w / 2, h - 1, true, "bottom edge"},
            {r, 0, true, "where the top edge meets the left curve"},
            {w / 2, h, false, "below the box"},
            {-1, h / 2, false, "left of the box"},
            {w, h / 2, false, "right of the box"},
        };
        for (const Point& p : points) EXPECT_EQ(pill.Contains(p.x, p.y), p.inside) << p.where;
        // The extents equal the whole w by h box, because the tips and the straight edges reach
        // every border of it.
        const cairo_rectangle_int_t box = pill.Extents();
        EXPECT_EQ(box.x, 0);
        EXPECT_EQ(box.y, 0);
        EXPECT_EQ(box.width, w);
        EXPECT_EQ(box.height, h);
    }
}

TEST(PillRegion, EdgesFollowTheOutline)
{
    const start::Region pill = start::MakePillRegion(130, 33);
    // A positive width in EdgeOf takes the top-left outline, and a negative width takes the
    // bottom-right. The magnitude is the band's thickness, so at column 65 width 1 holds row 0
    // only, and width 2 holds rows 0 and 1.
    const start::Region topLeft = start::EdgeOf(pill, 1);
    const start::Region bottomRight = start::EdgeOf(pill, -1);
    EXPECT_TRUE(topLeft.Contains(65, 0));
    EXPECT_FALSE(topLeft.Contains(65, 1));
    EXPECT_FALSE(topLeft.Contains(65, 32));
    EXPECT_TRUE(topLeft.Contains(0, 16));
    EXPECT_TRUE(bottomRight.Contains(65, 32));
    EXPECT_FALSE(bottomRight.Contains(65, 31));
    EXPECT_TRUE(bottomRight.Contains(129, 16));
    EXPECT_FALSE(bottomRight.Contains(65, 16));
    const start::Region wide = start::EdgeOf(pill, 2);
    EXPECT_TRUE(wide.Contains(65, 1));
    EXPECT_FALSE(wide.Contains(65, 2));
}

TEST(PillRegion, DegenerateSizesGiveNoPixels)
{
    // A zero width or a zero height gives an empty region.
    EXPECT_TRUE(cairo_region_is_empty(start::MakePillRegion(0, 20).Get()));
    EXPECT_TRUE(cairo_region_is_empty(start::MakePillRegion(20, 0).Get()));
    // Narrower than it is high: the two half ellipses overlap, still within the box.
    const start::Region narrow = start::MakePillRegion(10, 30);
    const cairo_rectangle_int_t box = narrow.Extents();
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.width, 10);
    // The centre (5, 15) stays inside even when the two ends overlap.
    EXPECT_TRUE(narrow.Contains(5, 15));
}

}  // namespace
