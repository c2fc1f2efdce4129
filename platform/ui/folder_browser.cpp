/*
 * Shows a modal folder chooser and returns the folder picked, unless a test has queued an answer
 * with ScriptFolderChoice. In both cases the title and start folder are recorded first, for
 * LastFolderBrowserRequest.
 */
#include "platform/ui/folder_browser.h"

#include <gtk/gtk.h>

#include <deque>

#include "platform/app/dialog.h"
#include "platform/app/window.h"
#include "platform/ui/file_chooser.h"

namespace plat {
namespace {

std::deque<std::optional<std::string>> gScriptedChoices;
FolderBrowserRequest gLastRequest;

}  // namespace

void ScriptFolderChoice(std::optional<std::string> answer)
{
    gScriptedChoices.push_back(std::move(answer));
}

FolderBrowserRequest LastFolderBrowserRequest()
{
    return gLastRequest;
}

std::optional<std::string> BrowseForFolder(Window* parent, const std::string& title, const std::string& start,
                                           uint16_t language)
{
    gLastRequest = {title, start};
    if (!gScriptedChoices.empty()) {
        // A scripted answer is returned as queued; an empty optional stands for a cancel.
        std::optional<std::string> answer = std::move(gScriptedChoices.front());
        gScriptedChoices.pop_front();
        return answer;
    }
    ChooserColoursWithoutFading();
    // Only the cancel button follows the language; the accept button keeps one label.
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(title.c_str(), WindowGtk(parent), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
                                    ChooserButtonLabel(ChooserButton::Cancel, language), GTK_RESPONSE_CANCEL,
                                    "_OK", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(dialog), TRUE);
    if (!start.empty() && g_file_test(start.c_str(), G_FILE_TEST_IS_DIR))
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), start.c_str());
    std::optional<std::string> result;
    if (RunToolkitDialog(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        // A null filename leaves the result empty, as on cancel.
        if (char* folder = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            result = folder;
            g_free(folder);
        }
    }
    gtk_widget_destroy(dialog);
    return result;
}

}  // namespace plat
