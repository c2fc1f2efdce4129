/*
 * Builds a GTK toolbar for a window by moving the window's client widget into a GtkOverlay and
 * laying the bar over its top edge, so the client keeps its whole allocation. Each button, and the
 * combo that may replace one of them, stores its command number as object data under one key. The
 * click and change handlers read that number back and post kMsgCommand to the owner window.
 * Setters wrap their change in HandlerBlock so nothing is posted, while ClickToolButton and
 * ToolComboSelectAsUser let the handlers run. DestroyToolbar puts the client back into the window
 * before it frees the struct.
 */
#include "platform/ui/toolbar.h"

#include <gtk/gtk.h>

#include <map>
#include <vector>

#include "platform/app/dialog.h"
#include "platform/app/loop.h"
#include "platform/app/window.h"
#include "platform/ui/tooltips.h"

namespace plat {

struct Toolbar {
    Window* owner = nullptr;
    GtkWidget* overlay = nullptr;  // holds the client area and, above it, the toolbar
    GtkWidget* bar = nullptr;
    // Buttons by command. Separators have no entry; when two specs share a command, only the later
    // one is kept.
    std::map<int32_t, GtkToolItem*> items;
    GtkToolItem* comboItem = nullptr;
    GtkWidget* combo = nullptr;
    // The command of the button the combo replaced; 0 while there is no combo.
    int32_t comboCommand = 0;
    // The data of each combo row, kept index for index with the combo's rows by Reset and Add.
    std::vector<int32_t> comboData;
    ToolTipSource tooltips = nullptr;
};

namespace {

// Each button and the combo store their command under this key as a pointer-sized integer.
constexpr const char* kCommandKey = "plat-tool-command";

int32_t CommandOf(GObject* object)
{
    // An object that never had the key set gives 0.
    return GPOINTER_TO_INT(g_object_get_data(object, kCommandKey));
}

// The handlers are connected with the owner window as data, the rule of quiet
// setting (HandlerBlock).

void OnToolClicked(GtkToolButton* button, gpointer data)
{
    // An lParam of 0 tells a button click apart from a combo change, which posts
    // kToolComboSelChange.
    PostMessage(static_cast<Window*>(data), kMsgCommand, static_cast<uintptr_t>(CommandOf(G_OBJECT(button))),
                0);
}

// The button of the toolbar at a point of the overlay (its coordinates), with
// its box there; null when none is.
GtkWidget* ButtonAt(Toolbar* toolbar, int x, int y, GdkRectangle& box)
{
    // Items that are not drawable (hidden or not yet mapped), or whose position cannot be
    // translated into overlay coordinates, are passed over.
    for (const auto& [command, item] : toolbar->items) {
        GtkWidget* widget = GTK_WIDGET(item);
        if (!gtk_widget_is_drawable(widget)) continue;
        int left = 0, top = 0;
        if (!gtk_widget_translate_coordinates(widget, toolbar->overlay, 0, 0, &left, &top)) continue;
        // The box is in overlay coordinates. It serves both as the hit test and as the tip's area.
        box = {left, top, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)};
        if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) return widget;
    }
    return nullptr;
}

// The tooltips of the buttons are asked of the overlay that holds the toolbar
// and the client area: GTK looks for the widget under the pointer from the
// window down, and finds the client area, the overlay's first child, before
// the toolbar laid over it. The tip holds while the pointer stays on the button.
gboolean OnQueryTooltip(GtkWidget* overlay, gint x, gint y, gboolean, GtkTooltip* tooltip, gpointer data)
{
    auto* toolbar = static_cast<Toolbar*>(data);
    if (!toolbar->tooltips || ModalWindowShown()) return FALSE;  // none over a dialog
    GdkRectangle box{};
    GtkWidget* button = ButtonAt(toolbar, x, y, box);
    if (button == nullptr) return FALSE;
    // The source is asked each time, so the text can change with the program's state. An empty
    // answer shows no tip.
    const std::string text = toolbar->tooltips(CommandOf(G_OBJECT(button)));
    if (text.empty()) return FALSE;
    gtk_tooltip_set_text(tooltip, text.c_str());
    gtk_tooltip_set_tip_area(tooltip, &box);
    return TRUE;
}

void OnComboChanged(GtkComboBox* combo, gpointer data)
{
    PostMessage(static_cast<Window*>(data), kMsgCommand, static_cast<uintptr_t>(CommandOf(G_OBJECT(combo))),
                kToolComboSelChange);
}

GdkPixbuf* LoadStrip(const std::string& resource)
{
    // Errors are not reported. A missing or unreadable resource gives null, and Picture then falls
    // back to an icon.
    return gdk_pixbuf_new_from_resource(resource.c_str(), nullptr);
}

