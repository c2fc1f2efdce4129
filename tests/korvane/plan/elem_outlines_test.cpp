/*
 * These tests check how an element's stored vertices, each with a kind, become flat point lists.
 * GetElemPolyligne and GetElemContour fill an ElemPointList with one kind per point, and the first
 * point comes out as a move (kind 1). Circles and arcs are split into chords whose count follows
 * gPlanSettings.arcFactor, and lists are capped at kMaxPolylignePoints. FlattenElemArcs rewrites
 * an element's own vertices as chords, and BuildContourOblong builds a shape with half circles
 * about both ends. Each test resets the model and the arc step first, because the expected point
 * counts depend on them.
 */
#include "korvane/plan/elem_outlines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/model_builders.h"
#include "korvane/base/records.h"
#include "korvane/model/elem_table.h"

using namespace korvane;

namespace {

void ResetWithArcStep()
{
    fixtures::ResetModel();
    // An arc step of 5 gives the 10-degree chords that the circle test counts.
    korvane::gPlanSettings.arcFactor = 5.0f;
}

}  // namespace

TEST(GetElemPolyligne, PointsAndLinesComeBackWithAFirstMove)
{
    ResetWithArcStep();
    int32_t e = fixtures::AddTestElem("POUT", {{0, 0}, {10, 0}, {10, 10}});
    // Vertex 1 is set to kind 2, yet the list still starts with kind 1.
    gElemTable.kind[e][1] = 2;
    ElemPointList flat;
    GetElemPolyligne(e, flat);
    ASSERT_EQ(flat.Count(), 3);
    EXPECT_EQ(flat.kind, (std::vector<int32_t>{1, 2, 2}));
    GetElemContour(e, flat);
    EXPECT_EQ(flat.kind[0], 2);  // the contour keeps the stored kinds of a straight element
}

TEST(GetElemPolyligne, CirclesAndClockwiseArcs)
{
    ResetWithArcStep();
    int32_t c = fixtures::AddTestElem("POUT", {{0, 0}, {100, 0}, {300, 300}});
    gElemTable.kind[c][1] = 3;
    ElemPointList flat;
    GetElemPolyligne(c, flat);
    // Index 0 is the move. Then come 35 chord ends at 10-degree steps, index 36 back at (100, 0)
    // to close the turn, and index 37 the vertex (300, 300).
    ASSERT_EQ(flat.Count(),
              1 + 35 + 1 + 1);  // move, lines every 10 degrees, the full turn, then the next vertex
    EXPECT_EQ(flat.kind[0], 1);
    EXPECT_NEAR(flat.x[36], 100.0f, 1e-3);
    EXPECT_NEAR(flat.y[36], 0.0f, 1e-3);
    EXPECT_EQ(flat.x[37], 300.0f);

    int32_t a = fixtures::AddTestElem("POUT", {{0, 0}, {100, 0}, {0, 100}, {50, 50}});
    gElemTable.kind[a][1] = 4;
    gElemTable.flag[a][1] = -1;
    GetElemPolyligne(a, flat);
    bool throughBottom = false;
    // A clockwise path from (100, 0) to (0, 100) around the origin passes (0, -100). A
    // counter-clockwise quarter turn would never reach it.
    for (int32_t k = 0; k < flat.Count(); ++k) throughBottom |= std::fabs(flat.y[k] + 100.0f) < 0.5f;
    EXPECT_TRUE(throughBottom);
    ASSERT_GE(flat.Count(), 2);
    // The second-to-last point is the arc's end (0, 100); the last is the following vertex (50,
    // 50).
    EXPECT_NEAR(flat.x[flat.Count() - 2], 0.0f, 1e-3);
    EXPECT_NEAR(flat.y[flat.Count() - 2], 100.0f, 1e-3);
    EXPECT_EQ(flat.x.back(), 50.0f);
}

