// The frame's bars and dialogs in the running program, driven through its
// actions: full screen hides and restores the bars; the information bar's
// "Appliquer" recolours and hides an entity (checked on screen); the viewpoint
// buttons of a version 5 model; the render settings, OpenGL information and
// preferences dialogs; printing to a PDF file; snapshots, shows and CAD
// exports that cannot be saved, told with their file and cause; the colour
// picker's keys.
#include <gio/gio.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "fixtures/file_names.h"
#include "fixtures/files.h"
#include "fixtures/pdf_tools.h"
#include "fixtures/picture_builder.h"
#include "fixtures/tessaro_files.h"
#include "gui/app/gui_helpers.h"
#include "gui/tessaro/view_pixels.h"
#include "platform/app/dialog.h"
#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/image/image.h"
#include "platform/print/printer.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/save_dialog.h"
#include "support/test_support.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/colour_picker.h"
#include "tessaro/frame/dialogs.h"
#include "tessaro/frame/main_frame.h"
#include "tessaro/scene/texture_table.h"
#include "tessaro/scene/viewer_doc.h"

namespace {

using namespace tessaro;
using tessarotest::MiddleChannel;
using tessarotest::MiddlePixel;

fixtures::ModelPolygon Wall(const std::string& name, float r, float g, float b, float x = 0)
{
    fixtures::ModelPolygon wall;
    wall.name = name;
    wall.rgb[0] = r, wall.rgb[1] = g, wall.rgb[2] = b;
    wall.vertices = {{x - 10, -5, 0}, {x + 10, -5, 0}, {x + 10, 10, 0}, {x - 10, 10, 0}};
    return wall;
}

fixtures::ModelPolygon Marker(const std::string& name, float x)
{
    fixtures::ModelPolygon marker;
    marker.name = name;
    marker.vertices = {{x / 2 - 3, 0, 0}, {x / 2 - 3, 0, -0.5f}, {x / 2 - 3, 1, 0}};
    return marker;
}

void Activate(CMainFrame& frame, const char* group, const char* action, GVariant* parameter = nullptr)
{
    GSimpleActionGroup* g = std::string(group) == "app" ? frame.AppActions() : frame.ViewActions();
    g_action_group_activate_action(G_ACTION_GROUP(g), action, parameter);
}

bool Visible(GtkWidget* w)
{
    return w && gtk_widget_get_visible(w);
}

class FrameBarsTest : public testing::Test {
   protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir_ / "vue3d");
        // Background white, no sky, no ground: the view's middle is the model.
        fixtures::WriteFile(dir_ / "viewer.ini",
                            "[Init]\r\nDefaultSky=0\r\nSol=0\r\nCouleur Fond R=1\r\nCouleur Fond G=1\r\n"
                            "Couleur Fond B=1\r\n");
        // "MUR2", a small square in a corner of the wall, comes before "MUR" in the file.
        fixtures::ModelPolygon corner = Wall("MUR2", 0, 0, 1);
        corner.vertices = {{8, 8, 0}, {10, 8, 0}, {10, 10, 0}, {8, 10, 0}};
        std::vector<fixtures::ModelPolygon> walls{corner, Wall("MUR", 1, 0, 0)};
        for (int i = 0; i < 12; ++i)
            walls.push_back(Marker("-PVU" + std::to_string(i), static_cast<float>(i)));
        fixtures::WriteFile(dir_ / "vue3d/model.vxl", fixtures::WriteVxl(5, walls));
        fixtures::WriteFile(dir_ / "vue3d/text.vtx", fixtures::WriteVtx(4, {Wall("A", 0, 1, 0)}));
        setenv("TESSARO_PROGRAM_FOLDER", dir_.Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        plat::ResetQuitRequest();
        ASSERT_TRUE(app_.InitInstance({(dir_ / "vue3d/model.vxl").string()}));
        frame_ = tessarotest::MainFrame(app_);
        ASSERT_TRUE(guitest::WaitUntil([&] { return MiddleChannel(*frame_) == 0; }, 10000));
    }

    void TearDown() override
    {
        app_.ExitInstance();
        unsetenv("TESSARO_PROGRAM_FOLDER");
    }

    // Makes a small picture at the path, chooses it as the floor picture in
    // the preferences ("Image", "Changer L'image") and answers OK: the boxes
    // that came meanwhile.
    std::vector<plat::ShownBox> ChooseFloorPicture(const std::filesystem::path& picture)
    {
        std::filesystem::create_directories(picture.parent_path());
        fixtures::WriteFile(
            picture, fixtures::MakePicture(fixtures::PictureKind::Png, fixtures::Plain(16, 16, 0xFF3366CCu)));
        plat::ScriptedDialogs dialogs;
        plat::ScriptedBoxes boxes;
        dialogs.Add([&](plat::Window* d) {
            plat::SetItemChecked(d, 1060, true);  // textured floor: "Image"
            plat::ScriptFileChoice(std::vector<std::string>{picture.string()});
            plat::SendMessage(d, plat::kMsgCommand, 1059, 0);  // "Changer L'image"
            plat::PostMessage(d, plat::kMsgCommand, 1, 0);
        });
        Activate(*frame_, "app", "preferences");
        return boxes.Shown();
    }

