// Closing Tessaro, again and again: whenever the close comes (in the same turn
// of the loop as the status bar's timer, right after a status update, from the
// menu), the program ends without a fault and leaves its settings and the end
// signal for the planning package each time; the real program does the same,
// and also when its display goes away.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/files.h"
#include "fixtures/message_log.h"
#include "gui/app/dialog_watch.h"
#include "gui/app/gui_helpers.h"
#include "platform/app/end_signals.h"
#include "platform/app/loop.h"
#include "platform/files/codepage.h"
#include "platform/ui/file_chooser.h"
#include "support/desktop.h"
#include "support/test_support.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/main_frame.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the length of a scope.
class ScopedEnv {
   public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }

   private:
    const char* name_;
    std::string old_;
};

// A program folder with its hand-over folder; the recent files in the scratch.
class CloseCycle : public testing::Test {
   protected:
    fs::path EndSignal() const { return folder_ / "vue3d/vue3d.temp"; }
    fs::path Settings() const { return folder_ / "viewer.ini"; }
    void Forget() const
    {
        fs::remove(EndSignal());
        fs::remove(Settings());
    }

    fixtures::ScratchDir dir_{"tessaro-close"};
    fs::path folder_ = [this] {
        fs::create_directories(dir_ / "TESSARO/vue3d");
        return dir_ / "TESSARO";
    }();
    ScopedEnv programFolder_{"TESSARO_PROGRAM_FOLDER", folder_.string()};
    ScopedEnv config_{"XDG_CONFIG_HOME", (dir_ / "config").string()};
};

// What the window manager's close box gives the window: a delete event, put in
// the toolkit's queue to be dispatched at the loop's next turn.
void QueueCloseBox(plat::Window* window)
{
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(plat::WindowWidget(window))));
    event->any.send_event = TRUE;
    gdk_event_put(event);
    gdk_event_free(event);
}

// Runs the loop until the window is on screen and its status bar shows.
void WaitForWindow(tessaro::CMainFrame& frame)
{
    ASSERT_TRUE(guitest::WaitUntil([&] {
        GtkWidget* bar = frame.StatusBar();
        return bar && gtk_widget_get_mapped(bar) && gtk_widget_get_allocated_width(bar) > 100;
    }));
}

TEST_F(CloseCycle, EveryCloseEndsCleanlyAndLeavesSettingsAndEndSignal)
{
    // Held long enough, the loop finds the status bar's timer (every 500 ms) due
    // together with the close; shorter holds put the close before, or right
    // after, a status update.
    const int holdsMs[] = {0, 250, 499, 520, 600, 1020, 0, 600};
    for (int cycle = 0; cycle < static_cast<int>(std::size(holdsMs)); ++cycle) {
        SCOPED_TRACE(cycle);
        Forget();
        tessaro::CTessaroApp app(tessaro::MakeMainFrame);
        ASSERT_TRUE(app.InitInstance({}));
        auto* frame = static_cast<tessaro::CMainFrame*>(app.Frame());
        WaitForWindow(*frame);
        if (cycle % 2 == 1) {
            // Right after a status update: the panes were just brought up to date.
            const std::string before = frame->FramesPerSecondPane();
            guitest::WaitUntil([&] { return frame->FramesPerSecondPane() != before; }, 1200);
        }
        g_usleep(static_cast<gulong>(holdsMs[cycle]) * 1000);
        if (cycle == 6) {
            frame->OnCommand(tessaro::kCmdAppExit);  // File > Quit
        } else {
            QueueCloseBox(frame->Window());
        }
        EXPECT_EQ(app.Run(), 0);
        EXPECT_FALSE(plat::IsWindow(frame->Window()));
        // The window is gone; what is left of the frame is safe to reach.
        EXPECT_EQ(frame->StatusText(), "");
        EXPECT_EQ(frame->FramesPerSecondPane(), "");
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_EQ(fixtures::ReadFile(EndSignal()), "FIN");
        EXPECT_NE(fixtures::ReadFile(Settings()).find("[Init]"), std::string::npos);
        // The window is gone from the display too, before the next one comes.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        gdk_display_sync(gdk_display_get_default());
    }
}

