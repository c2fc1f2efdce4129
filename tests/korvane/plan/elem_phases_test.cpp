// The phase display of elements: the phased display's colours and fills, the
// cell display judged against the phase of the view on show, the slab stages
// and the status-2 rule.
#include "korvane/plan/elem_phases.h"

#include <gtest/gtest.h>

#include "../graphics/graphics_fixture.h"
#include "fixtures/model_builders.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/phase_couleurs.h"

namespace korvane {
namespace {

int32_t Colour(int32_t phase)
{
    int32_t c = 0;
    GetPhaseCouleur(phase, c);
    return c;
}

int32_t Fill(int32_t phase)
{
    int32_t h = 0;
    GetPhaseHachure(phase, h);
    return h;
}

class ElemPhasesTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        fixtures::ResetModel();
        gPhaseCouleurTable.entry[1] = -1;  // the built-in colours
        gPlanIdentity.proposalNumber = 0;
        gModeRecord.viewFamilyFilter = 0;
        gVueTable = VueTable{};
    }
    void TearDown() override
    {
        gPlanFlags.phasedDisplay = 0;
        gPlanIdentity.proposalNumber = 0;
        gCurrentCalque = CurrentCalque{};
        GraphicsTest::TearDown();
    }
    static int32_t Elem(const char* code, int32_t phase, int32_t hatch = 0, int32_t status = 1)
    {
        const int32_t e = fixtures::AddTestElem(code, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, status);
        gElemTable.phase[e] = phase;
        gElemTable.hatch[e] = hatch;
        gElemTable.colour[e] = 7;
        return e;
    }
    // The cell display of view 1 whose phase is p.
    static void ShowPhase(int32_t p, int32_t slabStages = 0)
    {
        gPlanIdentity.proposalNumber = 1;
        gCurrentCalque.vueCount = 1;
        gCurrentCalque.current = 1;
        gCurrentCalque.phase[1] = p;
        gVueTable.redraw[1] = slabStages;
    }
    struct Result {
        bool drawn;
        int32_t c, h;
    };
    static Result Apply(int32_t e, int32_t ph, int32_t c = 3, int32_t h = 9)
    {
        const bool drawn = ApplyElemPhaseRules(e, ph, c, h);
        return {drawn, c, h};
    }
};

