// Windows under Xvfb: their messages, the back buffer on screen, styles and sizes.
#include "platform/app/window.h"

#include <gtest/gtest.h>

#include "gui_helpers.h"
#include "platform/app/loop.h"

namespace {

using namespace plat;
using guitest::Recorder;
using guitest::WaitUntil;

// Colours are 0xRRGGBB, the form that BufferPixel and ScreenPixel return.
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;

// Creation logs kMsgCreate first, before CreateWindow returns. The first paint comes through the
// loop, and kMsgSize packs the client width and height into lParam.
TEST(Window, GetsCreateSizePaintCloseAndDestroy)
{
    Recorder r;
    Window* w = guitest::MakeWindow(r, kStyleOverlapped | kStyleVisible, 40, 40, 200, 150);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(r.log.empty());
    EXPECT_EQ(r.log.front().message, kMsgCreate);
    ASSERT_TRUE(WaitUntil([&] { return r.Count(kMsgPaint) > 0; }));
    const Msg* size = r.Last(kMsgSize);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(PointX(size->lParam), 200);
    EXPECT_EQ(PointY(size->lParam), 150);

    // InvalidateWindow alone paints only when the loop is pumped. UpdateWindow paints at once, but
    // only while part of the window is invalid.
    InvalidateWindow(w);
    ASSERT_TRUE(WaitUntil([&] { return r.Count(kMsgPaint) == 2; }));
    UpdateWindow(w);  // valid: nothing to paint
    EXPECT_EQ(r.Count(kMsgPaint), 2);
    InvalidateWindow(w);
    UpdateWindow(w);  // paints at once
    EXPECT_EQ(r.Count(kMsgPaint), 3);

    gtk_window_close(GTK_WINDOW(WindowWidget(w)));  // as the close button does
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(w); }));
    ASSERT_GE(r.log.size(), 2u);
    // Closing ends with kMsgClose and then kMsgDestroy as the last two messages, with nothing
    // logged after them.
    EXPECT_EQ(r.log[r.log.size() - 2].message, kMsgClose);
    EXPECT_EQ(r.log.back().message, kMsgDestroy);
    // Messages to a destroyed window go nowhere.
    PostMessage(w, kMsgUser);
    EXPECT_EQ(SendMessage(w, kMsgUser), 0);
    // The PostMessage to the destroyed window left nothing in the queue.
    EXPECT_EQ(QueuedMessageCount(), 0u);
}

// One red pixel at 37,21 on blue is read back from the screen with its four neighbours. Any offset
// or scaling between the buffer and the client area would move the red off that spot.
TEST(Window, BackBufferIsShownOneToOne)
{
    Recorder r;
    r.handler = [](Window* w, MessageId m, uintptr_t, intptr_t) {
        if (m == kMsgPaint) {
            guitest::FillRect(WindowBackBuffer(w), kBlue, 0, 0, 120, 90);
            guitest::FillRect(WindowBackBuffer(w), kRed, 37, 21, 1, 1);
        }
        return false;
    };
    Window* w = guitest::MakeWindow(r, kStylePopup | kStyleVisible, 30, 30, 120, 90);
    cairo_surface_t* buffer = WindowBackBuffer(w);
    ASSERT_NE(buffer, nullptr);
    // RGB24 keeps each pixel in 32 bits with the top byte unused. That is why BufferPixel masks
    // with 0xFFFFFF.
    EXPECT_EQ(cairo_image_surface_get_format(buffer), CAIRO_FORMAT_RGB24);
    EXPECT_EQ(cairo_image_surface_get_width(buffer), 120);
    EXPECT_EQ(cairo_image_surface_get_height(buffer), 90);

    GtkWidget* client = ClientWidget(w);
    ASSERT_TRUE(WaitUntil([&] { return guitest::ScreenPixel(client, 37, 21) == kRed; }));
    EXPECT_EQ(guitest::ScreenPixel(client, 36, 21), kBlue);
    EXPECT_EQ(guitest::ScreenPixel(client, 38, 21), kBlue);
    EXPECT_EQ(guitest::ScreenPixel(client, 37, 20), kBlue);
    EXPECT_EQ(guitest::ScreenPixel(client, 37, 22), kBlue);
    // The far corner 119,89 shows the buffer is not cropped on screen.
    EXPECT_EQ(guitest::ScreenPixel(client, 119, 89), kBlue);

    // Drawing outside paint shows without a new paint message, and stays.
    const int paints = r.Count(kMsgPaint);
    // Drawn outside any paint and pushed by PresentBackBuffer. No kMsgPaint is added, and the red
    // pixel from the earlier paint stays.
    guitest::FillRect(WindowBackBuffer(w), kGreen, 5, 5, 1, 1);
    PresentBackBuffer(w);
    ASSERT_TRUE(WaitUntil([&] { return guitest::ScreenPixel(client, 5, 5) == kGreen; }));
    EXPECT_EQ(r.Count(kMsgPaint), paints);
    EXPECT_EQ(guitest::ScreenPixel(client, 37, 21), kRed);
    DestroyWindow(w);
}