    fixtures::ScratchDir dir_{"frame_bars"};
    CTessaroApp app_{MakeMainFrame};
    CMainFrame* frame_ = nullptr;
};

TEST_F(FrameBarsTest, FullScreenRestoresExactlyTheBarsThatWereVisible)
{
    EXPECT_TRUE(Visible(frame_->MenuBar()));
    EXPECT_TRUE(Visible(frame_->ToolBar()));
    EXPECT_TRUE(Visible(frame_->StatusBar()));
    EXPECT_FALSE(frame_->InfoBarShown());  // hidden at start
    for (bool infoBar : {false, true}) {
        if (infoBar) Activate(*frame_, "app", "info-bar");
        EXPECT_EQ(frame_->InfoBarShown(), infoBar);
        // The view's "f" key.
        plat::PostMessage(frame_->Window(), plat::kMsgChar, 'f', 0);
        ASSERT_TRUE(guitest::WaitUntil([&] { return frame_->FullScreen(); }));
        EXPECT_FALSE(Visible(frame_->MenuBar()));
        EXPECT_FALSE(Visible(frame_->ToolBar()));
        EXPECT_FALSE(Visible(frame_->StatusBar()));
        EXPECT_FALSE(frame_->InfoBarShown());
        plat::PostMessage(frame_->Window(), plat::kMsgChar, 'f', 0);
        ASSERT_TRUE(guitest::WaitUntil([&] { return !frame_->FullScreen(); }));
        EXPECT_TRUE(Visible(frame_->MenuBar()));
        EXPECT_TRUE(Visible(frame_->ToolBar()));
        EXPECT_TRUE(Visible(frame_->StatusBar()));
        EXPECT_EQ(frame_->InfoBarShown(), infoBar);
    }
    // The status bar shows the frame rate.
    EXPECT_NE(frame_->FramesPerSecondPane().find("FPS"), std::string::npos);
}

TEST_F(FrameBarsTest, InfoBarApplyRecoloursAndHidesAnEntity)
{
    Activate(*frame_, "app", "info-bar");
    CInfoBar& bar = frame_->InfoBar();
    GtkWidget* combo = bar.Control(kInfoEntity);
    ASSERT_TRUE(combo);
    GtkTreeModel* names = gtk_combo_box_get_model(GTK_COMBO_BOX(combo));
    // MUR, MUR2 and the twelve markers' names, each once.
    EXPECT_EQ(gtk_tree_model_iter_n_children(names, nullptr), 14);

    {
        plat::ScriptedBoxes boxes;
        gtk_button_clicked(GTK_BUTTON(bar.Control(kInfoApply)));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Merci de selectionner l'entité à modifier");
    }
    // Choosing "MUR" shows its colour; green and Apply recolour the wall.
    ASSERT_TRUE(gtk_combo_box_set_active_id(GTK_COMBO_BOX(combo), "MUR"));
    EXPECT_FLOAT_EQ(bar.EntityColour()[0], 1.0f);
    bar.SetEntityColour(0, 1, 0);
    gtk_button_clicked(GTK_BUTTON(bar.Control(kInfoApply)));
    EXPECT_TRUE(guitest::WaitUntil([&] { return MiddleChannel(*frame_) == 1; }, 8000));
    // Hidden: the white background shows.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(bar.Control(kInfoHide)), TRUE);
    gtk_button_clicked(GTK_BUTTON(bar.Control(kInfoApply)));
    EXPECT_TRUE(guitest::WaitUntil([&] { return MiddlePixel(*frame_) == 0xFFFFFF; }, 8000))
        << std::hex << MiddlePixel(*frame_);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(bar.Control(kInfoHide)), FALSE);
    gtk_button_clicked(GTK_BUTTON(bar.Control(kInfoApply)));
    EXPECT_TRUE(guitest::WaitUntil([&] { return MiddleChannel(*frame_) == 1; }, 8000));

    // File New empties the bar and disables its controls.
    Activate(*frame_, "app", "new");
    EXPECT_FALSE(bar.Loaded());
    EXPECT_EQ(gtk_tree_model_iter_n_children(names, nullptr), 0);
    EXPECT_FALSE(gtk_widget_is_sensitive(bar.Control(kInfoApply)));
}

