// The end signal of real Tessaros for the planning package, as users meet it:
// an installed Tessaro whose program folder its user cannot write leaves "FIN"
// in the user's folder without having exported anything; where the system
// refuses the locks a lone Tessaro still clears its start and leaves "FIN";
// memory running out from any allocation after SIGTERM still ends with "FIN"
// and each file written or told; a Tessaro closed right after a second was
// launched keeps the picture it handed over; no "FIN" stands while a Tessaro
// runs, whatever the order of starts and ends (one killed), nor when one ends
// while another is in its start-up; a start that comes
// while the last one's end is held by a slow disk is not left under its "FIN".
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/desktop.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ReadFile;
using fixtures::WaitFor;

using Environment = std::vector<std::pair<std::string, std::string>>;

struct Tessaro {
    pid_t pid = -1;
    fs::path errors;
};

// The user "nobody": a root test runs the program as an ordinary user.
constexpr uid_t kNobody = 65534;

// Starts the real program on the program folder, with the user's settings in
// dir/config, English menus, its error stream into a file of its own, and the
// given variables (LD_PRELOAD among them).
Tessaro Launch(const fs::path& dir, const fs::path& programFolder, const Environment& environment = {},
               bool asNobody = false)
{
    static int count = 0;
    const std::string program = (fs::path(KORVANE_BINARY_DIR) / "tessaro/tessaro").string();
    const fs::path errors = dir / ("stderr-" + std::to_string(++count) + ".txt");
    std::string xauthority;
    if (asNobody && std::getenv("XAUTHORITY")) {
        xauthority = (dir / "Xauthority").string();
        fs::copy_file(std::getenv("XAUTHORITY"), xauthority, fs::copy_options::overwrite_existing);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0 || dup2(fd, 2) < 0) _exit(126);
        setenv("TESSARO_PROGRAM_FOLDER", programFolder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("HOME", dir.c_str(), 1);
        setenv("LC_ALL", "en_US.UTF-8", 1);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        if (asNobody) {
            if (!xauthority.empty()) setenv("XAUTHORITY", xauthority.c_str(), 1);
            if (std::system(("chown -R 65534:65534 '" + dir.string() + "'").c_str()) != 0) _exit(125);
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(125);
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return {pid, errors};
}

// The program's main window is up (its start-up is over).
bool WindowUp(const Tessaro& t)
{
    return WaitFor([&] {
        return !fixtures::Shell("xdotool search --onlyvisible --pid " + std::to_string(t.pid) +
                                " --name ' - viewer$' 2>/dev/null")
                    .empty();
    });
}

// Its exit status once it has ended (within the time given), -1 when it had to be killed.
int Ended(const Tessaro& t, int timeoutMs = 20000)
{
    int status = -1;
    if (!WaitFor([&] { return waitpid(t.pid, &status, WNOHANG) == t.pid; }, timeoutMs)) {
        kill(t.pid, SIGKILL);
        waitpid(t.pid, &status, 0);
        return -1;
    }
    return status;
}

bool EndedWell(int status)
{
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The variables that preload the faults (the sanitizer's runtime then does
// not come first, which it accepts when told).
Environment Faults(Environment faults)
{
    faults.emplace_back("LD_PRELOAD", END_FAULTS_PRELOAD);
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    faults.emplace_back("ASAN_OPTIONS", asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0");
    return faults;
}

class EndHandOver : public testing::Test {
   protected:
    EndHandOver() { fs::create_directories(program_ / "vue3d"); }
    fs::path HandOver() const { return program_ / "vue3d/vue3d.temp"; }

    fixtures::ScratchDir dir_{"tessaro-end-handover"};
    fs::path program_ = dir_ / "TESSARO";
};

TEST_F(EndHandOver, AnInstallItsUserCannotWriteLeavesFinInTheUsersFolderWithoutAnExport)
{
    fs::remove_all(program_ / "vue3d");
    fs::permissions(program_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const bool root = geteuid() == 0;
    const Tessaro t = Launch(dir_.Path(), program_, {}, root);
    ASSERT_TRUE(WindowUp(t)) << ReadFile(t.errors);
    ASSERT_EQ(kill(t.pid, SIGTERM), 0);
    EXPECT_TRUE(EndedWell(Ended(t))) << ReadFile(t.errors);
    EXPECT_EQ(ReadFile(dir_ / "config/korvane/tessaro/vue3d/vue3d.temp"), "FIN");
    EXPECT_TRUE(fs::exists(dir_ / "config/korvane/tessaro/viewer.ini"));
    EXPECT_EQ(std::distance(fs::directory_iterator(program_), fs::directory_iterator()), 0);
    fs::permissions(program_, fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(EndHandOver, LocksTheSystemRefusesLeaveALoneTessaroClearingAndEndingTable)
{
    for (const int refusal : {ENOLCK, EOPNOTSUPP}) {
        SCOPED_TRACE(refusal);
        fixtures::WriteFile(HandOver(), "/old/images/a.bmp");
        const Tessaro t =
            Launch(dir_.Path(), program_, Faults({{"KORVANE_TEST_LOCKS_REFUSED", std::to_string(refusal)}}));
        ASSERT_TRUE(WindowUp(t)) << ReadFile(t.errors);
        EXPECT_TRUE(WaitFor([&] { return !fs::exists(HandOver()); }, 5000));
        ASSERT_EQ(kill(t.pid, SIGTERM), 0);
        EXPECT_TRUE(EndedWell(Ended(t))) << ReadFile(t.errors);
        EXPECT_EQ(ReadFile(HandOver()), "FIN");
    }
}

// From the n-th allocation after SIGTERM on, every one fails: the program
// ends, with status 0 or the failure told on its error stream, and "FIN" is
// there.
TEST_F(EndHandOver, MemoryRunningOutAfterTheEndSignalStillLeavesFinTable)
{
    for (const int allowed : {0, 1, 3, 10, 30, 100}) {
        SCOPED_TRACE(allowed);
        fs::remove(HandOver());
        const Tessaro t = Launch(dir_.Path(), program_,
                                 Faults({{"KORVANE_TEST_NEW_FAILS_AFTER_TERM", std::to_string(allowed)},
                                         // The software renderer without its code generator, whose
                                         // countless allocations would each be told apart.
                                         {"GALLIUM_DRIVER", "softpipe"}}));
        ASSERT_TRUE(WindowUp(t)) << ReadFile(t.errors);
        ASSERT_EQ(kill(t.pid, SIGTERM), 0);
        const int status = Ended(t);
        const std::string said = ReadFile(t.errors);
        EXPECT_TRUE(EndedWell(status) || (status != -1 && said.find("out of memory") != std::string::npos))
            << status << "\n"
            << said;
        EXPECT_EQ(ReadFile(HandOver()), "FIN") << said;
        // Each settings file is written, or its failure told.
        for (const fs::path& file : {program_ / "viewer.ini", dir_ / "config/korvane/tessaro.ini"})
            EXPECT_TRUE(fs::exists(file) || said.find(file.string()) != std::string::npos) << file << "\n"
                                                                                           << said;
        fs::remove(program_ / "viewer.ini");
        fs::remove(dir_ / "config/korvane/tessaro.ini");
    }
}

// A picture handed over (and not read yet) by a Tessaro closed right after a
// second one was launched stays for the planning package, through the second
// one's start and end.
TEST_F(EndHandOver, ATessaroClosedRightAfterASecondStartsKeepsItsExport)
{
    const std::string picture = (program_ / "images/model.bmp").string();
    const Tessaro first = Launch(dir_.Path(), program_);
    ASSERT_TRUE(WindowUp(first)) << ReadFile(first.errors);
    fixtures::WriteFile(HandOver(), picture);  // as its CAD export hands it over
    const Tessaro second = Launch(dir_.Path(), program_);
    usleep(300 * 1000);
    ASSERT_EQ(kill(first.pid, SIGTERM), 0);
    EXPECT_TRUE(EndedWell(Ended(first))) << ReadFile(first.errors);
    ASSERT_TRUE(WindowUp(second)) << ReadFile(second.errors);
    usleep(500 * 1000);
    EXPECT_EQ(ReadFile(HandOver()), picture);
    ASSERT_EQ(kill(second.pid, SIGTERM), 0);
    EXPECT_TRUE(EndedWell(Ended(second))) << ReadFile(second.errors);
    EXPECT_EQ(ReadFile(HandOver()), picture);
}

// Three Tessaros started and ended in random orders, one of them killed: while
// one runs no "FIN" stands once its start-up is over, and the last one to end
// leaves it.
TEST_F(EndHandOver, NoFinStandsWhileATessaroRunsWhateverTheOrder)
{
    std::mt19937 random(75);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<Tessaro> running;
        for (int i = 0; i < 3; ++i) {
            running.push_back(Launch(dir_.Path(), program_));
            usleep(std::uniform_int_distribution<int>(0, 400)(random) * 1000);
        }
        for (const Tessaro& t : running) ASSERT_TRUE(WindowUp(t)) << ReadFile(t.errors);
        usleep(300 * 1000);
        EXPECT_NE(ReadFile(HandOver()), "FIN");
        std::shuffle(running.begin(), running.end(), random);
        // One of the two that end first is killed.
        const size_t killed = std::uniform_int_distribution<size_t>(0, 1)(random);
        for (size_t i = 0; i < running.size(); ++i) {
            const Tessaro& t = running[i];
            ASSERT_EQ(kill(t.pid, i == killed ? SIGKILL : SIGTERM), 0);
            const int status = Ended(t);
            if (i != killed) {
                EXPECT_TRUE(EndedWell(status)) << ReadFile(t.errors);
            }
            if (i + 1 < running.size()) {
                EXPECT_NE(ReadFile(HandOver()), "FIN") << i;
            }
        }
        EXPECT_EQ(ReadFile(HandOver()), "FIN");
    }
}

// A Tessaro ends while a second one is still in its start-up (slowed down, as
// under load, past its first step): the second runs already, so the first
// leaves no "FIN", during the start-up nor after it.
TEST_F(EndHandOver, AnEndDuringAnotherStartUpLeavesNoFin)
{
    const Tessaro first = Launch(dir_.Path(), program_);
    ASSERT_TRUE(WindowUp(first)) << ReadFile(first.errors);
    const fs::path mark = dir_ / "second-starting";
    const Tessaro second = Launch(
        dir_.Path(), program_,
        Faults({{"KORVANE_TEST_SLOW_START_MS", "3000"}, {"KORVANE_TEST_SLOW_START_MARK", mark.string()}}));
    ASSERT_TRUE(WaitFor([&] { return fs::exists(mark); }, 10000));
    ASSERT_EQ(kill(first.pid, SIGTERM), 0);
    EXPECT_TRUE(EndedWell(Ended(first))) << ReadFile(first.errors);
    EXPECT_FALSE(fs::exists(HandOver())) << ReadFile(HandOver());
    ASSERT_TRUE(WindowUp(second)) << ReadFile(second.errors);
    EXPECT_FALSE(fs::exists(HandOver())) << ReadFile(HandOver());
    ASSERT_EQ(kill(second.pid, SIGTERM), 0);
    EXPECT_TRUE(EndedWell(Ended(second))) << ReadFile(second.errors);
    EXPECT_EQ(ReadFile(HandOver()), "FIN");
}

// The last one's end holds its "FIN" on a slow disk for 1.5 s; a Tessaro
// launched meanwhile waits for it, then starts as the first and clears it at
// once.
TEST_F(EndHandOver, AStartDuringASlowEndIsNotLeftUnderItsFin)
{
    const Tessaro last = Launch(dir_.Path(), program_, Faults({{"KORVANE_TEST_SLOW_HANDOVER_MS", "1500"}}));
    ASSERT_TRUE(WindowUp(last)) << ReadFile(last.errors);
    ASSERT_EQ(kill(last.pid, SIGTERM), 0);
    // Its "FIN" is on its way (the staging file written, its rename slow).
    ASSERT_TRUE(WaitFor([&] { return fs::exists(program_ / "vue3d/tampon.temp"); }, 10000));
    const Tessaro next = Launch(dir_.Path(), program_);
    EXPECT_TRUE(EndedWell(Ended(last))) << ReadFile(last.errors);
    ASSERT_TRUE(WindowUp(next)) << ReadFile(next.errors);
    EXPECT_FALSE(fs::exists(HandOver())) << ReadFile(HandOver());
    ASSERT_EQ(kill(next.pid, SIGTERM), 0);
    EXPECT_TRUE(EndedWell(Ended(next))) << ReadFile(next.errors);
    EXPECT_EQ(ReadFile(HandOver()), "FIN");
}

}  // namespace
