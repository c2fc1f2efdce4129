// Message boxes on GtkMessageDialog, run in our modal loop, and their scripted seam.
#include "platform/app/message_box.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <deque>

#include "platform/app/end_signals.h"
#include "platform/app/loop.h"
#include "platform/app/window_internal.h"

namespace plat {

namespace {

// Process-wide state of the scripted seam, shared by MessageBox and ScriptedBoxes. active is set
// only while a ScriptedBoxes object lives. answers is taken from the front, one for each box, and
// shown grows by one entry for each box asked for.
struct Script {
    bool active = false;
    std::deque<int32_t> answers;
    std::vector<ShownBox> shown;
};
Script gScript;

// The answers in the order the buttons are added to the dialog, so a button's 0-based position
// indexes this list: for YesNoCancel, position 2 gives kIdCancel.
std::vector<int32_t> AnswersOf(BoxButtons buttons)
{
    switch (buttons) {
        case BoxButtons::Ok:
            return {kIdOk};
        case BoxButtons::OkCancel:
            return {kIdOk, kIdCancel};
        case BoxButtons::YesNo:
            return {kIdYes, kIdNo};
        case BoxButtons::YesNoCancel:
            return {kIdYes, kIdNo, kIdCancel};
    }
    // Reached only by a value outside the enumerators, which then answers like an OK box.
    return {kIdOk};
}

// The mnemonic label of the button that gives answer; an answer outside the four known ones gets a
// plain question mark.
const char* LabelOf(int32_t answer)
{
    // GTK's own translations, so that the buttons speak the user's language.
    switch (answer) {
        case kIdOk:
            return g_dgettext("gtk30", "_OK");
        case kIdCancel:
            return g_dgettext("gtk30", "_Cancel");
        case kIdYes:
            return g_dgettext("gtk30", "_Yes");
        case kIdNo:
            return g_dgettext("gtk30", "_No");
        default:
            return "?";
    }
}

// The message type picks the icon GTK draws; None, and any value outside the enumerators, become
// GTK_MESSAGE_OTHER, which shows no icon.
GtkMessageType TypeOf(BoxIcon icon)
{
    switch (icon) {
        case BoxIcon::Error:
            return GTK_MESSAGE_ERROR;
        case BoxIcon::Warning:
            return GTK_MESSAGE_WARNING;
        case BoxIcon::Information:
            return GTK_MESSAGE_INFO;
        case BoxIcon::Question:
            return GTK_MESSAGE_QUESTION;
        case BoxIcon::None:
            return GTK_MESSAGE_OTHER;
    }
    return GTK_MESSAGE_OTHER;
}

// Copies the text with each invalid UTF-8 sequence replaced by U+FFFD. The length is passed, so
// the view needs no terminating NUL.
std::string ValidUtf8(std::string_view text)
{
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string result(valid);
    g_free(valid);
    return result;
}

// Shared by MessageBox's stack frame and the two signal handlers while the loop runs; destroyed
// tells MessageBox that GTK has already destroyed the dialog.
struct BoxRun {
    ModalLoop* loop;
    int32_t closeAnswer;
    bool destroyed = false;
};

// Our buttons' responses are the positive answer values. GTK's own responses, such as the one for
// closing through the window manager, are negative, so they end the loop with the close answer.
void OnResponse(GtkDialog*, gint response, gpointer data)
{
    auto* run = static_cast<BoxRun*>(data);
    run->loop->End(response > 0 ? response : run->closeAnswer);
}

// Runs when the dialog goes with its parent (GTK_DIALOG_DESTROY_WITH_PARENT) before an answer
// came, so the box answers as closed.
void OnDialogDestroy(GtkWidget*, gpointer data)
{
    auto* run = static_cast<BoxRun*>(data);
    run->destroyed = true;
    run->loop->End(run->closeAnswer);
}

}  // namespace

int32_t BoxButtonAnswer(BoxButtons buttons, int position)
{
    const std::vector<int32_t> answers = AnswersOf(buttons);
    // An out-of-range position falls back to the first button: BoxButtonAnswer(YesNo, 5) gives
    // kIdYes.
    if (position < 0 || position >= static_cast<int>(answers.size())) position = 0;
    return answers[static_cast<size_t>(position)];
}

int32_t BoxCloseAnswer(BoxButtons buttons)
{
    switch (buttons) {
        case BoxButtons::Ok:
            return kIdOk;
        case BoxButtons::YesNo:
            return kIdNo;
        case BoxButtons::OkCancel:
        case BoxButtons::YesNoCancel:
            return kIdCancel;
    }
    return kIdCancel;
}

int32_t MessageBox(Window* owner, std::string_view text, std::string_view caption, BoxButtons buttons,
                   BoxIcon icon, int defaultButton)
{
    const std::vector<int32_t> answers = AnswersOf(buttons);
    // Clamped before the scripted branch, so ShownBox records the position actually used:
    // defaultButton 3 on an OkCancel box becomes 0.
    if (defaultButton < 0 || defaultButton >= static_cast<int>(answers.size())) defaultButton = 0;

    if (gScript.active) {
        gScript.shown.push_back(
            ShownBox{owner, std::string(text), std::string(caption), buttons, icon, defaultButton});
        // With the queue empty, the box answers as if its default button were pressed.
        if (gScript.answers.empty()) return answers[static_cast<size_t>(defaultButton)];
        // A scripted answer is returned as queued, whether or not it belongs to the box's buttons.
        const int32_t answer = gScript.answers.front();
        gScript.answers.pop_front();
        return answer;
    }

    // Both texts are made valid before either path uses them, so the error stream also gets the
    // replaced text.
    const std::string body = ValidUtf8(text);
    const std::string title = ValidUtf8(caption);
    const int32_t closeAnswer = BoxCloseAnswer(buttons);
    if (!gdk_display_get_default() || EndSignalCame()) {
        // No display to show it on, or the program ending at an end signal's
        // request with nobody to answer: say it on the error stream rather than
        // lose it or hold the end back.
        std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
        return closeAnswer;
    }

    // An owner that is not a live window leaves the dialog without a parent, centred on the screen
    // instead of on the owner.
    GtkWindow* parent = IsWindow(owner) ? GTK_WINDOW(owner->widget) : nullptr;
    // GTK_BUTTONS_NONE because the buttons are added below with our answer values as their
    // responses. "%s" keeps a percent sign in the text from being read as a format.
    GtkWidget* dialog =
        gtk_message_dialog_new(parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                               TypeOf(icon), GTK_BUTTONS_NONE, "%s", body.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    for (int32_t answer : answers) gtk_dialog_add_button(GTK_DIALOG(dialog), LabelOf(answer), answer);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), answers[static_cast<size_t>(defaultButton)]);
    gtk_window_set_position(GTK_WINDOW(dialog), parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);

