// The menus, tool tips and dialogs in the desktop's language, found from the
// running window: English under an English locale (the locale of the messages
// first), French otherwise; and a recent file's name shown as it is spelt. The
// process runs in that locale, as a user's session does. The file choosers and
// the model messages, in either language: the Open dialog starts in the folder
// of the models with their filter chosen, and a model that cannot be opened
// is named by its own kind, a missing file by that cause alone. A fresh
// account's view and the dialogs' titles and lists; the slide editor's Browse;
// Save As (VXL), which never writes a model under another kind's name.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/file_names.h"
#include "fixtures/tessaro_files.h"
#include "gui/app/gui_helpers.h"
#include "gui/tessaro/desktop_locale.h"
#include "gui/tessaro/view_pixels.h"
#include "platform/app/dialog.h"
#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/files/paths.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/save_dialog.h"
#include "support/test_support.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/main_frame.h"
#include "tessaro/frame/viewer_view.h"

namespace {

using namespace tessaro;

// The text a widget shows: that of the first label inside it.
std::string ShownText(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget)) return gtk_label_get_text(GTK_LABEL(widget));
    if (!GTK_IS_CONTAINER(widget)) return {};
    std::string text;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* c = children; c && text.empty(); c = c->next) text = ShownText(GTK_WIDGET(c->data));
    g_list_free(children);
    return text;
}

std::vector<GtkWidget*> ItemsOf(GtkWidget* menu)
{
    std::vector<GtkWidget*> items;
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* c = children; c; c = c->next)
        if (GTK_IS_MENU_ITEM(c->data) && !GTK_IS_SEPARATOR_MENU_ITEM(c->data))
            items.push_back(GTK_WIDGET(c->data));
    g_list_free(children);
    return items;
}

// The texts of the menu bar's menus, and of the items of the menu titled so.
std::vector<std::string> Texts(const std::vector<GtkWidget*>& items)
{
    std::vector<std::string> texts;
    for (GtkWidget* item : items) texts.push_back(ShownText(item));
    return texts;
}

