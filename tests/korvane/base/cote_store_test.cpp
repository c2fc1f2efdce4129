/*
 * Tests the growable store behind GetCote and PutCote, which copy one dimension record between
 * gCoteBlock.current and an index. A read past the stored range clears only the status. A write
 * past it fills the gap with zeroed entries. The count is capped at kMaxCotes, and a few indexes
 * above the cap are kept for scratch, symbol and motif work. TearDown clears the store so the next
 * test starts empty.
 */
#include "korvane/base/cote_store.h"

#include <gtest/gtest.h>

#include <set>

#include "fixtures/model_builders.h"
#include "fixtures/model_invariants.h"
#include "korvane/base/vues.h"

using namespace korvane;

namespace {

class CoteStoreTest : public ::testing::Test {
   protected:
    void SetUp() override { fixtures::ResetModel(); }
    void TearDown() override { ClearCotes(); }
};

TEST_F(CoteStoreTest, GetBeyondTheStoreAnswersAnEmptyDimension)
{
    // Status and kind are set to non-zero first so the read can be seen to clear only the status.
    gCoteBlock.current.status = 7;
    gCoteBlock.current.kind = 3;
    EXPECT_EQ(GetCote(1), 0);
    EXPECT_EQ(gCoteBlock.current.status, 0);
    EXPECT_EQ(gCoteBlock.current.kind, 3);  // the rest stays
    EXPECT_EQ(GetCote(-1), 0);
}

TEST_F(CoteStoreTest, PutFillsTheGapWithZeroEntries)
{
    gCoteBlock.current.status = 4;
    gCoteBlock.current.x[2] = 9.0f;
    // Writing index 5 into an empty store makes six entries, 0 to 5, and entries 1 to 4 read back
    // zeroed.
    EXPECT_EQ(PutCote(5), 1);
    EXPECT_EQ(CoteStoreSize(), 6);
    gCoteBlock.current.kind = 8;
    EXPECT_EQ(GetCote(3), 1);
    EXPECT_EQ(gCoteBlock.current.status, 0);
    EXPECT_EQ(gCoteBlock.current.kind, 0);
    GetCote(5);
    EXPECT_EQ(gCoteBlock.current.x[2], 9.0f);
    // A negative index stores nothing and answers 0.
    EXPECT_EQ(PutCote(-1), 0);
}

TEST_F(CoteStoreTest, CountCapAndReinitialisation)
{
    gCurrentCalque.current = 4;
    gCoteBlock.endStyle = 12;
    // The count starts one below the cap, so the next AddCote reaches kMaxCotes exactly and
    // initialises that dimension from the current calque and endStyle.
    gCoteBlock.count = kMaxCotes - 1;
    AddCote();
    EXPECT_EQ(gCoteBlock.count, kMaxCotes);
    GetCote(kMaxCotes);
    EXPECT_EQ(gCoteBlock.current.status, 1);
    EXPECT_EQ(gCoteBlock.current.view, 4);
    EXPECT_EQ(gCoteBlock.current.style, 12);
    gCoteBlock.current.kind = 5;
    PutCote(kMaxCotes);
    AddCote();  // stays at 12,000 and initialises dimension 12,000 again
    EXPECT_EQ(gCoteBlock.count, kMaxCotes);
    GetCote(kMaxCotes);
    EXPECT_EQ(gCoteBlock.current.kind, 0);
    // IncCoteCount at the cap leaves the count there.
    IncCoteCount();
    EXPECT_EQ(gCoteBlock.count, kMaxCotes);
    gCoteBlock.endStyle = 0;

    // Scratch work past the plan's dimensions leaves dimension 12,000 alone.
    gCoteBlock.current.kind = 9;
    // kScratchCote has its own slot, so dimension kMaxCotes keeps the kind 0 that its
    // re-initialisation gave it.
    PutCote(kScratchCote);
    GetCote(kMaxCotes);
    EXPECT_EQ(gCoteBlock.current.kind, 0);
    // The symbol insertion's and the motif reader's own indexes follow; nothing past them is stored.
    EXPECT_EQ(PutCote(kSymboleCote), 1);
    EXPECT_EQ(PutCote(kMotifCote), 1);
    // kMotifCote + 1 is past every stored slot, so the write answers 0.
    EXPECT_EQ(PutCote(kMotifCote + 1), 0);

    // Decrementing a count of 0 leaves it at 0.
    gCoteBlock.count = 0;
    DecCoteCount();
    EXPECT_EQ(gCoteBlock.count, 0);
}

TEST_F(CoteStoreTest, TheStoreGrowsGeometrically)
{
    std::set<int32_t> capacities;
    // All kMaxCotes dimensions are added one at a time, and the number of distinct capacities
    // counts how often the store reallocated.
    for (int32_t n = 1; n <= kMaxCotes; ++n) {
        AddCote();
        capacities.insert(CoteStoreCapacity());
    }
    // The size is kMaxCotes + 1 because index 0 is stored too.
    EXPECT_EQ(CoteStoreSize(), kMaxCotes + 1);
    EXPECT_LE(capacities.size(), 20u);  // a handful of reallocations, not 1,200
    ClearCotes();
    EXPECT_EQ(CoteStoreSize(), 0);
    EXPECT_EQ(CoteStoreCapacity(), 0);
    EXPECT_EQ(gCoteBlock.count, 0);
    // After clearing, the fixtures' model invariants must still hold.
    EXPECT_MODEL_CONSISTENT();
}

}  // namespace
