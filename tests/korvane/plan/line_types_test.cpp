// Symbolic line types through the recording device in DXF mode, where every
// stroke is one LINE entity in plan units: marks fitted to their segments,
// network labels, prop lines made once, curves walked to their ends, and the
// changes that drawing makes to the model.
#include "korvane/plan/line_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../graphics/graphics_fixture.h"
#include "fixtures/model_builders.h"
#include "korvane/graphics/texts.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/plan_drawing.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

// At the fixture's scale of 1/50 one millimetre on paper is 50 plan units.
constexpr float kMm = 50.0f;

class LineTypesTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        fixtures::ResetModel();
        ResetPlumeReseau();
        gSortieMode = kSortieDxf;
    }
    void TearDown() override
    {
        fixtures::ResetModel();
        GraphicsTest::TearDown();
    }
    static int32_t Trait(int32_t code, std::initializer_list<std::pair<float, float>> points)
    {
        const int32_t e = fixtures::AddTestElem("TRAI", points);
        gElemTable.hatch[e] = code;
        return e;
    }
    std::vector<DrawnPrimitive> Lines() const { return device.OfKind(DrawnPrimitive::DxfLine); }
    bool HasLine(float x1, float y1, float x2, float y2, float tolerance = 0.05f) const
    {
        for (const DrawnPrimitive& l : Lines())
            if (std::fabs(l.x1 - x1) < tolerance && std::fabs(l.y1 - y1) < tolerance &&
                std::fabs(l.x2 - x2) < tolerance && std::fabs(l.y2 - y2) < tolerance)
                return true;
        return false;
    }
    std::vector<float> CircleCentresX() const
    {
        std::vector<float> xs;
        for (const DrawnPrimitive& p : device.log)
            if (p.kind == DrawnPrimitive::DxfCircle || p.kind == DrawnPrimitive::DxfArc) xs.push_back(p.x1);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
};

TEST_F(LineTypesTest, WavePeriodsFillTheSegment)
{
    // 12 mm on paper: two periods of 6 mm (5 mm refitted), amplitude 0.5 mm.
    DrawElem(Trait(1001, {{0, 0}, {12 * kMm, 0}}));
    EXPECT_EQ(Lines().size(), 1u + 2 * 3);
    EXPECT_TRUE(HasLine(0, 0, 12 * kMm, 0));
    EXPECT_TRUE(HasLine(1.5f * kMm, 0.5f * kMm, 4.5f * kMm, -0.5f * kMm));
    EXPECT_TRUE(HasLine(7.5f * kMm, 0.5f * kMm, 10.5f * kMm, -0.5f * kMm));
    EXPECT_TRUE(HasLine(10.5f * kMm, -0.5f * kMm, 12 * kMm, 0));
}

TEST_F(LineTypesTest, MarkCountsAreCappedAndSpacingsKeptOnPaper)
{
    // A parameter of 1 asks a wave period of 3 plan units along ten kilometres.
    const int32_t e = Trait(1001, {{0, 0}, {1.0e7f, 0}});
    gElemTable.params[e][1] = 1;
    DrawElem(e);
    EXPECT_LE(Lines().size(), 1u + 3 * 10000);
    EXPECT_GT(Lines().size(), 1000u);
    // A semicircle chain of radius 0 asks nothing impossible either.
    device.Clear();
    const int32_t chain = Trait(1003, {{0, 0}, {1000, 0}});
    gElemTable.params[chain][1] = -4;
    DrawElem(chain);
    for (const DrawnPrimitive& p : device.log) EXPECT_TRUE(std::isfinite(p.x1) && std::isfinite(p.height));
}

TEST_F(LineTypesTest, ImperialCircles)
{
    DrawElem(Trait(1014, {{0, 0}, {3000, 0}}));
    const auto xs = CircleCentresX();
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], 609.6f, 0.05f);
    EXPECT_NEAR(xs[1], 2390.4f, 0.05f);
    device.Clear();
    DrawElem(Trait(1014, {{0, 0}, {1000, 0}}));
    EXPECT_EQ(CircleCentresX(), std::vector<float>{500.0f});
}

