// The drawing layer's message boxes (captioned "Message") and the main window's
// title. Texts are plan-code texts (cp1252) with their length; a file named in
// one by its text (MessageFileName) shows as its letters, as in every box.
#pragma once

#include <cstdint>
#include <string>

namespace korvane {

void GdiMessage(const char* text, int32_t length);
// answer: 1 Yes, else 0. defaultYes 1 makes Yes the default button.
void GdiAskYesNo(const char* text, int32_t length, int32_t defaultYes, int32_t& answer);
// answer: 1 Yes, 2 Cancel, 0 No.
void GdiAskYesNoCancel(const char* text, int32_t length, int32_t defaultYes, int32_t& answer);
void GdiSetWindowTitle(const char* text, int32_t length);

// The title last given to the main window.
const std::string& GdiWindowTitle();

}  // namespace korvane
