#include "korvane/shell/file_commands.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/formatted_input.h"
#include "korvane/shell/plan_list.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/shell/progress.h"
#include "korvane/shell/viewer_toolbar.h"
#include "korvane/view/printing.h"
#include "platform/app/cursor.h"
#include "platform/app/message_box.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"
#include "platform/ui/controls.h"
#include "platform/ui/save_dialog.h"

namespace korvane {
namespace {

int32_t AskDelete(const std::string& question)
{
    return plat::MessageBox(MainWindow(), question, "Attention", plat::BoxButtons::YesNo,
                            plat::BoxIcon::Warning, 1);
}

void ForgetPlanIdentity()
{
    gPlanIdentity.proposalNumber = 0;
    gPlanIdentity.cellNumber = 0;
    gPlanIdentity.studyNumber = 0;
    gPlanIdentity.studyNumberFromName = 0;
    ResetPlan();
    InitGraphics();
    UpdateToolbar();
}

// Deletes a plan file; a failure is told with the system's reason. False then.
bool DeletePlanFile(const std::string& path)
{
    if (plat::DeleteFile(path)) return true;
    std::string message = "Le fichier n'a pas pu \xEAtre supprim\xE9 :\n" + MessageFileName(path);
    std::string english = "The file could not be deleted:\n" + MessageFileName(path);
    AppendSystemError(message);
    AppendSystemError(english);
    ShowError(MainWindow(), message.c_str(), english.c_str());
    return false;
}

std::optional<std::string> AskDestination(bool copy)
{
    if (gFileList.currentFile.empty()) return std::nullopt;  // no file on show
    const bool proposal = gFileList.listMode == 'H';
    plat::SaveFileRequest request;
    request.title = "Nom du fichier destination...";
    request.filterName = proposal ? "Habillage TALV (*.HAB)" : "Plan TALV (*.KRD)";
    request.pattern = proposal ? "*.HAB" : "*.KRD";
    {
        const plat::ExactName exact = CurrentFileExact();
        request.initialPath = plat::NativePath(gFileList.currentFile);
    }
    std::optional<std::string> chosen = plat::AskSaveFileName(MainWindow(), request);
    if (!chosen) return std::nullopt;
    std::string name = WithPlanExtension(*chosen, gFileList.listMode);
    // The dialog asked about the name as typed; a copy must not replace the
    // completed name's file unasked.
    if (copy) return ConfirmCompletedName(*chosen, name);
    return name;
}

// Creates the folders that lead to path; false with errno when they cannot be.
bool MakeParentFolders(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(plat::NativePath(path)).parent_path();
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (std::filesystem::is_directory(folder)) return true;
    errno = error ? error.value() : ENOTDIR;
    return false;
}

// The entry (from 0) of the list window whose file is path; -1 when none is.
int32_t ListedRow(const std::string& path)
{
    plat::Window* list = PlanListWindow();
    const int32_t count = list != nullptr ? plat::ListBoxCount(list, kPlanListBox) : 0;
    std::string entry;
    for (int32_t row = 0; row < count; ++row)
        if (GetListEntryPath(entry, row) == 1 && entry == path) return row;
    return -1;
}

}  // namespace

std::optional<std::string> ConfirmCompletedName(const std::string& typed, const std::string& completed)
{
    if (completed == typed) return completed;
    const std::string replaced = plat::FileReplacedBy(completed);
    if (replaced.empty()) return completed;
    const std::string french =
        "Le fichier " + MessageFileName(replaced) + " existe d\xE9j\xE0.\nVoulez-vous le remplacer ?";
    const std::string english =
        "The file " + MessageFileName(replaced) + " already exists.\nDo you want to replace it?";
    if (ShowWarning(MainWindow(), french.c_str(), english.c_str(), 6) != kAnswerYes) return std::nullopt;
    return replaced;
}

std::string WithPlanExtension(std::string name, char listMode)
{
    const std::string extension = listMode == 'H' ? ".HAB" : ".KRD";
    if (name.size() < extension.size() ||
        plat::CompareNoCase(std::string_view(name).substr(name.size() - extension.size()), extension) != 0) {
        name += extension;
    }
    return name;
}

void PrintListEntries(int32_t colourFlag)
{
    plat::Window* list = PlanListWindow();
    if (list == nullptr) return;
    const int32_t count = plat::ListBoxCount(list, kPlanListBox);
    std::vector<std::string> pageNames;
    for (int32_t i = 0; i < count; ++i) pageNames.push_back(ListEntryName(i));
    const PlansPrint print(pageNames);
    if (!print.Started()) return;
    const int32_t remembered = ListSelection();
    for (int32_t i = 0; i < count && PlanListWindow() != nullptr; ++i) {
        OpenListEntry(i);
        plat::WaitCursor wait;
        print.Page(static_cast<size_t>(i));
        PrintPlan(colourFlag, 0);
    }
    OpenListEntry(remembered);
    InitGraphics();
}

void DeleteCurrentPlan()
{
    // A sheet without a file (nothing read) has nothing to delete.
    if (gFileList.currentFile.empty()) return;
    const bool proposal = gFileList.listMode == 'H';
    const std::string question = std::string("Etes vous certain de vouloir supprimer ") +
                                 (proposal ? "la proposition d'habillage affich\xC3\xA9"
                                             "e"
                                           : "le plan affich\xC3\xA9") +
                                 " actuellement?\n\n(" + plat::DisplayFileName(gFileList.currentFile) + ")";
    if (AskDelete(question) != plat::kIdYes) return;
    const std::string file = gFileList.currentFile;
    const plat::ExactName exact = CurrentFileExact();
    ForgetPlanIdentity();
    const bool deleted = DeletePlanFile(file);
    if (deleted) gFileList.currentFile.clear();
    if (proposal) {
        ClosePlanList();
        return;
    }
    plat::Window* list = PlanListWindow();
    if (list == nullptr) return;
    if (!deleted) {
        // The file is still there: its entry stays, and the plan is shown again.
        OpenListEntry(-1);
        return;
    }
    // The entry of the file deleted goes, and no other: a list whose entries
    // are all still on disk stays whole.
    const int32_t row = ListedRow(file);
    if (row < 0) {
        UpdateToolbar();
        return;
    }
    gFileList.shownCount -= 1;
    if (gFileList.shownCount > 0) {
        plat::ListBoxDeleteString(list, kPlanListBox, row);
        gFileList.strings.erase(gFileList.strings.begin() + row + 1);
        plat::ListBoxSetSelection(list, kPlanListBox, 0);
        OpenListEntry(-1);
        UpdateToolbar();
    } else {
        ClosePlanList();
    }
}

void DeleteAllPlans()
{
    if (AskDelete("Etes vous certain de vouloir supprimer tous les plans de la liste?") != plat::kIdYes)
        return;
    ForgetPlanIdentity();
    plat::Window* list = PlanListWindow();
    if (list != nullptr) {
        // Each file the folder listed, by its name alone.
        const std::vector<std::string>& strings = gFileList.strings;
        for (size_t i = 1; i < strings.size(); ++i) {
            const std::string file = strings[0] + '/' + strings[i];
            const plat::ExactName exact(file);
            DeletePlanFile(file);
        }
    }
    ClosePlanList();
}

void OnCopyPlan()
{
    const std::optional<std::string> destination = AskDestination(true);
    if (!destination) return;
    static constexpr char kCopyFailed[] = "Une erreur s'est produite lors de la copie du fichier!";
    const plat::ExactName exact = CurrentFileExact();
    auto warn = [](const std::string& message) {
        plat::MessageBox(MainWindow(), plat::DisplayMessageText(message), "Attention", plat::BoxButtons::Ok,
                         plat::BoxIcon::Warning);
    };
    if (plat::IsSameFile(gFileList.currentFile, *destination)) {
        warn(NamedMessage(kCopyFailed, *destination,
                          "Le fichier destination est le fichier source : rien n'a \xE9t\xE9 copi\xE9."));
        return;
    }
    // A plan deleted or moved away since it was shown: the box names it, not
    // the destination, which is left as it was.
    auto sourceGone = [&] {
        if (plat::RegularFileExists(gFileList.currentFile)) return false;
        warn(NamedMessage(kCopyFailed, gFileList.currentFile,
                          "Le fichier source est introuvable : rien n'a \xE9t\xE9 copi\xE9."));
        return true;
    };
    if (sourceGone()) return;
    plat::WaitCursor wait;
    ShowProgress("Copie...");
    bool copied = MakeParentFolders(*destination);
    copied = copied && plat::CopyFileReplacing(gFileList.currentFile, *destination);
    const int copyError = errno;  // hiding the progress box may change errno
    HideProgress();
    if (!copied && copyError == ENOENT && sourceGone()) return;
    if (!copied) {
        errno = copyError;
        // The message, the file that was not written and the system's reason.
        std::string message = NamedMessage(kCopyFailed, *destination);
        AppendSystemError(message);
        warn(message);
    }
}

void OnRenamePlan()
{
    // The name is asked for, and every file keeps its own.
    AskDestination(false);
}

}  // namespace korvane
