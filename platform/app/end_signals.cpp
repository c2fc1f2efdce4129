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

gboolean OnEndSignal(gpointer)
{
    CloseToolkitDialogs();
    Window* window = gMainWindow ? gMainWindow() : nullptr;
    if (IsWindow(window))
        PostMessage(window, kMsgClose);
    else
        PostQuitMessage(0);
    return G_SOURCE_CONTINUE;
}

}  // namespace

void CloseOnEndSignals(std::function<Window*()> mainWindow)
{
    gMainWindow = std::move(mainWindow);
    if (gMainWindow && gSources.empty()) {
        for (int signal : kEndSignals) gSources.push_back(g_unix_signal_add(signal, OnEndSignal, nullptr));
    } else if (!gMainWindow) {
        // The last source of a signal gone, GLib gives it back its default action.
        for (guint source : gSources) g_source_remove(source);
        gSources.clear();
    }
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
