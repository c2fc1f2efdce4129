// The signals that end a program at once, in a child process each: the
// routine runs once, and the signal then ends the program as it would have
// (with its own status), or reaches the crash handler the program had before;
// a signal the program ignores or handles itself is left to it; a stack
// overflow of the main thread still runs the routine; threads crashing
// together end the program only once the routine has ended, for as long as it
// may take, and a routine that crashes itself ends it at once.
#include "platform/app/fatal_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/crash_with.h"

namespace {

int gTold = -1;  // the pipe's end the routine writes to

// How long the routine may take, for the tests where it always ends.
constexpr int kRoutineMs = 10000;

void Tell() noexcept
{
    (void)!write(gTold, "R", 1);
}

void Pause(long ns) noexcept
{
    const timespec pause{0, ns};
    nanosleep(&pause, nullptr);
}

// A routine that leaves its marker "FIN" a letter at a time, as a leave on a
// slow disk takes its time: a program ended before the routine has ended
// cuts the marker short.
void TellSlowly() noexcept
{
    for (const char letter : {'F', 'I', 'N'}) {
        (void)!write(gTold, &letter, 1);
        Pause(3'000'000);
    }
}

// What a child told and how it ended (-1: it still ran after a minute, and
// was killed).
struct Outcome {
    std::string told;
    int status = -1;
};

// The program, once ended, and how; -1 when it still ran after a minute
// (killed then).
int EndOf(pid_t pid)
{
    int status = -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        Pause(2'000'000);
    }
    return status;
}

// Runs body in a child whose crash signals start with their default actions
// (a sanitizer's handlers are not the ones under test) and that makes no core
// file; body may install its own actions before RunOnFatalSignals.
Outcome InChild(const std::function<void()>& body)
{
    int ends[2];
    if (pipe(ends) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        gTold = ends[1];
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(signal, SIG_DFL);
        body();
        _exit(0);
    }
    close(ends[1]);
    Outcome outcome;
    outcome.status = EndOf(pid);
    char byte;
    while (read(ends[0], &byte, 1) == 1) outcome.told += byte;
    close(ends[0]);
    return outcome;
}

bool EndedBy(int status, int signal)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

// Threads that crash together, one a signal, once all have started; the main
// thread waits for them.
void CrashTogether(const std::vector<int>& signals)
{
    std::atomic<size_t> started{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (const int signal : signals)
        threads.emplace_back([&, signal] {
            ++started;
            while (!go.load()) {
            }
            fixtures::CrashWith(signal);
        });
    while (started.load() < signals.size()) sched_yield();
    go.store(true);
    for (std::thread& thread : threads) thread.join();
}

TEST(FatalSignals, TheRoutineRunsOnceThenTheSignalEndsTheProgramTable)
{
    // Faults of the processor (which come again once the handler returns) and
    // signals sent (which are sent again).
    for (const int signal : {SIGSEGV, SIGFPE, SIGILL, SIGABRT, SIGBUS, SIGQUIT, SIGPIPE, SIGUSR1, SIGXFSZ}) {
        SCOPED_TRACE(strsignal(signal));
        const Outcome outcome = InChild([signal] {
            plat::RunOnFatalSignals(Tell, kRoutineMs);
            fixtures::CrashWith(signal);
        });
        EXPECT_EQ(outcome.told, "R");
        EXPECT_TRUE(EndedBy(outcome.status, signal)) << outcome.status;
    }
}

// Each call takes a page of the stack, until there is none.
__attribute__((noinline)) int Deeper(int depth)
{
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth < 0) return frame[0];
    return Deeper(depth + 1) + frame[0];
}

TEST(FatalSignals, AStackOverflowOfTheMainThreadRunsTheRoutine)
{
    const Outcome outcome = InChild([] {
        plat::RunOnFatalSignals(Tell, kRoutineMs);
        const rlimit small{1 << 20, 1 << 20};
        setrlimit(RLIMIT_STACK, &small);
        Deeper(0);
    });
    EXPECT_EQ(outcome.told, "R");
    EXPECT_TRUE(EndedBy(outcome.status, SIGSEGV)) << outcome.status;
}

void EndedBefore(int)
{
    (void)!write(gTold, "B", 1);
    _exit(42);
}

void HandledBefore(int)
{
    (void)!write(gTold, "B", 1);
}