TEST_F(LineTypesTest, NetworkLabelsInGapsByTheTitleBlockLanguage)
{
    for (const auto& [language, label] : {std::pair{2, "WAT"}, std::pair{1, "EAU"}}) {
        SCOPED_TRACE(label);
        device.Clear();
        gPlanSettings.drawingLanguage = language;
        const float length = 10000.0f;
        DrawElem(Trait(1200, {{0, 0}, {length, 0}}));
        float w = 0;
        int32_t zero = 0;
        GetTexteLargeur(label, 3, 3, 1, 2 * kMm, w, zero);
        const auto periods = static_cast<size_t>(length / (15 * kMm + kMm + w));
        const auto texts = device.OfKind(DrawnPrimitive::DxfText);
        ASSERT_EQ(texts.size(), periods);
        for (const DrawnPrimitive& t : texts) EXPECT_EQ(t.text, label);
        EXPECT_EQ(gPlumeReseau.colour, 4);
        EXPECT_EQ(gPlumeReseau.width, 1);
        // The first gap: the line stops half a gap in and starts again after the label.
        EXPECT_TRUE(HasLine(0, 0, 7.5f * kMm, 0));
        EXPECT_TRUE(HasLine(8.5f * kMm + w, 0, 15 * kMm + kMm + w, 0, 0.5f));
    }
    // Too short for a label at 2 mm and at 1 mm: one plain solid line.
    device.Clear();
    DrawElem(Trait(1200, {{0, 0}, {300, 0}}));
    EXPECT_TRUE(device.OfKind(DrawnPrimitive::DxfText).empty());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(HasLine(0, 0, 300, 0));
}

TEST_F(LineTypesTest, BlockNetworkTakesItsPenAndLabelFromTheBlock)
{
    const int32_t e = Trait(1214, {{0, 0}, {10000, 0}});
    const int32_t reso = fixtures::AddTestElem("RESO", {{0, 0}, {1, 0}});
    gElemTable.params[reso][3] = 7;  // colour
    gElemTable.params[reso][4] = 1;  // solid
    const int32_t t = fixtures::AddTestTexte("RESD", 0, 0, "gaz");
    NewBloc();
    const int32_t b = gBlocTable.count;
    AddBlocElem(b, e);
    AddBlocElem(b, reso);
    AddBlocTexte(b, t);
    DrawElem(e);
    EXPECT_EQ(std::string(gTexteTable.text[t], 3), "GAZ");  // upper-cased in the table
    const auto texts = device.OfKind(DrawnPrimitive::DxfText);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "gaz");
    EXPECT_EQ(gPlumeReseau.colour, 7);
    EXPECT_EQ(gPlumeReseau.lineType, 1);
    EXPECT_EQ(gPlumeReseau.width, 2);

    // A block network whose pen is a network or prop-line type draws solid, once.
    gElemTable.params[reso][4] = 1214;
    device.Clear();
    DrawElem(e);
    EXPECT_FALSE(Lines().empty());
    gElemTable.params[reso][4] = 1031;
    DrawElem(e);
    EXPECT_EQ(gElemTable.status[e], 1);
    EXPECT_EQ(gElemTable.count, reso);
}

TEST_F(LineTypesTest, PropLinesAreMadeOnceAndTheSourceLeavesTheDrawing)
{
    gPlanSettings.scaleFactor = 0.1f / 100.0f;
    const int32_t e = Trait(1031, {{0, 0}, {5000, 0}, {5000, 4000}, {9000, 4000}});
    DrawPlanObjets(0, 0);
    EXPECT_EQ(gElemTable.status[e], 0);
    const int32_t made = gElemTable.count;
    EXPECT_GT(made, e + 3);
    for (int32_t k = e + 1; k <= made; ++k) EXPECT_EQ(gElemTable.status[k], 1);
    int32_t lines = 0;
    for (int32_t k = e + 1; k <= made; ++k) lines += ElemCodeIs(k, "CLO1", 4) ? 1 : 0;
    EXPECT_EQ(lines, 3);
    // The props were drawn in the pass that made them; a second redraw adds nothing.
    EXPECT_FALSE(Lines().empty());
    DrawPlanObjets(0, 0);
    DrawElem(e);
    EXPECT_EQ(gElemTable.count, made);

    // The same with the element's own parameters.
    const int32_t p = Trait(1400, {{0, 0}, {5000, 0}});
    gElemTable.params[p][1] = 500, gElemTable.params[p][2] = 2000;
    DrawElem(p);
    DrawElem(p);
    int32_t props = 0;
    for (int32_t k = p + 1; k <= gElemTable.count; ++k) props += ElemCodeIs(k, "ETAI", 4) ? 1 : 0;
    EXPECT_EQ(props, 3);
}

