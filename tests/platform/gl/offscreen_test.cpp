// Off-screen OpenGL without a display: a compatibility context draws lit
// fixed-function geometry and bitmap-font texts into its framebuffer, and the
// float accumulation sums passes as the accumulation buffer would.
#include "platform/gl/offscreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gl/accumulator.h"
#include "platform/gl/bitmap_font.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb Pixel(const std::vector<uint8_t>& rgb, int width, int x, int yFromTop)
{
    const size_t at = (static_cast<size_t>(yFromTop) * width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

bool Near(Rgb p, Rgb q, int tolerance = 3)
{
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance;
}

class OffscreenTest : public testing::Test {
   protected:
    void SetUp() override
    {
        // No fallback: without a compatibility context the viewer cannot draw at all.
        ASSERT_TRUE(target.Create(kWidth, kHeight)) << target.Error();
    }
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;
    plat::GLOffscreen target;
};

TEST_F(OffscreenTest, LitQuadOverClearColourWithDepth)
{
    ASSERT_TRUE(plat::CurrentContextIsCompatible());
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    // A white directional light straight at a red quad: full diffuse red.
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat black[] = {0, 0, 0, 1};
    const GLfloat white[] = {1, 1, 1, 1};
    const GLfloat towardsViewer[] = {0, 0, 1, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    const GLfloat red[] = {1, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, red);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glNormal3f(0, 0, 1);
    glBegin(GL_QUADS);
    glVertex3f(8, 8, 1);
    glVertex3f(48, 8, 1);
    glVertex3f(48, 56, 1);
    glVertex3f(8, 56, 1);
    glEnd();
    // A quad tilted 60 degrees away from the light: half as bright.
    glNormal3f(0, 0.8660254f, 0.5f);
    glBegin(GL_QUADS);
    glVertex3f(56, 8, 1);
    glVertex3f(88, 8, 1);
    glVertex3f(88, 56, 1);
    glVertex3f(56, 56, 1);
    glEnd();
    // A green quad behind the red one, drawn after it: hidden by the depth test.
    glDisable(GL_LIGHTING);
    glColor3f(0, 1, 0);
    glBegin(GL_QUADS);
    glVertex3f(0, 0, -1);
    glVertex3f(40, 0, -1);
    glVertex3f(40, 40, -1);
    glVertex3f(0, 40, -1);
    glEnd();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const std::vector<uint8_t> rgb = target.ReadRgb();
    ASSERT_EQ(rgb.size(), static_cast<size_t>(kWidth * kHeight * 3));
    EXPECT_TRUE(Near(Pixel(rgb, kWidth, 30, kHeight - 30), {255, 0, 0}));  // lit, in front
    EXPECT_TRUE(Near(Pixel(rgb, kWidth, 70, kHeight - 30), {128, 0, 0}));  // cos 60 = 0.5
    EXPECT_TRUE(Near(Pixel(rgb, kWidth, 4, kHeight - 4), {0, 255, 0}));    // only the green quad
    EXPECT_TRUE(Near(Pixel(rgb, kWidth, 92, 2), {0, 0, 255}));             // the clear colour
}

TEST_F(OffscreenTest, BitmapFontListsWriteTextsAndAdvance)
{
    const GLuint base = glGenLists(256);
    ASSERT_NE(base, 0u);
    ASSERT_TRUE(plat::BuildBitmapFontLists(base, 0, 255, {"Arial", true, 20, plat::CodePage::Cp1252}));
    EXPECT_TRUE(glIsList(base + 'W'));
    EXPECT_TRUE(glIsList(base + 0xE9));  // é of cp1252

    auto draw = [&](const char* text, int length) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, 0, kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1, 1, 1);
        glRasterPos2i(4, 20);
        glListBase(base);
        glCallLists(length, GL_UNSIGNED_BYTE, text);
        GLfloat position[4] = {};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        return position[0];
    };
    auto inkIn = [&](int x0, int x1, int yTop0, int yTop1) {
        const std::vector<uint8_t> rgb = target.ReadRgb();
        int ink = 0;
        for (int y = yTop0; y < yTop1; ++y)
            for (int x = x0; x < x1; ++x) ink += Pixel(rgb, kWidth, x, y).r > 128 ? 1 : 0;
        return ink;
    };

    // "HH": ink above the baseline (y = 20 from the bottom), none below it, and
    // the raster position moved on by two advances.
    const float end = draw("HH", 2);
    EXPECT_GT(end, 4 + 2 * 8.0f);
    EXPECT_LT(end, 4 + 2 * 20.0f);
    EXPECT_GT(inkIn(0, kWidth, kHeight - 20 - 15, kHeight - 20), 40);
    EXPECT_EQ(inkIn(0, kWidth, kHeight - 18, kHeight), 0);

    // "g" hangs below the baseline.
    draw("g", 1);
    EXPECT_GT(inkIn(0, kWidth, kHeight - 20, kHeight - 14), 0);

    // Code 255 has an empty list (only 0 to 254 are built): nothing drawn, no advance.
    const char last[1] = {static_cast<char>(0xFF)};
    EXPECT_FLOAT_EQ(draw(last, 1), 4.0f);
    EXPECT_EQ(inkIn(0, kWidth, 0, kHeight), 0);

    // The large font is twice as wide.
    const GLuint large = glGenLists(256);
    ASSERT_TRUE(plat::BuildBitmapFontLists(large, 0, 255, {"Arial", true, 40, plat::CodePage::Cp1252}));
    const float small = draw("HH", 2) - 4;
    glListBase(large);
    glRasterPos2i(4, 20);
    glCallLists(2, GL_UNSIGNED_BYTE, "HH");
    GLfloat position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    EXPECT_NEAR(position[0] - 4, 2 * small, 2.0f);
    glDeleteLists(base, 256);
    glDeleteLists(large, 256);
}

TEST_F(OffscreenTest, AccumulationAveragesPassesAndScales)
{
    plat::GLAccumulator accumulator;
    ASSERT_TRUE(accumulator.Clear(kWidth, kHeight, target.Framebuffer()));
    // Eight passes of one eighth each: four black and four white frames give
    // mid grey, which no 8-bit running sum of rounded eighths would give exactly.
    for (int pass = 0; pass < 8; ++pass) {
        const float v = pass % 2 ? 1.0f : 0.0f;
        glClearColor(v, v * 0.5f, 0.2f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        accumulator.Accumulate(0.125f);
    }
    glClearColor(0, 1, 0, 1);  // whatever the target holds is replaced by the return
    glClear(GL_COLOR_BUFFER_BIT);
    accumulator.Return(1.0f);
    std::vector<uint8_t> rgb = target.ReadRgb();
    EXPECT_TRUE(Near(Pixel(rgb, kWidth, 10, 10), {128, 64, 51}, 2));
    EXPECT_TRUE(Near(Pixel(rgb, kWidth, kWidth - 1, kHeight - 1), {128, 64, 51}, 2));

    // The return scales, and clamps at white.
    accumulator.Return(2.0f);
    rgb = target.ReadRgb();
    EXPECT_TRUE(Near(Pixel(rgb, kWidth, 10, 10), {255, 128, 102}, 2));

    // A new clear starts from zero.
    ASSERT_TRUE(accumulator.Clear(kWidth, kHeight, target.Framebuffer()));
    accumulator.Return(1.0f);
    rgb = target.ReadRgb();
    EXPECT_TRUE(Near(Pixel(rgb, kWidth, 10, 10), {0, 0, 0}, 0));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    accumulator.Release();

    // No size, no accumulation: the calls do nothing.
    EXPECT_FALSE(accumulator.Clear(0, kHeight, target.Framebuffer()));
}

TEST_F(OffscreenTest, ResizeKeepsTheContextsListsAndReadsRowsTopDown)
{
    // A list of the context: a red lower half and a blue upper half of the frame.
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_QUADS);
    glColor3f(1, 0, 0);
    glVertex2f(0, 0), glVertex2f(1, 0), glVertex2f(1, 0.5f), glVertex2f(0, 0.5f);
    glColor3f(0, 0, 1);
    glVertex2f(0, 0.5f), glVertex2f(1, 0.5f), glVertex2f(1, 1), glVertex2f(0, 1);
    glEnd();
    glEndList();

    // Larger and narrower than the first size, and the same size again.
    for (auto [width, height] : {std::pair{131, 37}, std::pair{20, 90}, std::pair{20, 90}}) {
        ASSERT_TRUE(target.Resize(width, height)) << target.Error();
        ASSERT_EQ(target.Width(), width);
        ASSERT_EQ(target.Height(), height);
        ASSERT_TRUE(glIsList(list));
        glCallList(list);
        // Cairo's rows: a stride beyond the pixels, which the read leaves alone.
        const size_t stride = static_cast<size_t>(width) * 4 + 12;
        std::vector<uint8_t> pixels(stride * static_cast<size_t>(height), 0xAB);
        ASSERT_TRUE(target.ReadArgb32(pixels.data(), stride));
        auto word = [&](int x, int y) {
            uint32_t w = 0;
            std::memcpy(&w, pixels.data() + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
            return w & 0xFFFFFFu;
        };
        EXPECT_EQ(word(0, 0), 0x0000FFu) << width;                         // the top row is blue
        EXPECT_EQ(word(width - 1, height - 1), 0xFF0000u) << width;        // the bottom row red
        EXPECT_EQ(pixels[static_cast<size_t>(width) * 4], 0xAB) << width;  // past the row: untouched
        // The RGB read agrees.
        const std::vector<uint8_t> rgb = target.ReadRgb();
        EXPECT_TRUE(Near(Pixel(rgb, width, 0, 0), {0, 0, 255}));
    }
    // No pixels: refused, the frame stays as it was.
    EXPECT_FALSE(target.Resize(0, 5));
    EXPECT_TRUE(target.Created());
    EXPECT_EQ(target.Width(), 20);
    glDeleteLists(list, 1);
}

TEST(OffscreenCreate, RefusesEmptyPictures)
{
    plat::GLOffscreen target;
    EXPECT_FALSE(target.Create(0, 10));
    EXPECT_FALSE(target.Create(10, -1));
    EXPECT_FALSE(target.Created());
    EXPECT_TRUE(target.ReadRgb().empty());
}

}  // namespace
