// Template dialogs: built with GtkBuilder, wrapped as our windows, run in a
// modal loop that watches them.
#include "platform/app/dialog.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <string>
#include <vector>

#include "platform/app/dialog_units.h"
#include "platform/app/end_signals.h"
#include "platform/app/message_box.h"
#include "platform/app/window_internal.h"

namespace plat {

namespace {

// Key under which each connected control keeps its numeric id as object data, read back by the
// signal handlers.
constexpr const char* kIdKey = "plat-control-id";

// Accepts only a builder name that is wholly a decimal integer within int32 range: "1195" gives
// 1195, while "1195a", "" or "dialog" give false. Objects with such names get no handlers.
bool ControlId(GObject* object, int32_t& id)
{
    if (!GTK_IS_BUILDABLE(object)) return false;
    const char* name = gtk_buildable_get_name(GTK_BUILDABLE(object));
    if (!name || !*name) return false;
    const std::string_view text(name);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size();
}

void OnClicked(GtkButton* button, gpointer data)
{
    // The id was stored on the button when BuildTemplate connected it.
    const int32_t id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), kIdKey));
    PostMessage(static_cast<Window*>(data), kMsgCommand, static_cast<uintptr_t>(id), 0);
}

gboolean OnDialogDelete(GtkWidget*, GdkEvent*, gpointer data)
{
    PostMessage(static_cast<Window*>(data), kMsgCommand, kIdCancel, 0);
    // Returning TRUE stops the window from being destroyed here; the procedure decides what the
    // Cancel command does.
    return TRUE;
}

// Escape that no control of the dialog took: the dialog's Cancel button when
// it has one, as a click on it (nothing while it cannot be clicked); else its
// close box, where it has one. Both post Cancel to the procedure.
gboolean OnDialogKey(GtkWidget* widget, GdkEventKey* event, gpointer data)
{
    // Other keys go on to the remaining handlers.
    if (event->keyval != GDK_KEY_Escape) return FALSE;
    auto* dialog = static_cast<Window*>(data);
    GtkWidget* cancel = DialogItem(dialog, kIdCancel);
    const bool answers = cancel != nullptr ? gtk_widget_is_sensitive(cancel)
                                           : gtk_window_get_decorated(GTK_WINDOW(widget)) &&
                                                 gtk_window_get_deletable(GTK_WINDOW(widget));
    if (answers) PostMessage(dialog, kMsgCommand, kIdCancel, 0);
    // The key is consumed even when nothing was posted.
    return TRUE;
}

}  // namespace

namespace {

void PostSelChange(GObject* list, gpointer data)
{
    const int32_t id = GPOINTER_TO_INT(g_object_get_data(list, kIdKey));
    // kNotifySelChange as lParam tells a change of selection apart from a click with the same id.
    PostMessage(static_cast<Window*>(data), kMsgCommand, static_cast<uintptr_t>(id), kNotifySelChange);
}

void OnRowSelected(GtkListBox* box, GtkListBoxRow*, gpointer data)
{
    PostSelChange(G_OBJECT(box), data);
}

void OnTreeSelectionChanged(GtkTreeSelection* selection, gpointer data)
{
    PostSelChange(G_OBJECT(gtk_tree_selection_get_tree_view(selection)), data);
}

// Builds the template's window as our window, with its controls connected.
Window* BuildTemplate(std::string_view uiText, Window* owner, WindowProc proc, bool modal)
{
    GtkBuilder* builder = gtk_builder_new();
    GError* error = nullptr;
    if (!gtk_builder_add_from_string(builder, uiText.data(), uiText.size(), &error)) {
        // On a parse failure the error and the builder are released, and the caller gets null.
        g_error_free(error);
        g_object_unref(builder);
        return nullptr;
    }
    GObject* top = gtk_builder_get_object(builder, "dialog");
    if (!top || !GTK_IS_WINDOW(top)) {
        g_object_unref(builder);
        return nullptr;
    }
    Window* dialog = WrapDialogWindow(GTK_WIDGET(top), builder, proc, nullptr);
    // Released once the window is wrapped; DialogItem later looks up controls through
    // dialog->builder.
    g_object_unref(builder);

    GtkWindow* window = GTK_WINDOW(top);
    gtk_window_set_modal(window, modal ? TRUE : FALSE);
    // The dialog is made transient only for a live owner.
    if (IsWindow(owner)) gtk_window_set_transient_for(window, GTK_WINDOW(owner->widget));
    g_signal_connect(top, "delete-event", G_CALLBACK(OnDialogDelete), dialog);
    // After the controls: one that uses Escape itself keeps it.
    g_signal_connect_after(top, "key-press-event", G_CALLBACK(OnDialogKey), dialog);
    GSList* objects = gtk_builder_get_objects(builder);
    for (GSList* item = objects; item; item = item->next) {
        int32_t id = 0;
        auto* object = static_cast<GObject*>(item->data);
        if (!ControlId(object, id)) continue;
        // Check and radio buttons derive from GtkButton, so they are connected here too and post
        // their id on a click.
        if (GTK_IS_BUTTON(object)) {
            g_object_set_data(object, kIdKey, GINT_TO_POINTER(id));
            g_signal_connect(object, "clicked", G_CALLBACK(OnClicked), dialog);
        } else if (GTK_IS_LIST_BOX(object)) {
            g_object_set_data(object, kIdKey, GINT_TO_POINTER(id));
            // A list with multiple selection reports every change of its selection.
            if (gtk_list_box_get_selection_mode(GTK_LIST_BOX(object)) == GTK_SELECTION_MULTIPLE)
                g_signal_connect(
                    object, "selected-rows-changed",
                    G_CALLBACK(+[](GtkListBox* box, gpointer data) { OnRowSelected(box, nullptr, data); }),
                    dialog);
            else
                g_signal_connect(object, "row-selected", G_CALLBACK(OnRowSelected), dialog);
        } else if (GTK_IS_TREE_VIEW(object)) {
            g_object_set_data(object, kIdKey, GINT_TO_POINTER(id));
            // The handler sits on the view's selection object rather than on the view, which is
            // why BlockHandlers also blocks the selection.
            g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(object)), "changed",
                             G_CALLBACK(OnTreeSelectionChanged), dialog);
        }
    }
    g_slist_free(objects);
    return dialog;
}

