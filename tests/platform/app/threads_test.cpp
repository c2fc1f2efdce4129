// The project's threads: an exception that ends a thread's work reaches its
// starter's failure handler, on that thread, and the process goes on; a work
// that ends well never calls it; a start the system refuses calls neither.
#include "platform/app/threads.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "fixtures/scoped_seam.h"

using namespace plat;

namespace {

// What the failure handler saw, read once the thread is joined.
struct Seen {
    bool worked = false;
    bool failed = false;
    std::thread::id failedOn;
    std::string what;  // the exception's kind
};

std::string KindOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return "memory run out";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "not an exception";
    }
}

TEST(StartThread, AnExceptionThatEndsTheWorkIsHandedToTheStarterOnTheThread)
{
    const struct {
        const char* work;
        void (*body)();
        const char* failure;  // null: none
    } cases[] = {
        {"ends well", [] {}, nullptr},
        {"memory run out", [] { throw std::bad_alloc(); }, "memory run out"},
        {"another exception", [] { throw std::runtime_error("a lock refused"); }, "a lock refused"},
        {"not an exception", [] { throw 42; }, "not an exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.work);
        Seen seen;
        std::thread thread;
        std::thread::id workedOn;
        ASSERT_TRUE(StartThread(
            thread, "test",
            [&] {
                workedOn = std::this_thread::get_id();
                seen.worked = true;
                c.body();
            },
            [&](std::exception_ptr error) {
                seen.failed = true;
                seen.failedOn = std::this_thread::get_id();
                seen.what = KindOf(error);
            }));
        thread.join();
        EXPECT_TRUE(seen.worked);
        EXPECT_EQ(seen.failed, c.failure != nullptr);
        if (c.failure != nullptr) {
            EXPECT_EQ(seen.what, c.failure);
            EXPECT_EQ(seen.failedOn, workedOn);
        }
    }
}

TEST(StartThread, AStartTheSystemRefusesRunsNothing)
{
    const fixtures::ScopedSeam<SetThreadStartSeam> refused([](const char*) { return EAGAIN; });
    bool called = false;
    std::thread thread;
    errno = 0;
    EXPECT_FALSE(StartThread(
        thread, "test", [&] { called = true; }, [&](std::exception_ptr) { called = true; }));
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_FALSE(thread.joinable());
    EXPECT_FALSE(called);
}

}  // namespace
