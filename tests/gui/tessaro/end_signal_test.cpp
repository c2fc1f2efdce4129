// The real program asked to end by a signal (the session's SIGTERM, a
// terminal's SIGINT or SIGHUP) while a window of GTK's own is up (the Open and
// snapshot choosers, the print set-up dialog) or the File menu is dropped down:
// it ends while the dialog is still up, leaves "FIN", viewer.ini and its recent
// files, the latter on an account that has no settings folder yet, under the
// model's whole path although it was named from the working folder, and says
// nothing on the error stream. The same when the signal comes while the key
// that brings the dialog up is still waiting to be handled.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/desktop.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ReadFile;
using fixtures::WaitFor;
using fixtures::WindowWithName;
using fixtures::Xdo;

struct Case {
    const char* what;
    const char* keys;    // typed in the main window
    const char* dialog;  // the name of the window they bring up; none for a menu
    int signal;
};

struct Started {
    pid_t pid = -1;
    std::string window;  // its main window; empty when none came
};

// Starts the program from its folder in dir, the model named relative to it,
// with no settings folder yet and its error stream into dir/stderr.txt, and
// waits for its main window.
Started StartOnModel(const fs::path& dir)
{
    const std::string program = (fs::path(KORVANE_BINARY_DIR) / "tessaro/tessaro").string();
    fs::create_directories(dir / "TESSARO/vue3d");
    fs::create_directories(dir / "VUE3D");
    fs::copy_file(fs::path(KORVANE_SOURCE_DIR) / "samples/VUE3D/maison.vtx", dir / "VUE3D/maison.vtx");
    const fs::path errors = dir / "stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir((dir / "TESSARO").c_str()) != 0) _exit(126);
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, 2) < 0) _exit(126);
        setenv("TESSARO_PROGRAM_FOLDER", (dir / "TESSARO").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        // English menus, whose mnemonics are each a key of their own.
        setenv("LC_ALL", "en_US.UTF-8", 1);
        execl(program.c_str(), program.c_str(), "../VUE3D/maison.vtx", static_cast<char*>(nullptr));
        _exit(127);
    }
    Started started{pid, {}};
    if (pid > 0)
        WaitFor([&] {
            started.window = WindowWithName("^maison.vtx - viewer$");
            return !started.window.empty();
        });
    return started;
}

// The program ends within ten seconds with status 0, leaving "FIN",
// viewer.ini and its recent files, and says nothing of a fault.
void ExpectEndedWithItsFiles(const fs::path& dir, pid_t pid)
{
    int status = -1;
    const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10000);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "still running with the dialog up";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFile(dir / "TESSARO/vue3d/vue3d.temp"), "FIN");
    EXPECT_NE(ReadFile(dir / "TESSARO/viewer.ini").find("[Init]"), std::string::npos);
    const std::string model = (fs::canonical(dir) / "VUE3D/maison.vtx").string();
    EXPECT_NE(ReadFile(dir / "config/korvane/tessaro.ini").find("File1=" + model + "\n"), std::string::npos)
        << ReadFile(dir / "config/korvane/tessaro.ini");
    const std::string said = ReadFile(dir / "stderr.txt");
    EXPECT_EQ(said.find("CRITICAL"), std::string::npos) << said;
    EXPECT_EQ(said.find("invalid cast"), std::string::npos) << said;
}

// Types the case's keys in the main window until what they bring up is there
// (keys typed while the window is still being made can go astray).
bool BringUp(const std::string& window, const Case& c)
{
    bool up = false;
    for (int attempt = 0; attempt < 5 && !up; ++attempt) {
        Xdo("windowfocus --sync " + window);
        Xdo(std::string("key --delay 200 ") + c.keys);
        up = c.dialog ? WaitFor([&] { return !WindowWithName(c.dialog).empty(); }, 4000)
                      : (usleep(600 * 1000), true);
        if (!up) Xdo("key Escape");
    }
    return up;
}

TEST(EndSignal, EndsWithItsFilesWhateverWindowIsUpTable)
{
    const Case cases[] = {
        {"Open chooser", "ctrl+o", "^Open$", SIGTERM},
        {"snapshot chooser", "alt+f s", "^Save Screenshot As$", SIGINT},
        {"print set-up dialog", "alt+f r", "(impression|Print)", SIGHUP},
        {"File menu dropped down", "alt+f", nullptr, SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::ScratchDir dir("end-signal");
        const Started started = StartOnModel(dir.Path());
        const pid_t pid = started.pid;
        const std::string& window = started.window;
        ASSERT_GT(pid, 0);
        ASSERT_FALSE(window.empty()) << "no main window";
        EXPECT_TRUE(BringUp(window, c)) << "the dialog did not come up";
        if (const char* keep = std::getenv("KORVANE_TEST_PNG"))
            fixtures::Screen::Grab(fs::path(keep) / (std::string("end-signal-") + c.keys + ".png"));

        ASSERT_EQ(kill(pid, c.signal), 0);
        ExpectEndedWithItsFiles(dir.Path(), pid);
    }
}

// Stopped, the program is sent the key of a dialog and then the signal; let go
// on, it finds both waiting, handles the signal first or the key first, and
// ends all the same.
TEST(EndSignal, EndsWhenTheSignalComesBeforeTheDialogsKeyIsHandledTable)
{
    const Case cases[] = {
        {"Open chooser", "ctrl+o", "^Open$", SIGTERM},
        {"print set-up dialog", "ctrl+p", "(impression|Print)", SIGTERM},
        {"Open chooser, interrupt", "ctrl+o", "^Open$", SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::ScratchDir dir("end-signal-queued");
        const Started started = StartOnModel(dir.Path());
        const pid_t pid = started.pid;
        const std::string& window = started.window;
        ASSERT_GT(pid, 0);
        ASSERT_FALSE(window.empty()) << "no main window";
        // The keys reach the window: the dialog comes up, and goes on Escape.
        ASSERT_TRUE(BringUp(window, c)) << "the dialog did not come up";
        Xdo("key Escape");
        ASSERT_TRUE(WaitFor([&] { return WindowWithName(c.dialog).empty(); }, 4000));
        Xdo("windowfocus --sync " + window);
        ASSERT_EQ(kill(pid, SIGSTOP), 0);
        Xdo(std::string("key ") + c.keys);
        ASSERT_EQ(kill(pid, c.signal), 0);
        ASSERT_EQ(kill(pid, SIGCONT), 0);
        ExpectEndedWithItsFiles(dir.Path(), pid);
    }
}

}  // namespace
