// Pen moves, fills and line hatches, through the recording device.
#include "korvane/graphics/pen_moves.h"

#include <gtest/gtest.h>

#include <cstring>

#include "graphics_fixture.h"
#include "korvane/base/strings.h"
#include "korvane/graphics/line_hatches.h"
#include "korvane/graphics/pens.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

TEST_F(GraphicsTest, MovePlumeDrawsSegmentsWithTheCurrentPen)
{
    // Transform 1 maps plan coordinates to device pixels at 0.8, so the plan point (500, 375)
    // lands on (400, 300) in the expected segments below.
    SelectTransfo(1);
    SetCouleur(2);
    SetEpaisseur(5);
    const float xs[3] = {0.0f, 500.0f, 500.0f};
    const float ys[3] = {0.0f, 0.0f, 375.0f};
    // Three points give two segments, one for each consecutive pair.
    DrawPolyligne(3, xs, ys);
    // An unknown pen code draws nothing, so the segment count stays at the two from the polyline.
    MovePlume(3, 10, 10);  // no such pen code
    const auto lines = device.OfKind(DrawnPrimitive::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x, (std::vector<int32_t>{0, 400}));
    EXPECT_EQ(lines[0].y, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(lines[1].x, (std::vector<int32_t>{400, 400}));
    EXPECT_EQ(lines[1].y, (std::vector<int32_t>{0, 300}));
    // Each segment carries the colour set by SetCouleur and the pen slot set by SetEpaisseur(5).
    EXPECT_EQ(lines[0].penColour, 2);
    EXPECT_EQ(lines[0].penSlot, 5);
    EXPECT_EQ(lines[0].slot, plat::GdiDcSlot::Drawing);
}

TEST_F(GraphicsTest, MovePlumeWritesDxfLinesFromThePenPosition)
{
    gSortieMode = kSortieDxf;
    SetDxfCalque("COTES");
    SetCouleur(3);
    // Code 1 only moves the pen to (1, 2). Each code 2 then draws from the last pen position, so
    // two calls give two lines.
    MovePlume(1, 1.0f, 2.0f);
    MovePlume(2, 3.0f, 4.0f);
    MovePlume(2, 5.0f, 6.0f);
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].layer, "COTES");
    EXPECT_EQ(lines[0].dxfColour, 3);
    EXPECT_EQ(lines[0].x1, 1.0f);
    EXPECT_EQ(lines[0].y2, 4.0f);
    // The second line starts where the first one ended, at x 3.
    EXPECT_EQ(lines[1].x1, 3.0f);
    EXPECT_EQ(lines[1].x2, 5.0f);
    EXPECT_TRUE(device.OfKind(DrawnPrimitive::Line).empty());
}

TEST_F(GraphicsTest, HatchLignesOfARectangle)
{
    gSortieMode = kSortieDxf;
    const float xs[4] = {0, 10, 10, 0};
    const float ys[4] = {0, 0, 4, 4};
    // Height 4 with spacing 1 gives trunc(4 / 1 + 1) - 1 = 4 lines. The first sits half a spacing
    // above the lowest y, at 0.5, and the rest follow one spacing apart.
    HatchLignes(xs, ys, 4, 0.0f, 1.0f, 0);
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    ASSERT_EQ(lines.size(), 4u);
    const float levels[4] = {0.5f, 1.5f, 2.5f, 3.5f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(lines[i].y1, levels[i]);
        EXPECT_FLOAT_EQ(lines[i].y2, levels[i]);
        // Two crossings keep the order in which their edges were met.
        EXPECT_FLOAT_EQ(lines[i].x1, 0.0f);
        EXPECT_FLOAT_EQ(lines[i].x2, 10.0f);
    }
    device.Clear();
    // Neither degenerate call may leave any DXF line on the cleared device.
    HatchLignes(xs, ys, 2, 0.0f, 1.0f, 0);  // fewer than 3 points
    HatchLignes(xs, ys, 4, 0.0f, 0.0f, 0);  // no spacing
    EXPECT_TRUE(device.OfKind(DrawnPrimitive::DxfLine).empty());
}