TEST_F(LineTypesTest, CurvesAreWalkedToTheirEnds)
{
    // An arc of radius 5,000 from (5000, 0) to (0, 5000) about the origin, counter-clockwise.
    const int32_t e = Trait(1006, {{6000, 0}, {0, 0}, {5000, 0}, {0, 5000}, {0, 6000}});
    gElemTable.kind[e][2] = kVertexArc;
    gElemTable.flag[e][2] = 1;
    DrawElem(e);
    const float chord = 2 * std::asin(1000.0f / 5000.0f);
    const auto n = static_cast<int32_t>(1.5707964f / chord);
    EXPECT_TRUE(
        HasLine(5000 * std::cos(n * chord - chord), 5000 * std::sin(n * chord - chord), 0, 5000, 0.5f));
    EXPECT_TRUE(HasLine(0, 5000, 0, 6000));

    // Small curves (radius 300): eight chords to the turn, never NaN.
    device.Clear();
    const int32_t c = Trait(1009, {{0, 0}, {300, 0}});
    gElemTable.kind[c][1] = kVertexCircle;
    DrawElem(c);
    const auto lines = Lines();
    EXPECT_EQ(lines.size(), 8u);
    for (const DrawnPrimitive& l : lines) {
        ASSERT_TRUE(std::isfinite(l.x1) && std::isfinite(l.y2));
        EXPECT_NEAR(std::hypot(l.x1, l.y1), 300.0f, 0.05f);
    }
}

TEST_F(LineTypesTest, DrawingChangesTheModelForHooksAndSemicircleBands)
{
    const int32_t hooks = Trait(1005, {{0, 0}, {10 * kMm, 0}});
    DrawElem(hooks);
    EXPECT_EQ(gElemTable.width[hooks], 3);
    EXPECT_EQ(gElemTable.colour[hooks], 8);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfArc).size(), 10u);

    device.Clear();
    const int32_t band = Trait(1015, {{0, 0}, {3000, 0}, {3000, 400}, {0, 400}, {0, 0}});
    const int32_t count = gElemTable.count;
    DrawElem(band);
    EXPECT_EQ(gElemTable.params[band][1], 400);  // side 4-1
    EXPECT_EQ(gElemTable.count, count);          // the copy is drawn from scratch storage
    EXPECT_FALSE(device.OfKind(DrawnPrimitive::DxfArc).empty());
    EXPECT_TRUE(HasLine(0, 0, 3000, 0));  // the outline of the copy
}

TEST_F(LineTypesTest, WideLinesDrawBothSides)
{
    const int32_t e = Trait(1012, {{0, 0}, {4000, 0}});
    gElemTable.params[e][1] = 200;
    const int32_t count = gElemTable.count;
    DrawElem(e);
    EXPECT_EQ(gElemTable.count, count);
    bool above = false, below = false;
    for (const DrawnPrimitive& l : Lines()) {
        above = above || (std::fabs(l.y1 - 100) < 0.5f && std::fabs(l.y2 - 100) < 0.5f);
        below = below || (std::fabs(l.y1 + 100) < 0.5f && std::fabs(l.y2 + 100) < 0.5f);
    }
    EXPECT_TRUE(above);
    EXPECT_TRUE(below);
    EXPECT_TRUE(HasLine(0, 0, 4000, 0));  // the centre line
}

TEST_F(LineTypesTest, SlopeTicksStandOnTheirBase)
{
    // A strip of one band 1,000 along and 400 deep, its base below: four
    // ticks, every fourth long.
    const int32_t e = Trait(1020, {{0, 400}, {1000, 400}, {1000, 0}, {0, 0}});
    DrawElem(e);
    std::vector<DrawnPrimitive> ticks;
    for (const DrawnPrimitive& l : Lines())
        if (std::fabs(l.y1) < 0.05f && std::fabs(l.x1 - l.x2) < 0.05f && l.y2 > 0 && l.y2 < 350)
            ticks.push_back(l);
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_NEAR(ticks[0].y2, 300.0f, 0.5f);  // 1.5 times the way to the middle line
    EXPECT_NEAR(ticks[1].y2, 100.0f, 0.5f);
}

TEST_F(LineTypesTest, TheNetworkPenStartsAfreshWithEachDrawing)
{
    fixtures::AddTestElem("MUR ", {{0, 0}, {10, 0}});
    gPlumeReseau = {3, 2, 5};
    DrawPlanObjets(0, 0);
    EXPECT_EQ(gPlumeReseau.lineType, 0);
    Trait(1006, {{0, 0}, {1000, 0}});
    gElemTable.lineType[gElemTable.count] = 3;
    DrawPlanObjets(0, 0);
    EXPECT_EQ(gPlumeReseau.lineType, 3);
}

}  // namespace
}  // namespace korvane