std::vector<std::string> MenuTexts(GtkWidget* bar, const std::string& title)
{
    for (GtkWidget* item : ItemsOf(bar))
        if (ShownText(item) == title)
            if (GtkWidget* menu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item))) return Texts(ItemsOf(menu));
    return {};
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class InterfaceLanguageTest : public testing::Test {
   protected:
    void SetUp() override
    {
        fixtures::ModelPolygon wall;
        wall.vertices = {{-10, -5, 0}, {10, -5, 0}, {10, 10, 0}, {-10, 10, 0}};
        fixtures::WriteFile(dir_ / "VTX3_BATIMENT_A.vtx", fixtures::WriteVtx(4, {wall}));
        fixtures::WriteFile(dir_ / "viewer.ini", "[Init]\r\nDefaultSky=0\r\nSol=0\r\n");
        setenv("TESSARO_PROGRAM_FOLDER", dir_.Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        for (size_t i = 0; i < std::size(kLocaleVariables); ++i)
            if (const char* value = std::getenv(kLocaleVariables[i])) saved_[i] = value;
    }

    void Start(const char* lcAll, const char* lcMessages, const char* lang)
    {
        auto set = [](const char* name, const char* value) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        };
        set("LC_ALL", lcAll);
        set("LC_MESSAGES", lcMessages);
        set("LANG", lang);
        ASSERT_TRUE(locale_.Take())
            << "the locales named cannot be had (localedef of the \"locales\" package)";
        plat::ResetQuitRequest();
        ASSERT_TRUE(app_.InitInstance({(dir_ / "VTX3_BATIMENT_A.vtx").string()}));
        frame_ = tessarotest::MainFrame(app_);
    }

    void TearDown() override
    {
        app_.ExitInstance();
        locale_.Restore();
        unsetenv("TESSARO_PROGRAM_FOLDER");
        for (size_t i = 0; i < std::size(kLocaleVariables); ++i) {
            if (saved_[i])
                setenv(kLocaleVariables[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kLocaleVariables[i]);
        }
    }

    static constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
    tessarotest::DesktopLocale locale_;
    fixtures::ScratchDir dir_{"interface_language"};
    CTessaroApp app_{MakeMainFrame};
    CMainFrame* frame_ = nullptr;
};

TEST_F(InterfaceLanguageTest, EnglishMenusAndDialogsUnderAnEnglishLocale)
{
    // The messages' locale speaks English though LANG is French.
    Start(nullptr, "en_GB.UTF-8", "fr_FR.UTF-8");
    GtkWidget* bar = frame_->MenuBar();
    const std::vector<std::string> menus = Texts(ItemsOf(bar));
    EXPECT_EQ(menus,
              (std::vector<std::string>{"File", "View", "Camera", "Colors", "Slide show", "Options", "?"}));
    const std::vector<std::string> file = MenuTexts(bar, "File");
    EXPECT_TRUE(Contains(file, "Open...")) << testing::PrintToString(file);
    EXPECT_TRUE(Contains(file, "Save As... (VXL)"));
    EXPECT_TRUE(Contains(file, "Exit"));
    EXPECT_TRUE(Contains(MenuTexts(bar, "View"), "Configurate Render"));
    EXPECT_TRUE(Contains(MenuTexts(bar, "View"), "Filled faces"));
    // "point de vue" and "Voir les Informations" are in the French menu only.
    EXPECT_EQ(MenuTexts(bar, "Camera"),
              (std::vector<std::string>{"Free mode", "Visualisation mode", "Free Mode"}));
    EXPECT_EQ(MenuTexts(bar, "Slide show"),
              (std::vector<std::string>{"Next View", "Previous View", "Parameters..", "Save"}));
    EXPECT_STREQ(gtk_widget_get_tooltip_text(frame_->ToolButton(kCmdPoints)), "Points display");
    EXPECT_EQ(frame_->StatusText(), "Ready");

    plat::ScriptedDialogs dialogs;
    std::string depthTest, textures;
    bool frenchTextures = true;
    dialogs.Add(
        [&](plat::Window* d) { depthTest = gtk_button_get_label(GTK_BUTTON(plat::DialogItem(d, 1000))); });
    dialogs.Add([&](plat::Window* d) {
        textures = gtk_button_get_label(GTK_BUTTON(plat::DialogItem(d, 1064)));
        frenchTextures = plat::DialogItem(d, 1040) != nullptr;
    });
    g_action_group_activate_action(G_ACTION_GROUP(frame_->ViewActions()), "render-settings", nullptr);
    g_action_group_activate_action(G_ACTION_GROUP(frame_->AppActions()), "preferences", nullptr);
    EXPECT_EQ(dialogs.Titles(), (std::vector<std::string>{"Configurate openGL Render", "Preferences"}));
    EXPECT_EQ(depthTest, "Test of depth");
    EXPECT_EQ(textures, "Link textures");
    EXPECT_FALSE(frenchTextures);
}

TEST_F(InterfaceLanguageTest, FrenchOtherwiseAndRecentFilesShowTheirNameAsItIs)
{
    // LC_ALL comes first: French although the other two speak English.
    Start("fr_FR.UTF-8", "en_US.UTF-8", "en_US.UTF-8");
    GtkWidget* bar = frame_->MenuBar();
    EXPECT_EQ(Texts(ItemsOf(bar)), (std::vector<std::string>{"Fichier", "Affichage", "Caméra", "Couleurs",
                                                             "Diaporama", "Options", "?"}));
    EXPECT_TRUE(Contains(MenuTexts(bar, "Caméra"), "point de vue"));
    EXPECT_TRUE(Contains(MenuTexts(bar, "Diaporama"), "Voir les Informations"));
    // The model just opened heads the recent files, underscores and all.
    ASSERT_TRUE(guitest::WaitUntil([&] {
        return Contains(MenuTexts(bar, "Fichier"), "1 VTX3_BATIMENT_A.vtx");
    })) << testing::PrintToString(MenuTexts(bar, "Fichier"));

    plat::ScriptedDialogs dialogs;
    dialogs.Add([](plat::Window*) {});
    g_action_group_activate_action(G_ACTION_GROUP(frame_->ViewActions()), "render-settings", nullptr);
    EXPECT_EQ(dialogs.Titles(), std::vector<std::string>{"Configuration du rendu openGL"});
}

// Models of every kind of name opened in turn: each heads the recent files
// under the letters of its name.
TEST_F(InterfaceLanguageTest, RecentFilesShowEveryNameAsSpelt)
{
    Start("fr_FR.UTF-8", nullptr, "fr_FR.UTF-8");
    GtkWidget* bar = frame_->MenuBar();
    for (const fixtures::FileNameCase& c : fixtures::FileNameCases()) {
        SCOPED_TRACE(c.shown);
        app_.AddToRecentFileList((dir_ / (c.onDisk + ".vtx")).string());
        EXPECT_TRUE(guitest::WaitUntil([&] {
            return Contains(MenuTexts(bar, "Fichier"), "1 " + c.shown + ".vtx");
        })) << testing::PrintToString(MenuTexts(bar, "Fichier"));
    }
}

// What a file chooser showed (of another dialog, its title).
struct ChooserSeen {
    std::string title, cancel, accept, folder, filter;
    std::vector<std::string> filters;
};

// Runs the action while the dialog it opens (a file chooser, the printer or
// the colour dialog) is read and cancelled; an empty title when none opened.
ChooserSeen SeeChooser(GActionGroup* group, const char* action)
{
    struct Watch {
        ChooserSeen seen;
        bool done = false;
        int ticks = 0;
    } watch;
    const guint source = g_timeout_add(
        50,
        [](gpointer data) -> gboolean {
            auto* w = static_cast<Watch*>(data);
            GList* windows = gtk_window_list_toplevels();
            for (GList* l = windows; l && !w->done; l = l->next) {
                if (!GTK_IS_DIALOG(l->data) || !gtk_widget_get_mapped(GTK_WIDGET(l->data))) continue;
                GtkDialog* dialog = GTK_DIALOG(l->data);
                if (!GTK_IS_FILE_CHOOSER_DIALOG(l->data)) {
                    w->seen.title = gtk_window_get_title(GTK_WINDOW(dialog));
                    gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL);
                    w->done = true;
                    continue;
                }
                GtkFileChooser* chooser = GTK_FILE_CHOOSER(l->data);
                // The chooser names its folder once it has begun loading it.
                gchar* folder = gtk_file_chooser_get_current_folder(chooser);
                if (!folder && ++w->ticks < 100) continue;
                ChooserSeen& seen = w->seen;
                if (folder) seen.folder = folder;
                g_free(folder);
                seen.title = gtk_window_get_title(GTK_WINDOW(dialog));
                seen.cancel = gtk_button_get_label(
                    GTK_BUTTON(gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_CANCEL)));
                seen.accept = gtk_button_get_label(
                    GTK_BUTTON(gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_ACCEPT)));
                if (GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser))
                    seen.filter = gtk_file_filter_get_name(filter);
                GSList* filters = gtk_file_chooser_list_filters(chooser);
                for (GSList* f = filters; f; f = f->next)
                    seen.filters.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)));
                g_slist_free(filters);
                gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL);
                w->done = true;
            }
            g_list_free(windows);
            return w->done ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
        },
        &watch);
    g_action_group_activate_action(group, action, nullptr);
    if (!watch.done) g_source_remove(source);
    return watch.seen;
}

