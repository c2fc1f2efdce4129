// Korvane asked to end by the session while a command that opens a dialog is
// already queued (a click on the tool bar not handled yet): the signal's
// handler queues the close behind the command, the command's dialog is
// answered at once without showing, and the close then ends the message loop.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <csignal>

#include "gui/app/dialog_watch.h"
#include "korvane/base/records.h"
#include "korvane/shell/app.h"
#include "korvane/shell/settings.h"
#include "korvane/shell/viewer_toolbar.h"
#include "platform/app/end_signals.h"
#include "platform/app/loop.h"
#include "platform/app/window.h"
#include "support/test_support.h"

namespace {

using namespace korvane;

TEST(EndSignal, ADialogsCommandQueuedBeforeTheSignalLetsTheProgramEndTable)
{
    const struct Case {
        const char* what;
        int32_t command;
    } cases[] = {
        {"plans chooser", kCmdLoadPlans},
        {"print set-up", kCmdPrinterSetup},
        {"order dialog", kCmdLoadCommande},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::ScratchDir dir("korvane-end-signal");
        SetProgramPathForTests((dir.Path() / "TALV" / "korvane").string());
        CKorvaneApp app;
        ASSERT_EQ(app.InitInstance(""), 1);
        plat::CloseOnEndSignals([] { return gShell.mainWindow; });
        const guitest::ShownDialogs shown;
        const guitest::DialogRescue rescue;
        plat::PostMessage(gShell.mainWindow, plat::kMsgCommand, static_cast<uintptr_t>(c.command));
        ASSERT_EQ(raise(SIGTERM), 0);
        ASSERT_TRUE(guitest::RunEventsUntil([] { return plat::EndSignalCame(); }));
        EXPECT_EQ(plat::RunMessageLoop(), 0);
        EXPECT_EQ(shown.Count(), 0);
        EXPECT_FALSE(rescue.Used());
        app.ExitInstance();
        plat::CloseOnEndSignals([] { return static_cast<plat::Window*>(nullptr); });
        plat::CloseOnEndSignals({});
        SetProgramPathForTests({});
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }
}

}  // namespace
