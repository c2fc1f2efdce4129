/*
 * Runs the zoom and pan commands on the graphics fixture, with the input loops replaced by
 * scripted queues of locator answers, input events and zoom-window answers. SetUp resets the zoom
 * state to a one-entry history, empties the queues and installs the scripted loops; TearDown puts
 * back empty loops. The fixture starts on the whole sheet, 0..1000 by 0..750. Show sets a window
 * whose height follows that 0.75 aspect, and Shown reads it back through transfo 1. On a 1000-wide
 * window, 1.25 units make a pixel, so the client-area centre (400, 300) falls on the world point
 * (500, 375).
 */
#include "korvane/shell/zoom.h"

#include <gtest/gtest.h>

#include <deque>

#include "../graphics/graphics_fixture.h"
#include "korvane/base/point_input.h"
#include "korvane/graphics/input_loops.h"
#include "korvane/shell/point_request.h"

namespace korvane {
namespace {

// Scripted answers of the input loops, taken in order.
std::deque<LocatorAnswer> gLocatorAnswers;
std::deque<InputEvent> gEvents;
std::deque<ZoomWindowAnswer> gZoomWindows;
// The call count and last shape let a test check how many points were asked for and with which
// cursor shape.
int32_t gLocatorCalls = 0;
int32_t gLastShape = -1;

void ScriptedLocator(int32_t shape, int32_t, int32_t, int32_t, LocatorAnswer& answer)
{
    ++gLocatorCalls;
    gLastShape = shape;
    // The answer is reset before the empty check, so a cancel comes back as a default answer
    // rather than the previous one.
    answer = LocatorAnswer{};
    if (gLocatorAnswers.empty()) return;  // a cancel
    answer = gLocatorAnswers.front();
    gLocatorAnswers.pop_front();
}

void ScriptedEvent(int32_t, InputEvent& event)
{
    event = InputEvent{};
    event.code = 3;  // a button release ends a drag
    // Once the queue is empty the release is returned, so PanByDrag stops when its scripted moves
    // run out.
    if (gEvents.empty()) return;
    event = gEvents.front();
    gEvents.pop_front();
}

void ScriptedZoomWindow(int32_t, ZoomWindowAnswer& answer)
{
    // An empty queue gives a default answer. The window-zoom test pushes one accepted answer for
    // each command.
    answer = ZoomWindowAnswer{};
    if (gZoomWindows.empty()) return;
    answer = gZoomWindows.front();
    gZoomWindows.pop_front();
}

// A click of the plan at a world point (the fixture maps 1.25 units to a pixel).
LocatorAnswer PlanClick(float wx, float wy, int32_t code = 1, int32_t transfo = 1)
{
    LocatorAnswer a;
    a.code = code;
    a.transfo = transfo;
    a.wx = wx;
    a.wy = wy;
    // The cast truncates: (500, 375) gives pixel (400, 300) and (100, 100) gives (80, 80).
    a.x = static_cast<int32_t>(wx / 1.25f);
    a.y = static_cast<int32_t>(wy / 1.25f);
    return a;
}

InputEvent Move(int32_t x, int32_t y)
{
    InputEvent e;
    // Code -1 marks a pointer move to pixel (x, y).
    e.code = -1;
    e.x = x;
    e.y = y;
    return e;
}

class ZoomTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        ResetZoomState();
        gLocatorAnswers.clear();
        gEvents.clear();
        gZoomWindows.clear();
        gLocatorCalls = 0;
        gLastShape = -1;
        // The scripted loops are installed only after the reset and the cleared queues, so no
        // command can read an answer left by an earlier test.
        SetInputLoops(InputLoops{ScriptedLocator, ScriptedEvent, ScriptedZoomWindow});
    }
    void TearDown() override
    {
        SetInputLoops(InputLoops{});
        GraphicsTest::TearDown();
    }
    // Sets the window as the sheet's aspect wants it (y max follows).
    static void Show(float xMin, float yMin, float xMax)
    {
        SelectTransfo(1);
        // A yMax of 0 is replaced by the height the sheet's aspect gives: a width of 300 gives
        // 225, and 1000 gives 750.
        FenetreRecord r{xMin, yMin, xMax, 0.0f};
        SetPlanFenetre(r);
    }
    static FenetreRecord Shown()
    {
        SelectTransfo(1);
        FenetreRecord r;
        GetFenetre(r);
        return r;
    }
};

