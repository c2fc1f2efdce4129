// The presentation in-process on the test display: the playlist moved through
// on a manual clock (the slide timer's ticks sent by the test), entries that
// cannot be shown, the options dialog, the playlist dialog and the progress box.
#include "korvane/shell/presentation.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/file_access.h"
#include "fixtures/file_names.h"
#include "fixtures/pdf_tools.h"
#include "fixtures/plan_builder.h"
#include "gui/app/gui_helpers.h"
#include "korvane/base/records.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/elem_table.h"
#include "korvane/shell/app.h"
#include "korvane/shell/dxf_export.h"
#include "korvane/shell/plan_list.h"
#include "korvane/shell/progress.h"
#include "korvane/shell/settings.h"
#include "korvane/shell/viewer_toolbar.h"
#include "korvane/shell/viewer_window.h"
#include "korvane/view/printer_setup.h"
#include "korvane/view/printing.h"
#include "platform/app/dialog.h"
#include "platform/app/dialog_units.h"
#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/app/window.h"
#include "platform/files/codepage.h"
#include "platform/files/file_failure.h"
#include "platform/files/ini.h"
#include "platform/files/paths.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/folder_browser.h"
#include "platform/ui/save_dialog.h"
#include "platform/ui/toolbar.h"
#include "support/test_support.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

void Pump()
{
    plat::Msg msg;
    while (plat::PeekMessage(msg, true)) plat::DispatchMessage(msg);
}

// The demo plans under a scratch install whose program sits at its root (the
// presentation's data root), the user's settings in a scratch folder.
class Presentation : public ::testing::Test {
   protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", (dir_.Path() / "config").c_str(), 1);
        fs::create_directories(dir_.Path() / "TALV");
        fs::copy(fs::path(KORVANE_SOURCE_DIR) / "samples/TALV", dir_.Path() / "TALV",
                 fs::copy_options::recursive);
        SetProgramPathForTests((dir_.Path() / "korvane").string());
        gSlideSettings = {};
        gFileList = {};
    }
    void TearDown() override
    {
        if (started_) app_.ExitInstance();
        plat::ResetQuitRequest();
        SetProgramPathForTests({});
        gSlideSettings = {};
        unsetenv("XDG_CONFIG_HOME");
    }
    // Starts an automatic show (-TEMPO) of the playlist and loads it as timer 15 would.
    void Start(const std::string& playlist, int32_t boucle = 0)
    {
        StartIn(dir_.Path(), "LISTE.INI", playlist, boucle);
    }
    // The same for an install in folder root, the playlist under that name there.
    void StartIn(const fs::path& root, const std::string& name, const std::string& playlist,
                 int32_t boucle = 0)
    {
        fixtures::WriteFile(root / name, playlist);
        SetProgramPathForTests((root / "korvane").string());
        ASSERT_EQ(app_.InitInstance("-TEMPO " + name), 1);
        started_ = true;
        gSlideSettings.boucle = boucle;
        boxes_.Clear();
        plat::SendMessage(gShell.mainWindow, plat::kMsgTimer, kPlaylistTimer);
    }
    // Starts a manual show with the reduced toolbar of the operations, the
    // options answered as a user would, and loads it as timer 15 would.
    void StartWithOperations(const std::string& playlist)
    {
        fixtures::WriteFile(dir_.Path() / "LISTE.INI", playlist);
        {
            plat::ScriptedDialogs dialogs;
            dialogs.Add([](plat::Window* options) {
                plat::SetItemChecked(options, kOptionManual, true);
                plat::SetItemChecked(options, kOptionOperations, true);
                plat::PostMessage(options, plat::kMsgCommand, plat::kIdOk);
            });
            ASSERT_EQ(app_.InitInstance("LISTE.INI"), 1);
        }
        started_ = true;
        ASSERT_NE(ViewerToolbar(), nullptr);
        boxes_.Clear();
        plat::SendMessage(gShell.mainWindow, plat::kMsgTimer, kPlaylistTimer);
    }
    void Tick() { plat::SendMessage(gShell.mainWindow, plat::kMsgTimer, kSlideTimer); }
    std::string Shown() const
    {
        const std::string name(gPlanIdentity.fileName, sizeof gPlanIdentity.fileName);
        const size_t end = name.find_last_not_of(' ');
        const std::string trimmed = end == std::string::npos ? std::string() : name.substr(0, end + 1);
        return fs::path(trimmed).filename().string();
    }

    fixtures::ScratchDir dir_{"presentation"};
    CKorvaneApp app_;
    bool started_ = false;
    plat::ScriptedBoxes boxes_;
};

// The entries stay 600 s on show: the test's ticks are the clock.
const char kThreePlans[] =
    "[Global]\r\nNb=3\r\n"
    "[File0]\r\nFichierSource=C:\\TALV\\BETON\\B010042_01.KRD\r\nTypeInfo=0\r\nTempo=600\r\nPageNum=4\r\n"
    "[File1]\r\nFichierSource=B010042_02.KRD\r\nTypeInfo=2\r\nTempo=600\r\n"
    "[File2]\r\nFichierSource=\\PLANS\\Tilleuls R+1.KRD\r\nTypeInfo=3\r\nTempo=600\r\n";

}  // namespace

