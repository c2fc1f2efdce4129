// The end signal of real Tessaros for the planning package, as users meet it:
// an installed Tessaro whose program folder its user cannot write leaves "FIN"
// in the user's folder without having exported anything; where the system
// refuses the locks a lone Tessaro still clears its start and leaves "FIN";
// memory running out from any allocation after SIGTERM still ends with "FIN"
// and each file written or told; a Tessaro closed right after a second was
// launched keeps the picture it handed over; no "FIN" stands while a Tessaro
// runs, whatever the order of starts and ends (one killed), nor when one ends
// while another is in its start-up; a start that comes
// while the last one's end is held by a slow disk is not left under its "FIN";
// Tessaros ended together each keep the model they opened in the recent files.
// An install its user can write makes its hand-over folder at the start and
// leaves "FIN" there. A start that ends before its window (no display, an end
// signal before the toolkit starts, a crash) leaves "FIN" as any end does and
// writes no settings it has not read; one beside a running Tessaro, none.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fixtures/tessaro_files.h"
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

fs::path BuiltProgram()
{
    return fs::path(KORVANE_BINARY_DIR) / "tessaro/tessaro";
}

// Starts the real program (the one built, unless told) on the program folder
// (none: the program's own folder), with the user's settings in dir/config,
// English menus, its error stream into a file of its own, no core file, and the
// given variables (LD_PRELOAD among them; an empty value takes the variable
// away), and the model to open (none: an empty document).
Tessaro Launch(const fs::path& dir, const fs::path& programFolder, const Environment& environment = {},
               bool asNobody = false, const fs::path& programFile = BuiltProgram(),
               const fs::path& model = {})
{
    static int count = 0;
    const std::string program = programFile.string();
    const fs::path errors = dir / ("stderr-" + std::to_string(++count) + ".txt");
    std::string xauthority;
    if (asNobody && std::getenv("XAUTHORITY")) {
        xauthority = (dir / "Xauthority").string();
        fs::copy_file(std::getenv("XAUTHORITY"), xauthority, fs::copy_options::overwrite_existing);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // Its output goes there too: a program left running by a failed test
        // must not hold the test's output open, which the test runner waits on.
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0 || dup2(fd, 2) < 0 || dup2(fd, 1) < 0) _exit(126);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (programFolder.empty())
            unsetenv("TESSARO_PROGRAM_FOLDER");
        else
            setenv("TESSARO_PROGRAM_FOLDER", programFolder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("HOME", dir.c_str(), 1);
        setenv("LC_ALL", "en_US.UTF-8", 1);
        for (const auto& [name, value] : environment) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        if (asNobody) {
            if (!xauthority.empty()) setenv("XAUTHORITY", xauthority.c_str(), 1);
            if (std::system(("chown -R 65534:65534 '" + dir.string() + "'").c_str()) != 0) _exit(125);
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(125);
        }
        if (model.empty())
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        else
            execl(program.c_str(), program.c_str(), model.c_str(), static_cast<char*>(nullptr));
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
// not come first, which it accepts when told). The loader splits LD_PRELOAD at
// blanks, so the library goes by its name alone, found in its folder through
// LD_LIBRARY_PATH, split only at colons: a build folder whose path holds a
// blank ("mes plans") preloads it as any other.
// The file the faults' library makes as it is loaded into the program that
// Faults last launched (a library the loader did not find makes no fault, and
// the program would pass the test without it).
fs::path FaultsMark()
{
    return fs::path(END_FAULTS_PRELOAD).parent_path() / ("faults-loaded-" + std::to_string(::getpid()));
}

Environment Faults(Environment faults)
{
    const fs::path preload(END_FAULTS_PRELOAD);
    fs::remove(FaultsMark());
    faults.emplace_back("KORVANE_TEST_FAULTS_MARK", FaultsMark().string());
    const char* libraries = std::getenv("LD_LIBRARY_PATH");
    faults.emplace_back("LD_PRELOAD", preload.filename().string());
    faults.emplace_back("LD_LIBRARY_PATH", preload.parent_path().string() +
                                               (libraries && *libraries ? std::string(":") + libraries : ""));
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    faults.emplace_back("ASAN_OPTIONS", asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0");
    return faults;
}

class EndHandOver : public testing::Test {
   protected:
    EndHandOver() { fs::create_directories(program_ / "vue3d"); }
    ~EndHandOver() override { fs::remove(FaultsMark()); }
    fs::path HandOver() const { return program_ / "vue3d/vue3d.temp"; }
    fs::path Settings() const { return program_ / "viewer.ini"; }
    fs::path RecentFiles() const { return dir_ / "config/korvane/tessaro.ini"; }

    // What the last run left: its settings, its recent files and the hand-over
    // file (none for an empty text).
    void LeaveAsTheLastRun(const std::string& handOver)
    {
        fixtures::WriteFile(Settings(), kSettings);
        fixtures::WriteFile(RecentFiles(), kRecentFiles);
        fs::remove(HandOver());
        if (!handOver.empty()) fixtures::WriteFile(HandOver(), handOver);
    }

    // The hand-over file holds handOver (none when empty), and the settings
    // and the recent files are as the last run left them.
    void ExpectLeftAsFound(const std::string& handOver)
    {
        EXPECT_EQ(fs::exists(HandOver()) ? ReadFile(HandOver()) : "", handOver);
        EXPECT_EQ(ReadFile(Settings()), kSettings);
        EXPECT_EQ(ReadFile(RecentFiles()), kRecentFiles);
    }

    // Another Tessaro, running beside the one under test from its window up
    // to its end, at which, the last one, it leaves "FIN".
    Tessaro StartBeside()
    {
        const Tessaro running = Launch(dir_.Path(), program_);
        EXPECT_TRUE(WindowUp(running)) << ReadFile(running.errors);
        return running;
    }
    void EndBeside(const Tessaro& running)
    {
        ASSERT_EQ(kill(running.pid, SIGTERM), 0);
        EXPECT_TRUE(EndedWell(Ended(running))) << ReadFile(running.errors);
        EXPECT_EQ(ReadFile(HandOver()), "FIN");
    }

    static constexpr const char* kSettings = "[Init]\r\nCouleur Fond R=0.230000\r\nSol=0\r\nDefaultSky=0\r\n";
    static constexpr const char* kRecentFiles = "[Recent File List]\nFile1=/models/maison.vtx\n";

    fixtures::ScratchDir dir_{"tessaro-end-handover"};
    fs::path program_ = dir_ / "TESSARO";
};

constexpr fs::perms kOpenToAll = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

// A fresh folder under /tmp that every user may enter, removed when the object
// dies: a program run as another user is reached there, wherever the checkout
// lies (a home folder, or one made by mktemp, is closed to others).
class OpenScratchDir {
   public:
    explicit OpenScratchDir(const std::string& name)
        : path_(fs::path("/tmp") / (name + "-" + std::to_string(getpid())))
    {
        fs::remove_all(path_);
        fs::create_directory(path_);
        fs::permissions(path_, kOpenToAll);
    }
    ~OpenScratchDir()
    {
        // A folder made read-only by a test that stopped short is emptied too.
        std::error_code ignored;
        for (auto entry = fs::recursive_directory_iterator(path_, ignored); entry != fs::end(entry);
             entry.increment(ignored))
            if (entry->is_directory(ignored))
                fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    OpenScratchDir(const OpenScratchDir&) = delete;
    OpenScratchDir& operator=(const OpenScratchDir&) = delete;
    fs::path operator/(std::string_view child) const { return path_ / child; }

   private:
    fs::path path_;
};

// Why the user nobody cannot start the program; empty when it can.
std::string WhyNobodyCannotRun(const fs::path& program)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        _exit(access(program.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    return "the user nobody cannot reach " + program.string() + " (a folder above it is closed to others)";
}

// Installed, in a prefix of a system folder that its user cannot write (run by
// nobody, as root writes anywhere): the program folder is the install's own.
TEST_F(EndHandOver, AnInstallItsUserCannotWriteLeavesFinInTheUsersFolderWithoutAnExport)
{
    const bool root = geteuid() == 0;
    OpenScratchDir open("tessaro-install");
    const fs::path prefix = open / "prefix";
    ASSERT_EQ(fixtures::InstallComponent(prefix, "tessaro"), 0);
    const fs::path program = prefix / "bin/tessaro";
    // Nothing it loads lies in the build folder, which its user may not reach.
    const std::string libraries = fixtures::Shell("ldd '" + program.string() + "'");
    EXPECT_EQ(libraries.find(KORVANE_BINARY_DIR), std::string::npos) << libraries;
    for (const fs::path& folder : {prefix, prefix / "bin"})
        fs::permissions(folder, root ? kOpenToAll : kReadOnly);
    if (root) {
        if (const std::string why = WhyNobodyCannotRun(program); !why.empty()) GTEST_SKIP() << why;
    }
    const fs::path home = open / "home";
    fs::create_directory(home);
    const Tessaro t = Launch(home, {}, {}, root, program);
    ASSERT_TRUE(WindowUp(t)) << ReadFile(t.errors);
    ASSERT_EQ(kill(t.pid, SIGTERM), 0);
    EXPECT_TRUE(EndedWell(Ended(t))) << ReadFile(t.errors);
    EXPECT_EQ(ReadFile(home / "config/korvane/tessaro/vue3d/vue3d.temp"), "FIN");
    EXPECT_TRUE(fs::exists(home / "config/korvane/tessaro/viewer.ini"));
    // Nothing was written beside the program.
    EXPECT_EQ(std::distance(fs::directory_iterator(prefix / "bin"), fs::directory_iterator()), 1);
}

// An install its user owns (a prefix of their own, a copy of the install):
// the hand-over folder is made beside the program at the start, and "FIN"
// comes at the end without any export.
TEST_F(EndHandOver, AnInstallItsUserCanWriteLeavesFinBesideItWithoutAnExport)
{
    const fs::path prefix = dir_ / "prefix";
    ASSERT_EQ(fixtures::InstallComponent(prefix, "tessaro"), 0);
    const Tessaro t = Launch(dir_.Path(), {}, {}, false, prefix / "bin/tessaro");
    ASSERT_TRUE(WindowUp(t)) << ReadFile(t.errors);
    EXPECT_TRUE(fs::is_directory(prefix / "bin/vue3d"));
    ASSERT_EQ(kill(t.pid, SIGTERM), 0);
    EXPECT_TRUE(EndedWell(Ended(t))) << ReadFile(t.errors);
    EXPECT_EQ(ReadFile(prefix / "bin/vue3d/vue3d.temp"), "FIN");
    EXPECT_FALSE(fs::exists(dir_ / "config/korvane/tessaro"));
}

TEST_F(EndHandOver, LocksTheSystemRefusesLeaveALoneTessaroClearingAndEndingTable)
{
    for (const int refusal : {ENOLCK, EOPNOTSUPP}) {
        SCOPED_TRACE(refusal);
        fixtures::WriteFile(HandOver(), "/old/images/a.bmp");
        const Tessaro t =
            Launch(dir_.Path(), program_, Faults({{"KORVANE_TEST_LOCKS_REFUSED", std::to_string(refusal)}}));
        ASSERT_TRUE(WindowUp(t)) << ReadFile(t.errors);
        EXPECT_TRUE(fs::exists(FaultsMark()));
        EXPECT_TRUE(WaitFor([&] { return !fs::exists(HandOver()); }, 5000));
        ASSERT_EQ(kill(t.pid, SIGTERM), 0);
        EXPECT_TRUE(EndedWell(Ended(t))) << ReadFile(t.errors);
        EXPECT_EQ(ReadFile(HandOver()), "FIN");
    }
}

// Two and three Tessaros on one settings folder, each on its own model, ended
// by one SIGTERM as a log-out ends every window, round after round: their ends
// write the recent files one after the other, so each keeps the model it
// opened (and the last run's), and the last leaves "FIN".
TEST_F(EndHandOver, TessarosEndedTogetherEachKeepTheModelTheyOpened)
{
    const fs::path models[] = {dir_ / "VUE3D/maison.vtx", dir_ / "VUE3D/structure.vtx",
                               dir_ / "VUE3D/annexe.vtx"};
    for (const fs::path& model : models)
        fixtures::WriteFile(model, fixtures::WriteVtx(4, {fixtures::SquarePolygon(0)}));
    constexpr int kRounds = 4;
    for (const size_t count : {2, 3}) {
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(std::to_string(count) + " Tessaros, round " + std::to_string(round));
            LeaveAsTheLastRun("");
            std::vector<Tessaro> running;
            for (size_t i = 0; i < count; ++i)
                running.push_back(Launch(dir_.Path(), program_, {}, false, BuiltProgram(), models[i]));
            for (const Tessaro& t : running) ASSERT_TRUE(WindowUp(t)) << ReadFile(t.errors);
            for (const Tessaro& t : running) ASSERT_EQ(kill(t.pid, SIGTERM), 0);
            for (const Tessaro& t : running) EXPECT_TRUE(EndedWell(Ended(t))) << ReadFile(t.errors);
            const std::string recent = ReadFile(RecentFiles());
            // An entry of the list, the whole of its value.
            const auto lists = [&recent](const std::string& path) {
                const size_t at = recent.find("=" + path);
                const size_t end = at + 1 + path.size();
                return at != std::string::npos &&
                       (end == recent.size() || recent[end] == '\r' || recent[end] == '\n');
            };
            for (size_t i = 0; i < count; ++i) EXPECT_TRUE(lists(models[i].string())) << recent;
            EXPECT_TRUE(lists("/models/maison.vtx")) << recent;
            EXPECT_EQ(ReadFile(HandOver()), "FIN");
        }
    }
}

// A display number no X server answers.
std::string DisplayWithoutServer()
{
    for (int n = 90;; ++n)
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return ":" + std::to_string(n);
}

bool EndedWithStatus(int status, int code)
{
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == code;
}

// A start that cannot open its display ends as the toolkit ends it (status 1,
// its words) and leaves the hand-over, the settings and the recent files as
// it found them; beside a running Tessaro it leaves no "FIN" either.
TEST_F(EndHandOver, AStartWithoutADisplayLeavesEverythingAsItWasTable)
{
    struct Case {
        const char* what;
        std::string display;  // empty: no DISPLAY at all
        const char* handOver;
        bool beside;  // another Tessaro runs
    };
    const Case cases[] = {
        {"no display named, FIN standing", "", "FIN", false},
        {"a display without a server, FIN standing", DisplayWithoutServer(), "FIN", false},
        {"no display named, a picture standing", "", "/p/images/a.bmp", false},
        {"no display named, beside a running Tessaro", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeaveAsTheLastRun(c.handOver);
        const Tessaro running = c.beside ? StartBeside() : Tessaro{};
        const Tessaro t = Launch(dir_.Path(), program_, {{"DISPLAY", c.display}});
        EXPECT_TRUE(EndedWithStatus(Ended(t), 1));
        EXPECT_NE(ReadFile(t.errors).find("cannot open display"), std::string::npos) << ReadFile(t.errors);
        ExpectLeftAsFound(c.handOver);
        if (c.beside) EndBeside(running);
    }
}

// Asked to end between its join and the toolkit's start (slowed down, as under
// load): the program still ends in order, and the "FIN" it took away at its
// join is back; the settings it read are written back as they were.
TEST_F(EndHandOver, AnEndSignalBeforeTheToolkitStillLeavesFinTable)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        LeaveAsTheLastRun("FIN");
        const fs::path mark = dir_ / ("toolkit-starting-" + std::to_string(signal));
        const Tessaro t = Launch(dir_.Path(), program_,
                                 Faults({{"KORVANE_TEST_SLOW_TOOLKIT_MS", "1500"},
                                         {"KORVANE_TEST_SLOW_TOOLKIT_MARK", mark.string()}}));
        ASSERT_TRUE(WaitFor([&] { return fs::exists(mark); }, 10000)) << ReadFile(t.errors);
        EXPECT_FALSE(fs::exists(HandOver()));  // taken away at the join
        ASSERT_EQ(kill(t.pid, signal), 0);
        EXPECT_TRUE(EndedWell(Ended(t))) << ReadFile(t.errors);
        EXPECT_EQ(ReadFile(HandOver()), "FIN");
        EXPECT_NE(ReadFile(Settings()).find("Couleur Fond R=0.230000\r\n"), std::string::npos)
            << ReadFile(Settings());
        EXPECT_NE(ReadFile(RecentFiles()).find("File1=/models/maison.vtx"), std::string::npos)
            << ReadFile(RecentFiles());
    }
}

// A start-up that crashes (as a model that brings the renderer down would),
// before the toolkit starts or once it has: the crash stays a crash, ended by
// its own signal, the "FIN" taken away at the join is back, and the settings
// and the recent files are as they were; beside a running Tessaro it leaves no
// "FIN".
TEST_F(EndHandOver, ACrashInTheStartUpLeavesFinAndStaysACrashTable)
{
    struct Case {
        int signal;
        const char* at;
        bool beside;  // another Tessaro runs
    };
    const Case cases[] = {
        {SIGSEGV, "settings", false}, {SIGABRT, "settings", false}, {SIGBUS, "settings", false},
        {SIGFPE, "toolkit", false},   {SIGILL, "toolkit", false},   {SIGSEGV, "toolkit", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + " at " + c.at + (c.beside ? ", beside another" : ""));
        LeaveAsTheLastRun(c.beside ? "" : "FIN");
        const Tessaro running = c.beside ? StartBeside() : Tessaro{};
        Environment crash =
            Faults({{"KORVANE_TEST_CRASH", std::to_string(c.signal)}, {"KORVANE_TEST_CRASH_AT", c.at}});
        // The sanitizer's reports are not the crash under test: its own
        // handlers would end the process with another status.
        for (auto& [name, value] : crash)
            if (name == "ASAN_OPTIONS")
                value += ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";
        const Tessaro t = Launch(dir_.Path(), program_, crash);
        const int status = Ended(t);
        EXPECT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
            << status << "\n"
            << ReadFile(t.errors);
        ExpectLeftAsFound(c.beside ? "" : "FIN");
        if (c.beside) EndBeside(running);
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
        EXPECT_TRUE(fs::exists(FaultsMark()));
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
// second one was launched (once the second has joined, as its toolkit starts:
// a loaded machine takes longer than any fixed wait to get there) stays for
// the planning package, through the second one's start and end.
TEST_F(EndHandOver, ATessaroClosedRightAfterASecondStartsKeepsItsExport)
{
    const std::string picture = (program_ / "images/model.bmp").string();
    const Tessaro first = Launch(dir_.Path(), program_);
    ASSERT_TRUE(WindowUp(first)) << ReadFile(first.errors);
    fixtures::WriteFile(HandOver(), picture);  // as its CAD export hands it over
    const fs::path mark = dir_ / "second-joined";
    const Tessaro second = Launch(
        dir_.Path(), program_,
        Faults({{"KORVANE_TEST_SLOW_TOOLKIT_MS", "1"}, {"KORVANE_TEST_SLOW_TOOLKIT_MARK", mark.string()}}));
    ASSERT_TRUE(WaitFor([&] { return fs::exists(mark); }, 10000)) << ReadFile(second.errors);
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
