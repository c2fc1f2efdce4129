#include "platform/ui/save_dialog.h"

#include <gtk/gtk.h>

#include <deque>

#include "platform/app/window.h"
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

std::optional<std::string> AskSaveFileName(Window* parent, const SaveFileRequest& request)
{
    gLastRequest = request;
    if (!gScriptedChoices.empty()) {
        std::optional<std::string> answer = std::move(gScriptedChoices.front());
        gScriptedChoices.pop_front();
        return answer;
    }
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        request.title.c_str(), WindowGtk(parent), GTK_FILE_CHOOSER_ACTION_SAVE, "_Annuler",
        GTK_RESPONSE_CANCEL, "_Enregistrer", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_window_set_resizable(GTK_WINDOW(dialog), TRUE);
    AddCaselessFilter(chooser, request.filterName, request.pattern);
    if (!request.initialPath.empty()) {
        gchar* folder = g_path_get_dirname(request.initialPath.c_str());
        gchar* name = g_path_get_basename(request.initialPath.c_str());
        if (g_file_test(folder, G_FILE_TEST_IS_DIR)) gtk_file_chooser_set_current_folder(chooser, folder);
        gtk_file_chooser_set_current_name(chooser, name);
        g_free(folder);
        g_free(name);
    }
    std::optional<std::string> result;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (char* file = gtk_file_chooser_get_filename(chooser)) {
            result = file;
            g_free(file);
        }
    }
    gtk_widget_destroy(dialog);
    return result;
}

}  // namespace plat
