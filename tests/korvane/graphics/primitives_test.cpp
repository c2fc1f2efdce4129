// Drawing primitives and arcs through the recording device: dashes, arrowheads,
// circles and arcs in their styles, chord ellipses, the rectangle codes and the
// point tests.
#include "korvane/graphics/primitives.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics_fixture.h"
#include "korvane/base/records.h"
#include "korvane/graphics/line_hatches.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/model/numbers.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

// At 1/50 a paper length k is k / 0.002 plan units.
constexpr float kPaper = 500.0f;

TEST_F(GraphicsTest, DashedLineOnScreenTakesItsDashFromTheWindowAndGrowsWithTheWidth)
{
    SelectTransfo(1);
    const float dash = (gTransfoTable.windowXMax[1] - gTransfoTable.windowXMin[1]) / 120.0f;
    struct Case {
        int32_t width;
        float dash, gap;
    } cases[] = {{0, dash, dash}, {5, 2 * dash, 2 * dash}, {7, 3 * dash, 4.5f * dash}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SetEpaisseur(c.width);
        device.Clear();
        DrawLigneTiret(0.0f, 100.0f, 600.0f, 100.0f, 1.0f);  // the argument does not count on screen
        const auto lines = device.OfKind(DrawnPrimitive::Line);
        const int32_t expected = static_cast<int32_t>(std::ceil(600.0f / (c.dash + c.gap)));
        EXPECT_EQ(static_cast<int32_t>(lines.size()), expected);
        ASSERT_GE(lines.size(), 2u);
        // Device pixels are 1.25 plan units.
        EXPECT_NEAR((lines[0].x[1] - lines[0].x[0]) * 1.25f, c.dash, 1.5f);
        EXPECT_NEAR((lines[1].x[0] - lines[0].x[0]) * 1.25f, c.dash + c.gap, 1.5f);
    }
    EXPECT_EQ(gPlumeState.lineStyle, 1);
}

TEST_F(GraphicsTest, DashedAndAxisLinesAreOneTypedEntityInDxf)
{
    gSortieMode = kSortieDxf;
    SetDxfCalque("MURS");
    DrawLigneTiret(1, 2, 3, 4, 10.0f);
    DrawLigneAxe(5, 6, 7, 8, 10.0f);
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].lineType, "TIRET");
    EXPECT_EQ(lines[0].layer, "MURS");
    EXPECT_EQ(lines[0].x1, 1.0f);
    EXPECT_EQ(lines[0].y2, 4.0f);
    EXPECT_EQ(lines[1].lineType, "AXE");
    EXPECT_EQ(lines[1].x2, 7.0f);
}

TEST_F(GraphicsTest, AxisLineGapIsAtLeastItsPaperMinimum)
{
    SelectTransfo(1);
    SetEpaisseur(0);
    // Dash 60: a third would be 20, below 0.3 paper units (150 plan units).
    DrawLigneAxe(0.0f, 10.0f, 1000.0f, 10.0f, 60.0f);
    const auto lines = device.OfKind(DrawnPrimitive::Line);
    ASSERT_GE(lines.size(), 3u);
    // Long dash of 60, a gap of 50, a short dash of 50, then the next period at 210.
    EXPECT_NEAR((lines[0].x[1] - lines[0].x[0]) * 1.25f, 60.0f, 1.5f);
    EXPECT_NEAR((lines[1].x[0] - lines[0].x[1]) * 1.25f, 50.0f, 1.5f);
    EXPECT_NEAR((lines[1].x[1] - lines[1].x[0]) * 1.25f, 50.0f, 1.5f);
    EXPECT_NEAR((lines[2].x[0] - lines[0].x[0]) * 1.25f, 210.0f, 1.5f);
}

TEST_F(GraphicsTest, DashedLinesOfNoLengthOrBrokenDashesStayBounded)
{
    SelectTransfo(1);
    DrawLigneTiret(10, 10, 10.05f, 10, 5.0f);
    DrawLigneAxe(10, 10, 10.05f, 10, 5.0f);
    EXPECT_TRUE(device.OfKind(DrawnPrimitive::Line).empty());
    DrawLigneAxe(0, 10, 500, 10, 0.0f);           // no dash: drawn solid
    DrawLigneAxe(0, 20, 500, 20, std::nanf(""));  // nor a dash that is not a number
    EXPECT_EQ(device.OfKind(DrawnPrimitive::Line).size(), 2u);
}

