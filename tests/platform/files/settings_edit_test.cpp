// Settings files edited by several programs at once, each in a process of its
// own: the read, the edit and the rewrite of one program are one step that no
// other enters, so programs ending at the same moment each keep their change;
// an edit waits for another's and edits what it wrote, through a symbolic
// link too; a program killed in its edit holds nothing; one stuck in its edit
// holds the others back for a bounded time only; where the system refuses the
// locks, or no lock file can be made, each edit is made at once, alone, and
// the file ends as an edit under the lock leaves it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/file_lock.h"
#include "platform/files/ini.h"
#include "platform/files/ini_text.h"
#include "refused_locks.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ReadFile;
using fixtures::ScratchDir;
using fixtures::WriteFile;
using namespace std::chrono_literals;

constexpr const char* kBefore = "[Init]\r\nZoom=3\r\n; kept as it stands\r\n";

// A process of its own running body: its status is 0 when body answered true.
pid_t InChild(const std::function<bool()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) _exit(body() ? 0 : 1);
    return pid;
}

bool EndedWell(pid_t pid)
{
    int status = -1;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A pipe on which a child tells the test that it has come so far.
class Told {
   public:
    Told()
    {
        if (pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
    }
    ~Told()
    {
        for (const int end : ends_)
            if (end >= 0) close(end);
    }
    Told(const Told&) = delete;
    Told& operator=(const Told&) = delete;
    void Tell() const { (void)!write(ends_[1], "!", 1); }
    bool Heard() const
    {
        char byte;
        return read(ends_[0], &byte, 1) == 1;
    }

   private:
    int ends_[2];
};

// An edit that sets one key of the section "Init", and takes its time between
// its read and its write as a rewrite that waits for a loaded disk does.
bool EditKey(const std::string& ini, const std::string& key, const std::string& value,
             std::chrono::milliseconds taking = 0ms, const Told* told = nullptr)
{
    return plat::EditSettingsFile(ini, [&](std::string& text) {
        if (told) told->Tell();
        std::this_thread::sleep_for(taking);
        return plat::SetIniValue(text, "Init", key, value);
    });
}

// Two and three programs ending at the same moment, many times over: each
// edit is kept, whatever the order in which they come. Each edit takes its
// time: edits that overlapped would lose each other's key nearly every time.
TEST(SettingsEdit, ProgramsEditingAtOnceEachKeepTheirChangeTable)
{
    ScratchDir dir("settings-edit-together");
    const std::string ini = (dir / "viewer.ini").string();
    constexpr int kRounds = 20;
    for (const int programs : {2, 3}) {
        SCOPED_TRACE(std::to_string(programs) + " programs");
        int keptAll = 0;
        for (int round = 0; round < kRounds; ++round) {
            WriteFile(ini, kBefore);
            // The children wait for the end of the pipe to close, then edit together.
            int gate[2];
            ASSERT_EQ(pipe(gate), 0);
            std::vector<pid_t> children;
            for (int i = 0; i < programs; ++i)
                children.push_back(InChild([&, i] {
                    close(gate[1]);
                    char byte;
                    (void)!read(gate[0], &byte, 1);
                    return EditKey(ini, "Run" + std::to_string(i), std::to_string(round), 10ms);
                }));
            close(gate[0]);
            close(gate[1]);
            bool endedWell = true;
            for (const pid_t child : children) endedWell = EndedWell(child) && endedWell;
            int kept = 0;
            for (int i = 0; i < programs; ++i)
                kept += plat::GetProfileString(ini, "Init", "Run" + std::to_string(i), "") ==
                        std::to_string(round);
            keptAll += endedWell && kept == programs;
            EXPECT_EQ(plat::GetProfileString(ini, "Init", "Zoom", ""), "3");
        }
        EXPECT_EQ(keptAll, kRounds);
        // The lock file goes with the last edit; no temporary file stays.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
    }
}

// An edit that comes while another's is under way waits for it and edits what
// it wrote, whether it names the file itself or a symbolic link to it (in
// another folder): the lock is beside the file that a rewrite replaces.
TEST(SettingsEdit, AnEditWaitsForAnothersAndEditsWhatItWroteTable)
{
    ScratchDir dir("settings-edit-waits");
    const fs::path ini = dir / "viewer.ini";
    fs::create_directory(dir / "elsewhere");
    fs::create_symlink(ini, dir / "elsewhere/viewer.ini");
    for (const fs::path& named : {ini, dir / "elsewhere/viewer.ini"}) {
        SCOPED_TRACE(named);
        WriteFile(ini, kBefore);
        const Told editing;
        const pid_t other = InChild([&] { return EditKey(ini.string(), "Other", "1", 300ms, &editing); });
        ASSERT_TRUE(editing.Heard());
        EXPECT_TRUE(EditKey(named.string(), "Mine", "2"));
        EXPECT_TRUE(EndedWell(other));
        EXPECT_EQ(ReadFile(ini), "[Init]\r\nZoom=3\r\n; kept as it stands\r\nOther=1\r\nMine=2\r\n");
        EXPECT_TRUE(fs::is_symlink(dir / "elsewhere/viewer.ini"));
        EXPECT_FALSE(fs::exists(ini.string() + ".lock"));
    }
}

// A program killed in the middle of its edit leaves its lock file behind,
// holding no lock: the next edit takes it at once, and it goes at that edit's
// end. One that is stuck in its edit holds the next one back for the bound of
// the wait, no longer: that edit is then made, said so, and the file ends as
// an edit made alone leaves it.
TEST(SettingsEdit, AProgramKilledOrStuckInItsEditHoldsNothingForEver)
{
    ScratchDir dir("settings-edit-stuck");
    const std::string ini = (dir / "viewer.ini").string();
    WriteFile(ini, kBefore);
    const auto stuckInItsEdit = [&](const Told& editing) {
        return InChild([&] { return EditKey(ini, "Never", "1", 1h, &editing); });
    };
    {
        const Told editing;
        const pid_t killed = stuckInItsEdit(editing);
        ASSERT_TRUE(editing.Heard());
        ASSERT_EQ(kill(killed, SIGKILL), 0);
        ASSERT_EQ(waitpid(killed, nullptr, 0), killed);
        EXPECT_TRUE(fs::exists(ini + ".lock"));
        {
            const plat::FileEditLock next(ini, 0);
            EXPECT_EQ(next.State(), plat::FileEditLock::Hold::Held);
        }
        EXPECT_FALSE(fs::exists(ini + ".lock"));
    }
    const Told editing;
    const pid_t stuck = stuckInItsEdit(editing);
    ASSERT_TRUE(editing.Heard());
    {
        const plat::FileEditLock waiting(ini, 200);
        EXPECT_EQ(waiting.State(), plat::FileEditLock::Hold::Overdue);
    }
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(EditKey(ini, "Mine", "2"));
    const auto waited = std::chrono::steady_clock::now() - start;
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_GE(waited, std::chrono::milliseconds(plat::kSettingsEditWaitMs));
    const std::string overdue =
        ": held by another program for over " + std::to_string(plat::kSettingsEditWaitMs / 1000) + " s";
    EXPECT_NE(told.find(ini + overdue), std::string::npos) << told;
    EXPECT_EQ(ReadFile(ini), std::string(kBefore) + "Mine=2\r\n");
    kill(stuck, SIGKILL);
    waitpid(stuck, nullptr, 0);
    // The stuck one's lock file stays for the next edit to take.
    EXPECT_TRUE(EditKey(ini, "Next", "3"));
    EXPECT_FALSE(fs::exists(ini + ".lock"));
}

// Where the system refuses the locks for any other reason than another holder
// (no lock service on a network home, a file system without locks), or the
// lock file cannot be made (a folder holds its name), each edit is made at
// once, alone, with a single attempt, and the file and its folder end as
// under the lock.
TEST(SettingsEdit, LocksRefusedOrNoLockFileLeaveEachEditAloneTable)
{
    struct Case {
        const char* what;
        int refusal;
        bool lockFileBarred;
        plat::FileEditLock::Hold hold;
    };
    const Case cases[] = {
        {"under the lock", 0, false, plat::FileEditLock::Hold::Held},
        {"ENOLCK", ENOLCK, false, plat::FileEditLock::Hold::Alone},
        {"EOPNOTSUPP", EOPNOTSUPP, false, plat::FileEditLock::Hold::Alone},
        {"EINVAL", EINVAL, false, plat::FileEditLock::Hold::Alone},
        {"ENOSYS", ENOSYS, false, plat::FileEditLock::Hold::Alone},
        {"no lock file", 0, true, plat::FileEditLock::Hold::Alone},
    };
    std::string underTheLock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir("settings-edit-alone");
        const std::string ini = (dir / "viewer.ini").string();
        WriteFile(ini, kBefore);
        if (c.lockFileBarred) fs::create_directory(ini + ".lock");
        gRefusal = c.refusal;
        gRefused = 0;
        {
            const plat::FileEditLock lock(ini, 60000);
            EXPECT_EQ(lock.State(), c.hold);
        }
        EXPECT_EQ(gRefused.load(), c.refusal != 0 ? 1 : 0);
        EXPECT_TRUE(EditKey(ini, "Mine", "2"));
        const plat::ProfileEntry pair[] = {{"Sol", "0"}, {"Zoom", "4"}};
        EXPECT_TRUE(plat::WriteProfileStrings(ini, "Init", pair));
        EXPECT_EQ(gRefused.load(), c.refusal != 0 ? 3 : 0);
        gRefusal = 0;
        // The lock file goes with each edit, or stays what it was.
        EXPECT_EQ(fs::exists(ini + ".lock"), c.lockFileBarred);
        if (c.refusal == 0 && !c.lockFileBarred)
            underTheLock = ReadFile(ini);
        else
            EXPECT_EQ(ReadFile(ini), underTheLock);
    }
    EXPECT_EQ(underTheLock, "[Init]\r\nZoom=4\r\n; kept as it stands\r\nMine=2\r\nSol=0\r\n");
}

}  // namespace
