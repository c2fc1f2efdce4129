/*
 * Checks the read-only queries over the global model tables: which objects a view shows by kind,
 * creation view and status, the viewer mode, curve detection on elements, package lookups by text
 * and by view, block nesting depth, and how order-plan file names are parsed. Every test starts
 * and ends with fixtures::ResetModel, so the globals one test fills never reach the next.
 */
#include "korvane/model/queries.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/model_builders.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"

using namespace korvane;
using fixtures::AddTestElem;
using fixtures::AddTestTexte;

namespace {

class QueriesTest : public ::testing::Test {
   protected:
    void SetUp() override { fixtures::ResetModel(); }
    // Resetting after the test as well leaves none of the elements, texts or globals set here for
    // whatever runs next.
    void TearDown() override { fixtures::ResetModel(); }
};

TEST_F(QueriesTest, VisibilityPerViewAndKind)
{
    // Objects are added while view 2 is current; from view 5, MURB elements and TBET texts show
    // while CONS, GCMU, TBE and the dimension do not, and back in view 2 those show too.
    gCurrentCalque.current = 2;
    int32_t wall = AddTestElem("MURB", {{0, 0}});
    int32_t cons = AddTestElem("CONS", {{0, 0}});
    int32_t own = AddTestElem("GCMU", {{0, 0}});
    int32_t tbet = AddTestTexte("TBET", 0, 0);
    int32_t tbe = AddTestTexte("TBE ", 0, 0);
    int32_t d = fixtures::AddTestCote(1, 0, 0, 1, 0);
    gCurrentCalque.current = 5;
    EXPECT_EQ(IsObjetVisible(kObjetElem, wall), 1);
    EXPECT_EQ(IsObjetVisible(kObjetElem, cons), 0);
    EXPECT_EQ(IsObjetVisible(kObjetElem, own), 0);
    EXPECT_EQ(IsObjetVisible(kObjetTexte, tbet), 1);
    EXPECT_EQ(IsObjetVisible(kObjetTexte, tbe), 0);
    EXPECT_EQ(IsObjetVisible(kObjetCote, d), 0);
    EXPECT_EQ(IsObjetVisible(kObjetCote, d + 1), 0);  // past the store: empty
    EXPECT_EQ(IsObjetVisible(kObjetBloc, 1), 0);
    gCurrentCalque.current = 2;
    EXPECT_EQ(IsObjetVisible(kObjetElem, own), 1);
    EXPECT_EQ(IsObjetVisible(kObjetTexte, tbe), 1);
    EXPECT_EQ(IsObjetVisible(kObjetCote, d), 1);
    // An index past the element table reports hidden.
    EXPECT_EQ(IsObjetVisible(kObjetElem, kMaxElems + 10), 0);
}

TEST_F(QueriesTest, VisibilityPerStatusBand)
{
    gCurrentCalque.current = 1;
    int32_t e = AddTestElem("GCMU", {{0, 0}});
    // Status 0 alone hides; any other value, negative or above 100, shows.
    struct Case {
        int32_t status, visible;
    } cases[] = {{0, 0}, {1, 1}, {55, 1}, {100, 1}, {105, 1}, {-1, 1}};
    for (const Case& c : cases) {
        gElemTable.status[e] = c.status;
        EXPECT_EQ(IsObjetVisible(kObjetElem, e), c.visible) << c.status;
    }
    // A proposal on show shows every live object of every view, but not empty slots.
    gCurrentCalque.current = 7;
    gPlanIdentity.proposalNumber = 3;
    gElemTable.status[e] = 1;
    EXPECT_EQ(IsObjetVisible(kObjetElem, e), 1);
    EXPECT_EQ(IsObjetVisible(kObjetBloc, 1), 1);
    // Status 0 still hides the object with a proposal on show.
    gElemTable.status[e] = 0;
    EXPECT_EQ(IsObjetVisible(kObjetElem, e), 0);
}

TEST_F(QueriesTest, ViewerModeAndCurves)
{
    // The mode is 0 with no proposal, 1 once a proposal number is set, and 2 when the view-family
    // filter is also set.
    EXPECT_EQ(GetViewerMode(), 0);
    gPlanIdentity.proposalNumber = 1;
    EXPECT_EQ(GetViewerMode(), 1);
    gModeRecord.viewFamilyFilter = 1;
    EXPECT_EQ(GetViewerMode(), 2);

    int32_t straight = AddTestElem("MUR", {{0, 0}, {1, 0}, {2, 0}});
    int32_t arc = AddTestElem("MUR", {{0, 0}, {1, 0}, {2, 0}});
    // A kind of 4 on the third vertex makes the element curved without HasElemArc reporting it; a
    // kind of 3 on the second vertex of a two-vertex element is what HasElemArc reports.
    gElemTable.kind[arc][2] = 4;
    int32_t circle = AddTestElem("MUR", {{0, 0}, {1, 0}});
    gElemTable.kind[circle][1] = 3;
    EXPECT_EQ(IsElemCurved(straight), 0);
    EXPECT_EQ(IsElemCurved(arc), 1);
    EXPECT_EQ(HasElemArc(arc), 0);
    EXPECT_EQ(HasElemArc(circle), 1);
}

TEST_F(QueriesTest, PackageLookups)
{
    int32_t t = AddTestTexte("NUMC", 0, 0);
    NewBloc();
    AddBlocTexte(1, t);
    NewColis();
    NewColis();
    gColisTable.block[2] = 1;
    std::memcpy(gColisTable.text[2], "CP-12               ", 20);
    // Text t is in block 1 and package 2 points at block 1, so the lookup returns package 2 as a
    // float; slot 0 and a text whose status is 0 give 0.
    EXPECT_EQ(FindColisOfTexte(t), 2.0f);
    EXPECT_EQ(FindColisOfTexte(0), 0.0f);
    gTexteTable.status[t] = 0;
    EXPECT_EQ(FindColisOfTexte(t), 0.0f);
    EXPECT_EQ(FindColisByTexte("CP-12", 5), 2);
    // The given length must match the blank-padded 20-character field in full, so the prefix CP-1
    // finds no package.
    EXPECT_EQ(FindColisByTexte("CP-1", 4), 0);
    EXPECT_EQ(FindColisByTexteReal("CP-12", 5), 2.0f);
    EXPECT_EQ(IsColisInAnyVue(2), 0);
    gCurrentCalque.vueCount = 3;
    // Presence is indexed view first, package second: package 2 present in view 2 alone counts as
    // only there, and adding it in view 3 ends that.
    gColisTable.presence[2][2] = 1;
    EXPECT_EQ(IsColisOnlyInVue(2, 2), 1);
    gColisTable.presence[3][2] = 1;
    EXPECT_EQ(IsColisOnlyInVue(2, 2), 0);
    EXPECT_EQ(IsColisInAnyVue(2), 1);
    EXPECT_EQ(IsVueSansColis(1), 1);
    EXPECT_EQ(IsVueSansColis(2), 0);
}

TEST_F(QueriesTest, NestingDepth)
{
    EXPECT_EQ(GetBlocNestingDepth(1), 0);
    for (int k = 0; k < 6; ++k) NewBloc();
    // 1 holds 2 (two members), 2 holds 3 (two members), 3 holds 4 (one member, so no level below).
    AddBlocSousBloc(1, 2);
    AddBlocSousBloc(2, 3);
    AddBlocSousBloc(2, 6);
    AddBlocSousBloc(3, 4);
    AddBlocSousBloc(3, 6);
    AddBlocSousBloc(4, 6);
    // A block holding no sub-blocks reports depth 1; block 1 before any block exists reports 0.
    EXPECT_EQ(GetBlocNestingDepth(6), 1);
    EXPECT_EQ(GetBlocNestingDepth(1), 3);
    AddBlocSousBloc(4, 5);  // block 4 is reached at level 4 and holds nested blocks
    EXPECT_EQ(GetBlocNestingDepth(1), 5);
    EXPECT_EQ(GetBlocNestingDepth(2), 3);
    EXPECT_EQ(GetBlocNestingDepth(5), 1);
}

TEST_F(QueriesTest, OrderPlanNames)
{
    char name[] = "Commande_07_1234.krd";
    // The name is lowercased in place, so it must be a writable array; its digits 07_1234 give
    // study 71234, and the title-block word becomes 2.
    EXPECT_EQ(IsCommandeName(name, static_cast<int32_t>(std::strlen(name)), "      "), 1);
    EXPECT_EQ(std::string(name), "commande_07_1234.krd");
    EXPECT_EQ(gPlanIdentity.studyNumberFromName, 71234);
    EXPECT_EQ(gPlanIdentity.titleBlockWord, 2);

    char other[] = "plan_b123456.krd";
    EXPECT_EQ(IsCommandeName(other, static_cast<int32_t>(std::strlen(other)), "123456_001"), 0);

    // Character n - 7 is "_": the numbers come from the text (the name's own digits do not read).
    char underscore[] = "xcommande_abcdefg";
    EXPECT_EQ(IsCommandeName(underscore, 17, "071234_005"), 1);
    EXPECT_EQ(gPlanIdentity.studyNumberFromName, 71234);
    EXPECT_EQ(gPlanIdentity.cellNumber, 5);
}

}  // namespace
