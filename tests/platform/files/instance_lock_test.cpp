// The instances sharing a lock file: the first to join and the last to leave
// are told so, whatever the order; an instance that dies (killed, not ended)
// counts no longer; a lock file that cannot be made leaves each instance alone,
// as if no other ran.
#include "platform/files/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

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
        // The last holds the file while it ends: one that joins meanwhile is not first.
        plat::InstanceLock joining;
        EXPECT_FALSE(joining.Join(path_));
        joining.Release();
        late.Release();
        plat::InstanceLock next;
        EXPECT_TRUE(next.Join(path_));
    }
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

}  // namespace
