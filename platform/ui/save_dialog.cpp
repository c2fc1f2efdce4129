#include "platform/ui/save_dialog.h"

#include <gtk/gtk.h>

#include <cctype>
#include <deque>

namespace plat {
namespace {

std::deque<std::optional<std::string>> gScriptedChoices;
SaveFileRequest gLastRequest;

// A GTK pattern that matches a Windows pattern without regard to case: "*.DXF"
// becomes "*.[dD][xX][fF]".
std::string CaselessPattern(const std::string& pattern)
{
    std::string out;
    for (char c : pattern) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            out += '[';
            out += static_cast<char>(std::tolower(u));
            out += static_cast<char>(std::toupper(u));
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void ScriptSaveFileChoice(std::optional<std::string> answer)
{
    gScriptedChoices.push_back(std::move(answer));
}

SaveFileRequest LastSaveFileRequest()
{
    return gLastRequest;
}

std::optional<std::string> AskSaveFileName(GtkWindow* parent, const SaveFileRequest& request)
{
    gLastRequest = request;
    if (!gScriptedChoices.empty()) {
        std::optional<std::string> answer = std::move(gScriptedChoices.front());
        gScriptedChoices.pop_front();
        return answer;
    }
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(request.title.c_str(), parent, GTK_FILE_CHOOSER_ACTION_SAVE, "_Annuler",
                                    GTK_RESPONSE_CANCEL, "_Enregistrer", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_window_set_resizable(GTK_WINDOW(dialog), TRUE);
    if (!request.pattern.empty()) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, request.filterName.c_str());
        gtk_file_filter_add_pattern(filter, CaselessPattern(request.pattern).c_str());
        gtk_file_chooser_add_filter(chooser, filter);
    }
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
