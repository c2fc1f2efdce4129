// This test program's operator new, failing on request (failing_allocations.h).
#include "failing_allocations.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gArmed{false};
std::atomic<long long> gLeft{0};
std::atomic<bool> gFailed{false};
thread_local bool tExempt = false;

using NewFunction = void* (*)(std::size_t);

// The operator new the program would have had (the sanitizer's or the C++
// library's), found once; its memory goes back through its own delete.
NewFunction Next(const char* symbol)
{
    const auto next = reinterpret_cast<NewFunction>(::dlsym(RTLD_NEXT, symbol));
    if (next == nullptr) std::abort();
    return next;
}

void* Allocate(std::size_t size, NewFunction next)
{
    if (gArmed.load(std::memory_order_acquire) && !tExempt &&
        gLeft.fetch_sub(1, std::memory_order_acq_rel) <= 0) {
        gFailed.store(true, std::memory_order_release);
        throw std::bad_alloc();
    }
    return next(size);
}

}  // namespace

void* operator new(std::size_t size)
{
    static const NewFunction next = Next("_Znwm");
    return Allocate(size, next);
}

void* operator new[](std::size_t size)
{
    static const NewFunction next = Next("_Znam");
    return Allocate(size, next);
}

namespace fixtures {

FailingAllocationsOffThisThread::FailingAllocationsOffThisThread(size_t allowed)
{
    tExempt = true;
    gFailed.store(false);
    gLeft.store(static_cast<long long>(allowed));
    gArmed.store(true, std::memory_order_release);
}

FailingAllocationsOffThisThread::~FailingAllocationsOffThisThread()
{
    gArmed.store(false, std::memory_order_release);
    tExempt = false;
}

bool FailingAllocationsOffThisThread::Failed() const
{
    return gFailed.load(std::memory_order_acquire);
}

}  // namespace fixtures
