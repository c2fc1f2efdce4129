// The end signals under Xvfb: SIGTERM, SIGINT and SIGHUP each answer the
// toolkit's dialog that is up (a file chooser, which runs a loop of its own) as
// its close box does, and then close the main window; with no window alive they
// request the quit; a dialog that a command already on its way asks for after
// the first is answered at once without showing, and one that comes up anyway
// is answered by the next signal, which asks for no second close; given up
// before any came, the signals have their default action again.
#include "platform/app/end_signals.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialog_watch.h"
#include "fixtures/message_log.h"
#include "gui_helpers.h"
#include "platform/app/dialog.h"
#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/app/resources.h"
#include "platform/app/unsaved_settings.h"
#include "platform/files/ini.h"
#include "platform/print/printer.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/folder_browser.h"
#include "platform/ui/save_dialog.h"
#include "support/test_support.h"

namespace {

using namespace plat;

// The modal toolkit dialogs on screen.
std::vector<GtkDialog*> DialogsUp()
{
    std::vector<GtkDialog*> dialogs;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        if (GTK_IS_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            dialogs.push_back(GTK_DIALOG(item->data));
    g_list_free(windows);
    return dialogs;
}

struct SignalRun {
    int signal;
    bool raised = false;
    bool rescued = false;  // the dialog outlived the signal: the test answered it
};

// Sends the run's signal as soon as a toolkit dialog is on screen.
guint RaiseOnceADialogIsUp(SignalRun& run)
{
    return g_timeout_add(
        20,
        [](gpointer data) -> gboolean {
            auto* run = static_cast<SignalRun*>(data);
            if (DialogsUp().empty()) return G_SOURCE_CONTINUE;
            run->raised = true;
            kill(getpid(), run->signal);
            return G_SOURCE_REMOVE;
        },
        &run);
}

TEST(EndSignals, AnswerTheToolkitsDialogThenCloseTheWindowTable)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        guitest::Recorder r;
        Window* w = guitest::MakeWindow(r, kStyleOverlapped, 50, 50, 300, 200);
        ShowWindow(w, true);
        CloseOnEndSignals([w] { return w; });
        SignalRun run{signal};
        // The signal once the chooser is on screen; a chooser still up seconds
        // later is answered by the test, so that a fault fails rather than hangs.
        const guint raise = RaiseOnceADialogIsUp(run);
        const guint rescue = g_timeout_add(
            8000,
            [](gpointer data) -> gboolean {
                static_cast<SignalRun*>(data)->rescued = true;
                for (GtkDialog* dialog : DialogsUp()) gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL);
                return G_SOURCE_REMOVE;
            },
            &run);
        FileChooserRequest request;
        request.title = "Ouvrir";
        const std::optional<std::vector<std::string>> chosen = ChooseFilesToOpen(w, request);
        EXPECT_TRUE(run.raised);
        EXPECT_FALSE(run.rescued);
        EXPECT_FALSE(chosen);
        if (!run.raised) g_source_remove(raise);
        if (!run.rescued) g_source_remove(rescue);
        // The close reaches the window through the queue, and its procedure
        // (DefWindowProc) destroys it.
        EXPECT_TRUE(guitest::WaitUntil([&] { return !IsWindow(w); }));
        EXPECT_EQ(r.Count(kMsgClose), 1);
        EXPECT_FALSE(QuitRequested());
        if (IsWindow(w)) DestroyWindow(w);
    }
    CloseOnEndSignals({});
}

// A dialog of our own templates: OK, and Cancel or its close box end it.
constexpr const char* kTemplate = R"(<interface>
  <object class="GtkWindow" id="dialog">
    <property name="title">Essai</property>
    <child><object class="GtkButton" id="1"><property name="label">OK</property></object></child>
  </object>
</interface>)";

bool gTemplateInitialised = false;

intptr_t TemplateProc(Window* dialog, MessageId message, uintptr_t wParam, intptr_t)
{
    if (message == kMsgInitDialog) gTemplateInitialised = true;
    if (message == kMsgCommand) EndDialog(dialog, static_cast<int32_t>(wParam));
    return 0;
}

