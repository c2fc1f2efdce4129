// The folder browser: a GTK folder chooser, with a scripted-answer seam so that
// in-process tests never block on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/app/resources.h"

namespace plat {

struct Window;

// Shows a modal folder chooser starting at start (a native path; ignored when it
// is not a folder), its buttons in the language. The chosen folder, or nothing
// on cancel.
std::optional<std::string> BrowseForFolder(Window* parent, const std::string& title, const std::string& start,
                                           uint16_t language = kLanguageFrench);

// Tests: the next browser returns this answer at once instead of showing itself.
void ScriptFolderChoice(std::optional<std::string> answer);
// Tests: the title and start folder of the last browser asked for.
struct FolderBrowserRequest {
    std::string title;
    std::string start;
};
FolderBrowserRequest LastFolderBrowserRequest();

}  // namespace plat
