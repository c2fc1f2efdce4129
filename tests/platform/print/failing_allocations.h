// Memory that runs out on the threads a test does not run on: this test
// program's operator new fails (std::bad_alloc) on every thread but the one that
// armed it, from the nth allocation those threads make on, while armed. Every
// other allocation goes to the operator new the program would have had.
#pragma once

#include <cstddef>

namespace fixtures {

class FailingAllocationsOffThisThread {
   public:
    // The first `allowed` allocations off this thread are made, the rest fail.
    explicit FailingAllocationsOffThisThread(size_t allowed);
    ~FailingAllocationsOffThisThread();
    FailingAllocationsOffThisThread(const FailingAllocationsOffThisThread&) = delete;
    FailingAllocationsOffThisThread& operator=(const FailingAllocationsOffThisThread&) = delete;

    // Whether an allocation was failed: false once the threads made no more
    // than `allowed`.
    bool Failed() const;
};

}  // namespace fixtures
