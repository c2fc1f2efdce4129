#include "platform/ui/controls.h"

#include <gtk/gtk.h>

#include <string>

#include "platform/app/dialog.h"

namespace plat {
namespace {

GtkListBox* ListBox(Window* dialog, int32_t id)
{
    GtkWidget* control = DialogItem(dialog, id);
    return control && GTK_IS_LIST_BOX(control) ? GTK_LIST_BOX(control) : nullptr;
}

GtkListBoxRow* Row(GtkListBox* box, int32_t index)
{
    return index < 0 ? nullptr : gtk_list_box_get_row_at_index(box, index);
}

}  // namespace

void SetItemText(Window* dialog, int32_t id, std::string_view utf8)
{
    GtkWidget* control = DialogItem(dialog, id);
    if (!control) return;
    const std::string text(utf8);
    HandlerBlock quiet(control, dialog);
    if (GTK_IS_ENTRY(control)) {
        gtk_entry_set_text(GTK_ENTRY(control), text.c_str());
    } else if (GTK_IS_LABEL(control)) {
        gtk_label_set_text(GTK_LABEL(control), text.c_str());
    } else if (GTK_IS_BUTTON(control)) {
        gtk_button_set_label(GTK_BUTTON(control), text.c_str());
    }
}

std::string GetItemText(Window* dialog, int32_t id)
{
    GtkWidget* control = DialogItem(dialog, id);
    const char* text = nullptr;
    if (control && GTK_IS_ENTRY(control)) text = gtk_entry_get_text(GTK_ENTRY(control));
    if (control && GTK_IS_LABEL(control)) text = gtk_label_get_text(GTK_LABEL(control));
    if (control && GTK_IS_BUTTON(control)) text = gtk_button_get_label(GTK_BUTTON(control));
    return text ? text : "";
}

void LimitItemText(Window* dialog, int32_t id, int32_t characters)
{
    GtkWidget* control = DialogItem(dialog, id);
    if (control && GTK_IS_ENTRY(control))
        gtk_entry_set_max_length(GTK_ENTRY(control), characters < 0 ? 0 : characters);
}

void FocusItem(Window* dialog, int32_t id)
{
    GtkWidget* control = DialogItem(dialog, id);
    if (!control) return;
    gtk_widget_grab_focus(control);
    if (GTK_IS_ENTRY(control)) gtk_editable_select_region(GTK_EDITABLE(control), 0, -1);
}

void ListBoxReset(Window* dialog, int32_t id)
{
    GtkListBox* box = ListBox(dialog, id);
    if (!box) return;
    HandlerBlock quiet(GTK_WIDGET(box), dialog);
    GList* children = gtk_container_get_children(GTK_CONTAINER(box));
    for (GList* item = children; item; item = item->next) gtk_widget_destroy(GTK_WIDGET(item->data));
    g_list_free(children);
}

int32_t ListBoxAddString(Window* dialog, int32_t id, std::string_view utf8)
{
    GtkListBox* box = ListBox(dialog, id);
    if (!box) return -1;
    HandlerBlock quiet(GTK_WIDGET(box), dialog);
    const std::string text(utf8);
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_widget_set_margin_start(label, 4);
    gtk_widget_set_margin_end(label, 4);
    gtk_list_box_insert(box, label, -1);
    GtkWidget* row = gtk_widget_get_parent(label);
    gtk_widget_show_all(row);
    // The row's own index: counting the rows on every insert made a long list
    // quadratic to fill.
    return GTK_IS_LIST_BOX_ROW(row) ? gtk_list_box_row_get_index(GTK_LIST_BOX_ROW(row)) : -1;
}

void ListBoxDeleteString(Window* dialog, int32_t id, int32_t index)
{
    GtkListBox* box = ListBox(dialog, id);
    if (!box) return;
    if (GtkListBoxRow* row = Row(box, index)) {
        HandlerBlock quiet(GTK_WIDGET(box), dialog);
        gtk_widget_destroy(GTK_WIDGET(row));
    }
}

int32_t ListBoxCount(Window* dialog, int32_t id)
{
    GtkListBox* box = ListBox(dialog, id);
    if (!box) return 0;
    GList* children = gtk_container_get_children(GTK_CONTAINER(box));
    const int32_t count = static_cast<int32_t>(g_list_length(children));
    g_list_free(children);
    return count;
}

std::string ListBoxText(Window* dialog, int32_t id, int32_t index)
{
    GtkListBox* box = ListBox(dialog, id);
    GtkListBoxRow* row = box ? Row(box, index) : nullptr;
    if (!row) return {};
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(row));
    if (!child || !GTK_IS_LABEL(child)) return {};
    return gtk_label_get_text(GTK_LABEL(child));
}

void ListBoxSetSelection(Window* dialog, int32_t id, int32_t index)
{
    GtkListBox* box = ListBox(dialog, id);
    if (!box) return;
    HandlerBlock quiet(GTK_WIDGET(box), dialog);
    if (GtkListBoxRow* row = Row(box, index)) {
        gtk_list_box_select_row(box, row);
    } else {
        gtk_list_box_unselect_all(box);
    }
}

int32_t ListBoxSelection(Window* dialog, int32_t id)
{
    GtkListBox* box = ListBox(dialog, id);
    if (!box) return -1;
    GtkListBoxRow* row = gtk_list_box_get_selected_row(box);
    return row ? gtk_list_box_row_get_index(row) : -1;
}

}  // namespace plat
