// Painting of text boxes: background, frame, wrapped or unwrapped text, the
// three alignments, clipping, underline and a zone without text height.
#include "platform/gdi/text_box.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace plat;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRedRef = 0x0000FF;     // Windows RGB(255, 0, 0)
constexpr uint32_t kBlueRef = 0xFF0000;    // RGB(0, 0, 255)
constexpr uint32_t kYellowRef = 0x00FFFF;  // RGB(255, 255, 0)

struct Canvas {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 200);
    cairo_t* cr = cairo_create(surface);
    Canvas()
    {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    ~Canvas()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    uint32_t Pixel(int x, int y)
    {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x] &
               0xFFFFFF;
    }
    // Pixels of the text colour (0xRRGGBB, any darkness of it) in a region.
    int Ink(int x0, int y0, int x1, int y1, uint32_t background)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Pixel(x, y) != background;
        return n;
    }
    void Save(const char* name)
    {
        if (const char* dir = std::getenv("KORVANE_TEST_PNG")) {
            cairo_surface_write_to_png(surface, (std::string(dir) + "/" + name).c_str());
        }
    }
};

TextBox Zone(int32_t style, const char* text, int32_t height = 20)
{
    TextBox z;
    z.left = 50;
    z.top = 20;
    z.right = 250;
    z.bottom = 120;
    z.style = style;
    z.frameColour = kRedRef;
    z.backgroundColour = kYellowRef;
    z.textColour = kBlueRef;
    z.height = height;
    z.face = "Arial";
    z.text = text;
    return z;
}

}  // namespace

TEST(TextBox, BackgroundFrameAndClippedText)
{
    Canvas c;
    PaintTextBox(c.cr, Zone(0x1, "Mur de 20 cm tr\xC3\xA8s long qui d\xC3\xA9passe la zone de texte"));
    c.Save("zone-frame.png");
    EXPECT_EQ(c.Pixel(50, 70), 0xFF0000u);  // frame: red on the box's edge
    EXPECT_EQ(c.Pixel(249, 70), 0xFF0000u);
    EXPECT_EQ(c.Pixel(150, 110), 0xFFFF00u);          // background: yellow inside
    EXPECT_GT(c.Ink(52, 22, 248, 48, 0xFFFF00), 50);  // text on the first line
    EXPECT_EQ(c.Ink(251, 0, 400, 200, kWhite), 0);    // nothing outside the box
    EXPECT_EQ(c.Ink(0, 0, 50, 200, kWhite), 0);
}

TEST(TextBox, WordBreakWrapsOnSeveralLines)
{
    Canvas plain;
    PaintTextBox(plain.cr, Zone(0x2, "un deux trois quatre cinq six sept huit neuf dix onze douze"));
    Canvas wrapped;
    PaintTextBox(wrapped.cr, Zone(0x2 | 0x4, "un deux trois quatre cinq six sept huit neuf dix onze douze"));
    wrapped.Save("zone-wrap.png");
    // Without background the canvas stays white around the text.
    EXPECT_EQ(plain.Pixel(150, 110), kWhite);
    EXPECT_EQ(plain.Ink(50, 45, 250, 120, kWhite), 0);    // one line only
    EXPECT_GT(wrapped.Ink(50, 45, 250, 90, kWhite), 50);  // further lines
}

TEST(TextBox, AlignmentsPlaceTheText)
{
    Canvas left;
    Canvas right;
    Canvas centred;
    PaintTextBox(left.cr, Zone(0x2, "Note"));
    PaintTextBox(right.cr, Zone(0x2 | 0x1000, "Note"));
    PaintTextBox(centred.cr, Zone(0x2 | 0x2000, "Note"));
    EXPECT_GT(left.Ink(50, 20, 100, 50, kWhite), 20);
    EXPECT_EQ(left.Ink(200, 20, 250, 50, kWhite), 0);
    EXPECT_GT(right.Ink(200, 20, 250, 50, kWhite), 20);
    EXPECT_EQ(right.Ink(50, 20, 100, 50, kWhite), 0);
    EXPECT_GT(centred.Ink(125, 20, 175, 50, kWhite), 20);
    EXPECT_EQ(centred.Ink(50, 20, 100, 50, kWhite), 0);
    // Wrapped text is aligned in the box too.
    Canvas wrappedRight;
    PaintTextBox(wrappedRight.cr, Zone(0x2 | 0x4 | 0x1000, "Note"));
    EXPECT_GT(wrappedRight.Ink(200, 20, 250, 50, kWhite), 20);
}

