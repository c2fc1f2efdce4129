// Faults of the system that the tests of Tessaro's end make in the real
// program, a library preloaded into it (LD_PRELOAD), each chosen by the
// environment and absent without it:
// - KORVANE_TEST_FAULTS_MARK=<path>: the file is made as the library is
//   loaded, so that a test knows its faults are there to be made;
// - KORVANE_TEST_LOCKS_REFUSED=<error number>: every lock of an open file
//   (fcntl F_OFD_SETLK, F_OFD_SETLKW) is refused with that error, as a network
//   home without its lock service or a file system without locks refuses it;
// - KORVANE_TEST_NEW_FAILS_AFTER_TERM=<n>: once SIGTERM has come, the first n
//   C++ allocations of the program's main thread, where it ends, are made
//   and every later one fails (std::bad_alloc), the signal's own handling
//   included (but for the graphics driver's, see ForTheDriver);
// - KORVANE_TEST_SLOW_HANDOVER_MS=<ms>: each rename of the hand-over's staging
//   file takes that long more, as on a slow disk;
// - KORVANE_TEST_SLOW_START_MS=<ms>: the first opening of a "viewer.ini" (the
//   start-up reading its settings) takes that long more, as under load, after
//   making the file KORVANE_TEST_SLOW_START_MARK names, so that a test knows
//   the start-up is there;
// - KORVANE_TEST_SLOW_TOOLKIT_MS=<ms>: the toolkit's start (gtk_init_check,
//   gtk_init), which comes after the join, takes that long more, as under
//   load, after making the file KORVANE_TEST_SLOW_TOOLKIT_MARK names;
// - KORVANE_TEST_CRASH=<signal number>, KORVANE_TEST_CRASH_AT=toolkit|settings:
//   the start-up crashes with that signal (support/crash_with.h) as the
//   toolkit starts, or as the settings "viewer.ini" are first opened.
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "support/crash_with.h"