TEST_F(Presentation, TimerStepsThroughThePlansAndClosesAfterTheLast)
{
    Start(kThreePlans);
    EXPECT_EQ(gPlaylist.entries.size(), 3u);
    EXPECT_EQ(gPlaylist.current, 0);
    EXPECT_EQ(Shown(), "B010042_01.KRD");
    EXPECT_EQ(CurrentPlaylistPage(), 4);
    Tick();
    EXPECT_EQ(gPlaylist.current, 1);
    EXPECT_EQ(Shown(), "B010042_02.KRD");
    EXPECT_EQ(gPlanFlags.phasedDisplay, 1);  // the phased kind
    Tick();
    EXPECT_EQ(Shown(), "Tilleuls R+1.KRD");
    EXPECT_FALSE(plat::QuitRequested());
    Tick();
    EXPECT_TRUE(plat::QuitRequested());
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(Presentation, LoopPreviousAndPause)
{
    Start(kThreePlans, 1);
    PreviousPlan();  // nothing before the first
    EXPECT_EQ(gPlaylist.current, 0);
    Tick();
    Tick();
    Tick();  // the first follows the last
    EXPECT_EQ(gPlaylist.current, 0);
    EXPECT_FALSE(plat::QuitRequested());
    Tick();
    PreviousPlan();
    EXPECT_EQ(gPlaylist.current, 0);

    // Enter pauses: the timer's ticks and the clicks change nothing until it resumes.
    plat::SendMessage(gShell.mainWindow, plat::kMsgKeyDown, plat::kKeyReturn);
    ASSERT_EQ(gShell.paused, 1);
    Tick();
    plat::SendMessage(gShell.mainWindow, plat::kMsgRButtonDown);
    EXPECT_EQ(gPlaylist.current, 0);
    plat::SendMessage(gShell.mainWindow, plat::kMsgKeyDown, plat::kKeyReturn);
    Tick();
    EXPECT_EQ(gPlaylist.current, 1);
}

TEST_F(Presentation, EntriesThatCannotBeShownNeverStallTheShow)
{
    // A missing plan, an entry without a file (its folder), a missing proposal,
    // then a plan: each says so on the sheet, without a box, and the show moves on.
    Start(
        "[Global]\r\nNb=4\r\n"
        "[File0]\r\nFichierSource=ABSENT.KRD\r\nTempo=600\r\n"
        "[File1]\r\nFichierDemo=Sans fichier\r\n"
        "[File2]\r\nFichierSource=\\H010042_03.HAB\r\nTypeInfo=1\r\nTempo=600\r\n"
        "[File3]\r\nFichierSource=B010042_01.KRD\r\n");
    ASSERT_EQ(gPlaylist.entries.size(), 4u);
    const char* notices[] = {"Ce fichier n existe pas : ABSENT.KRD",
                             "Ce fichier n existe pas : (aucun nom de fichier)",
                             "Ce fichier n existe pas : H010042_03.HAB"};
    for (int32_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(gPlaylist.current, n);
        EXPECT_EQ(PlaylistNotice(), notices[n]);
        EXPECT_EQ(gPlanIdentity.proposalNumber, 0);
        Tick();
    }
    EXPECT_EQ(gPlaylist.current, 3);
    EXPECT_EQ(Shown(), "B010042_01.KRD");
    EXPECT_TRUE(PlaylistNotice().empty());
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_FALSE(PlaylistBusy());
}

// A proposal that cannot be read after a plan on a much larger sheet (A1 at
// 1:200) shows the sheet it leaves in a window of its own, not the plan's, and
// says so on the sheet.
TEST_F(Presentation, AnUnreadProposalShowsItsOwnSheet)
{
    fixtures::PlanDesc large = fixtures::SamplePlan();
    large.paperFormat = 1;  // A1
    large.scale = 200;
    large.scaleFactor = 200.0f;
    fixtures::WriteFile(dir_.Path() / "TALV/BETON/B010042_09.KRD", fixtures::WritePlanBinary(large));
    fixtures::WriteFile(dir_.Path() / "TALV/HABI/H010042_05.HAB", "");
    Start(
        "[Global]\r\nNb=2\r\n"
        "[File0]\r\nFichierSource=B010042_09.KRD\r\nTempo=600\r\n"
        "[File1]\r\nFichierSource=\\H010042_05.HAB\r\nTypeInfo=1\r\nCellule=3\r\nPhase=2\r\nTempo=600\r\n");
    const auto window = [] {
        SelectTransfo(1);
        FenetreRecord f;
        GetFenetre(f);
        return f;
    };
    ASSERT_EQ(gPlanSettings.paperFormat, 1);
    const float a1Width = gPlanFlags.sheetWidth;
    Tick();
    ASSERT_EQ(gPlaylist.current, 1);
    EXPECT_LT(gPlanFlags.sheetWidth, a1Width / 2.0f);
    EXPECT_FLOAT_EQ(window().xMax, gPlanFlags.sheetWidth);
    EXPECT_FLOAT_EQ(window().yMax, gPlanFlags.sheetHeight);
    EXPECT_EQ(PlaylistNotice().substr(0, 42), "Une erreur est survenue lors de la lecture");
}

TEST_F(Presentation, UnreadablePlaylistsSayTheyCannotBeRead)
{
    // The message names the playlist and says why it shows nothing.
    const std::string noEntry = "La liste ne compte aucun plan (Nb de [Global] absent ou nul).";
    const struct {
        const char* text;  // null: no such file
        size_t entries;
        std::string cause;
    } cases[] = {
        {"", 0, noEntry},
        {"\x01\x02 garbage \xff\r\n", 0, noEntry},
        {"[Global]\r\nNb=0\r\n", 0, noEntry},
        {"[Global]\r\nNb=-4\r\n", 0, noEntry},
        {"[Global]\r\nNb=trois\r\n", 0, noEntry},
        {nullptr, 0, std::strerror(ENOENT)},
        {"[Global]\r\nNb=2147483647\r\n[File0]\r\nFichierSource=B010042_01.KRD\r\n", 10000, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        if (!started_) Start(c.text ? c.text : "");
        if (c.text)
            fixtures::WriteFile(dir_.Path() / "LISTE.INI", c.text);
        else
            fs::remove(dir_.Path() / "LISTE.INI");
        boxes_.Clear();
        LoadPlaylist(gShell.playlistPath);
        EXPECT_EQ(gPlaylist.entries.size(), c.entries);
        if (c.entries == 0) {
            ASSERT_EQ(boxes_.Shown().size(), 1u);
            EXPECT_EQ(boxes_.Shown()[0].text,
                      "Impossible de lire la démo!\n\n" + gShell.playlistPath + "\n\n" + c.cause);
            EXPECT_EQ(boxes_.Shown()[0].caption, "Viewer");
            EXPECT_EQ(gPlaylist.current, -1);
        } else {
            EXPECT_EQ(gPlaylist.current, 0);
        }
    }
}

TEST_F(Presentation, OptionsDialogValidatesAndWritesTheSettings)
{
    const std::string winIni = plat::UserWinIniPath();
    // Defaults when nothing is kept: automatic with each entry's time; 1006 follows 1001.
    {
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* dialog) {
            EXPECT_TRUE(plat::ItemChecked(dialog, kOptionManual + 1));
            EXPECT_EQ(plat::GetItemText(dialog, kOptionSeconds), "10");
            plat::SetItemChecked(dialog, kOptionManual, true);
            plat::SendMessage(dialog, plat::kMsgCommand, kOptionManual);
            EXPECT_TRUE(gtk_widget_get_sensitive(plat::DialogItem(dialog, kOptionOperations)));
            plat::SetItemChecked(dialog, kOptionManual + 2, true);
            plat::SendMessage(dialog, plat::kMsgCommand, kOptionManual + 2);
            EXPECT_FALSE(gtk_widget_get_sensitive(plat::DialogItem(dialog, kOptionOperations)));
            // Not a number: the dialog says so and stays (the script's cancel ends it).
            plat::SetItemText(dialog, kOptionSeconds, "12x");
            plat::SendMessage(dialog, plat::kMsgCommand, plat::kIdOk);
        });
        EXPECT_EQ(ShowOptionsDialog(), 2);
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].text, "La valeur entrée est incorrecte");
        EXPECT_EQ(boxes_.Shown()[0].caption, "Attention");
        EXPECT_EQ(plat::GetProfileString(winIni, kSlideSection, "Timer", "none"), "none");
    }
    // Continuer: fixed time, loop, operations dropped outside the manual mode,
    // the four options written in one rewrite of WIN.INI, which keeps its other
    // lines as the options written one by one would.
    const std::string before =
        "[windows]\r\nload=\r\n[" + std::string(kSlideSection) + "]\r\ntimer=0\r\n; kept\r\n[fonts]\r\n";
    const fs::path keyByKey = dir_.Path() / "key_by_key.ini";
    fixtures::WriteFile(winIni, before);
    fixtures::WriteFile(keyByKey, before);
    const std::pair<const char*, const char*> options[] = {
        {"Timer", "2"}, {"TimerTps", "7"}, {"Boucle", "1"}, {"Operation", "0"}};
    for (const auto& [key, value] : options)
        plat::WriteProfileString(keyByKey.string(), kSlideSection, key, value);
    {
        fixtures::ReplacingFileCalls calls;
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* dialog) {
            plat::SetItemChecked(dialog, kOptionManual + 2, true);
            plat::SetItemText(dialog, kOptionSeconds, " 7 ");
            plat::SetItemChecked(dialog, kOptionLoop, true);
            plat::SetItemChecked(dialog, kOptionOperations, true);
            plat::PostMessage(dialog, plat::kMsgCommand, plat::kIdOk);
        });
        EXPECT_EQ(ShowOptionsDialog(), 1);
        EXPECT_EQ(calls.Count(fixtures::ReplacingFileCalls::Call::kCreate), 1);
    }
    EXPECT_EQ(fixtures::ReadFile(winIni), fixtures::ReadFile(keyByKey));
    EXPECT_EQ(plat::GetProfileString(winIni, kSlideSection, "Timer", ""), "2");
    EXPECT_EQ(plat::GetProfileString(winIni, kSlideSection, "TimerTps", ""), "7");
    EXPECT_EQ(plat::GetProfileString(winIni, kSlideSection, "Boucle", ""), "1");
    EXPECT_EQ(plat::GetProfileString(winIni, kSlideSection, "Operation", ""), "0");
    gSlideSettings = {};
    ReadSlideSettings();
    EXPECT_EQ(gSlideSettings.timer, 2);
    EXPECT_EQ(gSlideSettings.timerTps, 7);
    EXPECT_EQ(gSlideSettings.boucle, 1);
}

