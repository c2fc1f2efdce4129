#include "platform/app/fatal_signals.h"

#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <iterator>

#include "platform/files/file_lock.h"

namespace plat {
namespace {

// The crashes first: a handler that the program had for one of them (a
// sanitizer's report) ends it all the same, and is taken over too.
constexpr int kFatalSignals[] = {
    SIGSEGV,   SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGTRAP, SIGSYS,  SIGQUIT,   SIGXCPU,
    SIGXFSZ,   SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGPOLL, SIGPROF, SIGVTALRM,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr size_t kCount = std::size(kFatalSignals);
constexpr size_t kCrashes = 7;

// The actions the signals had before; whether each was taken over.
struct sigaction gBefore[kCount];
bool gTaken[kCount] = {};
void (*gRoutine)() noexcept = nullptr;
int gRoutineMs = 0;

// The thread that runs the routine (0 until one does), and whether it has ended.
std::atomic<pid_t> gRunner{0};
std::atomic<bool> gRoutineEnded{false};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler may use only lock-free atomics");

// The main thread's stack for the handler (a stack overflow leaves none).
alignas(16) char gStack[64 * 1024];

void GiveBack()
{
    for (size_t i = 0; i < kCount; ++i)
        if (gTaken[i]) sigaction(kFatalSignals[i], &gBefore[i], nullptr);
}

pid_t ThisThread()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// The routine that another thread runs, once it has ended, or gRoutineMs on.
void WaitForTheRoutine()
{
    const int64_t until = MonotonicMs() + gRoutineMs;
    while (!gRoutineEnded.load() && MonotonicMs() < until) {
        const timespec pause{0, 1'000'000};
        nanosleep(&pause, nullptr);
    }
}

void OnFatalSignal(int signal, siginfo_t* info, void*)
{
    const int error = errno;
    // The first signal runs the routine. One that comes to another thread
    // meanwhile (threads that fault together) ends the program only once the
    // routine has ended: given back at once, it would end the program in the
    // middle of it. The runner's own thread holds these signals until its
    // handler returns; a fault of its routine ends the program at once, and
    // one the routine lets through itself (an abort) is not waited for: that
    // thread would wait for itself.
    const pid_t self = ThisThread();
    pid_t runner = 0;
    if (gRunner.compare_exchange_strong(runner, self)) {
        if (gRoutine) gRoutine();
        gRoutineEnded.store(true);
    } else if (runner != self) {
        WaitForTheRoutine();
    }
    GiveBack();
    errno = error;
    // A fault of an instruction comes again when the handler returns to it, and
    // reaches the action given back with its own address; any other signal
    // (abort, kill, a trap past its instruction) is sent again, to be
    // delivered as the handler returns.
    const bool faultComesAgain =
        info != nullptr && info->si_code > 0 &&
        (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL);
    if (!faultComesAgain) raise(signal);
}

}  // namespace

void RunOnFatalSignals(void (*routine)() noexcept, int routineMs)
{
    gRoutine = routine;
    gRoutineMs = routineMs;
    // A stack of the handlers' own, unless one is set already (a sanitizer's).
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t own{};
        own.ss_sp = gStack;
        own.ss_size = sizeof gStack;
        sigaltstack(&own, nullptr);
    }
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // Held while a handler runs, so that the routine is not ended by another.
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals) sigaddset(&action.sa_mask, signal);
    for (size_t i = 0; i < kCount; ++i) {
        if (gTaken[i] || sigaction(kFatalSignals[i], nullptr, &gBefore[i]) != 0) continue;
        // A signal ignored, or handled by the program, does not end it.
        const bool byDefault = !(gBefore[i].sa_flags & SA_SIGINFO) && gBefore[i].sa_handler == SIG_DFL;
        const bool ignored = !(gBefore[i].sa_flags & SA_SIGINFO) && gBefore[i].sa_handler == SIG_IGN;
        if (ignored || (!byDefault && i >= kCrashes)) continue;
        gTaken[i] = sigaction(kFatalSignals[i], &action, nullptr) == 0;
    }
}

}  // namespace plat
