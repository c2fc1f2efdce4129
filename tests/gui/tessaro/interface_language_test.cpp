// The menus, tool tips and dialogs in the desktop's language, found from the
// running window: English under an English locale (the locale of the messages
// first), French otherwise; and a recent file's name shown as it is spelt.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/tessaro_files.h"
#include "gui/app/gui_helpers.h"
#include "gui/tessaro/view_pixels.h"
#include "platform/app/dialog.h"
#include "platform/app/loop.h"
#include "support/test_support.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/main_frame.h"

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
        plat::ResetQuitRequest();
        ASSERT_TRUE(app_.InitInstance({(dir_ / "VTX3_BATIMENT_A.vtx").string()}));
        frame_ = tessarotest::MainFrame(app_);
    }

    void TearDown() override
    {
        app_.ExitInstance();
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

}  // namespace
