// The locator, wait and zoom-window loops on the real message queue.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <vector>

#include "fixtures/scoped_seam.h"
#include "korvane/graphics/graphics_fixture.h"
#include "korvane/graphics/input_loops.h"
#include "platform/app/dialog.h"
#include "platform/app/loop.h"
#include "platform/app/window.h"
#include "platform/ui/controls.h"

namespace korvane {
namespace {

int32_t gPlanRedraws = 0;
void CountingRedraw()
{
    ++gPlanRedraws;
}

// Messages of the program itself at a client point (y down, 600 pixels high),
// queued once the next loop waits.
std::vector<plat::Msg> gStaged;

gboolean PostStaged(gpointer)
{
    // The loop drops waiting input when it starts: post once it waits.
    if (InputLoopDepth() == 0) return G_SOURCE_CONTINUE;
    for (const plat::Msg& m : gStaged) plat::PostMessage(m.window, m.message, m.wParam, m.lParam);
    gStaged.clear();
    return G_SOURCE_REMOVE;
}

void Post(plat::MessageId message, int32_t x = 0, int32_t y = 0, uintptr_t wParam = 0)
{
    if (gStaged.empty()) g_timeout_add(10, PostStaged, nullptr);
    gStaged.push_back(plat::Msg{nullptr, message, wParam, plat::PackPoint(x, y)});
}

void PostStagedTo(plat::Window* window, plat::MessageId message, uintptr_t wParam, intptr_t lParam)
{
    if (gStaged.empty()) g_timeout_add(10, PostStaged, nullptr);
    gStaged.push_back(plat::Msg{window, message, wParam, lParam});
}

// A modeless tool window with a list of three entries and a button, as the
// shell's plan list; it logs the commands it receives.
constexpr const char* kListWindowUi = R"(<interface>
  <object class="GtkListStore" id="entries"><columns><column type="gchararray"/></columns></object>
  <object class="GtkWindow" id="dialog">
    <property name="title">Liste</property>
    <child>
      <object class="GtkBox">
        <property name="orientation">vertical</property>
        <child><object class="GtkButton" id="1"><property name="label">OK</property></object></child>
        <child><object class="GtkTreeView" id="1022"><property name="model">entries</property></object></child>
      </object>
    </child>
  </object>
</interface>)";
constexpr int32_t kListControl = 1022;
std::vector<uintptr_t> gListCommands;
plat::Window* gListWindow = nullptr;

intptr_t ListWindowProc(plat::Window*, uint32_t message, uintptr_t wParam, intptr_t)
{
    if (message == plat::kMsgCommand) gListCommands.push_back(wParam);
    return 0;
}

void TestLoopWindows(LoopWindows& windows)
{
    windows.modeless[2] = gListWindow;
    windows.planList = gListWindow;
    windows.planListControl = kListControl;
}

class Locator : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        plat::DropMessages(nullptr);
        gPlanRedraws = 0;
        SetInputLoops(InputLoops{});
    }

    fixtures::ScopedSeam<SetPlanRedraw> redraw_{CountingRedraw};
};

TEST_F(Locator, MovesDrawOverTheSavedPictureAndAClickAnswersThePoint)
{
    SetCursorSizeWord(80);
    for (int i = 0; i < 5; ++i) Post(plat::kMsgKeyDown, 0, 0, 45);
    Post(plat::kMsgKeyDown, 0, 0, '5');  // digits are ignored
    for (int i = 0; i < 10; ++i) Post(plat::kMsgMouseMove, 100 + 10 * i, 200);
    Post(plat::kMsgLButtonDown, 200, 200);
    LocatorAnswer answer;
    GdiRequestLocator(2, 0, 0, 0, answer);
    EXPECT_EQ(answer.code, 1);
    EXPECT_EQ(answer.x, 200);
    EXPECT_EQ(answer.y, 400);
    EXPECT_EQ(answer.transfo, 1);
    EXPECT_FLOAT_EQ(answer.wx, 250.0f);
    EXPECT_FLOAT_EQ(answer.wy, 500.0f);
    EXPECT_EQ(answer.list, -1);
    EXPECT_EQ(CursorSizeWord(), 120);  // 80 + 5 x 10, held at 120
    EXPECT_EQ(gPlanRedraws, 0);        // the mouse moves never redraw the plan
    EXPECT_EQ(InputLoopDepth(), 0);
}

TEST_F(Locator, EndingMessagesGiveTheirCodes)
{
    struct Case {
        plat::MessageId message;
        uintptr_t wParam;
        int32_t shape;
        int32_t code;
    };
    const Case cases[] = {
        {plat::kMsgRButtonDown, 0, 4, 0},
        {plat::kMsgMButtonDown, 0, 4, 2},
        {plat::kMsgMouseWheel, plat::PackWheel(plat::kWheelDelta, 0), 4, 7},
        {plat::kMsgMouseWheel, plat::PackWheel(-plat::kWheelDelta, 0), 4, 6},
        {plat::kMsgKeyDown, plat::kKeyEscape, 4, 0},
        {plat::kMsgKeyDown, plat::kKeyUp, 4, 255},
        {plat::kMsgKeyDown, plat::kKeyRight, 4, 258},
        {plat::kMsgKeyDown, plat::kKeyPageDown, 4, 260},
        {plat::kMsgKeyDown, 'A', 505, 65},
        {plat::kMsgCommand, 3017, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message << " " << c.wParam);
        Post(plat::kMsgKeyDown, 0, 0, '7');  // ignored
        Post(c.message, 300, 300, c.wParam);
        LocatorAnswer answer;
        GdiRequestLocator(c.shape, 0, 10, 10, answer);
        EXPECT_EQ(answer.code, c.code);
    }
    EXPECT_EQ(gZoomState.menuCommand, 3017);

    // A quit request ends the input as a cancel.
    plat::PostQuitMessage(0);
    LocatorAnswer answer;
    answer.code = 9;
    GdiRequestLocator(4, 0, 10, 10, answer);
    EXPECT_EQ(answer.code, 0);
    plat::ResetQuitRequest();
    plat::DropMessages(nullptr);
}