// Steps are consumed one per modal dialog run, and the title of every scripted dialog is recorded.
struct DialogScript {
    std::deque<std::function<void(Window*)>> steps;
    std::vector<std::string> titles;
};
// Non-null only while a ScriptedDialogs object lives; it switches DialogBoxFromTemplate from
// showing dialogs to running steps.
DialogScript* gScript = nullptr;

}  // namespace

std::optional<int32_t> DialogBoxFromTemplate(std::string_view uiText, Window* owner, WindowProc proc,
                                             intptr_t param)
{
    // Ending at an end signal's request: nobody answers (a script stands for
    // the user on screen).
    if (!gScript && EndSignalCame()) return kIdCancel;
    Window* dialog = BuildTemplate(uiText, owner, proc, true);
    if (!dialog) return std::nullopt;
    GtkWindow* window = GTK_WINDOW(dialog->widget);

    // dialogLoop is set before kMsgInitDialog so that the procedure can already end the dialog
    // with EndDialog during its initialisation.
    ModalLoop loop(dialog);
    dialog->dialogLoop = &loop;
    SendMessage(dialog, kMsgInitDialog, 0, param);
    // Nothing is shown or scripted when the procedure destroyed or ended the dialog during
    // kMsgInitDialog; Run then returns at once.
    if (IsWindow(dialog) && !loop.Ended()) {
        if (gScript) {
            const char* title = gtk_window_get_title(window);
            // The title is recorded even when no step is left, so Titles counts every scripted
            // dialog.
            gScript->titles.emplace_back(title ? title : "");
            if (!gScript->steps.empty()) {
                auto step = std::move(gScript->steps.front());
                gScript->steps.pop_front();
                step(dialog);
            }
            // Whatever the step left open ends as a cancel.
            PostMessage(dialog, kMsgCommand, kIdCancel, 0);
        } else {
            gtk_widget_show_all(GTK_WIDGET(window));
            gtk_window_present(window);
        }
    }
    // kIdCancel is the result when the loop ends without an EndDialog, for example when the dialog
    // is destroyed.
    const int32_t result = loop.Run(kIdCancel);
    // The procedure may already have destroyed the dialog. Clearing dialogLoop before destruction
    // keeps a late EndDialog from reaching this loop, which goes out of scope on return.
    if (IsWindow(dialog)) {
        dialog->dialogLoop = nullptr;
        DestroyWindow(dialog);
    }
    return result;
}

