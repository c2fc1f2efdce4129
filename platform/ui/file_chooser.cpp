/*
 * Builds and runs the modal open-file chooser, and holds the helpers the other choosers share:
 * button texts, caseless glob filters, the choice of the first filter, and a style that stops
 * colour fades. ChooseFilesToOpen records each request in gLast. It then answers from the front of
 * gScripted when a test has queued something there, and only otherwise builds a chooser with
 * MakeChooser, runs it and keeps the chosen regular files.
 */
#include "platform/ui/file_chooser.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <deque>

#include "platform/app/dialog.h"
#include "platform/app/window.h"

namespace plat {
namespace {

// Answers queued by ScriptFileChoice, taken one per call, first in, first out.
std::deque<std::optional<std::vector<std::string>>> gScripted;
FileChooserRequest gLast;

bool TakeScripted(std::optional<std::vector<std::string>>& answer)
{
    if (gScripted.empty()) return false;
    answer = std::move(gScripted.front());
    gScripted.pop_front();
    // An empty list answers as a cancel, the same as none.
    if (answer && answer->empty()) answer.reset();
    return true;
}

GtkWidget* MakeChooser(GtkWindow* parent, const FileChooserRequest& request)
{
    ChooserColoursWithoutFading();
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        request.title.c_str(), parent, GTK_FILE_CHOOSER_ACTION_OPEN,
        ChooserButtonLabel(ChooserButton::Cancel, request.language), GTK_RESPONSE_CANCEL,
        ChooserButtonLabel(ChooserButton::Open, request.language), GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_window_set_resizable(GTK_WINDOW(dialog), TRUE);
    // Without a filter list, the single name and pattern make one filter, so filterIndex 0 picks
    // it; a list entry with an empty pattern adds no filter, which shifts the indexes of the ones
    // after it.
    if (request.filters.empty())
        AddCaselessFilter(chooser, request.filterName, request.pattern);
    else
        for (const auto& [name, pattern] : request.filters) AddCaselessFilter(chooser, name, pattern);
    SelectFilter(chooser, request.filterIndex);
    return dialog;
}

}  // namespace

const char* ChooserButtonLabel(ChooserButton button, uint16_t language)
{
    const bool english = language == kLanguageEnglish;
    switch (button) {
        case ChooserButton::Cancel:
            return english ? "_Cancel" : "_Annuler";
        case ChooserButton::Open:
            return english ? "_Open" : "_Ouvrir";
        case ChooserButton::Save:
            return english ? "_Save" : "_Enregistrer";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

std::string CaselessGlob(const std::string& pattern)
{
    std::string glob;
    for (char c : pattern) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Each letter becomes a class of both its cases and other characters pass as they are, so
        // "a1" becomes "[aA]1".
        if (std::isalpha(u)) {
            glob += '[';
            glob += static_cast<char>(std::tolower(u));
            glob += static_cast<char>(std::toupper(u));
            glob += ']';
        } else {
            glob += c;
        }
    }
    return glob;
}

void AddCaselessFilter(GtkFileChooser* chooser, const std::string& name, const std::string& pattern)
{
    if (pattern.empty()) return;
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, name.c_str());
    gtk_file_filter_add_pattern(filter, CaselessGlob(pattern).c_str());
    // The new filter is floating; the chooser sinks it and owns it from here.
    gtk_file_chooser_add_filter(chooser, filter);
}

void SelectFilter(GtkFileChooser* chooser, int32_t index)
{
    GSList* list = gtk_file_chooser_list_filters(chooser);
    // A negative index counts as 0; past the end, g_slist_nth gives null and the chooser keeps the
    // filter it has.
    if (GSList* item = g_slist_nth(list, static_cast<guint>(std::max(0, index))))
        gtk_file_chooser_set_filter(chooser, GTK_FILE_FILTER(item->data));
    // The list's filters belong to the chooser, so only the list itself is freed.
    g_slist_free(list);
}

void ChooserColoursWithoutFading()
{
    // The screen already styled, so that repeated calls add the provider once per screen rather
    // than stacking copies.
    static GdkScreen* styled = nullptr;
    GdkScreen* screen = gdk_screen_get_default();
    if (screen == nullptr || screen == styled) return;
    GtkCssProvider* style = gtk_css_provider_new();
    gtk_css_provider_load_from_data(style, "filechooser, filechooser * { transition: none; }", -1, nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(style),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(style);  // the screen holds it
    styled = screen;
}

void ScriptFileChoice(std::optional<std::vector<std::string>> answer)
{
    gScripted.push_back(std::move(answer));
}

FileChooserRequest LastFileChooserRequest()
{
    return gLast;
}

std::optional<std::vector<std::string>> ChooseFilesToOpen(Window* parent, const FileChooserRequest& request)
{
    // Recorded before any scripted answer, so tests see the request either way.
    gLast = request;
    std::optional<std::vector<std::string>> answer;
    if (TakeScripted(answer)) return answer;

    GtkWidget* dialog = MakeChooser(WindowGtk(parent), request);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_select_multiple(chooser, request.multiple ? TRUE : FALSE);
    if (!request.start.empty() && g_file_test(request.start.c_str(), G_FILE_TEST_IS_DIR))
        gtk_file_chooser_set_current_folder(chooser, request.start.c_str());
    if (RunToolkitDialog(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        std::vector<std::string> files;
        GSList* names = gtk_file_chooser_get_filenames(chooser);
        for (GSList* item = names; item; item = item->next) {
            auto* name = static_cast<char*>(item->data);
            // Anything but an existing regular file is dropped; each name is freed either way.
            if (g_file_test(name, G_FILE_TEST_IS_REGULAR)) files.emplace_back(name);
            g_free(name);
        }
        g_slist_free(names);
        // When nothing regular was chosen, answer stays empty, the same as a cancel.
        if (!files.empty()) answer = std::move(files);
    }
    gtk_widget_destroy(dialog);
    return answer;
}

}  // namespace plat