// Started with a playlist, the program asks for the options and keeps them in
// the user's WIN.INI: one that cannot be written (a file holds the name of the
// configuration folder) is told once, as the options are written, with the
// file and the cause; a WIN.INI that can be written tells nothing.
TEST_F(Presentation, OptionsThatCannotBeKeptAreToldOnce)
{
    const fs::path config = dir_.Path() / "config";
    const std::string winIni = (config / "korvane/win.ini").string();
    fixtures::WriteFile(dir_.Path() / "LISTE.INI", kThreePlans);
    for (const bool writable : {false, true}) {
        SCOPED_TRACE(writable ? "writable" : "blocked");
        fs::remove_all(config);
        if (!writable) fixtures::WriteFile(config, "");
        boxes_.Clear();
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* dialog) { plat::PostMessage(dialog, plat::kMsgCommand, plat::kIdOk); });
        ASSERT_EQ(app_.InitInstance("LISTE.INI"), 1);
        started_ = true;
        if (writable) {
            EXPECT_TRUE(boxes_.Shown().empty());
            EXPECT_EQ(plat::GetProfileString(winIni, kSlideSection, "Timer", ""), "1");
        } else {
            ASSERT_EQ(boxes_.Shown().size(), 1u);
            EXPECT_EQ(boxes_.Shown()[0].caption, "Attention");
            EXPECT_EQ(boxes_.Shown()[0].text,
                      "Les réglages n'ont pas pu être enregistrés : ils ne seront pas repris au prochain "
                      "lancement.\n\n" +
                          plat::DisplayFileName(winIni) + "\n\n" + g_strerror(ENOTDIR));
        }
        app_.ExitInstance();
        started_ = false;
    }
}

