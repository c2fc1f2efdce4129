// Fonts set up on a thread of their own while the program starts: the texts
// drawn afterwards look as they do without it, and no wait is left hanging.
#include "platform/gdi/font_set_up.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <thread>
#include <vector>

#include "fixtures/scoped_seam.h"
#include "platform/app/threads.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/text_box.h"

using namespace plat;

namespace {

// Text boxes in the warmed face and in another one, as pixels.
std::vector<uint32_t> PaintTexts()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 240, 80);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    int top = 0;
    for (const char* face : {"Courier New", "Arial"}) {
        TextBox box;
        box.right = 240;
        box.top = top;
        box.bottom = top + 40;
        box.style = kTextBoxNoBackground | kTextBoxCentred;
        box.height = 15;
        box.face = face;
        box.text = "Image absente : \u00E9t\u00E9 0123";
        PaintTextBox(cr, box);
        top += 40;
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    std::vector<uint32_t> pixels(data, data + cairo_image_surface_get_stride(surface) / 4 * 80);
    cairo_surface_destroy(surface);
    return pixels;
}

TEST(FontSetUp, TextsAfterTheSetUpPaintAsWithoutIt)
{
    StartFontSetUp("Courier New");
    StartFontSetUp("Arial");  // one set-up a run
    AwaitFontConfig();
    EXPECT_NE(CachedFontFace("Arial", false, false), nullptr);
    // This thread draws with the font map prepared by the set-up; a new thread
    // makes its own.
    const std::vector<uint32_t> prepared = PaintTexts();
    std::vector<uint32_t> own;
    std::thread([&] { own = PaintTexts(); }).join();
    ASSERT_EQ(prepared.size(), own.size());
    EXPECT_EQ(prepared, own);
    int ink = 0;
    for (uint32_t p : prepared) ink += (p & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(ink, 100);
    FinishFontSetUp();  // already finished: returns at once
}

TEST(FontSetUp, NothingToWaitForWhenTheFirstTextCameFirst)
{
    AwaitFontConfig();
    const std::vector<uint32_t> first = PaintTexts();
    // Started after the first text: nothing is set up any more, and no wait hangs.
    StartFontSetUp("Courier New");
    AwaitFontConfig();
    FinishFontSetUp();
    EXPECT_EQ(PaintTexts(), first);
}

// The system refusing the set-up its thread: nothing is set up ahead, no wait
// hangs, and the texts set up what they need as they come, painting alike.
TEST(FontSetUp, WithoutItsThreadTheTextsPaintAlike)
{
    const fixtures::ScopedSeam<SetThreadStartSeam> refused([](const char*) { return EAGAIN; });
    StartFontSetUp("Courier New");
    AwaitFontConfig();
    FinishFontSetUp();
    const std::vector<uint32_t> first = PaintTexts();
    std::vector<uint32_t> own;
    std::thread([&] { own = PaintTexts(); }).join();
    EXPECT_EQ(first, own);
    int ink = 0;
    for (uint32_t p : first) ink += (p & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(ink, 100);
}

}  // namespace