TEST_F(FrameBarsTest, ViewpointButtonsOfAVersionFiveModel)
{
    std::vector<int32_t> buttons = frame_->ToolBarButtons();
    const auto next = std::find(buttons.begin(), buttons.end(), kCmdNextSlide);
    ASSERT_NE(next, buttons.end());
    // A separator and nine buttons for the twelve markers of the first list.
    std::vector<int32_t> after(next + 1, buttons.end());
    std::vector<int32_t> expected{0};
    for (int32_t k = 0; k < 9; ++k) expected.push_back(kCmdFirstViewpoint + k);
    EXPECT_EQ(after, expected);
    // A button runs its viewpoint: the camera goes to viewpoint mode.
    gtk_button_clicked(GTK_BUTTON(gtk_bin_get_child(GTK_BIN(frame_->ToolButton(kCmdFirstViewpoint + 2)))));
    EXPECT_EQ(frame_->View().cameraMode, kCameraViewpoint);
    // A text model leaves them.
    ASSERT_TRUE(app_.OpenDocumentFile((dir_ / "vue3d/text.vtx").string()));
    EXPECT_EQ(frame_->ToolBarButtons(), buttons);
    // The check marks of the tool bar follow the view.
    GtkWidget* points = frame_->ToolButton(kCmdPoints);
    Activate(*frame_, "view", "display-points");
    EXPECT_TRUE(gtk_toggle_tool_button_get_active(GTK_TOGGLE_TOOL_BUTTON(points)));
    Activate(*frame_, "view", "display-textured");
    EXPECT_FALSE(gtk_toggle_tool_button_get_active(GTK_TOGGLE_TOOL_BUTTON(points)));
}

// Whether the widget gives a tooltip when GTK asks it.
bool AnswersTooltip(GtkWidget* widget)
{
    GtkTooltip* tooltip = GTK_TOOLTIP(g_object_new(GTK_TYPE_TOOLTIP, nullptr));
    gboolean shown = FALSE;
    g_signal_emit_by_name(widget, "query-tooltip", 1, 1, FALSE, tooltip, &shown);
    g_object_unref(tooltip);
    return shown == TRUE;
}

// The tool buttons, a viewpoint's too, give their tooltips, none while a modal
// window is shown (the dialog a click opened: GTK would leave the button's
// tooltip over it), and give them again once it is gone.
TEST_F(FrameBarsTest, ToolButtonsGiveNoTooltipWhileADialogIsShown)
{
    const std::vector<GtkWidget*> buttons{frame_->ToolButton(kCmdPoints),
                                          frame_->ToolButton(kCmdFirstViewpoint)};
    for (GtkWidget* button : buttons) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(AnswersTooltip(button));
    }
    GtkWidget* dialog = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_widget_show(dialog);
    ASSERT_TRUE(guitest::WaitUntil([&] { return gtk_widget_get_mapped(dialog) == TRUE; }));
    for (GtkWidget* button : buttons) EXPECT_FALSE(AnswersTooltip(button));
    gtk_widget_destroy(dialog);
    for (GtkWidget* button : buttons) EXPECT_TRUE(AnswersTooltip(button));
}

TEST_F(FrameBarsTest, RenderSettingsOkAndCancel)
{
    CViewerView& view = frame_->View();
    {
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* d) {
            for (int32_t id : {1000, 1021, 1018, 1017, 1002, 1019, 1020}) plat::SetItemChecked(d, id, true);
        });  // then cancelled
        Activate(*frame_, "view", "render-settings");
        EXPECT_EQ(dialogs.Titles(), std::vector<std::string>{"Configuration du rendu openGL"});
    }
    EXPECT_EQ(view.statistics, 0);
    EXPECT_EQ(view.depthTest, 1);
    {
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* d) {
            EXPECT_TRUE(plat::ItemChecked(d, 1000));  // the view's switches shown
            EXPECT_TRUE(plat::ItemChecked(d, 1002));
            for (int32_t id : {1000, 1021, 1018, 1017, 1002, 1019, 1020}) plat::SetItemChecked(d, id, false);
            plat::PostMessage(d, plat::kMsgCommand, 1, 0);
        });
        Activate(*frame_, "view", "render-settings");
    }
    EXPECT_EQ(view.depthTest, 0);
    EXPECT_EQ(view.culling, 0);
    EXPECT_EQ(view.lighting, 0);
    EXPECT_EQ(view.statistics, 0);
}

TEST_F(FrameBarsTest, OpenGLInformationShowsTheImplementationStrings)
{
    plat::ScriptedDialogs dialogs;
    std::string vendor, extensions;
    dialogs.Add([&](plat::Window* d) {
        vendor = gtk_entry_get_text(GTK_ENTRY(plat::DialogItem(d, 1008)));
        extensions = gtk_entry_get_text(GTK_ENTRY(plat::DialogItem(d, 1011)));
    });
    Activate(*frame_, "view", "gl-info");
    EXPECT_FALSE(vendor.empty());
    EXPECT_NE(extensions.find("GL_"), std::string::npos);
    EXPECT_EQ(extensions.find('\n'), std::string::npos);
}