TEST(FatalSignals, WhatTheProgramDidWithASignalBeforeStaysTable)
{
    struct Case {
        const char* what;
        int signal;
        void (*before)(int);
        const char* told;
        int exitCode;
    };
    const Case cases[] = {
        // A crash's handler (as a sanitizer's report) runs after the routine.
        {"a crash's handler", SIGABRT, EndedBefore, "RB", 42},
        // A signal the program handles or ignores does not end it: no routine.
        {"a handled signal", SIGUSR2, HandledBefore, "B", 0},
        {"an ignored signal", SIGPIPE, SIG_IGN, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = InChild([&c] {
            ::signal(c.signal, c.before);
            plat::RunOnFatalSignals(Tell, kRoutineMs);
            raise(c.signal);
        });
        EXPECT_EQ(outcome.told, c.told);
        EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == c.exitCode) << outcome.status;
    }
}

// 2, 4 and 8 threads crash together, many times over: the routine is always
// whole and the program ends with the status of a signal that came. Those
// crashes are faults of the processor (which come again once the handler
// returns), aborts (sent again) and a mix of both.
TEST(FatalSignals, ThreadsCrashingTogetherLeaveTheRoutineWholeTable)
{
    constexpr int kRounds = 10;
    for (const size_t count : {2, 4, 8}) {
        for (const std::vector<int>& kinds : {std::vector<int>{SIGSEGV}, std::vector<int>{SIGABRT},
                                              std::vector<int>{SIGSEGV, SIGFPE, SIGABRT, SIGILL}}) {
            std::vector<int> signals;
            for (size_t i = 0; i < count; ++i) signals.push_back(kinds[i % kinds.size()]);
            int whole = 0, endedBySignal = 0;
            for (int round = 0; round < kRounds; ++round) {
                const Outcome outcome = InChild([&signals] {
                    plat::RunOnFatalSignals(TellSlowly, kRoutineMs);
                    CrashTogether(signals);
                });
                whole += outcome.told == "FIN";
                for (const int signal : kinds) endedBySignal += EndedBy(outcome.status, signal);
            }
            SCOPED_TRACE(std::to_string(count) + " threads, first signal " + strsignal(kinds.front()));
            EXPECT_EQ(whole, kRounds);
            EXPECT_EQ(endedBySignal, kRounds);
        }
    }
}

std::atomic<bool> gRoutineStarted{false};

// A routine that crashes with the signal in gOwnCrash once it has begun; one that
// never ends once it has begun when that is 0.
std::atomic<int> gOwnCrash{0};
void CrashOrHang() noexcept
{
    (void)!write(gTold, "F", 1);
    gRoutineStarted.store(true);
    if (gOwnCrash.load() != 0) fixtures::CrashWith(gOwnCrash.load());
    for (;;) Pause(100'000'000);
}

// A routine that crashes ends the program at once with its own crash, alone
// or with other threads waiting for it: nobody waits for it (its own thread
// least of all), whether the crash is held by its handler (a fault) or let
// through (an abort). A routine that never ends is waited for as long as it
// may take, no longer: the other thread's signal then ends the program.
TEST(FatalSignals, ARoutineThatCrashesOrHangsHoldsNoEndTable)
{
    struct Case {
        const char* what;
        int ownCrash;  // 0: the routine hangs
        int routineMs;
        bool otherThread;
        int endedBy;
    };
    const Case cases[] = {
        {"a fault in the routine", SIGSEGV, 600000, false, SIGSEGV},
        {"an abort in the routine", SIGABRT, 600000, false, SIGABRT},
        {"a fault in the routine, another thread waiting", SIGFPE, 600000, true, SIGFPE},
        {"a routine that hangs, another thread waiting", 0, 300, true, SIGBUS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = InChild([&c] {
            gOwnCrash.store(c.ownCrash);
            plat::RunOnFatalSignals(CrashOrHang, c.routineMs);
            std::thread other([&c] {
                if (!c.otherThread) return;
                while (!gRoutineStarted.load()) sched_yield();
                fixtures::CrashWith(SIGBUS);
            });
            fixtures::CrashWith(SIGSEGV);
            other.join();
        });
        EXPECT_EQ(outcome.told, "F");
        EXPECT_TRUE(EndedBy(outcome.status, c.endedBy)) << outcome.status;
    }
}

}  // namespace
