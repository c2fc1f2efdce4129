// The playlist dialog: the entries of the playlist in a four-column list under
// an engraved separator; "Ouvrir" (or a double click) shows the selected entry,
// "Imprimer" prints the whole list.
#include "korvane/shell/presentation.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "korvane/base/messages.h"
#include "platform/app/dialog.h"
#include "platform/files/codepage.h"

namespace korvane {
namespace {

// The resource number that RunListePlanDlg passes to DialogBoxLang.
constexpr int32_t kListePlanDialog = 1015;
// The box's size in dialog units.
constexpr int32_t kListePlanWidthUnits = 507;
constexpr int32_t kListePlanHeightUnits = 258;
constexpr int32_t kListePlanList = 1022;
constexpr int32_t kListePlanSeparator = 1011;
// The "Imprimer" command, which ends the box with kIdOk and printAll set.
constexpr int32_t kListePlanPrint = 3;

// The box's answer, read by RunListePlanDlg after it closes.
struct ListePlanState {
    // 1 only when "Imprimer" closed the box; chosen is then 0.
    int32_t printAll = 0;
    int32_t chosen = 0;
};
ListePlanState gListe;

// Null when the item is missing or is not a tree view, and every caller tests for it.
GtkTreeView* ListView(plat::Window* dialog)
{
    GtkWidget* widget = plat::DialogItem(dialog, kListePlanList);
    return widget != nullptr && GTK_IS_TREE_VIEW(widget) ? GTK_TREE_VIEW(widget) : nullptr;
}

// The etched line across the separator with its engraved caption.
gboolean DrawSeparator(GtkWidget* widget, cairo_t* cr, gpointer)
{
    const double width = gtk_widget_get_allocated_width(widget);
    const double height = gtk_widget_get_allocated_height(widget);
    const double face = 0xF0 / 255.0;
    const double shadow = 0xA0 / 255.0;
    cairo_set_source_rgb(cr, face, face, face);
    cairo_paint(cr);
    // Rounded down to a whole pixel so each 1-pixel line fills one row: a height of 15 puts the
    // shadow on row 7 and the white on row 8.
    const double middle = static_cast<int>(height / 2);
    cairo_set_source_rgb(cr, shadow, shadow, shadow);
    cairo_rectangle(cr, 0, middle, width, 1);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, middle + 1, width, 1);
    cairo_fill(cr);

    // The caption is drawn twice, white at (11,1) and then shadow at (10,0), so the one-pixel
    // offset looks engraved.
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, " TALV");
    PangoFontDescription* font =
        pango_font_description_copy(pango_context_get_font_description(gtk_widget_get_pango_context(widget)));
    pango_font_description_set_style(font, PANGO_STYLE_ITALIC);
    pango_layout_set_font_description(layout, font);
    int textWidth = 0;
    int textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
    // A face-coloured box under the caption hides the etched line behind the text.
    cairo_set_source_rgb(cr, face, face, face);
    cairo_rectangle(cr, 11, 1, textWidth, textHeight);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 11, 1);
    pango_cairo_show_layout(cr, layout);
    cairo_set_source_rgb(cr, shadow, shadow, shadow);
    cairo_move_to(cr, 10, 0);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
    // TRUE keeps any later draw handler from painting over the separator.
    return TRUE;
}

