// Korvane end to end on a demo plan, driven with xdotool: a zoom window around a
// wall, a step in and a step out with the wheel, a scroll with an arrow key, back
// through the history to the whole sheet, then a zoom about the cursor and a pan
// by dragging with the middle button. Each view is checked on the screen by the
// run of wall pixels on one row of the plan.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/desktop.h"
#include "support/korvane_on_demo.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using fixtures::Screen;
using fixtures::WaitFor;
using fixtures::WindowWithName;
using fixtures::Xdo;

namespace {

// The toolbar of the interactive mode, in order: 'b' a button, 's' a separator;
// buttons and separators measure 37 and 14 pixels with the default theme, the
// first button's centre lies 21 pixels from the window's left edge.
constexpr const char* kToolbar = "bbbbbsbsbbbsbbbsbbsbbbbbbsbsbsbbsb";
constexpr int kToolY = 20;

// The centre of the toolbar's entry (from 1).
int ToolX(int entry)
{
    int x = 21 - 37;
    for (int i = 0; i < entry; ++i) x += kToolbar[i] == 'b' ? 37 : 14;
    return x;
}
constexpr int kLoadEtude = 2;
constexpr int kZoomWindow = 20;

// The demo plan B010042_01 on the whole sheet (A3 at 1/100, 1280 x 1024 screen):
// this row crosses the lower-left room below the window of its outer wall and
// the door of the interior wall: the outer wall, the interior wall (the second
// run of wall pixels) and the outer wall on the right.
constexpr int kRow = 640;
// The zoom window is centred a little lower on the interior wall, so that the
// row still crosses the wall once zoomed.
constexpr int kZoomRow = 650;
// Below the curved wall the outer wall on the right runs straight: on the whole
// sheet along this row, and once "z" has centred (kZoomX, kRow) and zoomed twice,
// along the second row (20 sheet rows lower, 40 below the view's middle).
constexpr int kStraightWallRow = 660;
constexpr int kZoomedStraightWallRow = 577;
// Near enough the outer wall on the right that it stays left of the plan list
// once zoomed twice about this column.
constexpr int kZoomX = 800;

bool IsWall(uint32_t c)
{
    return ((c >> 16) & 0xFF) > 150 && ((c >> 8) & 0xFF) > 150 && (c & 0xFF) > 150;
}

struct WallRun {
    int left = -1, width = 0;
    int Centre() const { return left + width / 2; }
    bool operator==(const WallRun&) const = default;
};

// The runs of wall pixels along the row, left of the plan list. Walls are filled
// grey: runs of white alone (a line of the page frame along the row) and runs of
// one or two pixels (the strokes of the page frame's texts) are not walls.
std::vector<WallRun> WallRuns(const Screen& s, int row = kRow)
{
    std::vector<WallRun> runs;
    if (s.width == 0) return runs;
    bool grey = false;  // the last run holds a pixel that is not white
    const auto dropNonWall = [&] {
        if (!runs.empty() && (runs.back().width < 3 || !grey)) runs.pop_back();
    };
    for (int x = 0; x < 940; ++x) {
        const uint32_t c = s.At(x, row);
        if (!IsWall(c)) continue;
        if (!runs.empty() && runs.back().left + runs.back().width == x) {
            ++runs.back().width;
        } else {
            dropNonWall();
            runs.push_back({x, 1});
            grey = false;
        }
        grey = grey || (c & 0xFFFFFF) != 0xFFFFFF;
    }
    dropNonWall();
    return runs;
}

class ZoomOnDemo : public fixtures::KorvaneOnDemoTest {
   protected:
    ZoomOnDemo() : KorvaneOnDemoTest("e2e-zoom") {}
    // The runs once the screen shows a view that passes the test (the plan is
    // redrawn after each step).
    std::vector<WallRun> RunsWhen(const std::string& name,
                                  const std::function<bool(const std::vector<WallRun>&)>& test,
                                  int row = kRow)
    {
        std::vector<WallRun> runs;
        WaitFor(
            [&] {
                runs = WallRuns(Shot(name), row);
                return test(runs);
            },
            8000);
        return runs;
    }
};

}  // namespace