TEST_F(ElemPhasesTest, PhasedDisplayGivesEachFamilyItsPhaseColourAndFill)
{
    gPlanFlags.phasedDisplay = 1;
    const struct {
        const char* code;
        int32_t phase, hatch, c, h;
    } cases[] = {
        {"MUR ", 25, 0, Colour(25), Colour(25)},
        {"LPHA", 3, 0, Colour(3), Colour(3)},
        {"MURB", 3, 0, Colour(3), 142},
        {"MURP", 3, 0, Colour(3), 141},
        {"POTO", 4, 0, Colour(4), Colour(4)},
        {"POUT", 5, 0, Colour(5), Fill(5)},
        {"SEUI", 6, 0, Colour(6), Fill(6)},
        {"LINT", 6, 0, Colour(6), Fill(6)},
        {"DAL ", 7, 600, Colour(7), Fill(7)},
        {"DALP", 7, 750, Colour(7), 750},
        {"ESCA", 8, 0, Colour(8), Fill(8)},
        {"LB3D", 8, 0, Colour(8), Fill(8)},
        {"AXE ", 8, 0, 3, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const Result r = Apply(Elem(c.code, c.phase, c.hatch), c.phase);
        EXPECT_TRUE(r.drawn);
        EXPECT_EQ(r.c, c.c);
        EXPECT_EQ(r.h, c.h);
    }
    // Phase 0 changes nothing.
    const Result none = Apply(Elem("MUR ", 0), 0);
    EXPECT_EQ(none.c, 3);
    EXPECT_EQ(none.h, 9);
    // Printing without colours: walls and posts take the phase fill.
    gSortieMode = kSortieImprimante;
    gColourOutputFlag = 0;
    EXPECT_EQ(Apply(Elem("MURB", 3), 3).h, Fill(3));
    EXPECT_EQ(Apply(Elem("POTO", 3), 3).h, Fill(3));
    gColourOutputFlag = 1;
    EXPECT_EQ(Apply(Elem("POTO", 3), 3).h, Colour(3));
}

TEST_F(ElemPhasesTest, FolderModeBandsWallsByTensOfPhases)
{
    gPlanFlags.phasedDisplay = 1;
    gModeRecord.folderMode = 1;
    const std::pair<int32_t, int32_t> phased[] = {{15, 150}, {35, 151},  {25, Colour(25)},
                                                  {55, 150}, {200, 151}, {5, Colour(5)}};
    for (const auto& [phase, h] : phased) EXPECT_EQ(Apply(Elem("MUR ", phase), phase).h, h) << phase;
    // The cell display's own table for walls of the phase on show.
    gPlanFlags.phasedDisplay = 0;
    const std::pair<int32_t, int32_t> cell[] = {
        {25, 151}, {35, Colour(35)}, {15, 150}, {45, 150}, {5, Colour(5)}};
    for (const auto& [phase, h] : cell) {
        ShowPhase(phase);
        const Result r = Apply(Elem("MUR ", phase), phase);
        EXPECT_EQ(r.h, h) << phase;
        EXPECT_EQ(r.c, Colour(phase)) << phase;
    }
    gModeRecord.folderMode = 0;
}

TEST_F(ElemPhasesTest, CellDisplayJudgesBeamsAndStairsAgainstThePhaseOnShow)
{
    ShowPhase(3);
    EXPECT_FALSE(Apply(Elem("POUT", 4), 4).drawn);
    const Result same = Apply(Elem("POUT", 3), 3);
    EXPECT_TRUE(same.drawn);
    EXPECT_EQ(same.h, Fill(3));
    EXPECT_EQ(same.c, Colour(3));
    const Result earlier = Apply(Elem("POUT", 2), 2);
    EXPECT_TRUE(earlier.drawn);
    EXPECT_EQ(earlier.c, 3);
    EXPECT_EQ(earlier.h, 9);
    EXPECT_FALSE(Apply(Elem("ESCA", 5), 5).drawn);
    const Result stair = Apply(Elem("ESCA", 1), 1);
    EXPECT_EQ(stair.c, 7);  // its own colour, unfilled
    EXPECT_EQ(stair.h, 0);
    EXPECT_EQ(Apply(Elem("LB3D", 1), 1).h, -2);  // the colour contrasting with the background
    // Walls of the phase on show, printed without colours: crossed lines.
    gSortieMode = kSortieImprimante;
    gColourOutputFlag = 0;
    EXPECT_EQ(Apply(Elem("MUR ", 3), 3).h, 102);
    EXPECT_EQ(Apply(Elem("MURP", 3), 3).h, 141);
    // The start-up state takes the element's own hatch code.
    gSortieMode = kSortieEcran;
    gModeRecord.viewFamilyFilter = 1;
    const Result startup = Apply(Elem("POUT", 9, 123), 9);
    EXPECT_TRUE(startup.drawn);
    EXPECT_EQ(startup.h, 123);
}

TEST_F(ElemPhasesTest, SlabStagesGiveTheirPatterns)
{
    // A "DAL " of phase 4: A = 2, C1 = C2 = 3, word 7 = 4, F = 0.
    const int32_t slab = Elem("DAL ", 4);
    gElemTable.params[slab][3] = 2;
    gElemTable.params[slab][5] = 3;
    gElemTable.params[slab][6] = 3;
    gElemTable.params[slab][7] = 4;
    const struct {
        int32_t p, h, state;
    } stages[] = {// at p = 2, f1 holds but f6 (B, E < 2 < C1) replaces it
                  {3, 1008, 1},
                  {5, 0, 1},
                  {1, 0, 2},
                  {2, 1040, 1},
                  {4, 1007, 1}};
    for (const auto& s : stages) {
        int32_t h = -1, state = -1;
        GetDalleHachure(slab, s.p, h, state);
        EXPECT_EQ(h, s.h) << s.p;
        EXPECT_EQ(state, s.state) << s.p;
    }
    // In the cell display with the slab-stage word set: 3008 at phase 3; a slab
    // of an earlier phase gets a dot grid by its word 2.
    ShowPhase(3, 1);
    EXPECT_EQ(Apply(slab, 4).h, 3008);
    ShowPhase(5, 1);
    EXPECT_EQ(Apply(slab, 4).h, 401);
    gElemTable.params[slab][2] = 1;
    EXPECT_EQ(Apply(slab, 4).h, 403);
    ShowPhase(5, 0);
    EXPECT_EQ(Apply(slab, 4).h, 0);

    // A "DALF" of phase 6 with word 8 not 1: A = B = E = 6 at p = 6.
    const int32_t dalf = Elem("DALF", 6);
    int32_t h = 0, state = 0;
    GetDalleHachure(dalf, 6, h, state);
    EXPECT_EQ(h, 1302);
    EXPECT_EQ(state, 1);
    gElemTable.params[dalf][9] = 6;
    ShowPhase(6, 1);
    EXPECT_EQ(Apply(dalf, 6).h, 3302);
    gElemTable.params[dalf][8] = 1;
    GetDalleHachure(dalf, 6, h, state);
    EXPECT_EQ(h, 1312);
    // A "DALP" with f6: B < p, E < p, p < C1.
    const int32_t dalp = Elem("DALP", 9);
    gElemTable.params[dalp][3] = 1, gElemTable.params[dalp][4] = 2, gElemTable.params[dalp][5] = 7;
    gElemTable.params[dalp][6] = 8, gElemTable.params[dalp][9] = 3;
    GetDalleHachure(dalp, 5, h, state);
    EXPECT_EQ(h, 1040);
    // No stage phases at all.
    const int32_t bare = Elem("DAL ", 0);
    GetDalleHachure(bare, 3, h, state);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(state, 2);
}

TEST_F(ElemPhasesTest, StatusTwoTakesThePhaseColourAsFillUnderThePhasedDisplay)
{
    gPlanFlags.phasedDisplay = 1;
    EXPECT_EQ(Apply(Elem("AXE ", 4, 0, 2), 4, 3, 0).h, Colour(4));
    EXPECT_EQ(Apply(Elem("OUVM", 4, 0, 2), 4, 3, 5).h, 0);
    EXPECT_EQ(Apply(Elem("AXE ", 4, 0, 2), 4, 3, 99).h, 99);
    EXPECT_EQ(Apply(Elem("AXE ", 4, 0, 2), 4, 3, 101).h, 101);
    EXPECT_EQ(Apply(Elem("AXE ", 4, 0, 1), 4, 3, 0).h, 0);
    gPlanFlags.phasedDisplay = 0;
    EXPECT_EQ(Apply(Elem("AXE ", 4, 0, 2), 4, 3, 0).h, 0);
}

}  // namespace
}  // namespace korvane
