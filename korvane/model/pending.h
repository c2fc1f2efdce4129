// Routines of other parts of the program that the plan file readers call but
// that are not written yet. Each is declared under the name it will have; its
// temporary body lives in pending_stubs.cpp and goes away when the real one lands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "korvane/shell/messages.h"

namespace korvane {

// Message box with a caption of its own (box codes of ShowWarning).
inline constexpr int32_t kBoxWarning = 1;
int32_t ShowMessageBox(WindowHandle owner, const char* text, const char* caption, int32_t code);

// The GDI layer's message box: OK box captioned "Message" showing text(1:n).
void GdiMessage(const char* text, int32_t n);

// The reference length of the point input (a real of the drawing layer's input block).
void SetPointReferenceLength(float length);
// The plan's panel system number.
void SetSystemeBanche(int32_t number);

// Every message the placeholder boxes were asked to show, in order ("caption|text").
std::vector<std::string>& PendingMessageLog();

}  // namespace korvane
