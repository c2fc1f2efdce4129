// The scene drawn through real OpenGL on an off-screen context: colours,
// textures made from TGA files, and a placed library model reach the pixels;
// the model prepared once draws the picture of the model drawn afresh, with
// colours by run or by vertex.
#include "tessaro/scene/gl/opengl_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The model in display mode drawn afresh through OpenGlScene, or from the
// prepared arrays: the frame's pixels.
std::vector<uint8_t> Picture(plat::GLOffscreen& target, tessaro::CScene& scene, int32_t mode,
                             tessaro::PreparedModel* prepared)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, mode == 1 ? GL_POINT : mode == 2 ? GL_LINE : GL_FILL);
    tessaro::OpenGlScene gl;
    if (prepared) {
        prepared->Draw(scene, mode, gl);
    } else {
        gl.BeginFrame(mode > tessaro::kDisplayWireFrame);
        scene.DrawModel(gl, mode);
        gl.EndFrame();
    }
    glFinish();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    return target.ReadRgb();
}

// Bytes of the two pictures that differ by more than the rounding of colours.
int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int differing = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) differing += std::abs(a[i] - b[i]) > 2 ? 1 : 0;
    return differing;
}

int Lit(const std::vector<uint8_t>& rgb)
{
    return static_cast<int>(std::count_if(rgb.begin(), rgb.end(), [](uint8_t c) { return c > 0; }));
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

    // Runs carrying their colour, and (any change of colour too many) vertices
    // carrying theirs.
    tessaro::PreparedModel prepared, colourArrays;
    colourArrays.colourChangeLimit = 0;
    for (int32_t mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        const std::vector<uint8_t> fresh = Picture(target_, scene_, mode, nullptr);
        EXPECT_GT(Lit(fresh), mode == 1 ? 5 : 100);  // points light a few pixels
        EXPECT_EQ(Differing(fresh, Picture(target_, scene_, mode, &prepared)), 0);
        EXPECT_EQ(Differing(fresh, Picture(target_, scene_, mode, &colourArrays)), 0);
    }
    // Another frame of the same picture draws from the same arrays; a change of
    // the model prepares them again.
    const int64_t preparations = prepared.preparations;
    Picture(target_, scene_, 4, &prepared);
    EXPECT_EQ(prepared.preparations, preparations);
    scene_.groups[0].polygons[0].green = 1;
    scene_.MarkChanged();
    Picture(target_, scene_, 4, &prepared);
    EXPECT_EQ(prepared.preparations, preparations + 1);
    EXPECT_TRUE(Near(At(8, 8), {255, 255, 0}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(OpenGlSceneTest, PreparedModelDrawsTheLitPictureInEveryContext)
{
    // The view's lighting: both faces lit, colours as materials.
    const float diffuse[4] = {0.7f, 0.7f, 0.7f, 1}, specular[4] = {0.2f, 0.2f, 0.2f, 1};
    const float position[4] = {1, 2, 3, 0}, white[4] = {1, 1, 1, 1};
    auto light = [&] {
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 70);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_DEPTH_TEST);
    };
    light();
    // A texture half see-through (alpha 128), drawn blended over what lies behind.
    fixtures::WriteFile(dir_ / "veil.tga",
                        fixtures::TgaHeader(2, 32, 1, 1) + std::string("\xff\x00\x00\x80", 4));
    ASSERT_EQ(tessaro::LoadTexture(tessaro::gTextureTable.names[20], (dir_ / "veil.tga").string()), 1);
    fixtures::ModelPolygon front = Square(0, 0);
    front.rgb[0] = 0.9f, front.rgb[1] = 0.3f, front.rgb[2] = 0.1f;
    fixtures::ModelPolygon back = Square(4, 0);  // wound the other way: its back faces the viewer
    std::reverse(back.vertices.begin(), back.vertices.end());
    back.normal[0] = 0.3f, back.normal[2] = -0.9f;
    fixtures::ModelPolygon veil = Square(0, 0, 1020);
    for (auto& v : veil.vertices) v.z = 1;
    fixtures::ModelPolygon glass = Square(2, 4);
    glass.opacity = 0.25f;
    auto model = tessaro::ParseVxl(fixtures::WriteVxl(5, {front, back, veil, glass, Square(4, 4, 1020)}), 5);
    ASSERT_TRUE(model);
    scene_.Adopt(std::move(*model));

    tessaro::PreparedModel prepared, colourArrays;
    colourArrays.colourChangeLimit = 0;
    for (int32_t mode : {tessaro::kDisplayFilled, tessaro::kDisplayTextured}) {
        SCOPED_TRACE(mode);
        tessaro::gSceneEnv.texturingFlag = mode == tessaro::kDisplayTextured ? 4 : 3;
        const std::vector<uint8_t> fresh = Picture(target_, scene_, mode, nullptr);
        EXPECT_GT(Lit(fresh), 1000);
        EXPECT_EQ(Differing(fresh, Picture(target_, scene_, mode, &prepared)), 0);
        EXPECT_EQ(Differing(fresh, Picture(target_, scene_, mode, &colourArrays)), 0);
    }
    // A second context (an off-screen picture) draws from the arrays made in the
    // first, without preparing them again.
    const int64_t preparations = prepared.preparations;
    plat::GLOffscreen second;
    ASSERT_TRUE(second.Create(kSize, kSize)) << second.Error();
    glClearColor(0, 0, 0, 1);
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, 8, 0, 8, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    light();
    const std::vector<uint8_t> fresh = Picture(second, scene_, tessaro::kDisplayTextured, nullptr);
    EXPECT_GT(Lit(fresh), 1000);
    EXPECT_EQ(Differing(fresh, Picture(second, scene_, tessaro::kDisplayTextured, &prepared)), 0);
    EXPECT_EQ(prepared.preparations, preparations);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    target_.MakeCurrent();
}

}  // namespace

