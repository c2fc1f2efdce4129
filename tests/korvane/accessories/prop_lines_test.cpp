#include "korvane/accessories/prop_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fixtures/model_builders.h"
#include "fixtures/model_invariants.h"
#include "korvane/base/records.h"
#include "korvane/model/elem_table.h"

using namespace korvane;
using fixtures::AddTestElem;

namespace {

// The source lines lie in a frame away from the origin and turned, so that a
// fault in placing (a missed origin, a swapped sine) shows in the local values.
constexpr float kX0 = 12345.0f, kY0 = -6789.0f, kAngle = 0.6f;

struct Local {
    float u, v;
};

Local ToLocal(float x, float y)
{
    const float dx = x - kX0, dy = y - kY0;
    return {dx * std::cos(kAngle) + dy * std::sin(kAngle), -dx * std::sin(kAngle) + dy * std::cos(kAngle)};
}

void ToWorld(float u, float v, float& x, float& y)
{
    x = kX0 + u * std::cos(kAngle) - v * std::sin(kAngle);
    y = kY0 + u * std::sin(kAngle) + v * std::cos(kAngle);
}

// A straight source element through the local abscissas given (v = 0).
int32_t SourceLine(std::initializer_list<float> us)
{
    NewElem();
    const int32_t e = gElemTable.count;
    InitElem(e, 1, 1031, static_cast<int32_t>(us.size()), "LIGN", 0.0f);
    SetElemAttribs(e, 1, 0, 1, 0, ' ');
    int32_t i = 1;
    for (float u : us) {
        float x, y;
        ToWorld(u, 0.0f, x, y);
        SetElemVertexXY(x, y, i++, e);
    }
    return e;
}

struct Made {
    std::string code;
    std::vector<Local> points;
    std::vector<int32_t> kinds, flags;
    int32_t colour, hatch, lineType, width, status;

    // The middle of a closed outline (its points but the last), or a circle's centre.
    Local Centre() const
    {
        if (kinds[0] == kVertexCircle) return points[0];
        Local c{0, 0};
        const size_t n = points.size() > 1 ? points.size() - 1 : 1;
        for (size_t i = 0; i < n; ++i) c.u += points[i].u, c.v += points[i].v;
        return {c.u / static_cast<float>(n), c.v / static_cast<float>(n)};
    }
};

// The elements made after element `after`, in local coordinates.
std::vector<Made> MadeAfter(int32_t after)
{
    std::vector<Made> made;
    const ElemTable& t = gElemTable;
    for (int32_t e = after + 1; e <= t.count; ++e) {
        Made m;
        m.code.assign(t.code[e], 4);
        for (int32_t i = 1; i <= t.vertexCount[e]; ++i) {
            m.points.push_back(ToLocal(t.x[e][i], t.y[e][i]));
            m.kinds.push_back(t.kind[e][i]);
            m.flags.push_back(t.flag[e][i]);
        }
        m.colour = t.colour[e], m.hatch = t.hatch[e], m.lineType = t.lineType[e];
        m.width = t.width[e], m.status = t.status[e];
        made.push_back(m);
    }
    return made;
}

std::vector<Made> WithCode(const std::vector<Made>& made, const std::string& code)
{
    std::vector<Made> out;
    std::copy_if(made.begin(), made.end(), std::back_inserter(out),
                 [&](const Made& m) { return m.code == code; });
    return out;
}

// The centres of the elements, sorted along the line.
std::vector<float> Centres(const std::vector<Made>& made)
{
    std::vector<float> us;
    for (const Made& m : made) {
        EXPECT_NEAR(m.Centre().v, 0.0f, 0.05f) << m.code;
        us.push_back(m.Centre().u);
    }
    std::sort(us.begin(), us.end());
    return us;
}

void ExpectValues(const std::vector<float>& got, const std::vector<float>& want, float tolerance = 0.05f)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "value " << i;
}

class PropLinesTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        fixtures::ResetModel();
        gPlanSettings.scaleFactor = 0.1f / 100.0f;  // 1/100
        gPlanSettings.backgroundColour = 1;
    }
    void TearDown() override { fixtures::ResetModel(); }
};

TEST_F(PropLinesTest, SquareHeadsAtEndsAndEveryTwoMetres)
{
    struct Case {
        float length;
        std::vector<float> heads;
    };
    // 8,200 long: the head at 8,000 would lie 200 from the end, below 300.
    for (const Case& c :
         {Case{10000, {25, 2000, 4000, 6000, 8000, 9975}}, Case{8200, {25, 2000, 4000, 6000, 8175}}}) {
        SCOPED_TRACE(c.length);
        fixtures::ResetModel();
        const int32_t e = SourceLine({0, c.length});
        GenEtaisLigne(e, 2000.0f, 1, 1);
        const auto made = MadeAfter(e);
        const auto lines = WithCode(made, "CLO1");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].points[0].u, 0.0f, 0.05f);
        EXPECT_NEAR(lines[0].points[1].u, c.length, 0.05f);
        EXPECT_EQ(lines[0].colour, 3);
        EXPECT_EQ(lines[0].hatch, 1);
        EXPECT_EQ(lines[0].width, 0);
        EXPECT_EQ(lines[0].flags, (std::vector<int32_t>{1, 1}));
        const auto heads = WithCode(made, "PIQ1");
        EXPECT_EQ(heads.size() + lines.size(), made.size());
        ExpectValues(Centres(heads), c.heads);
        for (const Made& h : heads) {
            ASSERT_EQ(h.points.size(), 5u);
            EXPECT_NEAR(h.points[1].u - h.points[0].u, 50.0f, 0.05f);  // side 50 at 1/100
            EXPECT_NEAR(h.points[2].v - h.points[1].v, 50.0f, 0.05f);
            EXPECT_EQ(h.kinds, (std::vector<int32_t>{1, 2, 2, 2, 2}));
            EXPECT_EQ(h.flags, (std::vector<int32_t>(5, 1)));
            EXPECT_EQ(h.hatch, 3);
            EXPECT_EQ(h.width, 3);
            EXPECT_EQ(h.status, 1);
            EXPECT_EQ(h.lineType, 1);
        }
    }
    EXPECT_MODEL_CONSISTENT();
}

TEST_F(PropLinesTest, HeadSizeFollowsTheScale)
{
    struct Case {
        float factor, size, sizeParam;
    };
    // A plan without a scale takes the minimum sizes.
    for (const Case& c : {Case{0.1f / 200, 100, 200}, Case{0.1f / 50, 50, 100}, Case{0.0f, 50, 100},
                          Case{-1.0f, 50, 100}, Case{1e-45f, 50, 100}}) {
        gPlanSettings.scaleFactor = c.factor;
        EXPECT_NEAR(GetPropHeadSize(), c.size, 0.01f) << c.factor;
        EXPECT_NEAR(GetPropHeadSizeParam(), c.sizeParam, 0.01f) << c.factor;
    }
}

TEST_F(PropLinesTest, DoubleCirclesBetweenSingleCirclesAtTheEnds)
{
    // Line type 1033: spacing 2,500, head type 3 on a line of two segments.
    const int32_t e = SourceLine({0, 10000, 15000});
    GenEtaisLigne(e, 2500.0f, 3, 3);
    const auto made = MadeAfter(e);
    EXPECT_EQ(WithCode(made, "CLO3").size(), 2u);
    // Every segment has a single circle at both ends: offset 25 at the line's
    // ends, 50 at the joint between segments.
    ExpectValues(Centres(WithCode(made, "PIQ2")), {25, 9950, 10050, 14975});
    for (const Made& m : WithCode(made, "PIQ2")) {
        EXPECT_EQ(m.kinds[0], kVertexCircle);
        EXPECT_NEAR(m.points[1].u - m.points[0].u, 25.0f, 0.05f);
    }
    // Double circles every 2,500 between, each a pair about its point.
    ExpectValues(Centres(WithCode(made, "PIQ3")), {2475, 2525, 4975, 5025, 7475, 7525, 12475, 12525});
}

