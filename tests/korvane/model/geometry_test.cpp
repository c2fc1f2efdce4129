// The geometry kernel: projections, segment, line and arc crossings, the 3D and
// parametric crossings, element ellipses and lengths, and the element boxes.
#include "korvane/model/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/message_log.h"
#include "fixtures/model_builders.h"
#include "korvane/base/records.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/extents.h"

using namespace korvane;

TEST(Geometry, DistanceAndProjection)
{
    // A point 30 above the horizontal line is 30 away. The point 0.6 above returns exactly 0, so
    // small offsets are treated as lying on the line.
    EXPECT_FLOAT_EQ(DistPointLine(50, 30, 0, 0, 100, 0), 30.0f);
    EXPECT_EQ(DistPointLine(50, 0.6f, 0, 0, 100, 0), 0.0f);
    EXPECT_EQ(DistPointLine(0, 0, 0, 0, 100, 0), 0.0f);
    // The length along the line is measured from its start and is positive on both sides: -40
    // gives 40.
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
    // On a zero-length line the projection falls on its one point.
    ProjectPointOnLine(10, 10, 10, 10, 50, 30, x, y, 0.0f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 10.0f);
}

TEST(Geometry, SegmentAndLineCrossing)
{
    int32_t flag = -1;
    float x = 0, y = 0;
    // Flag 1 means the crossing lies on the segment. Past the segment the flag is 0 but the point
    // is still written (155, halfway along the line's X range). For parallel lines, including two
    // verticals, the outputs preset to 7 stay untouched.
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
    fixtures::ResetModel();
    // Vertex 1 is the centre and vertex 2 a point on the circle, so the radius is 50 and the box
    // runs from 50 to 150.
    const int32_t circle = fixtures::AddTestElem("POUT", {{100, 100}, {150, 100}});
    gElemTable.kind[circle][1] = 3;
    // The arc case expects the box of its whole circle of radius 10, not only the quarter between
    // its ends.
    const int32_t arc = fixtures::AddTestElem("POUT", {{0, 0}, {10, 0}, {0, 10}});
    gElemTable.kind[arc][1] = 4;
    const int32_t ellipse = fixtures::AddTestElem("POUT", {{0, 0}, {400, 0}, {200, 100}});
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
    // Element 0 gives the empty box, with min 1e7 above max -1e7.
    GetElemExtents(0, xmin, xmax, ymin, ymax);
    EXPECT_EQ(xmin, 1.0e7f);
    EXPECT_EQ(xmax, -1.0e7f);
}

namespace {

// With a start angle of 0, an end of kTwoPi makes an arc a whole circle.
constexpr float kTwoPi = 2.0f * 3.1415927f;

// A side test that accepts the whole plane around the test figures.
const float kAllX[4] = {-10000, 10000, 10000, -10000};
const float kAllY[4] = {-10000, -10000, 10000, 10000};

}  // namespace

