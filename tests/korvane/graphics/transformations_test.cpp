// Transformations, conversions and output modes.
#include <gtest/gtest.h>

#include "graphics_fixture.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

// The fixture's initialisation sets up 13 transformations on an 800 x 600 device. Transformation 8
// has an all-zero window and viewport.
TEST_F(GraphicsTest, InitGraphicsDefinesThePanelLayout)
{
    const TransfoTable& t = gTransfoTable;
    EXPECT_EQ(t.count, 13);
    EXPECT_EQ(t.windowXMax[8], 0.0f);
    EXPECT_EQ(t.viewportXMax[8], 0.0f);
    EXPECT_EQ(t.backgroundFill[1], 1);
    EXPECT_EQ(t.backgroundFill[8], 2);
    EXPECT_EQ(t.backgroundFill[13], 16);
    EXPECT_FLOAT_EQ(t.viewportXMin[7], 0.875f);
    EXPECT_FLOAT_EQ(t.viewportXMax[7], 0.9375f);
    EXPECT_EQ(gPeripheriqueBlock.deviceWidth, 800.0f);
    EXPECT_EQ(gPeripheriqueBlock.deviceHeight, 600.0f);
}

// The search checks transformations in table order and returns the first whose viewport contains
// the point, with inclusive bounds.
TEST_F(GraphicsTest, FindTransfoAtPointTakesTheFirstContainingOne)
{
    // Plan drawing area limited to the central part, as the interactive layout has it.
    gTransfoTable.areaXMin = 0.1f, gTransfoTable.areaXMax = 0.8f;
    gTransfoTable.areaYMin = 0.1f, gTransfoTable.areaYMax = 0.9f;
    struct Case {
        int32_t x, y, n;
    } cases[] = {
        {400, 300, 1},  // plan
        {760, 590, 5},  // zoom panel, upper right
        {10, 10, 3},    // bottom band, left
        {0, 0, 3},      // the all-zero transformation 8 comes after 3
        {799, 0, 6},    // bounds are inclusive
        {-5, -5, -7},   // nothing: the output keeps its value
    };
    for (const Case& c : cases) {
        // n is preset to -7 so that the miss case can show the output keeps its incoming value.
        int32_t n = -7;
        FindTransfoAtPoint(c.x, c.y, n);
        EXPECT_EQ(n, c.n) << c.x << "," << c.y;
    }
}

// Transformation 1 maps a 1000 x 750 window onto 800 x 600 pixels, a factor of 0.8. Results are
// truncated, not floored: -0.7 gives -0.56, which becomes 0, and -1.3 gives -1.04, which becomes
// -1.
TEST_F(GraphicsTest, WorldToDeviceTruncatesTowardZero)
{
    const float xs[4] = {500.0f, 0.0f, -0.7f, 1000.0f};
    const float ys[4] = {375.0f, 0.0f, -1.3f, 750.0f};
    int32_t ix[4] = {}, iy[4] = {};
    ConvertMondeToEcran(1, xs, ys, ix, iy, 4);
    EXPECT_EQ(ix[0], 400);
    EXPECT_EQ(iy[0], 300);
    EXPECT_EQ(ix[2], 0);   // -0.56 truncates to 0, not -1
    EXPECT_EQ(iy[2], -1);  // -1.04
    EXPECT_EQ(ix[3], 800);
    EXPECT_EQ(iy[3], 600);

    float wx = 0, wy = 0;
    // The inverse divides by 0.8: 400 px maps back to 500 plan units.
    ConvertEcranToMonde(1, 400.0f, 300.0f, wx, wy);
    EXPECT_FLOAT_EQ(wx, 500.0f);
    EXPECT_FLOAT_EQ(wy, 375.0f);
    int32_t dx = 0, dy = 0;
    ConvertLongueurToEcran(1, 100.0f, dx, dy);
    EXPECT_EQ(dx, 80);
    EXPECT_EQ(dy, 80);
    // The paper length converts to the same 80 px as a plan length of 100.
    ConvertLongueurPapierToEcran(1, 2.0f, dx, dy);  // 2 mm at 1/50
    EXPECT_EQ(dx, 80);
    // Lengths keep their sign: -8 / 0.8 gives -10.
    ConvertEcranToLongueur(1, 80.0f, -8.0f, wx, wy);
    EXPECT_FLOAT_EQ(wx, 100.0f);
    EXPECT_FLOAT_EQ(wy, -10.0f);
}

TEST_F(GraphicsTest, ConversionsLeaveOutputsAloneOnAZeroWindow)
{
    // This window has no usable extent, so each conversion returns early. The sentinel outputs
    // show that nothing was written.
    SetFenetre(1, 10.0f, 10.0f, 0.0f, 750.0f);
    const float x = 5.0f, y = 5.0f;
    int32_t ix = 1234, iy = 5678, dx = 11, dy = 22;
    ConvertMondeToEcran(1, &x, &y, &ix, &iy, 1);
    ConvertLongueurToEcran(1, 100.0f, dx, dy);
    EXPECT_EQ(ix, 1234);
    EXPECT_EQ(iy, 5678);
    EXPECT_EQ(dx, 11);
    EXPECT_EQ(dy, 22);
    // Nothing is drawn through such a transformation.
    SelectTransfo(1);
    MovePlume(1, 0, 0);
    MovePlume(2, 5, 5);
    EXPECT_TRUE(device.OfKind(DrawnPrimitive::Line).empty());
}