TEST_F(OpenGlSceneTest, PreparedModelDrawsEachGroupFromItsOwnVertexPool)
{
    fixtures::WriteFile(dir_ / "green.tga",
                        fixtures::TgaHeader(2, 24, 1, 1) + std::string("\x00\xff\x00", 3));
    ASSERT_EQ(tessaro::LoadTexture(tessaro::gTextureTable.names[20], (dir_ / "green.tga").string()), 1);
    auto coloured = [](float x, float y, float r, float g, float b) {
        fixtures::ModelPolygon p = Square(x, y);
        p.rgb[0] = r, p.rgb[1] = g, p.rgb[2] = b;
        return p;
    };
    // Three groups, each with its own pool: the first polygon of each pool
    // starts at index 0, so a run pointed into the wrong pool lands elsewhere.
    fixtures::ModelGroup first{"first", {0, 0}, {coloured(0, 0, 1, 0, 0)}};
    fixtures::ModelGroup second{"second", {0, 0}, {Square(4, 0, 1020), coloured(0, 4, 0, 0, 1)}};
    fixtures::ModelGroup third{"third", {0, 0}, {coloured(4, 4, 1, 1, 0), coloured(6, 6, 1, 0, 1)}};
    auto model = tessaro::ParseVxl(fixtures::WriteVxlV2({first, second, third}), 2);
    ASSERT_TRUE(model);
    scene_.Adopt(std::move(*model));
    ASSERT_EQ(scene_.groups.size(), 3u);

    tessaro::PreparedModel prepared, colourArrays;
    colourArrays.colourChangeLimit = 0;
    auto samePictures = [&] {
        for (int32_t mode : {tessaro::kDisplayWireFrame, tessaro::kDisplayTextured}) {
            SCOPED_TRACE(mode);
            const std::vector<uint8_t> fresh = Picture(target_, scene_, mode, nullptr);
            EXPECT_EQ(Differing(fresh, Picture(target_, scene_, mode, &prepared)), 0);
            EXPECT_EQ(Differing(fresh, Picture(target_, scene_, mode, &colourArrays)), 0);
        }
    };
    samePictures();
    EXPECT_TRUE(Near(At(16, 16), {255, 0, 0}));
    EXPECT_TRUE(Near(At(48, 16), {0, 255, 0}));
    EXPECT_TRUE(Near(At(16, 48), {0, 0, 255}));
    EXPECT_TRUE(Near(At(40, 40), {255, 255, 0}));
    EXPECT_TRUE(Near(At(56, 56), {255, 0, 255}));
    // A polygon hidden in the middle group, and the first group emptied: the
    // runs of the others still find their vertices.
    scene_.groups[1].polygons[1].visible = 0;
    scene_.groups[0].polygons.clear();
    scene_.MarkChanged();
    samePictures();
    EXPECT_TRUE(Near(At(16, 48), {0, 0, 0}));
    EXPECT_TRUE(Near(At(16, 16), {0, 0, 0}));
    EXPECT_TRUE(Near(At(48, 16), {0, 255, 0}));
    EXPECT_TRUE(Near(At(56, 56), {255, 0, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(OpenGlSceneTest, PreparedModelDrawsModelsBeyondTheReachOfShortIndices)
{
    // Pixel squares on a grid of 41 x 41 pixels, each drawn over the one before
    // at its place and each in a colour of its own: more vertices than 16-bit
    // indices reach from one start, and more triangles than the renderer is
    // handed at once. A triangle first puts squares astride the ends of those
    // reaches; a disc of 70,000 corners is too large for any.
    std::vector<fixtures::ModelPolygon> polygons;
    fixtures::ModelPolygon triangle;
    triangle.vertices = {{0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}};
    polygons.push_back(triangle);
    for (int i = 0; i < 66000; ++i) {
        const float x = static_cast<float>(i % 41) / 8, y = static_cast<float>(i / 41 % 41) / 8;
        fixtures::ModelPolygon square;
        square.rgb[0] = static_cast<float>(i % 7) / 6;
        square.rgb[1] = static_cast<float>(i % 11) / 10;
        square.rgb[2] = static_cast<float>(i % 13) / 12;
        square.vertices = {{x, y, 0}, {x + 0.125f, y, 0}, {x + 0.125f, y + 0.125f, 0}, {x, y + 0.125f, 0}};
        polygons.push_back(square);
        if (i == 40000) {
            fixtures::ModelPolygon disc;
            disc.rgb[0] = 0, disc.rgb[1] = 1, disc.rgb[2] = 0;
            for (int k = 0; k < 70000; ++k) {
                const double a = 2 * 3.14159265358979 * k / 70000;
                disc.vertices.push_back(
                    {static_cast<float>(6.5 + std::cos(a)), static_cast<float>(6.5 + std::sin(a)), 0});
            }
            polygons.push_back(disc);
        }
    }
    auto model = tessaro::ParseVxl(fixtures::WriteVxl(5, polygons), 5);
    ASSERT_TRUE(model);
    scene_.Adopt(std::move(*model));
    ASSERT_GT(scene_.groups[0].vertexPool.size(), 4u * 65536);

    // Vertices carrying their colours (too many changes for runs), and runs
    // carrying theirs.
    tessaro::PreparedModel colourArrays, runColours;
    runColours.colourChangeLimit = polygons.size();
    for (int32_t mode : {tessaro::kDisplayWireFrame, tessaro::kDisplayTextured}) {
        SCOPED_TRACE(mode);
        const std::vector<uint8_t> fresh = Picture(target_, scene_, mode, nullptr);
        EXPECT_EQ(Differing(fresh, Picture(target_, scene_, mode, &colourArrays)), 0);
        EXPECT_EQ(Differing(fresh, Picture(target_, scene_, mode, &runColours)), 0);
    }
    EXPECT_TRUE(Near(At(52, 52), {0, 255, 0}));  // the disc
    EXPECT_TRUE(Near(At(0, 0), {170, 255, 0}));  // square 65,559, the last at its place
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
