// The texture paths the start-up composes: the floor in slot 0, the numbered
// pictures in slots 1 to 299, none for the model's slots.
#include <gtest/gtest.h>

#include "tessaro/app/tessaro_app.h"

namespace {

TEST(TexturePaths, SlotTable)
{
    const std::string folder = "/opt/TESSARO/data/texture/";
    struct Case {
        int32_t index;
        const char* path;  // null: no composed path
    };
    const Case cases[] = {
        {0, "/opt/TESSARO/data/texture/parquet.jpg"},
        {1, "/opt/TESSARO/data/texture/1001.tga"},
        {5, "/opt/TESSARO/data/texture/1005.tga"},
        {6, nullptr},
        {7, "/opt/TESSARO/data/texture/1007.tga"},
        {299, "/opt/TESSARO/data/texture/1299.tga"},
        {300, nullptr},
        {999, nullptr},
        {-1, nullptr},
    };
    for (const Case& c : cases) {
        const auto path = tessaro::ComposedTexturePath(folder, "parquet.jpg", c.index);
        if (c.path) {
            ASSERT_TRUE(path.has_value()) << c.index;
            EXPECT_EQ(*path, c.path);
        } else {
            EXPECT_FALSE(path.has_value()) << c.index;
        }
    }
}

// A floor picture kept by its whole path (chosen outside the texture folder)
// is taken as it is; a name is one of the texture folder.
TEST(TexturePaths, TheFloorByNameOrWholePath)
{
    const std::string folder = "/opt/TESSARO/data/texture/";
    EXPECT_EQ(*tessaro::ComposedTexturePath(folder, "/home/u/Images/sol.png", 0), "/home/u/Images/sol.png");
    EXPECT_EQ(*tessaro::ComposedTexturePath(folder, "sol.png", 0), "/opt/TESSARO/data/texture/sol.png");
    EXPECT_EQ(*tessaro::ComposedTexturePath(folder, "/home/u/Images/sol.png", 1),
              "/opt/TESSARO/data/texture/1001.tga");
}

}  // namespace