TEST_F(Presentation, PlaylistDialogOpensTheChosenRowOrPrintsAll)
{
    Start(
        "[Global]\r\nNb=2\r\nType=1\r\n"
        "[File0]\r\nFichierSource=B010042_01.KRD\r\nFichierDemo=Voile "
        "1\r\nDesignationFR=Voile\r\nTempo=600\r\n"
        "CalqueNom=Tout\r\n"
        "[File1]\r\nFichierSource=B010042_02.KRD\r\nFichierDemo=Voile 2\r\n");
    const auto selectRow = [](plat::Window* dialog, int row) {
        GtkTreeView* view = GTK_TREE_VIEW(plat::DialogItem(dialog, 1022));
        GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
        gtk_tree_selection_select_path(gtk_tree_view_get_selection(view), path);
        gtk_tree_path_free(path);
    };
    struct Case {
        int row;      // -1: none selected
        int command;  // 1 Ouvrir, 3 Imprimer
        int32_t answer;
        int32_t entry;
    } cases[] = {{1, 1, 1, 1}, {1, 3, 2, -1}, {0, 2, 0, -1}, {-1, 1, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 10 + c.command);
        plat::ScriptedDialogs dialogs;
        dialogs.Add([&](plat::Window* dialog) {
            GtkTreeView* view = GTK_TREE_VIEW(plat::DialogItem(dialog, 1022));
            EXPECT_EQ(gtk_tree_view_get_n_columns(view), 4u);
            EXPECT_STREQ(gtk_tree_view_column_get_title(gtk_tree_view_get_column(view, 3)), "Calque");
            GtkTreeModel* model = gtk_tree_view_get_model(view);
            EXPECT_EQ(gtk_tree_model_iter_n_children(model, nullptr), 2);
            GtkTreeIter iter;
            gchar* text = nullptr;
            gtk_tree_model_get_iter_first(model, &iter);
            gtk_tree_model_get(model, &iter, 0, &text, -1);
            EXPECT_STREQ(text, "Voile 1");
            g_free(text);
            if (c.row >= 0) selectRow(dialog, c.row);
            plat::PostMessage(dialog, plat::kMsgCommand, c.command);
        });
        int32_t entry = -1;
        EXPECT_EQ(RunListePlanDlg(entry), c.answer);
        EXPECT_EQ(entry, c.entry);
        EXPECT_EQ(dialogs.Titles().size(), 1u);
        Pump();
    }
}

// The demo playlist reads as a list: each of its entries with a title and its
// French and English designations (read in the playlists' code page), in a
// box of 507 x 258 dialog units that shows them all at once.
TEST_F(Presentation, TheDemoPlaylistListsItsEntriesByTitle)
{
    Start(fixtures::ReadFile(fs::path(KORVANE_SOURCE_DIR) / "samples/LISTE.INI"));
    ASSERT_EQ(gPlaylist.entries.size(), 5u);
    ASSERT_EQ(gPlaylist.type, 1);
    plat::ScriptedDialogs dialogs;
    dialogs.Add([](plat::Window* dialog) {
        GtkTreeView* view = GTK_TREE_VIEW(plat::DialogItem(dialog, 1022));
        GtkTreeModel* model = gtk_tree_view_get_model(view);
        ASSERT_EQ(gtk_tree_model_iter_n_children(model, nullptr), 5);
        std::set<std::string> titles;
        GtkTreeIter iter;
        for (bool more = gtk_tree_model_get_iter_first(model, &iter); more;
             more = gtk_tree_model_iter_next(model, &iter)) {
            std::string row[3];
            for (int column = 0; column < 3; ++column) {
                gchar* text = nullptr;
                gtk_tree_model_get(model, &iter, column, &text, -1);
                row[column] = text != nullptr ? text : "";
                g_free(text);
                EXPECT_FALSE(row[column].empty() || row[column] == "0") << column;
            }
            titles.insert(row[0]);
            if (row[0] == "Proposition 2") {
                EXPECT_EQ(row[1], "Mat\xC3\xA9riel cellule 3, phase 2");
            }
        }
        EXPECT_EQ(titles.size(), 5u);
        EXPECT_EQ(titles.count("Niveau R+1"), 1u);

        // Shown as the dialog shows, the box has its size and the list shows
        // every entry.
        GtkWidget* box = plat::WindowWidget(dialog);
        gtk_widget_show_all(box);
        guitest::WaitUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(view)); });
        guitest::WaitUntil([] { return false; }, 200);
        const plat::Rect size = plat::MapDialogRect({0, 0, 507, 258});
        EXPECT_EQ(gtk_widget_get_allocated_width(box), size.width);
        EXPECT_EQ(gtk_widget_get_allocated_height(box), size.height);
        GtkTreePath* first = nullptr;
        GtkTreePath* last = nullptr;
        ASSERT_TRUE(gtk_tree_view_get_visible_range(view, &first, &last));
        EXPECT_EQ(gtk_tree_path_get_indices(first)[0], 0);
        EXPECT_EQ(gtk_tree_path_get_indices(last)[0], 4);
        gtk_tree_path_free(first);
        gtk_tree_path_free(last);
        // The four columns share the list's width and all show.
        int columns = 0;
        for (int column = 0; column < 4; ++column)
            columns += gtk_tree_view_column_get_width(gtk_tree_view_get_column(view, column));
        EXPECT_LE(columns, gtk_widget_get_allocated_width(GTK_WIDGET(view)));
        EXPECT_GT(columns, gtk_widget_get_allocated_width(GTK_WIDGET(view)) - 14);
        plat::PostMessage(dialog, plat::kMsgCommand, plat::kIdCancel);
    });
    int32_t entry = -1;
    EXPECT_EQ(RunListePlanDlg(entry), 0);
    EXPECT_EQ(dialogs.Titles(), std::vector<std::string>{"Liste de plan"});
    EXPECT_TRUE(boxes_.Shown().empty());
    Pump();
}

// Counts and closes every GTK file chooser that shows while it lives: a test
// whose choosers all have scripted answers expects none.
class ShownChoosers {
   public:
    ShownChoosers() : source_(g_timeout_add(50, CloseChoosers, this)) {}
    ~ShownChoosers() { g_source_remove(source_); }
    ShownChoosers(const ShownChoosers&) = delete;
    ShownChoosers& operator=(const ShownChoosers&) = delete;
    int Count() const { return count_; }

   private:
    static gboolean CloseChoosers(gpointer data)
    {
        auto* self = static_cast<ShownChoosers*>(data);
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next)
            if (GTK_IS_FILE_CHOOSER_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
                ++self->count_;
                gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_CANCEL);
            }
        g_list_free(windows);
        return TRUE;
    }
    guint source_;
    int count_ = 0;
};

