// Offset contours of wide lines, rings of wide circles and ellipses, parallels,
// and the refusal messages of the outline builders.
#include "korvane/graphics/offset_contours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures/model_builders.h"
#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/contour_refusals.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/model/numbers.h"
#include "korvane/plan/elem_outlines.h"
#include "platform/app/message_box.h"

namespace korvane {
namespace {

// One vertex as the tests write it, with kind 2 and flag 1 by default. In the cases below, kind 1
// starts a line, and a kind-4 vertex is an arc centre followed by the arc's start and end, its
// flag 1 or -1 giving the turning sense. Kinds 3 and 5 open a circle and an ellipse.
struct V {
    float x, y;
    int32_t kind = 2;
    int32_t flag = 1;
};

// Writes vs as a "LIGN" element with one table vertex per entry, marks it live with status 1 and
// returns its slot.
int32_t Make(const std::vector<V>& vs, int32_t slot = 0)
{
    // A positive slot is reused, as the refusal test does with a scratch slot on every repaint; 0
    // takes the next free slot.
    const int32_t e = slot > 0 ? slot : NextElemSlot();
    InitElem(e, 1, 0, static_cast<int32_t>(vs.size()), "LIGN", 0.0f);
    // Table vertices are numbered from 1, so vector index i goes to vertex i + 1.
    for (size_t i = 0; i < vs.size(); ++i)
        SetElemVertexAll(e, static_cast<int32_t>(i) + 1, vs[i].x, vs[i].y, 0.0f, vs[i].kind, vs[i].flag);
    // Set after the vertices; the parallel refusal test later checks that a neighbouring element
    // keeps this status.
    gElemTable.status[e] = 1;
    return e;
}

// Reads vertices 1 through the current count, so after a contour build it returns the grown list,
// not the input.
std::vector<V> Read(int32_t e)
{
    std::vector<V> out;
    for (int32_t i = 1; i <= GetElemVertexCount(e); ++i)
        out.push_back({gElemTable.x[e][i], gElemTable.y[e][i], gElemTable.kind[e][i], gElemTable.flag[e][i]});
    return out;
}

// Compares positions to 0.01 and, unless checkKinds is false, the kinds; flags are never compared
// here, so tests check them by index.
void ExpectVertices(int32_t e, const std::vector<V>& expected, bool checkKinds = true)
{
    const std::vector<V> got = Read(e);
    // The ASSERT returns from this helper on a count mismatch, so the loop below never indexes
    // past either list.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 0.01f) << "vertex " << i + 1;
        EXPECT_NEAR(got[i].y, expected[i].y, 0.01f) << "vertex " << i + 1;
        if (checkKinds) {
            EXPECT_EQ(got[i].kind, expected[i].kind) << "vertex " << i + 1;
        }
    }
}

// The drawn outline of e as one list of points (arcs as chords).
void Flat(int32_t e, std::vector<float>& x, std::vector<float>& y)
{
    // Arcs come back as chords, giving one outline for the area and point tests.
    ElemPointList flat;
    GetElemPolyligne(e, flat);
    x = flat.x, y = flat.y;
}

// Shoelace area made positive, so either winding works. j wraps from the last point to the first,
// so a repeated closing point only adds a zero term. For the square 0..100 the sum is 20000 and
// the area 10000.
double Area(const std::vector<float>& x, const std::vector<float>& y)
{
    double sum = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        const size_t j = (i + 1) % x.size();
        sum += double(x[i]) * y[j] - double(x[j]) * y[i];
    }
    return std::fabs(sum) / 2.0;
}

// Point-in-polygon test; as the tests use it, 1 means inside and -1 outside.
int32_t Locate(std::vector<float>& x, std::vector<float>& y, float px, float py)
{
    int32_t n = static_cast<int32_t>(x.size()), result = 0;
    const float p[2] = {px, py};
    LocatePointPolygone(x.data(), y.data(), n, p, result);
    return result;
}

// Builds the offset contour of e in place. The straight-line cases show mode 0 centring the band
// on the line, mode 1 putting it to the left and mode 2 to the right.
void Contour(int32_t e, float width, int32_t mode)
{
    BuildContourDecale(e, width, mode);
}

