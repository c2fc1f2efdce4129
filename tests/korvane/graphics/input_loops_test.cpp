/*
 * Tests the rubber-band and preview shapes of the input loops. Each shape is drawn on the
 * fixture's recording device between a start point and a cursor in device pixels, with a width.
 * The device is cleared before each shape, so only that shape's line primitives are counted and
 * their end points checked. A last test checks that a cursor size word of zero reads back as 100.
 */
#include "korvane/graphics/input_loops.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "graphics_fixture.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

TEST_F(GraphicsTest, RubberShapesDrawBetweenTheStartAndTheCursor)
{
    struct Case {
        int32_t shape;
        size_t lines;    // line primitives
        int32_t x0, y0;  // first point of the first line, when lines > 0
        int32_t x1, y1;  // its last point
    };
    // S = (100, 100), C = (300, 100), width 40: the left normal points up.
    const Case cases[] = {
        {4, 1, 100, 100, 300, 100},   {504, 1, 100, 100, 300, 100}, {5, 4, 100, 100, 300, 100},
        {505, 4, 100, 100, 300, 100}, {8, 2, 100, 120, 300, 120},   {80, 2, 100, 100, 300, 100},
        {81, 2, 100, 100, 300, 100},  {2, 0, 0, 0, 0, 0},           {15, 0, 0, 0, 0, 0},
    };
    // With S = (100, 100), C = (300, 100) and width 40: codes 4 and 504 draw one line, 5 and 505
    // four lines, 8, 80 and 81 two lines, and 2 and 15 none. Code 8's first line sits 20 pixels
    // (half the width) off the axis, at y 120.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        device.Clear();
        DrawRubberShape(c.shape, 100, 100, 300, 100, 40);
        const auto lines = device.OfKind(DrawnPrimitive::Line);
        ASSERT_EQ(lines.size(), c.lines);
        // Shapes that draw nothing have no end points to check.
        if (c.lines == 0) continue;
        EXPECT_EQ(lines[0].x.front(), c.x0);
        EXPECT_EQ(lines[0].y.front(), c.y0);
        EXPECT_EQ(lines[0].x.back(), c.x1);
        EXPECT_EQ(lines[0].y.back(), c.y1);
    }
    // The second parallel: -w/2 for 8, -w for 80, +w for 81.
    const struct {
        // Second parallel with width 40 at y = 100: code 8 gives 100 - 20 = 80, code 80 gives 100
        // - 40 = 60, and code 81 gives 100 + 40 = 140.
        int32_t shape, y;
    } seconds[] = {{8, 80}, {80, 60}, {81, 140}};
    for (const auto& s : seconds) {
        device.Clear();
        DrawRubberShape(s.shape, 100, 100, 300, 100, 40);
        const auto lines = device.OfKind(DrawnPrimitive::Line);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].y.front(), s.y) << s.shape;
        EXPECT_EQ(lines[1].y.back(), s.y) << s.shape;
    }
    // The rectangle goes round its four corners.
    device.Clear();
    // The cursor at (300, 200) and width 0 give distinct corners. The sides end, in order, at
    // (300, 100), (300, 200), (100, 200) and back at S.
    DrawRubberShape(505, 100, 100, 300, 200, 0);
    const auto rect = device.OfKind(DrawnPrimitive::Line);
    ASSERT_EQ(rect.size(), 4u);
    const int32_t corners[4][2] = {{300, 100}, {300, 200}, {100, 200}, {100, 100}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rect[i].x.back(), corners[i][0]);
        EXPECT_EQ(rect[i].y.back(), corners[i][1]);
    }
}

TEST_F(GraphicsTest, PreviewShapesDrawInThePlanBetweenTheTwoPoints)
{
    // 12: an arrow from S whose shaft ends at C; 11: the rounded frame along S-C;
    // other codes above 10 draw nothing.
    device.Clear();
    // The arrow passes through plan coordinates, so its tip and its leftmost point are only
    // required within one pixel of C and S.
    DrawRubberShape(12, 100, 100, 300, 100, 0);
    auto lines = device.OfKind(DrawnPrimitive::Line);
    ASSERT_FALSE(lines.empty());
    EXPECT_NEAR(lines.back().x.back(), 300, 1);
    EXPECT_NEAR(lines.back().y.back(), 100, 1);
    int32_t leftmost = 1000;
    for (const auto& line : lines)
        for (const int32_t x : line.x) leftmost = std::min(leftmost, x);
    EXPECT_NEAR(leftmost, 100, 1);

    device.Clear();
    // The frame's rightmost pixel must reach C's x of 300, within one pixel.
    DrawRubberShape(511, 100, 100, 300, 100, 0);
    lines = device.OfKind(DrawnPrimitive::Line);
    ASSERT_FALSE(lines.empty());
    int32_t rightmost = -1000;
    for (const auto& line : lines)
        for (const int32_t x : line.x) rightmost = std::max(rightmost, x);
    EXPECT_NEAR(rightmost, 300, 1);

    for (const int32_t shape : {13, 40, 15}) {
        device.Clear();
        DrawRubberShape(shape, 100, 100, 300, 100, 0);
        EXPECT_TRUE(device.OfKind(DrawnPrimitive::Line).empty()) << shape;
    }
}

TEST(CursorSizeWord, ZeroMeans100)
{
    // Any nonzero size such as 40 is kept as given.
    SetCursorSizeWord(0);
    EXPECT_EQ(CursorSizeWord(), 100);
    SetCursorSizeWord(40);
    EXPECT_EQ(CursorSizeWord(), 40);
}

}  // namespace
}  // namespace korvane
