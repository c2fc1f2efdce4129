// Threads the programs start for work of their own (the fonts' set-up, a
// print's check and compression). The system may refuse a thread (a limit on
// threads, processes or address space gives EAGAIN, memory run out ENOMEM): the
// starter is told and does the work another way, and no exception reaches it.
// An exception that ends the work on its thread (memory run out there) does not
// leave the thread, which would end the process: it is handed to the starter's
// failure handler, on the thread, so that whoever waits for the work meets it.
#pragma once

#include <exception>
#include <functional>
#include <thread>

namespace plat {

// What a thread's starter does when an exception ended the work, called on the
// work's thread with the exception. It must not throw: it sets what the
// starter's side reads (a verdict, a kept error) and wakes whoever waits.
using ThreadFailure = std::function<void(std::exception_ptr error)>;

// Starts work on a new thread, held in thread; false with errno set, nothing
// started and neither work nor failed called, when the system refuses one.
// purpose names the work for the test seam.
bool StartThread(std::thread& thread, const char* purpose, std::function<void()> work, ThreadFailure failed);

// Tests: told before each thread is started, from whatever thread starts it; an
// answer other than 0 is the error number the start then fails with.
using ThreadStartSeam = int (*)(const char* purpose);
// Installs the seam (nullptr for none) and answers the one it replaces.
ThreadStartSeam SetThreadStartSeam(ThreadStartSeam seam);

}  // namespace plat