TEST_F(ZoomOnDemo, ZoomWindowStepsScrollBackAndPan)
{
    // Study 01/0042: its first plan opens on the whole sheet.
    Xdo("mousemove " + std::to_string(ToolX(kLoadEtude)) + " " + std::to_string(kToolY) + " click 1");
    ASSERT_TRUE(WaitFor([] { return !WindowWithName("Chargement d").empty(); })) << "no study dialog";
    Xdo("type --delay 50 01/0042");
    Xdo("key Return");
    ASSERT_TRUE(WaitFor([] { return !WindowWithName("^Liste$").empty(); })) << "no plan list";
    const auto threeWalls = [](const std::vector<WallRun>& r) { return r.size() == 3; };
    const std::vector<WallRun> sheet = RunsWhen("zoom-0-sheet.png", threeWalls);
    ASSERT_EQ(sheet.size(), 3u) << "no plan on the sheet";
    const WallRun wall = sheet[1];
    EXPECT_LT(wall.width, 12);
    const std::vector<WallRun> sheetLow = WallRuns(Shot("zoom-0-sheet-low.png"), kStraightWallRow);
    ASSERT_FALSE(sheetLow.empty()) << "no outer wall below the curved one";

    // A zoom window (a quarter of the window's width) about the interior wall:
    // the wall alone is in view, several times wider, about the middle.
    Xdo("mousemove " + std::to_string(ToolX(kZoomWindow)) + " " + std::to_string(kToolY) + " click 1");
    Xdo("mousemove " + std::to_string(wall.Centre() - 20) + " " + std::to_string(kZoomRow));
    Xdo("mousemove " + std::to_string(wall.Centre()) + " " + std::to_string(kZoomRow) + " click 1");
    const auto oneWideWall = [&](const std::vector<WallRun>& r) {
        return r.size() == 1 && r[0].width >= 3 * wall.width;
    };
    const std::vector<WallRun> zoomed = RunsWhen("zoom-1-window.png", oneWideWall);
    ASSERT_TRUE(oneWideWall(zoomed)) << "the zoom window did not enlarge the wall";
    EXPECT_NEAR(zoomed[0].Centre(), 640, 80);

    // The wheel: a step in widens the wall, a step out narrows it again.
    Xdo("mousemove 640 " + std::to_string(kRow) + " click 4");
    const std::vector<WallRun> stepIn = RunsWhen("zoom-2-in.png", [&](const std::vector<WallRun>& r) {
        return r.size() == 1 && r[0].width > zoomed[0].width;
    });
    ASSERT_EQ(stepIn.size(), 1u);
    EXPECT_GT(stepIn[0].width, zoomed[0].width);
    Xdo("click 5");
    const std::vector<WallRun> stepOut = RunsWhen("zoom-3-out.png", [&](const std::vector<WallRun>& r) {
        return r.size() == 1 && r[0].width < stepIn[0].width;
    });
    ASSERT_EQ(stepOut.size(), 1u);
    EXPECT_LT(stepOut[0].width, stepIn[0].width);

    // The right arrow scrolls by a third of the view: the wall moves left, as wide.
    Xdo("key Right");
    const std::vector<WallRun> scrolled = RunsWhen("zoom-4-right.png", [&](const std::vector<WallRun>& r) {
        return r.size() == 1 && r[0].Centre() < stepOut[0].Centre() - 300;
    });
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_LT(scrolled[0].Centre(), stepOut[0].Centre() - 300);
    EXPECT_NEAR(scrolled[0].width, stepOut[0].width, 1);

    // Back: the steps were not pushed, so "a" shows the zoom window again, exactly,
    // and a second "a" the whole sheet.
    Xdo("key a");
    const std::vector<WallRun> back = RunsWhen(
        "zoom-5-back.png", [&](const std::vector<WallRun>& r) { return r.size() == 1 && r[0] == zoomed[0]; });
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], zoomed[0]);
    Xdo("key a");
    EXPECT_EQ(RunsWhen("zoom-6-sheet.png", [&](const std::vector<WallRun>& r) { return r == sheet; }), sheet);

    // "z" zooms twice about the cursor; a drag with the middle button pans the plan by the drag.
    Xdo("mousemove " + std::to_string(kZoomX) + " " + std::to_string(kRow));
    Xdo("key z");
    const std::vector<WallRun> twice = RunsWhen(
        "zoom-7-twice.png",
        [&](const std::vector<WallRun>& r) {
            return !r.empty() && 2 * r.back().width >= 3 * sheetLow.back().width;
        },
        kZoomedStraightWallRow);
    ASSERT_FALSE(twice.empty());
    const WallRun right = twice.back();
    EXPECT_NEAR(right.width, 2 * sheetLow.back().width, 3);
    Xdo("mousemove 600 700 mousedown 2");
    Xdo("mousemove 500 700");
    Xdo("mousemove 400 700");
    Xdo("mouseup 2");
    const std::vector<WallRun> panned = RunsWhen(
        "zoom-8-pan.png",
        [&](const std::vector<WallRun>& r) {
            return !r.empty() && std::abs(r.back().Centre() - (right.Centre() - 200)) <= 2;
        },
        kZoomedStraightWallRow);
    ASSERT_FALSE(panned.empty());
    EXPECT_NEAR(panned.back().Centre(), right.Centre() - 200, 2);
    EXPECT_EQ(panned.back().width, right.width);
    EXPECT_TRUE(Alive());
}
