// The open-file chooser: a GTK open dialog with one caseless pattern filter,
// and a scripted-answer seam so that in-process tests never block on it (the
// save dialog is save_dialog.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/resources.h"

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
    // for all files), the one of filterIndex (0-based) chosen at first.
    std::vector<std::pair<std::string, std::string>> filters;
    int32_t filterIndex = 0;
    uint16_t language = kLanguageFrench;  // of the dialog's buttons
};

enum class ChooserButton { Cancel, Open, Save };
// A chooser button's text in the language: English for English, French for
// any other language.
const char* ChooserButtonLabel(ChooserButton button, uint16_t language);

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
// Chooses the chooser's filter of the index (0-based; none when out of range).
void SelectFilter(GtkFileChooser* chooser, int32_t index);
// Called before a chooser is shown: the choosers change their colours at once,
// without fading. GTK keeps a copy of a symbolic icon for every colour it draws
// it in, for as long as its icon theme keeps the icon among those recently used
// (the chooser's own icons stay there from one chooser to the next); a fade, as
// a chooser takes or loses the focus, draws them in a new colour at every
// frame, and each chooser shown would leave a dozen copies behind.
void ChooserColoursWithoutFading();

}  // namespace plat
