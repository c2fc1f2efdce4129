// The main window's toolbar, plan list, loading commands, file commands and
// sheet dialogs, in-process on the test display with scripted dialogs, boxes
// and file choosers.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/dressing_builder.h"
#include "fixtures/file_access.h"
#include "fixtures/file_names.h"
#include "fixtures/pdf_tools.h"
#include "fixtures/plan_builder.h"
#include "fixtures/recording_device.h"
#include "gui/app/gui_helpers.h"
#include "gui/shell/x_window_state.h"
#include "korvane/base/calques.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/app.h"
#include "korvane/shell/calque_choice.h"
#include "korvane/shell/file_commands.h"
#include "korvane/shell/load_commands.h"
#include "korvane/shell/paper_format.h"
#include "korvane/shell/plan_list.h"
#include "korvane/shell/presentation.h"
#include "korvane/shell/progress.h"
#include "korvane/shell/settings.h"
#include "korvane/shell/sheet_dialogs.h"
#include "korvane/shell/viewer_toolbar.h"
#include "korvane/shell/viewer_window.h"
#include "korvane/view/printing.h"
#include "platform/app/dialog.h"
#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/app/window.h"
#include "platform/files/codepage.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/folder_browser.h"
#include "platform/ui/save_dialog.h"
#include "platform/ui/toolbar.h"
#include "support/desktop.h"
#include "support/locales.h"
#include "support/test_support.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

void Pump()
{
    plat::Msg msg;
    while (plat::PeekMessage(msg, true)) plat::DispatchMessage(msg);
}

// Korvane started in the interactive mode on a scratch install.
class WindowCommands : public ::testing::Test {
   public:
    void SetUp() override
    {
        SetProgramPathForTests((dir_.Path() / "TALV" / "korvane").string());
        gSlideSettings = {};
        gFileList = {};
        gPlanFlags = {};
        ResetSheetDialogState();
        ASSERT_EQ(app_.InitInstance(""), 1);
        gFolderRecord.dataRoot = dir_.Path().string();
        gModeRecord.folderMode = 0;  // the lists by number (the settings' default is by folder)
        Pump();
        boxes_.Clear();
    }
    void TearDown() override
    {
        app_.ExitInstance();
        SetProgramPathForTests({});
        gFileList = {};
    }
    fs::path Data(std::string_view rel) const { return fs::path(gFolderRecord.dataRoot) / rel; }
    // The demo's plans and proposals in the install.
    void CopyDemoPlans() const
    {
        fs::copy(fs::path(KORVANE_SOURCE_DIR) / "samples/TALV", Data("TALV"),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void Plan(std::string_view rel) const
    {
        fs::create_directories(Data(rel).parent_path());
        fixtures::WriteFile(Data(rel), "plan");
    }
    // Waits for the list window's first entry to be opened.
    bool ListOpened()
    {
        return guitest::WaitUntil([] { return !gFileList.currentFile.empty(); });
    }
    std::vector<std::string> ListEntries() const
    {
        std::vector<std::string> names;
        plat::Window* list = PlanListWindow();
        if (list == nullptr) return names;
        for (int32_t i = 0; i < plat::ListBoxCount(list, kPlanListBox); ++i)
            names.push_back(plat::ListBoxText(list, kPlanListBox, i));
        return names;
    }

    // The files a list command (print or DXF export) writes into a new folder:
    // each printed page as a picture, each drawing's bytes.
    std::map<std::string, std::string> ListOutputs(const fs::path& out, int32_t command)
    {
        fs::create_directories(out);
        plat::ScriptFolderChoice(out.string());
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, command);
        std::map<std::string, std::string> files;
        for (const auto& file : fs::directory_iterator(out)) {
            const std::string name = file.path().filename().string();
            files[name] = command == kCmdPrintList
                              ? fixtures::ReadFile(fixtures::PdfToPng(file.path().string(), 30))
                              : fixtures::ReadFile(file.path());
        }
        return files;
    }

    fixtures::ScratchDir dir_{"window-commands"};
    plat::ScriptedBoxes boxes_;  // no box ever waits for a user
    CKorvaneApp app_;
};

// The tooltip window GTK shows, when one is mapped.
GtkWidget* ShownTooltipWindow()
{
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* shown = nullptr;
    for (GList* w = windows; w != nullptr && shown == nullptr; w = w->next)
        if (std::string(G_OBJECT_TYPE_NAME(w->data)) == "GtkTooltipWindow" &&
            gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            shown = GTK_WIDGET(w->data);
    g_list_free(windows);
    return shown;
}

bool TooltipShown()
{
    return ShownTooltipWindow() != nullptr;
}

// The text a widget shows in its labels.
std::string LabelText(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget)) return gtk_label_get_text(GTK_LABEL(widget));
    std::string text;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c != nullptr; c = c->next) text += LabelText(GTK_WIDGET(c->data));
        g_list_free(children);
    }
    return text;
}

GtkWindow* ShownModalWindow()
{
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* found = nullptr;
    for (GList* w = windows; w != nullptr && found == nullptr; w = w->next)
        if (gtk_window_get_modal(GTK_WINDOW(w->data)) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            found = GTK_WINDOW(w->data);
    g_list_free(windows);
    return found;
}

// The toolbar button of a command, found in the main window's widgets.
GtkWidget* ToolItem(GtkWidget* widget, int32_t command)
{
    if (GTK_IS_TOOL_ITEM(widget) &&
        GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "plat-tool-command")) == command)
        return widget;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c != nullptr && found == nullptr; c = c->next)
            found = ToolItem(GTK_WIDGET(c->data), command);
        g_list_free(children);
    }
    return found;
}

// Asks for a button's tooltip as GTK does when the pointer rests on its centre:
// from the widget under the pointer up to the first that answers. True when
// one gives it.
bool AnswersTooltip(GtkWidget* item)
{
    GtkWidget* asked = gtk_widget_get_ancestor(item, GTK_TYPE_OVERLAY);
    int x = 0, y = 0;
    if (asked == nullptr ||
        !gtk_widget_translate_coordinates(item, asked, gtk_widget_get_allocated_width(item) / 2,
                                          gtk_widget_get_allocated_height(item) / 2, &x, &y))
        return false;
    GtkTooltip* tooltip = GTK_TOOLTIP(g_object_new(GTK_TYPE_TOOLTIP, nullptr));
    gboolean shown = FALSE;
    g_signal_emit_by_name(asked, "query-tooltip", x, y, FALSE, tooltip, &shown);
    g_object_unref(tooltip);
    return shown == TRUE;
}

// Watches the dialog a command opens from inside its own loop: whether the
// button or GTK shows a tooltip over it during a second, then cancels it.
struct DialogWatch {
    GtkWidget* item = nullptr;
    gint64 since = 0;
    bool tooltipOverDialog = false;
    bool done = false;

    static gboolean Tick(gpointer data)
    {
        auto* watch = static_cast<DialogWatch*>(data);
        GtkWindow* dialog = ShownModalWindow();
        if (dialog == nullptr) return G_SOURCE_CONTINUE;
        if (watch->since == 0) watch->since = g_get_monotonic_time();
        watch->tooltipOverDialog = watch->tooltipOverDialog || TooltipShown() || AnswersTooltip(watch->item);
        if (g_get_monotonic_time() - watch->since < 1000000) return G_SOURCE_CONTINUE;
        if (GTK_IS_DIALOG(dialog)) gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        watch->done = true;
        return G_SOURCE_REMOVE;
    }
};

void TypeAndOk(plat::Window* dialog, const std::string& number, const std::string& proposal = "")
{
    plat::SetItemText(dialog, kNumberEdit, number);
    if (!proposal.empty()) plat::SetItemText(dialog, kProposalEdit, proposal);
    plat::PostMessage(dialog, plat::kMsgCommand, plat::kIdOk);
}

}  // namespace

TEST_F(WindowCommands, FullToolbarWithCalqueComboAndTooltips)
{
    plat::Toolbar* toolbar = ViewerToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(plat::ToolButtonExists(toolbar, kCmdLoadPlans));
    EXPECT_TRUE(plat::ToolButtonExists(toolbar, kCmdScale));
    EXPECT_FALSE(plat::ToolButtonExists(toolbar, kCmdCalque));  // the combo took its place
    EXPECT_FALSE(plat::ToolButtonExists(toolbar, kCmdRename));
    EXPECT_FALSE(plat::ToolButtonExists(toolbar, kCmdNextPlan));
    ASSERT_TRUE(plat::ToolComboExists(toolbar));
    ASSERT_EQ(plat::ToolComboCount(toolbar), 1);
    EXPECT_EQ(plat::ToolComboText(toolbar, 0), "--");
    EXPECT_EQ(plat::ToolComboSelection(toolbar), 0);
    // Filling the combo from code posted nothing.
    EXPECT_EQ(plat::QueuedMessageCount(), 0u);

    EXPECT_EQ(GetToolTipText(3000), "Charger des plans");
    EXPECT_EQ(GetToolTipText(3016), "Exporter les plans s\xC3\xA9lectionn\xC3\xA9s au format DXF");
    EXPECT_EQ(GetToolTipText(3024),
              "Plan pr\xC3\xA9"
              "cedant");
    EXPECT_EQ(GetToolTipText(3002), "");

    // Without a list, the commands on the plan shown are off.
    for (int32_t command : {3007, 3008, 3011, 3012, 3014, 3015, 3016, 3026})
        EXPECT_FALSE(plat::ToolButtonEnabled(toolbar, command)) << command;
    EXPECT_TRUE(plat::ToolButtonEnabled(toolbar, kCmdLoadPlans));
}

// The pointer rests on a button as a user's does: after GTK's delay its tooltip
// shows in a window of its own, on the screen as the X server has it, under
// the button; moving on to the next button shows that one's, and off the
// toolbar none shows.
TEST_F(WindowCommands, RestingThePointerOnAButtonShowsItsTooltip)
{
    plat::Toolbar* toolbar = ViewerToolbar();
    const auto moveTo = [](int32_t x, int32_t y) {
        fixtures::Xdo("mousemove " + std::to_string(x) + " " + std::to_string(y));
    };
    for (int32_t command : {kCmdLoadPlans, kCmdLoadEtude, kCmdDxfCurrent, kCmdScale}) {
        SCOPED_TRACE(command);
        int32_t x = 0, y = 0;
        ASSERT_TRUE(plat::ToolButtonCentre(toolbar, command, x, y));
        moveTo(x, y);
        const std::string text = GetToolTipText(command);
        ASSERT_FALSE(text.empty());
        ASSERT_TRUE(guitest::WaitUntil(
            [&] { return TooltipShown() && LabelText(ShownTooltipWindow()) == text; }, 4000));
        GtkWidget* tip = ShownTooltipWindow();
        EXPECT_EQ(guitest::XMapState(tip), "IsViewable");
        int tipX = 0, tipY = 0;
        gdk_window_get_origin(gtk_widget_get_window(tip), &tipX, &tipY);
        EXPECT_GT(tipY, y);
        EXPECT_LT(tipY, y + 80);
        EXPECT_LT(std::abs(tipX - x), 200);
    }
    moveTo(640, 600);  // on the sheet
    EXPECT_TRUE(guitest::WaitUntil([] { return !TooltipShown(); }, 3000));
    guitest::WaitUntil([] { return false; }, 1000);
    EXPECT_FALSE(TooltipShown());
}

// The pointer rests on a button and the user clicks it: the dialog that opens
// has no tooltip over it (the buttons give none while a dialog is up).
TEST_F(WindowCommands, TooltipsCloseWhenADialogOpens)
{
    Plan("TALV/PLANS/Seul.KRD");
    plat::ScriptFileChoice(std::vector<std::string>{Data("TALV/PLANS/Seul.KRD").string()});
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadPlans);
    ASSERT_TRUE(ListOpened());
    plat::Toolbar* toolbar = ViewerToolbar();
    for (int32_t command : {kCmdLoadPlans, kCmdDxfCurrent, kCmdCopy}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(plat::ToolButtonEnabled(toolbar, command));
        GtkWidget* item = ToolItem(plat::WindowWidget(gShell.mainWindow), command);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(AnswersTooltip(item));
        int32_t x = 0, y = 0;
        ASSERT_TRUE(plat::ToolButtonCentre(toolbar, command, x, y));
        const std::string click =
            "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.7 click 1";
        DialogWatch watch;
        watch.item = item;
        const guint source = g_timeout_add(20, DialogWatch::Tick, &watch);
        EXPECT_EQ(std::system(click.c_str()), 0);
        const bool closed = guitest::WaitUntil([&] { return watch.done; }, 15000);
        if (!closed) g_source_remove(source);
        ASSERT_TRUE(closed);
        EXPECT_FALSE(watch.tooltipOverDialog);
        EXPECT_TRUE(AnswersTooltip(item));  // and again once it is closed
        boxes_.Clear();
    }
}

