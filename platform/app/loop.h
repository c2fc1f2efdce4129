// The message queue, message loops, modal loops, quit requests and timers.
//
// GTK input (mouse, keys) and timers are posted to one queue of our own; size,
// paint and close are sent straight to the window procedure. Waiting for a
// message runs gtk_main_iteration() until one is queued, so GTK keeps drawing
// and dispatching while a loop waits.
//
// Quit. PostQuitMessage() sets a sticky quit request: every loop ends as soon
// as it sees it, nested modal loops included, and the outermost RunMessageLoop()
// returns the quit code and clears the request. Message pumps never remove it.
//
// Modal loops nest: a ModalLoop runs until End() is called, a quit is
// requested, or the window it watches is destroyed; each knows which of these
// ended it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/app/message.h"

namespace plat {

struct Window;

struct Msg {
    Window* window = nullptr;  // null for messages of the program itself
    MessageId message = kMsgNull;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// Queues a message; ignored when window is neither null nor alive. Mouse moves
// replace a queued move of the same window; wakes a waiting loop.
void PostMessage(Window* window, MessageId message, uintptr_t wParam = 0, intptr_t lParam = 0);
// Calls the window procedure now; 0 when the window is not alive. A procedure
// that runs out of memory (std::bad_alloc) ends with 0 after the out-of-memory
// handler has run.
intptr_t SendMessage(Window* window, MessageId message, uintptr_t wParam = 0, intptr_t lParam = 0);
// What the program does when a procedure runs out of memory (tell the user).
void SetOutOfMemoryHandler(std::function<void()> handler);
// Sends the message to its window's procedure (nothing for a null window).
intptr_t DispatchMessage(const Msg& msg);

// Waits for the next message. False (msg untouched) when a quit is requested or
// the innermost running ModalLoop was ended.
bool GetMessage(Msg& msg);
// Runs GTK's pending events without waiting, then takes the first queued
// message when remove is set (else only looks at it). False when none is queued.
bool PeekMessage(Msg& msg, bool remove = true);
// Removes every queued message of the window (all when window is null).
void DropMessages(Window* window);
size_t QueuedMessageCount();

void PostQuitMessage(int exitCode);
bool QuitRequested();
int QuitCode();
// Forgets a pending quit request (RunMessageLoop does this when it returns).
void ResetQuitRequest();

// The program's main loop: dispatches until a quit is requested; returns its code.
int RunMessageLoop();

class ModalLoop {
   public:
    // watch: the loop ends when this window is destroyed (may be null).
    explicit ModalLoop(Window* watch = nullptr);
    ~ModalLoop();
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

    // Dispatches messages until the loop ends; returns the result given to End(),
    // or `otherwise` when a quit or the watched window's destruction ended it.
    // Returns at once when the loop was already ended.
    int Run(int otherwise = 0);
    void End(int result);

    bool Ended() const { return ended_; }
    bool Destroyed() const { return destroyed_; }  // the watched window was destroyed
    bool QuitSeen() const { return quitSeen_; }    // a quit request ended it
    bool Running() const { return running_; }
    Window* Watched() const { return watch_; }

   private:
    friend void NotifyLoopsOfDestroy(Window* window);
    Window* watch_ = nullptr;
    int result_ = 0;
    bool ended_ = false;
    bool destroyed_ = false;
    bool quitSeen_ = false;
    bool running_ = false;
};

// Number of loops (RunMessageLoop and ModalLoop) running now.
int LoopDepth();

// Millisecond timers: kMsgTimer with the id is posted every period (at least
// 1 ms). A second SetTimer with the same window and id restarts it with the new
// period. A tick is not queued while the previous one is still waiting.
bool SetTimer(Window* window, uintptr_t id, uint32_t periodMs);
// Stops the timer and drops its waiting tick; false when there was none.
bool KillTimer(Window* window, uintptr_t id);
void KillAllTimers(Window* window);

}  // namespace plat