TEST_F(FrameBarsTest, PreferencesColourSetsTheFloorColour)
{
    {
        plat::ScriptedDialogs dialogs;
        dialogs.Add([](plat::Window* d) {
            EXPECT_TRUE(plat::ItemChecked(d, 1060));  // textured floor: "Image"
            EXPECT_TRUE(plat::ItemChecked(d, 1057));  // "Français"
            plat::SetItemChecked(d, 1061, true);
            plat::SetItemChecked(d, 1056, true);
            CColourPicker* picker = PreferencesPicker(d);
            ASSERT_TRUE(picker);
            picker->SetColour(ColourRef(255, 0, 0));
            plat::PostMessage(d, plat::kMsgCommand, 1, 0);
        });
        Activate(*frame_, "app", "preferences");
    }
    const ViewerSettings& s = app_.preferences.settings;
    EXPECT_EQ(s.floorTextured, 0);
    EXPECT_EQ(s.floorColour, static_cast<int32_t>(ColourRef(255, 0, 0)));
    EXPECT_EQ(s.language, 0);
}

// A floor picture chosen in the preferences takes the floor's texture slot by
// its whole path, as the start-up gives it: the Textures list shows it at once,
// named as spelt, whatever folder the program runs from.
TEST_F(FrameBarsTest, AFloorPictureChosenInThePreferencesIsListedAmongTheTextures)
{
    const std::string name =
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA.png";  // Łódź.png
    EXPECT_TRUE(ChooseFloorPicture(dir_ / "data/texture" / name).empty());
    EXPECT_EQ(app_.preferences.settings.floorTextureName, name);
    EXPECT_EQ(gTextureTable.paths[0], *ComposedTexturePath(app_.ProgramFolder + "/data/texture/", name, 0));

    const fixtures::WorkingFolder elsewhere(std::filesystem::temp_directory_path());
    std::vector<std::string> labels;
    plat::ScriptedDialogs dialogs;
    dialogs.Add([&](plat::Window* d) {
        GtkListBox* list = GTK_LIST_BOX(plat::DialogItem(d, 1063));
        for (int i = 0; GtkListBoxRow* row = gtk_list_box_get_row_at_index(list, i); ++i)
            labels.push_back(gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(row)))));
    });
    RunTexturesDialog(frame_->Window(), app_.ProgramFolder + "/data/texture/", plat::kLanguageFrench);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0], name);
}

// A floor picture chosen outside the texture folder (an installed Tessaro has
// none) is kept by its whole path: on the floor at once, written to viewer.ini,
// and on the floor again at the next start.
TEST_F(FrameBarsTest, AFloorPictureChosenOutsideTheTextureFolderIsThereAtTheNextStart)
{
    const std::filesystem::path picture = dir_ / "Mes images/sol b\xC3\xA9ton.png";
    EXPECT_TRUE(ChooseFloorPicture(picture).empty());
    EXPECT_EQ(app_.preferences.settings.floorTextureName, picture.string());
    EXPECT_EQ(gTextureTable.paths[0], picture.string());
    EXPECT_NE(gTextureTable.names[0], 0u);
    app_.ExitInstance();
    EXPECT_EQ(ReadViewerSettings((dir_ / "viewer.ini").string()).floorTextureName, picture.string());

    gTextureTable.paths[0].clear();
    gTextureTable.names[0] = 0;
    CTessaroApp next(MakeMainFrame);
    ASSERT_TRUE(next.InitInstance({(dir_ / "vue3d/model.vxl").string()}));
    EXPECT_EQ(gTextureTable.paths[0], picture.string());
    EXPECT_NE(gTextureTable.names[0], 0u);
    next.ExitInstance();
}

// A picture whose name or path viewer.ini would not give back at the next
// start is refused when chosen, with a box naming it; the floor stays as it
// was.
TEST_F(FrameBarsTest, AFloorPictureThatCouldNotBeKeptIsRefusedAndTold)
{
    const std::string longFolder(120, 'd');
    const std::filesystem::path pictures[] = {
        dir_ / "Mes videos/sol.png",                 // "vide" in the path
        dir_ / "Mes images/sol\nbis.png",            // a line break
        dir_ / longFolder / longFolder / "sol.png",  // longer than 254 bytes
        dir_ / "data/texture/videosol.png",          // "vide" in a name of the texture folder
    };
    for (const std::filesystem::path& picture : pictures) {
        SCOPED_TRACE(picture.string());
        const std::vector<plat::ShownBox> boxes = ChooseFloorPicture(picture);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find("vide"), std::string::npos);
        EXPECT_NE(boxes[0].text.find("sol"), std::string::npos);
        EXPECT_EQ(app_.preferences.settings.floorTextureName, "1000.tga");
    }
}

