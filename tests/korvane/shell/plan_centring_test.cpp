// Centring the plan on its sheet, and fitting and centring one element.
#include "korvane/shell/plan_centring.h"

#include <gtest/gtest.h>

#include "../graphics/graphics_fixture.h"
#include "fixtures/model_builders.h"
#include "korvane/base/records.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/model/elem_table.h"

namespace korvane {
namespace {

// Sets up an A4 plan at 1/100 with no title block and caches that sheet's size, so each test can
// check a centre against half of it.
class PlanCentring : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        fixtures::ResetModel(0);
        gPlanSettings.paperFormat = 4;  // A4 landscape: no title-block allowance
        gPlanSettings.titleBlockType = -1;
        gPlanSettings.currentScale = 100.0f;
        gPlanSettings.scaleFactor = 0.001f;
        CalcFormatSize(4, 100.0f, 0, sheetW_, sheetH_);
    }
    // The middle of the walls' box.
    void Middle(float& x, float& y) const
    {
        // The sentinels start the box outside any vertex, and vertex numbers run from 1 to the
        // count inclusive.
        float xmin = 1e9f, xmax = -1e9f, ymin = 1e9f, ymax = -1e9f;
        for (int32_t e : walls_)
            for (int32_t i = 1; i <= GetElemVertexCount(e); ++i) {
                float vx, vy;
                GetElemVertex(vx, vy, i, e);
                xmin = std::min(xmin, vx), xmax = std::max(xmax, vx);
                ymin = std::min(ymin, vy), ymax = std::max(ymax, vy);
            }
        x = (xmin + xmax) / 2.0f, y = (ymin + ymax) / 2.0f;
    }
    void AddWalls()
    {
        // These two walls form an L whose box runs from (100, 200) to (5100, 3200), so its middle
        // starts at (2600, 1700).
        walls_.push_back(fixtures::AddTestElem("MUR ", {{100, 200}, {5100, 200}, {5100, 400}, {100, 400}}));
        walls_.push_back(fixtures::AddTestElem("MUR ", {{100, 200}, {300, 200}, {300, 3200}, {100, 3200}}));
    }

    float sheetW_ = 0, sheetH_ = 0;
    std::vector<int32_t> walls_;
};

TEST_F(PlanCentring, CentresBothWaysOrOne)
{
    struct Case {
        int32_t mode;
        bool x, y;  // the axes centred
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, true}};
    for (const Case& c : cases) {
        // The model is rebuilt for each case, since the case before moved the walls.
        fixtures::ResetModel(0);
        walls_.clear();
        AddWalls();
        float x0, y0;
        Middle(x0, y0);
        CenterPlanOnSheet(c.mode);
        float x, y;
        Middle(x, y);
        // An axis that is not centred must keep its first middle, 2600 for x or 1700 for y.
        EXPECT_NEAR(x, c.x ? sheetW_ / 2.0f : x0, 0.5f) << "mode " << c.mode;
        EXPECT_NEAR(y, c.y ? sheetH_ / 2.0f : y0, 0.5f) << "mode " << c.mode;
    }
    // Centred already: nothing moves.
    float x0, y0, x, y;
    // The loop left the walls centred on y only; the first call centres both ways, and the second
    // must leave exactly the same floats.
    CenterPlanOnSheet(0);
    Middle(x0, y0);
    CenterPlanOnSheet(0);
    Middle(x, y);
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
}

TEST_F(PlanCentring, TheA3TitleBlockLiftsThePlan)
{
    gPlanSettings.paperFormat = 3;
    gPlanSettings.titleBlockType = 1;
    CalcFormatSize(3, 100.0f, 0, sheetW_, sheetH_);
    AddWalls();
    CenterPlanOnSheet(0);
    float x, y;
    Middle(x, y);
    // With the title block, the middle sits 2 / 0.001 = 2000 units above the sheet's centre.
    EXPECT_NEAR(y, sheetH_ / 2.0f + 2.0f / 0.001f, 0.5f);
}

TEST_F(PlanCentring, NothingToMove)
{
    CenterPlanOnSheet(0);  // an empty plan: nothing happens
    // Elements none of which is shown in the current view: the plan stays.
    const int32_t e = fixtures::AddTestElem("PLAT", {{100, 100}, {200, 100}});
    gElemTable.view[e] = 9;
    CenterPlanOnSheet(0);
    float x, y;
    GetElemVertex(x, y, 1, e);
    EXPECT_EQ(x, 100.0f);
    EXPECT_EQ(y, 100.0f);
}

TEST_F(PlanCentring, FitAndCentreOneElement)
{
    // 60 m long: wider than the A4 sheet at 1/100 (about 26.7 m).
    const int32_t e = fixtures::AddTestElem("PLAT", {{0, 0}, {60000, 0}, {60000, 1000}, {0, 1000}});
    // The A4 width at 1/200 is 267 × 200 = 53400, short of 60000, while at 1/250 it is 66750, so
    // the fit stops at 250.
    FitElemOnSheet(e);
    EXPECT_EQ(gPlanSettings.currentScale, 250.0f);  // 125, 150 and 200 are too small
    // The sheet size is taken again at the new scale, and vertices 1 and 3 are opposite corners of
    // the element.
    CalcFormatSize(4, 250.0f, 0, sheetW_, sheetH_);
    float x1, y1, x2, y2;
    GetElemVertex(x1, y1, 1, e);
    GetElemVertex(x2, y2, 3, e);
    EXPECT_NEAR((x1 + x2) / 2.0f, sheetW_ / 2.0f, 0.5f);
    EXPECT_NEAR((y1 + y2) / 2.0f, sheetH_ / 2.0f, 0.5f);
}

}  // namespace
}  // namespace korvane
