/*
 * Checks the sort helpers that reorder parallel arrays by a key and shrink the count n in place
 * when they drop entries: zero keys, equal or near-equal keys, or, for the multi-key sort, nothing
 * at all when its first flag is 0.
 */
#include "korvane/model/sorts.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korvane;

namespace {

TEST(Sorts, UniqueKeepsTheLastOfEqualKeys)
{
    int32_t n = 5;
    int32_t keys[5] = {3, 0, 1, 3, 1};
    int32_t comp[5] = {'a', 'b', 'c', 'd', 'e'};
    int32_t third[5] = {1, 2, 3, 4, 5};
    // The exchange sort gives 0b 1c 1e 3d 3a; empty keys go, the last of each run stays.
    SortEntiersUnique3(n, keys, comp, third);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(keys[0], 1);
    EXPECT_EQ(comp[0], 'e');
    EXPECT_EQ(keys[1], 3);
    EXPECT_EQ(comp[1], 'a');
    EXPECT_EQ(third[1], 1);
}

TEST(Sorts, DedupKeepsZeroKeys)
{
    int32_t n = 4;
    int32_t keys[4] = {2, 0, 2, 5};
    int32_t comp[4] = {1, 2, 3, 4};
    // Unlike the unique sort, a zero key stays; a null third array is accepted.
    SortEntiersDedup3(n, keys, comp, nullptr);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(keys[0], 0);
    EXPECT_EQ(keys[1], 2);
    EXPECT_EQ(keys[2], 5);
}

TEST(Sorts, RealKeysMergeWithinATolerance)
{
    int32_t n = 4;
    float keys[4] = {1.0005f, 0.0004f, 1.0f, 2.0f};
    int32_t comp[4] = {1, 2, 3, 4};
    // 0.0004 goes as an empty key, 1.0 and 1.0005 merge, and the later of that run, 1.0005 with
    // its companion 1, stays.
    SortReelsUnique(n, keys, comp, nullptr);
    ASSERT_EQ(n, 2);
    EXPECT_FLOAT_EQ(keys[0], 1.0005f);
    EXPECT_EQ(comp[0], 1);
    EXPECT_FLOAT_EQ(keys[1], 2.0f);
}

TEST(Sorts, MultiKey)
{
    int32_t n = 4;
    int32_t k1[4] = {2, 1, 2, 0};
    int32_t k2[4] = {9, 5, 3, 1};
    SortMultiCle(n, k1, 0, k2, 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(k1[0], 2);  // flag1 = 0 changes nothing

    SortMultiCle(n, k1, 1, k2, 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
    ASSERT_EQ(n, 3);  // key1 of 0 removed
    EXPECT_EQ(k1[0], 1);
    EXPECT_EQ(k1[1], 2);
    EXPECT_EQ(k2[1], 3);
    EXPECT_EQ(k2[2], 9);
}

TEST(Sorts, FiveListsAndPointsAlong)
{
    int32_t n = 3;
    int32_t a[3] = {5, 5, 1}, b[3] = {1, 2, 3}, c[3] = {0}, d[3] = {0}, e[3] = {0};
    // With a last argument of 0 both keys of 5 stay; with 1 the duplicate goes and n drops to 2.
    SortEntiers5(n, a, b, c, d, e, 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(a[0], 1);
    SortEntiers5(n, a, b, c, d, e, 1);
    EXPECT_EQ(n, 2);

    int32_t m = 3;
    float x[3] = {0.0f, 0.0f, 0.0f};
    float y[3] = {30.0f, 10.0f, 10.0005f};
    int32_t tag[3] = {1, 2, 3};
    // Points sort by position along the direction; 10 and 10.0005 merge, leaving the point at 30
    // second with its tag 1.
    SortPointsAlong(m, x, y, tag, 3.1415927f / 2.0f);  // along +Y
    ASSERT_EQ(m, 2);
    EXPECT_NEAR(y[0], 10.0005f, 1e-3);
    EXPECT_NEAR(y[1], 30.0f, 1e-3);
    EXPECT_NEAR(x[1], 0.0f, 1e-3);
    EXPECT_EQ(tag[1], 1);
}

}  // namespace
