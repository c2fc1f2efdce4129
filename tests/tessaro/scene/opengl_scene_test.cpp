// The scene drawn through real OpenGL on an off-screen context: colours,
// textures made from TGA files, and a placed library model reach the pixels;
// the model prepared once draws the picture of the model drawn afresh.
#include "tessaro/scene/gl/opengl_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "fixtures/tessaro_files.h"
#include "platform/gl/offscreen.h"
#include "support/test_support.h"
#include "tessaro/render/prepared_model.h"
#include "tessaro/scene/scene.h"
#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/texture_table.h"
#include "tessaro/scene/vxl_file.h"

namespace {

constexpr int kSize = 64;

class OpenGlSceneTest : public testing::Test {
   protected:
    void SetUp() override
    {
        ASSERT_TRUE(target_.Create(kSize, kSize)) << target_.Error();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 8, 0, 8, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        tessaro::SetTextureGl(&textures_);
        tessaro::gSceneEnv.texturingFlag = 4;
    }
    void TearDown() override
    {
        tessaro::DeleteAllTextures();
        tessaro::SetTextureGl(nullptr);
    }

    // The colour at (x, y) of the model's plane, y upwards.
    std::vector<int> At(int x, int y)
    {
        const std::vector<uint8_t> rgb = target_.ReadRgb();
        const size_t at = (static_cast<size_t>(kSize - 1 - y) * kSize + x) * 3;
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }

    void Show(const std::vector<fixtures::ModelPolygon>& polygons)
    {
        auto model = tessaro::ParseVxl(fixtures::WriteVxl(5, polygons), 5);
        ASSERT_TRUE(model);
        scene_.Adopt(std::move(*model));
        tessaro::OpenGlScene gl;
        gl.BeginFrame(true);
        scene_.DrawModel(gl, tessaro::kDisplayTextured);
        gl.EndFrame();
    }

    // A square from (x, y) to (x + 4, y + 4) facing the viewer.
    static fixtures::ModelPolygon Square(float x, float y, int32_t textureId = 0,
                                         const std::string& name = "")
    {
        fixtures::ModelPolygon p = fixtures::SquarePolygon(0, textureId, name);
        p.vertices = {{x, y, 0, 0, 0}, {x + 4, y, 0, 1, 0}, {x + 4, y + 4, 0, 1, 1}, {x, y + 4, 0, 0, 1}};
        return p;
    }

    plat::GLOffscreen target_;
    tessaro::OpenGlTextures textures_;
    tessaro::CScene scene_;
    fixtures::ScratchDir dir_{"opengl_scene"};
};

bool Near(const std::vector<int>& a, const std::vector<int>& b)
{
    for (size_t i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > 3) return false;
    }
    return true;
}

