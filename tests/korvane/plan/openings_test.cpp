// Openings of walls and slabs and the point-in-polygon test, with and without
// the index of a drawing pass.
#include "korvane/plan/openings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures/model_builders.h"
#include "korvane/model/elem_table.h"

namespace korvane {
namespace {

// Adds a closed rectangle as five vertices, the fifth repeating the first, and returns the new
// element; the status defaults to 1.
int32_t Rect(const char* code, float x0, float y0, float x1, float y1, int32_t status = 1)
{
    return fixtures::AddTestElem(code, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}, status);
}

// The cases expect points on an edge, including the notch edge at (75, 50), to count as inside
// (1). Points 0.2 off the corner (0, 0) along both axes count as inside, while 0.3 off along both
// axes is outside (-1).
TEST(LocatePointPolygone, BoundaryConcaveNotchAndTheVertexCap)
{
    // An L: the notch at the upper right is outside.
    const float x[6] = {0, 100, 100, 50, 50, 0}, y[6] = {0, 0, 50, 50, 100, 100};
    struct Case {
        float px, py;
        int32_t result;
    } cases[] = {{25, 25, 1},     {75, 75, -1},      {150, 50, -1},      {100, 25, 1}, {75, 50, 1},
                 {0.2f, 0.2f, 1}, {-0.2f, -0.2f, 1}, {-0.3f, -0.3f, -1}, {50, 75, 1}};
    for (const Case& c : cases) {
        int32_t n = 6, result = 0;
        const float p[2] = {c.px, c.py};
        LocatePointPolygone(x, y, n, p, result);
        EXPECT_EQ(result, c.result) << c.px << "," << c.py;
    }
    // A circle of 1500 points is read on its first 1000: a point in the part left out is outside.
    std::vector<float> cx, cy;
    // Builds a circle of radius 100 as 1500 points, starting at angle 0 and running
    // counter-clockwise.
    for (int i = 0; i < 1500; ++i) {
        cx.push_back(100.0f * std::cos(i * 2.0f * 3.1415927f / 1500));
        cy.push_back(100.0f * std::sin(i * 2.0f * 3.1415927f / 1500));
    }
    int32_t n = 1500, result = 0;
    // (-50, 30) sits at about 149 degrees, which is within the first 1000 points (0 to 240
    // degrees). (50, -30) sits at about 329 degrees, which falls among the points left out.
    const float inLeftOut[2] = {50.0f, -30.0f}, inKept[2] = {-50.0f, 30.0f};
    LocatePointPolygone(cx.data(), cy.data(), n, inKept, result);
    // n is written back, cut to 1000.
    EXPECT_EQ(n, 1000);
    EXPECT_EQ(result, 1);
    // n must be set again because the previous call lowered it to 1000.
    n = 1500;
    LocatePointPolygone(cx.data(), cy.data(), n, inLeftOut, result);
    EXPECT_EQ(result, -1);
    // With no vertices, the point is reported outside.
    n = 0;
    LocatePointPolygone(cx.data(), cy.data(), n, inKept, result);
    EXPECT_EQ(result, -1);
}

// The bool parameter chooses whether each search runs inside an OuverturePass (true) or with no
// pass alive (false).
class OpeningsTest : public ::testing::TestWithParam<bool> {
   protected:
    void SetUp() override { fixtures::ResetModel(); }
    // Searches inside a drawing pass (indexed) or outside one (plain), by the parameter.
    std::vector<int32_t> Mur(int32_t e)
    {
        std::vector<int32_t> list;
        int32_t host = -1;
        if (GetParam()) {
            // The pass lasts as long as this object, so the search in this block runs while it
            // exists.
            OuverturePass pass;
            // Mode 1 lists the openings of wall e. The host output is expected to be 0 in this
            // mode.
            FindOuverturesMur(e, list, 1, 0, host);
        } else {
            FindOuverturesMur(e, list, 1, 0, host);
        }
        EXPECT_EQ(host, 0);
        return list;
    }
    std::vector<int32_t> Dalle(int32_t e)
    {
        std::vector<int32_t> list;
        int32_t host = -1;
        if (GetParam()) {
            OuverturePass pass;
            // The same split as in Mur, for slab openings. The host is not checked here.
            FindOuverturesDalle(e, list, 1, 0, host);
        } else {
            FindOuverturesDalle(e, list, 1, 0, host);
        }
        return list;
    }
};

TEST_P(OpeningsTest, WallOpeningsByTheirFirstFourCornersAndStatus)
{
    const int32_t wall = Rect("MUR ", 0, 0, 1000, 200);
    const int32_t a = Rect("OUVM", 100, 0, 200, 200);
    // The first three corners lie in the wall, but the fourth is at y 200.5, just past the wall's
    // top at 200, so this opening is left out.
    const int32_t outside = fixtures::AddTestElem("OUVM", {{300, 0}, {400, 0}, {400, 200}, {300, 200.5f}});
    // Status 499 is still listed, while the status 500 opening on the next line is not.
    const int32_t b = Rect("OUVM", 500, 50, 600, 150, 499);
    Rect("OUVM", 700, 50, 800, 150, 500);  // ignored by the wall searches
    Rect("OUVM", 2000, 50, 2100, 150);     // another wall's
    // Its top edge lies on the wall's top edge at y 200, and it is still listed.
    const int32_t c = Rect("OUVM", 850, 50, 900, 200, 1);
    EXPECT_EQ(Mur(wall), (std::vector<int32_t>{a, b, c}));
    (void)outside;

    std::vector<int32_t> list;
    int32_t host = 0;
    // Mode 2 ignores the element argument, 0 here, and looks up the host wall of opening b
    // instead.
    FindOuverturesMur(0, list, 2, b, host);
    EXPECT_EQ(host, wall);
    // An opening with no holding wall gets host 0.
    FindOuverturesMur(0, list, 2, outside, host);
    EXPECT_EQ(host, 0);
}

TEST_P(OpeningsTest, AtMostOneHundredOpeningsOfAWallInTableOrder)
{
    const int32_t wall = Rect("MUR ", 0, 0, 12000, 200);
    std::vector<int32_t> expected;
    // 120 openings, each inside the 12000-long wall; only the first 100 added are expected back.
    for (int i = 0; i < 120; ++i) {
        const int32_t o = Rect("OUVM", i * 100.0f + 10, 20, i * 100.0f + 60, 180);
        if (i < 100) expected.push_back(o);
    }
    EXPECT_EQ(Mur(wall), expected);
}

TEST_P(OpeningsTest, SlabOpeningsOfAnyPositiveStatusInsideTheFlattenedOutline)
{
    // A round slab: centre and a point on its circle.
    const int32_t slab = fixtures::AddTestElem("DAL ", {{0, 0}, {1000, 0}});
    // Kind 3 on vertex 2 makes the slab a circle of radius 1000 about the origin. The hole is set
    // up the same way, with radius 50.
    gElemTable.kind[slab][1] = 3;
    const int32_t hole = fixtures::AddTestElem("OUVD", {{100, 100}, {150, 100}});
    gElemTable.kind[hole][1] = 3;
    // Status 600 is still listed, since slabs take openings of any positive status.
    const int32_t square = Rect("OUVD", -300, -300, 300, 300, 600);
    // Its nearest corner lies about 1273 from the centre, outside the radius of 1000.
    Rect("OUVD", 900, 900, 950, 950);  // beyond the circle
    EXPECT_EQ(Dalle(slab), (std::vector<int32_t>{hole, square}));
    std::vector<int32_t> list;
    int32_t host = 0;
    const int32_t plain = Rect("DAL ", -500, -500, 500, 500);
    // The square lies outside the round slab's two stored vertices but inside plain, so mode 2
    // reports plain.
    FindOuverturesDalle(0, list, 2, square, host);
    EXPECT_EQ(host, plain);  // mode 2 reads the slabs' own vertices
}

// Runs every OpeningsTest twice: once without a pass and once inside one.
INSTANTIATE_TEST_SUITE_P(PlainAndIndexed, OpeningsTest, ::testing::Values(false, true));

TEST(OpeningsIndex, ManyWallsAndOpeningsFoundAsByThePlainSearch)
{
    fixtures::ResetModel();
    std::vector<int32_t> walls;
    for (int i = 0; i < 60; ++i) {
        // Sixty walls on a 10 by 6 grid, 1500 apart along x and 700 along y, each 1200 by 200,
        // with three openings each.
        const float x = (i % 10) * 1500.0f, y = (i / 10) * 700.0f;
        walls.push_back(Rect("MUR ", x, y, x + 1200, y + 200));
        for (int k = 0; k < 3; ++k) Rect("OUVM", x + 100 + k * 350, y + 20, x + 300 + k * 350, y + 180);
    }
    // It covers every wall, yet it is expected in none of their lists.
    Rect("OUVM", -1e6f, -1e6f, 1e6f, 1e6f);  // a huge one, in no wall
    std::vector<std::vector<int32_t>> plain;
    int32_t host = 0;
    for (int32_t w : walls) {
        std::vector<int32_t> list;
        FindOuverturesMur(w, list, 1, 0, host);
        EXPECT_EQ(list.size(), 3u);
        plain.push_back(list);
    }
    OuverturePass pass;
    // Added after the pass was created, inside wall 0. It must still be found, and it comes last
    // in table order.
    const int32_t late = Rect("OUVM", 110, 30, 190, 170);  // added during the pass
    for (size_t k = 0; k < walls.size(); ++k) {
        std::vector<int32_t> list;
        FindOuverturesMur(walls[k], list, 1, 0, host);
        if (k == 0) plain[0].push_back(late);
        EXPECT_EQ(list, plain[k]);
    }
}

TEST(OpeningsIndex, WallHeightsFilterTheOpenings)
{
    fixtures::ResetModel();
    const int32_t wall = Rect("MUR ", 0, 0, 1000, 200);
    // params 19 and 20 of the wall hold its level and height; the openings' params 1 to 3 decide
    // which are kept against them.
    gElemTable.params[wall][19] = 1000;  // level
    gElemTable.params[wall][20] = 2500;  // height
    const int32_t low = Rect("OUVM", 100, 0, 200, 200);
    const int32_t above = Rect("OUVM", 300, 0, 400, 200);
    const int32_t closed = Rect("OUVM", 500, 0, 600, 200);
    for (int32_t o : {low, above, closed}) gElemTable.params[o][1] = 1;
    gElemTable.params[low][3] = 0, gElemTable.params[low][2] = 2100;
    gElemTable.params[above][3] = 2500, gElemTable.params[above][2] = 500;
    // Setting params[1] back to 0 drops this opening, so only low remains.
    gElemTable.params[closed][1] = 0;
    std::vector<int32_t> list;
    int32_t host = 0;
    FindOuverturesMurNiveau(wall, list, 1, 0, host);
    EXPECT_EQ(list, (std::vector<int32_t>{low}));

    int32_t items[4] = {5, 6, 7, 8}, n = 4;
    // The first argument is a 1-based position, not a value: removing position 2 from {5, 6, 7, 8}
    // leaves {5, 7, 8} with n at 3.
    RemoveListeItem(2, items, n);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(items[1], 7);
    // A position beyond n leaves the list and the count unchanged.
    RemoveListeItem(9, items, n);
    EXPECT_EQ(n, 3);
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

TEST(OpeningsIndex, HostsFoundAsByThePlainSearch)
{
    fixtures::ResetModel();
    // Overlapping walls: the first in table order that holds an opening is its host.
    std::vector<int32_t> openings, slabOpenings;
    // MURB covers the left half of each MUR. Openings with i % 3 of 0 or 1 lie in both walls, and
    // those with 2 lie only in MUR. The MUR wall, added first, is expected as host in every case.
    for (int i = 0; i < 40; ++i) {
        const float x = (i % 8) * 1500.0f, y = (i / 8) * 700.0f;
        Rect("MUR ", x, y, x + 1200, y + 200);
        Rect("MURB", x, y, x + 600, y + 200);
        openings.push_back(Rect("OUVM", x + 100 + (i % 3) * 400, y + 20, x + 300 + (i % 3) * 400, y + 180));
    }
    openings.push_back(Rect("OUVM", 90000, 0, 90100, 100));  // in no wall
    // A single slab covering every slab opening but the last, which is added at -500.
    Rect("DAL ", 0, 0, 20000, 20000);
    for (int i = 0; i < 10; ++i)
        slabOpenings.push_back(Rect("OUVD", i * 1000.0f + 50, 50, i * 1000.0f + 80, 80));
    slabOpenings.push_back(Rect("OUVD", -500, -500, -400, -400));  // outside the slab
    auto hosts = [&](bool indexed) {
        std::vector<int32_t> found;
        std::vector<int32_t> none;
        int32_t host = -1;
        auto lookUp = [&] {
            for (int32_t o : openings) {
                // Mode 2 with no wall given writes the host of opening o into host; the list stays
                // empty.
                FindOuverturesMur(0, none, 2, o, host);
                found.push_back(host);
            }
            for (int32_t o : slabOpenings) {
                FindOuverturesDalle(0, none, 2, o, host);
                found.push_back(host);
            }
        };
        if (indexed) {
            OuverturePass pass;
            lookUp();
        } else {
            lookUp();
        }
        return found;
    };
    const std::vector<int32_t> plain = hosts(false);
    EXPECT_EQ(hosts(true), plain);
    // The entry at openings.size() - 1 is the host of the opening at 90000, which lies in no wall.
    EXPECT_EQ(plain[openings.size() - 1], 0);
    // The last entry belongs to the slab opening outside the slab.
    EXPECT_EQ(plain.back(), 0);
    EXPECT_GT(plain[0], 0);
}

}  // namespace
}  // namespace korvane