TEST_F(WindowCommands, CalqueComboListsTheListedCalquesAndSwitchesThem)
{
    gCalqueTable.count = 3;
    const char* names[] = {"Structure", "Cache", "Phasage"};
    for (int32_t i = 1; i <= 3; ++i) {
        std::memset(gCalqueTable.name[i], ' ', kCalqueNameChars);
        std::memcpy(gCalqueTable.name[i], names[i - 1], std::strlen(names[i - 1]));
        gCalqueTable.unlisted[i] = i == 2 ? 1 : 0;
        gCalqueTable.scale[i] = 50.0f * static_cast<float>(i);
        gCalqueTable.paperFormat[i] = 3;
    }
    gCurrentCalque.current = 0;
    FillCalqueCombo();
    plat::Toolbar* toolbar = ViewerToolbar();
    ASSERT_EQ(plat::ToolComboCount(toolbar), 2);
    EXPECT_EQ(plat::ToolComboText(toolbar, 0), "Structure");
    EXPECT_EQ(plat::ToolComboText(toolbar, 1), "Phasage");
    EXPECT_EQ(plat::ToolComboData(toolbar, 1), 2);
    EXPECT_EQ(plat::ToolComboSelection(toolbar), 0);
    EXPECT_EQ(plat::QueuedMessageCount(), 0u);  // filled from code: no selection notice

    // The user picks "Phasage": the third calque, with the phased display.
    plat::ToolComboSelectAsUser(toolbar, 1);
    Pump();
    EXPECT_EQ(gCurrentCalque.current, 2);
    EXPECT_EQ(gPlanFlags.phasedDisplay, 1);
    EXPECT_FLOAT_EQ(gPlanSettings.currentScale, 150.0f);
    gCalqueTable.count = 0;
    gCurrentCalque.current = 0;
}

namespace {

// The calque combo's lines, the selected one marked "*".
std::vector<std::string> ComboLines()
{
    plat::Toolbar* toolbar = ViewerToolbar();
    std::vector<std::string> lines;
    for (int32_t i = 0; i < plat::ToolComboCount(toolbar); ++i)
        lines.push_back((i == plat::ToolComboSelection(toolbar) ? "*" : "") +
                        plat::ToolComboText(toolbar, i));
    return lines;
}

int32_t ListedCalques()
{
    int32_t listed = 0;
    for (int32_t i = 1; i <= std::clamp(gCalqueTable.count, 0, kMaxCalques); ++i)
        listed += gCalqueTable.unlisted[i] == 0 ? 1 : 0;
    return listed;
}

// The plan shows its second calque, as its file says.
const std::vector<std::string> kPlanCalques = {"Structure", "*Ouvertures", "Phasage"};
const std::vector<std::string> kNoCalque = {"*--"};

}  // namespace

// The calque combo lists the calques of what is on show after every way a
// plan, a proposal's view or an empty sheet comes on show: a plan from the
// list, a proposal as read (its views come from the list 100 ms later), its
// first view, a view chosen, a proposal that cannot be read, and a playlist's
// entries. The demo proposal's views are of a cell whose file brings calques
// of its own: a view lists none all the same.
TEST_F(WindowCommands, TheCalqueListShowsTheCalquesOfWhatIsOnShow)
{
    CopyDemoPlans();
    const std::string plan = Data("TALV/PLANS/Calques.KRD").string();
    fixtures::WriteFile(plan, fixtures::WritePlanBinary(fixtures::ThreeCalquePlan()));
    fixtures::WriteFile(Data("TALV/BETON/B010042_03.KRD"),
                        fixtures::WriteCellBinary(fixtures::ThreeCalquePlan()));
    fixtures::WriteFile(Data("LISTE.INI"),
                        "[Global]\r\nNb=2\r\n[File0]\r\nFichierSource=Calques.KRD\r\nTypeInfo=3\r\n"
                        "[File1]\r\nFichierSource=H010042_01.HAB\r\nTypeInfo=1\r\nCellule=3\r\nPhase=2\r\n");
    const auto openPlan = [&] {
        plat::ScriptFileChoice(std::vector<std::string>{plan});
        gFileList.currentFile.clear();
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadPlans);
        ASSERT_TRUE(guitest::WaitUntil([&] { return gFileList.currentFile == plan; }));
    };
    const auto readProposal = [](const char* number) {
        return [number] {
            plat::ScriptedDialogs dialogs;
            dialogs.Add([number](plat::Window* d) { TypeAndOk(d, "01/0042", number); });
            plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadProposition);
        };
    };
    const auto firstView = [] {
        ASSERT_TRUE(guitest::WaitUntil([] { return gCurrentCalque.current == 1; }));
        EXPECT_EQ(ListedCalques(), 3) << "the view's cell brings its calques";
    };
    const auto chooseView = [] {
        plat::ListBoxSetSelection(PlanListWindow(), kPlanListBox, 2);
        plat::SendMessage(PlanListWindow(), plat::kMsgCommand, kPlanListBox, plat::kNotifySelChange);
        EXPECT_EQ(gCurrentCalque.current, 3);
    };
    const auto playlistEntry = [&](int32_t n) {
        return [&, n] {
            if (n == 0)
                LoadPlaylist(Data("LISTE.INI").string());
            else
                OpenPlaylistEntry(n);
            ASSERT_EQ(gPlaylist.current, n);
        };
    };
    struct Sequence {
        const char* what;
        std::vector<std::function<void()>> steps;
        std::vector<std::string> lines;
    };
    const Sequence sequences[] = {
        {"a plan", {openPlan}, kPlanCalques},
        {"a proposal as read", {openPlan, readProposal("1")}, kNoCalque},
        {"its first view", {openPlan, readProposal("1"), firstView}, kNoCalque},
        {"a view chosen", {openPlan, readProposal("1"), firstView, chooseView}, kNoCalque},
        {"a proposal without a file", {openPlan, readProposal("9")}, kNoCalque},
        {"the plan after a view", {openPlan, readProposal("1"), firstView, openPlan}, kPlanCalques},
        {"a playlist's plan", {readProposal("1"), firstView, playlistEntry(0)}, kPlanCalques},
        {"a playlist's view", {playlistEntry(0), playlistEntry(1)}, kNoCalque},
        {"the playlist's plan again", {playlistEntry(0), playlistEntry(1), playlistEntry(0)}, kPlanCalques},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.what);
        for (const auto& step : sequence.steps) step();
        EXPECT_EQ(ComboLines(), sequence.lines);
        ClearPlaylist();
    }
}

// A line of a calque list made for another sheet reaches no calque: chosen on
// a proposal's view, "Phasage" leaves the view, its title lines and the
// phased display as they were, and the list is made again for the view; the
// same line chosen on the plan it was made for shows that calque.
TEST_F(WindowCommands, AStaleCalqueLineChangesNothing)
{
    CopyDemoPlans();
    const std::string plan = Data("TALV/PLANS/Calques.KRD").string();
    fixtures::WriteFile(plan, fixtures::WritePlanBinary(fixtures::ThreeCalquePlan()));
    const auto pickPhasing = [] {
        plat::Toolbar* toolbar = ViewerToolbar();
        plat::ToolComboReset(toolbar);
        plat::ToolComboAdd(toolbar, "Structure", 0);
        plat::ToolComboAdd(toolbar, "Phasage", 2);
        plat::ToolComboSelectAsUser(toolbar, 1);
        Pump();
    };

    OpenPlan(plan.c_str(), static_cast<int32_t>(plan.size()), -1, 0);
    pickPhasing();
    EXPECT_EQ(gCurrentCalque.current, 2);
    EXPECT_EQ(gPlanFlags.phasedDisplay, 1);
    EXPECT_EQ(std::string(gCartoucheFields.designation2, 7), "Phase 2");

    {
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042", "1"); });
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadProposition);
    }
    ASSERT_TRUE(guitest::WaitUntil([] { return gCurrentCalque.current == 1; }));
    const auto titles = [] {
        return std::string(gCartoucheFields.designation1, sizeof gCartoucheFields.designation1) +
               std::string(gCartoucheFields.designation2, sizeof gCartoucheFields.designation2);
    };
    const std::string viewTitles = titles();
    const int32_t phased = gPlanFlags.phasedDisplay;
    const float scale = gPlanSettings.currentScale;
    pickPhasing();
    EXPECT_EQ(gCurrentCalque.current, 1);
    EXPECT_EQ(gPlanFlags.phasedDisplay, phased);
    EXPECT_EQ(titles(), viewTitles);
    EXPECT_FLOAT_EQ(gPlanSettings.currentScale, scale);
    EXPECT_EQ(ComboLines(), kNoCalque);
}

TEST_F(WindowCommands, CheckButtonsFollowTheFlagsAndClicksReachTheProcedure)
{
    plat::Toolbar* toolbar = ViewerToolbar();
    gModeRecord.folderMode = 0;
    UpdateToolbar();
    EXPECT_FALSE(plat::ToolButtonChecked(toolbar, kCmdFolderMode));
    EXPECT_EQ(plat::QueuedMessageCount(), 0u);
    plat::ClickToolButton(toolbar, kCmdFolderMode);
    Pump();
    EXPECT_EQ(gModeRecord.folderMode, 1);
    EXPECT_TRUE(plat::ToolButtonChecked(toolbar, kCmdFolderMode));
    EXPECT_EQ(gFileList.listMode, 'H');
    plat::ClickToolButton(toolbar, kCmdFolderMode);
    Pump();
    EXPECT_EQ(gModeRecord.folderMode, 0);
    EXPECT_FALSE(plat::ToolButtonChecked(toolbar, kCmdFolderMode));
}

TEST_F(WindowCommands, FolderModeToggleLeavesNoPlanToPrintDeleteOrCopy)
{
    // A plan on show from a list, then the toggle: the emptied list has no plan.
    Plan("TALV/BETON/B010042_01.KRD");
    ASSERT_EQ(BuildFileList(Data("TALV/BETON").string(), "*.KRD"), 1);
    ShowPlanList();
    ASSERT_TRUE(ListOpened());
    plat::Toolbar* toolbar = ViewerToolbar();
    ASSERT_TRUE(plat::ToolButtonEnabled(toolbar, kCmdDeleteCurrent));
    for (int round = 0; round < 2; ++round) {
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdFolderMode);
        Pump();
        EXPECT_EQ(gFileList.shownCount, 0);
        for (int32_t command : {3007, 3011, 3013, 3014, 3015})
            EXPECT_FALSE(plat::ToolButtonEnabled(toolbar, command)) << command << " round " << round;
    }
}

TEST_F(WindowCommands, StudyNumberListsItsPlansWhateverTheCase)
{
    Plan("TALV/BETON/B010042_1.KRD");
    Plan("TALV/BETON/B010042_2.krd");
    Plan("TALV/BETON/B010043_1.KRD");
    Plan("TALV/BETON/B010042.KRD");
    plat::ScriptedDialogs dialogs;
    dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042"); });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadEtude);
    EXPECT_EQ(dialogs.Titles(), std::vector<std::string>{"Chargement d'une \xC3\xA9tude"});
    ASSERT_NE(PlanListWindow(), nullptr);
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"B010042_1.KRD", "B010042_2.krd"}));
    EXPECT_EQ(gFileList.listMode, 'P');
    ASSERT_TRUE(ListOpened());
    EXPECT_EQ(fs::path(gFileList.currentFile).filename(), "B010042_1.KRD");
    EXPECT_TRUE(plat::ToolButtonEnabled(ViewerToolbar(), kCmdCopy));
    EXPECT_TRUE(plat::ToolButtonEnabled(ViewerToolbar(), kCmdDeleteList));

    // The list sits against the right edge of the main window.
    const plat::Rect main = plat::GetWindowRect(gShell.mainWindow);
    const plat::Rect list = plat::GetWindowRect(PlanListWindow());
    EXPECT_EQ(list.x + list.width, main.x + main.width - 2);

    // Choosing another entry opens it.
    plat::ListBoxSetSelection(PlanListWindow(), kPlanListBox, 1);
    OpenListEntry(-1);
    EXPECT_EQ(fs::path(gFileList.currentFile).filename(), "B010042_2.krd");
}

