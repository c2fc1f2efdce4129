// Message boxes of the drawing layer on GTK, and the main window's title.
#include "korvane/graphics/gdi_boxes.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>

#include "korvane/shell/records.h"
#include "platform/files/codepage.h"

namespace korvane {

namespace {

constexpr int32_t kMessageBuffer = 255;  // longer texts are cut

// When set, the script answers every box with its kind and text, and no display is used.
std::function<int32_t(int32_t, const std::string&)>& Script()
{
    static std::function<int32_t(int32_t, const std::string&)> script;
    return script;
}

// The text is cut at 255 bytes and at its first zero byte, then converted to UTF-8.
std::string BoxText(const char* text, int32_t length)
{
    if (!text || length <= 0) return {};
    int32_t n = std::min(length, kMessageBuffer);
    const void* nul = std::memchr(text, '\0', static_cast<size_t>(n));
    if (nul) n = static_cast<int32_t>(static_cast<const char*>(nul) - text);
    return plat::ToUtf8(std::string_view(text, static_cast<size_t>(n)));
}

// Runs a box; answers the GTK response, or fallback when no display is open.
int32_t RunBox(int32_t kind, const std::string& text, int32_t defaultYes, int32_t fallback)
{
    if (Script()) return Script()(kind, text);
    if (!gdk_display_get_default()) return fallback;
    // Kind 0 is a notice with OK, kind 1 asks yes/no, and kind 2 adds a Cancel button.
    GtkButtonsType buttons = kind == 0 ? GTK_BUTTONS_OK : GTK_BUTTONS_NONE;
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL,
                                               kind == 0 ? GTK_MESSAGE_INFO : GTK_MESSAGE_QUESTION, buttons, "%s",
                                               text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), "Message");
    if (kind != 0) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), "_Oui", GTK_RESPONSE_YES);
        gtk_dialog_add_button(GTK_DIALOG(dialog), "_Non", GTK_RESPONSE_NO);
        if (kind == 2) gtk_dialog_add_button(GTK_DIALOG(dialog), "_Annuler", GTK_RESPONSE_CANCEL);
        // Yes is the default response only when defaultYes is 1.
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), defaultYes == 1 ? GTK_RESPONSE_YES : GTK_RESPONSE_NO);
    }
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    // A notice always answers 1. Closing the window counts as cancel (2) for kind 2 and as no (0)
    // for kind 1.
    if (kind == 0) return 1;
    if (response == GTK_RESPONSE_YES) return 1;
    if (response == GTK_RESPONSE_CANCEL || response == GTK_RESPONSE_DELETE_EVENT) return kind == 2 ? 2 : 0;
    return 0;
}

std::string& Title()
{
    static std::string title;
    return title;
}

}  // namespace

void SetGdiBoxScript(std::function<int32_t(int32_t, const std::string&)> script)
{
    Script() = std::move(script);
}

void GdiMessage(const char* text, int32_t length)
{
    RunBox(0, BoxText(text, length), 1, 1);
}

void GdiAskYesNo(const char* text, int32_t length, int32_t defaultYes, int32_t& answer)
{
    // With no display, the default is taken as the answer.
    answer = RunBox(1, BoxText(text, length), defaultYes, defaultYes == 1 ? 1 : 0) == 1 ? 1 : 0;
}

void GdiAskYesNoCancel(const char* text, int32_t length, int32_t defaultYes, int32_t& answer)
{
    const int32_t a = RunBox(2, BoxText(text, length), defaultYes, defaultYes == 1 ? 1 : 0);
    // Any answer other than 1 or 2, such as one from a script, becomes 0.
    answer = (a == 1 || a == 2) ? a : 0;
}

void GdiSetWindowTitle(const char* text, int32_t length)
{
    // The title changes only in program modes 0 and 99.
    if (gModeRecord.programMode != 0 && gModeRecord.programMode != 99) return;
    std::string title = length > 0 ? BoxText(text, length) : std::string("Korvane");
    const std::string& folder = gFolderRecord.studyFolder;
    // With folder mode 1 and a folder "A" that is not all blanks, the title "T" becomes "Dossier :
    // A - T".
    if (gModeRecord.folderMode == 1 && folder.find_first_not_of(' ') != std::string::npos)
        title = "Dossier : " + folder + " - " + title;
    Title() = title;
}

const std::string& GdiWindowTitle()
{
    return Title();
}

}  // namespace korvane
