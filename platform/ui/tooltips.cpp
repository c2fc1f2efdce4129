// Tooltips that a dialog puts away.
#include "platform/ui/tooltips.h"

#include <gtk/gtk.h>

namespace plat {

namespace {

// Called for every widget mapped: once a modal window has appeared, the tooltip
// on show is asked again.
gboolean OnWidgetMapped(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 1) return TRUE;
    GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (GTK_IS_WINDOW(object) && gtk_window_get_modal(GTK_WINDOW(object))) {
        g_idle_add(
            [](gpointer) -> gboolean {
                if (GdkDisplay* display = gdk_display_get_default())
                    gtk_tooltip_trigger_tooltip_query(display);
                return G_SOURCE_REMOVE;
            },
            nullptr);
    }
    return TRUE;  // stays connected
}

// Asked for the widget's tooltip: while a modal window is shown, the widget's
// own answer (its tooltip text, given by GTK after this handler) is not asked.
gboolean OnQueryTooltipUnderDialogs(GtkWidget* widget, gint, gint, gboolean, GtkTooltip*, gpointer)
{
    if (ModalWindowShown()) g_signal_stop_emission_by_name(widget, "query-tooltip");
    return FALSE;
}

}  // namespace

bool ModalWindowShown()
{
    GList* windows = gtk_window_list_toplevels();
    bool shown = false;
    for (GList* w = windows; w != nullptr && !shown; w = w->next) {
        GtkWindow* window = GTK_WINDOW(w->data);
        shown = gtk_window_get_modal(window) && gtk_widget_get_mapped(GTK_WIDGET(window));
    }
    g_list_free(windows);
    return shown;
}

void CloseTooltipsUnderDialogs()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, OnWidgetMapped, nullptr, nullptr);
}

void HideTooltipUnderDialogs(GtkWidget* widget)
{
    CloseTooltipsUnderDialogs();
    g_signal_connect(widget, "query-tooltip", G_CALLBACK(OnQueryTooltipUnderDialogs), nullptr);
}

}  // namespace plat