// The user picks entries in the list window with the keyboard and the mouse,
// as real input on the display: each pick opens its plan.
TEST_F(WindowCommands, KeysAndClicksInTheListOpenTheirPlan)
{
    for (const char* name : {"B010042_1.KRD", "B010042_2.KRD", "B010042_3.KRD", "B010042_4.KRD"})
        Plan(std::string("TALV/BETON/") + name);
    ASSERT_EQ(BuildFileList(Data("TALV/BETON").string(), "*.KRD"), 1);
    gFileList.listMode = 'P';
    ShowPlanList();
    ASSERT_TRUE(ListOpened());
    const auto opened = [](const char* name) {
        return guitest::WaitUntil([name] { return fs::path(gFileList.currentFile).filename() == name; });
    };
    EXPECT_TRUE(opened("B010042_1.KRD"));
    GtkWidget* widget = plat::DialogItem(PlanListWindow(), kPlanListBox);
    ASSERT_TRUE(widget != nullptr && GTK_IS_TREE_VIEW(widget));
    GtkTreeView* view = GTK_TREE_VIEW(widget);
    ASSERT_TRUE(guitest::WaitUntil([&] { return gtk_widget_get_mapped(widget); }));

    // A click on the third row, where it is on the screen.
    GtkTreePath* third = gtk_tree_path_new_from_indices(2, -1);
    GdkRectangle cell{};
    gtk_tree_view_get_cell_area(view, third, nullptr, &cell);
    gtk_tree_path_free(third);
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_tree_view_get_bin_window(view), &x, &y);
    fixtures::Xdo("mousemove " + std::to_string(x + 10) + " " + std::to_string(y + cell.y + cell.height / 2) +
                  " click 1");
    EXPECT_TRUE(opened("B010042_3.KRD"));
    // The arrow keys move the choice on from the entry clicked.
    fixtures::Xdo("key Down");
    EXPECT_TRUE(opened("B010042_4.KRD"));
    EXPECT_EQ(ListSelection(), 3);
    // A choice made from code opens nothing by itself.
    plat::ListBoxSetSelection(PlanListWindow(), kPlanListBox, 0);
    Pump();
    EXPECT_EQ(fs::path(gFileList.currentFile).filename(), "B010042_4.KRD");
    EXPECT_EQ(ListSelection(), 0);
}

TEST_F(WindowCommands, FolderModeListsTheConcreteFolderOfTheChosenStudy)
{
    Plan("TALV/Dossiers/Etude 7/BETON/niveau 1.KRD");
    Plan("TALV/Dossiers/Etude 7/BETON/niveau 2.krd");
    gModeRecord.folderMode = 1;
    plat::ScriptFolderChoice(Data("TALV/Dossiers/Etude 7").string());
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadEtude);
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"niveau 1.KRD", "niveau 2.krd"}));
    EXPECT_EQ(gFolderRecord.studyFolder, Data("TALV/Dossiers/Etude 7").string() + "/");
    // A cancelled browser, or a study without plans, lists nothing new and
    // keeps the study of the list.
    fs::create_directories(Data("TALV/Dossiers/Etude 8/BETON"));
    for (const std::optional<std::string>& chosen :
         {std::optional<std::string>(), std::optional<std::string>(Data("TALV/Dossiers/Etude 8").string())}) {
        SCOPED_TRACE(chosen.value_or("cancelled"));
        boxes_.Clear();
        plat::ScriptFolderChoice(chosen);
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadEtude);
        EXPECT_EQ(ListEntries().size(), 2u);
        EXPECT_EQ(gFolderRecord.studyFolder, Data("TALV/Dossiers/Etude 7").string() + "/");
        EXPECT_EQ(boxes_.Shown().size(), chosen ? 1u : 0u);
    }
}

TEST_F(WindowCommands, BadNumbersKeepTheDialogOpenWithTheirMessage)
{
    for (const char* bad : {"1/0042", "01-0042", "0a/0042"}) {
        boxes_.Clear();
        plat::ScriptedDialogs dialogs;
        dialogs.Add([bad](plat::Window* d) { TypeAndOk(d, bad); });
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadCommande);
        ASSERT_EQ(boxes_.Shown().size(), 1u) << bad;
        EXPECT_EQ(boxes_.Shown()[0].text, "Format aa/eeee");
        EXPECT_EQ(boxes_.Shown()[0].caption, "Erreur");
        EXPECT_EQ(PlanListWindow(), nullptr);
    }
    {
        boxes_.Clear();
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* d) { TypeAndOk(d, "AB"); });
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadStandards);
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].text, "3 caract\xC3\xA8res!");
    }
    {
        boxes_.Clear();
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042", "1x"); });
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadProposition);
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].text.substr(0, 18), "Format de l'\xC3\xA9tude");
    }
}

TEST_F(WindowCommands, ProposalNumberNamesItsFileAndAnUnreadProposalListsNothing)
{
    {
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042", "0"); });
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadProposition);
        EXPECT_EQ(dialogs.Titles(), std::vector<std::string>{"Chargement d'une proposition"});
        // No such proposal: it is told with its file; nothing is read, no list
        // opens, and no file is on show.
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].text, "Pas de fichier!\n\n" + Data("TALV/HABI/H010042_00.HAB").string() +
                                              "\n\n" + std::strerror(ENOENT));
        EXPECT_EQ(gPlanIdentity.proposalNumber, 0);
        EXPECT_EQ(PlanListWindow(), nullptr);
        EXPECT_EQ(gFileList.currentFile, "");
        EXPECT_EQ(gPlanIdentity.fileName[0], '%');
    }
    // The demo's proposal lists its views, one line per cell and phase.
    fs::create_directories(Data("TALV/HABI"));
    fs::copy_file(fs::path(KORVANE_SOURCE_DIR) / "samples/TALV/HABI/H010042_01.HAB",
                  Data("TALV/HABI/H010042_01.HAB"), fs::copy_options::overwrite_existing);
    plat::ScriptedDialogs dialogs;
    dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042", "1"); });
    boxes_.Clear();
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadProposition);
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(gPlanIdentity.proposalNumber, 1);
    EXPECT_EQ(gFileList.currentFile, Data("TALV/HABI/H010042_01.HAB").string());
    EXPECT_EQ(std::string(gPlanIdentity.fileName, 3), gFileList.currentFile.substr(0, 3));
    ASSERT_EQ(gFileList.strings.size(), 4u);
    EXPECT_EQ(gFileList.strings[2], "Cel : 003, Pha : 02");
    EXPECT_NE(PlanListWindow(), nullptr);
}

// The main window's picture as it stands.
std::vector<uint32_t> ShownPixels()
{
    cairo_surface_t* buffer = plat::WindowBackBuffer(gShell.mainWindow);
    std::vector<uint32_t> pixels;
    if (buffer == nullptr) return pixels;
    cairo_surface_flush(buffer);
    const unsigned char* data = cairo_image_surface_get_data(buffer);
    const int stride = cairo_image_surface_get_stride(buffer);
    const int width = cairo_image_surface_get_width(buffer);
    const int height = cairo_image_surface_get_height(buffer);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x] &
                             0xFFFFFF);
    return pixels;
}

// The same once every message is handled and the whole window painted again.
std::vector<uint32_t> RepaintedPixels()
{
    Pump();
    plat::InvalidateWindow(gShell.mainWindow, true);
    plat::UpdateAllWindows();
    return ShownPixels();
}

// The pixels in which two pictures of the same size differ.
long PixelsApart(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size()) return -1;
    long apart = 0;
    for (size_t i = 0; i < a.size(); ++i) apart += a[i] != b[i] ? 1 : 0;
    return apart;
}

// A proposal is drawn on its own sheet as soon as it is read, whatever was on
// show before: a plan on a much larger sheet (A1 at 1:200), or a proposal that
// could not be read, which itself shows the sheet it shows after a start.
TEST_F(WindowCommands, AProposalIsDrawnOnItsOwnSheetWhateverWasShownBefore)
{
    const std::vector<uint32_t> started = RepaintedPixels();
    fs::create_directories(Data("TALV/HABI"));
    fs::copy_file(fs::path(KORVANE_SOURCE_DIR) / "samples/TALV/HABI/H010042_01.HAB",
                  Data("TALV/HABI/H010042_01.HAB"));
    fixtures::WriteFile(Data("TALV/HABI/H010042_05.HAB"), "");
    fixtures::PlanDesc large = fixtures::SamplePlan();
    large.paperFormat = 1;  // A1
    large.scale = 200;
    large.scaleFactor = 200.0f;
    const std::string plan = Data("TALV/BETON/B010042_09.KRD").string();
    fixtures::WriteFile(plan, fixtures::WritePlanBinary(large));
    const auto openPlan = [&] {
        OpenPlan(plan.c_str(), static_cast<int32_t>(plan.size()), -1, 0);
        ASSERT_EQ(gPlanSettings.paperFormat, 1);
    };
    const auto loadProposal = [&](const char* number) {
        boxes_.Clear();
        plat::ScriptedDialogs dialogs;
        dialogs.Add([number](plat::Window* d) { TypeAndOk(d, "01/0042", number); });
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadProposition);
        // As read, before the list opens its first entry (100 ms later); then
        // long enough for it to be opened.
        std::vector<uint32_t> shown = ShownPixels();
        guitest::WaitUntil([] { return false; }, 400);
        ClosePlanList();
        return shown;
    };
    const auto restart = [&] {
        app_.ExitInstance();
        SetUp();
    };

    // Each alone, in a program just started.
    const std::vector<uint32_t> emptyAlone = loadProposal("5");
    EXPECT_EQ(gPlanIdentity.proposalNumber, 0);
    restart();
    const std::vector<uint32_t> alone = loadProposal("1");
    ASSERT_EQ(gPlanIdentity.proposalNumber, 1);
    ASSERT_GT(PixelsApart(alone, started), 1000);  // the proposal's sheet shows

    openPlan();
    ASSERT_GT(PixelsApart(RepaintedPixels(), alone), 1000);
    EXPECT_EQ(PixelsApart(loadProposal("1"), alone), 0) << "after the A1 plan";

    openPlan();
    EXPECT_EQ(PixelsApart(loadProposal("5"), emptyAlone), 0) << "the empty proposal after the A1 plan";
    EXPECT_EQ(PixelsApart(loadProposal("1"), alone), 0) << "after the empty proposal";
}

// An empty proposal file says once that it cannot be read, by its number or
// chosen in a study folder, and lists no view.
TEST_F(WindowCommands, AnEmptyProposalTellsOnce)
{
    fixtures::WriteFile(Data("TALV/HABI/H010042_05.HAB"), "");
    for (int32_t folderMode : {0, 1}) {
        SCOPED_TRACE(folderMode);
        gModeRecord.folderMode = folderMode;
        boxes_.Clear();
        plat::ScriptedDialogs dialogs;
        if (folderMode == 0)
            dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042", "5"); });
        else
            plat::ScriptFileChoice(std::vector<std::string>{Data("TALV/HABI/H010042_05.HAB").string()});
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadProposition);
        guitest::WaitUntil([] { return false; }, 400);  // a list of one entry opens it after 100 ms
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].text.substr(0, 42), "Une erreur est survenue lors de la lecture");
        EXPECT_EQ(gPlanIdentity.proposalNumber, 0);
        EXPECT_EQ(PlanListWindow(), nullptr);
    }
}