// Runs Save As on the real chooser, leaving name in it and saving; true when
// GTK asked before replacing a file (its question is answered Replace).
bool SaveAsAsked(CMainFrame& frame, const std::string& name)
{
    struct Watch {
        std::string name;
        bool saved = false, asked = false;
        int ticks = 0;
    } watch{name};
    const guint source = g_timeout_add(
        50,
        [](gpointer data) -> gboolean {
            auto* w = static_cast<Watch*>(data);
            GList* windows = gtk_window_list_toplevels();
            for (GList* l = windows; l; l = l->next) {
                if (!gtk_widget_get_mapped(GTK_WIDGET(l->data))) continue;
                if (++w->ticks > 400 && GTK_IS_DIALOG(l->data)) {  // 20 s: give up
                    gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_CANCEL);
                    break;
                }
                if (GTK_IS_MESSAGE_DIALOG(l->data)) {
                    w->asked = true;
                    gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_ACCEPT);
                    break;
                }
                if (GTK_IS_FILE_CHOOSER_DIALOG(l->data) && !w->saved) {
                    // Once the chooser has begun loading its folder.
                    gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(l->data));
                    if (!folder) break;
                    g_free(folder);
                    w->saved = true;
                    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(l->data), w->name.c_str());
                    gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_ACCEPT);
                    break;
                }
            }
            g_list_free(windows);
            return G_SOURCE_CONTINUE;
        },
        &watch);
    g_action_group_activate_action(G_ACTION_GROUP(frame.AppActions()), "save-as", nullptr);
    g_source_remove(source);
    return watch.asked;
}