// Growing from 100x80 to 160x120 keeps the red 50x40 block from the one paint. Pixels outside it,
// old or new, read as white.
TEST(Window, ResizeKeepsBufferContentAndReportsTheNewSize)
{
    Recorder r;
    bool painted = false;
    r.handler = [&](Window* w, MessageId m, uintptr_t, intptr_t) {
        if (m == kMsgPaint && !painted) {  // draws once only: later paints show what the buffer kept
            guitest::FillRect(WindowBackBuffer(w), kRed, 0, 0, 50, 40);
            painted = true;
        }
        return false;
    };
    Window* w = guitest::MakeWindow(r, kStylePopup | kStyleVisible, 20, 20, 100, 80);
    ASSERT_TRUE(WaitUntil([&] { return painted; }));
    // MoveWindow moves and resizes in one call. The new size arrives through the loop as kMsgSize,
    // so the test waits for the 160x120 one.
    MoveWindow(w, 25, 25, 160, 120);
    ASSERT_TRUE(WaitUntil([&] {
        const Msg* s = r.Last(kMsgSize);
        return s && PointX(s->lParam) == 160 && PointY(s->lParam) == 120;
    }));
    int32_t width = 0, height = 0;
    GetClientSize(w, width, height);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 120);
    cairo_surface_t* buffer = WindowBackBuffer(w);
    EXPECT_EQ(cairo_image_surface_get_width(buffer), 160);
    EXPECT_EQ(guitest::BufferPixel(buffer, 10, 10), kRed);
    EXPECT_EQ(guitest::BufferPixel(buffer, 49, 39), kRed);
    EXPECT_EQ(guitest::BufferPixel(buffer, 150, 110), 0xFFFFFFu);  // new area: background
    // 99,10 lies inside the old 100-pixel width but outside the red block, so it shows the
    // background as well.
    EXPECT_EQ(guitest::BufferPixel(buffer, 99, 10), 0xFFFFFFu);
    DestroyWindow(w);
}

// A 100x100 bordered popup has a 98x98 client area, one pixel of border on each side. The border
// reads black at 0,0 and 99,50 on the toplevel widget, and the client inside reads white.
TEST(Window, PopupIsUndecoratedAndBorderSurroundsTheClientArea)
{
    Recorder r1, r2;
    Window* titled = guitest::MakeWindow(r1, kStyleOverlapped, 0, 0, 100, 100);
    Window* popup = guitest::MakeWindow(r2, kStylePopup | kStyleBorder | kStyleVisible, 300, 200, 100, 100);
    EXPECT_TRUE(gtk_window_get_decorated(GTK_WINDOW(WindowWidget(titled))));
    EXPECT_FALSE(gtk_window_get_decorated(GTK_WINDOW(WindowWidget(popup))));
    // Created without kStyleVisible, the titled window stays hidden.
    EXPECT_FALSE(IsWindowVisible(titled));
    EXPECT_TRUE(IsWindowVisible(popup));

    ASSERT_TRUE(WaitUntil([&] { return r2.Count(kMsgPaint) > 0; }));
    int32_t width = 0, height = 0;
    GetClientSize(popup, width, height);
    EXPECT_EQ(width, 98);
    EXPECT_EQ(height, 98);
    GtkWidget* frame = WindowWidget(popup);
    // The test waits for the border pixel rather than reading it at once, since the screen shows
    // it only after the frame is drawn.
    ASSERT_TRUE(WaitUntil([&] { return guitest::ScreenPixel(frame, 0, 0) == 0; }));
    EXPECT_EQ(guitest::ScreenPixel(frame, 99, 50), 0u);
    EXPECT_EQ(guitest::ScreenPixel(frame, 50, 50), 0xFFFFFFu);
    const Rect rect = GetWindowRect(popup);
    EXPECT_EQ(rect.x, 300);
    EXPECT_EQ(rect.y, 200);

    SetWindowTitle(titled, "Viewer TALV");
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(WindowWidget(titled))), "Viewer TALV");
    DestroyWindow(titled);
    DestroyWindow(popup);
}

