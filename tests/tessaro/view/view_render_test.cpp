// The paint path on an off-screen context, probed by pixels: the ground as a
// grid or a floor, the sky box, the four display modes, the transparent pass
// of version 5 models, billboards facing the camera, texture sampling, and the
// high-quality frame (eight passes, no overlays).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fixtures/tessaro_files.h"
#include "support/test_support.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/viewer_view.h"
#include "tessaro/scene/viewer_doc.h"

namespace {

using namespace tessaro;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

struct Rgb {
    int r, g, b;
};

class ViewRenderTest : public testing::Test {
   protected:
    ViewRenderTest()
    {
        app_.preferences.settings.sky = 0;
        app_.ProgramFolder = dir_.Path().string();
        view_ = std::make_unique<CViewerView>(app_);
    }

    void SetUp() override
    {
        ASSERT_TRUE(view_->BeginOffscreen(kWidth, kHeight)) << view_->Error();
        view_->OnSize(kWidth, kHeight);
        view_->SetBackgroundColour(0, 0, 0);
    }

    void TearDown() override { view_->EndOffscreen(); }

    void Open(int32_t version, const std::vector<fixtures::ModelPolygon>& polygons)
    {
        const std::string path = (dir_ / "m.vxl").string();
        fixtures::WriteFile(path, fixtures::WriteVxl(version, polygons));
        ASSERT_EQ(doc_.OnOpenDocument(path).kind, DocOutcome::Loaded);
        view_->document = &doc_;
        view_->ResetView();
    }

