// A polygon's entity name keeps any text of up to 99 bytes, held in place or
// in a block of its own, through copies, moves and assignments from itself.
#include "tessaro/scene/entity_name.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

using tessaro::EntityName;

TEST(EntityName, KeepsTextOfEveryLengthThroughCopiesAndMoves)
{
    const std::string texts[] = {"",
                                 "mur",
                                 "BILLBOARD",
                                 std::string("3D\0"
                                             "7",
                                             4),  // a zero byte is a byte like any other
                                 "\xA4"
                                 "123",
                                 std::string(15, 'a'),  // the longest held in place
                                 std::string(16, 'b'),  // the shortest in a block
                                 std::string(99, 'N')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        EntityName name = text;
        EXPECT_EQ(name, text);
        EXPECT_EQ(name.size(), text.size());
        EXPECT_EQ(name.empty(), text.empty());

        EntityName copy = name;
        EntityName assigned = "other";
        assigned = name;
        EntityName moved = std::move(copy);
        EXPECT_EQ(moved, text);
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(assigned, text);
        EXPECT_EQ(name, text);

        // From a part of itself, and to itself.
        name = std::string_view(name).substr(text.empty() ? 0 : 1);
        EXPECT_EQ(name, text.empty() ? "" : text.substr(1));
        const EntityName& same = assigned;
        assigned = same;
        EXPECT_EQ(assigned, text);

        std::ostringstream out;
        out << moved;
        EXPECT_EQ(out.str(), text);
    }
}

TEST(EntityName, ComparesAndConvertsAsText)
{
    const EntityName name = "P-VU";
    EXPECT_TRUE(name == "P-VU");
    EXPECT_TRUE("P-VU" == name);
    EXPECT_TRUE(name != std::string("PVU-"));
    EXPECT_TRUE(name == EntityName("P-VU"));
    EXPECT_EQ(name[2], 'V');
    std::set<std::string> seen;
    EXPECT_TRUE(seen.emplace(name).second);
    EXPECT_FALSE(seen.emplace(EntityName(std::string("P-VU"))).second);
    std::string joined = "<";
    joined += name;
    EXPECT_EQ(joined, "<P-VU");
}

}  // namespace