// A proposal number without a file is told with the file looked for, and
// leaves the sheet as a proposal file that cannot be read leaves it. The list
// of the views of the proposal read before goes with its window; a list of
// plan files stays.
TEST_F(WindowCommands, AMissingProposalIsToldAndLeavesTheSheetAsAFailedRead)
{
    CopyDemoPlans();
    const std::string number = Data("TALV/HABI/H010042_09.HAB").string();
    const auto load = [&](const char* proposal) {
        boxes_.Clear();
        plat::ScriptedDialogs dialogs;
        dialogs.Add([proposal](plat::Window* d) { TypeAndOk(d, "01/0042", proposal); });
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadProposition);
        return RepaintedPixels();
    };
    const struct {
        const char* what;
        bool there;  // H010042_09.HAB, a folder: a file that cannot be read at all
        std::string told;
    } cases[] = {
        {"no file", false, "Pas de fichier!\n\n" + number + "\n\n" + std::strerror(ENOENT)},
        {"a file that cannot be read", true,
         "Une erreur est survenue lors de la lecture\n\n" + number + "\n\n" + std::strerror(EISDIR)},
    };
    std::vector<std::vector<uint32_t>> sheets;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.there) fs::create_directories(number);
        load("1");
        ASSERT_EQ(ListEntries().size(), 3u);
        sheets.push_back(load("9"));
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].text, c.told);
        EXPECT_EQ(gPlanIdentity.proposalNumber, 0);
        EXPECT_EQ(gFileList.currentFile, "");
        EXPECT_EQ(PlanListWindow(), nullptr);
        EXPECT_TRUE(gFileList.strings.empty());
    }
    EXPECT_EQ(PixelsApart(sheets[0], sheets[1]), 0);

    fs::remove_all(number);
    plat::ScriptedDialogs dialogs;
    dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042"); });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadEtude);
    const std::vector<std::string> plans = ListEntries();
    ASSERT_EQ(plans.size(), 3u);
    load("9");
    EXPECT_EQ(ListEntries(), plans);
    EXPECT_EQ(gFileList.strings.size(), 4u);
}

// A proposal asked for by its number that cannot be read is told in one box
// naming the file and the true cause: whether the file is missing, its folder
// is a file or cannot be read, or the file is a folder, cannot be opened or
// holds no proposal. The proposal read whole is told nothing.
TEST_F(WindowCommands, AProposalNotReadIsToldOnceWithItsFileAndCause)
{
    const fs::path habi = Data("TALV/HABI");
    const std::string file = (habi / "H010042_01.HAB").string();
    const std::string sample =
        fixtures::ReadFile(fs::path(KORVANE_SOURCE_DIR) / "samples/TALV/HABI/H010042_01.HAB");
    const std::string noFile = "Pas de fichier!\n\n" + file + "\n\n";
    const std::string notRead = "Une erreur est survenue lors de la lecture\n\n" + file;
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string told;  // empty: no box
    };
    std::vector<Case> cases = {
        {"read whole", [&] { fixtures::WriteFile(file, sample); }, ""},
        {"no file", [&] { fs::create_directories(habi); }, noFile + std::strerror(ENOENT)},
        {"its folder a file", [&] { fixtures::WriteFile(habi, "HABI"); }, noFile + std::strerror(ENOTDIR)},
        {"a folder in its place", [&] { fs::create_directories(file); },
         notRead + "\n\n" + std::strerror(EISDIR)},
        {"its head cut short", [&] { fixtures::WriteFile(file, sample.substr(0, 60)); },
         notRead + "\n\nErreur lecture Datas"},
    };
    cases.push_back({"its folder unreadable",
                     [&] {
                         fixtures::WriteFile(file, sample);
                         fs::permissions(habi, fs::perms::none);
                     },
                     noFile + std::strerror(EACCES)});
    cases.push_back({"the file unreadable",
                     [&] {
                         fixtures::WriteFile(file, sample);
                         fs::permissions(file, fs::perms::none);
                     },
                     notRead + "\n\n" + std::strerror(EACCES)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (fs::is_directory(habi)) fs::permissions(habi, fs::perms::owner_all);
        fs::remove_all(habi);
        c.make();
        boxes_.Clear();
        {
            // The modes hold as for any user, root included.
            fixtures::PermissionsHoldForRoot asAUser;
            ASSERT_TRUE(asAUser.Holding());
            plat::ScriptedDialogs dialogs;
            dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042", "1"); });
            plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadProposition);
        }
        std::vector<std::string> told;
        for (const auto& box : boxes_.Shown()) told.push_back(box.text);
        EXPECT_EQ(told, c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told});
        EXPECT_EQ(gPlanIdentity.proposalNumber != 0, c.told.empty());
        ClosePlanList();
    }
    fs::permissions(habi, fs::perms::owner_all);
}

// A proposal that is not read, beside a study's list of plans, leaves the
// sheet without a file: the file commands are disabled and, sent all the same,
// delete, copy and name nothing; the list keeps every plan, every file stays,
// and the margin names no file. The plan chosen from the list afterwards is
// the file on show again.
TEST_F(WindowCommands, AProposalNotReadLeavesNoFileForTheFileCommands)
{
    const std::string proposal = Data("TALV/HABI/H010042_09.HAB").string();
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"no file", [] {}},
        {"a file that cannot be read", [&] { fixtures::WriteFile(proposal, "Compte rendu de chantier\n"); }},
        {"a folder", [&] { fs::create_directories(proposal); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CopyDemoPlans();
        fs::remove_all(proposal);
        c.make();
        const bool there = fs::exists(proposal);
        {
            plat::ScriptedDialogs dialogs;
            dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042"); });
            plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadEtude);
            ASSERT_TRUE(ListOpened());
        }
        const std::vector<std::string> plans = ListEntries();
        ASSERT_EQ(plans.size(), 3u);
        plat::ListBoxSetSelection(PlanListWindow(), kPlanListBox, 1);
        OpenListEntry(-1);
        const std::string onShow = gFileList.currentFile;
        ASSERT_EQ(fs::path(onShow).filename(), plans[1]);
        {
            boxes_.Clear();
            // The sheet drawn at once, not only a later redraw, names no file.
            fixtures::RecordingDevice drawn;
            plat::ScriptedDialogs dialogs;
            dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042", "9"); });
            plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadProposition);
            ASSERT_EQ(boxes_.Shown().size(), 1u);
            const std::vector<fixtures::DrawnPrimitive> texts = drawn.OfKind(fixtures::DrawnPrimitive::Text);
            EXPECT_FALSE(texts.empty());
            for (const fixtures::DrawnPrimitive& t : texts)
                EXPECT_EQ(t.text.find("H010042_09"), std::string::npos) << t.text;
        }
        EXPECT_EQ(gFileList.currentFile, "");
        EXPECT_EQ(gPlanIdentity.fileName[0], '%');  // the margin prints no path
        plat::Toolbar* toolbar = ViewerToolbar();
        for (int32_t command : {kCmdPrintCurrent, kCmdDeleteCurrent, kCmdRename, kCmdCopy, kCmdDxfCurrent})
            EXPECT_FALSE(plat::ToolButtonEnabled(toolbar, command)) << command;
        EXPECT_TRUE(plat::ToolButtonEnabled(toolbar, kCmdDeleteList));

        boxes_.Clear();
        boxes_.Answer(plat::kIdYes);
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDeleteCurrent);
        plat::ScriptSaveFileChoice(Data("copies/H").string());
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
        // A copy that took the answer makes the destination's folder.
        const bool asked = fs::exists(Data("copies"));
        EXPECT_FALSE(asked) << plat::LastSaveFileRequest().initialPath << " under "
                            << plat::LastSaveFileRequest().pattern;
        EXPECT_TRUE(boxes_.Shown().empty());
        EXPECT_EQ(fs::exists(proposal), there);
        EXPECT_EQ(ListEntries(), plans);
        for (const std::string& plan : plans) EXPECT_TRUE(fs::exists(Data("TALV/BETON") / plan)) << plan;

        // A plan of the list is on show again: the copy asks for its name (the
        // answer scripted above is still waiting) and copies it, and the
        // deletion takes only it.
        OpenListEntry(-1);
        ASSERT_EQ(gFileList.currentFile, onShow);
        EXPECT_TRUE(plat::ToolButtonEnabled(toolbar, kCmdDeleteCurrent));
        if (!asked) {
            plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
            EXPECT_EQ(plat::LastSaveFileRequest().pattern, "*.KRD");
            EXPECT_EQ(fixtures::ReadFile(Data("copies/H.KRD")), fixtures::ReadFile(onShow));
        }
        boxes_.Clear();
        boxes_.Answer(plat::kIdYes);
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDeleteCurrent);
        ASSERT_FALSE(boxes_.Shown().empty());
        EXPECT_NE(boxes_.Shown()[0].text.find(plans[1]), std::string::npos);
        EXPECT_FALSE(fs::exists(Data("TALV/BETON") / plans[1]));
        EXPECT_EQ(ListEntries(), (std::vector<std::string>{plans[0], plans[2]}));
        EXPECT_EQ(fs::exists(proposal), there);
        ClosePlanList();
        fs::remove_all(Data("TALV"));
        fs::remove_all(Data("copies"));
    }
}

TEST_F(WindowCommands, OrderAndStandardPrefixListTheirFolders)
{
    Plan("TALV/COMMANDE/010042_7.KRD");
    Plan("TALV/PlansStandards/ABC-1.KRD");
    Plan("TALV/PlansStandards/ABD-1.KRD");
    plat::ScriptedDialogs dialogs;
    dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042"); });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadCommande);
    EXPECT_EQ(ListEntries(), std::vector<std::string>{"010042_7.KRD"});
    dialogs.Add([](plat::Window* d) { TypeAndOk(d, "abc"); });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadStandards);
    EXPECT_EQ(ListEntries(), std::vector<std::string>{"ABC-1.KRD"});
}

TEST_F(WindowCommands, NoMatchingFileKeepsThePreviousList)
{
    // A real (empty) plan, so that opening the listed file shows no message of its own.
    Plan("TALV/BETON/B010042_1.KRD");
    fixtures::WriteFile(Data("TALV/BETON/B010042_1.KRD"), fixtures::WritePlanBinary(fixtures::PlanDesc()));
    plat::ScriptedDialogs dialogs;
    dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042"); });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadEtude);
    ASSERT_EQ(ListEntries().size(), 1u);
    boxes_.Clear();
    dialogs.Add([](plat::Window* d) { TypeAndOk(d, "02/0001"); });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadEtude);
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].text, "Pas de fichier!\n\n" + Data("TALV/BETON").string());
    EXPECT_EQ(ListEntries().size(), 1u);
}

// Messages name the file or folder they are about, and the cause where the
// message itself does not say it.
TEST_F(WindowCommands, MessagesNameTheFileAndTheCause)
{
    Plan("TALV/PLANS/A.KRD");
    fs::create_directories(Data("TALV/vide"));
    const std::string plan = Data("TALV/PLANS/A.KRD").string();
    const std::string nowhere = Data("TALV/absent").string();
    const struct {
        const char* name;
        std::function<void()> act;
        std::string text;
    } cases[] = {
        {"empty folder", [&] { BuildFileList(Data("TALV/vide").string(), "*.KRD"); },
         "Pas de fichier!\n\n" + Data("TALV/vide").string()},
        {"missing folder", [&] { BuildFileList(nowhere, "*.KRD"); },
         "Pas de fichier!\n\n" + nowhere + "\n\n" + std::strerror(ENOENT)},
        {"copy onto itself",
         [&] {
             // The plan's own name, which the dialog asked about (another
             // spelling is asked about first: CopyCreatesFoldersAndRefusesItself).
             gFileList.currentFile = plan;
             plat::ScriptSaveFileChoice(plan);
             plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
         },
         "Une erreur s'est produite lors de la copie du fichier!\n\n" + plan +
             "\n\nLe fichier destination est le fichier source : rien n'a \xC3\xA9t\xC3\xA9 copi\xC3\xA9."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.Clear();
        c.act();
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].text, c.text);
    }
    EXPECT_EQ(fixtures::ReadFile(Data("TALV/PLANS/A.KRD")), "plan");
}

