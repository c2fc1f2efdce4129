/*
 * Tests the block and package tables: adding members, behaviour when the tables are full, reuse of
 * emptied blocks, lookups of the block or package holding a member, per-view words and clearing.
 * Blocks come from NewBloc and packages from NewColis, and each test reads the new index back from
 * the table's count. A package points at its block through gColisTable.block, which is how a block
 * comes to lie inside a package. Several tests end by checking that the whole model stays
 * consistent.
 */
#include "korvane/model/bloc_table.h"

#include <gtest/gtest.h>

#include "fixtures/model_builders.h"
#include "fixtures/model_invariants.h"
#include "korvane/base/vues.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/queries.h"
#include "platform/app/message_box.h"

using namespace korvane;
using fixtures::AddTestElem;

namespace {

class BlocTableTest : public ::testing::Test {
   protected:
    // The reset before each test lets blocks and packages be numbered from one, so indices such as
    // 3 or 9 in the tests are absolute.
    void SetUp() override { fixtures::ResetModel(); }
};

TEST_F(BlocTableTest, AddBlocMembreRaisesStatusInAPackageOrTakesTheView)
{
    for (int k = 0; k < 7; ++k) NewColis();
    NewBloc();
    int32_t b = gBlocTable.count;
    // The seventh package is given block b, so b lies inside a package; the block made later is in
    // none.
    gColisTable.block[7] = b;
    gCurrentCalque.current = 2;
    int32_t e1 = AddTestElem("GCMU", {{0, 0}}, 1);
    int32_t e2 = AddTestElem("GCMU", {{0, 0}}, 12);
    gElemTable.view[e1] = gElemTable.view[e2] = 9;
    gCurrentCalque.current = 3;
    AddBlocElem(b, e1);
    AddBlocElem(b, e2);
    // Inside a package a member's status is raised (e1 goes from 1 to 11) and its view is kept at
    // 9, while e2, already at 12, stays 12 but takes current view 3.
    EXPECT_EQ(gElemTable.status[e1], 11);
    EXPECT_EQ(gElemTable.view[e1], 9);
    EXPECT_EQ(gElemTable.status[e2], 12);
    EXPECT_EQ(gElemTable.view[e2], 3);

    // Outside a package an element only takes the current view.
    NewBloc();
    int32_t e3 = AddTestElem("GCMU", {{0, 0}}, 1);
    gElemTable.view[e3] = 9;
    AddBlocElem(gBlocTable.count, e3);
    EXPECT_EQ(gElemTable.status[e3], 1);
    EXPECT_EQ(gElemTable.view[e3], 3);
    EXPECT_MODEL_CONSISTENT();
}

TEST_F(BlocTableTest, MembersFullReplacesTheLastMember)
{
    NewBloc();
    int32_t b = gBlocTable.count;
    // Block b is filled to the limit with sub-block members; the text added next takes the last
    // slot, so the count stays at kMaxBlocMembres.
    for (int32_t k = 1; k <= kMaxBlocMembres; ++k) AddBlocMembre(b, kMembreBloc, b);
    AddBlocTexte(b, 0);
    EXPECT_EQ(gBlocTable.memberCount[b], kMaxBlocMembres);
    EXPECT_EQ(gBlocTable.memberKind[b][kMaxBlocMembres], kMembreTexte);
    EXPECT_EQ(gBlocTable.memberKind[b][kMaxBlocMembres - 1], kMembreBloc);
}

TEST_F(BlocTableTest, BlocksAndPackagesFullReuseTheLastSlot)
{
    // With the count forced to the limit, NewBloc reuses slot kMaxBlocs instead of growing, and
    // empties it.
    gBlocTable.count = kMaxBlocs;
    AddBlocMembre(kMaxBlocs, kMembreBloc, 1);
    NewBloc();
    EXPECT_EQ(gBlocTable.count, kMaxBlocs);
    EXPECT_EQ(gBlocTable.memberCount[kMaxBlocs], 0);

    // ScriptedBoxes records the message boxes shown; only the full package table shows one.
    plat::ScriptedBoxes boxes;
    EXPECT_TRUE(boxes.Shown().empty());  // a full block table says nothing
    gColisTable.count = kMaxColis;
    gColisTable.block[kMaxColis] = 3;
    NewColis();
    EXPECT_EQ(gColisTable.count, kMaxColis);
    EXPECT_EQ(gColisTable.block[kMaxColis], 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Trop de colis!");
}

TEST_F(BlocTableTest, FindFreeBlocReusesAnEmptiedBlock)
{
    for (int k = 0; k < 5; ++k) {
        NewBloc();
        AddBlocSousBloc(gBlocTable.count, 1);
    }
    // Block 3 emptied is returned without raising the count; once it holds a member again,
    // FindFreeBloc returns count + 1, 6, and the count follows.
    gBlocTable.memberCount[3] = 0;
    EXPECT_EQ(FindFreeBloc(), 3);
    EXPECT_EQ(gBlocTable.count, 5);
    gBlocTable.memberCount[3] = 1;
    EXPECT_EQ(FindFreeBloc(), 6);
    EXPECT_EQ(gBlocTable.count, 6);
}

TEST_F(BlocTableTest, LookupsFindTheLowestBlock)
{
    int32_t e = AddTestElem("GCMU", {{0, 0}});
    // The first text is thrown away so that t is 2 while e is 1, and a lookup by the wrong kind
    // must give 0 rather than match the number.
    fixtures::AddTestTexte("NUMC", 0, 0);
    int32_t t = fixtures::AddTestTexte("NUMC", 0, 0);  // text 2, element 1
    for (int k = 1; k <= 10; ++k) NewBloc();
    AddBlocTexte(2, t);
    AddBlocElem(9, e);
    AddBlocElem(4, e);
    AddBlocSousBloc(7, 4);
    // e lies in blocks 9 and 4; the lowest, 4, is found.
    EXPECT_EQ(FindBlocOfElem(e), 4);
    EXPECT_EQ(FindBlocOfTexte(t), 2);
    EXPECT_EQ(FindBlocOfTexte(e), 0);  // kinds are told apart
    EXPECT_EQ(FindBlocOfElem(t), 0);
    EXPECT_EQ(FindBlocOfSousBloc(4), 7);
    EXPECT_EQ(FindBlocOfCote(1), 0);
    EXPECT_EQ(FindBlocOfElemReal(e), 4.0f);
    // The lookups follow every change: a block emptied, a member added, a block
    // given to a package, or members written straight into the table.
    ClearBloc(4);
    EXPECT_EQ(FindBlocOfElem(e), 9);
    AddBlocElem(3, e);
    EXPECT_EQ(FindBlocOfElem(e), 3);
    EXPECT_EQ(FindColisOfMember(kMembreTexte, t), 0);
    NewColis();
    gColisTable.block[gColisTable.count] = 2;
    EXPECT_EQ(FindColisOfMember(kMembreTexte, t), 1);
    // A member count written straight into the table is seen by the lookups only after
    // InvalidateBlocIndex.
    gBlocTable.memberCount[3] = 0;
    InvalidateBlocIndex();
    EXPECT_EQ(FindBlocOfElem(e), 9);
    AddBlocElem(4, e);

    int32_t first;
    GetBlocFirstElem(4, first);
    EXPECT_EQ(first, e);
    // Block 0, one past the count, and block 2, which holds only a text, all give -1.
    GetBlocFirstElem(0, first);
    EXPECT_EQ(first, -1);
    GetBlocFirstElem(gBlocTable.count + 1, first);
    EXPECT_EQ(first, -1);
    GetBlocFirstElem(2, first);
    EXPECT_EQ(first, -1);
    EXPECT_MODEL_CONSISTENT();
}

TEST_F(BlocTableTest, PerViewWordsOfBlocksAndPackages)
{
    int32_t e = AddTestElem("CP3P", {{0, 0}});
    NewBloc();
    int32_t b = gBlocTable.count;
    AddBlocElem(b, e);
    // A block's per-view word is also written into each member element's word for that view.
    SetBlocVueModeAt(b, 4, 22);
    int32_t w;
    GetBlocVueModeAt(b, 4, w);
    EXPECT_EQ(w, 22);
    EXPECT_EQ(gElemTable.vueWord[e][4], 22);
    EXPECT_EQ(GetBlocFamille(b), 1.0f);
    EXPECT_EQ(GetBlocPieceClass(b), 5.0f);
    EXPECT_EQ(GetBlocFamille(0), 0.0f);

    NewColis();
    int32_t p = gColisTable.count;
    GetColisVueModeAt(p, 4, w);
    EXPECT_EQ(w, 0);  // no block yet
    gColisTable.block[p] = b;
    SetColisVueModeAt(p, 5, 11);
    GetColisVueModeAt(p, 5, w);
    EXPECT_EQ(w, 11);
    EXPECT_EQ(GetColisFamille(p), 1.0f);
    EXPECT_EQ(FindColisOfBloc(b), static_cast<float>(p));
    int32_t found;
    FindColisOfElem(e, found);
    EXPECT_EQ(found, p);
}

TEST_F(BlocTableTest, ClearingUsesTheCurrentView)
{
    gCurrentCalque.current = 0;
    NewColis();
    // With no current view the new package is present in no view; with view 5 current it is
    // present in view 5.
    for (int32_t v = 1; v <= kMaxVues; ++v) EXPECT_EQ(gColisTable.presence[v][1], 0);
    gCurrentCalque.current = 5;
    NewColis();
    EXPECT_EQ(gColisTable.presence[5][2], 1);
    NewBloc();
    EXPECT_EQ(GetBlocPlane(gBlocTable.count, 1, 5), 1);
    EXPECT_EQ(GetBlocPlane(gBlocTable.count, 1, 4), 0);
}

TEST_F(BlocTableTest, ClearAllBlocsClearsEveryBlockWritten)
{
    for (int k = 0; k < 5; ++k) NewBloc();
    // Block 120 lies past the count of 5, yet it is cleared too.
    SetBlocPlane(5, 3, 200, 7);
    SetBlocPlane(120, 12, 1, 8);  // beyond the count
    gBlocTable.word[5] = 4;
    gBlocTable.count = 0;
    ClearAllBlocs();
    EXPECT_EQ(GetBlocPlane(5, 3, 200), 0);
    EXPECT_EQ(GetBlocPlane(120, 12, 1), 0);
    EXPECT_EQ(gBlocTable.word[5], 0);

    // Clearing while view 3 is on show leaves every block shown in view 3 ...
    gCurrentCalque.current = 3;
    // With view 3 current, every block from 1 to kMaxBlocs is shown in view 3 after the clear.
    ClearAllBlocs();
    EXPECT_EQ(GetBlocPlane(1, 1, 3), 1);
    EXPECT_EQ(GetBlocPlane(kMaxBlocs, 1, 3), 1);
    // ... until the next clear without a view.
    gCurrentCalque.current = 0;
    ClearAllBlocs();
    EXPECT_EQ(GetBlocPlane(kMaxBlocs, 1, 3), 0);
    EXPECT_EQ(GetBlocPlane(1, 1, 3), 0);
}

TEST_F(BlocTableTest, ResetVuesAndPairs)
{
    gVueTable.originX[7] = 5.0f;
    gVueTable.scale[7] = 50;
    gColisTable.presence[7][3] = 1;
    gCurrentCalque.title1[7][0] = 'X';
    // ResetVues zeroes origins and scales, removes package presence and fills titles with spaces.
    ResetVues();
    EXPECT_EQ(gVueTable.originX[7], 0.0f);
    EXPECT_EQ(gVueTable.scale[7], 0);
    EXPECT_EQ(gColisTable.presence[7][3], 0);
    EXPECT_EQ(gCurrentCalque.title1[7][0], ' ');

    AddPaire(4, 5);
    EXPECT_EQ(gPaireTable.count, 1);
    EXPECT_EQ(gPaireTable.second[1], 5);
    // At kMaxPaires a further pair is refused and the count stays.
    gPaireTable.count = kMaxPaires;
    AddPaire(1, 1);
    EXPECT_EQ(gPaireTable.count, kMaxPaires);
}

}  // namespace
