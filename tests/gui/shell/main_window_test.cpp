// The main window of each program mode, created in-process on the test display.
#include <cairo.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "korvane/base/records.h"
#include "korvane/shell/app.h"
#include "korvane/shell/settings.h"
#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/app/window.h"
#include "support/test_support.h"

using namespace korvane;

namespace {

// The command line passed to InitInstance, the program mode it must select, whether the main
// window has a title bar, and the title the window must carry.
struct ModeCase {
    const char* commandLine;
    int32_t expectedMode;
    bool decorated;
    const char* title;
};

class MainWindowTest : public ::testing::TestWithParam<ModeCase> {
   protected:
    // Each case gets its own scratch install with the program under TALV, and gSlideSettings is
    // cleared so slide options from an earlier case cannot change the mode or window.
    void SetUp() override
    {
        SetProgramPathForTests((dir_.Path() / "TALV" / "korvane").string());
        gSlideSettings = {};
    }
    void TearDown() override { SetProgramPathForTests({}); }
    // Built before SetUp runs, so its path already exists when SetUp uses it.
    fixtures::ScratchDir dir_{"main-window"};
};

}  // namespace

TEST_P(MainWindowTest, StyleAndSizeFollowTheProgramMode)
{
    const ModeCase& c = GetParam();
    CKorvaneApp app;
    ASSERT_EQ(app.InitInstance(c.commandLine), 1);
    plat::Window* window = gShell.mainWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(gModeRecord.programMode, c.expectedMode);
    GtkWindow* gtkWindow = GTK_WINDOW(plat::WindowWidget(window));
    EXPECT_EQ(gtk_window_get_decorated(gtkWindow) == TRUE, c.decorated);
    EXPECT_STREQ(gtk_window_get_title(gtkWindow), c.title);
    const plat::Rect rect = plat::GetWindowRect(window);
    // The window covers the whole screen in both modes, decorated or not.
    EXPECT_EQ(rect.width, plat::GetSystemMetric(plat::Metric::ScreenWidth));
    EXPECT_EQ(rect.height, plat::GetSystemMetric(plat::Metric::ScreenHeight));
    EXPECT_TRUE(plat::IsWindowVisible(window));
    app.ExitInstance();
    // ExitInstance must clear the global window pointer, since later tests check it for null.
    EXPECT_EQ(gShell.mainWindow, nullptr);
}

// An empty command line gives the interactive window titled "Viewer TALV"; "-TEMPO LISTE.INI"
// gives the presentation window, with no title bar and an empty title.
INSTANTIATE_TEST_SUITE_P(Modes, MainWindowTest,
                         ::testing::Values(ModeCase{"", kModeInteractive, true, "Viewer TALV"},
                                           ModeCase{"-TEMPO LISTE.INI", kModePresentation, false, ""}));

// Each app lives in its own block, so the first is destroyed before the second starts over the
// same install.
TEST(MainWindow, InteractiveStartCreatesTheDataTreeAndPresentationNone)
{
    fixtures::ScratchDir dir("main-window-tree");
    SetProgramPathForTests((dir.Path() / "TALV" / "korvane").string());
    {
        CKorvaneApp app;
        ASSERT_EQ(app.InitInstance("-tempo liste.ini"), 1);
        // The lower-case argument still yields the upper-case name under the data root, and a
        // presentation start creates no BETON folder.
        EXPECT_EQ(gShell.playlistPath, gFolderRecord.dataRoot + "/LISTE.INI");
        EXPECT_FALSE(std::filesystem::exists(dir / "TALV/BETON"));
        app.ExitInstance();
    }
    {
        CKorvaneApp app;
        ASSERT_EQ(app.InitInstance(""), 1);
        EXPECT_TRUE(std::filesystem::is_directory(dir / "TALV/BETON"));
        // The install root is the scratch folder, the parent of TALV where the program sits.
        EXPECT_EQ(gFolderRecord.installRoot, dir.Path().string());
        app.ExitInstance();
    }
    SetProgramPathForTests({});
}

TEST(MainWindow, TempoWithoutANameEndsWithAMessage)
{
    plat::ScriptedBoxes boxes;
    CKorvaneApp app;
    // ScriptedBoxes records the message box instead of showing it; "-TEMPO" with no file name
    // makes InitInstance fail before any window exists.
    EXPECT_EQ(app.InitInstance("-TEMPO"), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Il n'y a pas de nom de fichier !");
    EXPECT_EQ(gShell.mainWindow, nullptr);
}

TEST(MainWindow, CloseRequestEndsTheMessageLoop)
{
    fixtures::ScratchDir dir("main-window-close");
    SetProgramPathForTests((dir.Path() / "TALV" / "korvane").string());
    CKorvaneApp app;
    ASSERT_EQ(app.InitInstance("-TEMPO LISTE.INI"), 1);
    plat::PostMessage(gShell.mainWindow, plat::kMsgClose);
    // The close is queued first, so the loop handles it and returns 0 instead of waiting.
    EXPECT_EQ(plat::RunMessageLoop(), 0);
    app.ExitInstance();
    SetProgramPathForTests({});
}

TEST(MainWindow, PauseMarkIsDrawnInGreenOnlyWhilePaused)
{
    fixtures::ScratchDir dir("main-window-pause");
    SetProgramPathForTests((dir.Path() / "TALV" / "korvane").string());
    CKorvaneApp app;
    ASSERT_EQ(app.InitInstance("-TEMPO LISTE.INI"), 1);
    cairo_surface_t* buffer = plat::WindowBackBuffer(gShell.mainWindow);
    ASSERT_NE(buffer, nullptr);
    // Counts pure green pixels, with the alpha byte masked off, in the buffer's top-left 220 x 70
    // area; the flush makes cairo's pending drawing visible in the raw data.
    const auto greenPixels = [&] {
        cairo_surface_flush(buffer);
        const unsigned char* data = cairo_image_surface_get_data(buffer);
        const int stride = cairo_image_surface_get_stride(buffer);
        int count = 0;
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 220; ++x)
                if ((reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF) == 0x00FF00) ++count;
        return count;
    };
    gShell.paused = 0;
    DrawPauseMark();
    EXPECT_EQ(greenPixels(), 0);
    gShell.paused = 1;
    DrawPauseMark();
    EXPECT_GT(greenPixels(), 500);
    // gShell is global, so the flag is reset before the app ends.
    gShell.paused = 0;
    app.ExitInstance();
    SetProgramPathForTests({});
}