int RunToolkitDialog(GtkDialog* dialog)
{
    // The dialog is never shown; the caller receives what its close box would answer and still
    // destroys it.
    if (EndSignalCame()) return GTK_RESPONSE_DELETE_EVENT;
    return gtk_dialog_run(dialog);
}

Window* CreateDialogFromTemplate(std::string_view uiText, Window* owner, WindowProc proc, intptr_t param)
{
    Window* dialog = BuildTemplate(uiText, owner, proc, false);
    if (!dialog) return nullptr;
    SendMessage(dialog, kMsgInitDialog, 0, param);
    // Null when the procedure destroyed the dialog during kMsgInitDialog; the dialog is shown only
    // after its initialisation.
    if (!IsWindow(dialog)) return nullptr;
    gtk_widget_show_all(dialog->widget);
    return dialog;
}

ScriptedDialogs::ScriptedDialogs()
{
    gScript = new DialogScript;
}

ScriptedDialogs::~ScriptedDialogs()
{
    delete gScript;
    gScript = nullptr;
}

void ScriptedDialogs::Add(std::function<void(Window*)> step)
{
    // gScript is dereferenced without a check, so Add and Titles need a live ScriptedDialogs.
    gScript->steps.push_back(std::move(step));
}

const std::vector<std::string>& ScriptedDialogs::Titles() const
{
    return gScript->titles;
}

void EndDialog(Window* dialog, int32_t result)
{
    // Does nothing for a modeless dialog, which has no loop, or once DialogBoxFromTemplate has
    // cleared dialogLoop.
    if (IsWindow(dialog) && dialog->dialogLoop) dialog->dialogLoop->End(result);
}

void SetDialogSizeUnits(Window* dialog, int32_t widthUnits, int32_t heightUnits)
{
    if (!IsWindow(dialog)) return;
    const Rect size = MapDialogRect(Rect{0, 0, widthUnits, heightUnits});
    gtk_widget_set_size_request(dialog->widget, size.width, size.height);
    // The size request may be 0, but gtk_window_resize needs at least 1 pixel on each side.
    gtk_window_resize(GTK_WINDOW(dialog->widget), std::max(size.width, 1), std::max(size.height, 1));
}

GtkWidget* DialogItem(Window* dialog, int32_t id)
{
    if (!IsWindow(dialog) || !dialog->builder) return nullptr;
    // Looks up the builder name written as the decimal id, which is the same convention that
    // ControlId parses.
    GObject* object = gtk_builder_get_object(dialog->builder, std::to_string(id).c_str());
    return object && GTK_IS_WIDGET(object) ? GTK_WIDGET(object) : nullptr;
}

void SetItemChecked(Window* dialog, int32_t id, bool checked)
{
    GtkWidget* control = DialogItem(dialog, id);
    if (!control || !GTK_IS_TOGGLE_BUTTON(control)) return;
    // While the block lives, the "toggled" and "clicked" handlers carrying this dialog as data are
    // blocked, so setting the button posts no kMsgCommand.
    HandlerBlock quiet(control, dialog);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(control), checked);
}

bool ItemChecked(Window* dialog, int32_t id)
{
    GtkWidget* control = DialogItem(dialog, id);
    // A missing control or one that is not a toggle button reads as unchecked.
    return control && GTK_IS_TOGGLE_BUTTON(control) &&
           gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(control));
}

namespace {

// Blocks or unblocks the handlers that tell owner of the control's changes: on
// the control, and on a tree view's selection, which reports its changes of
// selection.
void BlockHandlers(GtkWidget* control, Window* owner, bool block)
{
    // Matches on user data only, so every handler on that object whose data is owner is blocked or
    // unblocked, whatever its signal.
    const auto apply = [&](gpointer object) {
        if (block)
            g_signal_handlers_block_matched(object, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, owner);
        else
            g_signal_handlers_unblock_matched(object, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, owner);
    };
    // A null control, as DialogItem gives for an unknown id, is ignored.
    if (!control) return;
    apply(control);
    if (GTK_IS_TREE_VIEW(control)) apply(gtk_tree_view_get_selection(GTK_TREE_VIEW(control)));
}

}  // namespace

HandlerBlock::HandlerBlock(GtkWidget* control, Window* owner) : control_(control), owner_(owner)
{
    // The constructor and destructor pair up, so the handlers are unblocked on every way out of
    // the scope.
    BlockHandlers(control_, owner_, true);
}

HandlerBlock::~HandlerBlock()
{
    BlockHandlers(control_, owner_, false);
}

}  // namespace plat