GtkWidget* Picture(GdkPixbuf* strip, int32_t image, int32_t size)
{
    // Picture image is the square at x = image * size. With size 16 and image 3, that is x 48 to
    // 63, which is taken only if the strip is at least 64 pixels wide and 16 pixels high.
    if (strip && image >= 0 && (image + 1) * size <= gdk_pixbuf_get_width(strip) &&
        size <= gdk_pixbuf_get_height(strip)) {
        GdkPixbuf* part = gdk_pixbuf_new_subpixbuf(strip, image * size, 0, size, size);
        GtkWidget* picture = gtk_image_new_from_pixbuf(part);
        // The image widget holds its own reference to the part, so this one is released.
        g_object_unref(part);
        return picture;
    }
    // A negative or out-of-range index, or no strip at all, shows the theme's missing-image icon.
    return gtk_image_new_from_icon_name("image-missing", GTK_ICON_SIZE_SMALL_TOOLBAR);
}

GtkToolItem* Item(Toolbar* toolbar, int32_t command)
{
    // Because of this null check, every query and setter accepts a null toolbar and an unknown
    // command.
    if (!toolbar) return nullptr;
    const auto it = toolbar->items.find(command);
    return it == toolbar->items.end() ? nullptr : it->second;
}

}  // namespace

Toolbar* CreateToolbar(Window* owner, const ToolButtonSpec* buttons, int32_t count,
                       const std::string& stripResource, int32_t imageSize, ToolTipSource tooltips)
{
    GtkWidget* client = ClientWidget(owner);
    GtkWidget* window = WindowWidget(owner);
    // One toolbar a window: the client area must still sit in the window itself.
    if (!client || !window || gtk_widget_get_parent(client) != window) return nullptr;

    // Installs the process-wide map hook once, so tooltips are asked again when a dialog appears.
    CloseTooltipsUnderDialogs();
    auto* toolbar = new Toolbar;
    toolbar->owner = owner;
    toolbar->tooltips = tooltips;
    toolbar->bar = gtk_toolbar_new();
    gtk_toolbar_set_style(GTK_TOOLBAR(toolbar->bar), GTK_TOOLBAR_ICONS);
    gtk_toolbar_set_show_arrow(GTK_TOOLBAR(toolbar->bar), FALSE);
    // Top alignment and horizontal fill make the overlay give the bar only its natural height,
    // across the client's top band.
    gtk_widget_set_valign(toolbar->bar, GTK_ALIGN_START);
    gtk_widget_set_halign(toolbar->bar, GTK_ALIGN_FILL);

    GdkPixbuf* strip = LoadStrip(stripResource);
    for (int32_t i = 0; i < count; ++i) {
        const ToolButtonSpec& spec = buttons[i];
        GtkToolItem* item = nullptr;
        if (spec.style == ToolStyle::Separator) {
            item = gtk_separator_tool_item_new();
        } else {
            GtkWidget* picture = Picture(strip, spec.image, imageSize);
            // Check buttons become toggle tool buttons, which also emit clicked each time their
            // state changes, so they post through the same handler.
            item = spec.style == ToolStyle::Check ? gtk_toggle_tool_button_new()
                                                  : gtk_tool_button_new(nullptr, nullptr);
            gtk_tool_button_set_icon_widget(GTK_TOOL_BUTTON(item), picture);
            g_object_set_data(G_OBJECT(item), kCommandKey, GINT_TO_POINTER(spec.command));
            g_signal_connect(item, "clicked", G_CALLBACK(OnToolClicked), owner);
            // Only non-separators enter the map, so the separators' command 0 never reaches Item.
            toolbar->items[spec.command] = item;
        }
        // An index of -1 appends, so the bar keeps the order of the specs.
        gtk_toolbar_insert(GTK_TOOLBAR(toolbar->bar), item, -1);
    }
    if (strip) g_object_unref(strip);

    // The client area moves into an overlay whose upper layer is the toolbar.
    toolbar->overlay = gtk_overlay_new();
    // Removing the client from the window drops the window's reference. This extra reference keeps
    // the client alive until the overlay holds it.
    g_object_ref(client);
    gtk_container_remove(GTK_CONTAINER(window), client);
    // As the overlay's main child, the client keeps its full allocation; the bar is added as a
    // layer above it.
    gtk_container_add(GTK_CONTAINER(toolbar->overlay), client);
    g_object_unref(client);
    gtk_overlay_add_overlay(GTK_OVERLAY(toolbar->overlay), toolbar->bar);
    gtk_widget_set_has_tooltip(toolbar->overlay, TRUE);
    g_signal_connect(toolbar->overlay, "query-tooltip", G_CALLBACK(OnQueryTooltip), toolbar);
    gtk_container_add(GTK_CONTAINER(window), toolbar->overlay);
    // New widgets start hidden, so in a window already shown they must be shown here. Otherwise
    // they are shown along with the window.
    if (gtk_widget_get_visible(window)) gtk_widget_show_all(toolbar->overlay);
    return toolbar;
}