TEST_F(PropLinesTest, RailSectionsWithBases)
{
    struct Case {
        float length;
        std::vector<float> lines;  // start and end of each section along v = 0
        std::vector<float> bases;  // centres along v = 0
        bool lapped;
    };
    for (const Case& c : {Case{7000, {60, 3500, 3560, 7000}, {0, 3530, 7030}, false},
                          Case{8000, {60, 3500, 3560, 7000}, {0, 3530, 7030}, true}}) {
        SCOPED_TRACE(c.length);
        fixtures::ResetModel();
        const int32_t e = SourceLine({0, c.length});
        GenEtaisLigne(e, 2000.0f, 7, 7);  // line type 1037
        const auto made = MadeAfter(e);
        std::vector<float> along, bases, lapped;
        for (const Made& m : made) {
            ASSERT_TRUE(m.code == "CLO7" || m.code == "SOCL") << m.code;
            EXPECT_EQ(m.flags, std::vector<int32_t>(m.points.size(), 0));
            const bool beside = m.Centre().v > 100.0f;
            if (m.code == "CLO7" && !beside) along.push_back(m.points[0].u), along.push_back(m.points[1].u);
            if (m.code == "SOCL" && !beside) bases.push_back(m.Centre().u);
            if (beside) {
                lapped.push_back(m.Centre().u);
                EXPECT_NEAR(m.Centre().v, 200.0f, 0.05f);
            }
            if (m.code == "SOCL") {
                EXPECT_NEAR(m.points[0].u - m.points[2].u, 200.0f, 0.05f);
                EXPECT_NEAR(m.points[0].v - m.points[1].v, 500.0f, 0.05f);
            }
        }
        std::sort(bases.begin(), bases.end());
        ExpectValues(along, c.lines);
        ExpectValues(bases, c.bases);
        if (c.lapped) {
            // The section from 60 past the end back 3,500 (starting at 60), its
            // base at 60 and that base copied back by 3,500.
            std::sort(lapped.begin(), lapped.end());
            ExpectValues(lapped, {c.length + 60 - 3500, c.length + 60, c.length + 60});
        } else {
            EXPECT_TRUE(lapped.empty());
        }
    }
}

TEST_F(PropLinesTest, LineCodesOfTheVariants)
{
    // Variants without heads make only lines: 9 gives CLO9, 11 does not fit one digit.
    for (const auto& [variant, code] : {std::pair{9, "CLO9"}, std::pair{11, "CLO*"}, std::pair{6, "CLO6"}}) {
        fixtures::ResetModel();
        const int32_t e = SourceLine({0, 5000, 9000});
        GenEtaisLigne(e, 2000.0f, variant, variant);
        const auto made = MadeAfter(e);
        ASSERT_EQ(made.size(), 2u);
        for (const Made& m : made) EXPECT_EQ(m.code, code);
    }
    // Variant 5 lines are coloured 8.
    fixtures::ResetModel();
    const int32_t e = SourceLine({0, 5000});
    GenEtaisLigne(e, 2000.0f, 5, 5);
    EXPECT_EQ(WithCode(MadeAfter(e), "CLO5")[0].colour, 8);
    EXPECT_EQ(WithCode(MadeAfter(e), "PIQ5")[0].hatch, 8);
}

TEST_F(PropLinesTest, PropsFromTheElementsParameters)
{
    struct Case {
        float length;
        std::vector<float> props;
    };
    for (const Case& c : {Case{5000, {500, 2500, 4500}}, Case{900, {450}}}) {
        SCOPED_TRACE(c.length);
        fixtures::ResetModel();
        const int32_t e = SourceLine({0, c.length});
        GenEtaisLigneParam(e, 500, 2000);  // line type 1400
        const auto made = MadeAfter(e);
        const auto lines = WithCode(made, "LETA");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].colour, 1);  // the background colour
        EXPECT_EQ(lines[0].lineType, 3);
        EXPECT_EQ(lines[0].width, 3);
        EXPECT_NEAR(lines[0].points[1].u, c.length, 0.05f);
        const auto props = WithCode(made, "ETAI");
        EXPECT_EQ(props.size() + 1, made.size());
        ExpectValues(Centres(props), c.props);
        for (const Made& p : props) EXPECT_NEAR(p.points[1].u - p.points[0].u, 50.0f, 0.05f);  // diameter 100
    }
}

