#include "korvane/shell/load_commands.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>

#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/model/dressing_file.h"
#include "korvane/model/formatted_input.h"
#include "korvane/shell/cells.h"
#include "korvane/shell/paper_format.h"
#include "korvane/shell/plan_list.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/shell/settings.h"
#include "korvane/shell/viewer_toolbar.h"
#include "platform/app/dialog.h"
#include "platform/app/message_box.h"
#include "platform/files/paths.h"
#include "platform/ui/controls.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/folder_browser.h"

namespace korvane {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void Refuse(plat::Window* dialog, const char* text)
{
    plat::MessageBox(dialog, text, "Erreur", plat::BoxButtons::Ok, plat::BoxIcon::Error);
}

// The six digits of "aa/eeee" as "aaeeee".
std::string StudyDigits()
{
    const std::string& t = gFileList.numberText;
    return t.size() == 7 ? t.substr(0, 2) + t.substr(3, 4) : std::string();
}

int32_t StudyValue()
{
    const std::string digits = StudyDigits();
    return digits.empty() ? 0 : std::stoi(digits);
}

// Lists the folder's plans; when none matches, the list, and the study folder
// of the plan on show, stay as they were. A study chosen by its folder becomes
// the study folder once its plans are listed.
void ShowFolderList(const std::string& folder, const std::string& pattern,
                    const std::string& studyFolder = {})
{
    if (BuildFileList(folder, pattern) != 1) return;
    if (!studyFolder.empty()) gFolderRecord.studyFolder = studyFolder;
    gFileList.listMode = 'P';
    ShowPlanList();
}

// The views listed are those of the proposal read before, which is no longer in
// memory once another is read: without a list of the new one's views, the list
// and its window go together. A list of plan files stays: its rows are files.
void DropProposalList()
{
    if (gFileList.listMode != 'H') return;
    gFileList.strings.clear();
    ClosePlanList();
}

void TakeProposalPath(const std::string& path, bool exact)
{
    gFileList.currentFile = path;
    gFileList.currentExact = exact;
    TakeProposalFile(path, exact);
}

// A proposal that was not read is not on show: the sheet holds no file, so
// the file commands have nothing to act on and the margin names none.
void ForgetProposalPath()
{
    gFileList.currentFile.clear();
    BlankPlanFileName();
}

// The number dialogs: which edits, their limits and the refusal.
struct NumberDialog {
    bool proposal;
    bool prefix;
};

intptr_t NumberDlgProc(plat::Window* dialog, uint32_t message, uintptr_t wParam, NumberDialog kind)
{
    switch (message) {
        case plat::kMsgInitDialog:
            CenterWindow(dialog);
            plat::LimitItemText(dialog, kNumberEdit, kind.prefix ? 3 : 7);
            if (kind.proposal) plat::LimitItemText(dialog, kProposalEdit, 2);
            plat::FocusItem(dialog, kNumberEdit);
            return 0;
        case plat::kMsgCommand:
            if (wParam == plat::kIdCancel) {
                plat::EndDialog(dialog, 0);
            } else if (wParam == plat::kIdOk) {
                const std::string number = plat::GetItemText(dialog, kNumberEdit);
                if (kind.prefix) {
                    if (!ValidPrefix(number)) {
                        Refuse(dialog, "3 caract\xC3\xA8res!");
                        return 0;
                    }
                } else if (kind.proposal) {
                    const std::string proposal = plat::GetItemText(dialog, kProposalEdit);
                    if (!ValidStudyNumber(number) || !ValidProposalNumber(proposal)) {
                        Refuse(dialog,
                               "Format de l'\xC3\xA9tude : aa/eeee\nLa propostion doit \xC3\xAAtre un nombre "
                               "(de 1 \xC3\xA0 99)!");
                        return 0;
                    }
                    char text[8];
                    std::snprintf(text, sizeof text, "%02u", static_cast<unsigned>(std::stoul(proposal)));
                    gFileList.proposalText = text;
                } else if (!ValidStudyNumber(number)) {
                    Refuse(dialog, "Format aa/eeee");
                    return 0;
                }
                gFileList.numberText = number;
                plat::EndDialog(dialog, 1);
            }
            return 0;
        default:
            return 0;
    }
}

}  // namespace

