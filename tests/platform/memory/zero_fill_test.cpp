#include "platform/memory/zero_fill.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

// A table in static storage, as the program's own tables are.
unsigned char gTable[640 * 1024];

// Exactly the range asked is zero, whatever its alignment to the pages and its
// size (small ranges are written, large ones handed back), and the bytes around
// it keep their values; a range cleared again, or never written, reads zero.
TEST(ZeroFillTest, ClearsExactlyTheRangeAsked)
{
    struct Case {
        size_t offset, bytes;
    } cases[] = {{0, sizeof gTable}, {1, 70000}, {4095, 4097}, {4096, 65536},   {12345, 500000},
                 {100, 3},           {7, 0},     {8191, 1},    {300000, 340000}};
    for (const Case& c : cases) {
        std::memset(gTable, 0xA5, sizeof gTable);
        plat::ZeroFill(gTable + c.offset, c.bytes);
        size_t wrong = 0;
        for (size_t i = 0; i < sizeof gTable; ++i) {
            const bool inside = i >= c.offset && i < c.offset + c.bytes;
            wrong += gTable[i] != (inside ? 0 : 0xA5);
        }
        EXPECT_EQ(wrong, 0u) << c.offset << " + " << c.bytes;
        plat::ZeroFill(gTable + c.offset, c.bytes);
        EXPECT_TRUE(c.bytes == 0 || (gTable[c.offset] == 0 && gTable[c.offset + c.bytes - 1] == 0));
    }
}

}  // namespace