    std::vector<Rgb> Render()
    {
        view_->OnDraw();
        std::vector<unsigned char> bytes(kWidth * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
        std::vector<Rgb> pixels(kWidth * kHeight);
        for (int y = 0; y < kHeight; ++y)  // rows from the top
            for (int x = 0; x < kWidth; ++x) {
                const unsigned char* p = &bytes[((kHeight - 1 - y) * kWidth + x) * 3];
                pixels[y * kWidth + x] = {p[0], p[1], p[2]};
            }
        return pixels;
    }

    static int Count(const std::vector<Rgb>& pixels, const std::function<bool(const Rgb&)>& test)
    {
        int n = 0;
        for (const Rgb& p : pixels) n += test(p) ? 1 : 0;
        return n;
    }
    static const Rgb& At(const std::vector<Rgb>& pixels, int x, int y) { return pixels[y * kWidth + x]; }

    fixtures::ScratchDir dir_{"view_render"};
    // The view's context, as at start-up: black text, no sky.
    CTessaroApp app_;
    CViewerDoc doc_;
    std::unique_ptr<CViewerView> view_;
};

fixtures::ModelPolygon Wall(float r, float g, float b, float z = 0, float opacity = 1)
{
    fixtures::ModelPolygon wall;
    wall.rgb[0] = r, wall.rgb[1] = g, wall.rgb[2] = b;
    wall.opacity = opacity;
    wall.vertices = {{-10, -5, z}, {10, -5, z}, {10, 10, z}, {-10, 10, z}};
    return wall;
}

bool Near(const Rgb& p, int r, int g, int b, int tolerance = 6)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

TEST_F(ViewRenderTest, EmptySceneGroundIsAGridOrAFloor)
{
    app_.preferences.settings.floorTextured = 0;
    app_.preferences.settings.floorColour = 0x0000FF;  // red, as Windows writes colours
    view_->ResetView();
    const int half = kWidth * kHeight / 2;
    struct Case {
        int32_t mode;
        int minGrey, maxGrey, minRed, maxRed;
    } cases[] = {
        {1, 20, half, 0, 0}, {2, 20, half, 0, 0}, {3, 20, half, 0, 0}, {4, 0, 0, half / 2, half * 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        view_->displayMode = c.mode;
        const std::vector<Rgb> pixels = Render();
        const int grey = Count(pixels, [](const Rgb& p) { return p.r > 60 && p.r == p.g && p.g == p.b; });
        const int red = Count(pixels, [](const Rgb& p) { return Near(p, 255, 0, 0); });
        EXPECT_GE(grey, c.minGrey);
        EXPECT_LE(grey, c.maxGrey);
        EXPECT_GE(red, c.minRed);
        EXPECT_LE(red, c.maxRed);
    }
    // In a slide show whose file asks for the ground, the grid shows in mode 4.
    app_.DiaporamaMode = 1;
    app_.SlideShowGround = 1;
    const std::vector<Rgb> pixels = Render();
    EXPECT_EQ(Count(pixels, [](const Rgb& p) { return Near(p, 255, 0, 0); }), 0);
    app_.DiaporamaMode = 0;
    app_.SlideShowGround = 0;
}

// The textured floor is the picture times the ground's grey (0.8). An opaque
// picture covers what lies behind; a picture's alpha still blends the floor
// over the background, and where it is 0 the floor leaves no pixel.
TEST_F(ViewRenderTest, TexturedFloorKeepsItsPictureAndAlpha)
{
    app_.preferences.settings.floorTextured = 1;
    std::filesystem::create_directories(dir_ / "data/texture");
    const std::string floor = (dir_ / "data/texture/1000.tga").string();
    view_->SetBackgroundColour(0, 0, 1);
    view_->ResetView();
    struct Case {
        int32_t bits;
        int alpha;  // of every texel, for 32-bit pictures
        Rgb floor;
    } cases[] = {
        {24, 255, {160, 80, 40}},  // opaque: 0.8 of (200, 100, 50)
        {32, 255, {160, 80, 40}},
        {32, 128, {80, 40, 147}},  // half over the blue background
        {32, 0, {0, 0, 255}},      // the background only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, alpha " << c.alpha);
        std::string tga = fixtures::TgaHeader(2, c.bits, 64, 64);
        for (int i = 0; i < 64 * 64; ++i) {
            tga += std::string("\x32\x64\xC8", 3);  // blue, green, red
            if (c.bits == 32) tga += static_cast<char>(c.alpha);
        }
        fixtures::WriteFile(floor, tga);
        app_.InitGLResources();
        const std::vector<Rgb> pixels = Render();
        for (int x : {kWidth / 4, kWidth / 2, kWidth * 3 / 4}) {
            const Rgb& p = At(pixels, x, kHeight - 15);
            EXPECT_TRUE(Near(p, c.floor.r, c.floor.g, c.floor.b, 3)) << p.r << " " << p.g << " " << p.b;
        }
    }
}

TEST_F(ViewRenderTest, SkyOnlyInTexturedMode)
{
    view_->ground = 0;
    view_->ResetView();
    const auto white = [](const Rgb& p) { return Near(p, 255, 255, 255); };
    view_->sky = 1;
    // Without sky pictures the box is drawn white all round (but the prompt).
    EXPECT_GT(Count(Render(), white), kWidth * kHeight * 9 / 10);
    view_->displayMode = 3;
    EXPECT_EQ(Count(Render(), white), 0);
    view_->displayMode = 4;
    view_->sky = 0;
    EXPECT_EQ(Count(Render(), white), 0);
}

TEST_F(ViewRenderTest, DisplayModes)
{
    view_->ground = 0;
    Open(5, {Wall(0.2f, 0.8f, 0.2f)});
    const auto greenish = [](const Rgb& p) { return p.g > p.r + 30 && p.g > p.b + 30; };
    struct Case {
        int32_t mode;
        int minGreen, maxGreen;
    } cases[] = {{1, 1, 40}, {2, 40, 1500}, {3, 5000, kWidth * kHeight}, {4, 5000, kWidth * kHeight}};
    int filled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        view_->displayMode = c.mode;
        const std::vector<Rgb> pixels = Render();
        const int green = Count(pixels, greenish);
        EXPECT_GE(green, c.minGreen);
        EXPECT_LE(green, c.maxGreen);
        if (c.mode == 3) filled = green;
    }
    // Mode 4 lights the model whatever the lighting switch; mode 3 follows it.
    view_->lighting = 0;
    view_->displayMode = 4;
    const Rgb lit = At(Render(), kWidth / 2, kHeight / 2);
    view_->displayMode = 3;
    const Rgb unlit = At(Render(), kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(unlit, 51, 204, 51, 3)) << unlit.r << " " << unlit.g << " " << unlit.b;
    EXPECT_FALSE(Near(lit, 51, 204, 51, 3));
    EXPECT_GT(filled, 0);
}

TEST_F(ViewRenderTest, TransparentPolygonsOnlyFromVersion5)
{
    view_->ground = 0;
    view_->displayMode = 3;
    view_->lighting = 0;
    for (int32_t version : {4, 5}) {
        SCOPED_TRACE(version);
        Open(version, {Wall(1, 0, 0, 0, 0.5f)});
        const Rgb centre = At(Render(), kWidth / 2, kHeight / 2);
        if (version == 5)
            EXPECT_TRUE(Near(centre, 128, 0, 0, 3)) << centre.r;
        else
            EXPECT_TRUE(Near(centre, 0, 0, 0, 0)) << centre.r;
    }
}

TEST_F(ViewRenderTest, BillboardsFaceTheCamera)
{
    view_->ground = 0;
    fixtures::ModelPolygon board = Wall(1, 1, 1);
    board.textured = 1;
    board.textureId = 1003;
    Open(5, {board});
    const auto bright = [](const Rgb& p) { return p.r > 100 && p.g > 100 && p.b > 100; };
    const int facing = Count(Render(), bright);
    EXPECT_GT(facing, 2000);
    view_->camera.Rotate(0, 60);  // a wall would show half its width from here
    const int turned = Count(Render(), bright);
    EXPECT_NEAR(turned, facing, facing / 10);
    view_->displayMode = 2;  // billboards show only in textured mode
    EXPECT_EQ(Count(Render(), bright), 0);
}

TEST_F(ViewRenderTest, TexturesAreSampled)
{
    view_->ground = 0;
    view_->lighting = 0;
    // A blue picture for texture id 1004 in the program's texture folder.
    std::string tga = fixtures::TgaHeader(2, 24, 64, 64);
    for (int i = 0; i < 64 * 64; ++i) tga += std::string("\xC0\x20\x10", 3);  // blue, green, red
    std::filesystem::create_directories(dir_ / "data/texture");
    fixtures::WriteFile((dir_ / "data/texture/1004.tga").string(), tga);
    fixtures::ModelPolygon wall = Wall(0.5f, 0.5f, 0.5f);
    wall.textured = 1;
    wall.textureId = 1004;
    wall.vertices[1].u = wall.vertices[2].u = 1;
    wall.vertices[2].v = wall.vertices[3].v = 1;
    Open(5, {wall});
    app_.InitGLResources();  // the textures of the off-screen context
    const Rgb textured = At(Render(), kWidth / 2, kHeight / 2);
    EXPECT_GT(textured.b, textured.r + 60) << textured.r << " " << textured.g << " " << textured.b;
    view_->displayMode = 3;  // faces without textures: the polygon's grey
    const Rgb plain = At(Render(), kWidth / 2, kHeight / 2);
    EXPECT_NEAR(plain.r, plain.b, 3);
}

TEST_F(ViewRenderTest, HighQualityFrameHasNoOverlays)
{
    view_->SetBackgroundColour(1, 1, 1);
    view_->ground = 0;
    view_->helpShown = 1;
    view_->ResetView();
    const auto dark = [](const Rgb& p) { return p.r < 100 && p.g < 100 && p.b < 100; };
    EXPECT_GT(Count(Render(), dark), 50);
    view_->OnKeyDown(plat::kKeyF1 + 4);  // F5
    const int64_t passes = view_->scenePasses;
    EXPECT_EQ(Count(Render(), dark), 0);
    EXPECT_EQ(view_->scenePasses - passes, 8);
}

TEST_F(ViewRenderTest, HighQualityFrameAveragesEdges)
{
    view_->ground = 0;
    view_->lighting = 0;
    view_->displayMode = 3;
    fixtures::ModelPolygon wall = Wall(1, 1, 1);
    wall.vertices = {{-10, -5, 0}, {0.33f, -5, 0}, {0.33f, 10, 0}, {-10, 10, 0}};
    Open(5, {wall});
    const auto between = [](const Rgb& p) { return p.r > 20 && p.r < 235; };
    const int plain = Count(Render(), between);
    view_->highQuality = 1;
    const int smooth = Count(Render(), between);
    EXPECT_GT(smooth, plain + 20);  // the passes' edges average to greys
}

}  // namespace
