// Plane geometry: distance from a line, projection, segment and line crossing,
// and the box of an element.
#include "korvane/model/geometry.h"

#include <gtest/gtest.h>

#include "fixtures/model_builders.h"
#include "korvane/model/elem_table.h"

using namespace korvane;

TEST(Geometry, DistanceAndProjection)
{
    EXPECT_FLOAT_EQ(DistPointLine(50, 30, 0, 0, 100, 0), 30.0f);
    EXPECT_EQ(DistPointLine(50, 0.6f, 0, 0, 100, 0), 0.0f);
    EXPECT_EQ(DistPointLine(0, 0, 0, 0, 100, 0), 0.0f);
    EXPECT_NEAR(GetProjectionLength(150, 30, 0, 0, 100, 0), 150.0f, 1e-3);
    EXPECT_NEAR(GetProjectionLength(-40, 30, 0, 0, 100, 0), 40.0f, 1e-3);

    struct Case {
        float k, x, y;
    } cases[] = {{0.0f, 50, 0}, {-1.0f, 50, -30}, {0.5f, 50, 15}};
    for (const Case& c : cases) {
        float x = 50, y = 30;
        ProjectPointOnLine(0, 0, 100, 0, x, y, x, y, c.k);  // outputs on the inputs
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
    float x, y;
    ProjectPointOnLine(10, 10, 10, 10, 50, 30, x, y, 0.0f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 10.0f);
}

TEST(Geometry, SegmentAndLineCrossing)
{
    int32_t flag = -1;
    float x = 0, y = 0;
    IntersectSegmentLine(0, 0, 100, 0, 50, -10, 50, 10, flag, x, y);  // the line is vertical
    EXPECT_EQ(flag, 1);
    EXPECT_FLOAT_EQ(x, 50.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    IntersectSegmentLine(0, 0, 100, 0, 150, -10, 160, 10, flag, x, y);  // beyond the segment
    EXPECT_EQ(flag, 0);
    EXPECT_NEAR(x, 155.0f, 1e-3);
    x = y = 7;
    IntersectSegmentLine(0, 0, 100, 0, 0, 10, 100, 10, flag, x, y);  // parallel
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(x, 7.0f);
    IntersectSegmentLine(0, 0, 0, 100, 5, 0, 5, 100, flag, x, y);  // both vertical
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(y, 7.0f);
}

TEST(Geometry, ElementBoxesOfCirclesArcsAndEllipses)
{
    testfixtures::ResetModel();
    const int32_t circle = testfixtures::AddTestElem("POUT", {{100, 100}, {150, 100}});
    gElemTable.kind[circle][1] = 3;
    const int32_t arc = testfixtures::AddTestElem("POUT", {{0, 0}, {10, 0}, {0, 10}});
    gElemTable.kind[arc][1] = 4;
    const int32_t ellipse = testfixtures::AddTestElem("POUT", {{0, 0}, {400, 0}, {200, 100}});
    gElemTable.kind[ellipse][1] = 5;
    struct Case {
        int32_t e;
        float xmin, xmax, ymin, ymax;
    } cases[] = {{circle, 50, 150, 50, 150}, {arc, -10, 10, -10, 10}, {ellipse, 0, 400, -200, 200}};
    for (const Case& c : cases) {
        float xmin, xmax, ymin, ymax;
        GetElemExtents(c.e, xmin, xmax, ymin, ymax);
        EXPECT_FLOAT_EQ(xmin, c.xmin);
        EXPECT_FLOAT_EQ(xmax, c.xmax);
        EXPECT_FLOAT_EQ(ymin, c.ymin);
        EXPECT_FLOAT_EQ(ymax, c.ymax);
    }
    float xmin, xmax, ymin, ymax;
    GetElemExtents(0, xmin, xmax, ymin, ymax);
    EXPECT_EQ(xmin, 1.0e7f);
    EXPECT_EQ(xmax, -1.0e7f);
}

TEST(WindingPointInPolygon, InsideOutsideAndTheEdgeTolerance)
{
    // A square of side 10 whose lower edge runs 0.0224 above the origin: from the
    // origin its lower corners are seen at a cosine of about -0.99999.
    const float x[4] = {-10.0f, 10.0f, 10.0f, -10.0f};
    const float y[4] = {0.0224f, 0.0224f, 20.0f, 20.0f};
    struct Case {
        float px, py, tolerance;
        int32_t result;
    } cases[] = {
        {0.0f, 10.0f, 0.999999f, 1},   // inside
        {0.0f, 30.0f, 0.999999f, -1},  // outside
        {10.1f, 20.1f, 0.999999f, 1},  // within sqrt(0.1) of a corner
        {0.0f, 0.0f, 0.999999f, -1},   // just below the edge: outside at the fine tolerance
        {0.0f, 0.0f, 0.9999f, 1},      // and on the edge at the coarse one
    };
    for (const Case& c : cases) {
        const float p[2] = {c.px, c.py};
        EXPECT_EQ(WindingPointInPolygon(x, y, 4, p, c.tolerance), c.result)
            << c.px << "," << c.py << " at " << c.tolerance;
    }
    const float p[2] = {0.0f, 10.0f};
    EXPECT_EQ(WindingPointInPolygon(x, y, 0, p, 0.9999f), -1);
}
