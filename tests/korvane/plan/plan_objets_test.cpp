// The plan-drawing dispatcher: order of the passes, status filter, single
// objects and the DXF layers of texts and dimensions.
#include <gtest/gtest.h>

#include "../graphics/graphics_fixture.h"
#include "fixtures/model_builders.h"
#include "korvane/base/records.h"
#include "korvane/graphics/contour_refusals.h"
#include "korvane/graphics/dxf_output.h"
#include "korvane/graphics/stroke_budget.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/plan_drawing.h"
#include "platform/app/message_box.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

class PlanObjetsTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        fixtures::ResetModel();
        gSortieMode = kSortieDxf;
    }
    // The layers of the DXF lines in the order written, one entry per run of the same layer.
    std::vector<std::string> LayerRuns() const
    {
        std::vector<std::string> runs;
        for (const auto& p : device.OfKind(DrawnPrimitive::DxfLine))
            if (runs.empty() || runs.back() != p.layer) runs.push_back(p.layer);
        return runs;
    }
    static int32_t Square(const char* code, float x, int32_t status = 1)
    {
        return fixtures::AddTestElem(code, {{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}, {x, 0}}, status);
    }
};

TEST_F(PlanObjetsTest, ZonesAndRoadsComeFirstAndOnlyShownStatusesAreDrawn)
{
    Square("MUR ", 0);
    Square("ZONE", 20);
    Square("MUR ", 40, 0);
    Square("MUR ", 60, 101);
    Square("VOIE", 80);
    Square("POTO", 100, 55);  // reaches the element drawing, which leaves it out
    DrawPlanObjets(0, 0);
    EXPECT_EQ(LayerRuns(), (std::vector<std::string>{"0", "MURS"}));
    const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0].x1, 20.0f);  // the zone, then the road, then the wall
    EXPECT_EQ(lines[4].x1, 80.0f);
    EXPECT_EQ(lines[8].x1, 0.0f);
}

TEST_F(PlanObjetsTest, OneObjectByIndexAndNothingForOtherKinds)
{
    Square("MUR ", 0);
    Square("ZONE", 20);
    Square("MUR ", 40);
    DrawPlanObjets(1, 3);
    auto lines = device.OfKind(DrawnPrimitive::DxfLine);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].x1, 40.0f);
    device.Clear();
    DrawPlanObjets(4, 0);
    DrawPlanObjets(-1, 0);
    DrawPlanObjets(1, 60000);  // no such slot
    EXPECT_TRUE(device.log.empty());
}

TEST_F(PlanObjetsTest, TextAndDimensionLayers)
{
    SetDxfCalque("AVANT");
    DrawPlanObjets(0, 0);  // an empty plan leaves the layer as it was
    EXPECT_EQ(DxfLayerName(), "AVANT");

    fixtures::AddTestTexte("TEXT", 0, 0, "a", 9);
    fixtures::AddTestTexte("TEXT", 0, 0, "b", 12);
    fixtures::AddTestTexte("TEXT", 0, 0, "c", 101);
    fixtures::AddTestTexte("TEXT", 0, 0, "d", 0);
    DrawPlanObjets(2, 1);
    EXPECT_EQ(DxfLayerName(), "TEXTES");
    DrawPlanObjets(2, 2);
    EXPECT_EQ(DxfLayerName(), "MATERIEL");
    SetDxfCalque("AVANT");
    DrawPlanObjets(2, 3);
    DrawPlanObjets(2, 4);
    EXPECT_EQ(DxfLayerName(), "AVANT");

    fixtures::AddTestCote(1, 0, 0, 10, 0);
    gPlanSettings.fontCode = 4;
    DrawPlanObjets(3, 0);
    EXPECT_EQ(DxfLayerName(), "COTES");
    EXPECT_EQ(gPlanSettings.fontCode, 1);
}

// A plan whose hatching asks for more strokes than a drawing traces says so
// after the drawing: once per plan on screen however often it is redrawn, once
// per export or print, and never in a presentation's show; a plan within the
// bound is silent.
TEST_F(PlanObjetsTest, HatchingCutAtTheBoundIsToldOncePerDrawing)
{
    plat::ScriptedBoxes boxes;
    ForgetContourRefus();
    gPlanFlags.sheetWidth = 21000.0f, gPlanFlags.sheetHeight = 14850.0f;
    gPlanSettings.scaleFactor = 0.002f;
    TransfoTable& view = gTransfoTable;
    view.extensionXMin = 0.0f, view.extensionXMax = gPlanFlags.sheetWidth;
    view.extensionYMin = 0.0f, view.extensionYMax = gPlanFlags.sheetHeight;
    const int32_t small = Square("MUR ", 0);
    gElemTable.hatch[small] = 150;
    DrawPlanObjets(0, 0);
    EXPECT_FALSE(PlanStrokesCut());
    EXPECT_EQ(PendingContourRefusCount(), 0);

    const int32_t wall =
        fixtures::AddTestElem("MUR ", {{0, 0}, {5.0e6f, 0}, {5.0e6f, 5.0e6f}, {0, 5.0e6f}, {0, 0}});
    gElemTable.hatch[wall] = 150;
    gSortieMode = kSortieEcran;
    for (int k = 0; k < 2; ++k) DrawPlanObjets(0, 0);
    EXPECT_TRUE(PlanStrokesCut());
    EXPECT_TRUE(boxes.Shown().empty());  // not from inside the drawing
    EXPECT_EQ(PendingContourRefusCount(), 1);
    ShowPendingContourRefus();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find("Hachures coup"), std::string::npos) << boxes.Shown()[0].text;
    DrawPlanObjets(0, 0);
    EXPECT_EQ(PendingContourRefusCount(), 0);

    // Each export says it again.
    gSortieMode = kSortieDxf;
    DrawPlanObjets(0, 0);
    EXPECT_EQ(PendingContourRefusCount(), 1);
    ShowPendingContourRefus();
    EXPECT_EQ(boxes.Shown().size(), 2u);

    // A print whose page is drawn twice (a job that falls back to cairo alone
    // draws it again before any box can show) says it once.
    gSortieMode = kSortieImprimante;
    for (int k = 0; k < 2; ++k) DrawPlanObjets(0, 0);
    EXPECT_EQ(PendingContourRefusCount(), 1);
    ShowPendingContourRefus();
    EXPECT_EQ(boxes.Shown().size(), 3u);

    // The unattended show of a presentation says nothing.
    ForgetContourRefus();
    const int32_t mode = gModeRecord.programMode;
    gModeRecord.programMode = kModePresentation;
    gSortieMode = kSortieEcran;
    DrawPlanObjets(0, 0);
    EXPECT_EQ(PendingContourRefusCount(), 0);
    gModeRecord.programMode = mode;
}

}  // namespace
}  // namespace korvane