// The chooser asks before replacing the file of the name left in it, and not
// about a name that Save As completes to another file.
TEST_F(InterfaceLanguageTest, SaveAsChooserAsksOnlyAboutTheFileItReplaces)
{
    Start(nullptr, nullptr, "en_US.UTF-8");
    const std::string text = fixtures::ReadFile(dir_ / "VTX3_BATIMENT_A.vtx");
    plat::ScriptedBoxes boxes;
    EXPECT_FALSE(SaveAsAsked(*frame_, "VTX3_BATIMENT_A.vtx"));
    EXPECT_EQ(fixtures::ReadFile(dir_ / "VTX3_BATIMENT_A.vtx"), text);
    const std::string written = fixtures::ReadFile(dir_ / "VTX3_BATIMENT_A.vtx.vxl");
    ASSERT_FALSE(written.empty());
    std::filesystem::remove(dir_ / "VTX3_BATIMENT_A.vtx.vxl");
    fixtures::WriteFile(dir_ / "VTX3_BATIMENT_A.vtx.vxl", "old");
    EXPECT_TRUE(SaveAsAsked(*frame_, "VTX3_BATIMENT_A.vtx.vxl"));
    EXPECT_EQ(fixtures::ReadFile(dir_ / "VTX3_BATIMENT_A.vtx.vxl"), written);
    EXPECT_TRUE(boxes.Shown().empty());
}

// The texts of one language that the choosers, the File menu and the model
// messages show.
struct LanguageCase;
void PrintTo(const LanguageCase& c, std::ostream* out);

struct LanguageCase {
    const char* lang;
    const char* open;
    const char* cancel;
    const char* accept;
    std::vector<std::string> filters;
    const char* snapshot;
    const char* save;
    const char* fileMenu;
    const char* cadExport;
    const char* notFound;
    const char* versionUnknown;
    const char* cannotLoadVxl;
    const char* helpPrompt;
    const char* slideShowTitle;
    std::vector<std::string> slideLines;
    const char* printSetup;
    const char* colour;
    const char* replaceQuestion;
};

void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << c.lang;
}

