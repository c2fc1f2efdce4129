/*
 * Makes a window a drop target for URI lists and hands each drop to the window's handler as local
 * file paths. The handler rides as the signal's user data. OnDragDataReceived converts each URI
 * with g_filename_from_uri, skipping any that give no local path, then finishes the drag before
 * calling the handler.
 */
#include "platform/app/drop_files.h"

#include <gtk/gtk.h>

#include "platform/app/window.h"

namespace plat {

namespace {

void OnDragDataReceived(GtkWidget* widget, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint,
                        guint time, gpointer handler)
{
    std::vector<std::string> paths;
    if (gchar** uris = gtk_selection_data_get_uris(data)) {
        for (gchar** uri = uris; *uri; ++uri) {
            if (gchar* path = g_filename_from_uri(*uri, nullptr, nullptr)) {
                paths.emplace_back(path);
                g_free(path);
            }
        }
        g_strfreev(uris);
    }
    // The drop counts as accepted only when at least one local path came out of it; FALSE for
    // delete, since drops are offered as copies only.
    gtk_drag_finish(context, !paths.empty(), FALSE, time);
    Window* window = WindowFromWidget(widget);
    if (window && !paths.empty()) reinterpret_cast<DropHandler>(handler)(window, paths);
}

}  // namespace

void AcceptDroppedFiles(Window* window, DropHandler handler)
{
    GtkWidget* widget = WindowWidget(window);
    if (!widget || !handler) return;
    gtk_drag_dest_set(widget, GTK_DEST_DEFAULT_ALL, nullptr, 0, GDK_ACTION_COPY);
    gtk_drag_dest_add_uri_targets(widget);
    g_signal_connect(widget, "drag-data-received", G_CALLBACK(OnDragDataReceived),
                     reinterpret_cast<gpointer>(handler));
}

}  // namespace plat