// IntersectSegments gives flag 1 only when the crossing lies on both segments. Lines that cross
// elsewhere still write the point with flag 0. An X span below 0.1 counts as vertical at the first
// point's X, and parallel or collinear segments write nothing.
TEST(Geometry, SegmentCrossingTable)
{
    struct Case {
        const char* what;
        float s[8];
        int32_t flag;
        bool written;
        float x, y;
    } cases[] = {
        {"interior crossing", {0, 0, 100, 100, 0, 100, 100, 0}, 1, true, 50, 50},
        {"lines cross outside the second segment", {0, 0, 100, 0, 200, -10, 200, 10}, 0, true, 200, 0},
        {"first nearly vertical (0.05) is the vertical",
         {10, 0, 10.05f, 100, 0, 50, 50, 50},
         1,
         true,
         10,
         50},
        {"touching at an end", {0, 0, 100, 0, 100, 0, 100, 100}, 1, true, 100, 0},
        {"both X spans below 0.1, far apart", {0, 0, 0.05f, 100, 500, 0, 500.05f, 100}, 0, false, 0, 0},
        {"slopes 1.0 and 1.0005 are parallel", {0, 0, 100, 100, 0, 10, 100, 110.05f}, 0, false, 0, 0},
        {"collinear overlapping", {0, 0, 100, 0, 50, 0, 150, 0}, 0, false, 0, 0},
        // An X span of exactly 0.1 against a vertical second line: the second
        // one is the vertical (no slope is taken of it).
        {"span 0.1 against a vertical line", {0, 0, 0.1f, 100, 0.05f, -50, 0.05f, 150}, 1, true, 0.05f, 50},
        {"span 0.1 against a nearly vertical line",
         {0, 0, 0.1f, 100, 0.05f, -50, 0.06f, 150},
         1,
         true,
         0.05f,
         50},
        {"both spans exactly 0.1: the first is the vertical",
         {0, 0, 0.1f, 100, 0, 100, 0.1f, 0},
         1,
         true,
         0,
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t flag = -1;
        // Outputs are preset to -7 so each case can tell whether the call wrote them.
        float x = -7, y = -7;
        const float* s = c.s;
        IntersectSegments(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], flag, x, y);
        EXPECT_EQ(flag, c.flag);
        // In every case the outputs must be finite, including the near-vertical and parallel ones.
        ASSERT_TRUE(std::isfinite(x) && std::isfinite(y));
        if (c.written) {
            EXPECT_NEAR(x, c.x, 0.01);
            EXPECT_NEAR(y, c.y, 0.01);
        } else {
            EXPECT_EQ(x, -7.0f);
            EXPECT_EQ(y, -7.0f);
        }
    }
    // Not-a-number and infinite inputs answer nothing.
    int32_t flag = -1;
    float x = -7, y = -7;
    // Any NaN or infinite coordinate gives flag 0 and no output.
    IntersectSegments(NAN, 0, 100, 100, 0, 100, 100, 0, flag, x, y);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(x, -7.0f);
    IntersectSegments(0, 0, INFINITY, 100, 0, 100, 100, 0, flag, x, y);
    EXPECT_EQ(flag, 0);
}

TEST(Geometry, QuadrilateralAndParametricCrossings)
{
    int32_t flag = -1;
    float x = 0, y = 0;
    // The crossing of lines P1P2 and P3P4 must lie in the quadrilateral P1 P2 P3 P4.
    IntersectSegmentsQuad(0, 0, 100, 100, 100, 0, 0, 100, flag, x, y);
    EXPECT_EQ(flag, 1);
    EXPECT_NEAR(x, 50.0f, 1e-3);
    IntersectSegmentsQuad(0, 0, 10, 10, 100, 0, 90, 10, flag, x, y);
    EXPECT_EQ(flag, 0);  // the crossing (50, 50) lies above the whole (crossed) quadrilateral
    struct Case {
        float s[8];
        int32_t flag;
        float x, y;
    } cases[] = {
        {{0, 0, 100, 0, 50, -50, 50, 50}, 1, 50, 0},
        {{0, 0, 100, 0, 100.05f, -50, 100.05f, 50}, 1, 100.05f, 0},  // end to end within 0.001 of t
        {{0, 0, 100, 0, 120, -50, 120, 50}, 0, 120, 0},
        {{0, 0, 100, 0, 0, 10, 100, 10}, 0, 0, 0},  // parallel: cleared outputs
    };
    for (const Case& c : cases) {
        const float* s = c.s;
        x = y = 7;
        IntersectSegmentsParam(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], flag, x, y);
        EXPECT_EQ(flag, c.flag);
        EXPECT_NEAR(x, c.x, 1e-3);
        EXPECT_NEAR(y, c.y, 1e-3);
    }
}

