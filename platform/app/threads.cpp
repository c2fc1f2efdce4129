// Threads started without an exception when the system refuses them.
#include "platform/app/threads.h"

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

namespace plat {

namespace {

// Read by every thread that starts one (a print's check starts the packer's).
std::atomic<ThreadStartSeam> gThreadStartSeam{nullptr};

}  // namespace

bool StartThread(std::thread& thread, const char* purpose, std::function<void()> work)
{
    if (const ThreadStartSeam seam = gThreadStartSeam.load(std::memory_order_acquire)) {
        if (const int error = seam(purpose)) {
            errno = error;
            return false;
        }
    }
    try {
        thread = std::thread(std::move(work));
        return true;
    } catch (const std::system_error& e) {
        errno = e.code().value() != 0 ? e.code().value() : EAGAIN;
        return false;
    }
}

ThreadStartSeam SetThreadStartSeam(ThreadStartSeam seam)
{
    return gThreadStartSeam.exchange(seam, std::memory_order_acq_rel);
}

}  // namespace plat