// A plan in a folder of every kind of name, the plan named alike: removed, it
// is named by its letters in the drawing layer's box that says so, whichever
// form its name is given in. Its copy proposes the plan
// itself by its bytes; that name left as the chooser shows it is the plan,
// which is not copied onto itself; a name chosen receives the copy.
TEST_F(WindowCommands, EveryNameIsToldAndCopiedAsItIs)
{
    for (const fixtures::FileNameCase& c : fixtures::FileNameCases()) {
        SCOPED_TRACE(c.shown);
        const fs::path folder = Data("TALV/" + c.onDisk);
        const std::string plan = (folder / (c.onDisk + ".KRD")).string();
        const std::string shown = Data("TALV/" + c.shown + "/" + c.shown + ".KRD").string();
        for (const std::string& form : {plan, plat::TextFromFileName(plan)}) {
            boxes_.Clear();
            OpenPlan(form.c_str(), static_cast<int32_t>(form.size()), -1, 0);
            ASSERT_EQ(boxes_.Shown().size(), 1u);
            EXPECT_EQ(boxes_.Shown()[0].text, "Ce fichier n existe pas\n\n" + shown);
        }

        Plan("TALV/" + c.onDisk + "/" + c.onDisk + ".KRD");
        gFileList.currentFile = plan;
        boxes_.Clear();
        plat::ScriptSaveFileChoice(std::nullopt);
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
        EXPECT_EQ(plat::LastSaveFileRequest().initialPath, plan);
        // The program asks before the plan that name stands for is replaced: agreed.
        boxes_.Answer(plat::kIdYes);
        plat::ScriptSaveFileChoice((folder / (c.shown + ".KRD")).string());
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
        ASSERT_FALSE(boxes_.Shown().empty());
        EXPECT_NE(boxes_.Shown().back().text.find("rien n'a \xC3\xA9t\xC3\xA9 copi\xC3\xA9"),
                  std::string::npos);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
        EXPECT_EQ(fixtures::ReadFile(plan), "plan");

        boxes_.Clear();
        const fs::path copy = Data("TALV/copies") / (c.shown + ".KRD");
        plat::ScriptSaveFileChoice(copy.string());
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
        EXPECT_EQ(fixtures::ReadFile(copy), "plan");
        for (const auto& box : boxes_.Shown()) ADD_FAILURE() << box.text;
    }
}

// Names that differ only by case and names that are not UTF-8: the list shows
// each readably, and opening or deleting an entry acts on that very file.
TEST_F(WindowCommands, EveryListedNameActsOnItsOwnFile)
{
    const std::vector<std::string> onDisk = {"B010042_01.KRD", "b010042_01.krd", "B010042_\xE9.KRD",
                                             "B010042_\xFF\xFE.KRD"};
    for (const std::string& name : onDisk) Plan("TALV/BETON/" + name);
    plat::ScriptedDialogs dialogs;
    dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042"); });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadEtude);
    ASSERT_TRUE(ListOpened());
    EXPECT_EQ(ListEntries(),
              (std::vector<std::string>{"B010042_01.KRD", "b010042_01.krd", "B010042_\xC3\xA9.KRD",
                                        "B010042_\xC3\xBF\xC3\xBE.KRD"}));
    for (size_t i = 0; i < onDisk.size(); ++i) {
        boxes_.Clear();
        plat::ListBoxSetSelection(PlanListWindow(), kPlanListBox, static_cast<int32_t>(i));
        OpenListEntry(-1);
        EXPECT_EQ(fs::path(gFileList.currentFile).filename(), onDisk[i]);
        for (const auto& box : boxes_.Shown()) EXPECT_NE(box.text, "Ce fichier n existe pas") << i;
    }

    // Delete the lower-case twin: the upper-case file stays.
    plat::ListBoxSetSelection(PlanListWindow(), kPlanListBox, 1);
    OpenListEntry(-1);
    boxes_.Clear();
    boxes_.Answer(plat::kIdYes);
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDeleteCurrent);
    EXPECT_TRUE(fs::exists(Data("TALV/BETON/B010042_01.KRD")));
    EXPECT_FALSE(fs::exists(Data("TALV/BETON/b010042_01.krd")));
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"B010042_01.KRD", "B010042_\xC3\xA9.KRD",
                                                       "B010042_\xC3\xBF\xC3\xBE.KRD"}));

    // The entries after it still name their own files.
    plat::ListBoxSetSelection(PlanListWindow(), kPlanListBox, 2);
    OpenListEntry(-1);
    EXPECT_EQ(fs::path(gFileList.currentFile).filename(), onDisk[3]);
    boxes_.Clear();
    boxes_.Answer(plat::kIdYes);
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDeleteList);
    for (const std::string& name : onDisk) EXPECT_FALSE(fs::exists(Data("TALV/BETON/" + name))) << name;
}

TEST_F(WindowCommands, OneChosenPlanOpensFromAOneEntryList)
{
    Plan("TALV/PLANS/Seul.KRD");
    plat::ScriptFileChoice(std::vector<std::string>{Data("TALV/PLANS/Seul.KRD").string()});
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadPlans);
    const plat::FileChooserRequest request = plat::LastFileChooserRequest();
    EXPECT_EQ(request.title, "S\xC3\xA9lection des plans...");
    EXPECT_EQ(request.pattern, "*.KRD");
    EXPECT_TRUE(request.multiple);
    EXPECT_EQ(ListEntries(), std::vector<std::string>{"Seul.KRD"});
    EXPECT_EQ(gFileList.plansFolder, Data("TALV/PLANS").string());
    ASSERT_TRUE(ListOpened());
    EXPECT_EQ(gFileList.currentFile, Data("TALV/PLANS/Seul.KRD").string());
    EXPECT_EQ(plat::CaselessGlob("*.KRD"), "*.[kK][rR][dD]");
}

// A "Charger des plans" cancelled, or answered with no file, leaves the list
// as it was: a row still opens its own plan, and the list's print, DXF export
// and deletion act on every row shown, as before that load.
TEST_F(WindowCommands, ACancelledLoadOfPlansLeavesTheListAsItWas)
{
    CopyDemoPlans();
    plat::ChooseFilePrinter();
    const std::vector<std::string> plans = {Data("TALV/PLANS/Pot 40x40.KRD").string(),
                                            Data("TALV/PLANS/Tilleuls R+1.KRD").string()};
    plat::ScriptFileChoice(plans);
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadPlans);
    ASSERT_TRUE(ListOpened());
    const std::vector<std::string> rows = {"Pot 40x40.KRD", "Tilleuls R+1.KRD"};
    ASSERT_EQ(ListEntries(), rows);
    const std::map<std::string, std::string> printed = ListOutputs(dir_.Path() / "before", kCmdPrintList);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_NE(printed.begin()->second, std::next(printed.begin())->second);
    const std::map<std::string, std::string> exported = ListOutputs(dir_.Path() / "before dxf", kCmdDxfList);
    ASSERT_EQ(exported.size(), 2u);

    const struct {
        const char* what;
        std::optional<std::vector<std::string>> answer;
    } loads[] = {{"cancelled", std::nullopt}, {"no file", std::vector<std::string>{}}};
    for (const auto& load : loads) {
        SCOPED_TRACE(load.what);
        plat::ScriptFileChoice(load.answer);
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadPlans);
        EXPECT_EQ(ListEntries(), rows);
        plat::ListBoxSetSelection(PlanListWindow(), kPlanListBox, 1);
        OpenListEntry(-1);
        EXPECT_EQ(gFileList.currentFile, plans[1]);
        EXPECT_EQ(ListOutputs(dir_.Path() / "after" / load.what, kCmdPrintList), printed);
        EXPECT_EQ(ListOutputs(dir_.Path() / "after dxf" / load.what, kCmdDxfList), exported);
    }
    for (const auto& box : boxes_.Shown()) ADD_FAILURE() << box.text;
    boxes_.Answer(plat::kIdYes);
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDeleteList);
    for (const std::string& plan : plans) EXPECT_FALSE(fs::exists(plan)) << plan;
}

// A plan listed from its folder whose file has gone since is missing, as any
// plan is, whatever file stays whose name differs from it only in case or in
// the spelling of its letters: its row tells "Ce fichier n existe pas" naming
// it and leaves the sheet empty; the copy tells the source missing; the delete
// deletes nothing; the list's print gives for it the page it gives when no
// such file is there, and its DXF export tells it missing and writes no file
// for it. That file keeps its bytes and its row.
TEST_F(WindowCommands, AListedPlanGoneIsMissingWhateverFileIsAlikeToIt)
{
    CopyDemoPlans();
    plat::ChooseFilePrinter();
    const std::string pot = fixtures::ReadFile(Data("TALV/PLANS/Pot 40x40.KRD"));
    const std::string tilleuls = fixtures::ReadFile(Data("TALV/PLANS/Tilleuls R+1.KRD"));
    int run = 0;
    // Each listed, then gone; its twin stays.
    for (const fixtures::TwinNames& c : fixtures::TwinNameCases("B010042_", ".KRD")) {
        SCOPED_TRACE(c.shown + (c.given == c.shown ? "" : " (cp1252)"));
        const std::string listed = Data("TALV/BETON").string() + "/" + c.given;
        const std::string shown = Data("TALV/BETON").string() + "/" + c.shown;
        std::map<std::string, std::string> printedAlone;  // the list's print without the twin
        for (const bool twin : {false, true}) {
            fs::remove_all(Data("TALV/BETON"));
            fs::remove_all(Data("copies"));
            fixtures::WriteFile(listed, pot);
            if (twin) fixtures::WriteFile(Data("TALV/BETON/" + c.twin), tilleuls);
            gFileList = {};
            plat::ScriptedDialogs dialogs;
            dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042"); });
            plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadEtude);
            ASSERT_TRUE(ListOpened());
            const auto at = std::find(gFileList.strings.begin() + 1, gFileList.strings.end(), c.given);
            ASSERT_NE(at, gFileList.strings.end());
            const auto row = static_cast<int32_t>(at - gFileList.strings.begin() - 1);
            fs::remove(listed);  // moved away by another user

            boxes_.Clear();
            plat::ListBoxSetSelection(PlanListWindow(), kPlanListBox, row);
            OpenListEntry(-1);
            ASSERT_EQ(boxes_.Shown().size(), 1u);
            EXPECT_EQ(boxes_.Shown()[0].text, "Ce fichier n existe pas\n\n" + shown);
            EXPECT_EQ(gElemTable.count, 0);
            EXPECT_EQ(GetPlanName(), "");

            boxes_.Clear();
            plat::ScriptSaveFileChoice(Data("copies/copie.KRD").string());
            plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
            ASSERT_FALSE(boxes_.Shown().empty());
            EXPECT_EQ(boxes_.Shown()[0].text,
                      "Une erreur s'est produite lors de la copie du fichier!\n\n" + shown +
                          "\n\nLe fichier source est introuvable : rien n'a \xC3\xA9t\xC3\xA9 copi\xC3\xA9.");
            EXPECT_FALSE(fs::exists(Data("copies")));

            const std::string tag = std::to_string(run++);
            const std::map<std::string, std::string> printed =
                ListOutputs(dir_.Path() / ("print " + tag), kCmdPrintList);
            boxes_.Clear();
            const std::map<std::string, std::string> exported =
                ListOutputs(dir_.Path() / ("dxf " + tag), kCmdDxfList);
            // The DXF export tells the gone plan missing and writes no drawing
            // for it: the twin's file alone is written.
            EXPECT_EQ(exported.size(), twin ? 1u : 0u);
            ASSERT_FALSE(boxes_.Shown().empty());
            for (const auto& box : boxes_.Shown()) EXPECT_EQ(box.text, "Ce fichier n existe pas\n\n" + shown);
            if (twin && exported.size() == 1u)
                EXPECT_EQ(fs::path(exported.begin()->first).stem(),
                          fs::path(plat::DisplayFileName(c.twin)).stem());
            if (!twin) {
                printedAlone = printed;
            } else {
                // The gone plan's page is the one it gives alone, the twin's is its own.
                ASSERT_EQ(printedAlone.size(), 1u);
                const std::string& gonePage = printedAlone.begin()->second;
                const auto count = std::count_if(printed.begin(), printed.end(),
                                                 [&](const auto& file) { return file.second == gonePage; });
                EXPECT_EQ(count, 1);
            }

            boxes_.Clear();
            plat::ListBoxSetSelection(PlanListWindow(), kPlanListBox, row);
            OpenListEntry(-1);
            boxes_.Clear();
            boxes_.Answer(plat::kIdYes);
            plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDeleteCurrent);
            ASSERT_GE(boxes_.Shown().size(), 2u);
            EXPECT_NE(boxes_.Shown()[0].text.find("(" + shown + ")"), std::string::npos)
                << boxes_.Shown()[0].text;
            EXPECT_NE(boxes_.Shown()[1].text.find(std::strerror(ENOENT)), std::string::npos)
                << boxes_.Shown()[1].text;
            if (twin) {
                EXPECT_EQ(fixtures::ReadFile(Data("TALV/BETON/" + c.twin)), tilleuls);
                EXPECT_EQ(ListEntries().size(), 2u);
            }
        }
    }
}