// The session's end signal comes while a command that opens a dialog is on its
// way (its key not handled yet): the signal's handler runs first and queues the
// close, then the command asks for its dialog. The dialog is answered at once,
// unshown, and the close that follows ends the program with its files; a box
// that would tell the user something says it on the error stream.
TEST_F(CloseCycle, ADialogsCommandBehindTheEndSignalLetsTheProgramEnd)
{
    const struct Case {
        const char* what;
        int32_t command;
        std::optional<std::string> chosen;  // the file the Open chooser's script answers
    } cases[] = {
        {"Open chooser", tessaro::kCmdFileOpen, std::nullopt},
        {"print set-up", tessaro::kCmdPrintSetup, std::nullopt},
        {"preferences", tessaro::kCmdPreferences, std::nullopt},
        {"box of a model that cannot be read", tessaro::kCmdFileOpen, (dir_ / "missing.vtx").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Forget();
        tessaro::CTessaroApp app(tessaro::MakeMainFrame);
        ASSERT_TRUE(app.InitInstance({}));
        auto* frame = static_cast<tessaro::CMainFrame*>(app.Frame());
        WaitForWindow(*frame);
        plat::CloseOnEndSignals([frame] { return frame->Window(); });
        const guitest::ShownDialogs shown;
        const guitest::DialogRescue rescue;
        ASSERT_EQ(raise(SIGTERM), 0);
        ASSERT_TRUE(guitest::RunEventsUntil([] { return plat::EndSignalCame(); }));
        if (c.chosen) plat::ScriptFileChoice(std::vector<std::string>{*c.chosen});
        testing::internal::CaptureStderr();
        frame->OnCommand(c.command);  // as the key's accelerator runs it
        EXPECT_EQ(app.Run(), 0);
        EXPECT_FALSE(plat::IsWindow(frame->Window()));
        EXPECT_EQ(app.ExitInstance(), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(shown.Count(), 0);
        EXPECT_FALSE(rescue.Used());
        EXPECT_EQ(fixtures::ReadFile(EndSignal()), "FIN");
        EXPECT_NE(fixtures::ReadFile(Settings()).find("[Init]"), std::string::npos);
        if (c.chosen) {
            EXPECT_NE(said.find("missing.vtx"), std::string::npos) << said;
        }
        // Armed again, the next run is not ending.
        plat::CloseOnEndSignals([] { return static_cast<plat::Window*>(nullptr); });
        plat::CloseOnEndSignals({});
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        gdk_display_sync(gdk_display_get_default());
    }
}

// Settings that cannot be kept are told when the program ends, once for each
// file, after every file is written: the settings beside the program (a folder
// holds their name) and the recent files in a configuration folder that cannot
// be made (a file holds its name); in the desktop's language. Settings that are
// kept tell nothing.
TEST_F(CloseCycle, SettingsThatCannotBeKeptAreToldOnceEachAtTheEnd)
{
    const fs::path config = dir_ / "config", recent = config / "korvane/tessaro.ini";
    const auto told = [](const fs::path& file, int error, const std::string& headline) {
        return headline + "\n\n" + plat::DisplayFileName(file.string()) + "\n\n" + g_strerror(error);
    };
    const std::string french =
                          "Les réglages n'ont pas pu être enregistrés : ils ne seront pas repris au "
                          "prochain lancement.",
                      english = "The settings could not be saved: they will not be kept for the next start.";
    const struct Case {
        const char* locale;
        bool writable;
        std::vector<std::string> messages;
    } cases[] = {
        {"fr_FR.UTF-8",
         false,
         {"Attention|" + told(Settings(), EISDIR, french), "Attention|" + told(recent, ENOTDIR, french)}},
        {"en_GB.UTF-8",
         false,
         {"Warning|" + told(Settings(), EISDIR, english), "Warning|" + told(recent, ENOTDIR, english)}},
        {"fr_FR.UTF-8", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.writable ? " writable" : " blocked"));
        Forget();
        fs::remove_all(config);
        if (c.writable) {
            fs::create_directories(config);
        } else {
            fs::create_directories(Settings());
            fixtures::WriteFile(config, "");
        }
        const ScopedEnv locale("LC_ALL", c.locale);
        const fixtures::MessageLog log;
        tessaro::CTessaroApp app(tessaro::MakeMainFrame);
        ASSERT_TRUE(app.InitInstance({}));
        app.AddToRecentFileList((dir_ / "model.vxl").string());
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_EQ(log.Messages(), c.messages);
        EXPECT_EQ(fixtures::ReadFile(EndSignal()), "FIN");
        if (c.writable) {
            EXPECT_NE(fixtures::ReadFile(recent).find("model.vxl"), std::string::npos);
        }
        fs::remove_all(Settings());
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }
}

// The real program, started and closed from its menu (File > Quit by the
// keyboard) at moments spread over the status bar's period.
TEST_F(CloseCycle, RealProgramClosedAgainAndAgain)
{
    const std::string program = (fs::path(KORVANE_BINARY_DIR) / "tessaro/tessaro").string();
    const int waitsMs[] = {0, 130, 260, 390, 520};
    for (int waitMs : waitsMs) {
        SCOPED_TRACE(waitMs);
        Forget();
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("LC_ALL", "C.UTF-8", 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        std::string window;
        ASSERT_TRUE(fixtures::WaitFor([&] {
            window = fixtures::WindowWithName("^sans titre - viewer$");
            return !window.empty();
        })) << "no main window";
        usleep(static_cast<useconds_t>(waitMs) * 1000);
        // Keys typed while the window is still being made can go astray: the
        // menu is asked again until the program has ended.
        int status = -1;
        bool ended = false;
        for (int attempt = 0; attempt < 5 && !ended; ++attempt) {
            fixtures::Xdo("windowfocus --sync " + window);
            fixtures::Xdo("key alt+f");
            fixtures::Xdo("key q");
            ended = fixtures::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 3000);
        }
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(ended) << "still running";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(fixtures::ReadFile(EndSignal()), "FIN");
        EXPECT_NE(fixtures::ReadFile(Settings()).find("[Init]"), std::string::npos);
    }
}

// The display going away (the session's X server ended) ends the real program
// too, but its settings and the end signal are still written.
TEST_F(CloseCycle, RealProgramLeavesItsFilesWhenTheDisplayGoes)
{
    const std::string program = (fs::path(KORVANE_BINARY_DIR) / "tessaro/tessaro").string();
    // A display of the test's own, ended under the program.
    const std::string display = ":" + std::to_string(300 + getpid() % 600);
    const pid_t server = fork();
    if (server == 0) {
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(server, 0);
    const fs::path socket = "/tmp/.X11-unix/X" + display.substr(1);
    ASSERT_TRUE(fixtures::WaitFor([&] { return fs::exists(socket); })) << "no display " << display;
    Forget();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(fixtures::WaitFor([&] {
        return !fixtures::Shell("DISPLAY=" + display +
                                " xdotool search --name '^sans titre - viewer$' 2>/dev/null")
                    .empty();
    })) << "no main window";
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    int status = -1;
    const bool ended = fixtures::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "still running";
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(fixtures::ReadFile(EndSignal()), "FIN");
    EXPECT_NE(fixtures::ReadFile(Settings()).find("[Init]"), std::string::npos);
}

}  // namespace