// The presentation printed on "Print to File" asks once for a folder and writes
// one file per plan there, named after the plan. A folder that takes no file
// (a path under a plain file: the tests run as root, whom permissions do not
// stop) is told once, before any plan; a cancelled chooser prints nothing. A
// file of those names already there is named in one question: agreed, it is
// replaced; declined, nothing is printed.
TEST_F(Presentation, PrintedToFilesItAsksOnceForTheFolderOfOneFilePerPlan)
{
    Start(
        "[Global]\r\nNb=2\r\n"
        "[File0]\r\nFichierSource=B010042_01.KRD\r\nTempo=600\r\n"
        "[File1]\r\nFichierSource=B010042_02.KRD\r\nTempo=600\r\n");
    plat::ChooseFilePrinter();
    const fs::path out = dir_.Path() / "out", plain = dir_.Path() / "plain";
    fs::create_directories(out);
    fixtures::WriteFile(plain, "not a folder");
    const std::string cancelled =
        "Impression annul\xC3\xA9"
        "e!";
    const std::string question =
        "Le dossier " + out.string() +
        " contient d\xC3\xA9j\xC3\xA0 :\nB010042_02.pdf\n\nVoulez-vous remplacer ce fichier ?";
    struct Case {
        const char* what;
        std::optional<std::string> folder;
        std::set<std::string> there;  // files in the folder before, holding "old"
        int32_t answer;               // to a question
        std::set<std::string> printed;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"a folder chosen", out.string(), {}, plat::kIdYes, {"B010042_01.pdf", "B010042_02.pdf"}, {}},
        {"a folder that takes no file",
         plain.string(),
         {},
         plat::kIdYes,
         {},
         {"L'impression a \xC3\xA9"
          "chou\xC3\xA9!\n\n" +
          plain.string() + "\n\n" + std::strerror(ENOTDIR)}},
        {"the chooser cancelled", std::nullopt, {}, plat::kIdYes, {}, {cancelled}},
        {"a file there, replaced",
         out.string(),
         {"B010042_02.pdf"},
         plat::kIdYes,
         {"B010042_01.pdf", "B010042_02.pdf"},
         {question}},
        {"a file there, kept", out.string(), {"B010042_02.pdf"}, plat::kIdNo, {}, {question, cancelled}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& file : fs::directory_iterator(out)) fs::remove(file.path());
        for (const std::string& name : c.there) fixtures::WriteFile(out / name, "old");
        boxes_.Clear();
        boxes_.Answer(c.answer);
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* copies) { plat::PostMessage(copies, plat::kMsgCommand, plat::kIdOk); });
        plat::ScriptFolderChoice(c.folder);
        ShownChoosers choosers;
        PrintPlaylist();
        Pump();
        EXPECT_EQ(choosers.Count(), 0);
        EXPECT_EQ(plat::LastFolderBrowserRequest().title, "Dossier des fichiers imprim\xC3\xA9s");
        std::set<std::string> written;
        for (const auto& file : fs::directory_iterator(out)) written.insert(file.path().filename().string());
        std::set<std::string> expected = c.printed;
        expected.insert(c.there.begin(), c.there.end());
        EXPECT_EQ(written, expected);
        for (const std::string& name : c.printed)
            EXPECT_EQ(fixtures::PdfInfo((out / name).string()).pages, 1);
        for (const std::string& name : c.there) {
            if (c.printed.count(name) == 0) {
                EXPECT_EQ(fixtures::ReadFile(out / name), "old");
            }
        }
        EXPECT_EQ(fixtures::ReadFile(plain), "not a folder");
        std::vector<std::string> shown;
        for (const auto& box : boxes_.Shown()) shown.push_back(box.text);
        EXPECT_EQ(shown, c.messages);
    }
}

// Three views of one proposal and one plan at two page numbers, printed into a
// folder: five files, named after the view or the page number, each the page
// its entry prints alone, and no two alike. An entry printed alone proposes
// the file the playlist's print gives it.
TEST_F(Presentation, PrintedToFilesEveryEntryIsAPageOfItsOwn)
{
    std::string playlist = "[Global]\r\nNb=5\r\n";
    for (int phase = 1; phase <= 3; ++phase)
        playlist += "[File" + std::to_string(phase - 1) +
                    "]\r\nFichierSource=\\H010042_01.HAB\r\nTypeInfo=1\r\nCellule=3\r\nPhase=" +
                    std::to_string(phase) + "\r\nTempo=600\r\n";
    for (int page = 1; page <= 2; ++page)
        playlist += "[File" + std::to_string(page + 2) +
                    "]\r\nFichierSource=B010042_01.KRD\r\nTempo=600\r\nPageNum=" + std::to_string(page) +
                    "\r\n";
    Start(playlist);
    plat::ChooseFilePrinter();
    const fs::path out = dir_.Path() / "out", alone = dir_.Path() / "alone";
    fs::create_directories(out);
    fs::create_directories(alone);
    {
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* copies) { plat::PostMessage(copies, plat::kMsgCommand, plat::kIdOk); });
        plat::ScriptFolderChoice(out.string());
        PrintPlaylist();
        Pump();
    }
    for (const auto& box : boxes_.Shown()) ADD_FAILURE() << box.text;
    const std::vector<std::string> files = {"H010042_01_01_03.pdf", "H010042_01_02_03.pdf",
                                            "H010042_01_03_03.pdf", "B010042_01 - page 1.pdf",
                                            "B010042_01 - page 2.pdf"};
    std::set<std::string> written;
    for (const auto& file : fs::directory_iterator(out)) written.insert(file.path().filename().string());
    EXPECT_EQ(written, std::set<std::string>(files.begin(), files.end()));
    std::set<std::string> pages;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        OpenPlaylistEntry(static_cast<int32_t>(i));
        plat::ScriptSaveFileChoice((alone / files[i]).string());
        PrintPlan(1, gPlaylist.entries[i]->pageNum);
        EXPECT_EQ(fs::path(plat::LastSaveFileRequest().initialPath).filename(), files[i]);
        const std::string page = fixtures::ReadFile(fixtures::PdfToPng((out / files[i]).string(), 30));
        EXPECT_FALSE(page.empty());
        EXPECT_EQ(page, fixtures::ReadFile(fixtures::PdfToPng((alone / files[i]).string(), 30)));
        pages.insert(page);
    }
    EXPECT_EQ(pages.size(), files.size());
}

