// The program asked to end from outside: SIGTERM (the desktop session ends),
// SIGINT (a terminal's interrupt) and SIGHUP (the terminal went away). Each
// ends the program as its main window's close box does, so that what it writes
// at exit is written, whatever window is up: the toolkit's own dialogs (file
// choosers, the print dialog) run a loop of their own, which would hold the
// close back until the user answers them, so they are answered first as their
// close box answers them.
//
// The signals are caught by GLib's handler, which only wakes the main context;
// the close is done there, in whichever loop runs it (GTK's nested ones
// included), never in the signal handler itself.
#pragma once

#include <functional>

namespace plat {

struct Window;

// From now on the first of the three signals closes the window mainWindow()
// gives (a close message posted to it), or requests the quit when it gives none
// that is alive (the window is not made yet, or is gone). A dialog asked for
// after it, by a command that was already on its way, answers at once unshown
// (dialog.h), so that the close queued behind that command comes. The signals
// after it ask for no second close until the process ends; each answers the
// toolkit dialogs up then (CloseToolkitDialogs). An empty routine gives the
// signals back their default action, unless one has come: the program is then
// ending, and they keep their handler.
void CloseOnEndSignals(std::function<Window*()> mainWindow);

// True once an end signal has come since the signals were last armed: the
// program is ending at the request of the session or the terminal, and nobody
// may be there to answer a box.
bool EndSignalCame();

// Answers every toolkit dialog that is up and modal as its close box does
// (GTK_RESPONSE_DELETE_EVENT), which ends the loop that runs it (the caller
// sees the dialog cancelled). Dialog windows of our own, whose loops dispatch
// the close and see the quit, are not toolkit dialogs and are left to it.
void CloseToolkitDialogs();

}  // namespace plat
