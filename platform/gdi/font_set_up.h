// Setting up fonts costs a program tens of milliseconds before its first text:
// fontconfig reads its configuration and font caches, and Pango builds its font
// map, its first font sets and shapers. StartFontSetUp does that work on a
// thread of its own while the program starts; the device layer's text calls
// wait only for the part they need, and only when it is not ready yet.
#pragma once

namespace plat {

// Starts the set-up on its own thread (once a run; later calls do nothing), with
// the face of the program's first text boxes. The calling thread is the one that
// takes the prepared Pango font map.
void StartFontSetUp(const char* textBoxFace);

// Waits until fontconfig is set up (at once when no set-up was started).
void AwaitFontConfig();

// Waits for the whole set-up; the thread that started it then draws its texts
// with the font map the set-up prepared (Pango's default of that thread).
void FinishFontSetUp();

}  // namespace plat
