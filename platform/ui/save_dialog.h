// The save-file dialog: a GTK file chooser that asks before overwriting, with a
// scripted-answer seam so that in-process tests never block on it. A request
// may complete the name chosen (a default extension); the file of a completed
// name is not replaced unasked either.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/resources.h"

namespace plat {

struct Window;

struct SaveFileRequest {
    std::string title;
    std::string filterName;  // "Plans DXF"
    std::string pattern;     // "*.DXF": matched without regard to case
    // Native path: its folder is opened (when it exists) and its name proposed,
    // shown as its letters; that name kept as shown saves this very file.
    std::string initialPath;
    // Several filters in place of the one above (name, caseless pattern), the
    // one of filterIndex (0-based) chosen at first.
    std::vector<std::pair<std::string, std::string>> filters;
    int32_t filterIndex = 0;
    std::string initialFolder;            // native folder opened when there is no initial path
    uint16_t language = kLanguageFrench;  // of the dialog's buttons and its question
    // The name the file is saved under, from the name and the filter (0-based)
    // chosen; the name as chosen when unset. The chooser asks before replacing
    // the file of a name that stays as chosen; when the completed name is
    // another file that exists, a box asks whether to replace that one, and No
    // answers as a cancel.
    std::function<std::string(const std::string& chosen, int32_t filter)> complete;
};

// Shows a modal save dialog; the chosen native path (completed), or nothing on cancel.
// A name that differs only in case from a file the folder holds stands for
// that file, as on Windows (FileReplacedBy), as does a name that a backslash or
// ".." leads to another existing file: a box names that file and asks whether
// to replace it; Yes answers with that file's path, No as a cancel. The
// chooser's own question is asked only about the very file of the name chosen.
// chosenFilter, when given, receives the 0-based index of the filter chosen;
// named, the name as chosen and completed, which may differ from the path given
// back (a saver that reads a kind from the name reads the name typed, not the
// other file's).
std::optional<std::string> AskSaveFileName(Window* parent, const SaveFileRequest& request,
                                           int32_t* chosenFilter = nullptr, std::string* named = nullptr);

// A request's completion of a name typed without extension: the name chosen,
// with "." and the extension added when its last name holds no dot (a dot in
// a folder's name, "/home/first.last/shot", counts for nothing).
std::string NameWithExtension(const std::string& chosen, const std::string& extension);

// Tests: the next dialog returns this answer at once instead of showing itself.
// The scripted answer's chosen filter is the request's filterIndex.
void ScriptSaveFileChoice(std::optional<std::string> answer);
// Tests: the request of the last dialog asked for.
SaveFileRequest LastSaveFileRequest();

}  // namespace plat
