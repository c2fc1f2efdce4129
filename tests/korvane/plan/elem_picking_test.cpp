// Element picking: the element under a point by code pattern and status, and
// where a point lies against one element's outline.
#include "korvane/plan/elem_picking.h"

#include <gtest/gtest.h>

#include "fixtures/model_builders.h"
#include "korvane/base/records.h"
#include "korvane/model/elem_table.h"

namespace korvane {
namespace {

// Adds a closed rectangle as five vertices, the fifth repeating the first, and returns the index
// of the new element; the status defaults to 1.
int32_t Rect(const char* code, float x0, float y0, float x1, float y1, int32_t status = 1)
{
    return fixtures::AddTestElem(code, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}, status);
}

TEST(ElemPicking, ClicksOnAWallAnOpeningAndEmptyPaper)
{
    fixtures::ResetModel(1);
    gPlanSettings.arcFactor = 5.0f;
    // The slab is added before the wall and the opening, so at (1000, 100), where all three
    // overlap, a TOUT search meets the slab first in table order.
    const int32_t slab = Rect("DALL", 0, 0, 5000, 3000);
    const int32_t wall = Rect("MUR ", 0, 0, 5000, 200);
    const int32_t opening = Rect("OUVM", 2000, 0, 2900, 200);
    // Status 150 makes this element unfindable, while status 55 below is still found, as the cases
    // assert.
    const int32_t hidden = Rect("PLAT", 6000, 0, 7000, 1000, 150);
    const int32_t undrawn = Rect("PLAT", 8000, 0, 9000, 1000, 55);
    // Two points: the centre (4000, 2000) and a point on the circle. Marking vertex 2 as a circle
    // gives a radius of 200, so (4050, 2050) lies inside.
    const int32_t post = fixtures::AddTestElem("POTO", {{4000, 2000}, {4200, 2000}});
    gElemTable.kind[post][1] = kVertexCircle;
    struct Case {
        const char* what;
        float x, y;
        const char* pattern;
        int32_t e;
    } cases[] = {
        {"a wall, over the slab, with its own code", 1000, 100, "MUR ", wall},
        {"the first in table order with TOUT", 1000, 100, "TOUT", slab},
        {"an opening", 2500, 100, "OUVM", opening},
        {"empty paper", 10000, 10000, "TOUT", 0},
        {"DAL* finds a DALL slab", 2500, 1500, "DAL*", slab},
        {"DAL and a blank does not", 2500, 1500, "DAL ", 0},
        {"a hidden element is never found", 6500, 500, "TOUT", 0},
        {"an element of status 55 is found", 8500, 500, "TOUT", undrawn},
        {"a point inside a circle", 4050, 2050, "POTO", post},
    };
    for (const Case& c : cases) {
        // Both outputs start at -1 so the checks see that a miss writes 0 into each, not that the
        // values were left alone.
        int32_t e = -1, found = -1;
        FindElemAtPoint(c.x, c.y, c.pattern, e, found);
        EXPECT_EQ(e, c.e) << c.what;
        // found is 1 exactly when an element is expected and 0 on a miss.
        EXPECT_EQ(found, c.e != 0 ? 1 : 0) << c.what;
    }
    int32_t e = -1, found = -1;
    // Starting the scan at slab + 1 passes over the slab, so the wall, next in table order, is the
    // first element under (1000, 100).
    FindElemAtPointFrom(1000, 100, "TOUT", e, slab + 1, found);
    EXPECT_EQ(e, wall);
    (void)hidden;
}

TEST(ElemPicking, PointsAgainstAnOutline)
{
    fixtures::ResetModel(1);
    const int32_t square = Rect("PLAT", 0, 0, 1000, 1000);
    struct Case {
        float x, y;
        int32_t where;
    } cases[] = {{500, 0, 2}, {0, 0, 2}, {1000, 1000, 2}, {500, 500, 1}, {1500, 500, 0}, {500, 3, 2}};
    for (const Case& c : cases) {
        int32_t result = -1;
        LocatePointElem(square, c.x, c.y, result);
        EXPECT_EQ(result, c.where) << c.x << "," << c.y;
    }
    // The contour test answers 0 near a vertex, 1 inside, -1 outside.
    const float x[4] = {0, 100, 100, 0}, y[4] = {0, 0, 100, 100};
    // (0.2, 0.2) lies about 0.28 from the corner (0, 0) and is expected to count as at the vertex.
    const float nearCorner[2] = {0.2f, 0.2f}, in[2] = {50, 50}, out[2] = {150, 50};
    // result starts at 9 so each call is seen to write it. The contour has four vertices and is
    // not closed by a repeated point.
    int32_t n = 4, result = 9;
    LocatePointContour(x, y, n, nearCorner, result);
    EXPECT_EQ(result, 0);
    LocatePointContour(x, y, n, in, result);
    EXPECT_EQ(result, 1);
    LocatePointContour(x, y, n, out, result);
    EXPECT_EQ(result, -1);
    int32_t inside = -1;
    IsPointInElem(square, 500, 500, inside);
    EXPECT_EQ(inside, 1);
    // IsPointInElem answers 0 for outside, where the contour test above answers -1.
    IsPointInElem(square, -500, 500, inside);
    EXPECT_EQ(inside, 0);
}

}  // namespace
}  // namespace korvane