class OffsetContours : public ::testing::Test {
   protected:
    void SetUp() override
    {
        // A fresh model per test, so slots and counts start alike everywhere.
        fixtures::ResetModel(1);
        gModeRecord.programMode = kModeInteractive;
        gPlanSettings.arcFactor = 2.0f;
        // Drops refusals left by an earlier test, then shows the now empty list, so no test starts
        // with one pending.
        ForgetContourRefus();
        ShowPendingContourRefus();
    }
    void TearDown() override
    {
        ForgetContourRefus();
        // Tests change the capture flags and the program mode; resetting both keeps them out of
        // later tests.
        gPlanMetafile = PlanMetafile{};
        gModeRecord = ModeRecord{};
    }
};

// For width 20 the band spans y = ±10 in mode 0, 0..20 in mode 1 and 0..-20 in mode 2, where the
// line's own two vertices stay in front. A last vertex of kind 0 closes the band on its first
// point.
TEST_F(OffsetContours, StraightLinesInEveryMode)
{
    struct Case {
        const char* what;
        std::vector<V> line;
        float width;
        int32_t mode;
        std::vector<V> expected;
    };
    const std::vector<V> line = {{0, 0, 1}, {100, 0, 2}};
    // In "corner" the ±10 offsets meet at mitres (110, -10) outside the turn and (90, 10) inside
    // it. The 0.3 case shows a vertex that close to the one before being dropped.
    const Case cases[] = {
        {"mode 0", line, 20, 0, {{0, -10, 1}, {100, -10, 2}, {100, 10, 2}, {0, 10, 2}, {0, -10, 0}}},
        {"width 0 is 10", line, 0, 0, {{0, -5, 1}, {100, -5, 2}, {100, 5, 2}, {0, 5, 2}, {0, -5, 0}}},
        {"mode 2", line, 20, 2, {{0, 0, 1}, {100, 0, 2}, {0, -20, 2}, {100, -20, 2}, {0, 0, 0}}},
        {"mode 1", line, 20, 1, {{0, 0, 1}, {100, 0, 2}, {100, 20, 2}, {0, 20, 2}, {0, 0, 0}}},
        {"corner, purged",
         {{0, 0, 1}, {100, 0}, {100, 100}},
         20,
         0,
         {{0, -10, 1}, {110, -10}, {110, 100}, {90, 100}, {90, 10}, {0, 10}, {0, -10, 0}}},
        {"last vertex 0.3 from the one before is dropped",
         {{0, 0, 1}, {100, 0}, {100.3f, 0}},
         20,
         0,
         {{0, -10, 1}, {100, -10, 2}, {100, 10, 2}, {0, 10, 2}, {0, -10, 0}}},
        {"three in line keep their ends",
         {{0, 0, 1}, {50, 0}, {100, 0}},
         20,
         0,
         {{0, -10, 1}, {50, -10}, {100, -10}, {100, 10}, {50, 10}, {0, 10}, {0, -10, 0}}},
        // The inner side of a hairpin collapses onto one line: the purge leaves
        // it as a cut in and out of the band, which adds no area.
        {"hairpin",
         {{0, 0, 1}, {100, 0}, {100, 20}, {0, 20}},
         20,
         0,
         {{0, -10, 1}, {110, -10}, {110, 30}, {0, 30}, {0, 10}, {90, 10}, {0, 10}, {0, -10, 0}}},
    };
    // Each case gets its own element, so one case's growth cannot reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t e = Make(c.line);
        Contour(e, c.width, c.mode);
        ExpectVertices(e, c.expected);
    }
}

