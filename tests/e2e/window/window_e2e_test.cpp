// Korvane end to end on a demo install, driven like a user with xdotool on the
// test display: start, list a study, open a plan, look at the screen, change
// the calque, the paper format and the scale, copy then delete a plan file, and
// end on the session's signal.
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/desktop.h"
#include "support/korvane_on_demo.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using fixtures::Screen;
using fixtures::Shell;
using fixtures::WaitFor;
using fixtures::WindowWithName;
using fixtures::Xdo;

namespace {

bool IsRed(uint32_t c)
{
    return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80;
}
bool IsWhite(uint32_t c)
{
    return c == 0xFFFFFF;
}
bool IsBlack(uint32_t c)
{
    return c == 0x000000;
}

// Toolbar buttons: their centres on the 1280-pixel wide window at the top left
// of the screen (the toolbar's layout with the default theme).
constexpr int kToolY = 20;
constexpr int kLoadEtudeX = 58;
constexpr int kCopyX = 470;
constexpr int kDeleteX = 396;
constexpr int kFormatX = 948;
constexpr int kScaleX = 985;
constexpr int kComboX = 1075;

class KorvaneOnDemo : public fixtures::KorvaneOnDemoTest {
   protected:
    KorvaneOnDemo() : KorvaneOnDemoTest("e2e-window") {}
    void SetUp() override
    {
        KorvaneOnDemoTest::SetUp();
        main_ = WindowWithName("^Viewer TALV$");
    }
    // The program, asked to end, ends by itself within ten seconds and in order
    // (status 0); each look at it follows a step (which waits); one that still
    // runs then is killed.
    void ExpectEndsInOrder(const std::function<void()>& step)
    {
        int status = -1;
        bool ended = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ended && std::chrono::steady_clock::now() < until) {
            step();
            ended = waitpid(pid_, &status, WNOHANG) == pid_;
        }
        if (!ended) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        EXPECT_TRUE(ended);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    std::string main_;
};

}  // namespace