bool ValidStudyNumber(std::string_view text)
{
    if (text.size() != 7 || text[2] != '/') return false;
    for (size_t i : {0, 1, 3, 4, 5, 6})
        if (!IsDigit(text[i])) return false;
    return true;
}

bool ValidProposalNumber(std::string_view text)
{
    if (text.empty() || text.size() > 2) return false;
    for (char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

bool ValidPrefix(std::string_view text)
{
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr) &&
           g_utf8_strlen(text.data(), static_cast<gssize>(text.size())) == 3;
}

intptr_t EtudeDlgProc(plat::Window* dialog, uint32_t message, uintptr_t wParam, intptr_t)
{
    return NumberDlgProc(dialog, message, wParam, {false, false});
}

intptr_t PrefixeDlgProc(plat::Window* dialog, uint32_t message, uintptr_t wParam, intptr_t)
{
    return NumberDlgProc(dialog, message, wParam, {false, true});
}

intptr_t PropositionDlgProc(plat::Window* dialog, uint32_t message, uintptr_t wParam, intptr_t)
{
    return NumberDlgProc(dialog, message, wParam, {true, false});
}

int32_t BrowseFolder(std::string& path, plat::Window* owner, const std::string& root,
                     const std::string& initial)
{
    const std::string start = plat::NativePath(initial.empty() ? root : initial);
    const std::optional<std::string> chosen =
        plat::BrowseForFolder(owner, "S\xC3\xA9lectionnez un r\xC3\xA9pertoire contenant vos plans", start);
    path = chosen.value_or("");
    return chosen ? 1 : 0;
}

void OnLoadPlans()
{
    const std::string start =
        gFileList.plansFolder.empty() ? gFolderRecord.dataRoot + "/TALV/Plans" : gFileList.plansFolder;
    plat::FileChooserRequest request;
    request.title = "S\xC3\xA9lection des plans...";
    request.filterName = "Plans TALV";
    request.pattern = "*.KRD";
    request.start = plat::NativePath(start);
    request.multiple = true;
    const std::optional<std::vector<std::string>> files = plat::ChooseFilesToOpen(MainWindow(), request);
    // A cancelled or empty choice leaves the list shown as it is.
    if (!files || files->empty()) return;
    gFileList.strings.clear();
    if (files->size() == 1) {
        gFileList.strings.push_back(files->front());
    } else {
        const std::string& first = files->front();
        gFileList.strings.push_back(first.substr(0, first.find_last_of('/')));
        for (const std::string& file : *files)
            gFileList.strings.push_back(file.substr(file.find_last_of('/') + 1));
    }
    gFileList.listMode = 'P';
    ShowPlanList();
    if (!gFileList.strings.empty()) gFileList.plansFolder = gFileList.strings.front();
}

void OnLoadEtude()
{
    if (gModeRecord.folderMode == 1) {
        std::string chosen = gFolderRecord.dataRoot + "/TALV/DOSSIERS";
        BrowseSettingsFolder(chosen, MainWindow(), 1);
        if (chosen.empty()) return;
        std::string folder = chosen;
        while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
        ShowFolderList(folder + "/BETON", "*.KRD", chosen);
    } else {
        if (DialogBoxLang(kEtudeDialog, MainWindow(), EtudeDlgProc) != 1) return;
        ShowFolderList(gFolderRecord.dataRoot + "/TALV/BETON", "B" + StudyDigits() + "_*.KRD");
    }
}

void OnLoadCommande()
{
    if (DialogBoxLang(kCommandeDialog, MainWindow(), EtudeDlgProc) != 1) return;
    ShowFolderList(gFolderRecord.dataRoot + "/TALV/COMMANDE", StudyDigits() + "_*.KRD");
}

void OnLoadPlansStandards()
{
    if (DialogBoxLang(kPrefixeDialog, MainWindow(), PrefixeDlgProc) != 1) return;
    ShowFolderList(gFolderRecord.dataRoot + "/TALV/PlansStandards", gFileList.numberText + "-*.KRD");
}

bool ReadProposal(const std::string& path, int32_t study, int32_t proposal, bool exact)
{
    const plat::ExactName exactName(exact ? path : std::string());
    ResetPlan();
    TakeProposalPath(path, exact);
    gPlanIdentity.studyNumber = study;
    gPlanIdentity.proposalNumber = proposal;
    if (FileExists(path) == 0) {
        // A number without a file is told with the file looked for, and the
        // sheet left as a read that fails leaves it.
        TellNoFile(path);
        gPlanIdentity.proposalNumber = 0;
    } else {
        ReadHabillage(path.c_str(), static_cast<int32_t>(path.size()));
    }
    // A proposal that was not read names no file, on the sheet drawn below too.
    const bool read = gPlanIdentity.proposalNumber != 0;
    if (!read) ForgetProposalPath();
    // The sheet the read leaves is on show at once, as a plan's: the proposal's
    // own, or the reset sheet where nothing could be read; not the window of the
    // sheet shown before until a view is chosen.
    SetFormat(gPlanSettings.paperFormat);
    return read;
}

void OnLoadProposition()
{
    const bool folderMode = gModeRecord.folderMode == 1;
    std::string path;
    if (folderMode) {
        plat::FileChooserRequest request;
        request.title = "S\xC3\xA9lectionnez un habillage...";
        request.filterName = "Hhabillage TALV";
        request.pattern = "*.HAB";
        request.start = plat::NativePath(gFolderRecord.dataRoot + "/TALV/DOSSIERS");
        const std::optional<std::vector<std::string>> files = plat::ChooseFilesToOpen(MainWindow(), request);
        if (!files || files->empty()) return;
        path = files->front();
        // The chooser gave the file's own name: it is read, shown view by view,
        // and acted on, alone.
        ReadProposal(path, 1, 1, true);
    } else {
        if (DialogBoxLang(kPropositionDialog, MainWindow(), PropositionDlgProc) != 1) return;
        path =
            gFolderRecord.dataRoot + "/TALV/HABI/H" + StudyDigits() + "_" + gFileList.proposalText + ".HAB";
        ReadProposal(path, StudyValue(), std::stoi(gFileList.proposalText));
    }
    ShowTableOverflows(path);
    // A proposal that was not read leaves no list of views that are no longer
    // in memory; the toolbar then shows what the sheet holds, read or not.
    if (gPlanIdentity.proposalNumber == 0) DropProposalList();
    UpdateToolbar();
    if (gPlanIdentity.proposalNumber == 0) return;

    std::string listFolder;
    if (folderMode) {
        const size_t last = path.find_last_of("\\/");
        const size_t second =
            last == std::string::npos || last == 0 ? std::string::npos : path.find_last_of("\\/", last - 1);
        if (second == std::string::npos) {
            DropProposalList();
            return;
        }
        listFolder = path.substr(0, second);
    } else {
        listFolder = "Etu. " + gFileList.numberText + ", Pro. " + gFileList.proposalText;
    }
    gFileList.strings.assign(1, listFolder);
    const CurrentCalque& views = gCurrentCalque;
    const int32_t count = std::clamp(views.vueCount, 0, kMaxVues);
    for (int32_t vue = 1; vue <= count; ++vue) {
        const int32_t cell = views.cell[vue];
        const int32_t phase = views.phase[vue];
        const std::string cellFile(views.cellFile[vue], static_cast<size_t>(std::clamp(
                                                            views.cellFileLength[vue], 0, kVueNameChars)));
        char text[300];
        if (folderMode) {
            std::snprintf(text, sizeof text, "%s, (Pha %02u)", cellFile.c_str(),
                          static_cast<unsigned>(phase));
        } else {
            std::snprintf(text, sizeof text, "Cel : %03u, Pha : %02u", static_cast<unsigned>(cell),
                          static_cast<unsigned>(phase));
        }
        gFileList.strings.emplace_back(text);
    }
    gFileList.listMode = 'H';
    ShowPlanList();
}

}  // namespace korvane
