// Message boxes and template dialogs on screen under Xvfb, answered from timers.
#include "platform/app/dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui_helpers.h"
#include "korvane/base/messages.h"
#include "platform/app/cursor.h"
#include "platform/app/message_box.h"

namespace {

using namespace plat;
using guitest::Recorder;

// The message dialog on screen, if any.
GtkWidget* ShownMessageDialog()
{
    // If more than one message dialog is visible, the one latest in the toplevel list is returned.
    // Only the list is freed, because gtk_window_list_toplevels does not reference its entries.
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        auto* widget = static_cast<GtkWidget*>(item->data);
        if (GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_visible(widget)) found = widget;
    }
    g_list_free(windows);
    return found;
}

// Runs action on the box as soon as it shows.
struct BoxDriver {
    std::function<void(GtkWidget*)> action;
    std::string title;
    guint source = 0;

    explicit BoxDriver(std::function<void(GtkWidget*)> a) : action(std::move(a))
    {
        // Polls every 5 ms with this object as the timer's data, so the driver must outlive the
        // timer. The destructor removes the source if no box ever showed, so the timer cannot fire
        // on a dead driver.
        source = g_timeout_add(5, &BoxDriver::Tick, this);
    }
    ~BoxDriver()
    {
        if (source) g_source_remove(source);
    }
    static gboolean Tick(gpointer data)
    {
        auto* self = static_cast<BoxDriver*>(data);
        GtkWidget* dialog = ShownMessageDialog();
        // Waits until the box is mapped, not only visible, so the action reaches a box that is
        // really on screen.
        if (!dialog || !gtk_widget_get_mapped(dialog)) return G_SOURCE_CONTINUE;
        self->title = gtk_window_get_title(GTK_WINDOW(dialog));
        // The source is cleared before returning G_SOURCE_REMOVE, so the destructor does not
        // remove a source that GLib has already dropped.
        self->source = 0;
        // The action runs inside the loop that MessageBox is waiting in, and the box's answer
        // becomes MessageBox's return value.
        self->action(dialog);
        return G_SOURCE_REMOVE;
    }
};

TEST(MessageBoxOnScreen, ReturnsTheButtonPressedOrTheDefault)
{
    {
        // Each block ends its driver before the next box, so each timer drives exactly one box.
        BoxDriver driver([](GtkWidget* d) { gtk_dialog_response(GTK_DIALOG(d), kIdNo); });
        EXPECT_EQ(MessageBox(nullptr, "Enregistrer le plan ?", "Attention", BoxButtons::YesNoCancel,
                             BoxIcon::Question),
                  kIdNo);
        EXPECT_EQ(driver.title, "Attention");
    }
    {
        // Activating the default presses it. The trailing 1 in the call makes Cancel the default
        // here, which is why kIdCancel is expected.
        BoxDriver driver([](GtkWidget* d) { gtk_window_activate_default(GTK_WINDOW(d)); });
        EXPECT_EQ(MessageBox(nullptr, "Continuer ?", "Question", BoxButtons::OkCancel, BoxIcon::None, 1),
                  kIdCancel);
    }
    {
        // A Yes/No box has no Cancel, so closing it answers kIdNo.
        BoxDriver driver([](GtkWidget* d) { gtk_window_close(GTK_WINDOW(d)); });
        EXPECT_EQ(MessageBox(nullptr, "Oui ou non", "Question", BoxButtons::YesNo), kIdNo);
    }
    // None of the three boxes may be left on screen once answered.
    EXPECT_EQ(ShownMessageDialog(), nullptr);
}

TEST(MessageBoxOnScreen, QuitOrOwnerDestructionEndsTheBox)
{
    {
        // A quit posted while the box is up ends it as Cancel and leaves the quit request set. It
        // is reset so that later tests start without it.
        BoxDriver driver([](GtkWidget*) { PostQuitMessage(4); });
        EXPECT_EQ(MessageBox(nullptr, "Texte", "Information", BoxButtons::YesNoCancel), kIdCancel);
        EXPECT_TRUE(QuitRequested());
        ResetQuitRequest();
    }
    Recorder r;
    Window* owner = guitest::MakeWindow(r, kStyleOverlapped | kStyleVisible, 0, 0, 100, 100);
    {
        // Destroying the owner from inside the box's loop ends the box. An Ok-only box then
        // answers kIdOk, and the owner is gone afterwards.
        BoxDriver driver([owner](GtkWidget*) { DestroyWindow(owner); });
        EXPECT_EQ(MessageBox(owner, "Texte", "Information", BoxButtons::Ok), kIdOk);
    }
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_EQ(ShownMessageDialog(), nullptr);
}