    ModalLoop loop;
    BoxRun run{&loop, closeAnswer};
    // Both handlers get &run, which outlives them: they are disconnected, or the dialog is already
    // gone, before MessageBox returns.
    g_signal_connect(dialog, "response", G_CALLBACK(OnResponse), &run);
    g_signal_connect(dialog, "destroy", G_CALLBACK(OnDialogDestroy), &run);
    gtk_widget_show_all(dialog);
    gtk_window_present(GTK_WINDOW(dialog));
    const int32_t answer = loop.Run(closeAnswer);
    // Disconnecting first keeps the destroy signal that gtk_widget_destroy emits from reaching
    // OnDialogDestroy. A dialog GTK already destroyed is not destroyed a second time.
    if (!run.destroyed) {
        g_signal_handlers_disconnect_by_data(dialog, &run);
        gtk_widget_destroy(dialog);
    }
    return answer;
}

ScriptedBoxes::ScriptedBoxes()
{
    // Starts with an empty queue and record, whatever was left before; a second live object would
    // share and reset the same state.
    gScript = Script{};
    gScript.active = true;
}

ScriptedBoxes::~ScriptedBoxes()
{
    // Resets everything, including active, so MessageBox shows real boxes again.
    gScript = Script{};
}

void ScriptedBoxes::Answer(int32_t answer)
{
    gScript.answers.push_back(answer);
}

const std::vector<ShownBox>& ScriptedBoxes::Shown() const
{
    return gScript.shown;
}

void ScriptedBoxes::Clear()
{
    // Leaves active as it is: answers stay scripted after a Clear.
    gScript.answers.clear();
    gScript.shown.clear();
}

}  // namespace plat
