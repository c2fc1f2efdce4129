#include "platform/memory/zeroed_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Taken {
    unsigned char* data;
    size_t bytes;
};

bool AllZero(const Taken& t)
{
    return std::all_of(t.data, t.data + t.bytes, [](unsigned char c) { return c == 0; });
}

// Every piece is zeros, aligned as asked and apart from every other, across
// the blocks a long run of pieces fills and one piece larger than a block.
TEST(ZeroedArenaTest, PiecesAreZeroAlignedAndApart)
{
    plat::ZeroedArena arena;
    std::vector<Taken> taken;
    const size_t sizes[] = {4, 100, 4020, 6, 64};
    const size_t aligns[] = {4, 4, 8, 1, 64};
    size_t total = 0;
    for (int k = 0; k < 20000; ++k) {
        const size_t bytes = sizes[k % 5], align = aligns[k % 5];
        auto* data = static_cast<unsigned char*>(arena.Take(bytes, align));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(data) % align, 0u);
        taken.push_back({data, bytes});
        total += bytes;
    }
    taken.push_back({static_cast<unsigned char*>(arena.Take(size_t{40} << 20, 8)), size_t{40} << 20});
    total += size_t{40} << 20;
    EXPECT_GE(arena.TakenBytes(), total);
    EXPECT_LE(arena.TakenBytes(), total + 20000 * 64);

    for (const Taken& t : taken) EXPECT_TRUE(AllZero(t));
    for (size_t k = 0; k < taken.size(); ++k)
        std::memset(taken[k].data, static_cast<int>(k % 251) + 1, taken[k].bytes);
    std::sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) { return a.data < b.data; });
    for (size_t k = 1; k < taken.size(); ++k)
        EXPECT_LE(taken[k - 1].data + taken[k - 1].bytes, taken[k].data);
}

// After Clear the arena starts again from nothing, with zeros again.
TEST(ZeroedArenaTest, ClearGivesEverythingBack)
{
    plat::ZeroedArena arena;
    auto* first = static_cast<unsigned char*>(arena.Take(1000, 4));
    std::memset(first, 0xAB, 1000);
    arena.Clear();
    EXPECT_EQ(arena.TakenBytes(), 0u);
    const Taken again{static_cast<unsigned char*>(arena.Take(1000, 4)), 1000};
    EXPECT_TRUE(AllZero(again));
    EXPECT_EQ(arena.TakenBytes(), 1000u);
}

}  // namespace