TEST(GetElemPolyligne, ListsStopAt9999PointsAndCurvesAtTheEndReadNothingBeyond)
{
    ResetWithArcStep();
    gPlanSettings.arcFactor = 0.015f;  // 12,000 chords a turn
    int32_t e = fixtures::AddTestElem("POUT", {{0, 0}, {100, 0}});
    gElemTable.kind[e][1] = 3;
    ElemPointList flat;
    GetElemPolyligne(e, flat);
    EXPECT_EQ(flat.Count(), kMaxPolylignePoints);

    gPlanSettings.arcFactor = 5.0f;
    // Each curve kind is put on the element's last vertex, which has no vertex after it. The list
    // must then stay within the three stored points and hold only finite coordinates.
    for (int32_t kind : {3, 4, 5}) {
        int32_t last = fixtures::AddTestElem("POUT", {{0, 0}, {10, 0}, {10, 10}});
        gElemTable.kind[last][3] = kind;
        GetElemPolyligne(last, flat);
        EXPECT_LE(flat.Count(), 3);
        for (float v : flat.x) EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(GetElemContour, CurvedWallGivesItsOpeningsCornersAsMoves)
{
    ResetWithArcStep();
    // A wall with an arc side, and two openings inside its straight part.
    int32_t wall = fixtures::AddTestElem("MUR ", {{0, 0}, {1000, 0}, {1000, 200}, {0, 200}, {0, 0}});
    gElemTable.kind[wall][2] = 4;  // an arc about (1000, 0) from (1000, 200)...
    gElemTable.vertexCount[wall] = 5;
    int32_t o1 = fixtures::AddTestElem("OUVM", {{100, 0}, {200, 0}, {200, 200}, {100, 200}});
    int32_t o2 = fixtures::AddTestElem("OUVM", {{400, 50}, {600, 50}, {600, 150}, {400, 150}});
    (void)o1, (void)o2;
    ElemPointList flat;
    GetElemContour(wall, flat);
    ASSERT_GE(flat.Count(), 12);
    // The last twelve points: per opening a move to the wall's first vertex and its corners as moves.
    for (int32_t k = flat.Count() - 12; k < flat.Count(); ++k) EXPECT_EQ(flat.kind[k], 1);
    // Indices Count - 12 and Count - 6 are each a move to the wall's first vertex at x 0, one for
    // each of the two openings with six points apiece.
    EXPECT_EQ(flat.x[flat.Count() - 12], 0.0f);
    EXPECT_EQ(flat.x[flat.Count() - 6], 0.0f);
}

TEST(FlattenElemArcs, ChordsReplaceTheCurveAndTheArcStepIsRestored)
{
    ResetWithArcStep();
    int32_t e = fixtures::AddTestElem("VOIE", {{0, 0}, {100, 0}});
    gElemTable.kind[e][1] = 3;
    FlattenElemArcs(e);
    EXPECT_EQ(gPlanSettings.arcFactor, 5.0f);
    // One start vertex, 59 chord vertices and one end: every kind is then a move or a line.
    EXPECT_EQ(gElemTable.vertexCount[e], 1 + 59 + 1);
    for (int32_t i = 1; i <= gElemTable.vertexCount[e]; ++i) EXPECT_LE(gElemTable.kind[e][i], 2);
    // The nearness test is expected to give 1 for offsets of 0.04 and 0 for 0.05, so its threshold
    // lies between the two.
    EXPECT_EQ(TestPointsProches(0, 0, 0.04f, 0.04f), 1);
    EXPECT_EQ(TestPointsProches(0, 0, 0.05f, 0.05f), 0);
}

TEST(BuildContourOblong, HalfCirclesAboutBothEnds)
{
    ElemPointList l;
    // This asks for ends (0, 0) and (100, 0) with a half-width of 10. The kinds 4, 1, 1, 2 repeat
    // once for each end, and index 4 starts the group at x 100.
    BuildContourOblong(0, 0, 100, 0, 10, l);
    ASSERT_EQ(l.Count(), 8);
    EXPECT_EQ(l.kind, (std::vector<int32_t>{4, 1, 1, 2, 4, 1, 1, 2}));
    EXPECT_NEAR(l.x[4], 100.0f, 1e-4);
    EXPECT_NEAR(l.y[1], 10.0f, 1e-4);
}
