// The renderer base on an off-screen context: projections as the view sets them
// (perspective, jittered perspective, orthographic, zero sizes guarded), the
// off-screen picture's size and page fit, and an off-screen rendering read back.
#include "tessaro/render/gl_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/gl/offscreen.h"

namespace {

std::array<double, 16> Projection()
{
    std::array<double, 16> m{};
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    return m;
}

class RendererTest : public testing::Test {
   protected:
    void SetUp() override { ASSERT_TRUE(context.Create(32, 32)) << context.Error(); }
    plat::GLOffscreen context;
    tessaro::CGLRenderer renderer;
};

TEST_F(RendererTest, ResizeViewportIsThePlainPerspective)
{
    renderer.ResizeViewport(200, 100);
    EXPECT_DOUBLE_EQ(renderer.aspect, 2.0);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 200);
    EXPECT_EQ(viewport[3], 100);
    const auto fromResize = Projection();
    renderer.SetPerspective();
    const auto perspective = Projection();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(fromResize[i], perspective[i], 1e-6) << i;
    // f / aspect and f, f = cot(30 degrees).
    EXPECT_NEAR(perspective[0], 1.7320508 / 2, 1e-6);
    EXPECT_NEAR(perspective[5], 1.7320508, 1e-6);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(RendererTest, ZeroSizesAreGuarded)
{
    renderer.ResizeViewport(200, 0);  // aspect = the width
    EXPECT_DOUBLE_EQ(renderer.aspect, 200.0);
    for (double v : Projection()) EXPECT_TRUE(std::isfinite(v));
    renderer.ResizeViewport(0, 0);
    for (double v : Projection()) EXPECT_TRUE(std::isfinite(v));
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 100}, std::pair{100, 0}}) {
        renderer.SetOrtho(w, h);
        for (double v : Projection()) EXPECT_TRUE(std::isfinite(v)) << w << "x" << h;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RendererTest, OrthoKeepsAHalfHeightOf10Point5)
{
    renderer.SetOrtho(200, 100);  // wide: y from -10.5 to 10.5
    auto m = Projection();
    EXPECT_NEAR(m[0], 1.0 / 21.0, 1e-6);
    EXPECT_NEAR(m[5], 1.0 / 10.5, 1e-6);
    renderer.SetOrtho(100, 200);  // tall: x from -10.5 to 10.5
    m = Projection();
    EXPECT_NEAR(m[0], 1.0 / 10.5, 1e-6);
    EXPECT_NEAR(m[5], 1.0 / 21.0, 1e-6);
}

TEST_F(RendererTest, JitterShiftsTheFrustumBySubPixels)
{
    tessaro::SetJitteredPerspective(60, 1, 0.1, 10000, 0.5, 0, 0, 0, 1, 100, 100);
    const auto jittered = Projection();
    tessaro::SetJitteredPerspective(60, 1, 0.1, 10000, 0, 0, 0, 0, 1, 100, 100);
    const auto plain = Projection();
    // Half a pixel of a 100-pixel viewport shifts the frustum by 1/100 of clip
    // space to the left, so the picture moves half a pixel right.
    EXPECT_NEAR(jittered[8] - plain[8], -0.01, 1e-6);
    EXPECT_NEAR(jittered[9], plain[9], 1e-6);
    tessaro::SetJitteredPerspective(60, 1, 0.1, 10000, 0.5, 0.5, 0, 0, 1, 0, 0);  // no pixels: no shift
    const auto empty = Projection();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(empty[i], plain[i], 1e-6) << i;
}

TEST(OffscreenPicture, SizeTable)
{
    struct Case {
        int pageW, pageH, clientW, clientH, w, h;
    };
    const Case cases[] = {
        {4961, 7016, 400, 300, 4961, 3720},  // A4 at 600 dpi, window 4:3
        {8000, 6000, 400, 300, 4000, 3000},  // 48 Mpx halved once
        {7016, 4961, 300, 400, 3720, 4961}, {16000, 12000, 400, 300, 4000, 3000},  // halved twice
        {4961, 7016, 0, 300, 2480, 3508},  // a window without width: the page, halved
        {4961, 7016, 400, 0, 2480, 3508},   {1000, 1000, 500, 500, 1000, 1000},
    };
    for (const Case& c : cases) {
        const tessaro::PictureSize s = tessaro::OffscreenPictureSize(c.pageW, c.pageH, c.clientW, c.clientH);
        EXPECT_EQ(s.width, c.w) << c.pageW << "x" << c.pageH << " " << c.clientW << "x" << c.clientH;
        EXPECT_EQ(s.height, c.h) << c.pageW << "x" << c.pageH << " " << c.clientW << "x" << c.clientH;
        EXPECT_LE(static_cast<int64_t>(s.width) * s.height, 20000000);
    }
}

TEST(OffscreenPicture, FitToPageTable)
{
    struct Case {
        int picW, picH, pageW, pageH, x, y, w, h;
    };
    const Case cases[] = {
        {4961, 3720, 4961, 7016, 0, 1648, 4961, 3720},  // full width, centred vertically
        {3000, 5000, 4961, 7016, 376, 0, 4209, 7016},   // tall: full height
        {4961, 4961, 4961, 7016, 0, 1027, 4961, 4961},  // square: not wider than the page
        {4961, 4000, 7016, 4961, 432, 0, 6152, 4961},   // landscape page: not higher than it
        {0, 100, 4961, 7016, 0, 0, 0, 0},               // no picture
    };
    for (const Case& c : cases) {
        const tessaro::PictureBox b = tessaro::FitPictureToPage(c.picW, c.picH, c.pageW, c.pageH);
        EXPECT_EQ(b.x, c.x) << c.picW << "x" << c.picH;
        EXPECT_EQ(b.y, c.y) << c.picW << "x" << c.picH;
        EXPECT_EQ(b.width, c.w) << c.picW << "x" << c.picH;
        EXPECT_EQ(b.height, c.h) << c.picW << "x" << c.picH;
    }
}

class CountingRenderer : public tessaro::CGLRenderer {
   public:
    int resources = 0;

   protected:
    void InitContextResources() override { ++resources; }
};

TEST(RendererOffscreen, RendersAPictureAndReadsItBack)
{
    CountingRenderer renderer;
    ASSERT_TRUE(renderer.BeginOffscreen(40, 30)) << renderer.Error();
    EXPECT_EQ(renderer.resources, 1);  // the new context gets its fonts and textures
    ASSERT_NE(renderer.Target(), nullptr);
    EXPECT_EQ(renderer.Target()->Width(), 40);
    EXPECT_DOUBLE_EQ(renderer.aspect, 1.0);  // no viewport was resized yet: the stored aspect
    renderer.clearColour[0] = 1;
    renderer.clearColour[1] = 0.5f;
    renderer.clearColour[2] = 0;
    renderer.ClearBuffers();
    const tessaro::RenderedPicture picture = renderer.EndOffscreen();
    ASSERT_EQ(picture.width, 40);
    ASSERT_EQ(picture.height, 30);
    ASSERT_EQ(picture.rgb.size(), 40u * 30u * 3u);
    EXPECT_EQ(picture.rgb[0], 255);
    EXPECT_NEAR(picture.rgb[1], 128, 1);
    EXPECT_EQ(picture.rgb[2], 0);
    EXPECT_EQ(renderer.Target(), nullptr);  // no window: nothing current afterwards

    EXPECT_FALSE(renderer.BeginOffscreen(0, 30));
    EXPECT_TRUE(renderer.EndOffscreen().rgb.empty());
}

}  // namespace
