// Message loops under Xvfb: nested modal loops, the sticky quit request, timers.
#include "platform/app/loop.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "gui_helpers.h"

namespace {

using namespace plat;
using guitest::Recorder;
using guitest::WaitUntil;

// Message ids above kMsgUser that the handlers below use to open nested loops, post the quit, and
// check that a message posted after the quit does not reach the handler.
constexpr MessageId kOpenOuter = kMsgUser + 1;
constexpr MessageId kOpenInner = kMsgUser + 2;
constexpr MessageId kQuitNow = kMsgUser + 3;
constexpr MessageId kNeverSeen = kMsgUser + 4;

// The loops nest: RunMessageLoop dispatches kOpenOuter, whose loop dispatches kOpenInner, whose
// loop dispatches kQuitNow. That is depth 3. The quit then ends inner and outer in turn, and the
// main loop returns 7.
TEST(Loops, QuitInTheInnermostLoopEndsEveryLoop)
{
    Recorder r;
    std::string trace;
    r.handler = [&](Window* w, MessageId m, uintptr_t, intptr_t) {
        if (m == kOpenOuter) {
            ModalLoop outer;
            PostMessage(w, kOpenInner);
            // Run's argument is what it returns when the loop ends other than by End. Here the
            // pending quit ends it, so it returns -5, not the quit code 7.
            const int result = outer.Run(-5);
            trace += "outer:" + std::to_string(result) + (outer.QuitSeen() ? "q " : " ");
            // A loop started once the quit is pending ends at once.
            ModalLoop late;
            PostMessage(w, kNeverSeen);
            // The quit is still pending here, so this loop returns -9 before dispatching
            // kNeverSeen. That is why "never" is missing from the trace.
            const int lateResult = late.Run(-9);
            trace += "late:" + std::to_string(lateResult) + (late.QuitSeen() ? "q " : " ");
        } else if (m == kOpenInner) {
            ModalLoop inner;
            PostMessage(w, kQuitNow);
            const int result = inner.Run(-6);
            trace += "inner:" + std::to_string(result) + (inner.QuitSeen() ? "q " : " ");
        } else if (m == kQuitNow) {
            trace += "depth:" + std::to_string(LoopDepth()) + " ";
            // Posted at depth 3, this code must pass through both modal loops to the
            // RunMessageLoop at the bottom.
            PostQuitMessage(7);
            PostQuitMessage(8);  // the first code stands
        } else if (m == kNeverSeen) {
            trace += "never ";
        }
        return false;
    };
    Window* w = guitest::MakeWindow(r, kStylePopup, 0, 0, 10, 10);
    PostMessage(w, kOpenOuter);
    // RunMessageLoop is the outermost loop. It returns the first quit code and takes the request
    // away.
    EXPECT_EQ(RunMessageLoop(), 7);
    EXPECT_EQ(trace, "depth:3 inner:-6q outer:-5q late:-9q ");
    EXPECT_FALSE(QuitRequested()) << "the outermost loop clears the request";
    EXPECT_EQ(LoopDepth(), 0);
    DestroyWindow(w);
}

// A timer tick raises the quit here, and the outermost loop is the ModalLoop top rather than
// RunMessageLoop. So the request is still pending after top.Run, and only the RunMessageLoop that
// follows returns 3 and clears it.
TEST(Loops, QuitFromATimerEndsLoopsAndStaysForTheOuterOnes)
{
    Recorder r;
    int innerRuns = 0;
    r.handler = [&](Window* w, MessageId m, uintptr_t wp, intptr_t) {
        if (m == kMsgTimer && wp == 1) {
            // The timer is killed before the quit is posted, so the handler sees exactly one tick
            // while the loops unwind.
            KillTimer(w, 1);
            PostQuitMessage(3);
        } else if (m == kOpenOuter) {
            ModalLoop loop;
            SetTimer(w, 1, 5);
            loop.Run();
            ++innerRuns;
            // Pumping after the quit does not take it away.
            Msg msg;
            while (PeekMessage(msg, true)) DispatchMessage(msg);
            EXPECT_TRUE(QuitRequested());
        }
        return false;
    };
    Window* w = guitest::MakeWindow(r, kStylePopup, 0, 0, 10, 10);
    PostMessage(w, kOpenOuter);
    ModalLoop top;
    // top ends because of the pending quit, so it returns its own argument -1, not the code 3.
    EXPECT_EQ(top.Run(-1), -1);
    EXPECT_TRUE(top.QuitSeen());
    EXPECT_EQ(innerRuns, 1);
    EXPECT_TRUE(QuitRequested()) << "only the main loop clears a quit";
    // The request left pending by top makes RunMessageLoop return its code 3.
    EXPECT_EQ(RunMessageLoop(), 3);
    EXPECT_FALSE(QuitRequested());
    DestroyWindow(w);
}

TEST(Loops, ModalLoopEndsWithItsResultOrWhenItsWindowIsDestroyed)
{
    Recorder r1, r2;
    Window* w = guitest::MakeWindow(r1, kStylePopup, 0, 0, 10, 10);
    Window* watched = guitest::MakeWindow(r2, kStylePopup, 0, 0, 10, 10);
    // ending and watching both watch the same window. ending is ended by End(42) from w's handler
    // before that window is destroyed.
    ModalLoop ending(watched);
    r1.handler = [&](Window*, MessageId m, uintptr_t, intptr_t) {
        if (m == kMsgUser) ending.End(42);
        if (m == kMsgUser + 1) DestroyWindow(watched);
        return false;
    };
    PostMessage(w, kMsgUser);
    EXPECT_EQ(ending.Run(-1), 42);
    EXPECT_FALSE(ending.Destroyed());
    EXPECT_EQ(ending.Run(-1), 42) << "an ended loop returns at once";

    ModalLoop watching(watched);
    PostMessage(w, kMsgUser + 1);
    // Destroying the watched window ends the loop with its argument -2. Destroyed is set and
    // QuitSeen is not, which tells this end apart from a quit.
    EXPECT_EQ(watching.Run(-2), -2);
    EXPECT_TRUE(watching.Destroyed());
    EXPECT_FALSE(watching.QuitSeen());
    EXPECT_FALSE(IsWindow(watched));
    DestroyWindow(w);
}

// Five ticks at 20 ms need about 100 ms. A 95 ms lower bound leaves some slack, and the upper
// bound of one second rules out a period counted in seconds.
TEST(Timers, PeriodsAreInMilliseconds)
{
    Recorder r;
    Window* w = guitest::MakeWindow(r, kStylePopup, 0, 0, 10, 10);
    const gint64 start = g_get_monotonic_time();
    ASSERT_TRUE(SetTimer(w, 7, 20));
    ASSERT_TRUE(WaitUntil([&] { return r.Count(kMsgTimer) >= 5; }));
    const gint64 elapsedMs = (g_get_monotonic_time() - start) / 1000;
    EXPECT_GE(elapsedMs, 95);    // five periods of 20 ms
    EXPECT_LT(elapsedMs, 1000);  // not seconds
    // The tick's wParam carries the timer id, 7.
    EXPECT_EQ(r.Last(kMsgTimer)->wParam, 7u);

    // Restarting with the same id changes the period; killing stops the ticks.
    ASSERT_TRUE(SetTimer(w, 7, 1));
    const int before = r.Count(kMsgTimer);
    // At a 1 ms period, ten more ticks must come well within the 2 s limit.
    ASSERT_TRUE(WaitUntil([&] { return r.Count(kMsgTimer) >= before + 10; }, 2000));
    EXPECT_TRUE(KillTimer(w, 7));
    // The id is gone after the first kill, so a second kill of it fails.
    EXPECT_FALSE(KillTimer(w, 7));
    const int after = r.Count(kMsgTimer);
    // The 30 ms sleep spans many 1 ms periods. The WaitUntil that can never succeed then pumps the
    // queue for 20 ms, so any tick still coming would raise the count.
    g_usleep(30000);
    WaitUntil([] { return false; }, 20);
    EXPECT_EQ(r.Count(kMsgTimer), after);
    DestroyWindow(w);
}

// Over 30 ms a 2 ms timer comes due about fifteen times. With no pumping, the queue still holds a
// single tick.
TEST(Timers, ATickIsNotQueuedTwiceAndDiesWithItsWindow)
{
    Recorder r;
    Window* w = guitest::MakeWindow(r, kStylePopup, 0, 0, 10, 10);
    ASSERT_TRUE(SetTimer(w, 1, 2));
    g_usleep(30000);
    Msg msg;
    int ticks = 0;
    while (PeekMessage(msg, true)) ticks += msg.message == kMsgTimer;
    EXPECT_EQ(ticks, 1);
    DestroyWindow(w);
    // The timer dies with its window, and SetTimer on the destroyed window fails. The 10 ms sleep
    // gives any leftover timer time to post before the queue is checked empty.
    EXPECT_FALSE(SetTimer(w, 1, 2));
    g_usleep(10000);
    EXPECT_FALSE(PeekMessage(msg, true));
}

}  // namespace