TEST_F(GraphicsTest, DimensionArrowheadShrinksToItsRoomOrLeavesOnlyTheTick)
{
    gSortieMode = kSortieDxf;
    const float full = 0.3f * kPaper;
    struct Case {
        float room, length;
        size_t lines;
    } cases[] = {{3 * full, full, 4},
                 {3 * full - 1, full / 2, 4},
                 {1.2f * full, full / 2, 4},
                 {1.2f * full - 1, full / 4, 4},
                 {0.6f * full - 1, 0.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        device.Clear();
        float length = -1.0f;
        DrawFlecheCote(100.0f, 100.0f, 0.0f, c.room, length);
        EXPECT_FLOAT_EQ(length, c.length);
        EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfLine).size(), c.lines);
    }
    device.Clear();
    float length = 0.0f;
    DrawFlecheCotePleine(100.0f, 100.0f, 0.0f, 1000.0f, length);
    EXPECT_FLOAT_EQ(length, full);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfLine).size(), 8u);
}

TEST_F(GraphicsTest, CirclesAndArcsAreDxfEntitiesInTheirLineTypes)
{
    gSortieMode = kSortieDxf;
    SetDxfCalque("AXES");
    DrawCercleArc(10, 20, 5, 1, 0.0f, 2.0f * Pi(), 1);
    DrawCercleArc(10, 20, 5, 3, 0.0f, 2.0f * Pi(), 1);
    DrawCercleArc(10, 20, 5, 12, 0.5f, 2.0f * Pi() - 0.001f, 1);
    DrawCercleArc(10, 20, 5, 10, 0.0f, 1.0f, 1);  // no such style
    DrawCercleArc(10, 20, 5, 15, 0.0f, 1.0f, 1);
    DrawCercleArc(10, 20, 0.05f, 1, 0.0f, 1.0f, 1);  // too small
    const auto circles = device.OfKind(DrawnPrimitive::DxfCircle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].lineType, "");
    EXPECT_EQ(circles[0].layer, "AXES");
    EXPECT_EQ(circles[0].height, 5.0f);
    EXPECT_EQ(circles[1].lineType, "AXE");
    const auto arcs = device.OfKind(DrawnPrimitive::DxfArc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].lineType, "TIRET");
    EXPECT_NEAR(arcs[0].startDegrees, 0.5f * 180.0f / 3.14159f, 1e-3);
    EXPECT_NEAR(arcs[0].endDegrees, (0.5f + 2.0f * Pi() - 0.001f) * 180.0f / 3.14159f, 1e-3);
    EXPECT_TRUE(device.OfKind(DrawnPrimitive::DxfLine).empty());
}

TEST_F(GraphicsTest, ArcChordsFollowTheStyleOnScreen)
{
    SelectTransfo(1);
    gPlanSettings.arcFactor = 5.0f;  // chords of 10 degrees
    const float sweep = 95.0f * Pi() / 180.0f;
    // A solid arc of 95 degrees: nine chords, then the last to the end point.
    DrawCercleArc(500, 375, 200, 1, 0.0f, sweep, 1);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::Line).size(), 10u);
    // A dashed arc draws every other chord and ends with a draw; style 12 adds the centre cross.
    device.Clear();
    DrawCercleArc(500, 375, 200, 12, 0.0f, sweep, 1);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::Line).size(), 4u + 1u + 2u);
    // A dashed full circle ends with a pen-up instead.
    device.Clear();
    DrawCercleArc(500, 375, 200, 1, 0.0f, 2.0f * Pi(), 1);
    const size_t solid = device.OfKind(DrawnPrimitive::Line).size();
    device.Clear();
    DrawCercleArc(500, 375, 200, 2, 0.0f, 2.0f * Pi(), 1);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::Line).size(), (solid - 1) / 2);
}

TEST_F(GraphicsTest, ArcWalksStayBoundedWhateverTheArcStep)
{
    SelectTransfo(1);
    for (float factor : {0.0f, -3.0f, std::nanf(""), 1.0e-9f}) {
        device.Clear();
        gPlanSettings.arcFactor = factor;
        DrawCercleArc(500, 375, 200, 1, 0.0f, 2.0f * Pi(), 1);
        DrawSegmentArc(300, 375, 700, 375, 100, 1, 0.0f, 2.0f * Pi());
        const auto lines = device.OfKind(DrawnPrimitive::Line);
        EXPECT_GT(lines.size(), 10u);
        EXPECT_LT(lines.size(), 200u);
    }
}

