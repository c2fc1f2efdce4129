/*
 * Keeps one progress box at a time in file-level state, tied to an owner window that stays
 * disabled while the box exists. ShowProgress destroys any box already shown, takes the active
 * top-level window (or the main window) as owner and builds the box from its dialog resource;
 * HideProgress destroys it and then pumps pending messages. The dialog procedure does the cleanup
 * on its destroy message: it hides the box, re-enables and raises the owner and clears the shared
 * state, so a box destroyed by any path gives its owner back.
 */
#include "korvane/shell/progress.h"

#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "platform/app/dialog.h"
#include "platform/app/resources.h"
#include "platform/ui/controls.h"

namespace korvane {
namespace {

// The owner is kept beside the box so that the destroy handler can re-enable exactly the window
// that creation disabled.
struct ProgressBox {
    plat::Window* window = nullptr;
    plat::Window* owner = nullptr;
    std::string text;
};
ProgressBox gProgress;

// Walks GTK's list of top-level windows and returns the first one reported active, mapped to its
// platform window; null when none is active. Only the list is freed, not the windows in it.
plat::Window* ActiveWindow()
{
    GList* toplevels = gtk_window_list_toplevels();
    plat::Window* active = nullptr;
    for (GList* item = toplevels; item != nullptr && active == nullptr; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        if (gtk_window_is_active(GTK_WINDOW(widget))) active = plat::WindowFromWidget(widget);
    }
    g_list_free(toplevels);
    return active;
}

void SetOwnerEnabled(bool enabled)
{
    // An owner already closed is skipped, so enabling or disabling after its destruction does
    // nothing.
    if (gProgress.owner == nullptr || !plat::IsWindow(gProgress.owner)) return;
    gtk_widget_set_sensitive(plat::WindowWidget(gProgress.owner), enabled ? TRUE : FALSE);
}

intptr_t ProgressDlgProc(plat::Window* dialog, plat::MessageId message, uintptr_t, intptr_t)
{
    switch (message) {
        case plat::kMsgInitDialog:
            CenterWindow(dialog);
            return 0;
        case plat::kMsgDestroy:
            // The box is hidden before the owner is re-enabled and presented, so the owner comes
            // back to the front. The pointer is cleared only when this dialog is the recorded box.
            gtk_widget_hide(plat::WindowWidget(dialog));
            SetOwnerEnabled(true);
            if (gProgress.owner != nullptr && plat::IsWindow(gProgress.owner))
                gtk_window_present(plat::WindowGtk(gProgress.owner));
            if (gProgress.window == dialog) gProgress.window = nullptr;
            gProgress.owner = nullptr;
            return 0;
        default:
            return 0;  // Enter, Esc and the close request end nothing
    }
}

// Creates the box owned by owner; false (owner left enabled) when it cannot be.
bool CreateProgress(const std::string& text, plat::Window* owner)
{
    gProgress.text = text;
    gProgress.owner = owner;
    std::optional<std::string> ui;
    if (const auto path = FindResourceLang(plat::ResourceKind::Dialog, kProgressDialog))
        ui = plat::LoadResource(*path);
    plat::Window* box = ui ? plat::CreateDialogFromTemplate(*ui, owner, ProgressDlgProc) : nullptr;
    if (box == nullptr) {
        gProgress.owner = nullptr;
        return false;
    }
    gProgress.window = box;
    // The owner is disabled only once the box exists, so a failed creation never leaves it
    // disabled.
    SetOwnerEnabled(false);
    plat::ShowWindow(box, true);
    plat::SetItemText(box, kProgressText, text);
    return true;
}

}  // namespace

void ShowProgress(const char* french, const char* english)
{
    // Destroying the previous box first runs its destroy handler, re-enabling its owner, so at
    // most one box exists and no owner stays disabled behind a replaced box.
    if (IsProgressShown()) plat::DestroyWindow(gProgress.window);
    const bool useEnglish = gPlanSettings.interfaceLanguage == 2 && english != nullptr;
    plat::Window* owner = ActiveWindow();
    if (owner == nullptr) owner = MainWindow();
    CreateProgress(useEnglish ? english : french, owner);
}

void HideProgress()
{
    if (IsProgressShown()) plat::DestroyWindow(gProgress.window);
    // Cleared even when the window was already gone, so IsProgressShown reads false from here on.
    gProgress.window = nullptr;
    PumpAllMessages();
}

bool IsProgressShown()
{
    // The IsWindow check makes a box destroyed by other means read as not shown, even though its
    // pointer is still recorded.
    return gProgress.window != nullptr && plat::IsWindow(gProgress.window);
}

plat::Window* ProgressWindow()
{
    return IsProgressShown() ? gProgress.window : nullptr;
}

const std::string& ProgressText()
{
    return gProgress.text;
}

}  // namespace korvane
