// The display going away. When the connection to the display is lost (the X
// server ended with the session, or was killed), the toolkit ends the process
// at once, without exit handlers: a program that must leave files behind on
// every way out registers here what it does first.
#pragma once

#include <functional>

namespace plat {

// handler runs once, last, when the display is lost, before the toolkit ends
// the process; it may write files but must not touch the display. An empty
// handler forgets the one set. Call after the toolkit has opened the display.
void SetDisplayLostHandler(std::function<void()> handler);

// True from the moment the display is lost (the handler then runs): nothing
// may be shown any more.
bool DisplayLost();

}  // namespace plat
