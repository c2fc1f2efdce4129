// The element outline in its line type, through the recording device.
#include "korvane/plan/elem_polyligne.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../graphics/graphics_fixture.h"
#include "korvane/model/numbers.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

class PolyligneTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        gPlanSettings.arcFactor = 5.0f;
        gSortieMode = kSortieDxf;
    }
    static ElemPointList Square()
    {
        ElemPointList l;
        l.Add(0, 0, 1), l.Add(10, 0, 2), l.Add(10, 10, 2), l.Add(0, 10, 2), l.Add(0, 0, 2);
        return l;
    }
};

TEST_F(PolyligneTest, LineTypesFoldByTens)
{
    struct Case {
        int32_t lt;
        const char* lineType;
    } cases[] = {{1, ""}, {2, "TIRET"}, {3, "AXE"}, {12, "TIRET"}, {23, "AXE"}, {5, ""}, {35, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lt);
        device.Clear();
        ElemPointList l = Square();
        DrawElemPolyligne(l, c.lt);
        const auto lines = device.OfKind(DrawnPrimitive::DxfLine);
        ASSERT_EQ(lines.size(), 4u);
        for (const auto& line : lines) EXPECT_EQ(line.lineType, c.lineType);
    }
    // A first point of kind 2 is a move, in the caller's list too.
    ElemPointList l = Square();
    l.kind[0] = 2;
    device.Clear();
    DrawElemPolyligne(l, 1);
    EXPECT_EQ(l.kind[0], 1);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfLine).size(), 4u);
}

TEST_F(PolyligneTest, ArcsTurnByTheirFlagAndDegenerateCurvesStop)
{
    const float pi = Pi();
    auto arc = [&](int32_t flag) {
        ElemPointList l;
        l.Add(0, 0, 4, flag), l.Add(100, 0, 1), l.Add(0, 100, 1);
        device.Clear();
        DrawElemPolyligne(l, 1);
        const auto arcs = device.OfKind(DrawnPrimitive::DxfArc);
        EXPECT_EQ(arcs.size(), 1u);
        return arcs.empty() ? DrawnPrimitive{} : arcs[0];
    };
    const DrawnPrimitive ccw = arc(1), cw = arc(-1);
    EXPECT_NEAR(ccw.startDegrees, 0.0f, 0.01f);
    EXPECT_NEAR(ccw.endDegrees, 90.0f, 0.01f);
    // Clockwise from 0 to 90 degrees: from 90 degrees over three quarters.
    EXPECT_NEAR(cw.startDegrees, 90.0f, 0.01f);
    EXPECT_NEAR(cw.endDegrees, (pi / 2 + 3 * pi / 2) * 180.0f / 3.14159f, 0.01f);

    // Start and end in the same direction: a full turn, written as a circle.
    ElemPointList full;
    full.Add(0, 0, 4, 1), full.Add(100, 0, 1), full.Add(200, 0, 1);
    device.Clear();
    DrawElemPolyligne(full, 1);
    ASSERT_EQ(device.OfKind(DrawnPrimitive::DxfCircle).size(), 1u);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfCircle)[0].height, 100.0f);

    // A circle whose points are 0.05 apart draws nothing, and nothing after it.
    ElemPointList tiny;
    tiny.Add(0, 0, 3), tiny.Add(0.05f, 0, 1), tiny.Add(10, 10, 1), tiny.Add(20, 20, 2);
    device.Clear();
    DrawElemPolyligne(tiny, 1);
    EXPECT_TRUE(device.log.empty());

    // Curves at the end of the list read nothing past it.
    for (int32_t kind : {3, 4, 5}) {
        ElemPointList end = Square();
        end.Add(5, 5, kind);
        device.Clear();
        DrawElemPolyligne(end, 1);
        EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfLine).size(), 4u);
        EXPECT_TRUE(device.OfKind(DrawnPrimitive::DxfArc).empty());
    }
}

TEST_F(PolyligneTest, EllipseIsDrawnOnItsAxis)
{
    ElemPointList l;
    l.Add(0, 0, 5), l.Add(400, 0, 1), l.Add(200, 100, 1);
    DrawElemPolyligne(l, 1);
    const auto arcs = device.OfKind(DrawnPrimitive::DxfArc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].x1, 200.0f);
    EXPECT_EQ(arcs[0].height, 200.0f);
}

}  // namespace
}  // namespace korvane