// A proposal chosen in the chooser is read, at every view and by the list's
// print and DXF export, from the very file chosen, whatever file beside it has
// a name that differs only in case or in the spelling of its letters (here a
// proposal of the lists by number, which a view would refuse in a box): that
// file is never opened. Moved away, the chosen proposal's views are told
// missing, naming it, on an empty sheet naming no file, the list's DXF export
// writes nothing for them, and no box of the other file comes under its name;
// moved back, its views show again.
TEST_F(WindowCommands, AChosenProposalIsReadFromTheFileChosenAtEveryView)
{
    const fs::path study = Data("TALV/Dossiers/Etude 7");
    fixtures::PlanDesc cell = fixtures::SamplePlan();
    fixtures::WriteFile(study / "BETON/B000007_01.KRD", fixtures::WriteCellBinary(cell));
    fixtures::DressingDesc chosen = fixtures::SampleDressing();
    chosen.folderMarker = true;
    for (fixtures::DressingVue& vue : chosen.vues) vue.cellFile = "B000007_01.KRD";
    const fixtures::DressingDesc other = fixtures::SampleDressing();
    plat::ChooseFilePrinter();
    gModeRecord.folderMode = 1;
    int run = 0;
    // Each chosen, then moved away and back; its twin stays.
    for (const fixtures::TwinNames& c : fixtures::TwinNameCases("H000001_", ".HAB")) {
        SCOPED_TRACE(c.shown + (c.given == c.shown ? "" : " (cp1252)"));
        fs::remove_all(study / "HABI");
        const fs::path file = study / "HABI" / c.given;
        const fs::path moved = dir_.Path() / "moved.HAB";
        const std::string missing = "Ce fichier n existe pas\n\n" + (study / "HABI" / c.shown).string();
        fixtures::WriteFile(file, fixtures::WriteDressingTags(chosen));
        fixtures::WriteFile(study / "HABI" / c.twin, fixtures::WriteDressingTags(other));
        fixtures::OpenWatch twinOpens(study / "HABI" / c.twin);
        ASSERT_TRUE(twinOpens.Watching());

        boxes_.Clear();
        plat::ScriptFileChoice(std::vector<std::string>{file.string()});
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadProposition);
        guitest::WaitUntil([] { return false; }, 400);  // the list opens its first view after 100 ms
        ASSERT_EQ(ListEntries().size(), 2u);
        for (const int32_t view : {1, 0}) {
            EXPECT_TRUE(OpenListEntry(view));
            EXPECT_EQ(gCurrentCalque.current, view + 1);
            EXPECT_GT(gElemTable.count, 0);
            EXPECT_EQ(GetPlanName(), plat::TextFromFileName(file.string()));
        }
        const std::string tag = std::to_string(run++);
        EXPECT_EQ(ListOutputs(dir_.Path() / ("print " + tag), kCmdPrintList).size(), 2u);
        EXPECT_EQ(ListOutputs(dir_.Path() / ("dxf " + tag), kCmdDxfList).size(), 2u);
        for (const auto& box : boxes_.Shown()) ADD_FAILURE() << box.text;

        fs::rename(file, moved);  // moved away by another user
        boxes_.Clear();
        plat::ListBoxSetSelection(PlanListWindow(), kPlanListBox, 1);
        EXPECT_FALSE(OpenListEntry(-1));
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].text, missing);
        EXPECT_EQ(gElemTable.count, 0);
        EXPECT_EQ(GetPlanName(), "");
        EXPECT_EQ(ListEntries().size(), 2u);
        boxes_.Clear();
        EXPECT_EQ(ListOutputs(dir_.Path() / ("gone print " + tag), kCmdPrintList).size(), 2u);
        EXPECT_TRUE(ListOutputs(dir_.Path() / ("gone dxf " + tag), kCmdDxfList).empty());
        ASSERT_FALSE(boxes_.Shown().empty());
        for (const auto& box : boxes_.Shown()) EXPECT_EQ(box.text, missing);

        fs::rename(moved, file);
        boxes_.Clear();
        EXPECT_TRUE(OpenListEntry(0));
        EXPECT_GT(gElemTable.count, 0);
        EXPECT_EQ(GetPlanName(), plat::TextFromFileName(file.string()));
        for (const auto& box : boxes_.Shown()) ADD_FAILURE() << box.text;
        EXPECT_EQ(twinOpens.Opens(), 0);
        ClosePlanList();
    }
}

TEST_F(WindowCommands, MissingPlanGivesTheMessageAndAnEmptyPlan)
{
    boxes_.Clear();
    gPlanSettings.paperFormat = 0;
    const std::string missing = Data("TALV/Plans/absent.KRD").string();
    OpenPlan(missing.c_str(), static_cast<int32_t>(missing.size()), -1, 0);
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].text, "Ce fichier n existe pas\n\n" + missing);
    EXPECT_EQ(gPlanSettings.paperFormat, 3);
    EXPECT_EQ(gPlanIdentity.studyNumber, 0);
}

TEST_F(WindowCommands, CopyCreatesFoldersAndRefusesItself)
{
    Plan("TALV/PLANS/A.KRD");
    gFileList.currentFile = Data("TALV/PLANS/A.KRD").string();
    boxes_.Clear();
    plat::ScriptSaveFileChoice(Data("copies/neuf/B").string());
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
    EXPECT_EQ(fixtures::ReadFile(Data("copies/neuf/B.KRD")), "plan");
    for (const auto& box : boxes_.Shown()) ADD_FAILURE() << box.text;
    EXPECT_EQ(plat::LastSaveFileRequest().title, "Nom du fichier destination...");
    EXPECT_EQ(ProgressText(), "Copie...");
    EXPECT_FALSE(IsProgressShown());

    // The plan itself under another spelling of its folder: a file the dialog
    // did not ask about, so the copy asks, naming it, then refuses it.
    const std::string self = Data("TALV/plans/A.KRD").string();
    const std::string source = Data("TALV/PLANS/A.KRD").string();
    boxes_.Answer(plat::kIdYes);
    plat::ScriptSaveFileChoice(self);
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
    ASSERT_EQ(boxes_.Shown().size(), 2u);
    EXPECT_NE(boxes_.Shown()[0].text.find(source), std::string::npos) << boxes_.Shown()[0].text;
    EXPECT_EQ(boxes_.Shown()[1].text.rfind(
                  "Une erreur s'est produite lors de la copie du fichier!\n\n" + source, 0),
              0u);
    EXPECT_EQ(fixtures::ReadFile(source), "plan");
}

// A name typed for the copy that differs only in case from a plan of the folder
// stands for that plan, as on Windows, as does one that a backslash or ".."
// leads to it: the copy asks, naming it, and replaces it on Yes only; the name
// typed is never made beside it. Typed without its extension, the completed
// name is asked about the same way. A plan that is the source under another
// case is refused as the source.
TEST_F(WindowCommands, CopyToANameAlikeButForCaseAsksNamingTheFileItReplaces)
{
    Plan("TALV/PLANS/A.KRD");
    gFileList.currentFile = Data("TALV/PLANS/A.KRD").string();
    for (const fixtures::CaseOnlyPair& pair : fixtures::NamesStandingForAnother()) {
        const fs::path onDisk = Data("copies/" + pair.onDisk + ".KRD");
        for (const fs::path& typed : {Data("copies/" + pair.typed + ".krd"),
                                      Data("copies/" + pair.typed + ".KRD"), Data("copies/" + pair.typed)}) {
            if (typed == onDisk) continue;  // the very file: the dialog asked
            for (const int answer : {plat::kIdNo, plat::kIdYes}) {
                fs::remove_all(Data("copies"));
                fixtures::WriteFile(onDisk, "old");
                boxes_.Clear();
                boxes_.Answer(answer);
                plat::ScriptSaveFileChoice(typed.string());
                plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
                ASSERT_EQ(boxes_.Shown().size(), 1u) << typed;
                EXPECT_EQ(boxes_.Shown()[0].buttons, plat::BoxButtons::YesNo);
                EXPECT_NE(boxes_.Shown()[0].text.find(onDisk.string()), std::string::npos)
                    << boxes_.Shown()[0].text;
                EXPECT_NE(boxes_.Shown()[0].text.find("existe d\xC3\xA9j\xC3\xA0"), std::string::npos);
                EXPECT_EQ(fixtures::ReadFile(onDisk), answer == plat::kIdYes ? "plan" : "old") << typed;
                EXPECT_EQ(std::distance(fs::directory_iterator(Data("copies")), {}), 1) << typed;
            }
        }
    }
    // A new name is written as typed, unasked.
    boxes_.Clear();
    plat::ScriptSaveFileChoice(Data("copies/neuve.krd").string());
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(fixtures::ReadFile(Data("copies/neuve.krd")), "plan");

    boxes_.Clear();
    boxes_.Answer(plat::kIdYes);
    plat::ScriptSaveFileChoice(Data("TALV/PLANS/a.krd").string());
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
    ASSERT_EQ(boxes_.Shown().size(), 2u);
    EXPECT_EQ(boxes_.Shown()[1].text.rfind("Une erreur s'est produite lors de la copie du fichier!\n\n" +
                                               Data("TALV/PLANS/A.KRD").string(),
                                           0),
              0u);
    EXPECT_EQ(fixtures::ReadFile(Data("TALV/PLANS/A.KRD")), "plan");
    EXPECT_FALSE(fs::exists(Data("TALV/PLANS/a.krd")));
}

// A plan deleted since it was shown: the copy names it as the missing source,
// writes nothing and makes no folder; the same copy once the plan is back
// goes through.
TEST_F(WindowCommands, CopyOfAPlanGoneSinceShownNamesTheMissingSource)
{
    Plan("TALV/PLANS/A.KRD");
    gFileList.currentFile = Data("TALV/PLANS/A.KRD").string();
    fs::remove(Data("TALV/PLANS/A.KRD"));
    boxes_.Clear();
    plat::ScriptSaveFileChoice(Data("copies/B").string());
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].text,
              "Une erreur s'est produite lors de la copie du fichier!\n\n" +
                  Data("TALV/PLANS/A.KRD").string() +
                  "\n\nLe fichier source est introuvable : rien n'a \xC3\xA9t\xC3\xA9 copi\xC3\xA9.");
    EXPECT_FALSE(fs::exists(Data("copies")));
    EXPECT_FALSE(IsProgressShown());

    Plan("TALV/PLANS/A.KRD");
    boxes_.Clear();
    plat::ScriptSaveFileChoice(Data("copies/B").string());
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(fixtures::ReadFile(Data("copies/B.KRD")), "plan");
}

// The save dialog asked about the name as typed; when the name completed with
// ".KRD" is an existing file, the copy asks again before replacing it. A copy
// that fails half-way (a full disk) says why and leaves the file as it was.
TEST_F(WindowCommands, CopyAsksBeforeReplacingTheCompletedNameAndKeepsItOnFailure)
{
    fixtures::WriteFile(Data("TALV/PLANS/A.KRD"), std::string(100000, 'n'));
    Plan("copies/B.KRD");
    gFileList.currentFile = Data("TALV/PLANS/A.KRD").string();
    const std::string typed = Data("copies/B").string();
    const std::string completed = typed + ".KRD";
    struct Case {
        int answer;
        std::string left;
    };
    for (const Case& c : {Case{plat::kIdNo, "plan"}, Case{plat::kIdYes, std::string(100000, 'n')}}) {
        Plan("copies/B.KRD");
        boxes_.Clear();
        boxes_.Answer(c.answer);
        plat::ScriptSaveFileChoice(typed);
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].buttons, plat::BoxButtons::YesNo);
        EXPECT_EQ(boxes_.Shown()[0].text,
                  "Le fichier " + completed + " existe d\xC3\xA9j\xC3\xA0.\nVoulez-vous le remplacer ?");
        EXPECT_EQ(fixtures::ReadFile(completed), c.left);
    }

    Plan("copies/B.KRD");
    boxes_.Clear();
    plat::ScriptSaveFileChoice(completed);  // asked by the dialog itself: no second question
    {
        fixtures::FileSizeLimit limit(4096);
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdCopy);
    }
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].text, "Une erreur s'est produite lors de la copie du fichier!\n\n" +
                                          completed + "\n\n" + std::strerror(EFBIG));
    EXPECT_EQ(fixtures::ReadFile(completed), "plan");
    EXPECT_EQ(std::distance(fs::directory_iterator(Data("copies")), {}), 1);
}