TEST_F(PropLinesTest, SpacingNeverBelowAMillimetreOnPaper)
{
    // A spacing of 0 or below would never end: it becomes 1 mm on paper (100 at 1/100).
    for (int32_t spacing : {0, -5, 1}) {
        fixtures::ResetModel();
        const int32_t e = SourceLine({0, 1050});
        GenEtaisLigneParam(e, 0, spacing);
        EXPECT_EQ(WithCode(MadeAfter(e), "ETAI").size(), 11u) << spacing;
    }
}

TEST_F(PropLinesTest, PathOfCirclesAndArcs)
{
    PropLinePath path;
    auto expectOnCircle = [&](float cx, float cy, float r, int32_t from, int32_t to) {
        for (int32_t k = from; k < to; ++k) {
            ASSERT_TRUE(std::isfinite(path.x[k]) && std::isfinite(path.y[k]));
            EXPECT_NEAR(std::hypot(path.x[k] - cx, path.y[k] - cy), r, 0.05f) << k;
        }
    };
    // A circle of radius 5,000: chords of 2,000, trunc(2 pi / 2 asin(0.2)) = 15 points and its start again.
    int32_t e = AddTestElem("LIGN", {{100, 200}, {5100, 200}});
    gElemTable.kind[e][1] = kVertexCircle;
    BuildPropLinePath(e, 2000.0f, path);
    ASSERT_EQ(path.Count(), 16);
    expectOnCircle(100, 200, 5000, 0, 16);

    // A circle holding fewer than three spacings adds nothing: the path is its one point after it.
    gElemTable.x[e][2] = 100 + 1050;
    BuildPropLinePath(e, 2000.0f, path);
    EXPECT_EQ(path.Count(), 1);

    // Radius below half the spacing: eight chords to the turn, never NaN.
    gElemTable.x[e][2] = 100 + 500;
    BuildPropLinePath(e, 2000.0f, path);
    ASSERT_EQ(path.Count(), 9);
    expectOnCircle(100, 200, 500, 0, 9);

    // A long circle does not stop at a thousand points.
    gElemTable.x[e][2] = 100 + 1.0e6f;
    BuildPropLinePath(e, 2000.0f, path);
    EXPECT_EQ(path.Count(), 3142);

    // An arc of radius 500 over 100 degrees counter-clockwise: two chords of
    // 45 degrees (eight to the turn), its end, then its end vertex again.
    const float endX = 1000 + 500 * std::cos(100 * 3.1415927f / 180),
                endY = 500 * std::sin(100 * 3.1415927f / 180);
    e = AddTestElem("LIGN", {{0, 0}, {1000, 0}, {1500, 0}, {endX, endY}, {3000, 0}});
    gElemTable.kind[e][2] = kVertexArc;
    gElemTable.flag[e][2] = 1;
    BuildPropLinePath(e, 2000.0f, path);
    ASSERT_EQ(path.Count(), 6);
    expectOnCircle(1000, 0, 500, 1, 5);
    EXPECT_NEAR(path.y[2], 500.0f * std::sin(3.1415927f / 4), 0.05f);
    EXPECT_NEAR(path.x[3], endX, 0.05f);
    EXPECT_NEAR(path.y[3], endY, 0.05f);

    // An arc whose ends coincide becomes its chord: the centre is left out.
    gElemTable.x[e][4] = 1500, gElemTable.y[e][4] = 0;
    BuildPropLinePath(e, 2000.0f, path);
    ASSERT_EQ(path.Count(), 4);
    for (int32_t k : {0, 1, 2, 3}) EXPECT_EQ(path.x[k], gElemTable.x[e][k == 0 ? 1 : k + 2]);
}

