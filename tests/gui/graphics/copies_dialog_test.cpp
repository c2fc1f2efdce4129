// The print-copies dialog on screen under Xvfb, driven from a timer.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/app/dialog_watch.h"
#include "gui/app/gui_helpers.h"
#include "korvane/base/messages.h"
#include "korvane/view/printer_setup.h"
#include "platform/app/dialog.h"
#include "platform/app/loop.h"
#include "platform/app/message_box.h"

using namespace korvane;

namespace {

// The copies dialog when it is on screen.
plat::Window* ShownCopiesDialog()
{
    // Keeps the last visible top-level window that has a copies-count item; the item is what marks
    // a window as the copies dialog.
    plat::Window* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        if (gtk_widget_get_visible(widget) && plat::WindowFromWidget(widget) != nullptr &&
            plat::DialogItem(plat::WindowFromWidget(widget), kCopiesCount) != nullptr)
            found = plat::WindowFromWidget(widget);
    }
    // Frees only the list; the windows in it belong to GTK.
    g_list_free(windows);
    return found;
}

// Runs steps on the dialog once it shows, one step a tick, each once the
// dialog's loop has handled the commands of the step before.
struct Driver {
    // Run in order, one per tick; `next` indexes the step still to run.
    std::vector<std::function<void(plat::Window*)>> steps;
    size_t next = 0;
    // The timer's id, or 0 once the timer is gone. The destructor reads it so that it removes only
    // a live timer.
    guint source = 0;
    explicit Driver(std::vector<std::function<void(plat::Window*)>> s) : steps(std::move(s))
    {
        // Polls every 30 ms with `this`, so the driver must outlive the timer or remove it. The
        // test builds it before `AskPrintCopies` because the ticks fire inside that call's dialog
        // loop.
        source = g_timeout_add(30, &Driver::Tick, this);
    }
    ~Driver()
    {
        if (source != 0) g_source_remove(source);
    }
    static gboolean Tick(gpointer self)
    {
        auto* d = static_cast<Driver*>(self);
        plat::Window* dialog = ShownCopiesDialog();
        // Keeps ticking without running a step while the dialog is absent or messages are still
        // queued. This way a step never sees a field before the previous step's clicks are
        // applied.
        if (dialog == nullptr || plat::QueuedMessageCount() > 0) return TRUE;
        d->steps[d->next++](dialog);
        if (d->next < d->steps.size()) return TRUE;
        // Returning FALSE destroys the source. Clearing the id stops the destructor from removing
        // it a second time.
        d->source = 0;
        return FALSE;
    }
};

void Click(plat::Window* dialog, int32_t id)
{
    gtk_button_clicked(GTK_BUTTON(plat::DialogItem(dialog, id)));
}

void Type(plat::Window* dialog, const char* text)
{
    gtk_entry_set_text(GTK_ENTRY(plat::DialogItem(dialog, kCopiesCount)), text);
}

std::string Field(plat::Window* dialog)
{
    return gtk_entry_get_text(GTK_ENTRY(plat::DialogItem(dialog, kCopiesCount)));
}

}  // namespace

