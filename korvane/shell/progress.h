// The progress box: a caption-less modeless box with one line of text, shown
// while a long task runs. It disables its owner and cannot be closed by Enter,
// Esc or its window's close request: only HideProgress removes it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/app/window.h"

namespace korvane {

inline constexpr int32_t kProgressDialog = 2005;
inline constexpr int32_t kProgressText = 2018;

// Shows the box with the English text when the interface language is English
// and one is given, else the French one (UTF-8), owned by the active window or,
// when none is active, the main window.
void ShowProgress(const char* french, const char* english = nullptr);
// Removes the box (when shown), then processes every pending message.
void HideProgress();
bool IsProgressShown();
plat::Window* ProgressWindow();  // null when not shown
// The text of the box shown last (it stays after the box is removed).
const std::string& ProgressText();

}  // namespace korvane
