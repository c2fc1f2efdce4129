// The equipment of a view: the packages and free blocks of one view of a
// proposal put at their placements for that view, in that view's phase, the
// view on show and its phase kept; equipment another view lacks brought over;
// nothing placed, but the plan repainted, when there is nothing to place.
#include "korvane/plan/vue_materiel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "fixtures/message_log.h"
#include "fixtures/model_builders.h"
#include "fixtures/scoped_seam.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/texte_table.h"

using namespace korvane;
using fixtures::AddTestElem;
using fixtures::AddTestTexte;

namespace {

constexpr float kTol = 0.05f;

int32_t gRedraws = 0;
void CountingRedraw()
{
    ++gRedraws;
}

class VueMaterielTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        fixtures::ResetModel(1);
        gCurrentCalque.vueCount = 3;
        for (int32_t v = 1; v <= 3; ++v) gCurrentCalque.phase[v] = v;
        gVueTable.originX[1] = 1000, gVueTable.originY[1] = 1000;
        gVueTable.originX[2] = 40000, gVueTable.originY[2] = 1000;
        gPhaseCouleurTable.entry[1] = -1;  // the built-in phase colours: phase 2 draws in 4
        gPlanIdentity.proposalNumber = 1;
        PhaseCourante() = 1;
        gRedraws = 0;

        // Package 1: a panel and its label, in views 1 and 2 at two placements.
        panel_ = AddTestElem("BANC", {{0, 0}, {2500, 0}, {2500, 300}, {0, 300}}, 101);
        gElemTable.subKind[panel_] = 'M';
        label_ = AddTestTexte("NUMC", 100, 400, "C1", 101);
        gTexteTable.view[label_] = -2;
        both_ = Colis({panel_}, {label_});
        Present(both_, 1, 3000, 500, 0.0f);
        Present(both_, 2, 45000, 2000, 0.5f);
        // Package 2: view 2 only.
        console_ = AddTestElem("BANC", {{0, 0}, {1000, 0}}, 101);
        only2_ = Colis({console_}, {});
        Present(only2_, 2, 50000, 3000, 0.0f);
        // A free prop, in view 2; and the block of package 2 flagged in view 2 as well.
        prop_ = AddTestElem("PRMA", {{0, 0}, {0, 3000}}, 101);
        NewBloc();
        free_ = gBlocTable.count;
        AddBlocElem(free_, prop_);
        SetBlocPlane(free_, 1, 2, 1);
        SetBlocExtra(free_, 1, 2, 42000), SetBlocExtra(free_, 2, 2, 4000), SetBlocExtra(free_, 3, 2, 0.25f);
        SetBlocPlane(gColisTable.block[only2_], 1, 2, 1);
        // New packages and blocks start in the view on show: these are not in view 1.
        gColisTable.presence[1][only2_] = 0;
        SetBlocPlane(free_, 1, 1, 0);
    }
    void TearDown() override { fixtures::ResetModel(); }

    fixtures::ScopedSeam<SetPlanRedraw> redraw_{CountingRedraw};

    static int32_t Colis(std::initializer_list<int32_t> elems, std::initializer_list<int32_t> textes)
    {
        NewBloc();
        const int32_t b = gBlocTable.count;
        for (int32_t e : elems) AddBlocElem(b, e);
        for (int32_t t : textes) AddBlocTexte(b, t);
        NewColis();
        gColisTable.block[gColisTable.count] = b;
        return gColisTable.count;
    }
    static void Present(int32_t p, int32_t v, float x, float y, float a)
    {
        gColisTable.presence[v][p] = 1;
        gColisTable.placeX[v][p] = x, gColisTable.placeY[v][p] = y, gColisTable.placeAngle[v][p] = a;
    }
    static void ExpectStart(int32_t e, float x, float y, float a)
    {
        EXPECT_NEAR(gElemTable.x[e][1], x, kTol) << e;
        EXPECT_NEAR(gElemTable.y[e][1], y, kTol) << e;
        EXPECT_NEAR(
            std::atan2(gElemTable.y[e][2] - gElemTable.y[e][1], gElemTable.x[e][2] - gElemTable.x[e][1]), a,
            1e-4f)
            << e;
    }

    int32_t panel_ = 0, label_ = 0, console_ = 0, prop_ = 0;
    int32_t both_ = 0, only2_ = 0, free_ = 0;
    fixtures::MessageLog messages_;
};

TEST_F(VueMaterielTest, PlacesTheViewsPackagesThenItsFreeBlocksInItsPhase)
{
    DrawVueMateriel(2, 1);
    ExpectStart(panel_, 45000, 2000, 0.5f);
    ExpectStart(console_, 50000, 3000, 0.0f);
    ExpectStart(prop_, 42000, 4000, 0.25f);
    EXPECT_EQ(gElemTable.status[panel_], 1);
    EXPECT_EQ(gTexteTable.status[label_], 11);
    // Recoloured by view 2's phase, not by the phase of the view on show.
    EXPECT_EQ(gElemTable.colour[panel_], 4);
    EXPECT_EQ(gElemTable.colour[prop_], 4);
    // The view on show, its phase and the stored placements are as they were.
    EXPECT_EQ(CurrentVue(), 1);
    EXPECT_EQ(PhaseCourante(), 1);
    EXPECT_EQ(gColisTable.placeX[2][both_], 45000.0f);
    EXPECT_EQ(gColisTable.placeY[2][both_], 2000.0f);
    EXPECT_EQ(gRedraws, 1);

    // Shown again: nothing moves.
    const std::vector<float> first = fixtures::ModelPositions();
    DrawVueMateriel(2, 1);
    const std::vector<float> again = fixtures::ModelPositions();
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(first[i], again[i], kTol) << i;
}

TEST_F(VueMaterielTest, NothingPlacedButThePlanRepainted)
{
    const std::vector<float> before = fixtures::ModelPositions();
    DrawVueMateriel(0, 1);  // no view
    DrawVueMateriel(-4, 1);
    DrawVueMateriel(999, 1);
    gCurrentCalque.phase[3] = 0;
    DrawVueMateriel(3, -1);  // bringing from a view without a phase
    gPlanIdentity.proposalNumber = 0;
    DrawVueMateriel(2, 1);  // no proposal on show
    EXPECT_EQ(fixtures::ModelPositions(), before);
    EXPECT_EQ(gRedraws, 5);

    fixtures::ResetModel(1);
    gPlanIdentity.proposalNumber = 1;
    DrawVueMateriel(2, 1);  // no block and no package
    EXPECT_EQ(gRedraws, 6);
    EXPECT_EQ(CurrentVue(), 1);
}

TEST_F(VueMaterielTest, BringsWhatTheViewOnShowLacksShiftedBetweenOrigins)
{
    DrawVueMateriel(2, -1);
    // Package 1 is in view 1 already: left where it was.
    EXPECT_EQ(gElemTable.x[panel_][1], 0.0f);
    EXPECT_EQ(gElemTable.status[panel_], 101);
    // The others come over by origin 1 - origin 2 and record view 2 as their source.
    ExpectStart(console_, 50000 - 39000, 3000, 0.0f);
    ExpectStart(prop_, 42000 - 39000, 4000, 0.25f);
    EXPECT_EQ(gBlocTable.word[gColisTable.block[only2_]], 2);
    EXPECT_EQ(gBlocTable.word[free_], 2);
    EXPECT_EQ(gBlocTable.word[gColisTable.block[both_]], 0);
    EXPECT_EQ(CurrentVue(), 1);
    EXPECT_EQ(PhaseCourante(), 1);
}

}  // namespace
