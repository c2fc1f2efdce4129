// The instances sharing a lock file: the first to join and the last to leave
// are told so, whatever the order; the last keeps a join waiting until it has
// done what the last does, and the first while it clears what earlier runs left;
// an instance that dies (killed, not ended) counts no longer; a lock file that
// cannot be made, and locks the system refuses, leave each instance alone, as
// if no other ran, without waiting.
#include "platform/files/instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <future>
#include <string>
#include <tuple>

#include "refused_locks.h"
#include "support/test_support.h"

namespace {

class InstanceLockTest : public testing::Test {
   protected:
    fixtures::ScratchDir dir_{"instance-lock"};
    std::string path_ = (dir_ / "vue3d.lock").string();
};

// Two instances of one process hold the file as two processes would (each
// lock belongs to its own opening of the file).
TEST_F(InstanceLockTest, FirstToJoinAndLastToLeave)
{
    struct Case {
        bool firstLeavesFirst;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.firstLeavesFirst);
        plat::InstanceLock first, second;
        EXPECT_TRUE(first.Join(path_));
        EXPECT_FALSE(second.Join(path_));
        plat::InstanceLock& early = c.firstLeavesFirst ? first : second;
        plat::InstanceLock& late = c.firstLeavesFirst ? second : first;
        EXPECT_FALSE(early.Leave(path_));
        early.Release();
        EXPECT_TRUE(late.Leave(path_));
        late.Release();
        plat::InstanceLock next;
        EXPECT_TRUE(next.Join(path_));
    }
}

// The last holds the gate until it lets the file go (its "FIN" written): one
// that joins meanwhile waits for it, and is then the first, however long the
// end took (well past the half second a join used to wait).
TEST_F(InstanceLockTest, AJoinWaitsForTheLastOnesEnd)
{
    plat::InstanceLock last;
    ASSERT_TRUE(last.Join(path_));
    ASSERT_TRUE(last.Leave(path_));
    std::atomic<bool> released{false};
    auto joined = std::async(std::launch::async, [&] {
        plat::InstanceLock joining;
        const bool first = joining.Join(path_);
        return std::make_pair(first, released.load());
    });
    EXPECT_EQ(joined.wait_for(std::chrono::milliseconds(1500)), std::future_status::timeout);
    released = true;
    last.Release();
    const auto [first, afterRelease] = joined.get();
    EXPECT_TRUE(first);
    EXPECT_TRUE(afterRelease);
}

// Only the first holds the gate for what the first does at the end of its
// start-up; meanwhile another's join waits, and is then not first.
TEST_F(InstanceLockTest, OnlyTheFirstHoldsTheGateForItsClearing)
{
    plat::InstanceLock first;
    ASSERT_TRUE(first.Join(path_));
    ASSERT_TRUE(first.HoldIfFirst());
    std::atomic<bool> letGo{false};
    auto joined = std::async(std::launch::async, [&] {
        plat::InstanceLock second;
        const bool secondFirst = second.Join(path_);
        const bool afterLetGo = letGo.load();
        const bool held = second.HoldIfFirst();
        EXPECT_FALSE(second.Leave(path_));
        return std::make_tuple(secondFirst, afterLetGo, held);
    });
    EXPECT_EQ(joined.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    letGo = true;
    first.LetGateGo();
    const auto [secondFirst, afterLetGo, held] = joined.get();
    EXPECT_FALSE(secondFirst);
    EXPECT_TRUE(afterLetGo);
    EXPECT_FALSE(held);
    EXPECT_TRUE(first.Leave(path_));
}

// An instance that never joined (its start failed) still finds whether others run.
TEST_F(InstanceLockTest, LeavingWithoutJoiningSeesTheOthers)
{
    plat::InstanceLock running, failedStart;
    ASSERT_TRUE(running.Join(path_));
    EXPECT_FALSE(failedStart.Leave(path_));
    failedStart.Release();
    running.Release();
    plat::InstanceLock alone;
    EXPECT_TRUE(alone.Leave(path_));
}

// A process killed while it runs counts no longer: its lock went with it.
TEST_F(InstanceLockTest, AKilledInstanceNoLongerCounts)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        plat::InstanceLock held;
        held.Join(path_);
        const char byte = 1;
        (void)!write(ready[1], &byte, 1);
        for (;;) pause();
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    {
        plat::InstanceLock beside;
        EXPECT_FALSE(beside.Join(path_));
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    plat::InstanceLock after;
    EXPECT_TRUE(after.Join(path_));
    EXPECT_TRUE(after.Leave(path_));
}

// No lock file can be made (its folder is missing): each instance acts alone.
TEST_F(InstanceLockTest, WithoutALockFileEachInstanceIsAlone)
{
    const std::string nowhere = (dir_ / "missing/vue3d.lock").string();
    plat::InstanceLock first, second;
    EXPECT_TRUE(first.Join(nowhere));
    EXPECT_TRUE(second.Join(nowhere));
    EXPECT_TRUE(first.Leave(nowhere));
    EXPECT_TRUE(second.Leave(nowhere));
}

// Locks the system refuses for any other reason than another holder (no lock
// service on a network home, a file system without locks): each instance is
// alone, first and last, at once, with a single attempt, as without a lock file.
TEST_F(InstanceLockTest, LocksRefusedLeaveEachInstanceAloneWithoutWaitingTable)
{
    for (const int refusal : {ENOLCK, ENOSYS, EOPNOTSUPP, EINVAL, EBADF}) {
        SCOPED_TRACE(refusal);
        gRefusal = refusal;
        gRefused = 0;
        plat::InstanceLock first, second;
        EXPECT_TRUE(first.Join(path_));
        EXPECT_EQ(gRefused.load(), 1);
        EXPECT_TRUE(second.Join(path_));
        EXPECT_TRUE(first.HoldIfFirst());
        EXPECT_TRUE(second.HoldIfFirst());
        EXPECT_TRUE(first.Leave(path_));
        EXPECT_TRUE(second.Leave(path_));
        EXPECT_EQ(gRefused.load(), 2);
        gRefusal = 0;
    }
    // Refused only from the leave on (the lock service went away meanwhile):
    // the end is told all the same.
    plat::InstanceLock running;
    ASSERT_TRUE(running.Join(path_));
    gRefusal = ENOLCK;
    EXPECT_TRUE(running.Leave(path_));
    gRefusal = 0;
}

}  // namespace