TEST_F(Locator, WaitEventAnswersOneEvent)
{
    const struct {
        plat::MessageId message;
        uintptr_t wParam;
        int32_t code;
    } cases[] = {
        {plat::kMsgMouseMove, 0, -1},
        {plat::kMsgLButtonDown, 0, 1},
        {plat::kMsgLButtonUp, 0, 3},
        {plat::kMsgRButtonDown, 0, 0},
        {plat::kMsgRButtonUp, 0, 4},
        {plat::kMsgMButtonDown, 0, 2},
        {plat::kMsgMButtonUp, 0, 5},
        {plat::kMsgKeyDown, 'A', 65},
        {plat::kMsgKeyDown, plat::kKeyEscape, 0},
        {plat::kMsgCommand, 3018, 0},
    };
    for (const auto& c : cases) {
        Post(c.message, 40, 100, c.wParam);
        InputEvent event;
        GdiWaitEvent(2, event);
        EXPECT_EQ(event.code, c.code) << c.message;
        if (c.message == plat::kMsgMouseMove) {
            EXPECT_EQ(event.x, 40);
            EXPECT_EQ(event.y, 500);
        }
    }
}

TEST_F(Locator, ModelessWindowsGetTheirMessagesAndAListClickAnswersTheItem)
{
    gListCommands.clear();
    gListWindow = plat::CreateDialogFromTemplate(kListWindowUi, nullptr, ListWindowProc);
    ASSERT_NE(gListWindow, nullptr);
    for (const char* name : {"B01_01", "B01_02", "B01_03"})
        plat::ListBoxAddString(gListWindow, kListControl, name);
    plat::ListBoxSetSelection(gListWindow, kListControl, 2);
    fixtures::ScopedSeam<SetLoopWindowsSource> windows(TestLoopWindows);
    const intptr_t selChange = plat::kNotifySelChange;

    // The window's own command goes to it and the point is still asked.
    PostStagedTo(gListWindow, plat::kMsgCommand, 1, 0);
    Post(plat::kMsgLButtonDown, 200, 200);
    LocatorAnswer answer;
    GdiRequestLocator(4, 0, 10, 10, answer);
    EXPECT_EQ(answer.code, 1);
    EXPECT_EQ(answer.list, -1);
    EXPECT_EQ(gListCommands, std::vector<uintptr_t>{1});

    // A click on the third entry answers item 3; the window does not get it
    // (its entry would open another plan under the loop).
    PostStagedTo(gListWindow, plat::kMsgCommand, kListControl, selChange);
    GdiRequestLocator(4, 0, 10, 10, answer);
    EXPECT_EQ(answer.code, 1);
    EXPECT_EQ(answer.list, 3);
    PostStagedTo(gListWindow, plat::kMsgCommand, kListControl, selChange);
    InputEvent event;
    GdiWaitEvent(2, event);
    EXPECT_EQ(event.code, 1);
    EXPECT_EQ(event.list, 3);
    PostStagedTo(gListWindow, plat::kMsgCommand, kListControl, selChange);
    ZoomWindowAnswer zoom;
    GdiRequestZoomWindow(8, zoom);
    EXPECT_EQ(zoom.accepted, 0);
    EXPECT_EQ(gListCommands, std::vector<uintptr_t>{1});
    EXPECT_EQ(gPlanRedraws, 0);

    plat::DestroyWindow(gListWindow);
    gListWindow = nullptr;
}

TEST_F(Locator, ZoomWindowFollowsTheCursorAndTakesTheSheetsProportions)
{
    // Divisor 8 on an 800-pixel window: a rectangle of 100 x 75 about the click.
    Post(plat::kMsgMouseMove, 350, 250);
    Post(plat::kMsgLButtonDown, 400, 300);
    ZoomWindowAnswer answer;
    GdiRequestZoomWindow(8, answer);
    EXPECT_EQ(answer.accepted, 1);
    EXPECT_EQ(answer.x1, 350);
    EXPECT_EQ(answer.x2, 450);
    EXPECT_EQ(answer.y2 - answer.y1, 75);
    EXPECT_EQ(gPlanRedraws, 0);

    // The middle button enters resize mode: the width grows with the cursor from there.
    Post(plat::kMsgMButtonDown, 400, 300);
    Post(plat::kMsgMouseMove, 500, 300);
    Post(plat::kMsgLButtonDown, 700, 100);
    GdiRequestZoomWindow(8, answer);
    EXPECT_EQ(answer.x1, 300);
    EXPECT_EQ(answer.x2, 500);

    Post(plat::kMsgRButtonDown, 400, 300);
    GdiRequestZoomWindow(8, answer);
    EXPECT_EQ(answer.accepted, 0);
}

}  // namespace
}  // namespace korvane