class DesktopLanguageTest : public InterfaceLanguageTest, public testing::WithParamInterface<LanguageCase> {
   protected:
    // The program folder and the data tree's model folder beside it.
    void SetUp() override
    {
        InterfaceLanguageTest::SetUp();
        fixtures::ModelPolygon wall;
        wall.vertices = {{-10, -5, 0}, {10, -5, 0}, {10, 10, 0}, {-10, 10, 0}};
        std::filesystem::create_directories(dir_ / "TESSARO");
        std::filesystem::create_directories(dir_ / "VUE3D");
        std::filesystem::create_directories(dir_ / "other");
        fixtures::WriteFile(dir_ / "TESSARO/viewer.ini", "[Init]\r\nDefaultSky=0\r\nSol=0\r\n");
        fixtures::WriteFile(dir_ / "VUE3D/maison.vtx", fixtures::WriteVtx(4, {wall}));
        fixtures::WriteFile(dir_ / "other/dalle.vxl", fixtures::WriteVxl(5, {wall}));
        setenv("TESSARO_PROGRAM_FOLDER", (dir_ / "TESSARO").c_str(), 1);
    }

    void StartOn(const std::string& model)
    {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", GetParam().lang, 1);
        ASSERT_TRUE(locale_.Take())
            << "the locales named cannot be had (localedef of the \"locales\" package)";
        plat::ResetQuitRequest();
        ASSERT_TRUE(app_.InitInstance({model}));
        frame_ = tessarotest::MainFrame(app_);
    }

    ChooserSeen SeeOpen() { return SeeChooser(G_ACTION_GROUP(frame_->AppActions()), "open"); }
};

TEST_P(DesktopLanguageTest, OpenDialogStartsAmongTheModelsWithTheirFilter)
{
    const LanguageCase& c = GetParam();
    StartOn((dir_ / "VUE3D/maison.vtx").string());
    // The folder of the model on show, with the text models' filter chosen; the
    // filters in their order, none added.
    ChooserSeen seen = SeeOpen();
    EXPECT_EQ(seen.title, c.open);
    EXPECT_EQ(seen.cancel, c.cancel);
    EXPECT_EQ(seen.accept, c.accept);
    EXPECT_EQ(seen.filters, c.filters);
    EXPECT_EQ(seen.folder, (dir_ / "VUE3D").string());
    EXPECT_EQ(seen.filter, c.filters[1]);

    ASSERT_TRUE(app_.OpenDocumentFile((dir_ / "other/dalle.vxl").string()));
    seen = SeeOpen();
    EXPECT_EQ(seen.folder, (dir_ / "other").string());
    EXPECT_EQ(seen.filter, c.filters[0]);

    // Nothing on show: the data tree's model folder beside the program folder,
    // with the filter of the files it holds.
    g_action_group_activate_action(G_ACTION_GROUP(frame_->AppActions()), "new", nullptr);
    seen = SeeOpen();
    EXPECT_EQ(seen.folder, (dir_ / "VUE3D").string());
    EXPECT_EQ(seen.filter, c.filters[1]);
}

TEST_P(DesktopLanguageTest, SnapshotDialogAndFileMenuSpeakTheLanguage)
{
    const LanguageCase& c = GetParam();
    StartOn((dir_ / "VUE3D/maison.vtx").string());
    const std::vector<std::string> file = MenuTexts(frame_->MenuBar(), c.fileMenu);
    EXPECT_TRUE(Contains(file, c.cadExport)) << testing::PrintToString(file);
    const ChooserSeen seen = SeeChooser(G_ACTION_GROUP(frame_->AppActions()), "snapshot");
    EXPECT_EQ(seen.title, c.snapshot);
    EXPECT_EQ(seen.cancel, c.cancel);
    EXPECT_EQ(seen.accept, c.save);
}

