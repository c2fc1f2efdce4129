#include "platform/app/fatal_signals.h"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <iterator>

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
std::atomic<bool> gRan{false};

// The main thread's stack for the handler (a stack overflow leaves none).
alignas(16) char gStack[64 * 1024];

void GiveBack()
{
    for (size_t i = 0; i < kCount; ++i)
        if (gTaken[i]) sigaction(kFatalSignals[i], &gBefore[i], nullptr);
}

void OnFatalSignal(int signal, siginfo_t* info, void*)
{
    const int error = errno;
    if (!gRan.exchange(true) && gRoutine) gRoutine();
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

void RunOnFatalSignals(void (*routine)() noexcept)
{
    gRoutine = routine;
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
    sigemptyset(&action.sa_mask);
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
