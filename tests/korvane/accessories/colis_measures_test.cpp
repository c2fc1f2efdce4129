/*
 * Tests the measures taken over a package of blocks: MeasureBlocBCH1 gives the gap at the corner
 * of a run of BCH1 and COFB panels, and GetBlocP2M1Offset gives the first two spacings between
 * P2M1 panels. Each test builds elements with AddTestElem and wraps them in a package through the
 * fixture's Package helper. Both measures are also fed package numbers, block numbers and member
 * entries out of range, as a damaged file could hold, and must answer 0.
 */
#include "korvane/accessories/colis_measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "fixtures/model_builders.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"

using namespace korvane;
using fixtures::AddTestElem;

namespace {

// The model tables are global, so they are reset before and after each test; a test starts on
// empty tables and leaves none behind.
class ColisMeasuresTest : public ::testing::Test {
   protected:
    void SetUp() override { fixtures::ResetModel(); }
    void TearDown() override { fixtures::ResetModel(); }

    // A package whose block holds the elements given, in order.
    static int32_t Package(std::initializer_list<int32_t> elems)
    {
        NewBloc();
        // The block just made is taken to be the one at the table's count; the package made next
        // points at it and its number is returned.
        const int32_t b = gBlocTable.count;
        for (int32_t e : elems) AddBlocElem(b, e);
        NewColis();
        gColisTable.block[gColisTable.count] = b;
        return gColisTable.count;
    }
};

TEST_F(ColisMeasuresTest, GapAtTheCornerOfAWallPanelRun)
{
    const int32_t a = AddTestElem("BCH1", {{0, 0}, {1000, 0}});
    const int32_t b = AddTestElem("COFB", {{1000, 0}, {2000, 0}});
    const int32_t c = AddTestElem("BCH1", {{2000, 0}, {3000, 0}});
    const int32_t d = AddTestElem("BCH1", {{3000, 0}, {4000, 0}});
    // A CP3E element ahead of the panels shows that members of other codes are passed over.
    const int32_t other = AddTestElem("CP3E", {{0, 0}, {0, 500}});
    float gap = -1.0f;
    MeasureBlocBCH1(Package({other, a, b, c, d}), gap);
    EXPECT_EQ(gap, 0.0f);  // all along one line

    // Turning after the second panel: from vertex 2 of the second to vertex 1 of the third.
    gElemTable.x[c][1] = 2100, gElemTable.y[c][1] = 100;
    gElemTable.x[c][2] = 2100, gElemTable.y[c][2] = 1100;
    gElemTable.x[d][1] = 2100, gElemTable.y[d][1] = 1100;
    gElemTable.x[d][2] = 2100, gElemTable.y[d][2] = 2100;
    const int32_t p = Package({other, a, b, c, d});
    MeasureBlocBCH1(p, gap);
    // Vertex 2 of b is (2000, 0) and vertex 1 of c is now (2100, 100), so the gap is sqrt(100² +
    // 100²) ≈ 141.42.
    EXPECT_NEAR(gap, std::sqrt(2.0f) * 100, 0.01f);

    // A turned panel that is erased does not count as the turn.
    gElemTable.status[c] = 0, gElemTable.status[d] = 0;
    MeasureBlocBCH1(p, gap);
    EXPECT_EQ(gap, 0.0f);
    // Status 1 is restored so the cases below see c and d live again.
    gElemTable.status[c] = 1, gElemTable.status[d] = 1;

    // An angle piece anywhere in the block gives 0.
    const int32_t angle = AddTestElem("ANG1", {{0, 0}, {10, 10}});
    MeasureBlocBCH1(Package({a, b, c, d, angle}), gap);
    EXPECT_EQ(gap, 0.0f);

    // One panel alone gives 0.
    MeasureBlocBCH1(Package({other, c}), gap);
    EXPECT_EQ(gap, 0.0f);
}

TEST_F(ColisMeasuresTest, SpacingsOfTheFirstP2M1Panels)
{
    const int32_t a = AddTestElem("P2M1", {{0, 0}, {0, 900}});
    const int32_t other = AddTestElem("BCH1", {{500, 0}, {500, 900}});
    const int32_t b = AddTestElem("P2M1", {{1200, 0}, {1200, 900}});
    const int32_t c = AddTestElem("P2M1", {{1200, 500}, {1200, 900}});
    const int32_t d = AddTestElem("P2M1", {{9000, 0}, {9000, 900}});
    float d1 = -1, d2 = -1;
    GetBlocP2M1Offset(Package({a, other, b}), d1, d2);
    // The BCH1 member between them is passed over: 1200 runs from a's vertex 1 at (0, 0) to b's at
    // (1200, 0), and 500 from b's to c's at (1200, 500); the fourth panel at x = 9000 changes
    // neither value.
    EXPECT_NEAR(d1, 1200.0f, 0.01f);
    EXPECT_EQ(d2, 0.0f);
    GetBlocP2M1Offset(Package({a, other, b, c, d}), d1, d2);
    EXPECT_NEAR(d1, 1200.0f, 0.01f);
    EXPECT_NEAR(d2, 500.0f, 0.01f);
    // The output values start at -1 in this test, so the zeros show that both are written even
    // when no P2M1 panel is found.
    GetBlocP2M1Offset(Package({other}), d1, d2);
    EXPECT_EQ(d1, 0.0f);
    EXPECT_EQ(d2, 0.0f);
}

TEST_F(ColisMeasuresTest, PackagesAndMembersOutOfRangeMeasureNothing)
{
    const int32_t a = AddTestElem("P2M1", {{0, 0}, {0, 900}});
    const int32_t b = AddTestElem("P2M1", {{1200, 0}, {1200, 900}});
    const int32_t p = Package({a, b});
    float d1 = -1, d2 = -1, gap = -1;
    // Zero, a negative number, one past the last package and one past kMaxColis must each give 0.
    for (int32_t bad : {0, -3, p + 1, kMaxColis + 1}) {
        GetBlocP2M1Offset(bad, d1, d2);
        MeasureBlocBCH1(bad, gap);
        EXPECT_EQ(d1, 0.0f);
        EXPECT_EQ(gap, 0.0f);
    }
    // A block number, member count or member index out of range, as a damaged file may give.
    gColisTable.block[p] = kMaxBlocs + 7;
    GetBlocP2M1Offset(p, d1, d2);
    EXPECT_EQ(d1, 0.0f);
    // Block 1 is the one Package made, as the reset emptied the table; its members 1 and 2, a and
    // b, are overwritten with indices out of range.
    gColisTable.block[p] = 1;
    gBlocTable.memberIndex[1][1] = kMaxElems + 10;
    gBlocTable.memberIndex[1][2] = -4;
    gBlocTable.memberCount[1] = kMaxBlocMembres + 50;
    GetBlocP2M1Offset(p, d1, d2);
    MeasureBlocBCH1(p, gap);
    EXPECT_EQ(d1, 0.0f);
    EXPECT_EQ(gap, 0.0f);
}

}  // namespace
