// The plan list: FileList (a folder and its entries, filled by the loading
// commands), the modeless plan-list window (dialog 1009) that shows it at the
// right edge of the main window, and the opening of its entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/paths.h"

namespace plat {
struct Window;
}

namespace korvane {

struct FileList {
    // First the folder, then one string per entry. Strings are file-system names
    // (UTF-8) or texts made by the proposal command.
    std::vector<std::string> strings;
    std::string currentFile;  // the plan or proposal on show; the file commands act on it
    // The current file's name was given by the file system (a plan listed from
    // its folder or chosen in a chooser): it names that file alone.
    bool currentExact = false;
    char listMode = 'P';       // 'P' plan files of the folder, 'H' cells and phases of a proposal
    int32_t shownCount = 0;    // entries in the plan-list window; 0 when it is closed
    std::string plansFolder;   // the remembered folder of the plans open dialog
    std::string numberText;    // "aa/eeee", or the standard-plan prefix
    std::string proposalText;  // the proposal number as "%02u"
};
extern FileList gFileList;

// Control ids of the plan-list window.
inline constexpr int32_t kPlanListDialog = 1009;
inline constexpr int32_t kPlanListBox = 1022;
inline constexpr int32_t kPlanListFolder = 1131;

// "Pas de fichier!" with the folder or file searched, and the system's reason
// when it cannot be reached (missing, or a folder above it that cannot be read).
void TellNoFile(const std::string& searched);
// "Ce fichier n existe pas" naming the file, in the drawing layer's box: a plan
// or a proposal whose file is missing.
void TellMissingFile(const std::string& name);
// Lists the regular files of folder matching pattern ('*', '?', any case)
// into FileList: 1, or "Pas de fichier!" and 0 (FileList unchanged) when none.
int32_t BuildFileList(const std::string& folder, const std::string& pattern);

void ShowPlanList();
void ClosePlanList();
plat::Window* PlanListWindow();  // null when closed
intptr_t PlanListDlgProc(plat::Window* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Entry n (from 0) of the list window, or its selection for -1. A plan file
// is opened by its name as the folder listed it, and a proposal's view reads
// the proposal as it was taken (see TakeProposalFile): a file gone since is
// missing, never another whose name differs from it only in case or spelling.
// False only when the entry's file is missing (told so): nothing of it is on
// show, and the list's DXF export writes no file for it.
bool OpenListEntry(int32_t n);
// folder + separator + entry n (or the selection for -1): 1, or 0 with an empty
// path when the list window is closed or holds no such entry.
int32_t GetListEntryPath(std::string& path, int32_t n);
int32_t ListSelection();  // -1 when closed or nothing selected

// Makes the current file's name, while the answer lives, name that file alone
// when the file system gave it (see plat::ExactName); else nothing changes.
plat::ExactName CurrentFileExact();

// The part after the last separator, without its extension.
void BaseName(std::string_view path, std::string& name);

// The name (without extension) of the file made for list entry `entry` (from 0)
// when every entry is written into a folder (DXF files, printed pages): the
// plan's base name, with the phase and cell for the cells and phases of a
// proposal, or the view number for a study's views. This is the one rule every
// print and DXF export names its file by: a plan or view printed or exported
// alone, in a list or in a presentation. A file without a name (a playlist
// entry that names none) is named kUnnamedPlan, never left nameless.
std::string ListEntryName(const std::string& baseName, char listMode, int32_t folderMode, int32_t phase,
                          int32_t cell, int32_t entry);
inline constexpr std::string_view kUnnamedPlan = "Sans nom";
// The same for entry n of the list window, from its text: the name the list's
// print and DXF export give that entry's file.
std::string ListEntryName(int32_t n);

void ResetForFolderMode();

// Reads a plan file into the model (see open_plan.cpp). False when the file is
// missing: told so, and the sheet left empty.
bool OpenPlan(const char* name, int32_t length, int32_t phased, int32_t calque);

}  // namespace korvane
