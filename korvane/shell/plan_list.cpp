/*
 * Keeps a folder and its entries in gFileList and shows them in a modeless list window, opening
 * whichever entry is selected. BuildFileList fills the list, and ShowPlanList creates the window.
 * On initialisation the window lists the entry names, selects the first and starts a timer that
 * opens it once no input loop is waiting. Each later selection change goes through OpenListEntry,
 * which builds folder/entry and opens a plan file, a study view by its index, or a proposal's cell
 * and phase read from the entry text, according to listMode. shownCount is nonzero only while the
 * window has entries, and drops to 0 when it is destroyed.
 */
#include "korvane/shell/plan_list.h"

#include <charconv>
#include <cstdio>

#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/input_loops.h"
#include "korvane/model/formatted_input.h"
#include "korvane/shell/cells.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/shell/viewer_toolbar.h"
#include "platform/app/cursor.h"
#include "platform/app/dialog.h"
#include "platform/app/loop.h"
#include "platform/app/resources.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"
#include "platform/ui/controls.h"

namespace korvane {

FileList gFileList;

namespace {

// The timer repeats every 100 ms until its handler kills it.
constexpr uintptr_t kOpenTimer = 1;
constexpr uint32_t kOpenTimerMs = 100;
// The list window sits below the toolbar band of the main window.
constexpr int32_t kListTop = 40;

// May point to a destroyed window; PlanListWindow checks it with IsWindow before use.
plat::Window* gPlanList = nullptr;

size_t LastSeparator(std::string_view path)
{
    return path.find_last_of("\\/");
}

void PlaceAtRightEdge(plat::Window* dialog)
{
    const plat::Rect main = plat::GetWindowRect(MainWindow());
    const plat::Rect own = plat::GetWindowRect(dialog);
    // Right edge 2 pixels inside the main window's right edge, top kListTop below the main
    // window's top.
    plat::MoveWindow(dialog, main.x + main.width - own.width - 2, main.y + kListTop, own.width, own.height);
}

// Three digits after "Cel : " and two after "Pha : " of an entry of a proposal.
bool ParseCellPhase(std::string_view entry, int32_t& cell, int32_t& phase)
{
    const size_t c = entry.find("Cel : ");
    const size_t p = entry.find("Pha : ");
    if (c == std::string_view::npos || p == std::string_view::npos) return false;
    // Reads exactly `digits` characters: "Cel : 007 ... Pha : 03" gives 7 and 3, while "Cel : 12x"
    // fails because the parse must end at the last digit.
    const auto number = [&](size_t at, size_t digits, int32_t& value) {
        if (at + digits > entry.size()) return false;
        const char* first = entry.data() + at;
        const auto [end, error] = std::from_chars(first, first + digits, value);
        return error == std::errc() && end == first + digits;
    };
    return number(c + 6, 3, cell) && number(p + 6, 2, phase);
}

}  // namespace

plat::Window* PlanListWindow()
{
    return plat::IsWindow(gPlanList) ? gPlanList : nullptr;
}

void TellNoFile(const std::string& searched)
{
    // What was searched, and why nothing was found when it cannot be reached:
    // the system's own reason (missing, a folder above that cannot be read or
    // is a file, ...), looked up again here.
    std::string message = NamedMessage("Pas de fichier!", searched);
    plat::FileStamp stamp;
    if (FileExists(searched) == 0 && !plat::GetFileStamp(searched, stamp)) AppendSystemError(message);
    plat::MessageBox(MainWindow(), plat::DisplayMessageText(message), "Erreur", plat::BoxButtons::Ok,
                     plat::BoxIcon::Error);
}

int32_t BuildFileList(const std::string& folder, const std::string& pattern)
{
    const std::vector<std::string> names = plat::ListFiles(folder, pattern);
    // With no match the list keeps its old contents and the caller gets 0.
    if (names.empty()) {
        TellNoFile(folder);
        return 0;
    }
    gFileList.strings.clear();
    gFileList.currentFile.clear();
    gFileList.strings.push_back(folder);
    gFileList.strings.insert(gFileList.strings.end(), names.begin(), names.end());
    return 1;
}

void ShowPlanList()
{
    // The old window's destroy message sets shownCount back to 0 before the new one is made.
    if (PlanListWindow() != nullptr) plat::DestroyWindow(gPlanList);
    gPlanList = nullptr;
    std::optional<std::string> ui;
    if (const auto path = FindResourceLang(plat::ResourceKind::Dialog, kPlanListDialog))
        ui = plat::LoadResource(*path);
    plat::Window* dialog = ui ? plat::CreateDialogFromTemplate(*ui, MainWindow(), PlanListDlgProc) : nullptr;
    if (dialog == nullptr) {
        // Tells the user only when the list had entries and the dialog template could not be
        // loaded; a failed creation from a loaded template stays silent.
        if (gFileList.strings.size() > 1 && !ui) {
            plat::MessageBox(MainWindow(), "Impossible d'ouvrir la liste des plans", "Viewer",
                             plat::BoxButtons::Ok);
        }
        return;
    }
    gPlanList = dialog;
}

void ClosePlanList()
{
    if (PlanListWindow() != nullptr) plat::DestroyWindow(gPlanList);
    gPlanList = nullptr;
    UpdateToolbar();
}

intptr_t PlanListDlgProc(plat::Window* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
        case plat::kMsgInitDialog: {
            gPlanList = dialog;
            PlaceAtRightEdge(dialog);
            std::vector<std::string>& strings = gFileList.strings;
            // A single string holding a whole path is split into folder and name, so it becomes an
            // ordinary one-entry list; one without a separator stays alone and lists nothing.
            if (strings.size() == 1) {
                const size_t cut = LastSeparator(strings[0]);
                if (cut != std::string::npos) {
                    std::string name = strings[0].substr(cut + 1);
                    strings[0].erase(cut);
                    strings.push_back(std::move(name));
                }
            }
            // The window shows the names; the commands take them from FileList,
            // as the file system gave them.
            plat::SetItemText(dialog, kPlanListFolder,
                              strings.empty() ? std::string() : plat::DisplayFileName(strings[0]));
            std::vector<std::string> shown;
            shown.reserve(strings.size());
            for (size_t i = 1; i < strings.size(); ++i) shown.push_back(plat::DisplayFileName(strings[i]));
            plat::ListBoxAddStrings(dialog, kPlanListBox, shown);
            gFileList.shownCount = plat::ListBoxCount(dialog, kPlanListBox);
            // Opening the first entry waits for the timer, so initialisation returns first.
            if (gFileList.shownCount >= 1) {
                plat::ListBoxSetSelection(dialog, kPlanListBox, 0);
                plat::SetTimer(dialog, kOpenTimer, kOpenTimerMs);
                return 0;
            }
            // No entry: the one name given is opened directly, without a list.
            gFileList.currentFile = strings.empty() ? std::string() : strings[0];
            // In proposal mode ('H') the name is not marked exact.
            gFileList.currentExact = gFileList.listMode != 'H';
            // Held until the case ends, so the name stays exact during OpenPlan.
            const plat::ExactName exact = CurrentFileExact();
            OpenPlan(gFileList.currentFile.c_str(), static_cast<int32_t>(gFileList.currentFile.size()), -1,
                     0);
            // The count first: the destruction that follows sets it back to 0.
            gFileList.shownCount = 1;
            UpdateToolbar();
            plat::DestroyWindow(dialog);
            return 0;
        }
        case plat::kMsgTimer:
            // The entry opens once no input loop waits (the timer fires again).
            if (InputLoopDepth() > 0) return 0;
            plat::KillTimer(dialog, wParam);
            if (gFileList.shownCount > 0) OpenListEntry(-1);
            UpdateToolbar();
            return 0;
        case plat::kMsgCommand:
            // Only the list box's selection-change notifications open an entry.
            if (wParam == kPlanListBox && lParam == plat::kNotifySelChange) OpenListEntry(-1);
            return 0;
        case plat::kMsgDestroy:
            // Cleared only when this dialog is the recorded one.
            if (gPlanList == dialog) gPlanList = nullptr;
            gFileList.shownCount = 0;
            return 0;
        default:
            return 0;
    }
}

