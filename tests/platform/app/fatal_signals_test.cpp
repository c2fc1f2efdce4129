// The signals that end a program at once, in a child process each: the
// routine runs once, and the signal then ends the program as it would have
// (with its own status), or reaches the crash handler the program had before;
// a signal the program ignores or handles itself is left to it; a stack
// overflow of the main thread still runs the routine.
#include "platform/app/fatal_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "support/crash_with.h"

namespace {

int gTold = -1;  // the pipe's end the routine writes to

void Tell() noexcept
{
    (void)!write(gTold, "R", 1);
}

// What a child told and how it ended.
struct Outcome {
    std::string told;
    int status = -1;
};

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
    char byte;
    while (read(ends[0], &byte, 1) == 1) outcome.told += byte;
    close(ends[0]);
    waitpid(pid, &outcome.status, 0);
    return outcome;
}

bool EndedBy(int status, int signal)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

TEST(FatalSignals, TheRoutineRunsOnceThenTheSignalEndsTheProgramTable)
{
    // Faults of the processor (which come again once the handler returns) and
    // signals sent (which are sent again).
    for (const int signal : {SIGSEGV, SIGFPE, SIGILL, SIGABRT, SIGBUS, SIGQUIT, SIGPIPE, SIGUSR1, SIGXFSZ}) {
        SCOPED_TRACE(strsignal(signal));
        const Outcome outcome = InChild([signal] {
            plat::RunOnFatalSignals(Tell);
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
        plat::RunOnFatalSignals(Tell);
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
            plat::RunOnFatalSignals(Tell);
            raise(c.signal);
        });
        EXPECT_EQ(outcome.told, c.told);
        EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == c.exitCode) << outcome.status;
    }
}

}  // namespace