TEST_F(FrameBarsTest, PrintsTheViewToAPdfPage)
{
    const std::string pdf = (dir_ / "print.pdf").string();
    plat::UsePdfFilePrinter(pdf);
    {
        plat::ScriptedBoxes boxes;
        Activate(*frame_, "view", "print-direct");
        EXPECT_TRUE(boxes.Shown().empty());
    }
    plat::UsePdfFilePrinter(std::nullopt);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string png = fixtures::PdfToPng(pdf, 20);
    ASSERT_FALSE(png.empty());
    GdkPixbuf* page = gdk_pixbuf_new_from_file(png.c_str(), nullptr);
    ASSERT_TRUE(page);
    const int w = gdk_pixbuf_get_width(page), h = gdk_pixbuf_get_height(page);
    auto pixel = [&](int x, int y) {
        const guchar* p = gdk_pixbuf_get_pixels(page) + y * gdk_pixbuf_get_rowstride(page) +
                          x * gdk_pixbuf_get_n_channels(page);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const auto middle = pixel(w / 2, h / 2);
    EXPECT_GT(middle[0], middle[1] + 40) << "the red wall in the middle of the page";
    const auto corner = pixel(2, 2);
    EXPECT_GT(corner[0], 240);  // white paper and background
    EXPECT_GT(corner[2], 240);
    g_object_unref(page);
}

// Printed on "Print to File", the view goes to the file the chooser ends on,
// which proposes the model's name; a folder that takes no file (a path under a
// plain file: the tests run as root) or a pipe names the file and the cause.
TEST_F(FrameBarsTest, PrintedToAFileTheViewGoesToTheFileChosen)
{
    plat::ChooseFilePrinter();
    fixtures::WriteFile(dir_ / "plain", "not a folder");
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string answer;
        std::string message;  // empty: none, the answer written
    };
    const Case cases[] = {
        {"a folder that takes a file", (dir_ / "model.pdf").string(), ""},
        {"a folder that takes no file", (dir_ / "plain/model.pdf").string(),
         "L'impression a \xC3\xA9"
         "chou\xC3\xA9.\n\n" +
             (dir_ / "plain/model.pdf").string() + "\n\n" + g_strerror(ENOTDIR)},
        {"a pipe", (dir_ / "pipe").string(),
         "L'impression a \xC3\xA9"
         "chou\xC3\xA9.\n\n" +
             (dir_ / "pipe").string() + "\n\n" + g_strerror(EINVAL)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::ScriptSaveFileChoice(c.answer);
        plat::ScriptedBoxes boxes;
        Activate(*frame_, "view", "print-direct");
        EXPECT_EQ(std::filesystem::path(plat::LastSaveFileRequest().initialPath).filename(), "model.pdf");
        if (c.message.empty()) {
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_TRUE(std::filesystem::exists(c.answer));
        } else {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, c.message);
        }
    }
    EXPECT_EQ(fixtures::ReadFile(dir_ / "plain"), "not a folder");
}

// A print into a file proposes the name of the model on show, and a view
// without a model (after File > New, also when a model then cannot be read)
// proposes the printer's neutral name, never that of the model shown before.
TEST_F(FrameBarsTest, APrintProposesTheNameOfTheModelOnShowOnly)
{
    plat::ChooseFilePrinter();
    fixtures::WriteFile(dir_ / "broken.vxl", "not a model");
    plat::ScriptedBoxes boxes;
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string proposed;
    };
    // The printer's name for a document without one ("output", in the desktop's language).
    const std::string neutral = std::filesystem::path(plat::ProposedPrintFile("")).filename().string();
    const Step steps[] = {
        {"the model read at start", [] {}, "model.pdf"},
        {"File > New", [&] { Activate(*frame_, "app", "new"); }, neutral},
        {"a model that cannot be read", [&] { frame_->OnDropFiles({(dir_ / "broken.vxl").string()}); },
         neutral},
        {"another model", [&] { frame_->OnDropFiles({(dir_ / "vue3d/text.vtx").string()}); }, "text.pdf"},
    };
    ASSERT_NE(neutral, "model.pdf");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        plat::ScriptSaveFileChoice(std::nullopt);
        Activate(*frame_, "view", "print-direct");
        EXPECT_EQ(std::filesystem::path(plat::LastSaveFileRequest().initialPath).filename(), step.proposed);
    }
    EXPECT_EQ(boxes.Shown().size(), 1u);  // the model that cannot be read
}

// The dominant channel of a picture file's middle, and whether its corner is white.
struct Decoded {
    int width = 0, height = 0;
    int middle = -1;
    bool whiteCorner = false;
};

Decoded Decode(const std::string& path)
{
    Decoded d;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    if (!pixbuf) return d;
    d.width = gdk_pixbuf_get_width(pixbuf);
    d.height = gdk_pixbuf_get_height(pixbuf);
    auto pixel = [&](int x, int y) {
        const guchar* p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) +
                          x * gdk_pixbuf_get_n_channels(pixbuf);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const auto m = pixel(d.width / 2, d.height / 2);
    for (int c = 0; c < 3; ++c)
        if (m[c] > m[(c + 1) % 3] + 40 && m[c] > m[(c + 2) % 3] + 40) d.middle = c;
    const auto corner = pixel(1, 1);
    d.whiteCorner = corner[0] > 240 && corner[1] > 240 && corner[2] > 240;
    g_object_unref(pixbuf);
    return d;
}