TEST_F(GraphicsTest, HatchLignesZigZagsAcrossAConcaveOutline)
{
    gSortieMode = kSortieDxf;
    // A U shape: each line at the height of the arms crosses four edges.
    const float xs[8] = {0, 30, 30, 20, 20, 10, 10, 0};
    const float ys[8] = {0, 0, 20, 20, 10, 10, 20, 20};
    // Spacing 4 over height 20 puts the levels at 2, then 6, 10, 14 and 18. The level at 10 lies
    // on the inner bottom edge, so the test only bounds the count from below.
    HatchLignes(xs, ys, 8, 0.0f, 4.0f, 0);
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    // Levels 2, 6 (whole width) then 10?, 14, 18 (two arms each).
    ASSERT_GE(lines.size(), 5u);
    // The first line of more than two crossings is sorted descending, the next ascending.
    bool sawDescending = false, sawAscending = false;
    for (const auto& l : lines) {
        // Only levels above the inner bottom edge at 10 cross the two arms.
        if (l.y1 > 10.5f) {
            if (l.x1 > l.x2) sawDescending = true;
            if (l.x1 < l.x2) sawAscending = true;
            // Each arm segment must stay inside one arm and never span the gap between x 10 and x
            // 20.
            EXPECT_TRUE((l.x1 <= 10.0f && l.x2 <= 10.0f) || (l.x1 >= 20.0f && l.x2 >= 20.0f));
        }
    }
    EXPECT_TRUE(sawDescending);
    EXPECT_TRUE(sawAscending);
}

TEST_F(GraphicsTest, HatchBandesShiftsEachBandAcross)
{
    gSortieMode = kSortieDxf;
    const float xs[4] = {0, 10, 10, 0};
    const float ys[4] = {0, 0, 8, 8};
    const float spacing[3] = {4.0f, 1.0f, 0.5f};
    const int32_t style[3] = {1, 1, 1};
    HatchBandes(xs, ys, 4, 0.0f, 3, spacing, style, 0);
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    // trunc(8 / 4 + 1) - 1 = 2 lines per band, at 2 and 6, shifted by 0, 1 and 1.5.
    ASSERT_EQ(lines.size(), 6u);
    // The first band's levels, 2 and 6, recur shifted by 1 for the second band and by 1.5 for the
    // third.
    const float levels[6] = {2.0f, 6.0f, 3.0f, 7.0f, 3.5f, 7.5f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(lines[i].y1, levels[i]) << i;
    // Styles other than 1, 2 and 3 draw nothing.
    device.Clear();
    const int32_t none[1] = {9};
    HatchBandes(xs, ys, 4, 0.0f, 1, spacing, none, 0);
    EXPECT_TRUE(device.OfKind(DrawnPrimitive::DxfLine).empty());
}

TEST_F(GraphicsTest, FillZoneInDxfHatchesPaletteColoursOnly)
{
    gSortieMode = kSortieDxf;
    SetDxfCalque("HACHURES");
    const float xs[4] = {0, 100, 100, 0};
    const float ys[4] = {0, 0, 50, 50};
    // Codes 16, -1 and 30 fall outside the colours that hatch in DXF, so together they log nothing
    // at all.
    FillZone(4, xs, ys, 16, 0.0f);
    FillZone(4, xs, ys, -1, 0.0f);
    FillZone(4, xs, ys, 30, 0.0f);
    EXPECT_TRUE(device.log.empty());
    FillZone(4, xs, ys, 3, 0.0f);
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    // Spacing 0.15 x scale = 7.5 units across 50: trunc(50 / 7.5 + 1) - 1 = 6 lines.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].layer, "HACHURES");
    EXPECT_EQ(lines[0].dxfColour, 3);
    // The first level sits half a spacing up: 7.5 / 2 = 3.75.
    EXPECT_FLOAT_EQ(lines[0].y1, 3.75f);
}

TEST_F(GraphicsTest, FillZoneOnScreenMapsTheFillCode)
{
    SelectTransfo(1);
    const float xs[4] = {0, 100, 100, 0};
    const float ys[4] = {0, 0, 50, 50};
    // Each case sets the background and the highlight, then expects the fill code the device
    // receives. Code 5 becomes the background colour when highlighted, and -1 always becomes the
    // background colour. Code -2 becomes the opposite colour, 1 on black and 0 on white, and 10100
    // passes through unchanged.
    struct Case {
        int32_t background, highlight, code, fill;
    } cases[] = {
        {1, 0, 5, 5},  {1, 1, 5, 1},  {0, 1, 5, 0},  {0, 0, -2, 1},
        {1, 0, -2, 0}, {1, 1, -1, 1}, {0, 0, -1, 0}, {1, 0, 10100, 10100},
    };
    for (const Case& c : cases) {
        device.Clear();
        gPlanSettings.backgroundColour = c.background;
        gPlumeState.highlight = c.highlight;
        FillZone(4, xs, ys, c.code, 0.0f);
        const auto fills = device.OfKind(DrawnPrimitive::Fill);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].fillCode, c.fill) << c.background << " " << c.highlight << " " << c.code;
    }
    gPlumeState.highlight = 0;
}

