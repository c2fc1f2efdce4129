// Road outlines cut at their self-crossings and merged where they overlap, and
// wide lines drawn as their offset contours.
#include "korvane/plan/road_outlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../graphics/graphics_fixture.h"
#include "fixtures/model_builders.h"
#include "korvane/model/elem_table.h"
#include "korvane/plan/plan_drawing.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

// A vertex for the builders. Kind defaults to 2; the shapes here start with kind 1, and kind 1 is
// what the tests expect on the end vertex of an edge that is penned up.
struct V {
    float x, y;
    int32_t kind = 2;
};

// Puts a status-1 element with the given code and vertices into a chosen slot, or into
// NextElemSlot() when slot is 0. Vertices are stored from index 1, with z 0 and each vertex's own
// kind.
int32_t Make(const char* code, const std::vector<V>& vs, int32_t slot = 0)
{
    // A positive slot lets a test fill a fixed slot, such as kMaxElems below.
    const int32_t e = slot > 0 ? slot : NextElemSlot();
    InitElem(e, 1, 0, static_cast<int32_t>(vs.size()), code, 0.0f);
    for (size_t i = 0; i < vs.size(); ++i)
        SetElemVertexAll(e, static_cast<int32_t>(i) + 1, vs[i].x, vs[i].y, 0.0f, vs[i].kind, 1);
    gElemTable.status[e] = 1;
    return e;
}

// Checks the vertex count first, then each vertex from index 1: x and y within 0.01, and kind
// exactly.
void ExpectVertices(int32_t e, const std::vector<V>& expected)
{
    // This is an ASSERT, so a wrong count stops the test before the loop reads past the stored
    // vertices.
    ASSERT_EQ(GetElemVertexCount(e), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const int32_t k = static_cast<int32_t>(i) + 1;
        EXPECT_NEAR(gElemTable.x[e][k], expected[i].x, 0.01f) << "vertex " << k;
        EXPECT_NEAR(gElemTable.y[e][k], expected[i].y, 0.01f) << "vertex " << k;
        EXPECT_EQ(gElemTable.kind[e][k], expected[i].kind) << "vertex " << k;
    }
}

class RoadOutlines : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        fixtures::ResetModel(1);
        gPlanSettings.arcFactor = 5.0f;
    }
};

TEST_F(RoadOutlines, FigureEightIsCutAtItsCrossing)
{
    // The edges (0,0)-(100,100) and (100,0)-(0,100) cross at (50,50). That point goes into both
    // edges, so 5 vertices become 7.
    int32_t e = Make("VOIE", {{0, 0, 1}, {100, 100}, {100, 0}, {0, 100}, {0, 0}});
    SplitContourCroisements(e);
    ExpectVertices(e, {{0, 0, 1}, {50, 50}, {100, 100}, {100, 0}, {50, 50}, {0, 100}, {0, 0}});
}

TEST_F(RoadOutlines, EdgesWithTheOutlineOnBothSidesArePennedUp)
{
    // A square, and a square traced with a spur into its middle and back: the
    // spur's edges have the square on both sides.
    int32_t square = Make("VOIE", {{0, 0, 1}, {400, 0}, {400, 400}, {0, 400}, {0, 0}});
    int32_t inner =
        Make("VOIE", {{0, 0, 1}, {400, 0}, {400, 400}, {200, 400}, {200, 100}, {200, 400}, {0, 400}, {0, 0}});
    SplitContourCroisements(square);
    // A square does not cross itself, so no vertex or kind changes.
    ExpectVertices(square, {{0, 0, 1}, {400, 0}, {400, 400}, {0, 400}, {0, 0}});
    SplitContourCroisements(inner);
    // The count stays 8 and only kinds change. Vertices 5 and 6 end the spur's way in and way out.
    EXPECT_EQ(GetElemVertexCount(inner), 8);
    EXPECT_EQ(gElemTable.kind[inner][5], 1);  // (200, 400) to (200, 100): inside on both sides
    EXPECT_EQ(gElemTable.kind[inner][6], 1);
    EXPECT_EQ(gElemTable.kind[inner][3], 2);
    EXPECT_EQ(gElemTable.kind[inner][8], 2);
}

TEST_F(RoadOutlines, OutlinesWithArcsAndFullOutlinesAreLeftAlone)
{
    // The kinds 4, 1 and 2 here mark an outline with arcs, and it is returned unchanged.
    int32_t arc = Make("VOIE", {{0, 0, 4}, {100, 0, 1}, {0, 100, 2}, {100, 100}, {0, -100}});
    SplitContourCroisements(arc);
    EXPECT_EQ(GetElemVertexCount(arc), 5);
    EXPECT_EQ(gElemTable.kind[arc][1], 4);

    // A zigzag of 199 vertices whose closing edge crosses many edges: it stops
    // at 200 vertices and writes nothing past them.
    std::vector<V> zigzag;
    // The zigzag runs from x 0 to x 1970 and y swings between 0 and 100. The closing vertex (0,50)
    // makes a last edge that crosses almost every other edge, so splitting is capped at
    // kMaxElemVertices.
    for (int32_t i = 0; i < 198; ++i) zigzag.push_back({static_cast<float>(i) * 10.0f, (i % 2) * 100.0f});
    zigzag.push_back({0, 50});
    int32_t z = Make("VOIE", zigzag);
    SplitContourCroisements(z);
    EXPECT_LE(GetElemVertexCount(z), kMaxElemVertices);
    EXPECT_GE(GetElemVertexCount(z), 199);
}