int32_t ListSelection()
{
    plat::Window* list = PlanListWindow();
    return list != nullptr ? plat::ListBoxSelection(list, kPlanListBox) : -1;
}

plat::ExactName CurrentFileExact()
{
    return plat::ExactName(gFileList.currentExact ? gFileList.currentFile : std::string());
}

int32_t GetListEntryPath(std::string& path, int32_t n)
{
    path.clear();
    plat::Window* list = PlanListWindow();
    if (list == nullptr) return 0;
    const int32_t index = n == -1 ? plat::ListBoxSelection(list, kPlanListBox) : n;
    const std::vector<std::string>& strings = gFileList.strings;
    // The index is shifted by one because strings[0] is the folder: with four strings, index 2
    // reads strings[3] and index 3 fails; it must also be below the list box's count.
    if (index < 0 || static_cast<size_t>(index) + 1 >= strings.size() ||
        index >= plat::ListBoxCount(list, kPlanListBox))
        return 0;
    path = strings[0];
    path += '/';
    path += strings[static_cast<size_t>(index) + 1];
    return 1;
}

bool OpenListEntry(int32_t n)
{
    std::string path;
    // With no entry nothing is missing, so the result is true.
    if (GetListEntryPath(path, n) == 0) {
        UpdateToolbar();
        return true;
    }
    bool there = true;
    {
        // The wait cursor lasts only for this block and is gone before UpdateToolbar.
        plat::WaitCursor wait;
        if (gFileList.listMode != 'H') {
            gFileList.currentFile = path;
            gFileList.currentExact = true;
            const plat::ExactName exact(path);
            there = OpenPlan(path.c_str(), static_cast<int32_t>(path.size()), -1, 0);
        } else if (gModeRecord.folderMode == 1) {
            gFolderRecord.studyFolder = gFileList.strings.empty() ? std::string() : gFileList.strings[0];
            const int32_t index = n == -1 ? ListSelection() : n;
            // Study views are numbered from 1001: list entry 0 shows view 1001.
            there = ShowCellPhase(1001 + index, 0);
        } else {
            int32_t cell = 0;
            int32_t phase = 0;
            // An entry whose text holds no readable cell and phase opens nothing and still returns
            // true.
            if (ParseCellPhase(path, cell, phase)) {
                gVueTable.requestedCell = cell;
                gVueTable.requestedPhase = phase;
                there = ShowCellPhase(3, 0);
            }
        }
    }
    UpdateToolbar();
    return there;
}