TEST_F(PropLinesTest, NothingFromAPathOfOnePoint)
{
    const int32_t e = AddTestElem("LIGN", {{100, 200}, {1200, 200}});
    gElemTable.kind[e][1] = kVertexCircle;  // a circle too small for three spacings
    GenEtaisLigne(e, 2000.0f, 1, 1);
    GenEtaisLigneParam(e, 500, 2000);
    EXPECT_EQ(gElemTable.count, e);
}

TEST_F(PropLinesTest, AFullTableDropsTheExcess)
{
    gElemTable.count = kMaxElems - 3;
    const int32_t e = SourceLine({0, 10000});  // slot 49,998
    GenEtaisLigne(e, 2000.0f, 1, 1);
    EXPECT_EQ(gElemTable.count, kMaxElems);
    // The line, the head at the start and the first between: the last slot is not reused.
    const auto made = MadeAfter(e);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].code, "CLO1");
    EXPECT_EQ(made[1].code, "PIQ1");
    EXPECT_NEAR(made[1].Centre().u, 25.0f, 0.05f);
    EXPECT_TRUE(ElemCodeIs(e, "LIGN", 4));  // the source is untouched

    // Further calls make nothing and leave the last slot as it is.
    GenEtaisLigne(e, 2000.0f, 7, 7);
    GenEtaisLigneParam(e, 500, 2000);
    GenEtaisLigne(e, 2000.0f, 3, 3);
    EXPECT_EQ(gElemTable.count, kMaxElems);
    EXPECT_TRUE(ElemCodeIs(kMaxElems, "PIQ1", 4));
    EXPECT_NEAR(ToLocal(gElemTable.x[kMaxElems][1], gElemTable.y[kMaxElems][1]).u, 0.0f, 0.05f);
}

TEST_F(PropLinesTest, HeadTypes)
{
    // Offsets move the head along the direction; the double heads take none.
    struct Case {
        int32_t type;
        const char* code;
        int32_t count;  // elements made
        float centre;   // of the first
    };
    for (const Case& c :
         {Case{1, "PIQ1", 1, 40}, Case{2, "PIQ2", 1, 40}, Case{3, "PIQ3", 2, -50}, Case{4, "PIQ4", 2, -50},
          Case{5, "PIQ5", 1, 40}, Case{6, "ETAI", 1, 40}, Case{7, "PIQ7", 2, 40}, Case{8, "PIQ8", 1, 40},
          Case{9, "", 0, 0}, Case{0, "", 0, 0}}) {
        SCOPED_TRACE(c.type);
        fixtures::ResetModel();
        float x, y;
        ToWorld(0, 0, x, y);
        GenTeteEtai(c.type, 100.0f, x, y, kAngle, 40);
        const auto made = MadeAfter(0);
        ASSERT_EQ(static_cast<int32_t>(made.size()), c.count);
        if (c.count == 0) continue;
        EXPECT_EQ(made[0].code, c.code);
        EXPECT_NEAR(made[0].Centre().u, c.centre, 0.05f);
    }
    // The lateral head lies on the right-hand side; the PIQ7 base about the head moved by the offset again.
    fixtures::ResetModel();
    float x, y;
    ToWorld(0, 0, x, y);
    GenTeteEtai(5, 100.0f, x, y, kAngle, 0);
    GenTeteEtai(7, 100.0f, x, y, kAngle, 40);
    const auto made = MadeAfter(0);
    EXPECT_NEAR(made[0].Centre().v, -50.0f, 0.05f);
    EXPECT_EQ(made[2].code, "SOCL");
    EXPECT_NEAR(made[2].Centre().u, 80.0f, 0.05f);
    EXPECT_EQ(made[2].width, 3);
    EXPECT_EQ(made[2].flags, std::vector<int32_t>(5, 0));
}

}  // namespace