// A dialog procedure that logs the commands it receives.
struct DialogLog {
    std::string title;
    std::vector<uintptr_t> commands;
    bool checkedAtInit = false;
};
// The dialog procedures are plain functions with no user data, so they report through this global.
// Each test clears it with = {} before its dialog.
DialogLog gDialog;

intptr_t EndAtOnce(Window* dialog, MessageId m, uintptr_t, intptr_t)
{
    if (m == kMsgInitDialog) {
        gDialog.title = gtk_window_get_title(GTK_WINDOW(WindowWidget(dialog)));
        // Ending the dialog during init makes DialogBoxLang return 5 with no user input. The title
        // is read first, while the window still exists.
        EndDialog(dialog, 5);
    }
    return 0;
}

TEST(TemplateDialogs, LoadInTheResourceLanguageThenEnglishThenFrench)
{
    korvane::MarkCommonsRegistered(true);
    struct Case {
        int32_t language;
        int32_t id;
        const char* title;
    } cases[] = {
        {5, 9003, "Russe"}, {5, 9002, "Test"},  {5, 9001, "Essai"},
        {2, 9003, "Test"},  {2, 9001, "Essai"}, {1, 9003, "Essai"},
    };
    // Each row sets the language and then loads one template id; the title read at init shows
    // which language's template was found. For language 5, ids 9003, 9002 and 9001 give three
    // different titles, one for each step of the fallback.
    for (const Case& c : cases) {
        korvane::SetLanguage(c.language);
        gDialog = {};
        EXPECT_EQ(korvane::DialogBoxLang(c.id, nullptr, EndAtOnce), 5);
        EXPECT_EQ(gDialog.title, c.title) << c.language << " " << c.id;
    }
    // Leaves the language at 1, as the later template tests expect.
    korvane::SetLanguage(1);
}