// A command already queued (a key not handled yet) when the signal comes runs
// its dialog behind the signal's handler, before the close that handler queued:
// the dialog is answered as cancelled at once, without showing, so the close
// that follows ends the program. Boxes say their text on the error stream.
TEST(EndSignals, ADialogAskedForAfterTheSignalIsAnsweredAtOnceUnshownTable)
{
    const struct Case {
        const char* what;
        std::function<bool(Window*)> cancelled;  // runs the dialog: answered as cancelled?
    } cases[] = {
        {"open chooser",
         [](Window* w) {
             FileChooserRequest request;
             request.title = "Ouvrir";
             return !ChooseFilesToOpen(w, request);
         }},
        {"save chooser",
         [](Window* w) {
             SaveFileRequest request;
             request.title = "Enregistrer sous";
             request.initialPath = "/tmp/essai.dxf";
             return !AskSaveFileName(w, request);
         }},
        {"folder browser", [](Window* w) { return !BrowseForFolder(w, "Dossier", "/tmp"); }},
        {"print set-up", [](Window* w) { return !ShowPrinterSetupDialog(w, "essai"); }},
        {"Yes/No/Cancel box",
         [](Window* w) {
             return MessageBox(w, "Remplacer ?", "Essai", BoxButtons::YesNoCancel, BoxIcon::Question) ==
                    kIdCancel;
         }},
        {"Yes/No box",
         [](Window* w) {
             return MessageBox(w, "Remplacer ?", "Essai", BoxButtons::YesNo, BoxIcon::Question) == kIdNo;
         }},
        {"template dialog",
         [](Window* w) {
             gTemplateInitialised = false;
             return DialogBoxFromTemplate(kTemplate, w, TemplateProc) == kIdCancel && !gTemplateInitialised;
         }},
        {"toolkit dialog",
         [](Window* w) {
             GtkWidget* dialog = gtk_dialog_new_with_buttons(
                 "Essai", GTK_WINDOW(WindowWidget(w)), GTK_DIALOG_MODAL, "_OK", GTK_RESPONSE_OK, nullptr);
             const int response = RunToolkitDialog(GTK_DIALOG(dialog));
             gtk_widget_destroy(dialog);
             return response == GTK_RESPONSE_DELETE_EVENT;
         }},
    };
    int signal = SIGTERM;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        signal = signal == SIGTERM ? SIGINT : signal == SIGINT ? SIGHUP : SIGTERM;
        guitest::Recorder r;
        Window* w = guitest::MakeWindow(r, kStyleOverlapped, 50, 50, 300, 200);
        ShowWindow(w, true);
        std::vector<MessageId> order;
        bool cancelled = false;
        r.handler = [&](Window* window, MessageId message, uintptr_t, intptr_t) {
            if (message == kMsgCommand) {
                order.push_back(message);
                cancelled = c.cancelled(window);
                return true;
            }
            if (message == kMsgClose) order.push_back(message);
            return false;
        };
        CloseOnEndSignals([w] { return w; });
        const guitest::ShownDialogs shown;
        const guitest::DialogRescue rescue;
        testing::internal::CaptureStderr();
        PostMessage(w, kMsgCommand, 1);
        ASSERT_EQ(raise(signal), 0);
        ASSERT_TRUE(guitest::RunEventsUntil([] { return EndSignalCame(); }));
        EXPECT_TRUE(guitest::WaitUntil([&] { return !IsWindow(w); }, 15000));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(order, (std::vector<MessageId>{kMsgCommand, kMsgClose}));
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(shown.Count(), 0);
        EXPECT_FALSE(rescue.Used());
        EXPECT_FALSE(QuitRequested());
        if (std::string(c.what).find("box") != std::string::npos) {
            EXPECT_NE(said.find("Essai: Remplacer ?"), std::string::npos) << said;
        }
        if (IsWindow(w)) DestroyWindow(w);
    }
    // Armed again, the program is no longer ending.
    CloseOnEndSignals([] { return static_cast<Window*>(nullptr); });
    EXPECT_FALSE(EndSignalCame());
    CloseOnEndSignals({});
}

