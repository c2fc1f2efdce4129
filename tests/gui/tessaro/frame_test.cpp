// The frame on screen: its view has a compatibility OpenGL context, paints the
// background and the bitmap-font prompt, and can switch to another off-screen
// context and back; it draws a frame only when invalidated, not for each
// redraw of the window around it.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "gui/app/gui_helpers.h"
#include "platform/gl/gl_view.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/main_frame.h"

namespace {

constexpr uint32_t kBackground = (59u << 16) | (117u << 8) | 196u;  // 0.23, 0.46, 0.77

bool Near(uint32_t a, uint32_t b, int tolerance = 2)
{
    for (int shift : {0, 8, 16}) {
        const int x = static_cast<int>((a >> shift) & 0xFF);
        const int y = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(x - y) > tolerance) return false;
    }
    return true;
}

// The pixel of the frame's client area at (x, y) as shown.
uint32_t ClientPixel(tessaro::CMainFrame& frame, int x, int y)
{
    GtkWidget* client = plat::ClientWidget(frame.Window());
    GtkAllocation at{};
    gtk_widget_get_allocation(client, &at);
    return guitest::ScreenPixel(plat::WindowWidget(frame.Window()), at.x + x, at.y + y);
}

TEST(TessaroFrame, ViewDrawsWithACompatibilityContextAndSwitchesOffScreen)
{
    // No ground and no sky: the background shows all round the empty view.
    tessaro::CTessaroApp app;
    app.preferences.settings.ground = 0;
    app.preferences.settings.sky = 0;
    tessaro::CMainFrame frame(app);
    ASSERT_TRUE(frame.Create("viewer", plat::kLanguageFrench)) << frame.Error();
    ASSERT_TRUE(frame.View().MakeCurrent());
    EXPECT_TRUE(plat::CurrentContextIsCompatible()) << plat::CurrentContextDescription();
    app.InitGLResources();
    EXPECT_NE(app.smallFontLists, 0u);
    EXPECT_NE(app.largeFontLists, 0u);
    frame.ActivateFrame();

    tessaro::CViewerView& view = frame.View();
    ASSERT_TRUE(guitest::WaitUntil([&] { return view.clientWidth > 100 && view.clientHeight > 100; }));
    plat::InvalidateWindow(frame.Window());
    const int w = view.clientWidth;
    const int h = view.clientHeight;
    ASSERT_TRUE(guitest::WaitUntil([&] { return Near(ClientPixel(frame, w / 2, h / 2), kBackground); }, 8000))
        << std::hex << ClientPixel(frame, w / 2, h / 2);
    // The prompt's black letters in the top-left corner (y 20 from the top).
    int ink = 0;
    for (int y = 2; y < 22; ++y)
        for (int x = 2; x < 160; x += 1) ink += ClientPixel(frame, x, y) == 0 ? 1 : 0;
    EXPECT_GT(ink, 50);

    // Off screen and back to the window.
    ASSERT_TRUE(view.BeginOffscreen(64, 48)) << view.Error();
    view.clearColour[0] = 1;
    view.clearColour[1] = 0;
    view.clearColour[2] = 0;
    view.ClearBuffers();
    const tessaro::RenderedPicture picture = view.EndOffscreen();
    ASSERT_EQ(picture.rgb.size(), 64u * 48u * 3u);
    EXPECT_EQ(picture.rgb[0], 255);
    EXPECT_EQ(picture.rgb[1], 0);
    EXPECT_TRUE(view.MakeCurrent());
    EXPECT_TRUE(plat::CurrentContextIsCompatible());
    plat::InvalidateWindow(frame.Window());
    ASSERT_TRUE(guitest::WaitUntil([&] { return Near(ClientPixel(frame, w / 2, h / 2), 0xFF0000); }, 8000))
        << std::hex << ClientPixel(frame, w / 2, h / 2);
}

TEST(TessaroFrame, ViewDrawsAFrameOnlyWhenInvalidated)
{
    tessaro::CTessaroApp app;
    tessaro::CMainFrame frame(app);
    ASSERT_TRUE(frame.Create("viewer", plat::kLanguageFrench)) << frame.Error();
    ASSERT_TRUE(frame.View().MakeCurrent());
    app.InitGLResources();
    frame.ActivateFrame();
    tessaro::CViewerView& view = frame.View();
    GtkWidget* toplevel = plat::WindowWidget(frame.Window());
    int windowDraws = 0;
    g_signal_connect_after(toplevel, "draw",
                           G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer count) -> gboolean {
                               ++*static_cast<int*>(count);
                               return FALSE;
                           }),
                           &windowDraws);
    ASSERT_TRUE(guitest::WaitUntil([&] { return view.scenePasses > 0 && windowDraws > 0; }, 8000));
    // The frames the start queued are drawn.
    guitest::WaitUntil([] { return false; }, 700);
    const int64_t passes = view.scenePasses;

    // The window is drawn again for its own reasons (a status text, a redraw of
    // everything): the view shows its last frame without drawing a new one.
    for (int round = 0; round < 3; ++round) {
        const int before = windowDraws;
        frame.SetStatusText("texte " + std::to_string(round));
        gtk_widget_queue_draw(toplevel);
        ASSERT_TRUE(guitest::WaitUntil([&] { return windowDraws > before; }));
    }
    EXPECT_EQ(view.scenePasses, passes);

    // An invalidated view draws a new frame.
    view.Invalidate();
    EXPECT_TRUE(guitest::WaitUntil([&] { return view.scenePasses > passes; }));
}

}  // namespace