// In printer mode the transformation number is ignored and coordinates are simply multiplied by
// the device scales: 10.5 x 4 = 42 and -20 x 3 = -60. The reverse conversion divides by them: 8 /
// 4 = 2 and 9 / 3 = 3.
TEST_F(GraphicsTest, PrinterModeMapsByTheDeviceScaleAlone)
{
    gSortieMode = kSortieImprimante;
    gPeripheriqueBlock.deviceScaleX = 4.0f;
    gPeripheriqueBlock.deviceScaleY = 3.0f;
    const float x = 10.5f, y = -20.0f;
    int32_t ix = 0, iy = 0;
    ConvertMondeToEcran(5, &x, &y, &ix, &iy, 1);
    EXPECT_EQ(ix, 42);
    EXPECT_EQ(iy, -60);
    float wx = 0, wy = 0;
    ConvertEcranToLongueur(1, 8.0f, 9.0f, wx, wy);
    EXPECT_FLOAT_EQ(wx, 2.0f);
    EXPECT_FLOAT_EQ(wy, 3.0f);
}

TEST_F(GraphicsTest, SetPlanFenetreKeepsTheSheetAspect)
{
    gZoomState.stepCount = 0;
    FenetreRecord r{100.0f, 50.0f, 500.0f, 9999.0f};
    SetPlanFenetre(r);
    EXPECT_FLOAT_EQ(r.yMax, 50.0f + 400.0f * 750.0f / 1000.0f);
    EXPECT_FLOAT_EQ(gTransfoTable.windowYMax[1], r.yMax);
    EXPECT_EQ(gZoomState.stepCount, 80);
    EXPECT_FLOAT_EQ(gZoomState.panStep, 300.0f / 80.0f);
    int16_t steps = 0;
    GetZoomPas(steps);
    EXPECT_EQ(steps, 80);
    // The extension of transformation 1 follows its window.
    EXPECT_FLOAT_EQ(gTransfoTable.extensionXMin, 100.0f);
}

// A number beyond the current count appends the next entry (14). Appending stops at the capacity
// of 20, and numbers of 0 or below add nothing.
TEST_F(GraphicsTest, SetFenetreBeyondTheCountTakesTheNextNumber)
{
    SetFenetre(17, 1, 2, 3, 4);
    EXPECT_EQ(gTransfoTable.count, 14);
    EXPECT_EQ(gTransfoTable.windowXMin[14], 1.0f);
    for (int i = 0; i < 10; ++i) SetFenetre(99, 5, 6, 7, 8);
    EXPECT_EQ(gTransfoTable.count, TransfoTable::kCapacity);  // the table holds 20
    SetFenetre(0, 9, 9, 9, 9);
    SetFenetre(-3, 9, 9, 9, 9);
    EXPECT_EQ(gTransfoTable.count, TransfoTable::kCapacity);
}

TEST_F(GraphicsTest, PaintClotureFondFillsTheViewportBackground)
{
    // Transformations 3 and 4 produce no fill.
    PaintClotureFond(3);
    EXPECT_TRUE(device.log.empty());
    PaintClotureFond(4);
    EXPECT_TRUE(device.log.empty());

    // Transformation 1 fills the whole 800 x 600 viewport with its background code on the drawing
    // DC.
    PaintClotureFond(1);
    auto fills = device.OfKind(DrawnPrimitive::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].fillCode, 1);  // white background
    EXPECT_EQ(fills[0].slot, plat::GdiDcSlot::Drawing);
    EXPECT_EQ(fills[0].x, (std::vector<int32_t>{0, 800, 800, 0}));
    EXPECT_EQ(fills[0].y, (std::vector<int32_t>{0, 0, 600, 600}));

    device.Clear();
    PaintClotureFond(8);  // a red panel on the screen DC
    fills = device.OfKind(DrawnPrimitive::Fill);
    ASSERT_EQ(fills.size(), 0u);  // its window is empty: nothing maps
    PaintClotureFond(5);
    fills = device.OfKind(DrawnPrimitive::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].fillCode, 16);
    EXPECT_EQ(fills[0].slot, plat::GdiDcSlot::Screen);
}

TEST_F(GraphicsTest, SelectTransfoChoosesTheOutputDcAndResetsTheWidth)
{
    // Selecting a transformation resets the width code to 0 and chooses the DC slot. Printer mode
    // overrides the slot for transformation 1.
    SetEpaisseur(7);
    SelectTransfo(2);
    EXPECT_EQ(device.OutputSlot(), plat::GdiDcSlot::Screen);
    EXPECT_EQ(gPlumeState.widthCode, 0);
    SelectTransfo(1);
    EXPECT_EQ(device.OutputSlot(), plat::GdiDcSlot::Drawing);
    gSortieMode = kSortieImprimante;
    SelectTransfo(1);
    EXPECT_EQ(device.OutputSlot(), plat::GdiDcSlot::Printer);
}

}  // namespace
}  // namespace korvane