TEST_F(OpenGlSceneTest, ColoursTexturesAndLibraryModelsReachThePixels)
{
    // Slot 20: one green pixel (stored blue, green, red); not tinted by the polygon.
    fixtures::WriteFile(dir_ / "green.tga",
                        fixtures::TgaHeader(2, 24, 1, 1) + std::string("\x00\xff\x00", 3));
    ASSERT_EQ(tessaro::LoadTexture(tessaro::gTextureTable.names[20], (dir_ / "green.tga").string()), 1);
    // A second texture made after it, so that the green one must be bound to be seen.
    fixtures::WriteFile(dir_ / "white.tga",
                        fixtures::TgaHeader(2, 24, 1, 1) + std::string("\xff\xff\xff", 3));
    ASSERT_EQ(tessaro::LoadTexture(tessaro::gTextureTable.names[21], (dir_ / "white.tga").string()), 1);
    std::filesystem::create_directories(dir_ / "data" / "library");
    fixtures::Ms3dDesc triangle = fixtures::SampleMs3d();
    triangle.vertices = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}};
    triangle.materials[0].diffuse[0] = 0, triangle.materials[0].diffuse[2] = 1;  // blue
    fixtures::WriteFile(dir_ / "data" / "library" / "0003.ms3d", fixtures::WriteMs3d(triangle));
    tessaro::gSceneEnv.programFolder = dir_.Path().string();

    fixtures::ModelPolygon red = Square(0, 0);
    red.rgb[0] = 1, red.rgb[1] = 0, red.rgb[2] = 0;
    fixtures::ModelPolygon placeholder = Square(0, 4, 0, "3D03");
    placeholder.vertices[1] = {0, 4, 1};  // turned by 0 about the vertical
    Show({red, Square(4, 0, 1020), placeholder});
    EXPECT_TRUE(Near(At(16, 16), {255, 0, 0}));
    EXPECT_TRUE(Near(At(48, 16), {0, 255, 0}));
    EXPECT_TRUE(Near(At(4, 36), {0, 0, 255}));
    EXPECT_TRUE(Near(At(48, 48), {0, 0, 0}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(OpenGlSceneTest, PreparedModelDrawsThePictureOfEachFrameDrawing)
{
    fixtures::WriteFile(dir_ / "green.tga",
                        fixtures::TgaHeader(2, 24, 1, 1) + std::string("\x00\xff\x00", 3));
    ASSERT_EQ(tessaro::LoadTexture(tessaro::gTextureTable.names[20], (dir_ / "green.tga").string()), 1);
    fixtures::ModelPolygon red = Square(0, 0);
    red.rgb[0] = 1, red.rgb[1] = 0.2f, red.rgb[2] = 0;
    fixtures::ModelPolygon glass = Square(2, 2);
    glass.rgb[2] = 1, glass.opacity = 0.5f;
    fixtures::ModelPolygon tree = Square(4, 4, 1003);  // a camera-facing square
    fixtures::ModelPolygon pentagon = Square(0, 4);
    pentagon.vertices.insert(pentagon.vertices.begin() + 2, {2, 6, 0});
    auto model =
        tessaro::ParseVxl(fixtures::WriteVxl(5, {red, Square(4, 0, 1020), glass, tree, pentagon}), 5);
    ASSERT_TRUE(model);
    scene_.Adopt(std::move(*model));

    auto picture = [&](int32_t mode, bool prepared, tessaro::PreparedModel& lists) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glPolygonMode(GL_FRONT_AND_BACK, mode == 1 ? GL_POINT : mode == 2 ? GL_LINE : GL_FILL);
        tessaro::OpenGlScene gl;
        if (prepared) {
            lists.Draw(scene_, mode, gl);
        } else {
            gl.BeginFrame(mode > tessaro::kDisplayWireFrame);
            scene_.DrawModel(gl, mode);
            gl.EndFrame();
        }
        glFinish();
        return target_.ReadRgb();
    };
    tessaro::PreparedModel lists;
    for (int32_t mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        const std::vector<uint8_t> fresh = picture(mode, false, lists);
        const std::vector<uint8_t> replayed = picture(mode, true, lists);
        ASSERT_EQ(fresh.size(), replayed.size());
        int lit = 0, differing = 0;
        for (size_t i = 0; i < fresh.size(); ++i) {
            lit += fresh[i] > 0 ? 1 : 0;
            differing += std::abs(fresh[i] - replayed[i]) > 2 ? 1 : 0;
        }
        EXPECT_GT(lit, mode == 1 ? 5 : 100);  // points light a few pixels
        EXPECT_EQ(differing, 0);
    }
    // Another frame of the same picture replays; a change of the model prepares it again.
    const int64_t compiled = lists.compilations;
    picture(4, true, lists);
    EXPECT_EQ(lists.compilations, compiled);
    scene_.groups[0].polygons[0].green = 1;
    scene_.MarkChanged();
    picture(4, true, lists);
    EXPECT_EQ(lists.compilations, compiled + 1);
    EXPECT_TRUE(Near(At(8, 8), {255, 255, 0}));
    lists.Release();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
