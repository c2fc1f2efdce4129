// A crash with a given signal, made as the system makes it: a fault of the
// processor for SIGSEGV (a write through a null pointer), SIGFPE (an integer
// division by zero) and SIGILL (a trap instruction), abort() for SIGABRT, the
// signal raised for any other. The faults are the processor's own, not the
// sanitizers' findings.
#pragma once

#include <signal.h>

#include <cstdlib>

namespace fixtures {

__attribute__((no_sanitize("address", "undefined"))) inline void CrashWith(int signal)
{
    static volatile int* volatile nowhere = nullptr;
    // Both operands read at run time: a constant 1 divided would be made a comparison.
    static volatile int one = 1, zero = 0;
    switch (signal) {
        case SIGSEGV:
            *nowhere = 1;
            break;
        case SIGFPE:
            zero = one / zero;
            break;
        case SIGILL:
            __builtin_trap();
        case SIGABRT:
            std::abort();
        default:
            ::raise(signal);
    }
}

}  // namespace fixtures
