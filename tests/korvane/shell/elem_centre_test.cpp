// The centre of an element by sampling a grid inside its outline: rectangles,
// an L shape whose centre lies off the box's middle, circles, outlines that do
// not close, and the grid itself.
#include "korvane/shell/elem_centre.h"

#include <gtest/gtest.h>

#include "fixtures/message_log.h"
#include "fixtures/model_builders.h"
#include "korvane/base/records.h"
#include "korvane/model/elem_table.h"

namespace korvane {
namespace {

class ElemCentreTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        fixtures::ResetModel();
        gPlanSettings.arcFactor = 5.0f;
    }
    fixtures::MessageLog log_;
};

TEST_F(ElemCentreTest, GridCellCentresInsideTheOutline)
{
    ElemPointList square;
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}})
        square.Add(x, y, 2);
    std::vector<float> xs, ys;
    // A box twice the square's size: a quarter of the 4 x 4 cells fall inside.
    SampleInsidePoints(square, 0.0f, 0.0f, 20.0f, 20.0f, 4, xs, ys);
    EXPECT_EQ(xs, (std::vector<float>{2.5f, 7.5f, 2.5f, 7.5f}));
    EXPECT_EQ(ys, (std::vector<float>{2.5f, 2.5f, 7.5f, 7.5f}));
    SampleInsidePoints(square, 0.0f, 0.0f, 10.0f, 10.0f, 0, xs, ys);
    EXPECT_TRUE(xs.empty());
    SampleInsidePoints(ElemPointList{}, 0.0f, 0.0f, 10.0f, 10.0f, 4, xs, ys);
    EXPECT_TRUE(xs.empty());
}

TEST_F(ElemCentreTest, CentresOfClosedAndOpenOutlines)
{
    struct Case {
        const char* name;
        std::initializer_list<std::pair<float, float>> points;
        int32_t closed;
        int32_t found;
        float x, y, tolerance;
    };
    const Case cases[] = {
        {"closed rectangle", {{0, 0}, {400, 0}, {400, 200}, {0, 200}, {0, 0}}, 1, 1, 200.0f, 100.0f, 0.5f},
        // An L: a 200 x 100 strip with a 100 x 100 square on its left half; its centre of
        // area is (83.3, 83.3), and the mean of the inside grid points comes close to it.
        {"closed L",
         {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}, {0, 0}},
         1,
         1,
         83.3f,
         83.3f,
         2.0f},
        {"ends 1.5 apart count as closed",
         {{0, 0}, {400, 0}, {400, 200}, {0, 200}, {0, 1.5f}},
         1,
         1,
         200.0f,
         100.0f,
         0.5f},
        {"open rectangle, closed asked", {{0, 0}, {400, 0}, {400, 200}, {0, 200}, {0, 2}}, 1, 0, 0, 0, 0},
        {"open rectangle, closed not asked",
         {{0, 0}, {400, 0}, {400, 200}, {0, 200}},
         0,
         1,
         200.0f,
         100.0f,
         0.5f},
        // Points on the outline count as inside: a flat line is centred on its middle.
        {"a flat line", {{0, 0}, {400, 0}}, 0, 1, 200.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::ResetModel();
        log_.Clear();
        const int32_t e = fixtures::AddTestElem("LIGN", c.points);
        float x = -1.0f, y = -1.0f;
        EXPECT_EQ(GetElemCentre(e, x, y, c.closed), c.found);
        if (c.found == 1) {
            EXPECT_NEAR(x, c.x, c.tolerance);
            EXPECT_NEAR(y, c.y, c.tolerance);
        } else {
            EXPECT_EQ(x, -1.0f);
            EXPECT_EQ(y, -1.0f);
        }
        if (c.closed == 1 && c.found == 0) {
            EXPECT_TRUE(log_.Has("Ligne non Fermée"));
        } else {
            EXPECT_TRUE(log_.Empty());
        }
    }
    EXPECT_FLOAT_EQ(gPlanSettings.arcFactor, 5.0f);  // given back after the outline
}

TEST_F(ElemCentreTest, ACircleIsCentredOnItsFirstVertex)
{
    const int32_t e = fixtures::AddTestElem("CERC", {{300, 400}, {350, 400}});
    gElemTable.kind[e][1] = kVertexCircle;
    float x = 0, y = 0;
    EXPECT_EQ(GetElemCentre(e, x, y, 1), 1);
    EXPECT_EQ(x, 300.0f);
    EXPECT_EQ(y, 400.0f);
    EXPECT_EQ(GetElemCentre(0, x, y, 1), 0);
}

}  // namespace
}  // namespace korvane