void ExpectWindow(const FenetreRecord& r, float xMin, float yMin, float xMax, float yMax)
{
    EXPECT_NEAR(r.xMin, xMin, 1e-3f);
    EXPECT_NEAR(r.yMin, yMin, 1e-3f);
    EXPECT_NEAR(r.xMax, xMax, 1e-3f);
    EXPECT_NEAR(r.yMax, yMax, 1e-3f);
}

TEST_F(ZoomTest, TwentyOnePushesKeepTwentyWindowsAndTwentyBacksEndOnTheWholeSheet)
{
    // Window i (1..21) starts at 10 i: a zoom window of 80 pixels over the whole sheet.
    for (int32_t i = 1; i <= 21; ++i) {
        ZoomWindowAnswer a;
        a.accepted = 1;
        a.x1 = 8 * i, a.y1 = 8, a.x2 = 8 * i + 80, a.y2 = 68;
        gZoomWindows.push_back(a);
        // Showing the whole sheet before each command makes every pixel box map onto the same
        // sheet, so successive windows differ only in where they start.
        Show(0, 0, 1000);
        ViewCommand(9);
        EXPECT_NEAR(Shown().xMin, 10.0f * i, 1e-3f);
    }
    // The history is read from index 1 and holds at most 20 entries. After 21 pushes, windows[1]
    // is the second push (xMin 20) and windows[20] the last (210).
    EXPECT_EQ(gZoomHistory.count, 20);
    EXPECT_NEAR(gZoomHistory.windows[1].xMin, 20.0f, 1e-3f);  // the first window was dropped
    EXPECT_NEAR(gZoomHistory.windows[20].xMin, 210.0f, 1e-3f);
    // Each back lowers the count and shows windows[count]: back 1 shows 200, and back 18 reaches
    // count 2 and shows 30. At count 1 the whole sheet is shown rather than windows[1], and a
    // further back keeps the count at 1.
    for (int32_t back = 1; back <= 20; ++back) {
        ZoomCommand(-1, 400, 300);
        if (back <= 18) {
            EXPECT_NEAR(Shown().xMin, 10.0f * (21 - back), 1e-3f) << "back " << back;
        } else {
            ExpectWindow(Shown(), 0.0f, 0.0f, 1000.0f, 750.0f);
        }
    }
    EXPECT_EQ(gZoomHistory.count, 1);
}