TEST_F(RoadOutlines, OverlappingRoadsMeetAndPenUpWhatLiesInside)
{
    // a covers x 0..100, y 0..50 and b covers x 50..150, y -25..25, so they share x 50..100, y
    // 0..25. Each road gains the points where the other's edges cross it, (50,0) and (100,25) for
    // a. The end vertices of edges lying inside the other road take kind 1. The open outline is
    // closed by repeating its first vertex.
    const int32_t a = Make("VOIE", {{0, 0, 1}, {100, 0}, {100, 50}, {0, 50}});
    const int32_t b = Make("VOIE", {{150, 25, 1}, {50, 25}, {50, -25}, {150, -25}});
    // This road is far from the others, so it keeps its four vertices and is not closed.
    const int32_t apart = Make("VOIE", {{1000, 0, 1}, {1100, 0}, {1100, 50}, {1000, 50}});
    // "DAL " is not a road, so it is untouched even though it covers a exactly.
    const int32_t other = Make("DAL ", {{0, 0, 1}, {100, 0}, {100, 50}, {0, 50}});
    MergeContoursVoies();
    ExpectVertices(a, {{0, 0, 1}, {50, 0}, {100, 0, 1}, {100, 25, 1}, {100, 50}, {0, 50}, {0, 0}});
    ExpectVertices(b, {{150, 25, 1}, {100, 25}, {50, 25, 1}, {50, 0, 1}, {50, -25}, {150, -25}, {150, 25}});
    ExpectVertices(apart, {{1000, 0, 1}, {1100, 0}, {1100, 50}, {1000, 50}});
    ExpectVertices(other, {{0, 0, 1}, {100, 0}, {100, 50}, {0, 50}});
}

TEST_F(RoadOutlines, RoadsWithManyArcsArePassedOver)
{
    // Eleven arc vertices (centres and whole circles), above ten.
    std::vector<V> arcs;
    // Kinds alternate 4 and 3 over 11 vertices. That is more than ten arc vertices, so the merge
    // skips this road, and b, which overlaps it, keeps its 4 vertices too.
    for (int32_t i = 0; i < 11; ++i) arcs.push_back({static_cast<float>(i) * 40.0f, 0, i % 2 == 0 ? 4 : 3});
    arcs.push_back({0, 0, 2});
    const int32_t many = Make("VOIE", arcs);
    const int32_t b = Make("VOIE", {{-50, -50, 1}, {500, -50}, {500, 5}, {-50, 5}});
    MergeContoursVoies();
    EXPECT_EQ(GetElemVertexCount(many), 12);
    EXPECT_EQ(GetElemVertexCount(b), 4);
}

TEST_F(RoadOutlines, WideLinesAreDrawnAsTheirSidesWithoutTouchingTheLastElement)
{
    // A full table: the plan's element 50,000 is real.
    gElemTable.count = kMaxElems;
    const int32_t last = Make("POUT", {{0, 0, 1}, {10, 10}}, kMaxElems);
    const int32_t wide = Make("LIGN", {{100, 100, 1}, {600, 100}}, 1);
    // With hatch 1011 and a width of 40, the sides lie 20 on each side of y 100, at 80 and 120.
    gElemTable.hatch[wide] = 1011;
    gElemTable.params[wide][1] = 40;
    gSortieMode = kSortieDxf;
    DrawElem(wide);
    std::vector<float> ys;
    // Only horizontal lines over 400 long are kept: the 500-long sides, not the short ends.
    for (const DrawnPrimitive& p : device.OfKind(DrawnPrimitive::DxfLine))
        if (std::fabs(p.y1 - p.y2) < 0.01f && std::fabs(p.x1 - p.x2) > 400) ys.push_back(p.y1);
    std::sort(ys.begin(), ys.end());
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_NEAR(ys[0], 80, 0.01f);
    EXPECT_NEAR(ys[1], 120, 0.01f);
    ExpectVertices(last, {{0, 0, 1}, {10, 10}});
    ExpectVertices(wide, {{100, 100, 1}, {600, 100}});

    // 1012 adds the centre line.
    device.Clear();
    gElemTable.hatch[wide] = 1012;
    DrawElem(wide);
    // With 1012 the count is the two sides plus the centre line.
    int32_t long_ = 0;
    for (const DrawnPrimitive& p : device.OfKind(DrawnPrimitive::DxfLine))
        long_ += std::fabs(p.x1 - p.x2) > 400 ? 1 : 0;
    EXPECT_EQ(long_, 3);
}

}  // namespace
}  // namespace korvane
