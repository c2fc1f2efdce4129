// Threads the programs start for work of their own (the fonts' set-up, a
// print's check and compression). The system may refuse a thread (a limit on
// threads, processes or address space gives EAGAIN): the starter is told and
// does the work another way, and no exception reaches it.
#pragma once

#include <functional>
#include <thread>

namespace plat {

// Starts work on a new thread, held in thread; false with errno set, nothing
// started and work not called, when the system refuses one. purpose names the
// work for the test seam.
bool StartThread(std::thread& thread, const char* purpose, std::function<void()> work);

// Tests: told before each thread is started, from whatever thread starts it; an
// answer other than 0 is the error number the start then fails with.
using ThreadStartSeam = int (*)(const char* purpose);
// Installs the seam (nullptr for none) and answers the one it replaces.
ThreadStartSeam SetThreadStartSeam(ThreadStartSeam seam);

}  // namespace plat