// With the operations, each entry on show is printed and exported by the
// reduced toolbar under the name the playlist's print gives its file: a plan
// with its page number, a proposal's view by its phase and cell, a plan of
// another folder, and an entry that names no file, which is named all the
// same when printed. The DXF export writes the file it proposes for each
// entry read (one that names no file has nothing to export, see below).
TEST_F(Presentation, EachEntryPrintedOrExportedAloneIsNamedAsThePlaylistsPrintNamesIt)
{
    StartWithOperations(
        "[Global]\r\nNb=4\r\n"
        "[File0]\r\nFichierSource=B010042_01.KRD\r\nPageNum=4\r\n"
        "[File1]\r\nFichierSource=\\H010042_01.HAB\r\nTypeInfo=1\r\nCellule=3\r\nPhase=2\r\n"
        "[File2]\r\nFichierSource=\\PLANS\\Tilleuls R+1.KRD\r\nTypeInfo=3\r\n"
        "[File3]\r\nFichierSource=C:\\TALV\\BETON\\\r\n");
    ASSERT_EQ(gModeRecord.programMode, kModePresentationOperations);
    const std::vector<std::string> names = {"B010042_01 - page 4", "H010042_01_02_03", "Tilleuls R+1",
                                            "Sans nom"};
    plat::ChooseFilePrinter();
    const fs::path out = dir_.Path() / "out";
    fs::create_directories(out);
    {
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* copies) { plat::PostMessage(copies, plat::kMsgCommand, plat::kIdOk); });
        plat::ScriptFolderChoice(out.string());
        PrintPlaylist();
        Pump();
    }
    std::set<std::string> printed;
    for (const auto& file : fs::directory_iterator(out)) printed.insert(file.path().filename().string());
    std::set<std::string> expected;
    for (const std::string& name : names) expected.insert(name + ".pdf");
    EXPECT_EQ(printed, expected);

    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        OpenPlaylistEntry(static_cast<int32_t>(i));
        plat::ScriptSaveFileChoice(std::nullopt);
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdPrintCurrent);
        EXPECT_EQ(fs::path(plat::LastSaveFileRequest().initialPath).filename(), names[i] + ".pdf");
        if (names[i] == "Sans nom") continue;

        plat::ScriptSaveFileChoice(std::nullopt);
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDxfCurrent);
        const std::string proposed = plat::LastSaveFileRequest().initialPath;
        EXPECT_EQ(fs::path(proposed), dir_.Path() / "TALV" / (names[i] + ".DXF"));
        // Enter takes the name proposed.
        plat::ScriptSaveFileChoice(proposed);
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDxfCurrent);
        EXPECT_EQ(fixtures::ReadFile(proposed).substr(0, 12), "  0\r\nSECTION");
    }
}

// With the operations, an entry that was not read (a missing proposal, one
// cut short in its head, a missing plan, an entry that names no file) prints as
// the empty sheet on show, naming no file in its margin, as a plan read names
// its own; its DXF export is refused in one box naming the file, before any
// name is asked, and no file is written. The entries read export as ever.
TEST_F(Presentation, AnEntryNotReadPrintsNoFileNameAndExportsNoDxf)
{
    const fs::path talv = dir_.Path() / "TALV";
    fixtures::WriteFile(talv / "HABI/H010042_05.HAB",
                        fixtures::ReadFile(talv / "HABI/H010042_01.HAB").substr(0, 60));
    StartWithOperations(
        "[Global]\r\nNb=6\r\n"
        "[File0]\r\nFichierSource=B010042_01.KRD\r\n"
        "[File1]\r\nFichierSource=\\H010042_03.HAB\r\nTypeInfo=1\r\nCellule=3\r\nPhase=2\r\n"
        "[File2]\r\nFichierSource=\\H010042_05.HAB\r\nTypeInfo=1\r\nCellule=3\r\nPhase=2\r\n"
        "[File3]\r\nFichierSource=ABSENT.KRD\r\n"
        "[File4]\r\nFichierSource=C:\\TALV\\BETON\\\r\n"
        "[File5]\r\nFichierSource=\\H010042_01.HAB\r\nTypeInfo=1\r\nCellule=3\r\nPhase=2\r\n");
    ASSERT_EQ(gModeRecord.programMode, kModePresentationOperations);
    const std::string missing = "Ce fichier n existe pas\n\n";
    const std::string notRead = "Une erreur est survenue lors de la lecture\n\n";
    const std::string unreadable = (talv / "HABI/H010042_05.HAB").string();
    const struct {
        std::string file;                 // the entry's file, in the margin when read
        std::vector<std::string> opened;  // the boxes of its opening
        std::string refused;              // the DXF export's box; empty: the file written
    } entries[] = {
        {(talv / "BETON/B010042_01.KRD").string(), {}, ""},
        {(talv / "HABI/H010042_03.HAB").string(), {}, missing + (talv / "HABI/H010042_03.HAB").string()},
        {unreadable, {notRead + unreadable + "\n\nErreur lecture Datas"}, notRead + unreadable},
        {(talv / "BETON/ABSENT.KRD").string(), {}, missing + (talv / "BETON/ABSENT.KRD").string()},
        {(talv / "BETON/").string(), {}, missing + (talv / "BETON/").string()},
        {(talv / "HABI/H010042_01.HAB").string(), {}, ""},
    };
    const fs::path out = dir_.Path() / "out";
    fs::create_directories(out);
    const auto texts = [this] {
        std::vector<std::string> shown;
        for (const auto& box : boxes_.Shown()) shown.push_back(box.text);
        boxes_.Clear();
        return shown;
    };
    // The margin's vertical text, as the page's words read in one line.
    const auto pageText = [](const fs::path& pdf) {
        std::string words;
        for (const fixtures::PdfWord& word : fixtures::PdfWords(pdf.string())) words += word.text;
        return words;
    };
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(entries)); ++i) {
        const auto& e = entries[i];
        SCOPED_TRACE(e.file);
        boxes_.Clear();
        OpenPlaylistEntry(i);
        ASSERT_EQ(gPlaylist.current, i);
        EXPECT_EQ(texts(), e.opened);

        const fs::path pdf = out / ("page" + std::to_string(i) + ".pdf");
        plat::UsePdfFilePrinter(pdf.string());
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdPrintCurrent);
        plat::UsePdfFilePrinter(std::nullopt);
        EXPECT_EQ(texts(), std::vector<std::string>{});
        ASSERT_EQ(fixtures::PdfInfo(pdf.string()).pages, 1);
        const std::string printed = pageText(pdf);
        EXPECT_EQ(printed.find(fs::path(e.file).filename().string()) != std::string::npos &&
                      printed.find("TALV") != std::string::npos,
                  e.refused.empty())
            << printed;
        EXPECT_EQ(printed.find("TALV") != std::string::npos, e.refused.empty()) << printed;

        const fs::path dxf = out / ("entry" + std::to_string(i) + ".DXF");
        ShownChoosers choosers;
        if (e.refused.empty()) plat::ScriptSaveFileChoice(dxf.string());
        plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDxfCurrent);
        EXPECT_EQ(choosers.Count(), 0);
        if (e.refused.empty()) {
            EXPECT_EQ(texts(), std::vector<std::string>{});
            EXPECT_EQ(fixtures::ReadFile(dxf).substr(0, 12), "  0\r\nSECTION");
        } else {
            EXPECT_EQ(texts(), std::vector<std::string>{e.refused + "\n\nAucun fichier DXF n'est \xC3\xA9"
                                                                    "crit."});
            EXPECT_FALSE(fs::exists(dxf));
        }
    }
    // Nothing was written beside the plans either, where the export proposes its files.
    for (const auto& file : fs::directory_iterator(talv))
        EXPECT_NE(file.path().extension(), ".DXF") << file.path();
}