TEST_F(WindowCommands, DeleteAsksWithNoAsDefaultAndKeepsAFailedEntry)
{
    for (const char* name : {"B010042_1.KRD", "B010042_2.KRD", "B010042_3.KRD"})
        Plan(std::string("TALV/BETON/") + name);
    plat::ScriptedDialogs dialogs;
    dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042"); });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadEtude);
    ASSERT_TRUE(ListOpened());

    boxes_.Clear();
    // No answer given: the default button, No.
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDeleteCurrent);
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].buttons, plat::BoxButtons::YesNo);
    EXPECT_EQ(boxes_.Shown()[0].defaultButton, 1);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Attention");
    EXPECT_NE(boxes_.Shown()[0].text.find("le plan affich\xC3\xA9 actuellement?"), std::string::npos);
    EXPECT_TRUE(fs::exists(Data("TALV/BETON/B010042_1.KRD")));

    boxes_.Clear();
    boxes_.Answer(plat::kIdYes);
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDeleteCurrent);
    EXPECT_FALSE(fs::exists(Data("TALV/BETON/B010042_1.KRD")));
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"B010042_2.KRD", "B010042_3.KRD"}));
    EXPECT_EQ(fs::path(gFileList.currentFile).filename(), "B010042_2.KRD");
    EXPECT_EQ(gFileList.shownCount, 2);

    // A file that cannot be deleted is told, and its entry stays.
    fs::remove(Data("TALV/BETON/B010042_2.KRD"));
    boxes_.Clear();
    boxes_.Answer(plat::kIdYes);
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDeleteCurrent);
    // The question, the failure, then the plan shown again is missing.
    ASSERT_EQ(boxes_.Shown().size(), 3u);
    EXPECT_NE(boxes_.Shown()[1].text.find("B010042_2.KRD"), std::string::npos);
    EXPECT_EQ(boxes_.Shown()[2].text,
              "Ce fichier n existe pas\n\n" + Data("TALV/BETON/B010042_2.KRD").string());
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"B010042_2.KRD", "B010042_3.KRD"}));

    // Deleting every plan of the list closes it.
    boxes_.Clear();
    boxes_.Answer(plat::kIdYes);
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDeleteList);
    EXPECT_FALSE(fs::exists(Data("TALV/BETON/B010042_3.KRD")));
    EXPECT_EQ(PlanListWindow(), nullptr);
    EXPECT_EQ(gFileList.shownCount, 0);
    EXPECT_FALSE(plat::ToolButtonEnabled(ViewerToolbar(), kCmdCopy));
}

TEST_F(WindowCommands, FormatDialogSetsFormatUsFlagAndCustomSize)
{
    gPlanSettings.currentScale = 50.0f;
    SetFormat(3);
    EXPECT_FLOAT_EQ(gPlanFlags.sheetWidth, 20000.0f);

    plat::ScriptedDialogs dialogs;
    // Upright A4.
    dialogs.Add([](plat::Window* d) {
        EXPECT_TRUE(plat::ItemChecked(d, 1008));  // A3 is the format shown
        EXPECT_EQ(plat::GetItemText(d, 2152), "400");
        plat::SetItemChecked(d, 1005, true);
        plat::PostMessage(d, plat::kMsgCommand, plat::kIdOk);
    });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdPaperFormat);
    EXPECT_EQ(gPlanSettings.paperFormat, 10);
    EXPECT_NEAR(gPlanFlags.sheetWidth, 9440.0f, 0.01f);
    EXPECT_NEAR(gPlanFlags.sheetHeight, 13350.86f, 0.02f);

    // Tabloid: format 3 with the US flag.
    dialogs.Add([](plat::Window* d) {
        plat::SetItemChecked(d, 1009, true);
        plat::PostMessage(d, plat::kMsgCommand, plat::kIdOk);
    });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdPaperFormat);
    EXPECT_EQ(gPlanSettings.paperFormat, 3);
    EXPECT_EQ(gPlanFlags.usPaper, 1);
    EXPECT_NEAR(gPlanFlags.sheetWidth, 19250.0f, 0.01f);

    // A custom size: the sheet is that size times the scale.
    dialogs.Add([](plat::Window* d) {
        EXPECT_TRUE(plat::ItemChecked(d, 1009));
        plat::SetItemChecked(d, 1010, true);
        plat::SetItemText(d, 2152, "500");
        plat::SetItemText(d, 1011, "250");
        plat::PostMessage(d, plat::kMsgCommand, plat::kIdOk);
    });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdPaperFormat);
    EXPECT_EQ(gPlanSettings.paperFormat, 99);
    EXPECT_EQ(gPlanFlags.usPaper, 0);
    EXPECT_FLOAT_EQ(gPlanFlags.sheetWidth, 25000.0f);
    EXPECT_FLOAT_EQ(gPlanFlags.sheetHeight, 12500.0f);

    // A custom size of 0 keeps the previous sheet, with a warning.
    boxes_.Clear();
    dialogs.Add([](plat::Window* d) {
        plat::SetItemText(d, 2152, "0");
        plat::PostMessage(d, plat::kMsgCommand, plat::kIdOk);
    });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdPaperFormat);
    EXPECT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_FLOAT_EQ(gPlanFlags.sheetWidth, 25000.0f);
    EXPECT_FLOAT_EQ(gPlanFlags.sheetHeight, 12500.0f);

    // Cancel changes nothing.
    dialogs.Add([](plat::Window* d) {
        plat::SetItemChecked(d, 1164, true);
        plat::PostMessage(d, plat::kMsgCommand, plat::kIdCancel);
    });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdPaperFormat);
    EXPECT_EQ(gPlanSettings.paperFormat, 99);
}

TEST_F(WindowCommands, RefusedFormatCodesChangeNothing)
{
    gPlanSettings.currentScale = 100.0f;
    SetFormat(3);
    for (int32_t code : {5, 7, 9}) {
        SetFormat(code);
        EXPECT_EQ(gPlanSettings.paperFormat, 3);
        EXPECT_FLOAT_EQ(gPlanFlags.sheetWidth, 40000.0f);
    }
}

TEST_F(WindowCommands, ScaleDialogAppliesBoundedScales)
{
    gPlanSettings.currentScale = 50.0f;
    SetFormat(3);
    plat::ScriptedDialogs dialogs;
    dialogs.Add([](plat::Window* d) {
        EXPECT_EQ(plat::GetItemText(d, 1008), "50.00");
        plat::SetItemText(d, 1008, "100");
        plat::PostMessage(d, plat::kMsgCommand, plat::kIdOk);
    });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdScale);
    EXPECT_FLOAT_EQ(gPlanSettings.currentScale, 100.0f);
    EXPECT_EQ(gPlanSettings.scale, 100);
    EXPECT_FLOAT_EQ(gPlanFlags.sheetWidth, 40000.0f);
    EXPECT_FLOAT_EQ(gPlanSettings.scaleFactor, 0.001f);

    // Out of bounds or not a number: the dialog stays and says so.
    for (const char* bad : {"0", "0.05", "99001", "abc", "-3"}) {
        boxes_.Clear();
        dialogs.Add([bad](plat::Window* d) {
            plat::SetItemText(d, 1008, bad);
            plat::PostMessage(d, plat::kMsgCommand, plat::kIdOk);
        });
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdScale);
        EXPECT_EQ(boxes_.Shown().size(), 1u) << bad;
        EXPECT_FLOAT_EQ(gPlanSettings.currentScale, 100.0f) << bad;
    }
    // A comma is a decimal separator too; an empty text keeps the scale.
    dialogs.Add([](plat::Window* d) {
        plat::SetItemText(d, 1008, "12,5");
        plat::PostMessage(d, plat::kMsgCommand, plat::kIdOk);
    });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdScale);
    EXPECT_FLOAT_EQ(gPlanSettings.currentScale, 12.5f);
    EXPECT_EQ(gPlanSettings.scale, 12);
    dialogs.Add([](plat::Window* d) {
        plat::SetItemText(d, 1008, "");
        plat::PostMessage(d, plat::kMsgCommand, plat::kIdOk);
    });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdScale);
    EXPECT_FLOAT_EQ(gPlanSettings.currentScale, 12.5f);

    // A desktop with a decimal comma sees the scale with a point, as the title
    // block prints it, and still has a comma read.
    fixtures::ScopedNumericLocale french("fr_FR.UTF-8");
    if (!french.Taken()) GTEST_SKIP() << "fr_FR.UTF-8 cannot be made on this machine";
    dialogs.Add([](plat::Window* d) {
        EXPECT_EQ(plat::GetItemText(d, 1008), "12.50");
        plat::SetItemText(d, 1008, "0,5");
        plat::PostMessage(d, plat::kMsgCommand, plat::kIdOk);
    });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdScale);
    EXPECT_FLOAT_EQ(gPlanSettings.currentScale, 0.5f);
}

TEST_F(WindowCommands, DemoPlanOpensWithItsIdentityCalquesAndFormat)
{
    const fs::path sample = fs::path(KORVANE_SOURCE_DIR) / "samples/TALV/BETON/B010042_01.KRD";
    Plan("TALV/BETON/x");
    fs::copy_file(sample, Data("TALV/BETON/B010042_01.KRD"));
    plat::ScriptedDialogs dialogs;
    dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042"); });
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadEtude);
    ASSERT_TRUE(ListOpened());
    for (const auto& box : boxes_.Shown()) ADD_FAILURE() << box.text;
    EXPECT_EQ(gPlanIdentity.studyNumber, 10042);
    EXPECT_EQ(gPlanIdentity.studyNumberFromName, 10042);
    EXPECT_EQ(gPlanIdentity.cellNumber, 1);
    EXPECT_EQ(std::string(gPlanIdentity.fileName, 5), gFileList.currentFile.substr(0, 5));
    // The sheet follows the plan's format and scale.
    float w = 0.0f;
    float h = 0.0f;
    CalcFormatSize(gPlanSettings.paperFormat, gPlanSettings.currentScale, gPlanFlags.usPaper, w, h);
    EXPECT_GT(w, 0.0f);
    EXPECT_FLOAT_EQ(gPlanFlags.sheetWidth, w);
    EXPECT_FLOAT_EQ(gPlanFlags.sheetHeight, h);
    // The combo lists the plan's calques, the one on show selected.
    plat::Toolbar* toolbar = ViewerToolbar();
    int32_t selected = -1;
    const std::vector<CalqueComboItem> items = CalqueComboItems(selected);
    ASSERT_EQ(plat::ToolComboCount(toolbar), static_cast<int32_t>(items.size()));
    EXPECT_EQ(plat::ToolComboSelection(toolbar), selected);
    std::vector<std::string> shown;
    for (int32_t i = 0; i < plat::ToolComboCount(toolbar); ++i)
        shown.push_back(plat::ToolComboText(toolbar, i));
    EXPECT_EQ(shown, (std::vector<std::string>{"Structure", "Ouvertures", "Phasage"}));
    EXPECT_EQ(plat::QueuedMessageCount(), 0u);
}

TEST_F(WindowCommands, PageTextsKeepTheirPlaceOnTheSheet)
{
    gPlanSettings.currentScale = 100.0f;
    SetFormat(3);  // 40000 x 28282.83
    gTexteTable.count = 2;
    gTexteTable.status[1] = 5;
    gTexteTable.x[1] = 20000.0f;
    gTexteTable.y[1] = 14141.415f;
    gTexteTable.status[2] = 1;
    gTexteTable.x[2] = 500.0f;
    gTexteTable.y[2] = 600.0f;

    SetFormat(kFormatA4Upright);  // 18880 x 26701.72 at 1/100
    EXPECT_NEAR(gTexteTable.x[1], gPlanFlags.sheetWidth / 2.0f, 0.01f);
    EXPECT_NEAR(gTexteTable.y[1], gPlanFlags.sheetHeight / 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(gTexteTable.x[2], 500.0f);

    const float x = gTexteTable.x[1];
    ChangeEchelle(50.0f, 2);
    EXPECT_NEAR(gTexteTable.x[1], x * 50.0f / 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(gTexteTable.x[2], 500.0f);
    EXPECT_NEAR(gPlanFlags.sheetWidth, 9440.0f, 0.01f);

    // The same scale given again still recomputes the sheet.
    gPlanFlags.sheetWidth = 1.0f;
    ChangeEchelle(50.0f, 2);
    EXPECT_NEAR(gPlanFlags.sheetWidth, 9440.0f, 0.01f);
    gTexteTable.count = 0;
}

// The three views of the demo's proposal 01/0042-1 printed from the plan list
// into a folder: a file for each view, named after its phase and cell, each
// its own page. Each view printed alone proposes the file the list's print
// writes it to.
TEST_F(WindowCommands, TheViewsOfAProposalPrintToAFileEach)
{
    CopyDemoPlans();
    plat::ChooseFilePrinter();
    {
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042", "1"); });
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadProposition);
    }
    ASSERT_EQ(ListEntries().size(), 3u);
    const fs::path out = dir_.Path() / "out";
    fs::create_directories(out);
    plat::ScriptFolderChoice(out.string());
    plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdPrintList);
    for (const auto& box : boxes_.Shown()) ADD_FAILURE() << box.text;
    const std::vector<std::string> files = {"H010042_01_01_03.pdf", "H010042_01_02_03.pdf",
                                            "H010042_01_03_03.pdf"};
    std::set<std::string> written, pages;
    for (const auto& file : fs::directory_iterator(out)) written.insert(file.path().filename().string());
    EXPECT_EQ(written, std::set<std::string>(files.begin(), files.end()));
    for (const std::string& file : files) {
        EXPECT_EQ(fixtures::PdfInfo((out / file).string()).pages, 1) << file;
        pages.insert(fixtures::ReadFile(fixtures::PdfToPng((out / file).string(), 30)));
    }
    EXPECT_EQ(pages.size(), files.size());

    for (size_t i = 0; i < files.size(); ++i) {
        plat::ListBoxSetSelection(PlanListWindow(), kPlanListBox, static_cast<int32_t>(i));
        OpenListEntry(-1);
        plat::ScriptSaveFileChoice(std::nullopt);
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdPrintCurrent);
        EXPECT_EQ(plat::LastSaveFileRequest().title, "Imprimer dans un fichier");
        EXPECT_EQ(fs::path(plat::LastSaveFileRequest().initialPath).filename(), files[i]);
    }
}