TEST(Geometry, ArcCrossingTable)
{
    // Side tests: all of the plane, and the upper half only.
    const float upX[4] = {-1000, 1000, 1000, -1000}, upY[4] = {1, 1, 1000, 1000};
    struct Case {
        const char* what;
        float c1[5], c2[5];
        const float *qx, *qy;
        int32_t kind;
        float x, y;
    } cases[] = {
        {"two whole circles, the upper crossing",
         {0, 0, 100, 0, kTwoPi},
         {100, 0, 100, 0, kTwoPi},
         upX,
         upY,
         3,
         50,
         86.6025f},
        {"the first candidate when all is accepted",
         {0, 0, 100, 0, kTwoPi},
         {100, 0, 100, 0, kTwoPi},
         kAllX,
         kAllY,
         3,
         50,
         86.6025f},
        {"centres on one vertical", {0, 0, 300, 0, kTwoPi}, {0, 500, 300, 0, kTwoPi}, kAllX, kAllY, 0, 0, 0},
        {"centres 0.5 apart", {0, 0, 100, 0, kTwoPi}, {0.5f, 0.2f, 100, 0, kTwoPi}, kAllX, kAllY, 0, 0, 0},
        {"circles apart", {0, 0, 100, 0, kTwoPi}, {300, 0, 100, 0, kTwoPi}, kAllX, kAllY, 0, 0, 0},
        {"one circle inside the other",
         {0, 0, 500, 0, kTwoPi},
         {100, 0, 100, 0, kTwoPi},
         kAllX,
         kAllY,
         0,
         0,
         0},
        {"zero radius", {0, 0, 0, 0, kTwoPi}, {100, 0, 100, 0, kTwoPi}, kAllX, kAllY, 0, 0, 0},
        {"inner touch is a crossing",
         {0, 0, 200, 0, kTwoPi},
         {100, 0, 100, 0, kTwoPi},
         kAllX,
         kAllY,
         3,
         200,
         0},
        {"outer touch is a crossing",
         {0, 0, 100, 0, kTwoPi},
         {200, 0, 100, 0, kTwoPi},
         kAllX,
         kAllY,
         3,
         100,
         0},
        {"the upper crossing off the first arc",
         {0, 0, 100, 3.1415927f, kTwoPi},
         {100, 0, 100, 0, kTwoPi},
         kAllX,
         kAllY,
         3,
         50,
         -86.6025f},
        {"both crossings off the first arc",
         {0, 0, 100, 1.5f, 4.5f},
         {100, 0, 100, 0, kTwoPi},
         kAllX,
         kAllY,
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t kind = -1;
        float x = -7, y = -7;
        IntersectArcs(c.c1[0], c.c1[1], c.c1[2], c.c1[3], c.c1[4], c.c2[0], c.c2[1], c.c2[2], c.c2[3],
                      c.c2[4], c.qx, c.qy, kind, x, y);
        EXPECT_EQ(kind, c.kind);
        if (c.kind != 0) {
            EXPECT_NEAR(x, c.x, 0.05);
            EXPECT_NEAR(y, c.y, 0.05);
            // The answer lies on both circles.
            EXPECT_NEAR(std::hypot(x - c.c1[0], y - c.c1[1]), c.c1[2], 0.05);
            EXPECT_NEAR(std::hypot(x - c.c2[0], y - c.c2[1]), c.c2[2], 0.05);
        } else {
            EXPECT_EQ(x, -7.0f);
        }
    }
}

TEST(Geometry, SegmentArcCrossings)
{
    int32_t kind = -1;
    float x = -7, y = -7;
    // A vertical segment 150 from a circle of radius 100 misses it.
    IntersectSegmentArc(150, -200, 150, 200, 0, 0, 100, 0, kTwoPi, kAllX, kAllY, kind, x, y);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(x, -7.0f);
    // A vertical line through the circle: candidate a (upper) first.
    IntersectSegmentArc(60, -200, 60, 200, 0, 0, 100, 0, kTwoPi, kAllX, kAllY, kind, x, y);
    EXPECT_EQ(kind, 2);
    EXPECT_NEAR(x, 60.0f, 1e-3);
    EXPECT_NEAR(y, 80.0f, 1e-3);
    // The segment's own extent is not tested: its line crosses the circle.
    IntersectSegmentArc(-300, 0, -200, 0, 0, 0, 100, 0, kTwoPi, kAllX, kAllY, kind, x, y);
    EXPECT_EQ(kind, 2);
    EXPECT_NEAR(std::fabs(x), 100.0f, 1e-3);
    // An arc from 5.5 to 7.0 radians holds the direction 0.3.
    const float r = 100, a = 0.3f;
    // The end of 7.0 radians runs past 2π, so the arc wraps. Direction 0.3 lies inside it as 0.3 +
    // 2π ≈ 6.58.
    IntersectSegmentArc(r * std::cos(a), -500, r * std::cos(a), 500, 0, 0, r, 5.5f, 7.0f, kAllX, kAllY, kind,
                        x, y);
    EXPECT_EQ(kind, 2);
    EXPECT_NEAR(y, r * std::sin(a), 0.01);
    // Both crossings of a horizontal line, then only the one the arc holds.
    float xs[2] = {}, ys[2] = {};
    // Both points of the horizontal line come back, (100, 0) first. The arc from 1 to 4 radians
    // holds direction π but not 0, so only (-100, 0) is left and the kind drops from 2 to 1.
    IntersectSegmentArcAll(-300, 0, 300, 0, 0, 0, 100, 0, kTwoPi, kAllX, kAllY, kind, xs, ys);
    EXPECT_EQ(kind, 2);
    EXPECT_NEAR(xs[0], 100.0f, 1e-3);
    EXPECT_NEAR(xs[1], -100.0f, 1e-3);
    IntersectSegmentArcAll(-300, 0, 300, 0, 0, 0, 100, 1.0f, 4.0f, kAllX, kAllY, kind, xs, ys);
    EXPECT_EQ(kind, 1);
    EXPECT_NEAR(xs[0], -100.0f, 1e-3);
}

TEST(Geometry, HeightCrossingsAndLineEquations)
{
    struct Case {
        const char* what;
        float s[12];
        int32_t mode, kind;
    } cases[] = {
        {"proper crossing", {0, 0, 0, 100, 100, 100, 0, 100, 0, 100, 0, 100}, 0, 1},
        {"two ends coincide", {0, 0, 0, 100, 0, 0, 100, 0.05f, 0, 100, 100, 0}, 0, 2},
        {"an end on the other segment", {50, 0, 0, 50, 100, 0, 0, 0, 0, 100, 0, 0}, 0, 3},
        {"apart", {0, 0, 0, 100, 0, 0, 0, 50, 0, 100, 50, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t kind = -1;
        float x, y, za, zb;
        const float* s = c.s;
        IntersectSegmentsZ(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11], c.mode,
                           kind, x, y, za, zb);
        EXPECT_EQ(kind, c.kind);
    }
    int32_t kind = -1;
    float x, y, za, zb;
    // Both segments climb from z 0 to 100 and cross at their midpoints, so the height at the
    // crossing is 50 on each.
    IntersectSegmentsZ(0, 0, 0, 100, 100, 100, 0, 100, 0, 100, 0, 100, 0, kind, x, y, za, zb);
    EXPECT_NEAR(x, 50.0f, 1e-3);
    EXPECT_NEAR(za, 50.0f, 0.01);  // halfway along the first segment
    EXPECT_NEAR(zb, 50.0f, 0.01);

    // The second segment is the first one reversed and moved by 0.04, which still counts as the
    // same. An offset of 0.06 does not.
    EXPECT_EQ(IsSameSegment(0, 0, 100, 0, 100.04f, 0, 0, 0.04f), 1);
    EXPECT_EQ(IsSameSegment(0, 0, 100, 0, 0, 0, 100, 0.06f), 0);
    int32_t flag = -1;
    // Crossing lines give flag 1 whichever slope comes first, and a horizontal with a vertical
    // gives the exact (30, 50). The same segment twice gives flag 0 with x set to 0, and two
    // horizontals give flag 0.
    IntersectLineEquations(0, 0, 100, 100, 0, 100, 100, 0, x, y, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_NEAR(x, 50.0f, 1e-3);
    IntersectLineEquations(0, 100, 100, 0, 0, 0, 100, 100, x, y, flag);  // the slopes the other way round
    EXPECT_EQ(flag, 1);
    IntersectLineEquations(0, 50, 100, 50, 30, 0, 30, 100, x, y, flag);  // horizontal and vertical
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(x, 30.0f);
    EXPECT_EQ(y, 50.0f);
    IntersectLineEquations(0, 0, 100, 100, 0, 0, 100, 100, x, y, flag);  // the same segment
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(x, 0.0f);
    IntersectLineEquations(0, 0, 10, 0, 0, 5, 10, 5, x, y, flag);  // two horizontals
    EXPECT_EQ(flag, 0);
}

TEST(Geometry, PerpendicularFootAndPrism)
{
    // The log catches messages, so the test can show that even the zero-length line logs nothing.
    fixtures::MessageLog log;
    int32_t flag = -1;
    float x = 0, y = 0;
    // The foot of (100, 0) on the diagonal is (50, 50). On the horizontal y = 20 the foot keeps
    // the point's X, 40.
    FindPerpendicularFoot(0, 0, 100, 100, 100, 0, x, y, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_NEAR(x, 50.0f, 1e-3);
    EXPECT_NEAR(y, 50.0f, 1e-3);
    FindPerpendicularFoot(0, 20, 100, 20, 40, 70, x, y, flag);
    EXPECT_EQ(x, 40.0f);
    EXPECT_EQ(y, 20.0f);
    FindPerpendicularFoot(5, 5, 5, 5, 40, 70, x, y, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(log.Empty());

    float volume = 0;
    // The three points enclose the right triangle (0,0), (10,0), (0,10) of area 50 at height 3,
    // giving 150. Listing them clockwise flips the sign.
    GetPrismeVolume(0, 0, 3, 10, 0, 3, 0, 10, 3, 0, volume);
    EXPECT_FLOAT_EQ(volume, 150.0f);  // area 50, height 3
    GetPrismeVolume(0, 0, 3, 0, 10, 3, 10, 0, 3, 0, volume);
    EXPECT_FLOAT_EQ(volume, -150.0f);  // clockwise: signed
}

TEST(Geometry, EllipseAndLengthOfElements)
{
    fixtures::ResetModel();
    // The arc factor is a global setting; the test puts it back to 5 at the end.
    gPlanSettings.arcFactor = 5.0f;
    // The centre is the midpoint of the first two vertices, (100, 0), and a is half their
    // distance, 100. b is the third vertex's distance, 50, and the axis lies along X, so the angle
    // is 0.
    const int32_t ellipse = fixtures::AddTestElem("POUT", {{0, 0}, {200, 0}, {100, 50}});
    float xc, yc, a, b, angle;
    GetElemEllipse(ellipse, xc, yc, a, b, angle);
    EXPECT_FLOAT_EQ(xc, 100.0f);
    EXPECT_FLOAT_EQ(yc, 0.0f);
    EXPECT_FLOAT_EQ(a, 100.0f);
    EXPECT_NEAR(b, 50.0f, 1e-3);
    EXPECT_FLOAT_EQ(angle, 0.0f);
    // With the third vertex only 0.5 off the axis, b comes back as exactly 0.
    SetElemVertexXY(100, 0.5f, 3, ellipse);
    GetElemEllipse(ellipse, xc, yc, a, b, angle);
    EXPECT_EQ(b, 0.0f);

    float length = -1;
    const int32_t square =
        fixtures::AddTestElem("DAL ", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}});
    // Four sides of 1000 give 4.0, so lengths come out in thousandths of the coordinate unit.
    GetElemLongueur(square, length);
    EXPECT_NEAR(length, 4.0f, 1e-4);
    const int32_t circle = fixtures::AddTestElem("POTO", {{0, 0}, {1000, 0}});
    gElemTable.kind[circle][1] = kVertexCircle;
    GetElemLongueur(circle, length);
    EXPECT_NEAR(length, 1.0005f * 2.0f * 3.1415927f, 1e-4);
    // A quarter arc about (0, 0) from (1000, 0) to (0, 1000), counter-clockwise.
    const int32_t arc = fixtures::AddTestElem("POUT", {{0, 0}, {1000, 0}, {0, 1000}});
    gElemTable.kind[arc][1] = kVertexArc;
    gElemTable.flag[arc][1] = 1;
    GetElemLongueur(arc, length);
    EXPECT_NEAR(length, 3.1415927f / 2.0f, 0.01);
    gElemTable.flag[arc][1] = -1;  // clockwise: the other three quarters
    GetElemLongueur(arc, length);
    EXPECT_NEAR(length, 3.0f * 3.1415927f / 2.0f, 0.02);
    // A curve of radius below 0.1 ends the walk; a free slot has no length.
    const int32_t dot = fixtures::AddTestElem("POUT", {{0, 0}, {0.05f, 0}});
    gElemTable.kind[dot][1] = kVertexArc;
    GetElemLongueur(dot, length);
    EXPECT_EQ(length, 0.0f);
    gElemTable.status[square] = 0;
    GetElemLongueur(square, length);
    EXPECT_EQ(length, 0.0f);
    // An arc step of 0 from the settings still ends.
    gPlanSettings.arcFactor = 0.0f;
    GetElemLongueur(arc, length);
    EXPECT_NEAR(length, 3.0f * 3.1415927f / 2.0f, 0.02);
    gPlanSettings.arcFactor = 5.0f;
}

TEST(Geometry, StructureExtents)
{
    fixtures::ResetModel();
    // Only the wall and post count: xmin 0 and ymax 200 from the wall, xmax 2100 and ymin −300
    // from the post. The "PLAT" element, the status-10 element and the arc's centre at (3000, 0)
    // all fall outside the box.
    fixtures::AddTestElem("MURX", {{0, 0}, {1000, 0}, {1000, 200}});
    fixtures::AddTestElem("POTO", {{2000, -300}, {2100, -200}});
    fixtures::AddTestElem("PLAT", {{-5000, -5000}, {9000, 9000}});  // not structure
    fixtures::AddTestElem("DAL ", {{-800, 0}, {0, 500}}, 10);       // status 10
    const int32_t curve = fixtures::AddTestElem("OUVM", {{3000, 0}, {50, 50}, {60, 60}});
    gElemTable.kind[curve][1] = kVertexArc;  // its centre does not count
    float xmin, ymin, xmax, ymax;
    GetStructureExtents(xmin, ymin, xmax, ymax);
    EXPECT_EQ(xmin, 0.0f);
    EXPECT_EQ(xmax, 2100.0f);
    EXPECT_EQ(ymin, -300.0f);
    EXPECT_EQ(ymax, 200.0f);
    fixtures::ResetModel();
    // An empty model gives the empty box, with min 1e6 above max −1e6.
    GetStructureExtents(xmin, ymin, xmax, ymax);
    EXPECT_EQ(xmin, 1.0e6f);
    EXPECT_EQ(xmax, -1.0e6f);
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
    // A polygon with no vertices gives −1, outside.
    EXPECT_EQ(WindingPointInPolygon(x, y, 0, p, 0.9999f), -1);
}
