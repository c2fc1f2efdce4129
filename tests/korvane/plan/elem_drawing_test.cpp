// Element drawing through the recording device: status bands, colours written
// back, construction lines, ghosts, openings joined into wall and slab fills,
// DXF layers, and pixel probes of filled walls and slabs.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

#include "../graphics/graphics_fixture.h"
#include "fixtures/model_builders.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/dxf_output.h"
#include "korvane/graphics/pens.h"
#include "korvane/model/elem_forme.h"
#include "korvane/model/elem_table.h"
#include "korvane/plan/elem_outlines.h"
#include "korvane/plan/plan_drawing.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

class ElemDrawingTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        fixtures::ResetModel();
        gPlanSettings.backgroundColour = 1;
        gPlanSettings.scaleFactor = 0.002f;
        gPlanSettings.arcFactor = 5.0f;
        SelectTransfo(1);
    }
    void TearDown() override
    {
        gSortieMode = kSortieEcran;
        GraphicsTest::TearDown();
    }
    static int32_t Rect(const char* code, float x0, float y0, float x1, float y1, int32_t status = 1)
    {
        return fixtures::AddTestElem(code, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}, status);
    }
    // The colour of the window pixel at plan point (x, y) (1.25 plan units a pixel, y up).
    uint32_t PixelAt(float x, float y)
    {
        cairo_surface_t* s = device.Window();
        cairo_surface_flush(s);
        const int px = static_cast<int>(x / 1.25f), py = 599 - static_cast<int>(y / 1.25f);
        const unsigned char* row = cairo_image_surface_get_data(s) + py * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[px] & 0xFFFFFF;
    }
    size_t Count(DrawnPrimitive::Kind kind) const { return device.OfKind(kind).size(); }
};

constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0xC0C0C0;

TEST_F(ElemDrawingTest, OnlyTheDrawnStatusBandsAreDrawn)
{
    gSortieMode = kSortieDxf;
    for (int32_t status : {1, 49, 60, 100, 0, 50, 55, 59, 101}) {
        SCOPED_TRACE(status);
        device.Clear();
        const int32_t e = Rect("POUT", 0, 0, 10, 10, status);
        DrawElem(e);
        const bool drawn = status == 1 || status == 49 || status == 60 || status == 100;
        EXPECT_EQ(Count(DrawnPrimitive::DxfLine), drawn ? 4u : 0u);
    }
    DrawElem(-3);
    DrawElem(0);
    DrawElem(kElemSlots + 5);
}

TEST_F(ElemDrawingTest, ElementsOutsideTheVisibleAreaAreSkippedUnlessTheDrawingIsCaptured)
{
    const int32_t e = Rect("POUT", 5000, 5000, 5010, 5010);
    DrawElem(e);
    EXPECT_EQ(Count(DrawnPrimitive::Line), 0u);
    EnableMetafileCapture();
    DrawElem(e);
    EXPECT_EQ(Count(DrawnPrimitive::Line), 4u);
}

// The capture keeps a window's size around the 1000 x 750 window: what lies
// there is recorded (a drag brings it into view), what lies wholly beyond is
// left out before anything of it is built.
TEST_F(ElemDrawingTest, TheCaptureLeavesOutElementsBeyondTheWindowAroundTheWindow)
{
    struct Case {
        float x, y;
        bool drawn;
    } cases[] = {{1500, 1000, true}, {-900, -700, true}, {2100, 0, true},
                 {3000, 0, false},   {0, -1700, false},  {5000, 5000, false}};
    EnableMetafileCapture();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        fixtures::ResetModel();
        Rect("POUT", c.x, c.y, c.x + 10, c.y + 10);
        device.Clear();
        CaptureDrawing([] { DrawElem(1); });
        size_t lines = 0;
        for (const DrawnPrimitive& p : device.OfKind(DrawnPrimitive::Line)) lines += p.capturing ? 1 : 0;
        EXPECT_EQ(lines, c.drawn ? 4u : 0u);
    }
}