void DestroyToolbar(Toolbar* toolbar)
{
    if (!toolbar) return;
    GtkWidget* client = ClientWidget(toolbar->owner);
    GtkWidget* window = WindowWidget(toolbar->owner);
    // The widgets are moved back only when the client still sits in this overlay; otherwise only
    // the struct is freed.
    if (client && window && gtk_widget_get_parent(client) == toolbar->overlay) {
        g_object_ref(client);
        gtk_container_remove(GTK_CONTAINER(toolbar->overlay), client);
        // Dropping the overlay from the window destroys it and the bar, which also removes the
        // query-tooltip handler that points at this struct before the delete.
        gtk_container_remove(GTK_CONTAINER(window), toolbar->overlay);
        gtk_container_add(GTK_CONTAINER(window), client);
        g_object_unref(client);
    }
    delete toolbar;
}

bool ToolButtonExists(Toolbar* toolbar, int32_t command)
{
    return Item(toolbar, command) != nullptr;
}

void EnableToolButton(Toolbar* toolbar, int32_t command, bool enabled)
{
    if (GtkToolItem* item = Item(toolbar, command)) gtk_widget_set_sensitive(GTK_WIDGET(item), enabled);
}

bool ToolButtonEnabled(Toolbar* toolbar, int32_t command)
{
    GtkToolItem* item = Item(toolbar, command);
    return item && gtk_widget_get_sensitive(GTK_WIDGET(item));
}

void CheckToolButton(Toolbar* toolbar, int32_t command, bool checked)
{
    GtkToolItem* item = Item(toolbar, command);
    // Plain buttons and separators have no checked state, so the call does nothing for them.
    if (!item || !GTK_IS_TOGGLE_TOOL_BUTTON(item)) return;
    // set_active emits clicked when the state changes; the block keeps that from posting a
    // command.
    HandlerBlock quiet(GTK_WIDGET(item), toolbar->owner);
    gtk_toggle_tool_button_set_active(GTK_TOGGLE_TOOL_BUTTON(item), checked);
}

bool ToolButtonChecked(Toolbar* toolbar, int32_t command)
{
    GtkToolItem* item = Item(toolbar, command);
    return item && GTK_IS_TOGGLE_TOOL_BUTTON(item) &&
           gtk_toggle_tool_button_get_active(GTK_TOGGLE_TOOL_BUTTON(item));
}

void ClickToolButton(Toolbar* toolbar, int32_t command)
{
    GtkToolItem* item = Item(toolbar, command);
    // A disabled or unknown item does nothing, as a user click would.
    if (!item || !gtk_widget_get_sensitive(GTK_WIDGET(item))) return;
    if (GTK_IS_TOGGLE_TOOL_BUTTON(item)) {
        GtkToggleToolButton* toggle = GTK_TOGGLE_TOOL_BUTTON(item);
        // Flipping the state emits clicked, so OnToolClicked posts the command just as for a user
        // click.
        gtk_toggle_tool_button_set_active(toggle, !gtk_toggle_tool_button_get_active(toggle));
    } else {
        g_signal_emit_by_name(item, "clicked");
    }
}

int32_t ToolbarHeight(Toolbar* toolbar)
{
    return toolbar ? gtk_widget_get_allocated_height(toolbar->bar) : 0;
}

bool ToolButtonCentre(Toolbar* toolbar, int32_t command, int32_t& x, int32_t& y)
{
    GtkToolItem* item = Item(toolbar, command);
    // The combo answers to the command of the button it replaced.
    GtkWidget* widget =
        item ? GTK_WIDGET(item) : (toolbar && command == toolbar->comboCommand ? toolbar->combo : nullptr);
    // A widget that is not mapped has no place on screen.
    if (!widget || !gtk_widget_get_mapped(widget)) return false;
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int wx = 0, wy = 0;
    // The centre is found in the toplevel's coordinates, and the screen origin of the toplevel's
    // window is then added. A 24 x 24 button at 100,4 gives 112,16 plus that origin.
    if (!gtk_widget_translate_coordinates(widget, top, gtk_widget_get_allocated_width(widget) / 2,
                                          gtk_widget_get_allocated_height(widget) / 2, &wx, &wy))
        return false;
    int ox = 0, oy = 0;
    gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
    x = ox + wx;
    y = oy + wy;
    return true;
}