// A closed line gives two rings, outer then inner, each opened by kind 1, instead of one band.
TEST_F(OffsetContours, ClosedSquareMakesTwoRings)
{
    const int32_t e = Make({{0, 0, 1}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    Contour(e, 20, 0);
    ExpectVertices(e, {{-10, -10, 1},
                       {110, -10},
                       {110, 110},
                       {-10, 110},
                       {-10, -10},
                       {10, 10, 1},
                       {10, 90},
                       {90, 90},
                       {90, 10},
                       {10, 10}});
    const std::vector<V> v = Read(e);
    std::vector<float> ox, oy, ix, iy;
    // The first five vertices are the outer ring at -10..110, and the next five are the inner ring
    // at 10..90.
    for (size_t i = 0; i < 5; ++i) ox.push_back(v[i].x), oy.push_back(v[i].y);
    for (size_t i = 5; i < 10; ++i) ix.push_back(v[i].x), iy.push_back(v[i].y);
    // Band area is the outer square minus the hole: 120 x 120 - 80 x 80 = 8000.
    EXPECT_NEAR(Area(ox, oy) - Area(ix, iy), 120.0 * 120.0 - 80.0 * 80.0, 0.1);
    // (-5, 50) lies inside the outer ring but outside the inner one. (50, 50) is in the hole, and
    // (-15, 50) is beyond the band.
    EXPECT_EQ(Locate(ox, oy, -5, 50), 1);
    EXPECT_EQ(Locate(ix, iy, -5, 50), -1);
    EXPECT_EQ(Locate(ix, iy, 50, 50), 1);
    EXPECT_EQ(Locate(ox, oy, -15, 50), -1);
}

TEST_F(OffsetContours, SquareOffsetByOneOnEachSide)
{
    // The offset ring of mode 2 follows the line's own square, 1 outside it.
    const int32_t e = Make({{0, 0, 1}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    // The square runs counter-clockwise, so its right side is outside, and the ring lies 1 beyond
    // it, 102 across.
    Contour(e, 1, 2);
    const std::vector<V> v = Read(e);
    ASSERT_GE(v.size(), 9u);
    std::vector<float> x, y;
    for (size_t i = 5; i < v.size(); ++i) x.push_back(v[i].x), y.push_back(v[i].y);
    // Index 5 opens the offset ring with kind 1, after the square's own five vertices.
    EXPECT_EQ(v[5].kind, 1);
    EXPECT_NEAR(Area(x, y), 102.0 * 102.0, 0.1);
    EXPECT_EQ(Locate(x, y, -0.5f, 50), 1);
    EXPECT_EQ(Locate(x, y, -2, 50), -1);
}

// The arc is centred on (100, 100), runs from (100, 0) to (200, 100) and has flag 1, so the band's
// sides are arcs of radius 90 and 110.
TEST_F(OffsetContours, StraightPieceThenQuarterArc)
{
    const std::vector<V> line = {{0, 0, 1}, {100, 0, 2}, {100, 100, 4, 1}, {100, 0, 2}, {200, 100, 2}};
    const int32_t e = Make(line);
    Contour(e, 20, 0);
    // After a build with an arc, params[e][5] is 1, as it is for the circles and ellipses below.
    EXPECT_EQ(gElemTable.params[e][5], 1);
    // Before the purge 13 vertices; the purge drops the two repeated ones.
    ExpectVertices(e, {{0, -10, 1},
                       {100, -10, 2},
                       {100, 100, 4},
                       {100, -10, 1},
                       {210, 100, 2},
                       {190, 100, 2},
                       {100, 100, 4},
                       {190, 100, 2},
                       {100, 10, 2},
                       {0, 10, 2},
                       {0, -10, 0}});
    // The outgoing side keeps the arc's sense with flag 1; the return side walks the inner arc
    // backwards, so its flag is -1.
    EXPECT_EQ(gElemTable.flag[e][3], 1);
    EXPECT_EQ(gElemTable.flag[e][7], -1);

    // The band: 100 x 20 and a quarter of a ring of radii 90 and 110.
    std::vector<float> x, y;
    Flat(e, x, y);
    // The straight part is 100 x 20 = 2000. The arc part is pi/4 x (110^2 - 90^2) = pi/4 x 4000,
    // about 3142, giving about 5142 in all. The tolerance of 40 covers the chords.
    EXPECT_NEAR(Area(x, y), 2000.0 + M_PI / 4.0 * (110.0 * 110.0 - 90.0 * 90.0), 40.0);
    // -45 degrees from the centre points to the middle of the arc, (170.7, 29.3) at radius 100.
    const float c = std::cos(-M_PI / 4.0), s = std::sin(-M_PI / 4.0);
    EXPECT_EQ(Locate(x, y, 50, 0), 1);
    // Radius 100 is the line itself, inside the band; 115 and 85 fall beyond radii 110 and 90.
    EXPECT_EQ(Locate(x, y, 100 + 100 * c, 100 + 100 * s), 1);
    EXPECT_EQ(Locate(x, y, 100 + 115 * c, 100 + 115 * s), -1);
    EXPECT_EQ(Locate(x, y, 100 + 85 * c, 100 + 85 * s), -1);
    // y = 15 is past the straight part's half width of 10.
    EXPECT_EQ(Locate(x, y, 50, 15), -1);

    // The same line in mode 2 keeps its five vertices and adds the right-hand side after them.
    const int32_t right = Make(line);
    Contour(right, 20, 2);
    const std::vector<V> v = Read(right);
    ASSERT_GE(v.size(), 11u);
    // After the line's own five vertices: the right-hand side, its arc of radius 120.
    EXPECT_NEAR(v[5].x, 0, 0.01f);
    EXPECT_NEAR(v[5].y, -20, 0.01f);
    EXPECT_NEAR(v[6].x, 100, 0.01f);
    EXPECT_NEAR(v[6].y, -20, 0.01f);
    EXPECT_EQ(v[7].kind, 4);
    EXPECT_NEAR(v[8].x, 100, 0.01f);
    EXPECT_NEAR(v[8].y, -20, 0.01f);
    // The arc end moves from radius 100 out to 120, so (200, 100) becomes (220, 100).
    EXPECT_NEAR(v[9].x, 220, 0.01f);
    EXPECT_NEAR(v[9].y, 100, 0.01f);
    // The last vertex has kind 0 and returns to the line's start, closing the outline.
    EXPECT_NEAR(v.back().x, 0, 0.01f);
    EXPECT_NEAR(v.back().y, 0, 0.01f);
    EXPECT_EQ(v.back().kind, 0);
}

TEST_F(OffsetContours, LineMeetingAnArcAtAnAngleIsMitred)
{
    // A straight piece into an arc that turns away at 45 degrees: the sides meet
    // at the crossings of the offset line with the offset circles.
    const float r = 100.0f, a = static_cast<float>(M_PI / 4.0);
    // The centre, about (29.29, 70.71), lies 100 from (100, 0), so the arc begins where the
    // straight piece ends.
    const float ccx = 100.0f - r * std::sin(a), ccy = r * std::cos(a);  // on the left of (cos a, sin a)
    const int32_t e = Make({{0, 0, 1}, {100, 0, 2}, {ccx, ccy, 4, 1}, {100, 0, 2}, {ccx, ccy + r, 2}});
    Contour(e, 20, 0);
    std::vector<float> x, y;
    Flat(e, x, y);
    for (size_t i = 0; i < x.size(); ++i) ASSERT_TRUE(std::isfinite(x[i]) && std::isfinite(y[i]));
    // The outer mitre lies beyond the corner, the inner one before it.
    const std::vector<V> v = Read(e);
    EXPECT_GT(v[1].x, 100.0f);
    // The outer corner is where y = -10 meets the circle of radius 110. Solving (x - 29.29)^2 +
    // 80.71^2 = 110^2 gives x of about 104.0, past the corner at 100.
    EXPECT_NEAR(GetDistance(v[1].x, v[1].y, ccx, ccy), r + 10, 0.05f);
    EXPECT_NEAR(v[1].y, -10, 0.01f);
    // The corner itself is inside, and (50, 11) is just past the half width of 10.
    EXPECT_EQ(Locate(x, y, 100, 0), 1);
    EXPECT_EQ(Locate(x, y, 50, 11), -1);
}

TEST_F(OffsetContours, TwoArcsMeetOnTheirOffsetCircles)
{
    // A quarter about (0, 0) counter-clockwise, then a quarter about (100, 100) clockwise.
    const int32_t e =
        Make({{0, 0, 4, 1}, {100, 0, 1}, {0, 100, 2}, {100, 100, 4, -1}, {0, 100, 2}, {100, 200, 2}});
    // At the join (0, 100), the first arc's right side is its outside, while the second arc's
    // right side faces its centre. So the right corner lies at radius 110 from (0, 0) and at
    // radius 90 from (100, 100).
    Contour(e, 20, 0);
    const std::vector<V> v = Read(e);
    // Right side: the circles of radii 110 about (0, 0) and 90 about (100, 100).
    bool right = false, left = false;
    for (const V& p : v) {
        const float d1 = GetDistance(p.x, p.y, 0, 0), d2 = GetDistance(p.x, p.y, 100, 100);
        right = right || (std::fabs(d1 - 110) < 0.05f && std::fabs(d2 - 90) < 0.05f);
        left = left || (std::fabs(d1 - 90) < 0.05f && std::fabs(d2 - 110) < 0.05f);
    }
    EXPECT_TRUE(right);
    EXPECT_TRUE(left);
    std::vector<float> x, y;
    Flat(e, x, y);
    const double quarter = M_PI / 4.0 * (110.0 * 110.0 - 90.0 * 90.0);
    // Two quarter rings of radii 90 and 110 give 2 x pi/4 x 4000, about 6283, within 2 percent.
    EXPECT_NEAR(Area(x, y), 2 * quarter, 0.02 * quarter);
    // Points at radius 100 on each arc, and the join itself, lie inside the outline. (50, 50) is
    // 70.7 from both centres, in neither ring.
    EXPECT_EQ(Locate(x, y, 100 * std::cos(0.7f), 100 * std::sin(0.7f)), 1);
    EXPECT_EQ(Locate(x, y, 100 - 100 * std::cos(0.7f), 100 + 100 * std::sin(0.7f)), 1);
    EXPECT_EQ(Locate(x, y, 0, 100), 1);
    EXPECT_EQ(Locate(x, y, 50, 50), -1);
}

TEST_F(OffsetContours, ZeroLengthPieceGivesNoNaN)
{
    // The repeated (100, 0) is a piece of length 0 with no direction of its own; the outline must
    // still be finite and cover both legs.
    const int32_t e = Make({{0, 0, 1}, {100, 0}, {100, 0}, {100, 100}});
    Contour(e, 20, 0);
    std::vector<float> x, y;
    Flat(e, x, y);
    ASSERT_GT(x.size(), 4u);
    for (size_t i = 0; i < x.size(); ++i) ASSERT_TRUE(std::isfinite(x[i]) && std::isfinite(y[i]));
    EXPECT_EQ(Locate(x, y, 50, 0), 1);
    EXPECT_EQ(Locate(x, y, 100, 50), 1);
    // (50, 50) is inside the corner, 50 from both legs, far past the half width of 10.
    EXPECT_EQ(Locate(x, y, 50, 50), -1);
}

TEST_F(OffsetContours, LimitsLeaveTheElementUnchanged)
{
    struct Case {
        const char* what;
        int32_t vertices;
        int32_t mode;
        bool changed;
    };
    // By the case notes, the entry holds 200 vertices at most. Mode 0 needs 4 per piece plus 1;
    // modes 1 and 2 need the line's vertices plus 2 per piece plus 1. For example, 49 pieces in
    // mode 0 need 197, while 99 pieces in mode 2 need 299. A build that does not fit leaves the
    // element as it was.
    const Case cases[] = {
        {"126 vertices", 126, 2, false},
        {"125 vertices", 125, 2, false},  // 125 + 2 x 124 + 1 do not fit in 200
        {"49 straight pieces in mode 0", 50, 0, true},
        {"50 straight pieces in mode 0 need 201", 51, 0, false},
        {"99 pieces in mode 2", 100, 2, false},
        {"60 pieces in mode 1 need 61 + 121", 61, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<V> zigzag;
        for (int32_t i = 0; i < c.vertices; ++i)
            zigzag.push_back({static_cast<float>(i) * 100.0f, (i % 2) * 100.0f, i == 0 ? 1 : 2});
        const int32_t e = Make(zigzag);
        Contour(e, 20, c.mode);
        const std::vector<V> got = Read(e);
        // A grown element still fits in 200 vertices; a refused one keeps its count and x values
        // exactly.
        if (c.changed) {
            EXPECT_GT(got.size(), zigzag.size());
            EXPECT_LE(got.size(), 200u);
        } else {
            ASSERT_EQ(got.size(), zigzag.size());
            for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].x, zigzag[i].x);
        }
    }
    // The whole 125-vertex line in mode 0 would need 497: more than 100 pieces is refused too.
    std::vector<V> many;
    // 103 points 1 apart along y = 0 make 102 pieces, built in mode 1 with width 1.
    for (int32_t i = 0; i < 103; ++i) many.push_back({static_cast<float>(i), 0.0f, i == 0 ? 1 : 2});
    const int32_t e = Make(many);
    Contour(e, 1, 1);
    EXPECT_EQ(GetElemVertexCount(e), 103);
}

// Status 0 means no crossing. Otherwise one point comes back, here the one nearer the second
// point, with status 1 for the level and upright lines and 2 for the sloped ones.
TEST_F(OffsetContours, IntersectLineCircleAnswersNoCrossingWhenItMisses)
{
    struct Case {
        const char* what;
        float x1, y1, x2, y2, cx, cy, r;
        int32_t status;  // 0 none, else the crossing below
        float x, y;
    };
    // In "the crossing on the line", y = 50 + 0.05 x meets x^2 + y^2 = 100^2 at x of about 84.04
    // and about -89. The point (84.04, 54.20) is nearer (200, 60).
    const Case cases[] = {
        {"horizontal miss", 0, 200, 10, 200, 0, 0, 100, 0, 0, 0},
        {"vertical miss", 200, 0, 200, 10, 0, 0, 100, 0, 0, 0},
        {"sloped miss", 0, 300, 300, 0, 0, 0, 100, 0, 0, 0},
        {"horizontal, nearest the second point", -300, 0, 300, 0, 0, 0, 100, 1, 100, 0},
        {"vertical, nearest the second point", 0, 300, 0, -300, 0, 0, 100, 1, 0, -100},
        {"horizontal tangent", -50, 100, 50, 100, 0, 0, 100, 1, 0, 100},
        {"sloped through the centre", 0, 0, 10, 10, 0, 0, 100, 2, 70.7107f, 70.7107f},
        {"sloped, the crossing on the line", 0, 50, 200, 60, 0, 0, 100, 2, 84.0367f, 54.2018f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The -1 sentinels show whether the outputs were written; on a miss only the status is
        // checked.
        float x = -1, y = -1;
        int32_t status = -1;
        IntersectLineCircle(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, c.r, x, y, status);
        if (c.status == 0) {
            EXPECT_EQ(status, 0);
            continue;
        }
        EXPECT_EQ(status, c.status);
        EXPECT_NEAR(x, c.x, 0.01f);
        EXPECT_NEAR(y, c.y, 0.01f);
    }
}

TEST_F(OffsetContours, PointsOnTheRadiusAndRoots)
{
    float ax, ay, bx, by;
    int32_t status = 0;
    // (30, 40) is 50 from (0, 0) along the unit vector (0.6, 0.8). Radii 40 and 60 give (24, 32)
    // and (36, 48).
    GetPointsRayon(0, 0, 30, 40, 10, ax, ay, bx, by, status);
    EXPECT_EQ(status, 2);
    EXPECT_NEAR(ax, 24, 1e-4f);
    EXPECT_NEAR(ay, 32, 1e-4f);  // the one nearer the centre first
    EXPECT_NEAR(bx, 36, 1e-4f);
    EXPECT_NEAR(by, 48, 1e-4f);
    GetPointsRayon(0, 0, 0, 50, 10, ax, ay, bx, by, status);
    EXPECT_NEAR(ay, 40, 1e-4f);
    EXPECT_NEAR(by, 60, 1e-4f);
    float u1, u2;
    int32_t count = 0;
    // x^2 - 3x + 2 has roots 1 and 2, returned here in that order. x^2 + 1 has none, giving count
    // 0 and both roots 0.
    SolveSecondDegre(1, -3, 2, u1, u2, count);
    EXPECT_EQ(count, 2);
    EXPECT_FLOAT_EQ(u1, 1);
    EXPECT_FLOAT_EQ(u2, 2);
    SolveSecondDegre(1, 0, 1, u1, u2, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(u1, 0);
    EXPECT_EQ(u2, 0);
}

// A circle is its centre of kind 3 plus one point on it. The ring comes back as two kind-4 arcs
// about the centre, joined by a cut at y = 95: the inner arc forwards with flag 1, the outer
// backwards with flag -1.
TEST_F(OffsetContours, CircleRings)
{
    struct Case {
        const char* what;
        float x2, y2, width;
        int32_t mode;
        float ri, ro;
    };
    // For radius 100, mode 0 gives 90..110, mode 2 keeps the circle as the outer edge (80..100)
    // and mode 1 as the inner edge (100..120). A point 625.6 away is expected to give 615..635.
    const Case cases[] = {
        {"mode 0", 200, 100, 20, 0, 90, 110},
        {"radius 626 snapped to 625", 100, 725.6f, 20, 0, 615, 635},
        {"mode 2: the outer circle is the circle", 200, 100, 20, 2, 80, 100},
        {"mode 1", 200, 100, 20, 1, 100, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t e = Make({{100, 100, 3}, {c.x2, c.y2, 2}});
        Contour(e, c.width, c.mode);
        EXPECT_EQ(gElemTable.params[e][5], 1);
        ExpectVertices(e, {{100, 100, 4},
                           {100 + c.ri, 100, 1},
                           {100 + c.ri, 95, 1},
                           {100 + c.ro, 95, 1},
                           {100, 100, 4},
                           {100 + c.ro, 95, 1},
                           {100 + c.ro, 100, 1}});
        EXPECT_EQ(gElemTable.flag[e][1], 1);
        EXPECT_EQ(gElemTable.flag[e][5], -1);
    }
}

TEST_F(OffsetContours, EllipseRingsAndRefusals)
{
    plat::ScriptedBoxes boxes;
    // The ellipse's three vertices are the axis ends (0, 0) and (200, 0) plus (100, 50) at the end
    // of a half axis of 50. Width 20 moves each by 10, giving half axes 90 and 40 inside and 110
    // and 60 outside.
    const int32_t e = Make({{0, 0, 5}, {200, 0, 1}, {100, 50, 1}});
    Contour(e, 20, 0);
    ExpectVertices(e, {{10, 0, 5}, {190, 0, 1}, {100, 40, 1}, {-10, 0, 5}, {210, 0, 1}, {100, 60, 1}});
    EXPECT_EQ(gElemTable.params[e][5], 1);

    struct Refused {
        const char* what;
        std::vector<V> vertices;
        float width;
        int32_t mode;
        const char* text;
    };
    // Width 120 in mode 0 takes 60 off each side, more than the half axis of 50. A fourth vertex
    // is refused too, and so is a third point on the axis in mode 1.
    const Refused refused[] = {
        {"half axis below the right distance",
         {{0, 0, 5}, {200, 0, 1}, {100, 50, 1}},
         120,
         0,
         "R\xc3\xa9sultat Non valide"},
        {"four vertices", {{0, 0, 5}, {200, 0, 1}, {100, 50, 1}, {0, 0, 1}}, 20, 0, "Impossible"},
        {"flat ellipse, mode 1", {{0, 0, 5}, {200, 0, 1}, {100, 0, 1}}, 20, 1, "R\xc3\xa9sultat Non valide"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        const int32_t r = Make(c.vertices);
        Contour(r, c.width, c.mode);
        // A refused element keeps its vertices exactly, and params[r][5] still reads 1.
        ExpectVertices(r, c.vertices);
        EXPECT_EQ(gElemTable.params[r][5], 1);
        EXPECT_TRUE(boxes.Shown().empty());  // not from inside the outline
        ShowPendingContourRefus();
        // The refusal waits until ShowPendingContourRefus, which shows exactly one box carrying
        // the case's text.
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_NE(boxes.Shown()[0].text.find(c.text), std::string::npos) << boxes.Shown()[0].text;
    }
}

TEST_F(OffsetContours, RefusalsAreToldOncePerElementAndPlanAndNotInAShow)
{
    plat::ScriptedBoxes boxes;
    const std::vector<V> flat = {{0, 0, 5}, {200, 0, 1}, {100, 50, 1}};
    const int32_t e = Make(flat);
    // The plan is drawn again and again (every repaint), on a scratch copy each time.
    for (int32_t k = 0; k < 5; ++k) {
        const int32_t copy = Make(flat, kScratchElem1);
        Contour(copy, 120, 0);
        Contour(e, 120, 0);
    }
    EXPECT_EQ(PendingContourRefusCount(), 1);
    // Not while the plan is being captured.
    gPlanMetafile.capturing = 1;
    ShowPendingContourRefus();
    EXPECT_TRUE(boxes.Shown().empty());
    gPlanMetafile.capturing = 0;
    gPlanMetafile.captureEnabled = 1;
    // With capture enabled but not running, the box appears, and captureEnabled is left at 1.
    ShowPendingContourRefus();
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(gPlanMetafile.captureEnabled, 1);
    // Nothing is pending any more, so a second show adds no box.
    ShowPendingContourRefus();
    EXPECT_EQ(boxes.Shown().size(), 1u);

    // A new plan tells it again.
    ForgetContourRefus();
    // Once the refusals are forgotten, the same refusal counts as new and is shown again.
    Contour(e, 120, 0);
    ShowPendingContourRefus();
    EXPECT_EQ(boxes.Shown().size(), 2u);

    // The unattended show of a presentation tells nothing.
    ForgetContourRefus();
    // In presentation mode the refusal is not even kept: nothing is pending and no box is added.
    gModeRecord.programMode = kModePresentation;
    Contour(e, 120, 0);
    ShowPendingContourRefus();
    EXPECT_EQ(PendingContourRefusCount(), 0);
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

TEST_F(OffsetContours, ParallelOfSquareLineArcAndCircle)
{
    struct Case {
        const char* what;
        float width;
        int32_t mode;
        float offset;  // outwards
    };
    const Case cases[] = {
        {"mode 2 outwards", 1, 2, 1}, {"mode 1 inwards", 1, 1, -1}, {"mode 0 half", 2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t e = Make({{0, 0, 1}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
        // The parallel moves the line itself, keeping its vertex count. The square moves outwards
        // by the full width in mode 2, inwards in mode 1, and outwards by half the width in mode
        // 0.
        OffsetElemParallele(e, c.width, c.mode);
        const float d = c.offset;
        ExpectVertices(e, {{-d, -d, 1}, {100 + d, -d}, {100 + d, 100 + d}, {-d, 100 + d}, {-d, -d}});
    }

    // A straight piece, a quarter arc and a straight piece after it, 10 to the right.
    const int32_t a =
        Make({{0, 0, 1}, {100, 0}, {100, 100, 4, 1}, {100, 0, 2}, {200, 100, 2}, {200, 200, 2}});
    // 10 to the right of the counter-clockwise arc is its outside. The arc's points move to radius
    // 110 about (100, 100), and the last piece moves from x = 200 to x = 210.
    OffsetElemParallele(a, 10, 2);
    const std::vector<V> v = Read(a);
    ASSERT_EQ(v.size(), 6u);
    for (const V& p : v) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_NEAR(v[0].x, 0, 0.01f);
    EXPECT_NEAR(v[0].y, -10, 0.01f);
    EXPECT_NEAR(GetDistance(v[3].x, v[3].y, 100, 100), 110, 0.05f);
    EXPECT_NEAR(GetDistance(v[4].x, v[4].y, 100, 100), 110, 0.05f);
    EXPECT_NEAR(v[4].x, 210, 0.05f);
    EXPECT_NEAR(v[5].x, 210, 0.05f);
    EXPECT_NEAR(v[5].y, 200, 0.05f);

    // The circle's right side is its inside, so the point moves in from radius 100 to 80 and its
    // kind becomes 1.
    const int32_t circle = Make({{100, 100, 3}, {200, 100, 2}});
    OffsetElemParallele(circle, 20, 2);
    ExpectVertices(circle, {{100, 100, 3}, {180, 100, 1}});
}

TEST_F(OffsetContours, ParallelRefusalsKeepTheTable)
{
    plat::ScriptedBoxes boxes;
    const int32_t e = Make({{0, 0, 5}, {200, 0, 1}, {100, 50, 1}});
    // This element follows the ellipse, and its status shows whether the refusal touched other
    // entries.
    const int32_t last = Make({{0, 0, 1}, {10, 10}});
    OffsetElemParallele(e, 120, 2);  // b = 50 is below 120
    // The refused parallel leaves the ellipse and its neighbour as they were, with one box
    // pending.
    EXPECT_EQ(gElemTable.status[last], 1);
    EXPECT_EQ(GetElemVertexCount(e), 3);
    EXPECT_EQ(gElemTable.x[e][1], 0.0f);
    ShowPendingContourRefus();
    EXPECT_EQ(boxes.Shown().size(), 1u);

    // More than 50 vertices: left as it is, nothing written past the work list.
    std::vector<V> long_;
    for (int32_t i = 0; i < 60; ++i) long_.push_back({static_cast<float>(i * 10), 0, i == 0 ? 1 : 2});
    const int32_t l = Make(long_);
    // With 60 vertices, more than the 50 the parallel takes, vertex 30 keeps y 0 and the neighbour
    // keeps status 1.
    OffsetElemParallele(l, 10, 2);
    EXPECT_EQ(gElemTable.y[l][30], 0.0f);
    EXPECT_EQ(gElemTable.status[last], 1);
}

}  // namespace
}  // namespace korvane
