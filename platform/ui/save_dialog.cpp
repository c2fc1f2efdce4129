#include "platform/ui/save_dialog.h"

#include <gtk/gtk.h>

#include <deque>

#include "platform/app/dialog.h"
#include "platform/app/interface_language.h"
#include "platform/app/message_box.h"
#include "platform/app/window.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"
#include "platform/ui/file_chooser.h"

namespace plat {
namespace {

std::deque<std::optional<std::string>> gScriptedChoices;
SaveFileRequest gLastRequest;

}  // namespace

void ScriptSaveFileChoice(std::optional<std::string> answer)
{
    gScriptedChoices.push_back(std::move(answer));
}

SaveFileRequest LastSaveFileRequest()
{
    return gLastRequest;
}

std::string NameWithExtension(const std::string& chosen, const std::string& extension)
{
    const size_t slash = chosen.rfind('/');
    if (chosen.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos) return chosen;
    return chosen + "." + extension;
}

namespace {

// The 0-based index of the chooser's filter (0 when it has a single one).
int32_t ChosenFilter(GtkFileChooser* chooser, const SaveFileRequest& request)
{
    if (request.filters.empty()) return request.filterIndex;
    GSList* list = gtk_file_chooser_list_filters(chooser);
    const gint index = g_slist_index(list, gtk_file_chooser_get_filter(chooser));
    g_slist_free(list);
    return index < 0 ? 0 : index;
}

// The chooser shows the proposed name as its letters (DisplayFileName), as it
// takes only UTF-8: that name, left as shown in the proposed folder, is the
// proposed file by its own bytes (a name made on Windows in cp1252, say).
std::string KeptProposal(const std::string& chosen, const std::string& proposal)
{
    if (proposal.empty() || chosen.empty()) return chosen;
    gchar* proposedName = g_path_get_basename(proposal.c_str());
    gchar* chosenName = g_path_get_basename(chosen.c_str());
    gchar* proposedFolder = g_path_get_dirname(proposal.c_str());
    gchar* chosenFolder = g_path_get_dirname(chosen.c_str());
    const std::string name = proposedName;
    const bool kept = DisplayFileName(name) != name && DisplayFileName(name) == chosenName &&
                      IsSameFile(chosenFolder, proposedFolder);
    std::string file = kept ? std::string(chosenFolder) + '/' + name : chosen;
    g_free(proposedName);
    g_free(chosenName);
    g_free(proposedFolder);
    g_free(chosenFolder);
    return file;
}

// The file saved for the name chosen: the proposed file when its name was left
// as shown, completed by the request.
std::string SavedFile(const std::string& chosen, const SaveFileRequest& request, int32_t filter)
{
    const std::string kept = KeptProposal(chosen, request.initialPath);
    return request.complete ? request.complete(kept, filter) : kept;
}

// Whether the file a save replaces is the very file of the name chosen, the
// one the chooser itself asks about. The writers map names as Windows does
// (a backslash separates folders, ".." goes up a folder, names equal but for
// case are one file), so a name typed as "sub\V3.DXF" or "x/..\copie.KRD"
// replaces another file than the one the chooser knows by that name.
bool ChooserAsksAbout(const std::string& chosen, const std::string& saved, const std::string& replaced)
{
    return saved == chosen && replaced == chosen;
}

// GTK asks before the file of the name chosen is replaced; a name that is
// completed or mapped to another file, or that stands for the proposed file's
// bytes, leaves that file alone, and is not asked about (the file saved is,
// after).
GtkFileChooserConfirmation ConfirmOverwrite(GtkFileChooser* chooser, gpointer data)
{
    const auto* request = static_cast<const SaveFileRequest*>(data);
    gchar* file = gtk_file_chooser_get_filename(chooser);
    const std::string chosen = file ? file : "";
    g_free(file);
    const std::string saved = SavedFile(chosen, *request, ChosenFilter(chooser, *request));
    if (!ChooserAsksAbout(chosen, saved, FileReplacedBy(saved)))
        return GTK_FILE_CHOOSER_CONFIRMATION_ACCEPT_FILENAME;
    return GTK_FILE_CHOOSER_CONFIRMATION_CONFIRM;
}

// The chooser's answer as the user chose it, and the filter chosen.
std::optional<std::string> ChosenName(Window* parent, const SaveFileRequest& request, int32_t* chosenFilter)
{
    *chosenFilter = request.filterIndex;
    if (!gScriptedChoices.empty()) {
        std::optional<std::string> answer = std::move(gScriptedChoices.front());
        gScriptedChoices.pop_front();
        return answer;
    }
    ChooserColoursWithoutFading();
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        request.title.c_str(), WindowGtk(parent), GTK_FILE_CHOOSER_ACTION_SAVE,
        ChooserButtonLabel(ChooserButton::Cancel, request.language), GTK_RESPONSE_CANCEL,
        ChooserButtonLabel(ChooserButton::Save, request.language), GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    g_signal_connect(chooser, "confirm-overwrite", G_CALLBACK(ConfirmOverwrite),
                     const_cast<SaveFileRequest*>(&request));
    gtk_window_set_resizable(GTK_WINDOW(dialog), TRUE);
    if (request.filters.empty()) {
        AddCaselessFilter(chooser, request.filterName, request.pattern);
    } else {
        for (const auto& [name, pattern] : request.filters) AddCaselessFilter(chooser, name, pattern);
        SelectFilter(chooser, request.filterIndex);
    }
    if (request.initialPath.empty() && !request.initialFolder.empty() &&
        g_file_test(request.initialFolder.c_str(), G_FILE_TEST_IS_DIR))
        gtk_file_chooser_set_current_folder(chooser, request.initialFolder.c_str());
    if (!request.initialPath.empty()) {
        gchar* folder = g_path_get_dirname(request.initialPath.c_str());
        gchar* name = g_path_get_basename(request.initialPath.c_str());
        if (g_file_test(folder, G_FILE_TEST_IS_DIR)) gtk_file_chooser_set_current_folder(chooser, folder);
        gtk_file_chooser_set_current_name(chooser, DisplayFileName(name).c_str());
        g_free(folder);
        g_free(name);
    }
    std::optional<std::string> result;
    if (RunToolkitDialog(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (char* file = gtk_file_chooser_get_filename(chooser)) {
            result = file;
            g_free(file);
        }
        *chosenFilter = ChosenFilter(chooser, request);
    }
    gtk_widget_destroy(dialog);
    return result;
}

}  // namespace

std::optional<std::string> AskSaveFileName(Window* parent, const SaveFileRequest& request,
                                           int32_t* chosenFilter, std::string* named)
{
    gLastRequest = request;
    int32_t filter = request.filterIndex;
    std::optional<std::string> chosen = ChosenName(parent, request, &filter);
    if (chosenFilter) *chosenFilter = filter;
    if (!chosen) return chosen;
    const std::string completed = SavedFile(*chosen, request, filter);
    if (named) *named = completed;
    // The file the save replaces, as Windows, for which names equal but for case
    // are one file, would replace it. The chooser asked about the file of the
    // very name chosen; any other (the completed name's, one that differs from
    // the name only in case, or the one a backslash or ".." in the name leads
    // to) is asked about here and, on Yes, is the name given back: the writers
    // replace only the file they are named.
    const std::string replaced = FileReplacedBy(completed);
    if (replaced.empty() || ChooserAsksAbout(*chosen, completed, replaced)) return completed;
    const std::string name = DisplayFileName(replaced);
    const InterfaceText question{"Le fichier existe déjà :\n", "The file already exists:\n"};
    const InterfaceText replace{"\nVoulez-vous le remplacer ?", "\nDo you want to replace it?"};
    const std::string text = question.In(request.language) + name + replace.In(request.language);
    if (MessageBox(parent, text, request.title, BoxButtons::YesNo, BoxIcon::Warning, 1) != kIdYes)
        return std::nullopt;
    return replaced;
}

}  // namespace plat