TEST(Window, ScreenSizedPopupCoversTheScreen)
{
    const int32_t sw = GetSystemMetric(Metric::ScreenWidth);
    const int32_t sh = GetSystemMetric(Metric::ScreenHeight);
    ASSERT_GT(sw, 0);
    ASSERT_GT(sh, 0);
    EXPECT_LE(GetSystemMetric(Metric::FullScreenWidth), sw);
    // The full-screen height plus a caption must fit in the screen height.
    EXPECT_LE(GetSystemMetric(Metric::FullScreenHeight) + GetSystemMetric(Metric::CaptionHeight), sh);
    Recorder r;
    // A screen-sized popup at 0,0 must get the whole screen size in kMsgSize and stay at the
    // origin.
    Window* w = guitest::MakeWindow(r, kStylePopup | kStyleVisible, 0, 0, sw, sh);
    ASSERT_TRUE(WaitUntil([&] {
        const Msg* s = r.Last(kMsgSize);
        return s && PointX(s->lParam) == sw && PointY(s->lParam) == sh;
    }));
    const Rect rect = GetWindowRect(w);
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 0);
    DestroyWindow(w);
}

TEST(Window, OwnedWindowGoesWithItsOwner)
{
    Recorder r1, r2;
    Window* owner = guitest::MakeWindow(r1, kStyleOverlapped, 0, 0, 100, 100);
    WindowCreate c;
    c.proc = guitest::RecordingProc;
    c.data = &r2;
    c.owner = owner;
    // Only proc, data and owner are set, and the rest of WindowCreate is left as it is. Destroying
    // the owner destroys this window, which gets exactly one kMsgDestroy.
    Window* owned = CreateWindow(c);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_EQ(r2.Count(kMsgDestroy), 1);
}

// GTK input events become our messages with our key codes and key state.
class Input : public ::testing::Test {
   protected:
    void SetUp() override
    {
        w = guitest::MakeWindow(r, kStylePopup | kStyleVisible, 10, 10, 80, 60);
        ASSERT_TRUE(WaitUntil([&] { return r.Count(kMsgPaint) > 0; }));
        // After the first paint, every queued message is dropped, so each test sees only what its
        // own events queue.
        DropMessages(nullptr);
    }
    void TearDown() override { DestroyWindow(w); }

    // Key events go to the toplevel widget without a hardware code or device, unlike
    // guitest::PressKey. Button and the other events below go to the client widget, whose
    // coordinates the messages carry.
    void Key(guint keyval, guint state)
    {
        GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
        e->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(WindowWidget(w))));
        e->key.keyval = keyval;
        e->key.state = state;
        gtk_widget_event(WindowWidget(w), e);
        gdk_event_free(e);
    }
    void Button(GdkEventType type, guint button, double x, double y, guint state)
    {
        GdkEvent* e = gdk_event_new(type);
        e->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(ClientWidget(w))));
        e->button.button = button;
        e->button.x = x;
        e->button.y = y;
        e->button.state = state;
        gtk_widget_event(ClientWidget(w), e);
        gdk_event_free(e);
    }
    // Takes each queued message off the queue without dispatching it, so the recorder does not log
    // these.
    std::vector<Msg> Queued()
    {
        std::vector<Msg> out;
        Msg m;
        while (PeekMessage(m, true)) out.push_back(m);
        return out;
    }

    Recorder r;
    Window* w = nullptr;
};