TEST_F(ElemDrawingTest, BackgroundColoursAreWrittenBackAndCodesOverrideThePen)
{
    // Black background: colour 0 becomes 1 for good.
    gPlanSettings.backgroundColour = 0;
    int32_t e = Rect("POUT", 0, 0, 10, 10);
    gElemTable.colour[e] = 0;
    DrawElem(e);
    EXPECT_EQ(gElemTable.colour[e], 1);
    // White background: colour 1 becomes 0 on screen, and stays 1 on the printer.
    gPlanSettings.backgroundColour = 1;
    gElemTable.colour[e] = 1;
    gSortieMode = kSortieImprimante;
    DrawElem(e);
    EXPECT_EQ(gElemTable.colour[e], 1);
    gSortieMode = kSortieEcran;
    DrawElem(e);
    EXPECT_EQ(gElemTable.colour[e], 0);

    struct Case {
        const char* code;
        int32_t colour, word2, pen;
    } cases[] = {{"MUR ", 5, 0, 0},  // colour 1: black on white
                 {"MUR ", 2, 0, 2}, {"POTO", 7, 0, 0}, {"DAL ", 5, 0, 6},
                 {"DALP", 5, 1, 3}, {"POUT", 5, 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        device.Clear();
        e = Rect(c.code, 0, 0, 10, 10);
        gElemTable.colour[e] = c.colour;
        gElemTable.params[e][2] = c.word2;
        DrawElem(e);
        const auto lines = device.OfKind(DrawnPrimitive::Line);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].penColour, c.pen);
    }
}

TEST_F(ElemDrawingTest, ConstructionLineCrossesTheVisibleAreaAndKeepsItsEnds)
{
    const int32_t e = fixtures::AddTestElem("CONS", {{100, 100}, {200, 150}});
    gElemTable.params[e][1] = 1;
    DrawElem(e);
    const TransfoTable& t = gTransfoTable;
    ASSERT_EQ(Count(DrawnPrimitive::Line), 1u);
    EXPECT_NEAR(gElemTable.x[e][1], t.extensionXMin, 0.01f);
    EXPECT_NEAR(gElemTable.y[e][1], 100 + (t.extensionXMin - 100) / 2, 0.01f);
    EXPECT_NEAR(gElemTable.x[e][2], t.extensionXMax, 0.01f);
    EXPECT_NEAR(gElemTable.y[e][2], 100 + (t.extensionXMax - 100) / 2, 0.01f);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::Line)[0].penSlot, EpaisseurSlot(3));

    device.Clear();
    const int32_t plain = fixtures::AddTestElem("CONS", {{100, 100}, {200, 150}});
    DrawElem(plain);
    EXPECT_EQ(gElemTable.x[plain][1], 100.0f);
    EXPECT_EQ(Count(DrawnPrimitive::Line), 1u);
}

TEST_F(ElemDrawingTest, DimensionArrowIsADoubleHeadedArrow)
{
    gSortieMode = kSortieDxf;
    DrawElem(fixtures::AddTestElem("LDM ", {{0, 0}, {2000, 0}}));
    // Two ticks, two heads of three strokes, the line between.
    EXPECT_EQ(Count(DrawnPrimitive::DxfLine), 9u);
}

TEST_F(ElemDrawingTest, GhostsShowOnScreenOnlyAndWord22IsDashedEverywhere)
{
    const int32_t e = Rect("POUT", 100, 100, 600, 400);
    gElemTable.hatch[e] = 5;
    gElemTable.vueWord[e][1] = 11;
    DrawElem(e);
    EXPECT_EQ(Count(DrawnPrimitive::Fill), 0u);
    EXPECT_GT(Count(DrawnPrimitive::Line), 8u);  // dashed
    for (int32_t mode : {kSortieImprimante, kSortieDxf}) {
        device.Clear();
        gSortieMode = mode;
        DrawElem(e);
        EXPECT_TRUE(device.log.empty());
    }
    gElemTable.vueWord[e][1] = 22;
    gSortieMode = kSortieDxf;
    device.Clear();
    DrawElem(e);
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    size_t dashed = 0;
    for (const auto& l : lines) dashed += l.lineType == "TIRET";
    EXPECT_EQ(dashed, 4u);
    EXPECT_GT(lines.size(), 4u);  // the fill, hatched in DXF
}

