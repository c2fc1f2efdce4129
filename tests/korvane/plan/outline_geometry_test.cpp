// Perimeters and areas, the crossing of a segment with an element's plane, a
// circle against a quadrilateral, regular polygons and strips split in pieces.
#include "korvane/plan/outline_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../graphics/graphics_fixture.h"
#include "fixtures/model_builders.h"
#include "korvane/model/elem_table.h"

namespace korvane {
namespace {

class OutlineGeometry : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // The arc factor is set after the model is reset, for every test in this fixture.
        fixtures::ResetModel(1);
        gPlanSettings.arcFactor = 5.0f;
    }
};

TEST_F(OutlineGeometry, PerimeterAndArea)
{
    struct Case {
        const char* what;
        int32_t e;
        float perimeter, area, shortest;
    };
    // Coordinates are in millimetres and results in metres and square metres: a 2000 by 1000
    // outline gives a perimeter of 6 and an area of 2.
    const int32_t closed =
        fixtures::AddTestElem("DAL ", {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}, {0, 0}});
    // Without a closing point, the perimeter counts three sides (2 + 1 + 2 = 5), but the area is
    // still taken over the closed shape.
    const int32_t open = fixtures::AddTestElem("DAL ", {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}});
    // The segment from (0, 0) to (3000, 4000) gives a perimeter of 5 m, by the 3-4-5 triangle.
    const int32_t line = fixtures::AddTestElem("LIGN", {{0, 0}, {3000, 4000}});
    const int32_t circle = fixtures::AddTestElem("POTO", {{0, 0}, {1000, 0}});
    gElemTable.kind[circle][1] = kVertexCircle;
    const int32_t ellipse = fixtures::AddTestElem("POTO", {{0, 0}, {2000, 0}, {1000, 1000}});
    gElemTable.kind[ellipse][1] = kVertexEllipse;  // a circle of radius 1 m drawn as an ellipse
    // Status 0 marks a free slot, which yields zeros for every output.
    const int32_t free = fixtures::AddTestElem("DAL ", {{0, 0}, {2000, 0}, {2000, 1000}}, 0);
    const Case cases[] = {
        {"closed rectangle", closed, 6.0f, 2.0f, 1000.0f},
        {"open: closed for the area only", open, 5.0f, 2.0f, 1000.0f},
        {"two points", line, 5.0f, 0.0f, 0.0f},
        {"circle", circle, 2.0f * 3.1415927f, 3.14159f, 0.0f},
        {"ellipse", ellipse, 2.0f * 3.1415927f, 3.14159f, 0.0f},
        {"free slot", free, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        float perimeter = -1, area = -1, shortest = -1;
        GetElemPerimetreSurface(c.e, perimeter, area, shortest);
        EXPECT_NEAR(perimeter, c.perimeter, 1e-3) << c.what;
        EXPECT_NEAR(area, c.area, 1e-3) << c.what;
        EXPECT_NEAR(shortest, c.shortest, 1e-3) << c.what;
        // GetElemSurface is expected to give exactly the area of the combined call.
        EXPECT_EQ(GetElemSurface(c.e), area) << c.what;
    }
}

TEST_F(OutlineGeometry, SegmentThroughAnElementPlaneAndCircleInQuad)
{
    // A horizontal slab at height 1000.
    const int32_t slab = fixtures::AddTestElem("DAL ", {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}, {0, 0}});
    // Setting z on all five vertices makes the slab's plane horizontal at 1000.
    for (int32_t i = 1; i <= 5; ++i) gElemTable.z[slab][i] = 1000.0f;
    float x = -1, y = -1, z = -1;
    int32_t result = -1;
    // A vertical segment from z 0 to 2000 at (500, 500) meets the plane at z 1000, inside the
    // outline.
    IntersectSegmentElemPlane(500, 500, 0, 500, 500, 2000, slab, x, y, z, result);
    EXPECT_EQ(result, 1);
    EXPECT_NEAR(z, 1000.0f, 1e-2);
    IntersectSegmentElemPlane(5000, 500, 0, 5000, 500, 2000, slab, x, y, z, result);
    EXPECT_EQ(result, 0);  // crosses the plane outside the slab
    x = -1;
    // The segment stops at z 500, short of the plane, and the outputs x, y and z are left
    // unchanged.
    IntersectSegmentElemPlane(500, 500, 0, 500, 500, 500, slab, x, y, z, result);
    EXPECT_EQ(result, 0);  // does not reach it
    EXPECT_EQ(x, -1.0f);

    const int32_t circle = fixtures::AddTestElem("POTO", {{0, 0}, {100, 0}});
    gElemTable.kind[circle][1] = kVertexCircle;
    const float around[4] = {-50, 50, 50, -50}, aroundY[4] = {-50, -50, 50, 50};
    const float crossing[4] = {50, 300, 300, 50}, crossingY[4] = {-20, -20, 20, 20};
    const float apart[4] = {500, 600, 600, 500};
    // Every corner of this quad lies about 70.7 from the centre of the circle, whose radius is
    // 100. The expected answers are 1 here, 2 for a quad crossing the circle and 0 for one apart
    // from it.
    LocateCercleQuad(circle, around, aroundY, result);
    EXPECT_EQ(result, 1);
    LocateCercleQuad(circle, crossing, crossingY, result);
    EXPECT_EQ(result, 2);
    // This call pairs the apart x values with crossingY, putting the quad far to the right of the
    // circle.
    LocateCercleQuad(circle, apart, crossingY, result);
    EXPECT_EQ(result, 0);
}