// The signals after the first ask for no second close, but one still answers a
// toolkit dialog that came up since without passing through RunToolkitDialog
// (as GTK's own dialogs run theirs).
TEST(EndSignals, ALaterSignalAnswersADialogThatCameUpSinceTheFirst)
{
    guitest::Recorder r;
    Window* w = guitest::MakeWindow(r, kStyleOverlapped, 50, 50, 300, 200);
    ShowWindow(w, true);
    CloseOnEndSignals([w] { return w; });
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_TRUE(guitest::RunEventsUntil([] { return EndSignalCame(); }));

    GtkWidget* dialog = gtk_dialog_new_with_buttons("Essai", GTK_WINDOW(WindowWidget(w)), GTK_DIALOG_MODAL,
                                                    "_OK", GTK_RESPONSE_OK, nullptr);
    SignalRun run{SIGINT};
    const guint raise = RaiseOnceADialogIsUp(run);
    const guitest::DialogRescue rescue;
    EXPECT_EQ(gtk_dialog_run(GTK_DIALOG(dialog)), GTK_RESPONSE_DELETE_EVENT);
    gtk_widget_destroy(dialog);
    EXPECT_TRUE(run.raised);
    EXPECT_FALSE(rescue.Used());
    if (!run.raised) g_source_remove(raise);

    EXPECT_TRUE(guitest::WaitUntil([&] { return !IsWindow(w); }));
    // A third signal, with no dialog up, changes nothing either.
    ASSERT_EQ(kill(getpid(), SIGHUP), 0);
    guitest::WaitUntil([] { return false; }, 300);
    EXPECT_EQ(r.Count(kMsgClose), 1);
    EXPECT_FALSE(QuitRequested());
    if (IsWindow(w)) DestroyWindow(w);
    CloseOnEndSignals([] { return static_cast<Window*>(nullptr); });
    CloseOnEndSignals({});
}

TEST(EndSignals, WithoutAWindowTheQuitIsRequestedAndGivenUpTheDefaultComesBack)
{
    ResetQuitRequest();
    CloseOnEndSignals([] { return static_cast<Window*>(nullptr); });
    kill(getpid(), SIGTERM);
    EXPECT_TRUE(guitest::WaitUntil([] { return QuitRequested(); }));
    ResetQuitRequest();
    // The program is ending: the signals that follow change nothing, also once
    // given up (their default action would end the process).
    for (int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        kill(getpid(), signal);
        EXPECT_FALSE(guitest::WaitUntil([] { return QuitRequested(); }, 300));
        CloseOnEndSignals({});
    }
    // Armed again, the first signal acts again; given up before any, the
    // signals have their default action again.
    CloseOnEndSignals([] { return static_cast<Window*>(nullptr); });
    kill(getpid(), SIGHUP);
    EXPECT_TRUE(guitest::WaitUntil([] { return QuitRequested(); }));
    ResetQuitRequest();
    CloseOnEndSignals([] { return static_cast<Window*>(nullptr); });
    CloseOnEndSignals({});
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
}

// A settings file that cannot be written while the program ends at a signal's
// request is told on the standard error, not in a box that nobody would answer
// and that would hold the end back; before any signal it is a box.
TEST(EndSignals, SettingsThatCannotBeKeptAfterASignalAreToldWithoutABox)
{
    fixtures::ScratchDir dir{"end-signal-settings"};
    fixtures::WriteFile(dir.Path() / "blocked", "");
    const std::string before = (dir.Path() / "blocked" / "before.ini").string(),
                      after = (dir.Path() / "blocked" / "after.ini").string();
    const fixtures::MessageLog log;
    plat::TellUnsavedSettings([] { return plat::kLanguageEnglish; });
    ResetQuitRequest();
    CloseOnEndSignals([] { return static_cast<Window*>(nullptr); });
    EXPECT_FALSE(EndSignalCame());
    EXPECT_FALSE(plat::WriteSettingsFile(before, "[Init]\n"));
    EXPECT_EQ(log.Messages().size(), 1u);

    kill(getpid(), SIGTERM);
    EXPECT_TRUE(guitest::WaitUntil([] { return QuitRequested(); }));
    EXPECT_TRUE(EndSignalCame());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(plat::WriteSettingsFile(after, "[Init]\n"));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(told.find("The settings could not be saved"), std::string::npos) << told;
    EXPECT_NE(told.find("after.ini"), std::string::npos) << told;

    plat::TellUnsavedSettings(nullptr);
    ResetQuitRequest();
    // Armed again, the program is no longer ending.
    CloseOnEndSignals([] { return static_cast<Window*>(nullptr); });
    EXPECT_FALSE(EndSignalCame());
    CloseOnEndSignals({});
}

}  // namespace