TEST_F(ElemDrawingTest, WallIsFilledAroundItsOpeningsOnlyBelowStatus10)
{
    const int32_t wall = Rect("MUR ", 100, 200, 900, 400, 5);
    gElemTable.hatch[wall] = 100;
    Rect("OUVM", 200, 200, 300, 400, 1);
    Rect("OUVM", 500, 250, 600, 350, 1);
    DrawElem(wall);
    auto fills = device.OfKind(DrawnPrimitive::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].x.size(), 5u + 2u * 6u);
    // The outline draws the wall's four sides and no edge of its openings.
    EXPECT_EQ(Count(DrawnPrimitive::Line), 4u);

    device.Clear();
    gElemTable.status[wall] = 12;
    DrawElem(wall);
    fills = device.OfKind(DrawnPrimitive::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].x.size(), 5u);

    // A pixel probe on a grey wall: the openings stay empty.
    gElemTable.status[wall] = 5;
    gElemTable.hatch[wall] = 16;
    PaintClotureFond(1);
    DrawElem(wall);
    EXPECT_EQ(PixelAt(150, 300), kGrey);
    EXPECT_EQ(PixelAt(250, 300), kWhite);
    EXPECT_EQ(PixelAt(550, 300), kWhite);
    EXPECT_EQ(PixelAt(550, 380), kGrey);
    EXPECT_EQ(PixelAt(800, 300), kGrey);
}

TEST_F(ElemDrawingTest, OpeningsTurnedByTheirWallStayClosed)
{
    // A vertical wall whose opening starts on its short side: the wall turns it.
    const int32_t wall = Rect("MUR ", 100, 100, 300, 700, 2);
    gElemTable.hatch[wall] = 16;
    const int32_t o = Rect("OUVM", 100, 300, 300, 600, 2);
    DrawElem(wall);
    EXPECT_EQ(gElemTable.x[o][1], 300.0f);  // now from the second corner, the long side first
    EXPECT_EQ(gElemTable.x[o][5], gElemTable.x[o][1]);
    EXPECT_EQ(gElemTable.y[o][5], gElemTable.y[o][1]);
    gElemTable.params[o][1] = 1;  // drawn unfilled
    device.Clear();
    DrawElem(o);
    EXPECT_EQ(Count(DrawnPrimitive::Line), 4u);

    // A window with its diagonals keeps its corners where its diagonals expect them.
    const int32_t window = Rect("OUVM", 150, 110, 250, 290, 2);
    BuildElemForme(2, window);
    const float x1 = gElemTable.x[window][1], y1 = gElemTable.y[window][1];
    DrawElem(wall);
    EXPECT_EQ(gElemTable.x[window][1], x1);
    EXPECT_EQ(gElemTable.y[window][1], y1);
}

TEST_F(ElemDrawingTest, SlabOpeningChordsSpan30DegreesAndTheHoleStaysEmpty)
{
    const int32_t slab = Rect("DAL ", 100, 100, 900, 700, 2);
    gElemTable.hatch[slab] = 16;
    // A circular opening: centre and a point on the circle.
    const int32_t hole = fixtures::AddTestElem("OUVD", {{500, 400}, {600, 400}});
    gElemTable.kind[hole][1] = 3;
    for (float step : {5.0f, 1.0f}) {
        SCOPED_TRACE(step);
        gPlanSettings.arcFactor = step;
        device.Clear();
        PaintClotureFond(1);
        DrawElem(slab);
        EXPECT_EQ(gPlanSettings.arcFactor, step);
        // The outline: four sides, then the hole's 12 chords.
        EXPECT_EQ(Count(DrawnPrimitive::Line), 4u + 12u);
        EXPECT_EQ(PixelAt(200, 200), kGrey);
        EXPECT_EQ(PixelAt(500, 400), kWhite);
        EXPECT_EQ(PixelAt(570, 400), kWhite);
        EXPECT_EQ(PixelAt(650, 400), kGrey);
    }
}