TEST(TemplateDialogs, BrokenTemplateWarnsAndGivesMinusOne)
{
    // Captures the boxes shown while it lives, so the warning about the broken template can be
    // read back.
    ScriptedBoxes boxes;
    EXPECT_EQ(korvane::DialogBoxLang(9004, nullptr, EndAtOnce), -1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Impossible de charger la boite de dialogue");
}

intptr_t CheckAndConfirm(Window* dialog, MessageId m, uintptr_t wp, intptr_t)
{
    switch (m) {
        case kMsgInitDialog:
            SetItemChecked(dialog, 1195, true);  // from code: no notification
            gDialog.checkedAtInit = ItemChecked(dialog, 1195);
            // Posting defers the clicks until init has returned and the dialog runs its own loop.
            PostMessage(dialog, kMsgUser);
            break;
        case kMsgUser:  // the user unticks the box, then presses OK
            // Clicking the check box unticks it and sends command 1195. OK then finds it
            // unchecked, so the dialog ends with 10; 11 would mean the box was still ticked.
            gtk_button_clicked(GTK_BUTTON(DialogItem(dialog, 1195)));
            gtk_button_clicked(GTK_BUTTON(DialogItem(dialog, 1)));
            break;
        case kMsgCommand:
            gDialog.commands.push_back(wp);
            if (wp == kIdOk) EndDialog(dialog, ItemChecked(dialog, 1195) ? 11 : 10);
            if (wp == kIdCancel) EndDialog(dialog, kIdCancel);
            break;
        default:
            break;
    }
    return 0;
}

TEST(TemplateDialogs, ControlsSetFromCodeDoNotNotify)
{
    korvane::SetLanguage(1);
    gDialog = {};
    // Result 10 and exactly two commands show that the tick set during init sent no command.
    EXPECT_EQ(korvane::DialogBoxLang(9001, nullptr, CheckAndConfirm), 10);
    EXPECT_TRUE(gDialog.checkedAtInit);
    EXPECT_EQ(gDialog.commands, (std::vector<uintptr_t>{1195, kIdOk}));
}

intptr_t CloseFromInit(Window* dialog, MessageId m, uintptr_t wp, intptr_t)
{
    if (m == kMsgInitDialog) PostMessage(dialog, kMsgUser);
    // Closing the window reaches the procedure as a kIdCancel command, which this procedure ends
    // the dialog with.
    if (m == kMsgUser) gtk_window_close(GTK_WINDOW(WindowWidget(dialog)));
    if (m == kMsgCommand) {
        gDialog.commands.push_back(wp);
        EndDialog(dialog, static_cast<int32_t>(wp));
    }
    return 0;
}

TEST(TemplateDialogs, ClosingTheWindowIsCancel)
{
    gDialog = {};
    EXPECT_EQ(korvane::DialogBoxLang(9001, nullptr, CloseFromInit), kIdCancel);
    EXPECT_EQ(gDialog.commands, (std::vector<uintptr_t>{kIdCancel}));
}

// A template of an edit (control 1130, which has the focus) and the buttons
// given; closable: with a caption and its close box.
std::string EscapeTemplate(const std::string& buttons, bool closable)
{
    // A non-closable window has no decorations and is not deletable, so it has no caption and no
    // close box.
    const std::string window = closable ? ""
                                        : "<property name=\"decorated\">False</property>"
                                          "<property name=\"deletable\">False</property>";
    return "<interface><object class=\"GtkWindow\" id=\"dialog\"><property name=\"title\">Echap</property>" +
           window +
           "<child><object class=\"GtkBox\"><property name=\"orientation\">vertical</property>"
           "<child><object class=\"GtkEntry\" id=\"1130\"/></child>" +
           buttons + "</object></child></object></interface>";
}

// Ends the dialog when the action caused no command. The second posted message ends it with this
// value.
constexpr int32_t kNothingHappened = 9;

void SendKey(Window* dialog, guint keyval)
{
    guitest::PressKey(WindowWidget(dialog), keyval);
}

// Shows the dialog, then acts on it as the test's action says (Escape, or a
// click on Cancel); what the action did not end ends with kNothingHappened.
struct EscapeRun {
    std::function<void(Window*)> action;
    std::vector<uintptr_t> commands;
};
EscapeRun* gEscapeRun = nullptr;

intptr_t ActOnShownDialog(Window* dialog, MessageId m, uintptr_t wp, intptr_t)
{
    if (m == kMsgInitDialog) {
        // The edit takes the focus so that Escape is tested from inside an edit, not from a
        // button.
        gtk_widget_grab_focus(DialogItem(dialog, 1130));
        PostMessage(dialog, kMsgUser);
    } else if (m == kMsgUser) {
        gEscapeRun->action(dialog);
        // This message is queued behind anything the action queued, so a command caused by the
        // action is handled first and decides the result.
        PostMessage(dialog, kMsgUser + 1);
    } else if (m == kMsgUser + 1) {
        EndDialog(dialog, kNothingHappened);
    } else if (m == kMsgCommand) {
        gEscapeRun->commands.push_back(wp);
        EndDialog(dialog, static_cast<int32_t>(wp));
    }
    return 0;
}

// Escape ends a dialog as its Cancel button does, also from an edit, and does
// nothing while that button is disabled; a dialog without Cancel ends as its
// close box ends it, and stays when it has none.
TEST(TemplateDialogs, EscapeIsTheCancelButtonOrElseTheCloseBox)
{
    const std::string ok =
        "<child><object class=\"GtkButton\" id=\"1\"><property name=\"label\">OK</property>"
        "</object></child>";
    const std::string cancel =
        "<child><object class=\"GtkButton\" id=\"2\"><property name=\"label\">Annuler"
        "</property></object></child>";
    const std::string disabledCancel =
        "<child><object class=\"GtkButton\" id=\"2\"><property name=\"label\">Annuler</property>"
        "<property name=\"sensitive\">False</property></object></child>";
    const auto escape = [](Window* dialog) { SendKey(dialog, GDK_KEY_Escape); };
    const auto clickCancel = [](Window* dialog) {
        gtk_button_clicked(GTK_BUTTON(DialogItem(dialog, kIdCancel)));
    };
    const auto closeBox = [](Window* dialog) {
        // The close box's request, as the window manager delivers it.
        GdkEvent* e = gdk_event_new(GDK_DELETE);
        // The delete event needs its GdkWindow, and the extra reference balances the one that
        // gdk_event_free drops.
        e->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(WindowWidget(dialog))));
        gtk_widget_event(WindowWidget(dialog), e);
        gdk_event_free(e);
    };
    const struct {
        const char* what;
        std::string ui;
        std::function<void(Window*)> action;
        int32_t result;
        std::vector<uintptr_t> commands;
    } cases[] = {
        {"Cancel clicked", EscapeTemplate(ok + cancel, true), clickCancel, kIdCancel, {kIdCancel}},
        {"Escape with Cancel", EscapeTemplate(ok + cancel, true), escape, kIdCancel, {kIdCancel}},
        {"Escape with Cancel, no close box",
         EscapeTemplate(ok + cancel, false),
         escape,
         kIdCancel,
         {kIdCancel}},
        {"another key",
         EscapeTemplate(ok + cancel, true),
         [](Window* d) { SendKey(d, GDK_KEY_x); },
         kNothingHappened,
         {}},
        {"Escape with Cancel disabled",
         EscapeTemplate(ok + disabledCancel, true),
         escape,
         kNothingHappened,
         {}},
        {"close box without Cancel", EscapeTemplate(ok, true), closeBox, kIdCancel, {kIdCancel}},
        {"Escape without Cancel", EscapeTemplate(ok, true), escape, kIdCancel, {kIdCancel}},
        {"Escape without Cancel nor close box", EscapeTemplate(ok, false), escape, kNothingHappened, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The run lives on the stack for one iteration only, so the global pointer is cleared once
        // the dialog has returned.
        EscapeRun run{c.action, {}};
        gEscapeRun = &run;
        EXPECT_EQ(DialogBoxFromTemplate(c.ui, nullptr, ActOnShownDialog), c.result);
        EXPECT_EQ(run.commands, c.commands);
        gEscapeRun = nullptr;
    }
}