// Letter keys give the upper-case letter as the key code, and F5 gives kKeyF1 + 4. Ctrl+Z gives
// char 26, and é gives a char 0xE9 with no key message. Modifier bits travel in lParam of both
// messages.
TEST_F(Input, KeysGiveKeyDownAndChar)
{
    struct Case {
        guint keyval;
        guint state;
        uint32_t key;  // kKeyNone: no key message
        uint32_t chr;  // 0: no char message
        uint32_t keys;
    } cases[] = {
        {GDK_KEY_Page_Down, GDK_SHIFT_MASK, kKeyPageDown, 0, kModShift},
        {GDK_KEY_Left, 0, kKeyLeft, 0, 0},
        {GDK_KEY_Escape, 0, kKeyEscape, 27, 0},
        {GDK_KEY_F5, GDK_CONTROL_MASK, kKeyF1 + 4, 0, kModControl},
        {GDK_KEY_a, 0, 'A', 'a', 0},
        {GDK_KEY_A, GDK_SHIFT_MASK, 'A', 'A', kModShift},
        {GDK_KEY_z, GDK_CONTROL_MASK, 'Z', 26, kModControl},
        {GDK_KEY_eacute, 0, kKeyNone, 0xE9, 0},
        {GDK_KEY_Return, 0, kKeyReturn, 13, 0},
    };
    for (const Case& c : cases) {
        Key(c.keyval, c.state);
        std::vector<Msg> got = Queued();
        std::vector<Msg> want;
        // When both are queued, the key message comes before the char.
        if (c.key != kKeyNone) want.push_back(Msg{w, kMsgKeyDown, c.key, c.keys});
        if (c.chr != 0) want.push_back(Msg{w, kMsgChar, c.chr, c.keys});
        ASSERT_EQ(got.size(), want.size()) << c.keyval;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].message, want[i].message) << c.keyval;
            EXPECT_EQ(got[i].wParam, want[i].wParam) << c.keyval;
            EXPECT_EQ(got[i].lParam, want[i].lParam) << c.keyval;
        }
    }
}

// GTK follows the second press of a double click with GDK_2BUTTON_PRESS. Only the double click is
// queued for that pair, so six events give five messages.
TEST_F(Input, DoubleClickReplacesTheSecondPress)
{
    Button(GDK_BUTTON_PRESS, 1, 10, 12, 0);
    Button(GDK_BUTTON_RELEASE, 1, 10, 12, GDK_BUTTON1_MASK);
    Button(GDK_BUTTON_PRESS, 1, 10, 12, 0);
    Button(GDK_2BUTTON_PRESS, 1, 10, 12, 0);
    Button(GDK_BUTTON_RELEASE, 1, 10, 12, GDK_BUTTON1_MASK);
    Button(GDK_BUTTON_PRESS, 3, -4, 70, GDK_CONTROL_MASK);
    const std::vector<Msg> got = Queued();
    const MessageId want[] = {kMsgLButtonDown, kMsgLButtonUp, kMsgLButtonDblClk, kMsgLButtonUp,
                              kMsgRButtonDown};
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].message, want[i]) << i;
    // wParam shows the button state after the event. The press reports the left button and the
    // release reports none, the reverse of the GDK state given.
    EXPECT_EQ(got[0].wParam, kModLeftButton);
    EXPECT_EQ(got[1].wParam, 0u);
    EXPECT_EQ(PointX(got[2].lParam), 10);
    EXPECT_EQ(PointY(got[2].lParam), 12);
    EXPECT_EQ(got[4].wParam, kModRightButton | kModControl);
    EXPECT_EQ(PointX(got[4].lParam), -4);  // outside the client area, as under capture
    EXPECT_EQ(PointY(got[4].lParam), 70);
}

// A scroll down gives one wheel message of minus one notch with Control in its key state. Three
// moves with Shift and button 1 held leave only the last, at x = 3.
TEST_F(Input, WheelAndMovesCarryKeyState)
{
    GdkEvent* e = gdk_event_new(GDK_SCROLL);
    e->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(ClientWidget(w))));
    e->scroll.direction = GDK_SCROLL_DOWN;
    e->scroll.state = GDK_CONTROL_MASK;
    e->scroll.x = 20;
    e->scroll.y = 30;
    gtk_widget_event(ClientWidget(w), e);
    gdk_event_free(e);
    for (int x = 1; x <= 3; ++x) {
        GdkEvent* m = gdk_event_new(GDK_MOTION_NOTIFY);
        m->motion.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(ClientWidget(w))));
        m->motion.x = x;
        m->motion.y = 2;
        m->motion.state = GDK_SHIFT_MASK | GDK_BUTTON1_MASK;
        gtk_widget_event(ClientWidget(w), m);
        gdk_event_free(m);
    }
    const std::vector<Msg> got = Queued();
    ASSERT_EQ(got.size(), 2u);  // moves in a row are merged into the last
    EXPECT_EQ(got[0].message, kMsgMouseWheel);
    EXPECT_EQ(WheelDelta(got[0].wParam), -kWheelDelta);
    EXPECT_EQ(WheelKeyState(got[0].wParam), kModControl);
    EXPECT_EQ(PointX(got[0].lParam), 20);
    EXPECT_EQ(got[1].message, kMsgMouseMove);
    EXPECT_EQ(got[1].wParam, kModShift | kModLeftButton);
    EXPECT_EQ(PointX(got[1].lParam), 3);
}

}  // namespace