TEST_F(FrameBarsTest, SnapshotsInFiveFormatsRenderedOffScreen)
{
    CViewerView& view = frame_->View();
    // Rendered off screen: the window may be hidden.
    gtk_widget_hide(plat::WindowWidget(frame_->Window()));
    for (const char* name : {"shot.bmp", "shot.jpg", "shot.png", "shot.tga", "shot.tiff", "dots.v1.png"}) {
        const std::string path = (dir_ / name).string();
        plat::ScriptSaveFileChoice(path);
        plat::ScriptedBoxes boxes;
        Activate(*frame_, "app", "snapshot");
        EXPECT_TRUE(boxes.Shown().empty()) << name;
        const Decoded d = Decode(path);
        EXPECT_EQ(d.width, view.clientWidth) << name;
        EXPECT_EQ(d.height, view.clientHeight) << name;
        EXPECT_EQ(d.middle, 0) << name;  // the red wall
        EXPECT_EQ(view.highQuality, 0);
    }
    EXPECT_EQ(app_.SnapshotExtension, "png");
    // A name typed without extension takes that of the filter the dialog starts
    // on, the remembered format's, in a folder whose name holds a dot as in any.
    std::filesystem::create_directory(dir_ / "prises.v1");
    plat::ScriptSaveFileChoice((dir_ / "prises.v1" / "vue").string());
    {
        plat::ScriptedBoxes boxes;
        Activate(*frame_, "app", "snapshot");
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(Decode((dir_ / "prises.v1" / "vue.png").string()).width, view.clientWidth);
        EXPECT_FALSE(std::filesystem::exists(dir_ / "prises.v1" / "vue"));
    }
    // The next dialog starts on the remembered format's filter; ".tif" is none
    // of the five: nothing is written and the failure is told.
    plat::ScriptSaveFileChoice((dir_ / "shot.tif").string());
    {
        plat::ScriptedBoxes boxes;
        Activate(*frame_, "app", "snapshot");
        EXPECT_EQ(plat::LastSaveFileRequest().filterIndex, 2);
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "shot.tif"));
    EXPECT_EQ(app_.SnapshotExtension, "tif");
    gtk_widget_show(plat::WindowWidget(frame_->Window()));
}

// A snapshot that cannot be saved says so in its own words, with the file and
// why; a snapshot that is saved says nothing.
TEST_F(FrameBarsTest, AFailedSnapshotNamesItsFileAndCause)
{
    fixtures::WriteFile(dir_ / "plain", "");
    const std::string headline = "Impossible d'enregistrer la capture d'écran !\n\n";
    struct Case {
        std::string path;
        std::string cause;  // empty: saved
    };
    const Case cases[] = {
        {(dir_ / "shot.tif").string(),
         "format inconnu : le nom doit finir par .bmp, .jpg, .png, .tga ou .tiff"},
        {(dir_ / "missing/shot.png").string(), g_strerror(ENOENT)},
        {(dir_ / "plain/shot.bmp").string(), g_strerror(ENOTDIR)},
        {(dir_ / "shot.png").string(), ""},
    };
    for (const Case& c : cases) {
        plat::ScriptSaveFileChoice(c.path);
        plat::ScriptedBoxes boxes;
        Activate(*frame_, "app", "snapshot");
        EXPECT_EQ(std::filesystem::exists(c.path), c.cause.empty()) << c.path;
        if (c.cause.empty()) {
            EXPECT_TRUE(boxes.Shown().empty());
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u) << c.path;
        EXPECT_EQ(boxes.Shown()[0].text, headline + c.path + "\n\n" + c.cause);
    }
}

// A slide show that cannot be saved: the possible causes, then the file and
// the cause the system gave.
TEST_F(FrameBarsTest, AFailedShowNamesItsFileAndCause)
{
    const std::string path = (dir_ / "missing/show.vsh").string();
    plat::ScriptSaveFileChoice(path);
    plat::ScriptedBoxes boxes;
    frame_->View().SaveDiaporama();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(
        boxes.Shown()[0].text,
        "ERREUR : Impossible de sauvegarder le fichier !\n\nCauses possibles\n1 - Le fichier est protégé en "
        "écriture.\n2 - Le disque ou lecteur réseau sur lequel il se trouve\nn'est plus accessible\n\n" +
            path + "\n\n" + g_strerror(ENOENT));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A name typed for a snapshot, a model or a slide show that differs only in case from a
// file of the folder, or that a backslash or ".." leads to one, stands for that
// file, as on Windows: the save asks,
// naming it, and replaces it on Yes only; the name typed is never made beside
// it. A new name is written as typed.
TEST_F(FrameBarsTest, SavesToANameAlikeButForCaseAskNamingTheFileTheyReplace)
{
    const std::filesystem::path out = dir_ / "out";
    auto save = [&](const std::string& action) {
        if (action == "show")
            frame_->View().SaveDiaporama();
        else
            Activate(*frame_, "app", action.c_str());
    };
    for (const auto& [action, extension] :
         {std::pair{"snapshot", ".png"}, std::pair{"save-as", ".vxl"}, std::pair{"show", ".vsh"}}) {
        for (const fixtures::CaseOnlyPair& pair : fixtures::NamesStandingForAnother()) {
            if (pair.onDisk == pair.typed) continue;  // both take the extension in small letters
            const std::filesystem::path onDisk = out / (pair.onDisk + extension);
            const std::filesystem::path typed = out / (pair.typed + extension);
            for (const int answer : {plat::kIdNo, plat::kIdYes}) {
                std::filesystem::remove_all(out);
                fixtures::WriteFile(onDisk, "old");
                plat::ScriptedBoxes boxes;
                boxes.Answer(answer);
                plat::ScriptSaveFileChoice(typed.string());
                save(action);
                ASSERT_EQ(boxes.Shown().size(), 1u) << action << " " << typed;
                EXPECT_NE(boxes.Shown()[0].text.find(onDisk.string()), std::string::npos)
                    << boxes.Shown()[0].text;
                EXPECT_EQ(fixtures::ReadFile(onDisk) == "old", answer == plat::kIdNo)
                    << action << " " << typed;
                EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1) << typed;
            }
        }
        plat::ScriptedBoxes boxes;
        plat::ScriptSaveFileChoice((out / (std::string("neuf") + extension)).string());
        save(action);
        EXPECT_TRUE(boxes.Shown().empty()) << action;
        EXPECT_GT(std::filesystem::file_size(out / (std::string("neuf") + extension)), 3u) << action;
    }
}

