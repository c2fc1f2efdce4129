// The end signals under Xvfb: SIGTERM, SIGINT and SIGHUP each answer the
// toolkit's dialog that is up (a file chooser, which runs a loop of its own) as
// its close box does, and then close the main window; with no window alive they
// request the quit; those after the first are ignored until the process ends;
// given up before any came, the signals have their default action again.
#include "platform/app/end_signals.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <unistd.h>

#include "gui_helpers.h"
#include "platform/ui/file_chooser.h"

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
        const guint raise = g_timeout_add(
            20,
            [](gpointer data) -> gboolean {
                auto* run = static_cast<SignalRun*>(data);
                if (DialogsUp().empty()) return G_SOURCE_CONTINUE;
                run->raised = true;
                kill(getpid(), run->signal);
                return G_SOURCE_REMOVE;
            },
            &run);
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

}  // namespace
