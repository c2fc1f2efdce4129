// Starting the viewers that sit beside the launcher, and opening its folder.
// A viewer is found in the launcher's folder by name without regard to case
// (regular files the user may run only) and started with its absolute path
// and the one argument given; the folder opens in the desktop's file manager.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace start {

// The viewer's path in the folder ("Korvane" finds "korvane"); empty when missing.
std::string FindViewer(const std::string& folder, std::string_view name);

// The argument vector that starts a viewer: its path, then the argument.
std::vector<std::string> ViewerArguments(const std::string& path, std::string_view argument);

// Starts the viewer of the folder with the argument, without waiting for it.
// False when it is missing or cannot be started.
bool StartViewer(const std::string& folder, std::string_view name, std::string_view argument);

// Opens the folder in the desktop's file manager (its file URI, one argument).
bool OpenFolder(const std::string& folder);

// "Parcourir le CD": opens the folder, or answers what tells the user, in the
// language, why nothing could be browsed (no such folder, or no program opens
// folders here).
std::optional<std::string> BrowseFolder(const std::string& folder, uint16_t language);

}  // namespace start
