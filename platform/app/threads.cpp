// Threads started without an exception when the system refuses them, whose
// work's exception ends as a failure their starter meets.
#include "platform/app/threads.h"

#include <atomic>
#include <cerrno>
#include <new>
#include <system_error>
#include <utility>

namespace plat {

namespace {

// Read by every thread that starts one (a print's check starts the packer's).
std::atomic<ThreadStartSeam> gThreadStartSeam{nullptr};

// The body of every thread started here. current_exception takes the exception
// in flight without allocating, so memory run out is handed over like any
// other exception.
void RunWork(const std::function<void()>& work, const ThreadFailure& failed) noexcept
{
    try {
        work();
    } catch (...) {
        failed(std::current_exception());
    }
}

}  // namespace

bool StartThread(std::thread& thread, const char* purpose, std::function<void()> work, ThreadFailure failed)
{
    if (const ThreadStartSeam seam = gThreadStartSeam.load(std::memory_order_acquire)) {
        if (const int error = seam(purpose)) {
            errno = error;
            return false;
        }
    }
    try {
        thread = std::thread(
            [work = std::move(work), failed = std::move(failed)]() noexcept { RunWork(work, failed); });
        return true;
    } catch (const std::system_error& e) {
        errno = e.code().value() != 0 ? e.code().value() : EAGAIN;
        return false;
    } catch (const std::bad_alloc&) {
        // The thread's state could not be made: refused as the system would.
        errno = ENOMEM;
        return false;
    }
}

ThreadStartSeam SetThreadStartSeam(ThreadStartSeam seam)
{
    return gThreadStartSeam.exchange(seam, std::memory_order_acq_rel);
}

}  // namespace plat
