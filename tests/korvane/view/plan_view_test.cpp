// The pick feedback of the plan view.
#include "korvane/view/plan_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fixtures/model_builders.h"
#include "korvane/base/cote_store.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"

#include "korvane/graphics/graphics_fixture.h"
#include "korvane/view/plan_pick_access.h"

namespace korvane {
namespace {

// A plan of 3 elements, 2 texts and 1 dimension whose drawing logs what it sees.
class FakePlan : public PlanPickAccess {
   public:
    struct Seen {
        char kind;
        int32_t index, colour, status, view, highlight;
    };
    std::vector<Seen> seen;
    int32_t elemColour[4] = {0, 5, 6, 7}, elemStatus[4] = {0, 101, 1, 1};
    int32_t texteStatus[3] = {0, 105, 1}, texteColour[3] = {0, 3, 3}, texteView[3] = {0, 4, 4};
    int32_t coteStatus[2] = {0, 150};

    int32_t ElemCount() override { return 3; }
    void GetElemColourStatus(int32_t e, int32_t& c, int32_t& s) override
    {
        c = elemColour[e], s = elemStatus[e];
    }
    void SetElemColourStatus(int32_t e, int32_t c, int32_t s) override
    {
        elemColour[e] = c, elemStatus[e] = s;
    }
    void DrawElem(int32_t e) override
    {
        seen.push_back({'E', e, elemColour[e], elemStatus[e], 0, gPlumeState.highlight});
    }
    void EraseElem(int32_t e) override { seen.push_back({'R', e, elemColour[e], elemStatus[e], 0, 0}); }
    int32_t TexteCount() override { return 2; }
    void GetTexteState(int32_t t, int32_t& s, int32_t& c, int32_t& v) override
    {
        s = texteStatus[t], c = texteColour[t], v = texteView[t];
    }
    void SetTexteState(int32_t t, int32_t s, int32_t c, int32_t v) override
    {
        texteStatus[t] = s, texteColour[t] = c, texteView[t] = v;
    }
    void DrawTexte(int32_t t) override
    {
        seen.push_back({'T', t, texteColour[t], texteStatus[t], texteView[t], gPlumeState.highlight});
    }
    int32_t CoteCount() override { return 1; }
    int32_t GetCoteStatus(int32_t d) override { return coteStatus[d]; }
    void SetCoteStatus(int32_t d, int32_t s) override { coteStatus[d] = s; }
    void DrawCote(int32_t d) override
    {
        seen.push_back({'C', d, 0, coteStatus[d], 0, gPlumeState.highlight});
    }
};

TEST_F(GraphicsTest, HighlightObjetDrawsThePickedObjectInTheBackground)
{
    FakePlan plan;
    PlanPickAccess* previous = SetPlanPickAccess(&plan);
    gPlanSettings.backgroundColour = 1;

    HighlightObjet(200);  // no object
    HighlightObjet(204);  // beyond the element count
    HighlightObjet(50200);
    EXPECT_TRUE(plan.seen.empty());

    HighlightObjet(201);
    ASSERT_EQ(plan.seen.size(), 2u);
    EXPECT_EQ(plan.seen[0].kind, 'E');
    EXPECT_EQ(plan.seen[0].index, 1);
    EXPECT_EQ(plan.seen[0].colour, 1);  // the background index
    EXPECT_EQ(plan.seen[0].status, 1);  // shown while drawn
    EXPECT_EQ(plan.seen[0].highlight, 1);
    EXPECT_EQ(plan.seen[1].kind, 'R');
    EXPECT_EQ(plan.elemColour[1], 5);
    EXPECT_EQ(plan.elemStatus[1], 101);
    EXPECT_EQ(gPlumeState.highlight, 0);

    plan.seen.clear();
    HighlightObjet(50201);
    ASSERT_EQ(plan.seen.size(), 1u);
    EXPECT_EQ(plan.seen[0].kind, 'T');
    EXPECT_EQ(plan.seen[0].index, 1);
    EXPECT_EQ(plan.seen[0].colour, 1);
    EXPECT_EQ(plan.seen[0].status, 1);
    EXPECT_EQ(plan.seen[0].view, 0);  // every view
    EXPECT_EQ(plan.texteStatus[1], 105);
    EXPECT_EQ(plan.texteView[1], 4);

    plan.seen.clear();
    HighlightObjet(54201);
    ASSERT_EQ(plan.seen.size(), 1u);
    EXPECT_EQ(plan.seen[0].kind, 'C');
    EXPECT_EQ(plan.seen[0].status, 1);
    EXPECT_EQ(plan.coteStatus[1], 150);

    // Nothing in the DXF output mode.
    plan.seen.clear();
    gSortieMode = kSortieDxf;
    HighlightObjet(201);
    EXPECT_TRUE(plan.seen.empty());
    SetPlanPickAccess(previous == &ModelPlanPickAccess() ? nullptr : previous);
}

// A block's elements, texts and dimensions are each drawn over in the
// background colour; for a dressing proposal on show the shown members are then
// kept hidden (status plus 100), while a member already hidden stays as it was.
TEST_F(GraphicsTest, HighlightBlocDrawsEveryMemberInTheBackground)
{
    fixtures::ResetModel();
    gSortieMode = kSortieEcran;
    const int32_t e =
        fixtures::AddTestElem("MUR ", {{100, 100}, {400, 100}, {400, 300}, {100, 300}, {100, 100}});
    gElemTable.colour[e] = 4;
    const int32_t hidden = fixtures::AddTestElem("MUR ", {{500, 100}, {600, 100}}, 120);
    const int32_t t = fixtures::AddTestTexte("TXT ", 200, 400, "AB");
    gTexteTable.colour[t] = 4;
    const int32_t d = fixtures::AddTestCote(1, 100, 500, 600, 500);
    GetCote(d);
    gCoteBlock.current.value = 1.0f;  // the value measured and written
    PutCote(d);
    const int32_t outside = fixtures::AddTestElem("MUR ", {{700, 100}, {800, 100}});
    NewBloc();
    const int32_t b = gBlocTable.count;
    AddBlocElem(b, e);
    AddBlocElem(b, hidden);
    AddBlocTexte(b, t);
    AddBlocCote(b, d);
    AddBlocSousBloc(b, b);  // a nested block is left alone

    HighlightBloc(b + 1);
    HighlightBloc(0);
    EXPECT_TRUE(device.log.empty());

    HighlightBloc(b);
    const auto lines = device.OfKind(fixtures::DrawnPrimitive::Line);
    const auto texts = device.OfKind(fixtures::DrawnPrimitive::Text);
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(texts.size(), 2u);  // the text and the dimension's value
    for (const auto& l : lines) {
        EXPECT_EQ(l.penColour, BackgroundIndex());
        EXPECT_LT(*std::max_element(l.x.begin(), l.x.end()), 700 / 1.25);  // not the element outside
    }
    for (const auto& tx : texts) EXPECT_EQ(tx.textColour, BackgroundIndex());
    EXPECT_EQ(gElemTable.status[e], 1);
    EXPECT_EQ(gElemTable.colour[e], 4);
    EXPECT_EQ(gTexteTable.status[t], 1);
    EXPECT_EQ(gPlumeState.highlight, 0);

    // A dressing proposal on show: the members drawn over stay hidden.
    gPlanIdentity.proposalNumber = 1;
    HighlightBloc(b);
    gPlanIdentity.proposalNumber = 0;
    EXPECT_EQ(gElemTable.status[e], 101);
    EXPECT_EQ(gElemTable.status[hidden], 120);
    EXPECT_EQ(gTexteTable.status[t], 101);
    GetCote(d);
    EXPECT_EQ(gCoteBlock.current.status, 101);
    EXPECT_EQ(gElemTable.status[outside], 1);
    fixtures::ResetModel();
}

}  // namespace
}  // namespace korvane
