// File choosers: GTK open and save dialogs with one caseless pattern filter,
// and a scripted-answer seam so that in-process tests never block on them.
#pragma once

#include <optional>
#include <string>
#include <vector>

typedef struct _GtkWindow GtkWindow;

namespace plat {

struct FileChooserRequest {
    std::string title;
    std::string filterName;  // "Plans TALV"
    std::string pattern;     // "*.KRD": matched without regard to case
    std::string start;       // start folder (open) or proposed file (save); native path
    bool multiple = false;   // open: several files may be chosen
    bool save = false;
};

// Open: the chosen files (existing files only), none on cancel.
std::optional<std::vector<std::string>> ChooseFilesToOpen(GtkWindow* parent, const FileChooserRequest& request);
// Save: the chosen file name; the chooser asks before replacing an existing
// file. None on cancel.
std::optional<std::string> ChooseFileToSave(GtkWindow* parent, FileChooserRequest request);

// Tests: the next chooser answers this at once instead of showing itself
// (an empty vector, or none, stands for a cancel).
void ScriptFileChoice(std::optional<std::vector<std::string>> answer);
// Tests: the last chooser asked for.
FileChooserRequest LastFileChooserRequest();

// "*.KRD" becomes "*.[kK][rR][dD]" (GTK's own patterns are case-sensitive).
std::string CaselessGlob(const std::string& pattern);

}  // namespace plat