TEST_F(GraphicsTest, ChordEllipseLiesOnItsAxesAndIsAnArcInDxf)
{
    gSortieMode = kSortieDxf;
    DrawSegmentArc(0, 0, 4, 0, 2, 1, 0.0f, 2.0f * Pi());
    DrawSegmentArc(0, 0, 0.15f, 0, 2, 1, 0.0f, 2.0f * Pi());  // chord too short
    DrawSegmentArc(0, 0, 4, 0, 0.05f, 1, 0.0f, 2.0f * Pi());  // too flat
    const auto arcs = device.OfKind(DrawnPrimitive::DxfArc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].x1, 2.0f);
    EXPECT_EQ(arcs[0].height, 2.0f);
    EXPECT_NEAR(arcs[0].startDegrees, 0.0f, 1e-4);
    EXPECT_NEAR(arcs[0].endDegrees, 360.0f, 0.01);

    // On screen every chord point of a flat ellipse lies on it: (x/a)^2 + (y/b)^2 = 1.
    gSortieMode = kSortieEcran;
    SelectTransfo(1);
    device.Clear();
    DrawSegmentArc(100, 375, 900, 375, 100, 3, 0.0f, 2.0f * Pi());
    const auto lines = device.OfKind(DrawnPrimitive::Line);
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) {
        const float x = l.x[1] * 1.25f - 500.0f, y = l.y[1] * 1.25f - 375.0f;
        EXPECT_NEAR(x * x / (400.0f * 400.0f) + y * y / (100.0f * 100.0f), 1.0f, 0.03f);
    }
}

TEST_F(GraphicsTest, RectangleCodes)
{
    gSortieMode = kSortieDxf;
    DrawRectangleCode(100, 100, 50, 20, 0.0f, -1);
    auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].x2, 50.0f);  // mirrored to the negative side of its origin
    device.Clear();
    DrawRectangleCode(100, 100, 50, 20, 0.0f, 0);
    DrawRectangleCode(100, 100, 50, 20, 0.0f, 5);
    EXPECT_TRUE(device.log.empty());
    DrawRectangleCode(100, 100, 50, 20, 0.0f, 2);
    lines = device.OfKind(DrawnPrimitive::DxfLine);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].lineType, "TIRET");

    // Style 99 is outlined and hatched at 45 degrees; the width code is 0 afterwards.
    gSortieMode = kSortieEcran;
    SelectTransfo(1);
    SetEpaisseur(5);
    device.Clear();
    DrawRectangleCode(100, 100, 400, 300, 0.0f, 99);
    EXPECT_GT(device.OfKind(DrawnPrimitive::Line).size(), 4u);
    EXPECT_EQ(gPlumeState.widthCode, 0);
}

TEST_F(GraphicsTest, PolygonHatchKeepsAtMostFiftyCrossingsAPerLine)
{
    gSortieMode = kSortieDxf;
    // A comb of 40 teeth: each hatch line across the teeth meets 80 edges.
    std::vector<float> xs, ys;
    for (int i = 0; i < 40; ++i) {
        xs.insert(xs.end(), {i * 10.0f, i * 10.0f + 5.0f, i * 10.0f + 5.0f, i * 10.0f + 10.0f});
        ys.insert(ys.end(), {0.0f, 100.0f, 0.0f, 0.0f});
    }
    xs.push_back(400.0f), ys.push_back(-10.0f);
    xs.push_back(0.0f), ys.push_back(-10.0f);
    HatchPolygone(xs.data(), ys.data(), static_cast<int32_t>(xs.size()), 0.0f, 20.0f);
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    // Four lines cross the teeth with 25 pairs each, one line the base.
    EXPECT_LE(lines.size(), 4u * 25u + 1u);
    EXPECT_GE(lines.size(), 4u * 20u);
}

