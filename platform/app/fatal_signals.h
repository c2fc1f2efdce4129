// The signals that end the program at once, without an orderly exit: a crash
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS), the limits
// (SIGXCPU, SIGXFSZ), a pipe with no reader and every other signal whose
// default action ends the process (SIGQUIT, SIGALRM, SIGUSR1, ...). SIGTERM,
// SIGINT and SIGHUP are not among them: they close the program in order
// (end_signals.h); SIGKILL and SIGSTOP cannot be caught.
//
// A program that must leave a file behind on every way out registers what it
// does first; the signal then ends the program as it would have: the action it
// had before (the default one, or a sanitizer's report) takes it over, so a
// crash stays a crash, with its status and its core.
#pragma once

namespace plat {

// From now on the first of these signals runs routine once, in the signal
// handler of the thread it came to (on a stack of its own on the main thread,
// so that a stack overflow can run it), and then hands the signal to the action
// it had before. The routine may make only async-signal-safe calls: no memory,
// no locks, no stdio. A signal the program ignores, or handles itself, does
// not end it and is left as it is; but a handler set for a crash (a
// sanitizer's report) ends it all the same, after the routine. Called from the
// main thread, once.
// These signals coming to other threads while the routine runs (threads that
// crash together) wait for it to end, for routineMs at most (a routine that
// hangs), before each takes its course; its own thread holds them until it has
// ended. A crash of the routine itself ends the program at once.
void RunOnFatalSignals(void (*routine)() noexcept, int routineMs);

}  // namespace plat