TEST_F(ZoomTest, CommandsSetClampOrRefuseTheWindow)
{
    struct Case {
        const char* name;
        float xMin, yMin, xMax;  // window shown before (y max follows the sheet's aspect)
        int32_t fast;
        bool view;  // ViewCommand, else ZoomCommand at the centre of the client area
        int32_t code;
        float exMin, eyMin, exMax, eyMax;
        int32_t pushed;
    };
    // At the point (500, 375), code 1 halves the width and is pushed, while codes 2 and 3 change
    // the width by a tenth (1000 to 1100, 200 to 180) and push nothing. A step in is refused when
    // the height would fall under 10 (14 wide and 10.5 high would become 9.45 high). A halving is
    // refused when it would leave less than 1 unit of width. With fastZoom set, a step out grows
    // 700 to 900.
    const Case cases[] = {
        {"zoom x2 about the point", 0, 0, 1000, 0, false, 1, 250, 187.5f, 750, 562.5f, 1},
        {"zoom out by a step", 0, 0, 1000, 0, false, 2, -50, -37.5f, 1050, 787.5f, 0},
        {"fast zoom out by a step", 0, 0, 700, 1, false, 2, -100, -75, 800, 600, 0},
        {"zoom in by a step", 0, 0, 200, 0, false, 3, 10, 7.5f, 190, 142.5f, 0},
        {"zoom in under 10 high is refused", 0, 0, 14, 0, false, 3, 0, 0, 14, 10.5f, 0},
        {"zoom x2 under 1 wide is refused", 400, 300, 401, 0, false, 1, 400, 300, 401, 300.75f, 0},
        {"whole sheet", 100, 100, 300, 0, true, -1, 0, 0, 1000, 750, 1},
        {"zoom out x2 inside the sheet", 300, 200, 500, 0, true, 6, 200, 125, 600, 425, 1},
        {"zoom out x2 at the edge gives the sheet", 0, 0, 500, 0, true, 6, 0, 0, 1000, 750, 1},
        {"three times the sheet", 0, 0, 1000, 0, true, 7, -500, -375, 1500, 1125, 1},
        {"scroll left clamps at 0", 60, 0, 360, 0, true, 10, 0, 0, 300, 225, 1},
        {"scroll left", 600, 0, 900, 0, true, 10, 500, 0, 800, 225, 1},
        {"scroll right at the edge stays", 700, 0, 1000, 0, true, 11, 700, 0, 1000, 225, 1},
        {"scroll up clamps at the top", 0, 500, 300, 0, true, 12, 0, 525, 300, 750, 1},
        {"scroll down", 0, 300, 300, 0, true, 13, 0, 225, 300, 450, 1},
        {"unknown code does nothing", 0, 0, 300, 0, true, 4, 0, 0, 300, 225, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting for each case makes the history count start at 1 every time.
        ResetZoomState();
        gModeRecord.fastZoom = c.fast;
        Show(c.xMin, c.yMin, c.xMax);
        // The view codes push an entry even when the window ends unchanged (scroll right at the
        // edge), while code 4 pushes nothing. A scroll moves the window by a third of its side,
        // 100 across or 75 up and down for 300 by 225, and is held inside 0..1000 by 0..750. Zoom
        // out x2 from 0..500 ends on the whole sheet instead of going below 0.
        if (c.view)
            ViewCommand(c.code);
        else
            ZoomCommand(c.code, 400, 300);
        ExpectWindow(Shown(), c.exMin, c.eyMin, c.exMax, c.eyMax);
        EXPECT_EQ(gZoomHistory.count, 1 + c.pushed);
    }
}

TEST_F(ZoomTest, ZoomCommandOutsideThePlanDoesNothing)
{
    gTransfoTable.areaXMax = 0.5f;  // the plan takes the left half of the window
    // Pixel x 600 lies beyond the plan's area here, so ZoomCommand changes neither the window nor
    // the history.
    ZoomCommand(1, 600, 300);
    ExpectWindow(Shown(), 0, 0, 1000, 750);
    EXPECT_EQ(gZoomHistory.count, 1);
}

TEST_F(ZoomTest, WindowByTwoPoints)
{
    // Two points 5 units apart do nothing; a cancel does nothing; a wheel turn during
    // the first point zooms and the point is asked again.
    gLocatorAnswers = {PlanClick(100, 100), PlanClick(105, 300)};
    ViewCommand(1);
    ExpectWindow(Shown(), 0, 0, 1000, 750);
    gLocatorAnswers = {PlanClick(100, 100, 0)};
    ViewCommand(1);
    ExpectWindow(Shown(), 0, 0, 1000, 750);
    EXPECT_EQ(gZoomHistory.count, 1);

    gLocatorCalls = 0;
    // The wheel answer (code 7) arrives while the first point is being asked and zooms; the first
    // point is then asked again. That makes three locator calls in all, the last with shape 5.
    gLocatorAnswers = {PlanClick(500, 375, 7), PlanClick(100, 100), PlanClick(300, 200)};
    ViewCommand(1);
    EXPECT_EQ(gLocatorCalls, 3);
    EXPECT_EQ(gLastShape, 5);
    // The box of 200 x 100 about (200, 150) fills the drawing area across.
    ExpectWindow(Shown(), 100, 75, 300, 225);
    // Only the box window is pushed; the wheel zoom during the point request adds no entry.
    EXPECT_EQ(gZoomHistory.count, 2);

    // A box taller than wide fills it from top to bottom.
    ResetZoomState();
    Show(0, 0, 1000);
    gLocatorAnswers = {PlanClick(100, 100), PlanClick(120, 400)};
    ViewCommand(1);
    // The 20 by 300 box about (110, 250) keeps its height and widens to 400 to match the 0.75
    // aspect, giving -90..310.
    ExpectWindow(Shown(), -90, 100, 310, 400);
}

TEST_F(ZoomTest, CloseUpTwiceReturnsToTheExactWindow)
{
    Show(123.5f, 77.25f, 611.0f);
    const FenetreRecord before = Shown();
    // The count is set by hand to show that the close-up and its return leave the history as it
    // was.
    gZoomHistory.count = 3;
    ZoomAroundPoint(400, 300);
    const FenetreRecord close = Shown();
    // The close-up is 600 units wide whatever the width before it (487.5 here).
    EXPECT_NEAR(close.xMax - close.xMin, 600.0f, 1e-3f);
    EXPECT_EQ(gZoomHistory.closeUp, 1);
    // A second call, even at another pixel, restores the saved window bit for bit, which is why
    // EXPECT_EQ is used rather than EXPECT_NEAR.
    ZoomAroundPoint(10, 10);
    const FenetreRecord after = Shown();
    EXPECT_EQ(after.xMin, before.xMin);
    EXPECT_EQ(after.yMin, before.yMin);
    EXPECT_EQ(after.xMax, before.xMax);
    EXPECT_EQ(after.yMax, before.yMax);
    EXPECT_EQ(gZoomHistory.count, 3);
    // A window whose height was not set from the sheet's proportions (as a plan's
    // first window) comes back as exactly.
    SetFenetre(1, 0.0f, 1000.0f, 0.0f, 750.01f);
    ZoomAroundPoint(400, 300);
    ZoomAroundPoint(400, 300);
    const FenetreRecord first = Shown();
    EXPECT_EQ(first.xMax, 1000.0f);
    EXPECT_EQ(first.yMax, 750.01f);
    // Any zoom command clears the close-up.
    ZoomAroundPoint(400, 300);
    ZoomCommand(2, 400, 300);
    EXPECT_EQ(gZoomHistory.closeUp, 0);
}

TEST_F(ZoomTest, PanByDragMovesTheWindowEveryFifthMoveOrEveryMoveWhenFast)
{
    // Moves of 8 pixels (10 units) to the right; one outside the plan restarts the count.
    gTransfoTable.areaXMax = 0.9f;
    gEvents = {Move(100, 100), Move(108, 100), Move(790, 100), Move(100, 100), Move(108, 100),
               Move(116, 100), Move(124, 100), Move(132, 100), Move(140, 100)};
    // The move to pixel 790 lies beyond the area that ends at 0.9. The moves from 100 to 132 pan
    // once, by 32 pixels (40 units), and the move to 140 does not pan. The empty queue then ends
    // the drag with a release.
    PanByDrag();
    // Five moves inside from x = 100 to 132 pixels: the window moves 40 units left.
    ExpectWindow(Shown(), -40, 0, 960, 750);
    // The drag pushed no history entry.
    EXPECT_EQ(gZoomHistory.count, 1);

    // With fastZoom set, every move pans; Show first puts back the whole sheet.
    gModeRecord.fastZoom = 1;
    Show(0, 0, 1000);
    gEvents = {Move(100, 100), Move(100, 108), Move(100, 116)};
    PanByDrag();
    // Every move pans so that the first point stays under the cursor: 16 pixels, 20 units.
    ExpectWindow(Shown(), 0, -20, 1000, 730);
}

TEST_F(ZoomTest, AwaitInputServesTheViewKeysAndAnswersTheRest)
{
    struct Case {
        const char* name;
        LocatorAnswer answer;
        int32_t code, transfo, list;
        float windowWidth;  // after the request
    };
    LocatorAnswer listHit = PlanClick(0, 0, 1, 0);
    listHit.list = 3;
    LocatorAnswer listMessage = PlanClick(0, 0, 10, 0);
    listMessage.list = 7;
    LocatorAnswer arrow = PlanClick(500, 375, 256, 1);
    // Served keys (wheel, z, E, r) act on the window and come back with transfo 0: the wheel
    // changes the width by a tenth, z halves it and E takes the 600-wide close-up. Other keys,
    // arrows and plan clicks come back with transfo 1. A left click with list 3 comes back as
    // transfo 4, and code 10 keeps transfo 0 with its list.
    const Case cases[] = {
        {"click on the plan", PlanClick(500, 375), 1, 1, 0, 1000},
        {"cancel", PlanClick(500, 375, 0), 0, 1, 0, 1000},
        {"wheel forward zooms in", PlanClick(500, 375, 7), 7, 0, 0, 900},
        {"wheel backward zooms out", PlanClick(500, 375, 6), 6, 0, 0, 1100},
        {"z zooms about the point", PlanClick(500, 375, 'z'), 'z', 0, 0, 500},
        {"E takes a close-up", PlanClick(500, 375, 'E'), 'E', 0, 0, 600},
        {"r redraws", PlanClick(500, 375, 'r'), 'r', 0, 0, 1000},
        {"another key is answered", PlanClick(500, 375, 'Q'), 'Q', 1, 0, 1000},
        {"arrow key", arrow, 256, 1, 0, 1000},
        {"left click on the plan list", listHit, 1, 4, 3, 1000},
        {"list message", listMessage, 10, 0, 7, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetZoomState();
        Show(0, 0, 1000);
        gLocatorAnswers = {c.answer};
        // The -5 sentinels show that every answer writes all three outputs.
        int32_t transfo = 1, code = -5, list = -5;
        float x = 10.0f, y = 10.0f;
        AwaitInput(4, transfo, code, x, y, list);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(transfo, c.transfo);
        EXPECT_EQ(list, c.list);
        const FenetreRecord r = Shown();
        EXPECT_NEAR(r.xMax - r.xMin, c.windowWidth, 1e-3f);
        if (c.code == 1 && c.transfo == 1) {
            EXPECT_FLOAT_EQ(x, 500.0f);
            EXPECT_FLOAT_EQ(y, 375.0f);
        }
    }
}

TEST_F(ZoomTest, ScrollPanelAndZoomPanelRunTheirViewCommands)
{
    struct Case {
        int32_t transfo;
        float x, y;
        float exMin, eyMin;
    };
    // Transfo 12 splits its panel into quadrants by x and y below or above 1; each scroll moves
    // the 300 by 225 window by a third of its side, so 500 becomes 400 or 600 and 300 becomes 375
    // or 225. Transfo 5 runs the whole sheet or three times the sheet, and x 3.5 hits no command.
    const Case cases[] = {
        {12, 0.5f, 0.5f, 400, 300},   // scroll left
        {12, 1.5f, 0.5f, 600, 300},   // scroll right
        {12, 0.5f, 1.5f, 500, 375},   // scroll up
        {12, 1.5f, 1.5f, 500, 225},   // scroll down
        {5, 1.5f, 1.5f, 0, 0},        // whole sheet
        {5, 1.5f, 0.5f, -500, -375},  // three times the sheet
        {5, 3.5f, 0.5f, 500, 300},    // nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.transfo << " " << c.x << " " << c.y);
        // No reset is needed between cases, because Show sets the same starting window each time.
        Show(500, 300, 800);
        gLocatorAnswers = {PlanClick(c.x, c.y, 1, c.transfo)};
        int32_t transfo = 1, code = 0, list = 0;
        float x = 0.0f, y = 0.0f;
        AwaitInput(2, transfo, code, x, y, list);
        EXPECT_EQ(transfo, c.transfo);
        const FenetreRecord r = Shown();
        EXPECT_NEAR(r.xMin, c.exMin, 1e-3f);
        EXPECT_NEAR(r.yMin, c.eyMin, 1e-3f);
    }
}

TEST(ZoomWindowFit, TheRectangleTakesTheSheetsProportions)
{
    gTransfoTable.sheetWidth = 297.0f;
    gTransfoTable.sheetHeight = 210.0f;
    // The fit orders the corners, keeps the 200-pixel width and shrinks the height about its
    // centre, 250.
    ZoomWindowAnswer a{300, 400, 100, 100, 1};  // corners in any order
    FitZoomWindowToSheet(a);
    EXPECT_EQ(a.x1, 100);
    EXPECT_EQ(a.x2, 300);
    EXPECT_EQ(a.y2 - a.y1, 141);  // trunc(200 x 210 / 297)
    EXPECT_NEAR((a.y1 + a.y2) / 2.0, 250.0, 1.0);

    gTransfoTable.sheetWidth = 210.0f;
    gTransfoTable.sheetHeight = 297.0f;
    // This box is too wide for the upright sheet, so it keeps its 297 height and narrows to 210.
    ZoomWindowAnswer p{0, 0, 1000, 297, 1};
    FitZoomWindowToSheet(p);
    EXPECT_EQ(p.y1, 0);
    EXPECT_EQ(p.y2, 297);
    EXPECT_EQ(p.x2 - p.x1, 210);
}

TEST(PointReferenceLength, RaisedTo150OnlyBelowOne)
{
    const struct {
        float set, expected;
    } cases[] = {{0.0f, 150.0f}, {0.99f, 150.0f}, {1.0f, 1.0f}, {320.0f, 320.0f}, {-4.0f, 150.0f}};
    // Values under 1, zero and negatives included, become 150; values of 1 and above are kept.
    for (const auto& c : cases) {
        SetPointReferenceLength(c.set);
        RaisePointReferenceLength();
        EXPECT_FLOAT_EQ(PointReferenceLength(), c.expected) << c.set;
    }
}

}  // namespace
}  // namespace korvane
