// Element kind tests and vertex-list tools.
#include "korvane/model/kind_tests.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fixtures/model_builders.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/model/elem_table.h"

using namespace korvane;

namespace {

// Reads the element's vertices into a list of (x, y) pairs. Indices run from 1 to
// GetElemVertexCount, so whole vertex lists can be compared in one expectation.
std::vector<std::pair<float, float>> Vertices(int32_t e)
{
    std::vector<std::pair<float, float>> v;
    for (int32_t i = 1; i <= GetElemVertexCount(e); ++i) {
        float x, y;
        GetElemVertex(x, y, i, e);
        v.emplace_back(x, y);
    }
    return v;
}

using Points = std::vector<std::pair<float, float>>;

}  // namespace

TEST(KindTests, PurgeVertices)
{
    fixtures::ResetModel();
    struct Case {
        const char* what;
        Points in;
        bool firstIsMove;
        Points out;
    } cases[] = {
        {"coincident run and closing vertex",
         {{0, 0}, {100, 0}, {100, 0.05f}, {100, 100}, {0, 100}, {0, 0}},
         false,
         {{0, 0}, {100, 0.05f}, {100, 100}, {0, 100}}},
        {"a closing vertex of another kind stays",
         {{0, 0}, {100, 0}, {100, 0.05f}, {100, 100}, {0, 100}, {0, 0}},
         true,
         {{0, 0}, {100, 0.05f}, {100, 100}, {0, 100}, {0, 0}}},
        {"first two coincide: both go",
         {{0, 0}, {0, 0.05f}, {100, 0}, {100, 100}, {0, 100}},
         false,
         {{100, 0}, {100, 100}, {0, 100}}},
        {"a single vertex", {{5, 5}}, false, {}},
        {"two distinct vertices", {{0, 0}, {10, 0}}, false, {{0, 0}, {10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ResetModel runs once for the whole test, so each case adds a new element next to the
        // ones from earlier cases.
        const int32_t e = fixtures::AddTestElem("MUR ", {});
        int32_t i = 0;
        // Vertices are numbered from 1, so after the loop i equals the number of input vertices
        // and is used as the count.
        for (auto [x, y] : c.in) SetElemVertexAll(e, ++i, x, y, 0.0f, 2, 0);
        SetElemVertexCount(e, i);
        // Setting kind word 1 of the element to 1 is what makes the closing vertex survive in the
        // second case.
        if (c.firstIsMove) gElemTable.kind[e][1] = 1;
        PurgeElemVertices(e);
        EXPECT_EQ(Vertices(e), c.out);
    }
}

// Each case gives a point, a segment and the expected coarse answer. On a horizontal segment a
// point 0.1 or 0.3 off counts as on it and one 0.9 off does not. A point beyond an end is off. On
// the very short segment from (0, 0) to (0.5, 0.5), the point (0.1, 0.1) is expected off.
TEST(KindTests, PointOnSegmentAndInPolygon)
{
    struct Case {
        float px, py, x1, y1, x2, y2;
        int32_t on;
    } cases[] = {
        {50, 0.1f, 0, 0, 100, 0, 1}, {50, 0.3f, 0, 0, 100, 0, 1},    {50, 0.9f, 0, 0, 100, 0, 0},
        {-1, 0, 0, 0, 100, 0, 0},    {50, 50.3f, 0, 0, 100, 100, 0}, {50, 50.1f, 0, 0, 100, 100, 1},
        {0.3f, 50, 0, 0, 0, 100, 1}, {0.3f, 150, 0, 0, 0, 100, 0},   {0.1f, 0.1f, 0, 0, 0.5f, 0.5f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPointOnSegmentCoarse(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.on) << c.px << "," << c.py;
    // With an explicit tolerance of 0.5, the diagonal point that the coarse test rejects is
    // accepted.
    EXPECT_EQ(IsPointOnSegmentTol(50, 50.3f, 0, 0, 100, 100, 0.5f), 1);

    const float x[4] = {0, 100, 100, 0}, y[4] = {0, 0, 100, 100};
    // Only the three sides 1-2, 2-3 and 3-4 of the four points are tested, and (100, 50) lies on
    // side 2-3.
    EXPECT_EQ(IsPointOnPolyline(100, 50, x, y, 4), 1);
    EXPECT_EQ(IsPointOnPolyline(0, 50, x, y, 4), 0);  // the closing side is not a polyline side
    // The count is passed by reference, because IsPointInPolygon may change it.
    int32_t n = 4;
    const float inside[2] = {50, 50}, outside[2] = {150, 50}, corner[2] = {100, 100};
    EXPECT_EQ(IsPointInPolygon(x, y, n, inside), 1);
    EXPECT_EQ(IsPointInPolygon(x, y, n, outside), 0);
    // A point exactly on a polygon vertex counts as inside.
    EXPECT_EQ(IsPointInPolygon(x, y, n, corner), 1);
    // A count of 5000 is expected to come back as 1000. The buffers hold exactly 1000 points, so
    // the call must not read past them.
    n = 5000;
    std::vector<float> bx(1000, 0.0f), by(1000, 0.0f);
    IsPointInPolygon(bx.data(), by.data(), n, outside);
    EXPECT_EQ(n, 1000);
}

TEST(KindTests, ClassesAndCommonNumbers)
{
    fixtures::ResetModel(2);
    const int32_t wall = fixtures::AddTestElem("MURB", {{0, 0}, {100, 0}});
    const int32_t stair = fixtures::AddTestElem("PSTL", {{0, 0}, {100, 0}});
    const int32_t slab = fixtures::AddTestElem("DAL ", {{0, 0}, {100, 0}});
    // Class numbers follow from the kind code: "MURB" gives 1, "PSTL" gives 2 and "DAL " gives 0.
    EXPECT_EQ(GetElemKindClass(wall), 1);
    EXPECT_EQ(GetElemKindClass(stair), 2);
    EXPECT_EQ(GetElemKindClass(slab), 0);
    gElemTable.params[wall][2] = 7;
    gElemTable.vueWord[stair][2] = 75;
    // The common number is the same whichever element comes first. A pair with no common number
    // gives -1.
    EXPECT_EQ(GetElemsCommonNumber(wall, stair), 7);
    EXPECT_EQ(GetElemsCommonNumber(stair, wall), 7);
    EXPECT_EQ(GetElemsCommonNumber(wall, slab), -1);

    // The flag starts at -1, so each call must be seen to write it. A gap of 5 between [0, 5] and
    // [10, 20] gives 1, and a gap of 1 gives 0. The third call passes the first interval's bounds
    // in descending order and still gets 1.
    int32_t flag = -1;
    AreIntervalsApart(10, 20, 0, 5, flag);
    EXPECT_EQ(flag, 1);
    AreIntervalsApart(10, 20, 0, 9, flag);
    EXPECT_EQ(flag, 0);
    AreIntervalsApart(-10, -20, 0, 5, flag);
    EXPECT_EQ(flag, 1);
}

TEST(KindTests, ShownInVue)
{
    fixtures::ResetModel(3);
    const int32_t wall = fixtures::AddTestElem("MUR ", {{0, 0}, {100, 0}});
    // Passing 150 as the extra argument to AddTestElem makes this element one that
    // IsElemShownInVue rejects.
    const int32_t hidden = fixtures::AddTestElem("PLAT", {{0, 0}, {100, 0}}, 150);
    const int32_t marked = fixtures::AddTestElem("PLAT", {{0, 0}, {100, 0}});
    // Vue word 3 set to 11 makes the element's visibility depend on the viewer mode.
    gElemTable.vueWord[marked][3] = 11;
    EXPECT_EQ(IsElemShownInVue(wall), 1);
    EXPECT_EQ(IsElemShownInVue(hidden), 0);
    EXPECT_EQ(IsElemShownInVue(marked), 1);  // viewer mode 0 shows it
    gPlanIdentity.proposalNumber = 1;        // viewer mode 1
    EXPECT_EQ(IsElemShownInVue(marked), 0);
    gElemTable.phase[wall] = 4;
    gVueTable.requestedPhase = 3;
    EXPECT_EQ(IsElemShownInVue(wall), 0);  // a later phase of the structure
    gVueTable.requestedPhase = 4;
    EXPECT_EQ(IsElemShownInVue(wall), 1);
    // Putting proposalNumber back to 0 returns later tests to viewer mode 0.
    gPlanIdentity.proposalNumber = 0;
}

TEST(KindTests, VertexListTools)
{
    fixtures::ResetModel();
    // The last vertex lies 0.05 from the first, close enough for IsElemClosed to treat the outline
    // as closed.
    const int32_t e = fixtures::AddTestElem("MUR ", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0.05f}});
    EXPECT_EQ(IsElemClosed(e), 1);
    // The sense of (V1 - V2) x (V3 - V2): a left turn at V2 gives -1.
    EXPECT_EQ(GetElemTurnSense(e), -1);
    // Swapping vertices 1 and 3 reverses the turn at vertex 2, so the sense flips to 1. The second
    // swap restores the order.
    ExchangeElemVertices(e, 1, 3);
    EXPECT_EQ(GetElemTurnSense(e), 1);
    ExchangeElemVertices(e, 1, 3);
    // Vertex 2 gets a Z before the delete, to show that DeleteElemVertex shifts only x and y.
    SetElemVertexZ(7.0f, 2, e);
    DeleteElemVertex(2, e);
    EXPECT_EQ(Vertices(e), (Points{{0, 0}, {100, 100}, {0, 100}, {0, 0.05f}}));
    float x, y, z;
    GetElemVertexXYZ(x, y, z, 2, e);
    EXPECT_EQ(z, 7.0f);      // the third coordinates do not move
    DeleteElemVertex(9, e);  // past the end: nothing
    EXPECT_EQ(GetElemVertexCount(e), 4);
    // Vertices 1 (0, 0) and 4 (0, 0.05) are 0.05 apart: within a tolerance of 0.1, but not within
    // 0.01.
    EXPECT_EQ(IsSameElemVertexTol(e, 1, e, 4, 0.1f), 1);
    EXPECT_EQ(IsSameElemVertexTol(e, 1, e, 4, 0.01f), 0);

    // The rotation by pi/2 comes first and the shift by (10, 20) second. So (100, 100) turns to
    // (-100, 100) and then moves to (-90, 120).
    TransformElem(e, 10, 20, 3.1415927f / 2.0f);
    GetElemVertex(x, y, 2, e);  // (100, 100) turned a quarter and moved
    EXPECT_NEAR(x, -90.0f, 1e-3);
    EXPECT_NEAR(y, 120.0f, 1e-3);

    const int32_t arc = fixtures::AddTestElem("POUT", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
    // No vertex has kind 4, so FindLastCentreVertex returns 0. Once vertex 2 has kind 4, it is
    // found, while vertex 4 of 5 is ignored.
    EXPECT_EQ(FindLastCentreVertex(arc), 0);
    gElemTable.kind[arc][2] = 4;
    gElemTable.kind[arc][4] = 4;  // too near the end to count
    EXPECT_EQ(FindLastCentreVertex(arc), 2);
    // Vertex 3 is expected at (0, 100), on the circle of radius 100 about the origin.
    PlaceArcVertices(arc, 1, 4, 0, 0, 100, 0, 0);
    GetElemVertex(x, y, 3, arc);  // two quarter-steps of pi / 4
    EXPECT_NEAR(x, 0.0f, 1e-3);
    EXPECT_NEAR(y, 100.0f, 1e-3);
}

TEST(KindTests, BeamOverWall)
{
    fixtures::ResetModel();
    const int32_t wall = fixtures::AddTestElem("MUR ", {{0, 0}, {1000, 0}, {1000, 200}, {0, 200}});
    const int32_t beam = fixtures::AddTestElem("POUT", {{300, 100}, {-500, 100}});
    float d = 0;
    int32_t a = -1, b = -1;
    // The beam runs from x = 300 to x = -500 along y = 100, across the wall rectangle from 0 to
    // 1000. The expected distance of 300 is the stretch from its first end to the wall edge at x =
    // 0. Passing 2 instead of 1 swaps which of the two flags is set.
    GetPoutreOverMur(beam, wall, 1, d, a, b);
    EXPECT_FLOAT_EQ(d, 300.0f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    GetPoutreOverMur(beam, wall, 2, d, a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // With the arguments swapped, no distance is found and d is expected to be 0.
    GetPoutreOverMur(wall, beam, 1, d, a, b);  // the wrong way round
    EXPECT_EQ(d, 0.0f);
}