TEST(PointInQuadrilatere, CornersSidesInsideAndOutside)
{
    const float x[4] = {0, 10, 10, 0}, y[4] = {0, 0, 10, 10};
    struct Case {
        float px, py;
        int32_t result;
    } cases[] = {{5, 5, 1}, {15, 5, -1}, {10, 5, 1}, {-0.2f, -0.2f, 1}, {-0.3f, -0.3f, -1}, {5, -0.0f, 1}};
    for (const Case& c : cases) {
        const float p[2] = {c.px, c.py};
        int32_t result = 0;
        TestPointInQuadrilatere(x, y, p, result);
        EXPECT_EQ(result, c.result) << c.px << "," << c.py;
    }
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

TEST(EllipseCrossings, SegmentArcAndEllipse)
{
    gPlanSettings.scale = 50;
    const float qx[4] = {-1000, 1000, 1000, -1000}, qy[4] = {0, 0, 1000, 1000};  // the upper half
    // The ellipse x^2/200^2 + y^2/100^2 = 1 and the vertical segment x = 100.
    int32_t flag = 0;
    float x = 0, y = 0;
    IntersectSegmentEllipse(100, -500, 100, 500, 0, 0, 200, 100, 0.0f, qx, qy, flag, x, y);
    EXPECT_EQ(flag, 2);
    EXPECT_NEAR(x, 100.0f, 0.01f);
    EXPECT_NEAR(y, 100.0f * std::sqrt(0.75f), 0.01f);
    // A line that misses: nothing, outputs untouched.
    flag = 0;
    x = y = 7;
    IntersectSegmentEllipse(-500, 300, 500, 310, 0, 0, 200, 100, 0.0f, qx, qy, flag, x, y);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(x, 7.0f);

    // The circle of radius 150 about the origin meets the ellipse at y^2 = (150^2 - 200^2) / (1 - 4) * ...
    const float pa[2] = {0, 0}, pb[2] = {100, 0};
    float start = 0.0f, end = 3.1415927f;
    flag = 0;
    IntersectArcEllipse(pa, pb, 0, 0, 200, 100, 0.0f, 0, 0, 150, start, end, qx, qy, flag, x, y);
    EXPECT_EQ(flag, 2);
    EXPECT_NEAR(x * x / 40000.0f + y * y / 10000.0f, 1.0f, 0.01f);
    EXPECT_NEAR(std::hypot(x, y), 150.0f, 0.5f);
    EXPECT_EQ(end, 2.0f * 3.1415927f);

    // The same ellipse turned by a quarter: four crossings, the last in the upper half kept.
    // A longer A-B gives the finer walk that two curves need.
    const float pc[2] = {2000, 0};
    float xc2 = 0, yc2 = 0, angle2 = 3.1415927f / 2;
    flag = 0;
    IntersectEllipses(pa, pc, 0, 0, 200, 100, 0.0f, xc2, yc2, 200, 100, angle2, qx, qy, flag, x, y);
    EXPECT_EQ(flag, 1);
    EXPECT_NEAR(x * x / 40000.0f + y * y / 10000.0f, 1.0f, 0.02f);
    EXPECT_GT(y, 0.0f);
    EXPECT_NEAR(std::fabs(x), std::fabs(y), 1.0f);
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

TEST_F(GraphicsTest, TextFramesAreClosedOutlines)
{
    gSortieMode = kSortieDxf;
    DrawCadreArrondi(100, 100, 20, 50, 0.0f, 2);  // DXF has no background fill: drawn once
    EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfArc).size(), 2u);
    auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].x2, 150.0f);  // along the bottom to the right end
    EXPECT_FLOAT_EQ(lines[0].y2, 90.0f);
    EXPECT_FLOAT_EQ(lines[1].x2, 100.0f);  // along the top back to the left end
    EXPECT_FLOAT_EQ(lines[1].y2, 110.0f);

    device.Clear();
    DrawCadreBiseaute(100, 100, 20, 0.0f, 1);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfArc).size(), 3u);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfLine).size(), 3u);

    device.Clear();
    DrawCadreLosange(100, 100, 20, 0.0f, 1);
    lines = device.OfKind(DrawnPrimitive::DxfLine);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FLOAT_EQ(lines[3].x2, 100.0f);
    EXPECT_FLOAT_EQ(lines[3].y2, 89.0f);  // back to the first point, shifted by -h/20

    // Leader arrow: head and shaft at width code 3, then width code 0.
    gSortieMode = kSortieEcran;
    SelectTransfo(1);
    SetEpaisseur(6);
    device.Clear();
    DrawFlecheLigne(500, 300, 400, 0.0f);
    const auto drawn = device.OfKind(DrawnPrimitive::Line);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].penSlot, EpaisseurSlot(3));
    EXPECT_EQ(gPlumeState.widthCode, 0);
}

}  // namespace
}  // namespace korvane
