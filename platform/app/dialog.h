// Modal dialogs built from GtkBuilder templates, driven by a dialog procedure
// (the window procedure type of window.h), and the rule for setting controls
// from code.
//
// Template conventions: the top-level window has the builder id "dialog" (a
// GtkWindow or GtkDialog); controls carry their numeric control id as builder
// id ("1" OK, "2" Cancel, "1195" ...). A click on a button (check and radio
// buttons included) posts kMsgCommand with the control id to the procedure;
// closing the window (its close button) posts kMsgCommand with id 2. Escape,
// unless a control takes it, does the same: as a click on the Cancel button "2"
// where the dialog has one (nothing while that button is disabled), else as the
// close button where the window has one (nothing where it has none). The
// procedure gets kMsgInitDialog (lParam = param) before the dialog shows, and
// ends it with EndDialog.
//
// Setting a control from code must not notify the procedure (GTK emits
// "clicked", "toggled", "changed" ... for changes made by code; the programs
// expect notifications only from the user). Every handler that this layer and
// the control layers connect to a control takes the dialog's Window* as its
// user data; code that sets a control does it inside a HandlerBlock:
//     { HandlerBlock quiet(DialogItem(dialog, 1195), dialog);
//       gtk_toggle_button_set_active(...); }
// as SetItemChecked does. New control kinds follow the same two rules.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/window.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkDialog GtkDialog;

namespace plat {

// Every modal dialog of the programs runs through DialogBoxFromTemplate,
// RunToolkitDialog or MessageBox (message_box.h). Once an end signal came
// (end_signals.h), nobody may be there to answer one and the end must not wait
// for it: a dialog asked for from then on is not shown, and is answered at once
// as its close box answers it.

// Runs the dialog modally and returns the EndDialog result, or 2 (Cancel) when
// a quit request or the destruction of the dialog ends it first, or when an end
// signal came before it (it is then not even built); none when the template
// cannot be built or has no "dialog" window.
std::optional<int32_t> DialogBoxFromTemplate(std::string_view uiText, Window* owner, WindowProc proc,
                                             intptr_t param = 0);
void EndDialog(Window* dialog, int32_t result);

// Runs a toolkit dialog (a file chooser, the print set-up ...) modally, as
// gtk_dialog_run does, and returns its response; once an end signal came, it
// is not shown and answers GTK_RESPONSE_DELETE_EVENT, as its close box does.
// The caller still destroys the dialog.
int RunToolkitDialog(GtkDialog* dialog);

// Makes a dialog's client area the size given in dialog units (of the
// programs' dialog font, dialog_units.h), as a template laid out in those
// units gives it; for a dialog not shown yet, so that it shows, and is
// centred, at that size.
void SetDialogSizeUnits(Window* dialog, int32_t widthUnits, int32_t heightUnits);

// A modeless dialog: built, given kMsgInitDialog and shown; it lives until
// DestroyWindow. Null when the template cannot be built or the procedure
// destroyed the dialog during kMsgInitDialog. Its window's close request posts
// kMsgCommand with id 2.
Window* CreateDialogFromTemplate(std::string_view uiText, Window* owner, WindowProc proc, intptr_t param = 0);

// Notification code of kMsgCommand (lParam) for a change of selection of a
// list (a GtkListBox or a GtkTreeView whose builder id is its control id; with
// multiple selection, any change of its selection).
inline constexpr intptr_t kNotifySelChange = 1;

// Tests: while an object lives, modal template dialogs are not shown. After its
// kMsgInitDialog each dialog runs the next step given (which sets controls and
// posts commands to it); then a Cancel command is queued behind whatever the
// step posted, so a dialog that the step leaves open ends with 2. Not nestable.
class ScriptedDialogs {
   public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void Add(std::function<void(Window*)> step);
    // The titles of the dialogs run so far.
    const std::vector<std::string>& Titles() const;
};

// The control with the given id (null when none).
GtkWidget* DialogItem(Window* dialog, int32_t id);
void SetItemChecked(Window* dialog, int32_t id, bool checked);  // no notification
bool ItemChecked(Window* dialog, int32_t id);

// Blocks, for its lifetime, the handlers connected to control with owner as data.
class HandlerBlock {
   public:
    HandlerBlock(GtkWidget* control, Window* owner);
    ~HandlerBlock();
    HandlerBlock(const HandlerBlock&) = delete;
    HandlerBlock& operator=(const HandlerBlock&) = delete;

   private:
    GtkWidget* control_;
    Window* owner_;
};

}  // namespace plat