void SetUpSeparator(plat::Window* dialog)
{
    GtkWidget* separator = plat::DialogItem(dialog, kListePlanSeparator);
    if (separator == nullptr) return;
    PangoFontMetrics* metrics =
        pango_context_get_metrics(gtk_widget_get_pango_context(separator), nullptr, nullptr);
    const int fontHeight =
        PANGO_PIXELS(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    // One text line plus a pixel, since the caption's white copy starts at y 1.
    gtk_widget_set_size_request(separator, -1, fontHeight + 1);
    g_signal_connect(separator, "draw", G_CALLBACK(DrawSeparator), dialog);
}

// "Ouvrir" and the double click: the first selected row, or a cancel.
void ChooseSelected(plat::Window* dialog)
{
    // Cleared first so that choosing a row never reads as a print.
    gListe.printAll = 0;
    GtkTreeView* view = ListView(dialog);
    GtkTreeModel* model = nullptr;
    GtkTreeIter iter;
    // With no list or no selected row the box is cancelled, and RunListePlanDlg returns 0.
    if (view == nullptr ||
        !gtk_tree_selection_get_selected(gtk_tree_view_get_selection(view), &model, &iter)) {
        plat::EndDialog(dialog, plat::kIdCancel);
        return;
    }
    GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
    // The rows have no children, so the first index is the row, and FillList adds rows in playlist
    // order, so it is also the entry's index.
    gListe.chosen = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    plat::EndDialog(dialog, plat::kIdOk);
}

// A double click on a row; data is the dialog given when FillList connected it.
void RowActivated(GtkTreeView*, GtkTreePath*, GtkTreeViewColumn*, gpointer data)
{
    ChooseSelected(static_cast<plat::Window*>(data));
}

// The columns share the list's client width w: "Fichier", "Designation FR" and
// "Designation US" 2 x (w / 7 - 1) pixels each, "Calque" w / 7 - 1.
void SizeColumns(GtkWidget* list, gpointer)
{
    GtkTreeView* view = GTK_TREE_VIEW(list);
    // For a width of 701: 701 / 7 - 1 = 99, so the three name columns get 198 each and "Calque"
    // 99. std::max keeps a width of at least 1 when the list is narrower than 14 pixels.
    const int unit = gtk_widget_get_allocated_width(list) / 7 - 1;
    for (int column = 0; column < 4; ++column)
        if (GtkTreeViewColumn* item = gtk_tree_view_get_column(view, column))
            gtk_tree_view_column_set_fixed_width(item, std::max(column == 3 ? unit : 2 * unit, 1));
}

void FillList(plat::Window* dialog)
{
    GtkTreeView* view = ListView(dialog);
    if (view == nullptr) return;
    const char* titles[] = {"Fichier", "Designation FR", "Designation US", "Calque"};
    GtkListStore* store = gtk_list_store_new(4, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING);
    for (int column = 0; column < 4; ++column) {
        GtkCellRenderer* renderer = gtk_cell_renderer_text_new();
        GtkTreeViewColumn* item =
            gtk_tree_view_column_new_with_attributes(titles[column], renderer, "text", column, nullptr);
        gtk_tree_view_column_set_sizing(item, GTK_TREE_VIEW_COLUMN_FIXED);
        gtk_tree_view_column_set_resizable(item, TRUE);
        gtk_tree_view_append_column(view, item);
    }
    // The list's width is known once the box is laid out, before it shows.
    g_signal_connect(view, "map", G_CALLBACK(SizeColumns), dialog);
    // The file name goes through DisplayFileName and the other texts through ToUtf8, since GTK
    // draws UTF-8.
    for (const auto& entry : gPlaylist.entries) {
        GtkTreeIter iter;
        gtk_list_store_append(store, &iter);
        gtk_list_store_set(store, &iter, 0, plat::DisplayFileName(entry->fichierDemo).c_str(), 1,
                           plat::ToUtf8(entry->designationFR).c_str(), 2,
                           plat::ToUtf8(entry->designationUS).c_str(), 3,
                           plat::ToUtf8(entry->calqueNom).c_str(), -1);
    }
    gtk_tree_view_set_model(view, GTK_TREE_MODEL(store));
    // The view holds its own reference to the store, so dropping this one leaves the view as its
    // only owner.
    g_object_unref(store);
    g_signal_connect(view, "row-activated", G_CALLBACK(RowActivated), dialog);
}

// Commands other than Ok, print and cancel are ignored.
intptr_t ListePlanDlgProc(plat::Window* dialog, plat::MessageId message, uintptr_t wParam, intptr_t)
{
    switch (message) {
        case plat::kMsgInitDialog:
            plat::SetDialogSizeUnits(dialog, kListePlanWidthUnits, kListePlanHeightUnits);
            CenterWindow(dialog);
            SetUpSeparator(dialog);
            FillList(dialog);
            return 0;
        case plat::kMsgCommand:
            if (wParam == plat::kIdOk) {
                ChooseSelected(dialog);
            } else if (wParam == kListePlanPrint) {
                gListe.printAll = 1;
                // Printing takes the whole list, so any selection is dropped.
                gListe.chosen = 0;
                plat::EndDialog(dialog, plat::kIdOk);
            } else if (wParam == plat::kIdCancel) {
                plat::EndDialog(dialog, plat::kIdCancel);
            }
            return 0;
        default:
            return 0;
    }
}

}  // namespace

// Returns 0 on cancel or when no row is selected, 2 to print every entry, and 1 with entry set to
// the chosen zero-based row. In the other cases entry is not changed.
int32_t RunListePlanDlg(int32_t& entry)
{
    // Cleared so that a previous run's answer cannot carry over.
    gListe = {};
    if (DialogBoxLang(kListePlanDialog, MainWindow(), ListePlanDlgProc) != plat::kIdOk) return 0;
    if (gListe.printAll == 1) return 2;
    entry = gListe.chosen;
    return 1;
}

}  // namespace korvane
