// The open-file chooser: a GTK open dialog with one caseless pattern filter,
// and a scripted-answer seam so that in-process tests never block on it (the
// save dialog is save_dialog.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

typedef struct _GtkFileChooser GtkFileChooser;

namespace plat {

struct Window;

struct FileChooserRequest {
    std::string title;
    std::string filterName;  // "Plans TALV"
    std::string pattern;     // "*.KRD": matched without regard to case
    std::string start;       // start folder, native path
    bool multiple = false;   // several files may be chosen
    // Several filters in place of the one above (name, caseless pattern; "*"
    // for all files), the first chosen at first.
    std::vector<std::pair<std::string, std::string>> filters;
};

// The chosen files (existing files only), none on cancel.
std::optional<std::vector<std::string>> ChooseFilesToOpen(Window* parent, const FileChooserRequest& request);

// Tests: the next chooser answers this at once instead of showing itself
// (an empty vector, or none, stands for a cancel).
void ScriptFileChoice(std::optional<std::vector<std::string>> answer);
// Tests: the last chooser asked for.
FileChooserRequest LastFileChooserRequest();

// "*.KRD" becomes "*.[kK][rR][dD]" (GTK's own patterns are case-sensitive).
std::string CaselessGlob(const std::string& pattern);
// Gives a chooser its one filter: the pattern without regard to case, under a
// name; nothing for an empty pattern.
void AddCaselessFilter(GtkFileChooser* chooser, const std::string& name, const std::string& pattern);

}  // namespace plat