TEST_F(KorvaneOnDemo, ListOpenLookChangeSheetCopyAndDelete)
{
    // The empty window is white once its first paint is on the screen (on a
    // loaded machine that can take more than the start's pause).
    EXPECT_TRUE(WaitFor([&] {
        const Screen empty = Shot("e2e-0-start.png");
        return empty.width > 0 && IsWhite(empty.At(640, 600));
    }));

    // Study 01/0042: its list, and its first plan opens.
    Xdo("mousemove " + std::to_string(kLoadEtudeX) + " " + std::to_string(kToolY) + " click 1");
    ASSERT_TRUE(WaitFor([] { return !WindowWithName("Chargement d").empty(); })) << "no study dialog";
    Xdo("type --delay 50 01/0042");
    Xdo("key Return");
    ASSERT_TRUE(WaitFor([] { return !WindowWithName("^Liste$").empty(); })) << "no plan list";
    ASSERT_TRUE(WaitFor([&] { return IsBlack(Shot("e2e-1-opened.png").At(640, 500)); })) << "no sheet";

    // The sheet is drawn in its colour; the plan's text zone (red frame, white
    // ground) sits at its lower left, 1000 to 3900 by 3500 to 4500 on an A3 at 1/100.
    const Screen opened = Shot("e2e-1-opened.png");
    EXPECT_TRUE(IsBlack(opened.At(640, 500)));
    EXPECT_GT(opened.Count(0, 800, 260, 1000, IsRed), 100);
    EXPECT_GT(opened.Count(0, 800, 260, 1000, IsWhite), 1000);
    const auto a3 = opened.Span(800, 1000, IsRed);
    // The plan's walls are drawn in light lines above the zone.
    const auto light = [](uint32_t c) {
        return ((c >> 16) & 0xFF) > 150 && ((c >> 8) & 0xFF) > 150 && (c & 0xFF) > 150;
    };
    EXPECT_GT(opened.Count(0, 600, 700, 900, light), 1000);

    // The calque combo: a plan without listed calques offers "--", which does nothing.
    Xdo("mousemove " + std::to_string(kComboX) + " " + std::to_string(kToolY) + " click 1");
    Xdo("key Escape");
    EXPECT_TRUE(Alive());

    // Paper format: upright A4, the one above A3 in the dialog.
    Xdo("mousemove " + std::to_string(kFormatX) + " " + std::to_string(kToolY) + " click 1");
    ASSERT_TRUE(WaitFor([] { return !WindowWithName("Choix du format").empty(); })) << "no format dialog";
    Xdo("key Up Tab Return");
    ASSERT_TRUE(WaitFor([] { return WindowWithName("Choix du format").empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const Screen upright = Shot("e2e-2-format.png");
    const auto a4 = upright.Span(800, 1010, IsRed);
    ASSERT_GE(a4.first, 0);
    EXPECT_GT(a4.first, a3.first + 200);  // the sheet is narrower, centred: the zone moved right

    // Scale 1/200 (the plan is at 1/100): the zone, fixed in plan units, is half as wide.
    Xdo("mousemove " + std::to_string(kScaleX) + " " + std::to_string(kToolY) + " click 1");
    ASSERT_TRUE(WaitFor([] { return !WindowWithName("^Echelle$").empty(); })) << "no scale dialog";
    Xdo("key ctrl+a");
    Xdo("type --delay 50 200");
    Xdo("key Return");
    ASSERT_TRUE(WaitFor([] { return WindowWithName("^Echelle$").empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const Screen scaled = Shot("e2e-3-scale.png");
    const auto half = scaled.Span(60, 1010, IsRed);  // the plan moved to the middle of the sheet
    ASSERT_GE(half.first, 0);
    EXPECT_NEAR(half.second - half.first, (a4.second - a4.first) / 2, 6);
    // The scale change re-centres the plan on the sheet: its walls (their grey
    // fill), left of the plan list, lie about the middle of the window, across
    // which the sheet is centred. The centred box is the drawing's extents, which
    // also hold the labels and dimensions round the walls (a label stands right
    // of the curved wall): the walls lie within a few millimetres of the middle.
    // The page frame is left out: the file name up the sheet's left edge (within
    // 30 pixels of its frame) and the title block at the sheet's foot. The fill
    // is an area of its grey, two pixels square at the least: a lone pixel of
    // that grey may be the smoothed edge of a letter (the note's, drawn by cairo 1.18).
    const auto wallFill = [&](int x, int y) {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                if ((scaled.At(x + dx, y + dy) & 0xFFFFFF) != 0xC0C0C0) return false;
        return true;
    };
    int sheetLeft = 0;
    for (int x = 0; x < 940; ++x)
        if (IsWhite(scaled.At(x, 300))) {
            sheetLeft = x;
            break;
        }
    int left = -1, right = -1;
    for (int y = 60; y < scaled.height * 4 / 5; ++y)
        for (int x = sheetLeft + 30; x < 940; ++x)
            if (wallFill(x, y)) {
                if (left < 0 || x < left) left = x;
                right = std::max(right, x + 1);
            }
    ASSERT_GE(left, 0);
    EXPECT_NEAR((left + right) / 2, scaled.width / 2, 24);

    // Copy the plan file under a new name in a new folder, then delete the plan shown.
    const fs::path copy = dir_ / "copies" / "B010042_09";
    fs::create_directories(copy.parent_path());
    Xdo("mousemove " + std::to_string(kCopyX) + " " + std::to_string(kToolY) + " click 1");
    ASSERT_TRUE(WaitFor([] { return !WindowWithName("Nom du fichier destination").empty(); }))
        << "no save dialog";
    Xdo("key ctrl+a");
    Xdo("type --delay 20 '" + copy.string() + "'");
    Xdo("key Return");
    ASSERT_TRUE(WaitFor([&] { return fs::exists(copy.string() + ".KRD"); })) << "no copy";
    EXPECT_EQ(fs::file_size(copy.string() + ".KRD"), fs::file_size(dir_ / "TALV/BETON/B010042_01.KRD"));

    Xdo("mousemove " + std::to_string(kDeleteX) + " " + std::to_string(kToolY) + " click 1");
    ASSERT_TRUE(WaitFor([] { return !WindowWithName("^Attention$").empty(); })) << "no question";
    Xdo("key alt+y");
    ASSERT_TRUE(WaitFor([&] { return !fs::exists(dir_ / "TALV/BETON/B010042_01.KRD"); })) << "not deleted";
    // The list goes on with the next plan, on the sheet.
    EXPECT_TRUE(fs::exists(dir_ / "TALV/BETON/B010042_02.KRD"));
    EXPECT_FALSE(WindowWithName("^Liste$").empty());
    EXPECT_TRUE(WaitFor([&] { return IsBlack(Shot("e2e-4-deleted.png").At(640, 500)); }));
    EXPECT_TRUE(Alive());

    // Asked to end by the session, with the list up, it closes its window and
    // ends in order rather than being killed.
    ASSERT_EQ(kill(pid_, SIGTERM), 0);
    ExpectEndsInOrder([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
}

// Asked to end, then asked again and again while it ends (a session repeating
// its request, a terminal's interrupt pressed twice): the later signals change
// nothing, and the program ends in order with status 0.
TEST_F(KorvaneOnDemo, EndSignalsAfterTheFirstChangeNothing)
{
    ASSERT_EQ(kill(pid_, SIGTERM), 0);
    int signals = 0;
    ExpectEndsInOrder([&] {
        kill(pid_, signals++ % 2 == 0 ? SIGHUP : SIGINT);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
}
