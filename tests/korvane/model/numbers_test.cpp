/*
 * Checks the number and geometry helpers: vector angles with axis snapping, rounded and snapped
 * side lengths, arc step angles, point-on-segment tests, small snaps and truncation, wall
 * thickness and folding angles into a half turn. Element cases reset the shared model through the
 * fixtures first, so each one reads only what it built.
 */
#include "korvane/model/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fixtures/model_builders.h"
#include "korvane/base/records.h"
#include "korvane/model/elem_table.h"

using namespace korvane;

namespace {

// Literal single-precision pi, so expected angles do not depend on Pi().
constexpr float kPi = 3.1415927f;

TEST(Numbers, PiIsTheSinglePrecisionValue)
{
    EXPECT_EQ(Pi(), 3.1415927f);
    EXPECT_EQ(Pi(), static_cast<float>(M_PI));
}

TEST(Numbers, GetVectorAngleSpecialCases)
{
    struct Case {
        float dy, dx, angle;
    } cases[] = {{0.05f, -5.0f, kPi},
                 {0.05f, 5.0f, 0.0f},
                 {-5.0f, 0.005f, kPi + kPi / 2},
                 {5.0f, 0.005f, kPi / 2},
                 {0.09f, 0.09f, 0.0f},
                 {-1.0f, -1.0f, -3 * kPi / 4},
                 {-5.0f, 0.05f, std::atan2(-5.0f, 0.05f)},
                 {0.0f, 0.0f, 0.0f}};
    // Near an axis the angle snaps onto it: dy 0.05 against dx 5 or -5 gives 0 or pi, dx 0.005
    // gives pi/2 or 3pi/2 (positive, not -pi/2), and both at 0.09 give 0. A dx of 0.05 is not
    // snapped, so (-5, 0.05) is plain atan2, about -1.5608.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GetVectorAngle(c.dy, c.dx), c.angle) << c.dy << "," << c.dx;
    EXPECT_NEAR(GetVectorAngle(-5.0f, 0.05f), -1.5608f, 1e-4);
    // A NaN component gives 0.
    EXPECT_EQ(GetVectorAngle(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.0f);
}

TEST(Numbers, GetElemSideLengthRoundsAndSnaps)
{
    fixtures::ResetModel();
    struct Case {
        float length;
        int32_t expected;
    } cases[] = {{624.6f, 625},       {625.6f, 625},   {626.6f, 627},   {623.4f, 623},   {1250.7f, 1250},
                 {1248.6f, 1249 + 1}, {2500.4f, 2500}, {2501.2f, 2500}, {2502.0f, 2502}, {0.0f, 0}};
    for (const Case& c : cases) {
        // Vertices 1 and 2 lie c.length apart. The length is rounded, and a result one off a
        // multiple of 625 snaps onto it: 625.6 gives 625 and 2501.2 gives 2500, while 626.6 stays
        // 627 and 2502 stays 2502.
        int32_t e = fixtures::AddTestElem("MUR", {{10, 20}, {10, 20 + c.length}});
        EXPECT_EQ(GetElemSideLength(e, 1, 2), c.expected) << c.length;
    }
    // A 3-4-5 segment, so the distance is 5 and the midpoint is (2.5, 4).
    int32_t e = fixtures::AddTestElem("MUR", {{1, 2}, {4, 6}});
    EXPECT_EQ(GetElemSideLength(e, 1, 1), 0);
    EXPECT_FLOAT_EQ(GetElemVertexDistance(1, e, 2, e), 5.0f);
    EXPECT_FLOAT_EQ(GetElemVertexAngle(2, e, 1, e), std::atan2(4.0f, 3.0f));
    float x, y;
    GetElemVertexMidpoint(1, e, 2, e, x, y);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(y, 4.0f);
    EXPECT_EQ(SumElemSideLengths(e), 5);
    EXPECT_FLOAT_EQ(GetElemXMax(e), 4.0f);
    EXPECT_FLOAT_EQ(GetElemYMin(e), 2.0f);
}

TEST(Numbers, ArcStepAndLists)
{
    float saved = gPlanSettings.arcFactor;
    gPlanSettings.arcFactor = 5.0f;
    // The step is arcFactor times pi/90: 5 gives 0.17453 and 0.1 gives 0.0034907.
    EXPECT_NEAR(GetArcStepAngle(), 0.17453f, 1e-5);
    gPlanSettings.arcFactor = 0.1f;
    EXPECT_NEAR(GetArcStepAngle(), 0.0034907f, 1e-7);
    EXPECT_NEAR(GetArcStepAngleLimited(), 2 * kPi / 200, 1e-6);  // finer than 200 steps a turn
    gPlanSettings.arcFactor = saved;

    float a[3] = {7.0f, -2.0f, 9.0f};
    // A count of zero or less gives the first element, 7, for both the maximum and the minimum.
    EXPECT_EQ(ArrayMax(0, a), 7.0f);
    EXPECT_EQ(ArrayMin(-3, a), 7.0f);
    EXPECT_EQ(ArrayMax(3, a), 9.0f);
    EXPECT_EQ(ArrayMin(3, a), -2.0f);
}

TEST(Numbers, PointOnSegment)
{
    // The segment runs from (0,0) to (1000,0). A point within 10 across counts as on it. The
    // strict form refuses a point 0.5 past the end, the loose form accepts it, and the Ends form
    // refuses the end point itself.
    EXPECT_EQ(IsPointOnSegment(500.0f, 9.9f, 0, 0, 1000, 0), 1);
    EXPECT_EQ(IsPointOnSegment(500.0f, 10.1f, 0, 0, 1000, 0), 0);
    EXPECT_EQ(IsPointOnSegment(1000.5f, 0.0f, 0, 0, 1000, 0), 0);
    EXPECT_EQ(IsPointOnSegmentLoose(1000.5f, 0.0f, 0, 0, 1000, 0), 1);
    EXPECT_EQ(IsPointOnSegmentEnds(0.0f, 0.0f, 0, 0, 1000, 0), 0);
    EXPECT_EQ(IsPointOnSegmentEnds(300.0f, 0.0f, 0, 0, 1000, 0), 1);
    EXPECT_EQ(IsPointBetween(5, 0, 0, 0, 10, 0), 1);
    EXPECT_EQ(IsPointBetween(5, 1, 0, 0, 10, 0), 0);
    EXPECT_EQ(GetPointSide(0, 0, 10, 0, 5, -1), -1);
    EXPECT_EQ(GetPointSide(0, 0, 10, 0, 5, 1), 1);
}

TEST(Numbers, SmallValueRoutines)
{
    struct Case {
        int32_t in, out;
    } cases[] = {{9, 10}, {14, 15}, {21, 20}, {26, 25}, {4, 5}, {3, 3}, {12, 12}, {20, 20}, {-9, -9}};
    // Values one off a multiple of five snap onto it (9 to 10, 21 to 20, 4 to 5). Exact values,
    // values two off and negatives stay as they are.
    for (const Case& c : cases) EXPECT_EQ(SnapNearFive(c.in), c.out) << c.in;
    EXPECT_EQ(IsSamePoint(0, 0, 0.09f, -0.09f), 1);
    EXPECT_EQ(IsSamePoint(0, 0, 0.1f, 0), 0);
    EXPECT_EQ(IsNearValue(1.0f, 1.2f), 1);
    EXPECT_EQ(IsNearValue(1.0f, 1.3f), 0);
    // Truncates toward zero, saturates at INT32_MAX and gives 0 for NaN.
    EXPECT_EQ(TruncateReal(-2.7f), -2);
    EXPECT_EQ(TruncateReal(1e20f), INT32_MAX);
    EXPECT_EQ(TruncateReal(std::numeric_limits<float>::quiet_NaN()), 0);
    float x = 1.0f;
    EXPECT_EQ(AddHalf(x), 1.5f);
    int32_t list[3] = {1, 2, 3};
    EXPECT_EQ(SumEntiers(3, list), 6.0f);
    EXPECT_EQ(SumEntiers(0, list), 0.0f);
    EXPECT_EQ(GetRelativeStep(0.0f, 1.0f), 0.1f);
}

TEST(Numbers, ElementThickness)
{
    fixtures::ResetModel();
    // A 200 mm thick wall, 5 m long.
    int32_t e = fixtures::AddTestElem("MUR", {{0, 0}, {5000, 0}, {5000, 200}, {0, 200}, {0, 0}});
    EXPECT_EQ(GetElemEpaisseur(e), 200);
    int32_t f = fixtures::AddTestElem("MUR", {{0, 0}, {5000, 0}, {5000, 156}, {0, 156}, {0, 0}});
    // A 156 thickness comes back as 160. Setting the status to 0 then makes the element give 0.
    EXPECT_EQ(GetElemEpaisseur(f), 160);
    gElemTable.status[f] = 0;
    EXPECT_EQ(GetElemEpaisseur(f), 0);
}

TEST(Numbers, NormalizeAnglePiBringsAnglesIntoHalfTurn)
{
    float a = 4.0f;
    // The result lies in [0, pi): 4 becomes 4 - pi = 0.8584 and -1 becomes 2.1416.
    NormalizeAnglePi(a);
    EXPECT_NEAR(a, 0.8584f, 1e-4);
    a = -1.0f;
    NormalizeAnglePi(a);
    EXPECT_NEAR(a, 2.1416f, 1e-4);
    a = Pi();
    NormalizeAnglePi(a);
    EXPECT_NEAR(a, 0.0f, 1e-6);
    a = 1e30f;
    NormalizeAnglePi(a);
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, Pi());
}

}  // namespace