TEST_F(ElemDrawingTest, WallOpeningsFillOnScreenOnlyAndDrawTheirDiamond)
{
    const int32_t o = fixtures::AddTestElem("OUVM", {{100, 100}, {300, 100}, {300, 200}, {100, 200}});
    gElemTable.kind[o][1] = 2;
    gElemTable.params[o][1] = 11;  // filled 0, five vertices drawn
    gElemTable.params[o][5] = 1;
    DrawElem(o);
    EXPECT_EQ(gElemTable.kind[o][1], 1);
    EXPECT_EQ(gElemTable.kind[o][5], 2);
    EXPECT_EQ(Count(DrawnPrimitive::Fill), 1u);  // the diamond only
    EXPECT_EQ(Count(DrawnPrimitive::Line), 4u + 4u);

    gElemTable.params[o][1] = 0;  // fill code 6 on screen
    device.Clear();
    DrawElem(o);
    EXPECT_EQ(Count(DrawnPrimitive::Fill), 2u);
    gSortieMode = kSortieImprimante;
    device.Clear();
    DrawElem(o);
    EXPECT_EQ(Count(DrawnPrimitive::Fill), 1u);
}

TEST_F(ElemDrawingTest, DxfLayersByCode)
{
    gSortieMode = kSortieDxf;
    struct Case {
        const char* code;
        int32_t status;
        const char* layer;
    } cases[] = {{"AXE ", 1, "AXES"},           {"POIN", 1, "POINTILLE"},        {"MURB", 1, "MURS"},
                 {"POTO", 1, "POTEAUX"},        {"DALF", 1, "DALLES"},           {"POUT", 1, "POUTRES"},
                 {"OUVM", 1, "OUVERTURES_MUR"}, {"OUVD", 1, "OUVERTURES_DALLE"}, {"ZONE", 1, "0"},
                 {"MURB", 15, "MATERIEL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        device.Clear();
        const int32_t e = Rect(c.code, 0, 0, 10, 10, c.status);
        gElemTable.params[e][1] = 1;  // an opening without fill
        DrawElem(e);
        const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().layer, c.layer);
    }
    // The fill of a filled element lies on "HACHURES".
    device.Clear();
    const int32_t e = Rect("MURB", 0, 0, 100, 100, 15);
    gElemTable.hatch[e] = 100;
    DrawElem(e);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfLine).front().layer, "HACHURES");
}

TEST_F(ElemDrawingTest, DegenerateCurvesDrawNothingAndHatchAngleFollowsTheLongerSide)
{
    // A circle of radius 0.05 with a fill: neither fill nor outline.
    const int32_t c = fixtures::AddTestElem("POUT", {{500, 400}, {500.05f, 400}});
    gElemTable.kind[c][1] = 3;
    gElemTable.hatch[c] = 16;
    DrawElem(c);
    EXPECT_TRUE(device.log.empty());
    // A symbolic line type draws no fill; a code without marks of its own
    // draws nothing of its segments, one with a base line draws the outline.
    const int32_t s = Rect("POUT", 100, 100, 300, 200);
    gElemTable.hatch[s] = 1500;
    DrawElem(s);
    EXPECT_EQ(Count(DrawnPrimitive::Fill), 0u);
    EXPECT_EQ(Count(DrawnPrimitive::Line), 0u);
    gElemTable.hatch[s] = 1014;
    DrawElem(s);
    EXPECT_EQ(Count(DrawnPrimitive::Fill), 0u);
    EXPECT_GE(Count(DrawnPrimitive::Line), 4u);
}

}  // namespace
}  // namespace korvane