// An entry whose folder cannot be read (closed to the user) says the system's
// reason, not that the file does not exist: on the sheet, and in the DXF
// export's refusal, which writes no file. Once the folder opens again, the
// same entries show, and export, as entries read.
TEST_F(Presentation, AnEntryWhoseFolderCannotBeReadSaysWhy)
{
    const fs::path talv = dir_.Path() / "TALV";
    StartWithOperations(
        "[Global]\r\nNb=2\r\n"
        "[File0]\r\nFichierSource=\\H010042_01.HAB\r\nTypeInfo=1\r\nCellule=3\r\nPhase=2\r\n"
        "[File1]\r\nFichierSource=B010042_01.KRD\r\n");
    const struct {
        fs::path folder;
        std::string name;
    } entries[] = {{talv / "HABI", "H010042_01.HAB"}, {talv / "BETON", "B010042_01.KRD"}};
    const std::string notRead = "Une erreur est survenue lors de la lecture";
    const std::string denied = plat::SystemErrorText(EACCES);
    const fs::path out = dir_.Path() / "out";
    fs::create_directories(out);
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        for (int32_t i = 0; i < static_cast<int32_t>(std::size(entries)); ++i) {
            const auto& e = entries[i];
            SCOPED_TRACE(e.name);
            const fs::path dxf = out / (std::to_string(closed) + e.name + ".DXF");
            {
                fixtures::PermissionsHoldForRoot asAUser;
                ASSERT_TRUE(asAUser.Holding());
                if (closed) fs::permissions(e.folder, fs::perms::none);
                boxes_.Clear();
                OpenPlaylistEntry(i);
                ASSERT_EQ(gPlaylist.current, i);
                // Refused, the export asks no name.
                if (!closed) plat::ScriptSaveFileChoice(dxf.string());
                plat::SendMessage(gShell.mainWindow, plat::kMsgCommand, kCmdDxfCurrent);
                fs::permissions(e.folder, fs::perms::owner_all | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read |
                                              fs::perms::others_exec);
            }
            std::vector<std::string> told;
            for (const auto& box : boxes_.Shown()) told.push_back(box.text);
            if (closed) {
                EXPECT_EQ(PlaylistNotice(), notRead + " : " + e.name + " (" + denied + ")");
                EXPECT_EQ(told, std::vector<std::string>{notRead + "\n\n" + (e.folder / e.name).string() +
                                                         "\n\n" + denied +
                                                         "\n\nAucun fichier DXF n'est \xC3\xA9"
                                                         "crit."});
                EXPECT_FALSE(fs::exists(dxf));
            } else {
                EXPECT_EQ(PlaylistNotice(), "");
                EXPECT_EQ(told, std::vector<std::string>{});
                EXPECT_EQ(fixtures::ReadFile(dxf).substr(0, 12), "  0\r\nSECTION");
            }
        }
    }
}

