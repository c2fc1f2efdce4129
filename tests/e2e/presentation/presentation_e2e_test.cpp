// Korvane's unattended show end to end: the real program started with -TEMPO on
// a playlist of the three demo plans, three seconds each, shows them in turn on
// the test display and ends by itself after the last.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/desktop.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using fixtures::Screen;

namespace {

// How much two screens differ: the pixels that are not the same.
long Difference(const Screen& a, const Screen& b)
{
    if (a.width != b.width || a.height != b.height) return -1;
    long different = 0;
    for (int y = 0; y < a.height; y += 2)
        for (int x = 0; x < a.width; x += 2)
            if (a.At(x, y) != b.At(x, y)) ++different;
    return different;
}

}  // namespace

TEST(PresentationEndToEnd, ThreeDemoPlansInTurnThenTheProgramEnds)
{
    fixtures::ScratchDir dir("e2e-presentation");
    // The presentation's data root is the program's folder.
    fs::create_directories(dir.Path() / "TALV");
    fs::copy(fs::path(KORVANE_SOURCE_DIR) / "samples/TALV", dir.Path() / "TALV", fs::copy_options::recursive);
    fs::copy_file(fs::path(KORVANE_BINARY_DIR) / "korvane/korvane", dir.Path() / "korvane");
    fixtures::WriteFile(
        dir.Path() / "LISTE.INI",
        "[Global]\r\nNb=3\r\n"
        "[File0]\r\nFichierSource=C:\\TALV\\BETON\\B010042_01.KRD\r\nTypeInfo=0\r\nTempo=3\r\n"
        "[File1]\r\nFichierSource=\\PLANS\\Pot 40x40.KRD\r\nTypeInfo=3\r\nTempo=3\r\n"
        "[File2]\r\nFichierSource=\\B010042_02.KRD\r\nTypeInfo=2\r\nTempo=3\r\n");
    const std::string program = (dir.Path() / "korvane").string();
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("XDG_CONFIG_HOME", (dir.Path() / "config").c_str(), 1);
        execl(program.c_str(), program.c_str(), "-tempo", "LISTE.INI", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);

    // One screen in each second of the show, while the program runs.
    std::vector<Screen> shots;
    int status = 0;
    bool ended = false;
    const char* keep = std::getenv("KORVANE_TEST_PNG");
    for (int i = 0; i < 120 && !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (ended) break;
        const std::string name = "e2e-show-" + std::to_string(i) + ".png";
        shots.push_back(Screen::Grab(keep ? fs::path(keep) / name : dir.Path() / name));
    }
    if (!ended) {
        for (int i = 0; i < 100 && !ended; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ended = waitpid(pid, &status, WNOHANG) == pid;
        }
    }
    if (!ended) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "the show did not end by itself";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(seconds, 6.0);  // three plans of three seconds each

    // The screens show three different pictures in turn: count the changes
    // between successive screens that differ clearly.
    int changes = 0;
    for (size_t i = 1; i < shots.size(); ++i) {
        const long d = Difference(shots[i - 1], shots[i]);
        if (d > 2000) ++changes;
    }
    EXPECT_GE(changes, 2) << shots.size() << " screens";
}