TEST_F(GraphicsTest, FillZoneOnALargePrinterHatchesSolidColours)
{
    cairo_surface_t* paper = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 300);
    device.AttachPrinterSurface(paper, 400, 300, 100, 100);
    gSortieMode = kSortieImprimante;
    // On an A1 sheet a solid colour is hatched with pen lines instead of filled; the A4 sheet
    // below fills it.
    gPeripheriqueBlock.deviceScaleX = gPeripheriqueBlock.deviceScaleY = 0.4f;
    gPlanSettings.paperFormat = 1;  // A1
    SelectTransfo(1);
    const float xs[4] = {0, 100, 100, 0};
    const float ys[4] = {0, 0, 50, 50};
    FillZone(4, xs, ys, 5, 0.0f);
    auto lines = device.OfKind(DrawnPrimitive::Line);
    // Six lines, the same count as the DXF hatch of this 50-high rectangle, drawn in colour 5 on
    // the printer slot.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].penColour, 5);
    EXPECT_EQ(lines[0].slot, plat::GdiDcSlot::Printer);
    EXPECT_TRUE(device.OfKind(DrawnPrimitive::Fill).empty());

    device.Clear();
    // With printMotifs at 0, pattern code 25 is dropped entirely; set back to 1, it reaches the
    // device as a fill.
    gPlanSettings.printMotifs = 0;
    FillZone(4, xs, ys, 25, 0.0f);
    EXPECT_TRUE(device.log.empty());
    gPlanSettings.printMotifs = 1;
    FillZone(4, xs, ys, 25, 0.0f);
    auto fills = device.OfKind(DrawnPrimitive::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].fillCode, 25);

    // An A4 printer fills solid colours.
    device.Clear();
    gPlanSettings.paperFormat = 4;
    FillZone(4, xs, ys, 5, 0.0f);
    fills = device.OfKind(DrawnPrimitive::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].fillCode, 5);
    // The surface is detached from the device before cairo releases it.
    device.AttachPrinterSurface(nullptr, 0, 0, 0, 0);
    cairo_surface_destroy(paper);
}

TEST_F(GraphicsTest, SetRemplissageScalesPatternBitmaps)
{
    SelectTransfo(1);
    // Whole sheet on show: plan-sized bitmaps cover 10 plan units per pixel.
    SetRemplissage(2003);
    // 800 device pixels across a 1000-unit window gives 0.8, and times 10 that is 8. The y axis
    // gives 600 / 750 × 10 = 8 as well.
    EXPECT_FLOAT_EQ(device.FillScaleX(), 1.0f * 800.0f / 1000.0f * 10.0f);
    EXPECT_FLOAT_EQ(device.FillScaleY(), 1.0f * 600.0f / 750.0f * 10.0f);
    SetRemplissage(25);
    // Code 25 takes 0.5 with the whole sheet shown. Halving the window to 500 by 375 doubles it to
    // 1.0.
    EXPECT_FLOAT_EQ(device.FillScaleX(), 0.5f);
    // Zoomed in twice: the bitmaps grow with the plan.
    SetFenetre(1, 0.0f, 500.0f, 0.0f, 375.0f);
    SetRemplissage(25);
    EXPECT_FLOAT_EQ(device.FillScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(device.FillScaleY(), 1.0f);
    // 2001 and 2002 turned take their turned bitmaps.
    const float xs[4] = {0, 100, 100, 0};
    const float ys[4] = {0, 0, 50, 50};
    // A non-zero angle turns 2001 into 2007 and 2002 into 2008; at angle 0 the code stays 2002.
    FillZone(4, xs, ys, 2001, 0.3f);
    EXPECT_EQ(device.FillCode(), 2007);
    FillZone(4, xs, ys, 2002, 0.3f);
    EXPECT_EQ(device.FillCode(), 2008);
    FillZone(4, xs, ys, 2002, 0.0f);
    EXPECT_EQ(device.FillCode(), 2002);
}

TEST(GetLongueurUtileTest, CountsUpToTheLastPrintableCharacter)
{
    struct Case {
        const char* text;
        int32_t length, used;
    } cases[] = {{"ab  ", 4, 2},      {"    ", 4, 0}, {"ab\0\0", 4, 2}, {"a b ", 4, 3},
                 {"\xE9t\xE9", 3, 3}, {"", 0, 0},     {"ab\t\n", 4, 2}};
    // Trailing blanks, NULs, tabs and newlines are not counted, but inner spaces are. Bytes above
    // 0x7F count as printable, and an empty text gives 0.
    for (const Case& c : cases) {
        // Starting at -1 makes any call that never writes used fail, since every expected value is
        // at least 0.
        int32_t used = -1;
        GetLongueurUtile(c.text, c.length, used);
        EXPECT_EQ(used, c.used) << c.text;
    }
    int32_t count = 0;
    // The count stops at the first space, so "MUR DAL" gives 3.
    GetLongueurMot("MUR DAL", 7, count);
    EXPECT_EQ(count, 3);
}

}  // namespace
}  // namespace korvane