// A snapshot named as a file of the folder but for the case of its letters
// stands for that file: on Yes that file is written in the format of the name
// typed (its extension read in any case), and the next snapshot starts on the
// filter typed.
TEST_F(FrameBarsTest, ASnapshotThatReplacesAFileSpeltOtherwiseTakesTheFormatTyped)
{
    const std::filesystem::path out = dir_ / "out";
    struct Case {
        const char* typed;
        const char* onDisk;
        plat::ImageFormat written;  // Unknown: refused, the file kept
        int32_t nextFilter;         // 0-based
    };
    const Case cases[] = {
        {"shot.png", "SHOT.PNG", plat::ImageFormat::Png, 2},
        {"vue.jpg", "Vue.JPG", plat::ImageFormat::Jpeg, 1},
        {"plan.tiff", "PLAN.Tiff", plat::ImageFormat::Tiff, 4},
        {"mur.bmp", "MUR.BMP", plat::ImageFormat::Bmp, 0},
        {"SHOT.PNG", "shot.png", plat::ImageFormat::Png, 2},
        {"Vue.Jpg", "vue.jpg", plat::ImageFormat::Jpeg, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::filesystem::remove_all(out);
        fixtures::WriteFile(out / c.onDisk, "old");
        {
            plat::ScriptedBoxes boxes;
            boxes.Answer(plat::kIdYes);
            plat::ScriptSaveFileChoice((out / c.typed).string());
            Activate(*frame_, "app", "snapshot");
            const bool refused = c.written == plat::ImageFormat::Unknown;
            ASSERT_EQ(boxes.Shown().size(), refused ? 2u : 1u);
            EXPECT_NE(boxes.Shown()[0].text.find((out / c.onDisk).string()), std::string::npos);
            if (refused) EXPECT_NE(boxes.Shown()[1].text.find("format inconnu"), std::string::npos);
        }
        const std::string bytes = fixtures::ReadFile(out / c.onDisk);
        EXPECT_EQ(plat::DetectImageFormat(bytes.data(), bytes.size()), c.written);
        if (c.written != plat::ImageFormat::Unknown) {
            const Decoded d = Decode((out / c.onDisk).string());
            EXPECT_EQ(d.width, frame_->View().clientWidth);
            EXPECT_EQ(d.middle, 0);  // the red wall
        } else {
            EXPECT_EQ(bytes, "old");
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1);
        plat::ScriptSaveFileChoice(std::nullopt);
        Activate(*frame_, "app", "snapshot");
        EXPECT_EQ(plat::LastSaveFileRequest().filterIndex, c.nextFilter);
    }
}

// The snapshot dialog opens in the Images folder beside the model's VUE3D
// folder, and in the model's own folder while there is none.
TEST_F(FrameBarsTest, SnapshotDialogOpensBesideTheModels)
{
    const std::filesystem::path root = std::filesystem::canonical(dir_.Path());
    for (bool images : {false, true}) {
        if (images) std::filesystem::create_directory(dir_ / "Images");
        plat::ScriptSaveFileChoice(std::nullopt);
        Activate(*frame_, "app", "snapshot");
        EXPECT_EQ(plat::LastSaveFileRequest().initialFolder, (root / (images ? "Images" : "vue3d")).string());
    }
}

TEST_F(FrameBarsTest, ExportToCADHandsOverAWhitePicture)
{
    const float background[3] = {frame_->View().clearColour[0], frame_->View().clearColour[1],
                                 frame_->View().clearColour[2]};
    app_.preferences.settings.backgroundRed = 0.5f;
    frame_->View().SetBackgroundColour(0.5f, 0.5f, 0.5f);
    {
        plat::ScriptedBoxes boxes;
        Activate(*frame_, "view", "export-cad");
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Export vers TALV terminé !");
    }
    const std::string picture = (dir_ / "images/model.bmp").string();
    const Decoded d = Decode(picture);
    EXPECT_EQ(d.middle, 0);
    EXPECT_TRUE(d.whiteCorner);
    EXPECT_EQ(fixtures::ReadFile(dir_ / "vue3d/vue3d.temp"), picture);
    // The background and its setting come back.
    EXPECT_FLOAT_EQ(frame_->View().clearColour[0], 0.5f);
    EXPECT_FLOAT_EQ(app_.preferences.settings.backgroundRed, 0.5f);
    frame_->View().SetBackgroundColour(background[0], background[1], background[2]);
}

// A CAD export that fails tells the file and the cause: the picture that
// could not be written, or the staging file of the hand-over.
TEST_F(FrameBarsTest, AFailedExportNamesItsFileAndCause)
{
    const std::string failed = "Erreur lors de l'export vers TALV !";
    const std::string picture = (dir_ / "images/model.bmp").string();
    const std::string staging = (dir_ / "vue3d/tampon.temp").string();
    {
        // The pictures' folder cannot be made: a file holds its name.
        fixtures::WriteFile(dir_ / "images", "");
        plat::ScriptedBoxes boxes;
        Activate(*frame_, "view", "export-cad");
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, failed + "\n\n" + picture + "\n\n" + g_strerror(ENOTDIR));
        std::filesystem::remove(dir_ / "images");
    }
    {
        // The staging file cannot be made: a folder holds its name.
        std::filesystem::create_directories(staging);
        plat::ScriptedBoxes boxes;
        Activate(*frame_, "view", "export-cad");
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].text,
                  "Impossible de créer le fichier temp !\n\n" + staging + "\n\n" + g_strerror(EISDIR));
        EXPECT_EQ(boxes.Shown()[1].text, failed);
        std::filesystem::remove(staging);
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "vue3d/vue3d.temp"));
}