TEST(TextBox, UnderlineItalicBoldAndNoHeight)
{
    Canvas plain;
    Canvas underlined;
    PaintTextBox(plain.cr, Zone(0x2, "aaaa"));
    PaintTextBox(underlined.cr, Zone(0x2 | 0x200 | 0x400 | 0x100, "aaaa"));
    underlined.Save("zone-underline.png");
    // The underline adds ink below the baseline where "a" has none.
    EXPECT_GT(underlined.Ink(50, 36, 120, 42, kWhite), plain.Ink(50, 36, 120, 42, kWhite));

    Canvas empty;
    PaintTextBox(empty.cr, Zone(0x1, "texte", 0));
    EXPECT_EQ(empty.Pixel(150, 70), 0xFFFF00u);           // the background is drawn
    EXPECT_EQ(empty.Ink(52, 22, 248, 118, 0xFFFF00), 0);  // but no text
}

// Damaged zones (blanks read as numbers: 0x20202020) reach the device layer with
// absurd heights and rectangles: they are drawn saturated, quickly, and never
// overflow a number on the way.
TEST(TextBox, AbsurdHeightsAndRectanglesAreSaturated)
{
    constexpr double kHuge = 538976288.0;  // 0x20202020
    struct Case {
        double left, top, right, bottom;
        int32_t height;
        bool textInk;  // the text shows (a big glyph filled as a path)
    };
    const Case cases[] = {
        {50, 20, 250, 120, 0x20202020, false},
        {-kHuge, -kHuge, kHuge, kHuge, 20, false},
        {-kHuge, -kHuge, kHuge, kHuge, 0x20202020, false},
        {-1e300, 0, 1e300, 1e300, 0x7FFFFFFF, false},
        {0, 0, 400, 200, 65537, false},
        {0, 0, 400, 200, 500, true},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        TextBox z = Zone(0x1 | 0x4, "Zone de texte", c.height);
        z.left = c.left;
        z.top = c.top;
        z.right = c.right;
        z.bottom = c.bottom;
        PaintTextBox(canvas.cr, z);
        if (c.textInk) {
            EXPECT_GT(canvas.Ink(0, 0, 400, 200, 0xFFFF00), 1000) << c.height;
        } else {
            EXPECT_EQ(canvas.Pixel(150, 110), 0xFFFF00u) << c.height;  // the background, in the box
        }
    }
}

TEST(TextBox, OneLineCentredBothWaysWithoutClip)
{
    Canvas c;
    TextBox z = Zone(kTextBoxNoBackground | kTextBoxCentred, "BOX\nNAME QUI DEPASSE LARGEMENT", 16);
    z.left = 150, z.right = 250, z.top = 80, z.bottom = 120;
    z.singleLine = true;
    z.centreVertically = true;
    z.clip = false;
    PaintTextBox(c.cr, z);
    c.Save("zone-one-line.png");
    // The line's ink lies about the box's middle row, above and below it alike,
    // and runs past both sides of the box.
    const int above = c.Ink(0, 80, 400, 100, kWhite), below = c.Ink(0, 100, 400, 120, kWhite);
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
    EXPECT_LT(std::abs(above - below), (above + below) / 2);
    EXPECT_EQ(c.Ink(0, 0, 400, 78, kWhite) + c.Ink(0, 122, 400, 200, kWhite), 0);  // one line only
    EXPECT_GT(c.Ink(0, 80, 150, 120, kWhite), 0);
    EXPECT_GT(c.Ink(250, 80, 400, 120, kWhite), 0);
}