void BaseName(std::string_view path, std::string& name)
{
    const size_t cut = LastSeparator(path);
    // A path without a separator is taken whole, extension included; "plans/A12.pln" gives "A12",
    // and "a.b.c" loses only ".c".
    if (cut == std::string_view::npos) {
        name.assign(path);
        return;
    }
    name.assign(path.substr(cut + 1));
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
}

std::string ListEntryName(const std::string& baseName, char listMode, int32_t folderMode, int32_t phase,
                          int32_t cell, int32_t entry)
{
    char number[64];
    std::string name = baseName.empty() ? std::string(kUnnamedPlan) : baseName;
    // Examples with base "P1": phase 3 and cell 12 in folder mode 0 give "P1_03_12", folder mode 1
    // with entry 0 gives "P1 - Vue 1", and list mode 'P' keeps "P1".
    if (listMode == 'H' && folderMode == 0) {
        std::snprintf(number, sizeof number, "_%02d_%02d", phase, cell);
        name += number;
    } else if (listMode == 'H' && folderMode == 1) {
        std::snprintf(number, sizeof number, " - Vue %d", entry + 1);
        name += number;
    }
    return name;
}

std::string ListEntryName(int32_t n)
{
    std::string path, base;
    // With the window closed or no such entry, the path is empty and the base name becomes
    // kUnnamedPlan.
    GetListEntryPath(path, n);
    if (gFileList.listMode != 'H') {
        BaseName(path, base);
        return ListEntryName(base, 'P', 0, 0, 0, n);
    }
    // Proposal entries take the current file's base name, plus the cell and phase from the entry
    // text; a failed parse leaves both at 0, giving "_00_00".
    BaseName(gFileList.currentFile, base);
    int32_t cell = 0;
    int32_t phase = 0;
    ParseCellPhase(path, cell, phase);
    return ListEntryName(base, 'H', gModeRecord.folderMode, phase, cell, n);
}

void ResetForFolderMode()
{
    gFileList.listMode = 'H';
    // The list is emptied before ShowPlanList, so the window it opens holds nothing from the
    // previous folder; ResetPlan then empties the model before the repaint.
    gFileList.strings.clear();
    ShowPlanList();
    ResetPlan();
    plat::InvalidateWindow(MainWindow(), true);
}

}  // namespace korvane