// Every print and DXF export names its file after the plan or view it shows:
// the list's print and DXF export write a file for each row, and each row
// shown alone proposes that same name to its print and to its DXF export (the
// latter in the data's TALV folder), a proposal's views each their own.
TEST_F(WindowCommands, EachPrintAndDxfExportIsNamedAfterThePlanOrViewOnShow)
{
    CopyDemoPlans();
    plat::ChooseFilePrinter();
    const auto load = [](int32_t command, const char* proposal) {
        return [command, proposal] {
            plat::ScriptedDialogs dialogs;
            dialogs.Add([proposal](plat::Window* d) { TypeAndOk(d, "01/0042", proposal); });
            plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, command);
        };
    };
    struct Case {
        const char* what;
        std::function<void()> load;
        std::set<std::string> names;
    };
    const Case cases[] = {
        {"a study's plans", load(kCmdLoadEtude, ""), {"B010042_01", "B010042_02", "B010042_03"}},
        {"a proposal's views",
         load(kCmdLoadProposition, "1"),
         {"H010042_01_01_03", "H010042_01_02_03", "H010042_01_03_03"}},
    };
    const auto filesIn = [](const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& file : fs::directory_iterator(folder)) names.insert(file.path().filename().string());
        return names;
    };
    const auto withExtension = [](const std::set<std::string>& names, const std::string& extension) {
        std::set<std::string> files;
        for (const std::string& name : names) files.insert(name + extension);
        return files;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.load();
        ASSERT_EQ(ListEntries().size(), c.names.size());
        const fs::path prints = dir_.Path() / c.what / "prints", dxf = dir_.Path() / c.what / "dxf";
        fs::create_directories(prints);
        fs::create_directories(dxf);
        plat::ScriptFolderChoice(prints.string());
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdPrintList);
        EXPECT_EQ(filesIn(prints), withExtension(c.names, ".pdf"));
        plat::ScriptFolderChoice(dxf.string());
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDxfList);
        EXPECT_EQ(filesIn(dxf), withExtension(c.names, ".DXF"));
        for (const auto& box : boxes_.Shown()) ADD_FAILURE() << box.text;

        // Each alone: the names proposed, the choosers then cancelled.
        std::set<std::string> alone;
        for (int32_t row = 0; row < static_cast<int32_t>(c.names.size()); ++row) {
            plat::ListBoxSetSelection(PlanListWindow(), kPlanListBox, row);
            plat::SendMessage(PlanListWindow(), plat::kMsgCommand, kPlanListBox, plat::kNotifySelChange);
            plat::ScriptSaveFileChoice(std::nullopt);
            plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdPrintCurrent);
            const fs::path printed = plat::LastSaveFileRequest().initialPath;
            plat::ScriptSaveFileChoice(std::nullopt);
            plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDxfCurrent);
            const fs::path exported = plat::LastSaveFileRequest().initialPath;
            EXPECT_EQ(exported.parent_path(), Data("TALV"));
            EXPECT_EQ(exported.stem(), printed.stem());
            EXPECT_EQ(exported.extension(), ".DXF");
            alone.insert(exported.stem().string());
        }
        EXPECT_EQ(alone, c.names);
        boxes_.Clear();
    }
}

namespace {

// The commands that print several plans, on the demo's plans: the plan list of
// study 01/0042, and a presentation of its first two plans.
struct PlansCommand {
    const char* what;
    std::function<void(WindowCommands&)> run;
};
const PlansCommand kPlansCommands[] = {
    {"the plan list",
     [](WindowCommands&) {
         {
             plat::ScriptedDialogs dialogs;
             dialogs.Add([](plat::Window* d) { TypeAndOk(d, "01/0042"); });
             plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdLoadEtude);
         }
         PrintListEntries(1);
     }},
    {"the presentation",
     [](WindowCommands& test) {
         const fs::path playlist = test.Data("LISTE.INI");
         fixtures::WriteFile(playlist,
                             "[Global]\r\nNb=2\r\n[File0]\r\nFichierSource=B010042_01.KRD\r\n"
                             "[File1]\r\nFichierSource=B010042_02.KRD\r\n");
         LoadPlaylist(playlist.string());
         plat::ScriptedDialogs dialogs;
         dialogs.Add([](plat::Window* copies) { plat::PostMessage(copies, plat::kMsgCommand, plat::kIdOk); });
         PrintPlaylist();
     }},
};

// Memory runs out as the page of the plan B010042_02 goes to the printer.
int32_t RunOutOnTheSecondPlan(const std::string& documentName, const plat::PrintPageDrawer& draw,
                              const plat::PrintDialogOwner& owner)
{
    if (documentName == "B010042_02.KRD") throw std::bad_alloc();
    return plat::PrintOnePage(documentName, draw, owner);
}

}  // namespace

// A print of several plans ended half-way by an exception (memory run out as the
// second plan's page goes to the printer) ends there: the first plan's file is
// written, no progress box is left, and the next print into a file asks for its
// file again, proposing the folder printed into.
TEST_F(WindowCommands, APrintOfSeveralPlansEndedByAnExceptionLeavesNoFolderBehind)
{
    CopyDemoPlans();
    plat::ChooseFilePrinter();
    for (const PlansCommand& command : kPlansCommands) {
        SCOPED_TRACE(command.what);
        const fs::path out = dir_.Path() / "out" / command.what;
        fs::create_directories(out);
        plat::ScriptFolderChoice(out.string());
        PrintPageCallbacks runOut;
        runOut.job = RunOutOnTheSecondPlan;
        const PrintPageCallbacks previous = SetPrintPageCallbacks(runOut);
        EXPECT_THROW(command.run(*this), std::bad_alloc);
        SetPrintPageCallbacks(previous);
        EXPECT_FALSE(IsProgressShown());
        EXPECT_FALSE(PlaylistBusy());
        std::set<std::string> written;
        for (const auto& file : fs::directory_iterator(out)) written.insert(file.path().filename().string());
        EXPECT_EQ(written, std::set<std::string>{"B010042_01.pdf"});
        boxes_.Clear();
        plat::SaveFileRequest marker;
        marker.title = "no chooser since";
        plat::ScriptSaveFileChoice(std::nullopt);
        plat::AskSaveFileName(nullptr, marker);
        plat::ScriptSaveFileChoice(std::nullopt);
        PrintPlan(1, 0);
        EXPECT_EQ(plat::LastSaveFileRequest().title, "Imprimer dans un fichier");
        EXPECT_EQ(fs::path(plat::LastSaveFileRequest().initialPath).parent_path(), out);
        EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), 1);
    }
}

// Without a printer, a print of several plans says so once, whatever the
// plans, naming the row of GTK's printer dialog that prints into a file as GTK
// shows it in the desktop's language: "Imprimer dans un fichier" in French (a
// test program of its own, as GTK reads the language once), GTK's own name of
// the row in whatever language the tests run.
TEST_F(WindowCommands, WithoutAPrinterAPrintOfSeveralPlansTellsItOnce)
{
    const char* language = std::getenv("KORVANE_NO_PRINTER_LANGUAGE");
    const std::string row = language != nullptr ? "Imprimer dans un fichier" : plat::FilePrinterName();
    CopyDemoPlans();
    plat::ChooseNoPrinter();
    for (const PlansCommand& command : kPlansCommands) {
        SCOPED_TRACE(command.what);
        boxes_.Clear();
        command.run(*this);
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(
            boxes_.Shown()[0].text,
            "Pas d'imprimante\nChoisissez \"Configuration de l'imprimante\", puis une imprimante ou \"" +
                row + "\".");
    }
    if (language == nullptr) {
        const std::string command =
            "KORVANE_NO_PRINTER_LANGUAGE=fr LANGUAGE=fr LANG=C.UTF-8 '" +
            fs::read_symlink("/proc/self/exe").string() +
            "' --gtest_filter=WindowCommands.WithoutAPrinterAPrintOfSeveralPlansTellsItOnce > '" +
            (dir_.Path() / "child.log").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << fixtures::ReadFile(dir_.Path() / "child.log");
    }
}

TEST(WindowModes, PresentationKeysPauseAndClose)
{
    fixtures::ScratchDir dir("window-presentation");
    SetProgramPathForTests((dir.Path() / "TALV" / "korvane").string());
    CKorvaneApp app;
    ASSERT_EQ(app.InitInstance("-TEMPO LISTE.INI"), 1);
    EXPECT_EQ(gModeRecord.programMode, kModePresentation);
    EXPECT_EQ(ViewerToolbar(), nullptr);
    plat::Window* main = gShell.mainWindow;
    // -TEMPO gives an automatic slide show: Enter pauses and resumes it.
    plat::SendMessage(main, plat::kMsgKeyDown, plat::kKeyReturn);
    EXPECT_EQ(gShell.paused, 1);
    plat::SendMessage(main, plat::kMsgMButtonDown);
    EXPECT_EQ(gShell.paused, 0);
    // A manual slide show has no pause.
    gSlideSettings.timer = 0;
    plat::SendMessage(main, plat::kMsgKeyDown, plat::kKeyReturn);
    EXPECT_EQ(gShell.paused, 0);
    // Esc ends the program.
    plat::SendMessage(main, plat::kMsgKeyDown, plat::kKeyEscape);
    EXPECT_TRUE(plat::QuitRequested());
    plat::ResetQuitRequest();
    app.ExitInstance();
    SetProgramPathForTests({});
    gSlideSettings = {};
}

TEST(WindowModes, ReducedToolbarInThePresentationWithOperations)
{
    fixtures::ScratchDir dir("window-reduced");
    SetProgramPathForTests((dir.Path() / "TALV" / "korvane").string());
    gSlideSettings = {};
    setenv("XDG_CONFIG_HOME", (dir.Path() / "config").c_str(), 1);
    CKorvaneApp app;
    {
        // The options come first: manual, with the operations.
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* dialog) {
            plat::SetItemChecked(dialog, 1001, true);
            plat::SetItemChecked(dialog, 1006, true);
            plat::PostMessage(dialog, plat::kMsgCommand, plat::kIdOk);
        });
        ASSERT_EQ(app.InitInstance("LISTE.INI"), 1);
    }
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(gModeRecord.programMode, kModePresentationOperations);
    plat::Toolbar* toolbar = ViewerToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(plat::ToolButtonExists(toolbar, kCmdNextPlan));
    EXPECT_TRUE(plat::ToolButtonExists(toolbar, kCmdPlaylist));
    EXPECT_FALSE(plat::ToolButtonExists(toolbar, kCmdLoadPlans));
    EXPECT_FALSE(plat::ToolComboExists(toolbar));
    EXPECT_TRUE(plat::ToolButtonEnabled(toolbar, kCmdPrintCurrent));
    app.ExitInstance();
    SetProgramPathForTests({});
    gSlideSettings = {};
}
