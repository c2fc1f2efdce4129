// The shaped button's state pictures drawn into image surfaces: the fill
// colour of each state, the raised and sunken edges, the pressed text moved
// by the border style, and nothing drawn outside the outline.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gdi/system_colours.h"
#include "start/launcher_layout.h"
#include "start/pill_region.h"
#include "start/shaped_button.h"

namespace {

// The surface is flushed so that pending drawing reaches memory. The pixel is then read at row y
// (stride bytes per row) and column x (4 bytes per pixel), keeping the low 24 bits, which are the
// RGB of cairo's 32-bit formats.
uint32_t Pixel(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
}

// The colour is packed into the same 0xRRGGBB form that Pixel returns: (192, 192, 255) gives
// 0xC0C0FF.
uint32_t Rgb(plat::ColorRef c)
{
    return (static_cast<uint32_t>(plat::ColorRefRed(c)) << 16) |
           (static_cast<uint32_t>(plat::ColorRefGreen(c)) << 8) |
           static_cast<uint32_t>(plat::ColorRefBlue(c));
}

// These are the size of the launcher's large buttons, 318 by 49 pixels.
constexpr int kW = 318;
constexpr int kH = 49;

struct Box {
    // The box starts inverted, so the first matching pixel sets all four sides. A box that is
    // still inverted (right below left) means that no pixel matched.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The box of the pixels of the inner band that are not the fill colour: the text.
Box TextBox(cairo_surface_t* bitmap, uint32_t fill)
{
    Box box;
    // The band covers rows 4 to 44 and columns 49 to 268. It skips the edges and the rounded ends,
    // so only text pixels differ from the fill.
    for (int y = 4; y < kH - 4; ++y)
        for (int x = kH; x < kW - kH; ++x)
            if (Pixel(bitmap, x, y) != fill) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST(ShapedButtonDrawing, EachStateIsDrawnInItsColourWithItsEdgeAndOnlyWithinTheOutline)
{
    start::CShapedButton button;
    const plat::ColorRef normal = plat::MakeColorRef(192, 192, 255);
    const plat::ColorRef pressed = plat::MakeColorRef(64, 64, 192);
    const plat::ColorRef hover = plat::MakeColorRef(92, 92, 192);
    // The disabled fill is the system's button-face colour.
    const plat::ColorRef disabled = plat::GetSysColour(plat::SysColour::BtnFace);
    // Without a parent window the button is drawn only (no widget).
    EXPECT_FALSE(button.CreateShaped("Visualiser les plans 2D", 0, 0, start::MakePillRegion(kW, kH), nullptr,
                                     1001, 1, normal, pressed, hover, disabled));
    // Raised states have the highlight on the top edge and the dark shadow on the bottom edge. The
    // Pressed state swaps them, for a sunken look.
    const uint32_t white = Rgb(plat::GetSysColour(plat::SysColour::BtnHighlight));
    const uint32_t dark = Rgb(plat::GetSysColour(plat::SysColour::DkShadow3d));
    struct Case {
        start::ButtonState state;
        plat::ColorRef fill;
        uint32_t topEdge, bottomEdge;
    };
    const Case cases[] = {
        {start::ButtonState::Normal, normal, white, dark},
        {start::ButtonState::Pressed, pressed, dark, white},
        {start::ButtonState::Hover, hover, white, dark},
        {start::ButtonState::Disabled, disabled, white, dark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        cairo_surface_t* bitmap = button.StateBitmap(c.state);
        ASSERT_NE(bitmap, nullptr);
        // (24, 24) lies in the left rounded end, clear of the text band and of the edges, so it
        // shows only the fill.
        EXPECT_EQ(Pixel(bitmap, kH / 2, kH / 2), Rgb(c.fill));  // inside, away from text and edges
        EXPECT_EQ(Pixel(bitmap, kW / 2, 0), c.topEdge);
        EXPECT_EQ(Pixel(bitmap, kW / 2, kH - 1), c.bottomEdge);
    }

    // Drawn onto a window's surface: the corners keep what was there.
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    // The target is painted magenta first, so any pixel DrawItem leaves untouched keeps 0xFF00FF.
    // The corners and (2, 2) lie outside the pill.
    cairo_t* cr = cairo_create(target);
    cairo_set_source_rgb(cr, 1, 0, 1);
    cairo_paint(cr);
    button.DrawItem(cr);
    cairo_destroy(cr);
    // No hover or press has happened, so the state is Normal, and the normal fill is what appears
    // at (24, 24).
    EXPECT_EQ(button.CurrentState(), start::ButtonState::Normal);
    for (auto [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}, {2, 2}})
        EXPECT_EQ(Pixel(target, x, y), 0xFF00FFu) << x << ", " << y;
    EXPECT_EQ(Pixel(target, kH / 2, kH / 2), Rgb(normal));
    cairo_surface_destroy(target);

    // Disabling the button changes CurrentState to Disabled.
    button.SetEnabled(false);
    EXPECT_EQ(button.CurrentState(), start::ButtonState::Disabled);
}

TEST(ShapedButtonDrawing, PressedTextMovesByTheBorderStyle)
{
    const start::Region pill = start::MakePillRegion(kW, kH);
    const plat::ColorRef fill = plat::MakeColorRef(192, 192, 255);
    for (int32_t borderStyle : {1, 2}) {
        SCOPED_TRACE(borderStyle);
        // The two bitmaps differ only in the pressed flag, so any shift of the text box comes from
        // the press alone.
        cairo_surface_t* raised = start::MakeStateBitmap(pill, kW, kH, kW / 2, kH / 2, fill, false,
                                                         borderStyle, "Quitter", start::DialogFont());
        cairo_surface_t* sunken = start::MakeStateBitmap(pill, kW, kH, kW / 2, kH / 2, fill, true,
                                                         borderStyle, "Quitter", start::DialogFont());
        const Box up = TextBox(raised, Rgb(fill));
        const Box down = TextBox(sunken, Rgb(fill));
        ASSERT_GE(up.right, up.left) << "no text drawn";
        // Pressing moves every side of the text box right or down by exactly the border style, 1
        // or 2 pixels here.
        EXPECT_EQ(down.left - up.left, borderStyle);
        EXPECT_EQ(down.top - up.top, borderStyle);
        EXPECT_EQ(down.right - up.right, borderStyle);
        EXPECT_EQ(down.bottom - up.bottom, borderStyle);
        // The text stands about the button's middle.
        EXPECT_NEAR((up.left + up.right) / 2.0, kW / 2.0, 3.0);
        EXPECT_NEAR((up.top + up.bottom) / 2.0, kH / 2.0, 4.0);
        // Drawn twice: a lighter copy (the highlight) beside the dark text.
        int light = 0, dark = 0;
        // The loop counts near-white pixels (every channel above 220) and near-black pixels (every
        // channel below 96) inside the raised text box. Both counts must be above zero.
        for (int y = up.top; y <= up.bottom; ++y)
            for (int x = up.left; x <= up.right; ++x) {
                const uint32_t p = Pixel(raised, x, y);
                const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                light += r > 220 && g > 220 && b > 220;
                dark += r < 96 && g < 96 && b < 96;
            }
        EXPECT_GT(light, 0);
        EXPECT_GT(dark, 0);
        // The surfaces made by MakeStateBitmap are destroyed here, at the end of each border
        // style.
        cairo_surface_destroy(raised);
        cairo_surface_destroy(sunken);
    }
}

}  // namespace