TEST_F(OutlineGeometry, RegularPolygons)
{
    const int32_t before = gElemTable.count;
    // Arguments: no element, so a new one is made; 4 corners; a code of length 4; centre (0, 0);
    // P2 (100, 0); mode 0. Vertex 1 lands on P2 and vertex 2 lands 90 degrees counter-clockwise at
    // (0, 100).
    GenPolygoneRegulier(0, 4, "PLAT", 4, 0, 0, 100, 0, 0);  // a new square, P2 a corner
    ASSERT_EQ(gElemTable.count, before + 1);
    const int32_t e = gElemTable.count;
    EXPECT_EQ(GetElemVertexCount(e), 5);
    EXPECT_TRUE(ElemCodeIs(e, "PLAT", 4));
    float x, y;
    GetElemVertex(x, y, 2, e);
    EXPECT_NEAR(x, 0.0f, 1e-3);
    EXPECT_NEAR(y, 100.0f, 1e-3);
    GetElemVertex(x, y, 5, e);
    EXPECT_NEAR(x, 100.0f, 1e-3);  // closed on vertex 1
    // Mode 1: P2 is the middle of a side.
    GenPolygoneRegulier(e, 4, "PL", 2, 0, 0, 100, 0, 1);
    GetElemVertex(x, y, 1, e);
    EXPECT_NEAR(x, 100.0f, 1e-3);
    EXPECT_NEAR(y, 100.0f, 1e-3);
    EXPECT_TRUE(ElemCodeIs(e, "PL  ", 4));
    const int32_t count = gElemTable.count;
    // Both calls are rejected and add no element.
    GenPolygoneRegulier(0, 41, "PLAT", 4, 0, 0, 100, 0, 0);  // too many corners: nothing
    GenPolygoneRegulier(0, 6, "PLAT", 4, 0, 0, 100, 0, 2);   // unknown mode: nothing
    EXPECT_EQ(gElemTable.count, count);
}

TEST_F(OutlineGeometry, StripSplitInPieces)
{
    // A straight strip 3000 long and 200 wide, its first side along y = 0 in
    // three segments, its second side back along y = 200.
    const int32_t strip = fixtures::AddTestElem(
        "RUBA",
        {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}, {3000, 200}, {2000, 200}, {1000, 200}, {0, 200}, {0, 0}});
    const int32_t before = gElemTable.count;
    // The strip is expected to become three pieces, each a closed four-sided outline 1000 long and
    // 200 wide, and the source is set to status 0.
    SplitElemRuban(strip, 2);
    EXPECT_EQ(gElemTable.status[strip], 0);
    ASSERT_EQ(gElemTable.count, before + 3);
    for (int32_t p = before + 1; p <= gElemTable.count; ++p) {
        EXPECT_EQ(GetElemVertexCount(p), 5);
        float x1, y1, x2, y2, x3, y3;
        GetElemVertex(x1, y1, 1, p);
        GetElemVertex(x2, y2, 2, p);
        GetElemVertex(x3, y3, 3, p);
        EXPECT_NEAR(x2 - x1, 1000.0f, 1e-3);
        EXPECT_NEAR(y3 - y2, 200.0f, 1e-3);
    }
    // A curved outline is not a strip.
    const int32_t curved = fixtures::AddTestElem("RUBA", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    // An arc vertex means the outline is not split, and the element keeps status 1.
    gElemTable.kind[curved][3] = kVertexArc;
    SplitElemRuban(curved, 0);
    EXPECT_EQ(gElemTable.status[curved], 1);
}

}  // namespace
}  // namespace korvane