// A message box ends on Escape as its close box ends it.
TEST(MessageBoxOnScreen, EscapeAnswersAsTheCloseBox)
{
    for (BoxButtons buttons :
         {BoxButtons::Ok, BoxButtons::OkCancel, BoxButtons::YesNo, BoxButtons::YesNoCancel}) {
        BoxDriver driver([](GtkWidget* d) { guitest::PressKey(d, GDK_KEY_Escape); });
        // The expected answer for each set of buttons is whatever the box's close box gives.
        EXPECT_EQ(MessageBox(nullptr, "Texte", "Echap", buttons), BoxCloseAnswer(buttons));
    }
    EXPECT_EQ(ShownMessageDialog(), nullptr);
}

TEST(CenterWindow, PutsTheWindowInTheMiddleOfTheFullScreenArea)
{
    Recorder r;
    Window* w = guitest::MakeWindow(r, kStylePopup | kStyleVisible, 0, 0, 301, 201);
    korvane::CenterWindow(w);
    // The window is expected to be centred on the full screen, with the caption height added
    // before halving y. On a 1280 x 1024 screen with a 20-pixel caption, x = (1280 − 301) / 2 =
    // 489 and y = (1024 + 20 − 201) / 2 = 421.
    const int32_t x = (GetSystemMetric(Metric::FullScreenWidth) - 301) / 2;
    const int32_t y =
        (GetSystemMetric(Metric::FullScreenHeight) + GetSystemMetric(Metric::CaptionHeight) - 201) / 2;
    // The move reaches the window asynchronously, so the position is polled rather than read at
    // once.
    ASSERT_TRUE(guitest::WaitUntil([&] {
        const Rect rect = GetWindowRect(w);
        return rect.x == x && rect.y == y;
    }));
    EXPECT_EQ(GetWindowRect(w).width, 301);
    DestroyWindow(w);
}

TEST(Pumps, PaintPumpPaintsAndDropsInputWhileTheFullPumpDispatches)
{
    Recorder r;
    Window* w = guitest::MakeWindow(r, kStylePopup | kStyleVisible, 0, 0, 50, 50);
    // Waits for the first paint, so that later counts are measured from a shown window.
    ASSERT_TRUE(guitest::WaitUntil([&] { return r.Count(kMsgPaint) > 0; }));
    const int paints = r.Count(kMsgPaint);
    PostMessage(w, kMsgLButtonDown, kModLeftButton, PackPoint(3, 3));
    PostMessage(w, kMsgChar, 'a', 0);
    InvalidateWindow(w);
    // The paint pump must handle the invalidated paint and discard the queued click and key,
    // leaving the queue empty.
    korvane::PumpPaintMessages();
    EXPECT_EQ(r.Count(kMsgPaint), paints + 1);
    EXPECT_EQ(r.Count(kMsgLButtonDown), 0);
    EXPECT_EQ(r.Count(kMsgChar), 0);
    EXPECT_EQ(QueuedMessageCount(), 0u);

    PostMessage(w, kMsgChar, 'a', 0);
    PostQuitMessage(1);
    // With a quit already posted, the full pump still dispatches the queued key and returns 0.
    EXPECT_EQ(korvane::PumpAllMessages(), 0);
    EXPECT_EQ(r.Count(kMsgChar), 1);
    EXPECT_TRUE(QuitRequested()) << "pumps keep a quit request";
    ResetQuitRequest();
    DestroyWindow(w);
}

TEST(WaitCursor, IsShownOverWindowsWhilePushed)
{
    Recorder r;
    Window* w = guitest::MakeWindow(r, kStylePopup | kStyleVisible, 0, 0, 50, 50);
    ASSERT_TRUE(guitest::WaitUntil([&] { return r.Count(kMsgPaint) > 0; }));
    GdkWindow* gdkWindow = gtk_widget_get_window(ClientWidget(w));
    {
        WaitCursor outer;
        // Pushes nest: the busy cursor stays until both have gone out of scope.
        WaitCursor inner;
        EXPECT_NE(gdk_window_get_cursor(gdkWindow), nullptr);
    }
    EXPECT_EQ(gdk_window_get_cursor(gdkWindow), nullptr);
    PopWaitCursor();  // unmatched: ignored
    // After the extra pop, no busy cursor is reported as shown.
    EXPECT_FALSE(WaitCursorShown());
    DestroyWindow(w);
}

}  // namespace