TEST_P(DesktopLanguageTest, ModelMessagesNameTheFileKindAndTheCause)
{
    const LanguageCase& c = GetParam();
    StartOn((dir_ / "VUE3D/maison.vtx").string());
    const std::string missing = (dir_ / "VUE3D/absent.vtx").string();
    const std::string broken = (dir_ / "broken.vxl").string();
    const std::string cut = (dir_ / "cut.vxl").string();
    fixtures::WriteFile(broken, "ab");
    const std::string whole = fixtures::ReadFile(dir_ / "other/dalle.vxl");
    fixtures::WriteFile(cut, whole.substr(0, whole.size() - 4));
    plat::ScriptedBoxes boxes;
    for (const std::string& path : {missing, broken, cut}) EXPECT_FALSE(app_.OpenDocumentFile(path));
    ASSERT_EQ(boxes.Shown().size(), 3u);
    // A missing file: that cause alone.
    EXPECT_EQ(boxes.Shown()[0].text, c.notFound + std::string("\n\n") + missing);
    EXPECT_EQ(boxes.Shown()[0].caption, missing);
    EXPECT_TRUE(boxes.Shown()[1].text.starts_with(c.versionUnknown)) << boxes.Shown()[1].text;
    EXPECT_TRUE(boxes.Shown()[2].text.starts_with(c.cannotLoadVxl)) << boxes.Shown()[2].text;
    // The model on show stays.
    EXPECT_NE(app_.document->ModelPath().find("maison.vtx"), std::string::npos);
}

// A fresh account (no viewer.ini): the view's prompt speaks the desktop's
// language, and so does the file written at exit; the dialogs' titles and
// list texts do too.
TEST_P(DesktopLanguageTest, FreshAccountViewAndDialogsSpeakTheLanguage)
{
    const LanguageCase& c = GetParam();
    std::filesystem::remove(dir_ / "TESSARO/viewer.ini");
    StartOn((dir_ / "VUE3D/maison.vtx").string());
    EXPECT_STREQ(frame_->View().HelpPrompt(), c.helpPrompt);
    EXPECT_EQ(SeeChooser(G_ACTION_GROUP(frame_->AppActions()), "print-setup").title, c.printSetup);
    EXPECT_EQ(SeeChooser(G_ACTION_GROUP(frame_->ViewActions()), "background-custom").title, c.colour);

    fixtures::WriteFile(dir_ / "TESSARO/show.vsh",
                        "[Version]\r\nNum=1\r\n[File0]\r\nFichierDemo=..\\other\\dalle.vxl\r\n"
                        "[File1]\r\nFichierDemo=..\\VUE3D\\maison.vtx\r\n[Global]\r\nNb=2\r\n");
    ASSERT_TRUE(app_.OpenDocumentFile((dir_ / "TESSARO/show.vsh").string()));
    plat::ScriptedDialogs dialogs;
    std::vector<std::string> lines;
    dialogs.Add([&](plat::Window* d) {
        GList* rows = gtk_container_get_children(GTK_CONTAINER(plat::DialogItem(d, 1043)));
        for (GList* r = rows; r; r = r->next) lines.push_back(ShownText(GTK_WIDGET(r->data)));
        g_list_free(rows);
    });
    g_action_group_activate_action(G_ACTION_GROUP(frame_->ViewActions()), "slide-show-settings", nullptr);
    EXPECT_EQ(dialogs.Titles(), std::vector<std::string>{c.slideShowTitle});
    EXPECT_EQ(lines, c.slideLines);

    app_.ExitInstance();
    const std::string written = fixtures::ReadFile(dir_ / "TESSARO/viewer.ini");
    EXPECT_NE(written.find(std::string("Langue=") + (c.helpPrompt[0] == 'P' ? "0" : "1")), std::string::npos)
        << written;
}