TEST(CopiesDialog, CountsWithinOneTo999AndKeepsTheFlags)
{
    // Starts from a fresh setup so that flags from other tests cannot change the ticked boxes.
    gPrinterSetup = PrinterSetup{};
    EXPECT_EQ(gPrinterSetup.adaptPaper, 1);  // a new install lets the paper follow the plan
    std::string seen;
    Driver driver({[&](plat::Window* dialog) {
                       EXPECT_TRUE(plat::ItemChecked(dialog, kCopiesAutoFormat));
                       EXPECT_FALSE(plat::ItemChecked(dialog, kCopiesKeepFormat));
                       seen += Field(dialog);
                       Type(dialog, "998");
                       Click(dialog, kCopiesUp);
                       Click(dialog, kCopiesUp);  // stays at 999
                   },
                   [&](plat::Window* dialog) {
                       seen += " " + Field(dialog);
                       Type(dialog, "1");
                       Click(dialog, kCopiesDown);
                   },
                   [&](plat::Window* dialog) {
                       seen += " " + Field(dialog);
                       Type(dialog, "3");
                       plat::SetItemChecked(dialog, kCopiesBlackWhite, true);
                       Click(dialog, plat::kIdOk);
                   }});
    // Starts at -1 so that each value checked below must have been written by the dialog.
    int32_t copies = -1, bw = -1, thin = -1;
    AskPrintCopies(copies, bw, thin);
    // The count shows 1 first. Typed "998" plus two Up clicks gives 999, and the second click is
    // held at 999. Typed "1" and a Down click stays at 1.
    EXPECT_EQ(seen, "1 999 1");
    EXPECT_EQ(copies, 3);
    EXPECT_EQ(bw, 1);
    // The thin-line output stays 0 because no step ticks that box.
    EXPECT_EQ(thin, 0);
    EXPECT_EQ(gPrinterSetup.adaptPaper, 1);  // OK with "keep the format" not ticked
}

TEST(CopiesDialog, ABadCountWarnsAndKeepsTheDialog)
{
    gPrinterSetup = PrinterSetup{};
    // Records message boxes instead of showing them, so the warning can be checked after the
    // dialog ends.
    plat::ScriptedBoxes boxes;
    Driver driver({[&](plat::Window* dialog) {
                       Type(dialog, "deux");
                       Click(dialog, plat::kIdOk);
                   },
                   [&](plat::Window* dialog) {
                       // The same window is still shown after the warning: a bad count does not
                       // close the dialog.
                       EXPECT_EQ(ShownCopiesDialog(), dialog);
                       // Spaces around the digits are still read as 2.
                       Type(dialog, " 2 ");
                       plat::SetItemChecked(dialog, kCopiesKeepFormat, true);
                       Click(dialog, plat::kIdOk);
                   }});
    int32_t copies = 0, bw = 0, thin = 0;
    AskPrintCopies(copies, bw, thin);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Le nombre de copies est incorrect!");
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(gPrinterSetup.adaptPaper, 0);  // "keep the format" ticked
}

// Every way of leaving the box without printing gives no copies and leaves the
// paper as it was: following the plan, or kept by the print before.
TEST(CopiesDialog, LeftWithoutPrintingGivesNoCopiesAndLeavesThePaper)
{
    const struct {
        const char* what;
        std::function<void(plat::Window*)> leave;
    } ways[] = {
        {"Annuler", [](plat::Window* dialog) { Click(dialog, plat::kIdCancel); }},
        {"close box", [](plat::Window* dialog) { gtk_window_close(GTK_WINDOW(plat::WindowWidget(dialog))); }},
        {"Escape",
         [](plat::Window* dialog) { guitest::PressKey(plat::WindowWidget(dialog), GDK_KEY_Escape); }},
    };
    for (const auto& way : ways) {
        // Runs each way of leaving from both starting paper settings.
        for (int32_t adaptPaper : {1, 0}) {
            SCOPED_TRACE(std::string(way.what) + " " + std::to_string(adaptPaper));
            gPrinterSetup = PrinterSetup{};
            gPrinterSetup.adaptPaper = adaptPaper;
            Driver driver({[&](plat::Window* dialog) {
                // Ticks "keep the format" exactly when accepting would change `adaptPaper`. An
                // unchanged value then shows that leaving discarded the tick.
                plat::SetItemChecked(dialog, kCopiesKeepFormat, adaptPaper == 1);
                way.leave(dialog);
            }});
            guitest::DialogRescue rescue;
            // The copy count starts at 5 so that the 0 checked below is shown to be written.
            int32_t copies = 5, bw = 0, thin = 0;
            AskPrintCopies(copies, bw, thin);
            EXPECT_FALSE(rescue.Used());
            EXPECT_EQ(copies, 0);
            EXPECT_EQ(gPrinterSetup.adaptPaper, adaptPaper);
        }
    }
}
