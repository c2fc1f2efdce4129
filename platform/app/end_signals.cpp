// The end signals: GLib's signal sources in the main context, which close the
// toolkit's dialogs and then the main window.
#include "platform/app/end_signals.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <utility>
#include <vector>

#include "platform/app/loop.h"
#include "platform/app/window.h"

namespace plat {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::function<Window*()> gMainWindow;
std::vector<guint> gSources;
// An end signal has come: the program is ending.
bool gEnding = false;

gboolean OnEndSignal(gpointer)
{
    // The first signal ends the program; from then on every dialog asked for
    // answers at once, unshown (dialog.h). One that follows it (a session or a
    // terminal asking again) asks for no second close: it only answers a
    // toolkit dialog that came up since without passing through there, which
    // would hold the close back.
    const bool first = !gEnding;
    gEnding = true;
    try {
        CloseToolkitDialogs();
    } catch (...) {
        // No memory to list them: the close below still comes.
    }
    if (!first) return G_SOURCE_CONTINUE;
    // No exception may cross the toolkit's dispatch: without the memory to
    // post the close, the loop is asked to end, which needs none.
    try {
        Window* window = gMainWindow ? gMainWindow() : nullptr;
        if (IsWindow(window)) {
            PostMessage(window, kMsgClose);
            return G_SOURCE_CONTINUE;
        }
    } catch (...) {
    }
    PostQuitMessage(0);
    return G_SOURCE_CONTINUE;
}

}  // namespace

void CloseOnEndSignals(std::function<Window*()> mainWindow)
{
    gMainWindow = std::move(mainWindow);
    if (gMainWindow) {
        gEnding = false;
        if (gSources.empty())
            for (int signal : kEndSignals)
                gSources.push_back(g_unix_signal_add(signal, OnEndSignal, nullptr));
    } else if (!gEnding) {
        // The last source of a signal gone, GLib gives it back its default action.
        for (guint source : gSources) g_source_remove(source);
        gSources.clear();
    }
    // Given up after an end signal, the sources stay until the process is gone:
    // the default action of a signal that follows would end it with that
    // signal's status once everything is written.
}

bool EndSignalCame()
{
    return gEnding;
}

void CloseToolkitDialogs()
{
    GList* windows = gtk_window_list_toplevels();
    std::vector<GtkWidget*> dialogs;
    for (GList* item = windows; item; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        if (GTK_IS_DIALOG(widget) && gtk_widget_get_visible(widget) &&
            gtk_window_get_modal(GTK_WINDOW(widget)))
            dialogs.push_back(GTK_WIDGET(g_object_ref(widget)));
    }
    g_list_free(windows);
    for (GtkWidget* dialog : dialogs) {
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
        g_object_unref(dialog);
    }
}

}  // namespace plat
