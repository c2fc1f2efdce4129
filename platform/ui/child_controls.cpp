// The child-control layer: a pass-through GtkFixed over the client area in a
// GtkOverlay, so that the controls get their own input and the rest of the
// client area keeps its own.
#include "platform/ui/child_controls.h"

#include <gtk/gtk.h>

#include "platform/app/window.h"

namespace plat {

namespace {

constexpr const char* kLayerKey = "plat-child-layer";

GtkWidget* ChildLayer(Window* owner, bool create)
{
    GtkWidget* client = ClientWidget(owner);
    if (!client) return nullptr;
    if (auto* layer = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(client), kLayerKey))) return layer;
    if (!create) return nullptr;

    GtkWidget* parent = gtk_widget_get_parent(client);
    GtkWidget* overlay = parent && GTK_IS_OVERLAY(parent) ? parent : nullptr;
    if (!overlay) {
        // The client area moves into an overlay that takes its place.
        overlay = gtk_overlay_new();
        g_object_ref(client);
        gtk_container_remove(GTK_CONTAINER(parent), client);
        gtk_container_add(GTK_CONTAINER(overlay), client);
        g_object_unref(client);
        gtk_container_add(GTK_CONTAINER(parent), overlay);
    }
    GtkWidget* layer = gtk_fixed_new();
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), layer);
    // Points of the layer that no control takes go to the client area below.
    gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(overlay), layer, TRUE);
    g_object_set_data(G_OBJECT(client), kLayerKey, layer);
    if (gtk_widget_get_visible(WindowWidget(owner))) gtk_widget_show_all(overlay);
    return layer;
}

}  // namespace

bool PlaceChildControl(Window* owner, GtkWidget* control, int32_t x, int32_t y)
{
    if (!control) return false;
    GtkWidget* layer = ChildLayer(owner, true);
    if (!layer) {
        g_object_ref_sink(control);
        gtk_widget_destroy(control);
        g_object_unref(control);
        return false;
    }
    gtk_fixed_put(GTK_FIXED(layer), control, x, y);
    // Shown now and kept as the program leaves it: showing the window does not
    // show a control that the program hid.
    gtk_widget_show(control);
    gtk_widget_set_no_show_all(control, TRUE);
    return true;
}

void MoveChildControl(Window* owner, GtkWidget* control, int32_t x, int32_t y)
{
    GtkWidget* layer = ChildLayer(owner, false);
    if (!layer || !control || gtk_widget_get_parent(control) != layer) return;
    gtk_fixed_move(GTK_FIXED(layer), control, x, y);
}

}  // namespace plat
