// Library models: a generated textured model, refused versions, bad indices and
// truncated files, and how the model is drawn.
#include "tessaro/scene/ms3d_model.h"

#include <gtest/gtest.h>

#include "fixtures/resident_memory.h"
#include "fixtures/tessaro_files.h"
#include "support/test_support.h"
#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/texture_table.h"
#include "tests/tessaro/scene/recording_gl.h"

namespace {

using fixtures::Ms3dDesc;
using tessaro::CMs3dModel;

// Points the shared scene environment at a scratch program folder, so the relative texture name
// `.\bois.tga` and the absolute path of the second material both resolve to the one TGA file
// there. Material slots are handed out from 300 upwards, which gives 300, 301 and then 302 as the
// next free slot.
TEST(Ms3dModel, TexturedModelLoadsItsTextureFromTheLibraryFolder)
{
    fixtures::ScratchDir dir("ms3d_program");
    std::filesystem::create_directories(dir / "data" / "library");
    fixtures::WriteFile(dir / "data" / "library" / "bois.tga",
                        fixtures::TgaHeader(2, 24, 1, 1) + std::string("\x10\x20\x30", 3));
    tessaro::gSceneEnv.programFolder = dir.Path().string();
    tessaro::gSceneEnv.nextModelTextureSlot = 300;
    // The loaded height is compared against this 1.5, and the value is put back to 0 at the end.
    tessaro::gSceneEnv.groundHeight = 1.5f;
    scenetest::RecordingTextures textures;
    tessaro::SetTextureGl(&textures);

    Ms3dDesc desc = fixtures::SampleMs3d(".\\bois.tga");
    desc.materials.push_back({{0, 1, 0, 1}, (dir / "data" / "library" / "bois.tga").string()});
    desc.groups.push_back({{0}, 1});
    const std::string path = (dir / "data" / "library" / "0001.ms3d").string();
    fixtures::WriteFile(path, fixtures::WriteMs3d(desc));
    CMs3dModel model;
    ASSERT_EQ(model.Load(path), 1);
    EXPECT_EQ(model.vertices[1].position[1], 1.5f);
    EXPECT_EQ(model.materials[0].textureSlot, 300);
    EXPECT_EQ(model.materials[1].textureSlot, 301);
    EXPECT_EQ(tessaro::gSceneEnv.nextModelTextureSlot, 302);
    // The stored path is joined with backslashes onto the program folder.
    EXPECT_EQ(tessaro::gTextureTable.paths[300], dir.Path().string() + "\\data\\library\\bois.tga");
    ASSERT_EQ(textures.made.size(), 2u);
    // TGA stores blue, green, red, so the bytes 0x10 0x20 0x30 come out reversed as RGB.
    EXPECT_EQ(textures.made[0].pixels, (std::vector<uint8_t>{0x30, 0x20, 0x10}));

    scenetest::RecordingGl gl;
    model.Draw(gl);
    // Two groups, each with its own material, draw one bound texture and one primitive apiece; a
    // primitive holds the sample's single triangle of 3 vertices.
    EXPECT_EQ(gl.Of("bind").size(), 2u);
    EXPECT_EQ(gl.Primitives().size(), 2u);
    EXPECT_EQ(gl.Primitives()[0].size(), 3u);
    tessaro::SetTextureGl(nullptr);
    tessaro::gSceneEnv.groundHeight = 0;
}

// One model is parsed again and again: each refused parse must leave the 3 vertices of the good
// parse in place.
TEST(Ms3dModel, BadFilesAreRefusedAndTheSlotKeepsItsModel)
{
    CMs3dModel model;
    ASSERT_TRUE(model.Parse(fixtures::WriteMs3d(fixtures::SampleMs3d())));

    auto variant = [](auto change) {
        Ms3dDesc desc = fixtures::SampleMs3d();
        change(desc);
        return fixtures::WriteMs3d(desc);
    };
    const std::string good = fixtures::WriteMs3d(fixtures::SampleMs3d());
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"version 2", variant([](Ms3dDesc& d) { d.version = 2; })},
        {"vertex index out of range", variant([](Ms3dDesc& d) { d.triangles[0].indices[2] = 3; })},
        {"triangle index out of range", variant([](Ms3dDesc& d) {
             // With one triangle in the sample, index 1 is out of range.
             d.groups[0].triangles = {0, 1};
         })},
        {"material index out of range", variant([](Ms3dDesc& d) { d.groups[0].material = 1; })},
        {"truncated in the materials", good.substr(0, good.size() - 10)},
        {"truncated in the vertices", good.substr(0, 20)},
        {"vertex count beyond the data", good.substr(0, 14) + std::string("\xff\xff", 2) + good.substr(16)},
        {"wrong identifier", "MS3D000001" + good.substr(10)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(model.Parse(c.bytes)) << c.what;
        EXPECT_EQ(model.vertices.size(), 3u) << c.what;
    }
    // Version 3 is accepted where version 2 was refused.
    EXPECT_TRUE(model.Parse(variant([](Ms3dDesc& d) { d.version = 3; })));
    EXPECT_EQ(model.Load("/nonexistent/0001.ms3d"), 0);
}

// What follows the materials (animation data, here 700 MB of zeros in a sparse
// file) is not read.
TEST(Ms3dModel, NothingPastTheMaterialsIsRead)
{
    fixtures::ScratchDir dir("ms3d_tail");
    const std::string path = (dir / "0001.ms3d").string();
    fixtures::WriteFile(path, fixtures::WriteMs3d(fixtures::SampleMs3d()));
    // 700 << 20 bytes is 700 MiB of zeros after the materials.
    std::filesystem::resize_file(path, 700ull << 20);
    CMs3dModel model;
    const fixtures::ResidentPeak peak;
    EXPECT_EQ(model.Load(path), 1);
    // 16 * 1024 KB is 16 MiB, far below the file's size, so the tail cannot have been read into
    // memory.
    EXPECT_LT(peak.GrowthKb(), 16 * 1024);
    EXPECT_EQ(model.vertices.size(), 3u);
}

TEST(Ms3dModel, GroupWithoutMaterialKeepsTheColourBefore)
{
    Ms3dDesc desc = fixtures::SampleMs3d();
    // With material -1 the group sets no colour and binds no texture, keeping whatever colour was
    // set before.
    desc.groups[0].material = -1;
    CMs3dModel model;
    ASSERT_TRUE(model.Parse(fixtures::WriteMs3d(desc)));
    scenetest::RecordingGl gl;
    model.Draw(gl);
    EXPECT_TRUE(gl.Of("color").empty());
    EXPECT_TRUE(gl.Of("bind").empty());
}

}  // namespace