namespace {

int EnvironmentNumber(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : -1;
}

template <class Function>
Function Next(const char* symbol)
{
    void* next = ::dlsym(RTLD_NEXT, symbol);
    if (next == nullptr) std::abort();
    return reinterpret_cast<Function>(next);
}

std::atomic<bool> gTermCame{false};
std::atomic<long long> gAllocationsLeft{0};

bool InTheDriver(const void* address)
{
    Dl_info info{};
    return ::dladdr(address, &info) != 0 && info.dli_fname != nullptr &&
           (std::strstr(info.dli_fname, "/dri/") || std::strstr(info.dli_fname, "libLLVM") ||
            std::strstr(info.dli_fname, "libGL"));
}

// Whether an allocation is made for the graphics driver (by it, or by the C++
// library it calls): the driver is not made to survive one that fails (it is
// left locked), which no program can mend. A caller in the driver tells at
// once; any other may be code the driver calls (the C++ library's, or the
// program's own copy of it), and the whole stack tells.
bool ForTheDriver(const void* caller)
{
    if (InTheDriver(caller)) return true;
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    for (int i = 0; i < count; ++i)
        if (InTheDriver(frames[i])) return true;
    return false;
}

void* Allocate(std::size_t size, void* (*next)(std::size_t), const void* caller)
{
    static const int allowed = EnvironmentNumber("KORVANE_TEST_NEW_FAILS_AFTER_TERM");
    if (allowed >= 0 && gTermCame.load(std::memory_order_acquire) && ::gettid() == ::getpid() &&
        !ForTheDriver(caller) && gAllocationsLeft.fetch_sub(1, std::memory_order_acq_rel) <= 0)
        throw std::bad_alloc();
    return next(size);
}

// The handler the program installed for SIGTERM, called once the allocations
// are armed.
struct sigaction gProgramTerm {};

void OnTerm(int signal, siginfo_t* info, void* context)
{
    static const int allowed = EnvironmentNumber("KORVANE_TEST_NEW_FAILS_AFTER_TERM");
    if (!gTermCame.load()) {
        gAllocationsLeft.store(allowed);
        gTermCame.store(true, std::memory_order_release);
    }
    if (gProgramTerm.sa_flags & SA_SIGINFO) {
        if (gProgramTerm.sa_sigaction) gProgramTerm.sa_sigaction(signal, info, context);
    } else if (gProgramTerm.sa_handler != SIG_DFL && gProgramTerm.sa_handler != SIG_IGN) {
        gProgramTerm.sa_handler(signal);
    }
}

// A failure no one caught says where it went up from, before the abort.
[[noreturn]] void TellWhereAndAbort()
{
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
    std::abort();
}

__attribute__((constructor)) void ArmTheTelling()
{
    if (EnvironmentNumber("KORVANE_TEST_NEW_FAILS_AFTER_TERM") >= 0) std::set_terminate(TellWhereAndAbort);
    if (const char* mark = std::getenv("KORVANE_TEST_FAULTS_MARK")) {
        const int fd = ::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
}

// The start-up crashes here when the environment asks for it at this point.
void CrashIfAskedAt(const char* point)
{
    const int signal = EnvironmentNumber("KORVANE_TEST_CRASH");
    const char* at = std::getenv("KORVANE_TEST_CRASH_AT");
    if (signal > 0 && at != nullptr && std::strcmp(at, point) == 0) fixtures::CrashWith(signal);
}

// The toolkit's start, slowed down or crashed as asked, once.
void BeforeTheToolkit()
{
    static std::atomic<bool> done{false};
    if (done.exchange(true)) return;
    CrashIfAskedAt("toolkit");
    const int slow = EnvironmentNumber("KORVANE_TEST_SLOW_TOOLKIT_MS");
    if (slow <= 0) return;
    if (const char* mark = std::getenv("KORVANE_TEST_SLOW_TOOLKIT_MARK")) {
        static const auto create = Next<int (*)(const char*, int, ...)>("open");
        const int fd = create(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
    }
    ::usleep(static_cast<useconds_t>(slow) * 1000);
}

}  // namespace

extern "C" int gtk_init_check(int* argc, char*** argv)
{
    BeforeTheToolkit();
    static const auto next = Next<int (*)(int*, char***)>("gtk_init_check");
    return next(argc, argv);
}

extern "C" void gtk_init(int* argc, char*** argv)
{
    BeforeTheToolkit();
    static const auto next = Next<void (*)(int*, char***)>("gtk_init");
    next(argc, argv);
}

void* operator new(std::size_t size)
{
    static const auto next = Next<void* (*)(std::size_t)>("_Znwm");
    return Allocate(size, next, __builtin_return_address(0));
}

void* operator new[](std::size_t size)
{
    static const auto next = Next<void* (*)(std::size_t)>("_Znam");
    return Allocate(size, next, __builtin_return_address(0));
}

extern "C" int sigaction(int signal, const struct sigaction* action, struct sigaction* old)
{
    using Sigaction = int (*)(int, const struct sigaction*, struct sigaction*);
    static const auto next = Next<Sigaction>("sigaction");
    if (signal != SIGTERM || action == nullptr || EnvironmentNumber("KORVANE_TEST_NEW_FAILS_AFTER_TERM") < 0)
        return next(signal, action, old);
    const bool handled = (action->sa_flags & SA_SIGINFO) != 0 ||
                         (action->sa_handler != SIG_DFL && action->sa_handler != SIG_IGN);
    if (!handled) return next(signal, action, old);
    struct sigaction wrapped = *action;
    wrapped.sa_flags |= SA_SIGINFO;
    wrapped.sa_sigaction = OnTerm;
    gProgramTerm = *action;
    return next(signal, &wrapped, old);
}

extern "C" int fcntl(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    static const int refusal = EnvironmentNumber("KORVANE_TEST_LOCKS_REFUSED");
    if (refusal > 0 &&
        (command == F_OFD_SETLK || command == F_OFD_SETLKW || command == F_SETLK || command == F_SETLKW)) {
        errno = refusal;
        return -1;
    }
    static const auto next = Next<int (*)(int, int, ...)>("fcntl");
    return next(fd, command, argument);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    static const int slow = EnvironmentNumber("KORVANE_TEST_SLOW_HANDOVER_MS");
    if (slow > 0 && std::strstr(from, "/vue3d/tampon.temp")) ::usleep(static_cast<useconds_t>(slow) * 1000);
    static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return next(fromFolder, from, toFolder, to, flags);
}

extern "C" int flock(int fd, int operation)
{
    static const int refusal = EnvironmentNumber("KORVANE_TEST_LOCKS_REFUSED");
    if (refusal > 0) {
        errno = refusal;
        return -1;
    }
    static const auto next = Next<int (*)(int, int)>("flock");
    return next(fd, operation);
}

extern "C" int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const auto mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
    static const int slow = EnvironmentNumber("KORVANE_TEST_SLOW_START_MS");
    static std::atomic<bool> slowed{false};
    const size_t length = std::strlen(path);
    if (slow > 0 && length >= 10 && std::strcmp(path + length - 10, "viewer.ini") == 0 &&
        !slowed.exchange(true)) {
        if (const char* mark = std::getenv("KORVANE_TEST_SLOW_START_MARK")) {
            static const auto create = Next<int (*)(const char*, int, ...)>("open");
            const int fd = create(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd >= 0) ::close(fd);
        }
        ::usleep(static_cast<useconds_t>(slow) * 1000);
    }
    if (length >= 10 && std::strcmp(path + length - 10, "viewer.ini") == 0) {
        static std::atomic<bool> opened{false};
        if (!opened.exchange(true)) CrashIfAskedAt("settings");
    }
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    return next(path, flags, mode);
}