// "Browse..." of the slide-show editor opens in the folder of the slide's
// model, else in the models' folder, and puts the chosen model into the slide
// as a path the show finds.
TEST_P(DesktopLanguageTest, SlideEditorBrowsesFromTheSlidesModel)
{
    StartOn((dir_ / "VUE3D/maison.vtx").string());
    fixtures::WriteFile(dir_ / "TESSARO/show.vsh",
                        "[Version]\r\nNum=1\r\n[File0]\r\nFichierDemo=..\\other\\dalle.vxl\r\n"
                        "[File1]\r\nFichierDemo=..\\VUE3D\\maison.vtx\r\n[Global]\r\nNb=2\r\n");
    ASSERT_TRUE(app_.OpenDocumentFile((dir_ / "TESSARO/show.vsh").string()));
    struct Browse {
        int row;  // the line selected first; -1 none
        std::string folder;
        int32_t filter;
    };
    const Browse browses[] = {{0, (dir_ / "other").string(), 0},
                              {1, (dir_ / "VUE3D").string(), 1},
                              {-1, (dir_ / "VUE3D").string(), 1}};
    for (const Browse& b : browses) {
        SCOPED_TRACE(b.row);
        // The line selected, then Browse, Add (the fields as a new slide) and
        // OK, each in its turn.
        plat::ScriptedDialogs dialogs;
        dialogs.Add([&](plat::Window* d) {
            GtkListBox* list = GTK_LIST_BOX(plat::DialogItem(d, 1043));
            if (b.row >= 0) gtk_list_box_select_row(list, gtk_list_box_get_row_at_index(list, b.row));
            for (int32_t id : {1053, 1054, 1}) gtk_button_clicked(GTK_BUTTON(plat::DialogItem(d, id)));
        });
        plat::ScriptFileChoice(std::vector<std::string>{(dir_ / "other/dalle.vxl").string()});
        const int32_t count = app_.slideCount;
        g_action_group_activate_action(G_ACTION_GROUP(frame_->ViewActions()), "slide-show-settings", nullptr);
        EXPECT_EQ(plat::LastFileChooserRequest().start, b.folder);
        EXPECT_EQ(plat::LastFileChooserRequest().filterIndex, b.filter);
        ASSERT_EQ(app_.slideCount, count + 1);
        EXPECT_EQ(app_.slides->back().modelPath, "..\\other\\dalle.vxl");
    }
    // The show finds the browsed model.
    app_.currentSlide = app_.slideCount - 1;
    ASSERT_TRUE(app_.ShowDiaporamaSlide());
    EXPECT_EQ(plat::NativePath(app_.document->ModelPath()), (dir_ / "other/dalle.vxl").string());
}

