// The wait cursor: shown over every program window while at least one push is
// outstanding, for long work that runs inside a message.
#pragma once

namespace plat {

void PushWaitCursor();
void PopWaitCursor();  // an unmatched pop is ignored
bool WaitCursorShown();

// Shows the wait cursor for the lifetime of the object.
class WaitCursor {
   public:
    WaitCursor() { PushWaitCursor(); }
    ~WaitCursor() { PopWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace plat
