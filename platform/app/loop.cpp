// The message queue, the main and modal loops, the sticky quit request and
// the millisecond timers.
#include "platform/app/loop.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <deque>
#include <list>
#include <new>
#include <utility>
#include <vector>

#include "platform/app/window_internal.h"

namespace plat {

namespace {

// Posted messages, oldest first: GetMessage takes from the front, and a mouse move merges only
// with the back entry.
std::deque<Msg> gQueue;
// Running loops, innermost last; null stands for a RunMessageLoop.
std::vector<ModalLoop*> gLoops;
bool gQuit = false;
// Holds the code of the first PostQuitMessage for as long as gQuit stays set; later codes are
// ignored until ResetQuitRequest.
int gQuitCode = 0;

struct Timer {
    Window* window;
    uintptr_t id;
    guint source;
};
// A list, so each Timer keeps its address while others are added or erased: OnTimer gets a pointer
// to it as its GLib source's data.
std::list<Timer> gTimers;

// Runs GTK's ready events without waiting. Bounded, so that a source that is
// always ready cannot keep the caller here.
void RunPendingEvents()
{
    for (int i = 0; i < 200 && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
}

bool InnermostLoopEnded()
{
    // A null innermost entry is a RunMessageLoop, which ends only on a quit, never here.
    if (gLoops.empty() || !gLoops.back()) return false;
    const ModalLoop* loop = gLoops.back();
    return loop->Ended() || loop->Destroyed();
}

bool TickQueued(Window* window, uintptr_t id)
{
    return std::any_of(gQueue.begin(), gQueue.end(), [&](const Msg& m) {
        return m.window == window && m.message == kMsgTimer && m.wParam == id;
    });
}

void DropTicks(Window* window, uintptr_t id)
{
    std::erase_if(
        gQueue, [&](const Msg& m) { return m.window == window && m.message == kMsgTimer && m.wParam == id; });
}

gboolean OnTimer(gpointer data)
{
    const auto* timer = static_cast<const Timer*>(data);
    // A 10 ms timer during a 50 ms procedure leaves one waiting tick, not five.
    if (!TickQueued(timer->window, timer->id)) {
        gQueue.push_back(Msg{timer->window, kMsgTimer, timer->id, 0});
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace

void PostMessage(Window* window, MessageId message, uintptr_t wParam, intptr_t lParam)
{
    if (window && !IsWindow(window)) return;
    // Only the last queued message is looked at, so a move, a click, then a move stay three
    // messages in their order.
    if (message == kMsgMouseMove && !gQueue.empty() && gQueue.back().window == window &&
        gQueue.back().message == kMsgMouseMove) {
        gQueue.back() = Msg{window, message, wParam, lParam};
        return;
    }
    gQueue.push_back(Msg{window, message, wParam, lParam});
    g_main_context_wakeup(nullptr);
}

void PostDoubleClick(Window* window, MessageId down, MessageId dbl, uintptr_t wParam, intptr_t lParam)
{
    // Searching from the newest replaces the latest press of the window, so the press and its
    // double click stay one message; with no press queued, the double click is appended.
    for (auto it = gQueue.rbegin(); it != gQueue.rend(); ++it) {
        if (it->window == window && it->message == down) {
            *it = Msg{window, dbl, wParam, lParam};
            return;
        }
    }
    PostMessage(window, dbl, wParam, lParam);
}

namespace {

std::function<void()>& OutOfMemoryHandler()
{
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void SetOutOfMemoryHandler(std::function<void()> handler)
{
    OutOfMemoryHandler() = std::move(handler);
}

intptr_t SendMessage(Window* window, MessageId message, uintptr_t wParam, intptr_t lParam)
{
    if (!IsWindow(window)) return 0;
    // An allocation that fails in a procedure ends that message, not the program
    // (nor may the exception cross GTK's C frames).
    try {
        return window->proc(window, message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        if (OutOfMemoryHandler()) OutOfMemoryHandler()();
        return 0;
    }
}

intptr_t DispatchMessage(const Msg& msg)
{
    return SendMessage(msg.window, msg.message, msg.wParam, msg.lParam);
}

bool GetMessage(Msg& msg)
{
    for (;;) {
        // Checked again after RunPendingEvents, whose GTK handlers may post a quit or end the
        // loop.
        if (gQuit || InnermostLoopEnded()) return false;
        if (!gQueue.empty()) {
            // Let GTK deliver input that is already waiting (a double press
            // arrives right after the press it completes).
            RunPendingEvents();
            if (gQuit || InnermostLoopEnded()) return false;
            // Code run by those events may have dropped the queued messages.
            if (gQueue.empty()) continue;
            msg = gQueue.front();
            gQueue.pop_front();
            return true;
        }
        // Blocks until a GTK source fires; PostMessage, End and PostQuitMessage wake the context
        // so these checks run again.
        gtk_main_iteration_do(TRUE);
    }
}

bool PeekMessage(Msg& msg, bool remove)
{
    RunPendingEvents();
    if (gQueue.empty()) return false;
    msg = gQueue.front();
    if (remove) gQueue.pop_front();
    return true;
}

void DropMessages(Window* window)
{
    if (!window) {
        gQueue.clear();
        return;
    }
    std::erase_if(gQueue, [&](const Msg& m) { return m.window == window; });
}

size_t QueuedMessageCount()
{
    return gQueue.size();
}

void PostQuitMessage(int exitCode)
{
    if (!gQuit) gQuitCode = exitCode;
    gQuit = true;
    g_main_context_wakeup(nullptr);
}

bool QuitRequested()
{
    return gQuit;
}
int QuitCode()
{
    return gQuitCode;
}

void ResetQuitRequest()
{
    gQuit = false;
    gQuitCode = 0;
}

int RunMessageLoop()
{
    // The null entry tells InnermostLoopEnded that this loop ends only on a quit.
    gLoops.push_back(nullptr);
    Msg msg;
    while (GetMessage(msg)) DispatchMessage(msg);
    // This loop is innermost again: loops started by the messages have ended.
    gLoops.pop_back();
    const int code = gQuitCode;
    // Only the outermost loop clears the request, so nested RunMessageLoops return and the quit
    // still reaches the loops around them.
    if (gLoops.empty()) ResetQuitRequest();
    return code;
}

int LoopDepth()
{
    return static_cast<int>(gLoops.size());
}

ModalLoop::ModalLoop(Window* watch) : watch_(watch) {}

ModalLoop::~ModalLoop()
{
    // Running still set means Run was left by an exception; the entry is removed so gLoops never
    // points at a destroyed loop.
    if (running_) gLoops.erase(std::remove(gLoops.begin(), gLoops.end(), this), gLoops.end());
}

int ModalLoop::Run(int otherwise)
{
    // A watched window already gone makes Run return `otherwise` at once.
    if (watch_ && !IsWindow(watch_)) destroyed_ = true;
    // An ended loop gives back its earlier result; a Run called from inside its own Run returns
    // without nesting.
    if (ended_ || running_) return result_;
    running_ = true;
    gLoops.push_back(this);
    Msg msg;
    while (!ended_ && !destroyed_ && !gQuit) {
        if (GetMessage(msg)) DispatchMessage(msg);
    }
    gLoops.erase(std::remove(gLoops.begin(), gLoops.end(), this), gLoops.end());
    running_ = false;
    // A result given to End stands; otherwise a quit or the window's destruction ended the loop,
    // and quitSeen_ records which.
    if (!ended_) {
        quitSeen_ = gQuit;
        result_ = otherwise;
        ended_ = true;
    }
    return result_;
}

void ModalLoop::End(int result)
{
    // The first End wins; later results are ignored.
    if (ended_) return;
    ended_ = true;
    result_ = result;
    // Wakes a GetMessage blocked in gtk_main_iteration_do so it sees the end.
    g_main_context_wakeup(nullptr);
}

void NotifyLoopsOfDestroy(Window* window)
{
    for (ModalLoop* loop : gLoops) {
        // The loop stops at its next check in Run or GetMessage.
        if (loop && loop->watch_ == window) loop->destroyed_ = true;
    }
}

bool SetTimer(Window* window, uintptr_t id, uint32_t periodMs)
{
    if (window && !IsWindow(window)) return false;
    // A second SetTimer with the same window and id restarts the timer and drops its waiting tick.
    KillTimer(window, id);
    gTimers.push_back(Timer{window, id, 0});
    Timer& timer = gTimers.back();
    // A period of 0 becomes 1 ms.
    timer.source = g_timeout_add(std::max<uint32_t>(periodMs, 1), OnTimer, &timer);
    return true;
}

bool KillTimer(Window* window, uintptr_t id)
{
    for (auto it = gTimers.begin(); it != gTimers.end(); ++it) {
        if (it->window == window && it->id == id) {
            g_source_remove(it->source);
            gTimers.erase(it);
            // A tick queued before the kill is dropped too, so none arrives after KillTimer
            // returns.
            DropTicks(window, id);
            return true;
        }
    }
    return false;
}

void KillAllTimers(Window* window)
{
    for (auto it = gTimers.begin(); it != gTimers.end();) {
        if (it->window == window) {
            g_source_remove(it->source);
            DropTicks(window, it->id);
            it = gTimers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace plat