// Save As (VXL) proposes the model's name with ".vxl" in its folder, and
// writes a binary model only under a name Open reads as one: the model opened
// stays as it was, and what was written opens.
TEST_P(DesktopLanguageTest, SaveAsNeverWritesAModelUnderAnotherKindsName)
{
    const LanguageCase& c = GetParam();
    StartOn((dir_ / "VUE3D/maison.vtx").string());
    const std::string text = fixtures::ReadFile(dir_ / "VUE3D/maison.vtx");
    fixtures::WriteFile(
        dir_ / "TESSARO/show.vsh",
        "[Version]\r\nNum=1\r\n[File0]\r\nFichierDemo=..\\other\\dalle.vxl\r\n[Global]\r\nNb=1\r\n");
    const std::filesystem::path vue = dir_ / "VUE3D";
    struct Case {
        std::filesystem::path open;      // the file opened
        std::filesystem::path proposed;  // the chooser's proposal
        std::filesystem::path chosen;    // the name the user leaves in it
        std::filesystem::path written;
    };
    const Case cases[] = {
        {vue / "maison.vtx", vue / "maison.vxl", vue / "maison.vxl", vue / "maison.vxl"},
        {vue / "maison.vtx", vue / "maison.vxl", vue / "maison.vtx", vue / "maison.vtx.vxl"},
        {vue / "maison.vtx", vue / "maison.vxl", vue / "copie", vue / "copie.vxl"},
        {dir_ / "other/dalle.vxl", dir_ / "other/dalle.vxl", dir_ / "other/dalle.vxl",
         dir_ / "other/dalle.vxl"},
        // A slide show on show: its slide's model.
        {dir_ / "TESSARO/show.vsh", dir_ / "other/dalle.vxl", dir_ / "TESSARO/show.vsh",
         dir_ / "TESSARO/show.vsh.vxl"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.chosen);
        ASSERT_TRUE(app_.OpenDocumentFile(k.open.string()));
        const std::string before = fixtures::ReadFile(k.open);
        plat::ScriptSaveFileChoice(k.chosen.string());
        plat::ScriptedBoxes boxes;
        g_action_group_activate_action(G_ACTION_GROUP(frame_->AppActions()), "save-as", nullptr);
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(plat::LastSaveFileRequest().initialPath, k.proposed.string());
        if (k.open != k.written) EXPECT_EQ(fixtures::ReadFile(k.open), before);
        CViewerDoc reader;
        EXPECT_EQ(reader.OnOpenDocument(k.written.string()).kind, DocOutcome::Loaded);
    }
    EXPECT_EQ(fixtures::ReadFile(vue / "maison.vtx"), text);

    // The completed name is another file: asked before it is replaced, and No
    // writes nothing.
    ASSERT_TRUE(app_.OpenDocumentFile((vue / "maison.vtx").string()));
    fixtures::WriteFile(vue / "maison.vtx.vxl", "kept");
    for (int answer : {plat::kIdNo, plat::kIdYes}) {
        plat::ScriptSaveFileChoice((vue / "maison.vtx").string());
        plat::ScriptedBoxes boxes;
        boxes.Answer(answer);
        g_action_group_activate_action(G_ACTION_GROUP(frame_->AppActions()), "save-as", nullptr);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text.rfind(c.replaceQuestion + (vue / "maison.vtx.vxl").string(), 0), 0u)
            << boxes.Shown()[0].text;
        EXPECT_EQ(fixtures::ReadFile(vue / "maison.vtx.vxl") == "kept", answer == plat::kIdNo);
    }
    EXPECT_EQ(fixtures::ReadFile(vue / "maison.vtx"), text);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DesktopLanguageTest,
    testing::Values(LanguageCase{"en_US.UTF-8",
                                 "Open",
                                 "_Cancel",
                                 "_Open",
                                 {"talv binaries (*.vxl)", "talv text (*.vtx)", "talv slide show (*.vsh)",
                                  "All Files (*.*)"},
                                 "Save Screenshot As",
                                 "_Save",
                                 "File",
                                 "CAD Export",
                                 "File not found!",
                                 "Error: Unable to determine the version of the VXL file!",
                                 "Unable to load this vxl file!",
                                 "PRESS F2 for Help",
                                 "Slide show parameters",
                                 {"Slide 1", "Slide 2"},
                                 "Print Setup",
                                 "Colour",
                                 "The file already exists:\n"},
                    LanguageCase{"fr_FR.UTF-8",
                                 "Ouvrir",
                                 "_Annuler",
                                 "_Ouvrir",
                                 {"talv binaires  (*.vxl)", "talv texte (*.vtx)", "talv diaporama (*.vsh)",
                                  "All Files (*.*)"},
                                 "Enregistrer capture d'écran sous",
                                 "_Enregistrer",
                                 "Fichier",
                                 "Export CAO",
                                 "Fichier introuvable !",
                                 "Erreur : Impossible de déterminer la version du fichier VXL !",
                                 "Impossible de charger ce fichier vxl !",
                                 "TOUCHE F2 pour aide",
                                 "Paramétrage du diaporama",
                                 {"Diapositive 1", "Diapositive 2"},
                                 "Configuration de l'impression",
                                 "Couleur",
                                 "Le fichier existe déjà :\n"}),
    [](const testing::TestParamInfo<LanguageCase>& info) {
        return std::string(info.param.lang).substr(0, 2);
    });

}  // namespace