// A procedure that runs out of memory ends that message through the program's
// handler; the loop and the window go on.
TEST(Loops, OutOfMemoryInAProcedureEndsOnlyThatMessage)
{
    Recorder r;
    r.handler = [](Window*, MessageId m, uintptr_t, intptr_t) {
        if (m == kNeverSeen) throw std::bad_alloc();
        // Returning true only for kOpenOuter marks it handled. Every other message also goes to
        // DefWindowProc.
        return m == kOpenOuter;
    };
    Window* w = guitest::MakeWindow(r, kStylePopup, 0, 0, 10, 10);
    int told = 0;
    SetOutOfMemoryHandler([&] { ++told; });
    // The procedure throws for the sent message, so SendMessage returns 0 and the handler is told
    // once. The posted kNeverSeen tells it a second time. Because kOpenOuter is posted after it,
    // waiting for kOpenOuter means both have run.
    EXPECT_EQ(SendMessage(w, kNeverSeen), 0);
    PostMessage(w, kNeverSeen);
    PostMessage(w, kOpenOuter);
    ASSERT_TRUE(WaitUntil([&] { return r.Count(kOpenOuter) == 1; }));
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(IsWindow(w));
    // Reset here because the installed lambda refers to the local told, which ends with the test.
    SetOutOfMemoryHandler(nullptr);
    DestroyWindow(w);
}
