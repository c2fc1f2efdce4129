// The save-file dialog: a GTK file chooser that asks before overwriting, with a
// scripted-answer seam so that in-process tests never block on it.
#pragma once

#include <optional>
#include <string>

namespace plat {

struct Window;

struct SaveFileRequest {
    std::string title;
    std::string filterName;   // "Plans DXF"
    std::string pattern;      // "*.DXF": matched without regard to case
    std::string initialPath;  // native path: its folder is opened (when it exists) and its name proposed
};

// Shows a modal save dialog; the chosen native path, or nothing on cancel.
std::optional<std::string> AskSaveFileName(Window* parent, const SaveFileRequest& request);

// Tests: the next dialog returns this answer at once instead of showing itself.
void ScriptSaveFileChoice(std::optional<std::string> answer);
// Tests: the request of the last dialog asked for.
SaveFileRequest LastSaveFileRequest();

}  // namespace plat