// An install, a playlist and a plan named by every kind of name (the plan as
// the playlist names it: the programs' text of its name): each entry shows its
// plan or proposal, the playlist's print writes a page of each under the
// plan's own name (its bytes), as a print of the entry on show proposes it;
// its DXF export proposes the name as every new file is named, and writes it.
TEST_F(Presentation, EveryNameOnDiskIsShownPrintedAndNamedAsItIs)
{
    for (const fixtures::FileNameCase& c : fixtures::FileNameCases()) {
        SCOPED_TRACE(c.shown);
        const fs::path root = dir_.Path() / c.onDisk;
        fs::create_directories(root / "TALV");
        fs::copy(fs::path(KORVANE_SOURCE_DIR) / "samples/TALV", root / "TALV", fs::copy_options::recursive);
        fs::copy_file(root / "TALV/BETON/B010042_01.KRD", root / "TALV/BETON" / (c.onDisk + ".KRD"));
        const std::string text = plat::TextFromFileName(c.onDisk);
        if (started_) app_.ExitInstance();
        StartIn(root, c.onDisk + ".INI",
                "[Global]\r\nNb=2\r\n"
                "[File0]\r\nFichierSource=C:\\TALV\\BETON\\" +
                    text +
                    ".KRD\r\nTempo=600\r\n"
                    "[File1]\r\nFichierSource=\\H010042_01.HAB\r\nTypeInfo=1\r\nCellule=3\r\nPhase=2\r\n"
                    "Tempo=600\r\n");
        ASSERT_EQ(gPlaylist.entries.size(), 2u);
        EXPECT_EQ(PlaylistNotice(), "");
        EXPECT_EQ(Shown(), text + ".KRD");
        EXPECT_GT(gElemTable.count, 0);
        EXPECT_EQ(PlaylistPageName(*gPlaylist.entries[0], 0), c.onDisk);
        EXPECT_EQ(ShownPlanName(), c.onDisk);

        plat::ChooseFilePrinter();
        plat::ScriptSaveFileChoice(std::nullopt);
        PrintPlan(1, 0);
        EXPECT_EQ(fs::path(plat::LastSaveFileRequest().initialPath).filename(), c.onDisk + ".pdf");
        plat::ScriptSaveFileChoice(std::nullopt);
        ExportDxfCurrent();
        // A new file's name is made as every new name is (NativePath): a name
        // that is not UTF-8 is made under its letters.
        const std::string proposed = plat::LastSaveFileRequest().initialPath;
        EXPECT_EQ(proposed, plat::NativePath((root / "TALV" / (c.onDisk + ".DXF")).string()));
        EXPECT_EQ(plat::DisplayFileName(fs::path(proposed).filename().string()), c.shown + ".DXF");
        plat::ScriptSaveFileChoice(proposed);
        ExportDxfCurrent();
        EXPECT_EQ(fixtures::ReadFile(proposed).substr(0, 12), "  0\r\nSECTION");
        boxes_.Clear();  // the print cancelled above says so

        Tick();
        EXPECT_EQ(gPlaylist.current, 1);
        EXPECT_EQ(PlaylistNotice(), "");
        EXPECT_NE(gPlanIdentity.proposalNumber, 0);

        const fs::path out = root / "out";
        fs::create_directories(out);
        {
            plat::ScriptedDialogs dialogs;
            dialogs.Add(
                [](plat::Window* copies) { plat::PostMessage(copies, plat::kMsgCommand, plat::kIdOk); });
            plat::ScriptFolderChoice(out.string());
            PrintPlaylist();
            Pump();
        }
        std::set<std::string> printed;
        for (const auto& file : fs::directory_iterator(out)) printed.insert(file.path().filename().string());
        EXPECT_EQ(printed, (std::set<std::string>{c.onDisk + ".pdf", "H010042_01_02_03.pdf"}));
        for (const auto& box : boxes_.Shown()) ADD_FAILURE() << box.text;
        boxes_.Clear();
    }
}

// A print of the presentation that is not made (its copies box cancelled, or
// its folder refused after "keep the format" was ticked) leaves the paper
// following each plan: the A3 plan shown again after the A4 one prints on A3,
// as it does before any such print.
TEST_F(Presentation, APrintNotMadeLeavesThePaperFollowingEachPlan)
{
    Start(
        "[Global]\r\nNb=2\r\n"
        "[File0]\r\nFichierSource=B010042_01.KRD\r\nTempo=600\r\n"
        "[File1]\r\nFichierSource=\\PLANS\\Pot 40x40.KRD\r\nTypeInfo=3\r\nTempo=600\r\n");
    plat::ChooseFilePrinter();
    int printed = 0;
    const auto paperOf = [&](int32_t entry) {
        OpenPlaylistEntry(entry);
        const std::string pdf = (dir_.Path() / ("page" + std::to_string(++printed) + ".pdf")).string();
        plat::UsePdfFilePrinter(pdf);
        PrintPlan(1, 0);
        plat::UsePdfFilePrinter(std::nullopt);
        const fixtures::PdfPageSize size = fixtures::PdfInfo(pdf);
        return std::to_string(std::lround(size.widthPt)) + " x " + std::to_string(std::lround(size.heightPt));
    };
    const std::string a3 = paperOf(0);
    EXPECT_EQ(a3, "1191 x 842");
    EXPECT_EQ(paperOf(1), "842 x 595");

    const struct {
        const char* what;
        std::function<void(plat::Window*)> copies;
        bool folderAsked;
    } prints[] = {
        {"copies box cancelled",
         [](plat::Window* copies) { plat::PostMessage(copies, plat::kMsgCommand, plat::kIdCancel); }, false},
        {"folder refused after keeping the format",
         [](plat::Window* copies) {
             plat::SetItemChecked(copies, kCopiesKeepFormat, true);
             plat::PostMessage(copies, plat::kMsgCommand, plat::kIdOk);
         },
         true},
    };
    for (const auto& print : prints) {
        SCOPED_TRACE(print.what);
        OpenPlaylistEntry(1);
        if (print.folderAsked) plat::ScriptFolderChoice(std::nullopt);
        {
            plat::ScriptedDialogs dialogs;
            dialogs.Add(print.copies);
            PrintPlaylist();
        }
        EXPECT_EQ(gPrinterSetup.adaptPaper, 1);
        EXPECT_EQ(paperOf(0), a3);
    }
}

TEST_F(Presentation, ProgressBoxDisablesItsOwnerAndIgnoresEnterAndEsc)
{
    Start(kThreePlans);
    plat::Window* main = gShell.mainWindow;
    ShowProgress("Impression...", "Printing...");
    ASSERT_TRUE(IsProgressShown());
    EXPECT_EQ(plat::GetItemText(ProgressWindow(), kProgressText), "Impression...");
    EXPECT_FALSE(gtk_widget_get_sensitive(plat::WindowWidget(main)));
    plat::SendMessage(ProgressWindow(), plat::kMsgCommand, plat::kIdOk);
    plat::SendMessage(ProgressWindow(), plat::kMsgCommand, plat::kIdCancel);
    Pump();
    EXPECT_TRUE(IsProgressShown());
    HideProgress();
    EXPECT_FALSE(IsProgressShown());
    EXPECT_TRUE(gtk_widget_get_sensitive(plat::WindowWidget(main)));
}