bool ReplaceToolButtonWithCombo(Toolbar* toolbar, int32_t command, int32_t width)
{
    GtkToolItem* item = Item(toolbar, command);
    // A toolbar has one combo at most. A second call, or a command with no button, changes nothing
    // and returns false.
    if (!item || toolbar->combo) return false;
    const int index = gtk_toolbar_get_item_index(GTK_TOOLBAR(toolbar->bar), item);
    // The index is read first, so the combo takes the same slot once the destroyed item has left
    // the bar.
    gtk_widget_destroy(GTK_WIDGET(item));
    // After this erase, the command is reached only through comboCommand.
    toolbar->items.erase(command);

    toolbar->comboItem = gtk_tool_item_new();
    toolbar->combo = gtk_combo_box_text_new();
    // A height of -1 keeps the combo's natural height.
    gtk_widget_set_size_request(toolbar->combo, width, -1);
    gtk_widget_set_valign(toolbar->combo, GTK_ALIGN_CENTER);
    g_object_set_data(G_OBJECT(toolbar->combo), kCommandKey, GINT_TO_POINTER(command));
    g_signal_connect(toolbar->combo, "changed", G_CALLBACK(OnComboChanged), toolbar->owner);
    gtk_container_add(GTK_CONTAINER(toolbar->comboItem), toolbar->combo);
    gtk_toolbar_insert(GTK_TOOLBAR(toolbar->bar), toolbar->comboItem, index);
    toolbar->comboCommand = command;
    if (gtk_widget_get_visible(toolbar->bar)) gtk_widget_show_all(GTK_WIDGET(toolbar->comboItem));
    return true;
}

bool ToolComboExists(Toolbar* toolbar)
{
    return toolbar && toolbar->combo;
}

void ToolComboReset(Toolbar* toolbar)
{
    if (!ToolComboExists(toolbar)) return;
    HandlerBlock quiet(toolbar->combo, toolbar->owner);
    // Removing the rows would emit changed; the block keeps that from posting.
    gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(toolbar->combo));
    // The data is cleared with the rows so the two stay index for index.
    toolbar->comboData.clear();
}

int32_t ToolComboAdd(Toolbar* toolbar, std::string_view utf8, int32_t data)
{
    if (!ToolComboExists(toolbar)) return -1;
    HandlerBlock quiet(toolbar->combo, toolbar->owner);
    const std::string text(utf8);
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(toolbar->combo), text.c_str());
    toolbar->comboData.push_back(data);
    // The new row is the last one, so its index is the count minus one.
    return static_cast<int32_t>(toolbar->comboData.size()) - 1;
}

int32_t ToolComboCount(Toolbar* toolbar)
{
    return ToolComboExists(toolbar) ? static_cast<int32_t>(toolbar->comboData.size()) : 0;
}

std::string ToolComboText(Toolbar* toolbar, int32_t index)
{
    if (!ToolComboExists(toolbar) || index < 0 || index >= ToolComboCount(toolbar)) return {};
    GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(toolbar->combo));
    GtkTreeIter iter;
    if (!gtk_tree_model_iter_nth_child(model, &iter, nullptr, index)) return {};
    gchar* text = nullptr;
    // Column 0 of a GtkComboBoxText model holds the text. gtk_tree_model_get returns a copy, which
    // is freed after it is copied into the result.
    gtk_tree_model_get(model, &iter, 0, &text, -1);
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

int32_t ToolComboData(Toolbar* toolbar, int32_t index)
{
    if (!ToolComboExists(toolbar) || index < 0 || index >= ToolComboCount(toolbar)) return -1;
    return toolbar->comboData[static_cast<size_t>(index)];
}

void ToolComboSelect(Toolbar* toolbar, int32_t index)
{
    if (!ToolComboExists(toolbar)) return;
    HandlerBlock quiet(toolbar->combo, toolbar->owner);
    // An index of -1 clears the selection. The changed signal is blocked either way.
    gtk_combo_box_set_active(GTK_COMBO_BOX(toolbar->combo), index);
}

int32_t ToolComboSelection(Toolbar* toolbar)
{
    return ToolComboExists(toolbar) ? gtk_combo_box_get_active(GTK_COMBO_BOX(toolbar->combo)) : -1;
}

void ToolComboSelectAsUser(Toolbar* toolbar, int32_t index)
{
    // Nothing is blocked here, so the changed handler posts kMsgCommand with kToolComboSelChange,
    // as for a user choice.
    if (ToolComboExists(toolbar)) gtk_combo_box_set_active(GTK_COMBO_BOX(toolbar->combo), index);
}

}  // namespace plat
