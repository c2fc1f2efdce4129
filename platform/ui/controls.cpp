/*
 * Reads and changes a dialog's controls, found by id through DialogItem: the texts of entries,
 * labels and buttons, and list boxes built as a tree view over a list store. Every list-box call
 * goes through ListBox, and calls that take an index also go through Row to turn it into a row.
 * Each call that changes a control holds a HandlerBlock on it for its whole scope.
 */
#include "platform/ui/controls.h"

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/app/dialog.h"

namespace plat {
namespace {

// A list box: a tree view over a list store whose first column holds the texts.
struct ListBoxParts {
    GtkTreeView* view = nullptr;
    GtkListStore* store = nullptr;
};

// Gives empty parts, both null, when the id names no control, names another kind of widget, or
// names a view whose model is not a list store; callers test store alone.
ListBoxParts ListBox(Window* dialog, int32_t id)
{
    GtkWidget* control = DialogItem(dialog, id);
    if (!control || !GTK_IS_TREE_VIEW(control)) return {};
    GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(control));
    if (!model || !GTK_IS_LIST_STORE(model)) return {};
    return {GTK_TREE_VIEW(control), GTK_LIST_STORE(model)};
}

// False for a negative index or one at or past the row count: with 3 rows, index 3 finds no child
// and iter is left unset.
bool Row(const ListBoxParts& box, int32_t index, GtkTreeIter& iter)
{
    return box.store && index >= 0 &&
           gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(box.store), &iter, nullptr, index);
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
    // A button made without a label gives null here, as does an unknown control, and both read as
    // an empty text.
    return text ? text : "";
}

void LimitItemText(Window* dialog, int32_t id, int32_t characters)
{
    GtkWidget* control = DialogItem(dialog, id);
    // A negative count becomes 0, which GTK takes as no limit, so -5 lifts any limit.
    if (control && GTK_IS_ENTRY(control))
        gtk_entry_set_max_length(GTK_ENTRY(control), characters < 0 ? 0 : characters);
}

void FocusItem(Window* dialog, int32_t id)
{
    GtkWidget* control = DialogItem(dialog, id);
    if (!control) return;
    gtk_widget_grab_focus(control);
    // Start 0 and end -1 select the whole text, so typing replaces it.
    if (GTK_IS_ENTRY(control)) gtk_editable_select_region(GTK_EDITABLE(control), 0, -1);
}

void ListBoxReset(Window* dialog, int32_t id)
{
    const ListBoxParts box = ListBox(dialog, id);
    if (!box.store) return;
    HandlerBlock quiet(GTK_WIDGET(box.view), dialog);
    gtk_list_store_clear(box.store);
}

int32_t ListBoxAddString(Window* dialog, int32_t id, std::string_view utf8)
{
    const ListBoxParts box = ListBox(dialog, id);
    if (!box.store) return -1;
    HandlerBlock quiet(GTK_WIDGET(box.view), dialog);
    const std::string text(utf8);
    // The count before the append is the new row's index: with 4 rows the text goes in at the end
    // and 4 is returned.
    const int32_t index = gtk_tree_model_iter_n_children(GTK_TREE_MODEL(box.store), nullptr);
    gtk_list_store_insert_with_values(box.store, nullptr, -1, 0, text.c_str(), -1);
    return index;
}

void ListBoxAddStrings(Window* dialog, int32_t id, const std::vector<std::string>& utf8)
{
    const ListBoxParts box = ListBox(dialog, id);
    if (!box.store) return;
    HandlerBlock quiet(GTK_WIDGET(box.view), dialog);
    // The view lets go of the store while it fills: it would otherwise take
    // note of every row on its own.
    g_object_ref(box.store);
    // Dropping the model also drops the view's reference to the store; the reference taken just
    // above keeps the store alive until the view holds it again.
    gtk_tree_view_set_model(box.view, nullptr);
    for (const std::string& text : utf8)
        gtk_list_store_insert_with_values(box.store, nullptr, -1, 0, text.c_str(), -1);
    gtk_tree_view_set_model(box.view, GTK_TREE_MODEL(box.store));
    g_object_unref(box.store);
}

void ListBoxDeleteString(Window* dialog, int32_t id, int32_t index)
{
    const ListBoxParts box = ListBox(dialog, id);
    GtkTreeIter iter;
    if (!Row(box, index, iter)) return;
    HandlerBlock quiet(GTK_WIDGET(box.view), dialog);
    gtk_list_store_remove(box.store, &iter);
}

int32_t ListBoxCount(Window* dialog, int32_t id)
{
    const ListBoxParts box = ListBox(dialog, id);
    return box.store ? gtk_tree_model_iter_n_children(GTK_TREE_MODEL(box.store), nullptr) : 0;
}

std::string ListBoxText(Window* dialog, int32_t id, int32_t index)
{
    const ListBoxParts box = ListBox(dialog, id);
    GtkTreeIter iter;
    if (!Row(box, index, iter)) return {};
    gchar* text = nullptr;
    // The text comes back as a copy owned by the caller, hence the g_free once it is copied into
    // the result.
    gtk_tree_model_get(GTK_TREE_MODEL(box.store), &iter, 0, &text, -1);
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

void ListBoxSetSelection(Window* dialog, int32_t id, int32_t index)
{
    const ListBoxParts box = ListBox(dialog, id);
    if (!box.store) return;
    HandlerBlock quiet(GTK_WIDGET(box.view), dialog);
    GtkTreeIter iter;
    if (!Row(box, index, iter)) {
        // An index of -1, or one out of range, clears the selection instead.
        gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(box.view));
        return;
    }
    // The cursor too: the keyboard moves on from the entry chosen, and the
    // view scrolls to it.
    GtkTreePath* path = gtk_tree_model_get_path(GTK_TREE_MODEL(box.store), &iter);
    // Setting the cursor also selects the row, in the single or browse modes these list boxes use.
    gtk_tree_view_set_cursor(box.view, path, nullptr, FALSE);
    gtk_tree_path_free(path);
}

int32_t ListBoxSelection(Window* dialog, int32_t id)
{
    const ListBoxParts box = ListBox(dialog, id);
    if (!box.store) return -1;
    GtkTreeModel* model = nullptr;
    GtkTreeIter iter;
    GtkTreeSelection* selection = gtk_tree_view_get_selection(box.view);
    // This call holds only for single or browse selection; no selected row gives -1.
    if (!gtk_tree_selection_get_selected(selection, &model, &iter)) return -1;
    GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
    // The store is flat, so the path's only index is the row number.
    const int32_t index = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    return index;
}

}  // namespace plat