TEST(ColourPicker, KeysChooseAndEscapeRestores)
{
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    CColourPicker picker;
    gtk_container_add(GTK_CONTAINER(window), picker.Widget());
    gtk_widget_show_all(window);
    std::vector<std::pair<int32_t, uint32_t>> messages;
    picker.notify = [&](int32_t m, uint32_t c) { messages.emplace_back(m, c); };
    picker.SetColour(ColourRef(255, 0, 0));

    picker.DropDown();
    ASSERT_TRUE(picker.Popup());
    EXPECT_EQ(picker.ChosenCell(), 16);  // "Red"
    picker.OnPopupKey(GDK_KEY_Right);
    picker.OnPopupKey(GDK_KEY_Down);
    EXPECT_EQ(picker.CurrentCell(), 25);  // "Gold"
    picker.OnPopupKey(GDK_KEY_Return);
    EXPECT_FALSE(picker.Popup());
    EXPECT_EQ(picker.GetColour(), ColourRef(255, 215, 0));
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2].first, kPickerCloseUp);
    EXPECT_EQ(messages.back(), std::make_pair(int32_t{kPickerSelEndOk}, ColourRef(255, 215, 0)));

    messages.clear();
    picker.DropDown();
    picker.OnPopupKey(GDK_KEY_Left);
    picker.OnPopupKey(GDK_KEY_Escape);
    EXPECT_EQ(picker.GetColour(), ColourRef(255, 215, 0));
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages[messages.size() - 2].first, kPickerCloseUp);
    EXPECT_EQ(messages.back(), std::make_pair(int32_t{kPickerSelEndCancel}, ColourRef(255, 215, 0)));

    // "Autres..." cancelled: a cancellation with the initial colour.
    picker.chooseOther = [](uint32_t) { return std::optional<uint32_t>(); };
    messages.clear();
    picker.DropDown();
    for (int i = 0; i < 2; ++i) picker.OnPopupKey(GDK_KEY_Up);  // from 25 to 17, 9 ... up to row 0
    while (picker.CurrentCell() != kCellCustom) picker.OnPopupKey(GDK_KEY_Up);
    picker.OnPopupKey(GDK_KEY_space);
    EXPECT_EQ(messages.back(), std::make_pair(int32_t{kPickerSelEndCancel}, ColourRef(255, 215, 0)));
    // "Autres..." with a colour: that colour.
    picker.chooseOther = [](uint32_t) { return std::optional<uint32_t>(ColourRef(1, 2, 3)); };
    picker.DropDown();
    while (picker.CurrentCell() != kCellCustom) picker.OnPopupKey(GDK_KEY_Up);
    picker.OnPopupKey(GDK_KEY_Return);
    EXPECT_EQ(picker.GetColour(), ColourRef(1, 2, 3));
    gtk_widget_destroy(window);
}

}  // namespace
