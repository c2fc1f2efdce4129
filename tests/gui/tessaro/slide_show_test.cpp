// Slide shows in the running program: "-d" shows the first slide of the
// program folder's slide show, paused, its start/stop button offering to start
// it (then to stop it once it runs); next and previous step with wrap; once
// started, the show moves on by itself and the program closes when it wraps
// past its last slide. "-t" with a slide-show file given as the document does
// the same for a show opened as a file. A show saved anywhere plays from there.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <functional>

#include "fixtures/tessaro_files.h"
#include "gui/app/gui_helpers.h"
#include "gui/tessaro/view_pixels.h"
#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/files/paths.h"
#include "platform/ui/save_dialog.h"
#include "support/test_support.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/main_frame.h"
#include "tessaro/scene/viewer_doc.h"

namespace {

using namespace tessaro;

fixtures::ModelPolygon Wall(float r, float g, float b)
{
    fixtures::ModelPolygon wall;
    wall.rgb[0] = r, wall.rgb[1] = g, wall.rgb[2] = b;
    wall.vertices = {{-10, -5, 0}, {10, -5, 0}, {10, 10, 0}, {-10, 10, 0}};
    return wall;
}

// The start/stop button as the user sees it: its tip, and whether its picture
// is the green start (else the dark pause).
struct StartStopLook {
    std::string tip;
    bool start = false;
};

StartStopLook StartStopButton(CMainFrame& frame)
{
    GtkWidget* button = frame.ToolButton(kCmdStopDiaporama);
    StartStopLook look;
    if (!button) return look;
    if (gchar* tip = gtk_widget_get_tooltip_text(button)) {
        look.tip = tip;
        g_free(tip);
    }
    GtkWidget* icon = gtk_tool_button_get_icon_widget(GTK_TOOL_BUTTON(button));
    if (GdkPixbuf* pixbuf = icon ? gtk_image_get_pixbuf(GTK_IMAGE(icon)) : nullptr) {
        // The left half of the picture's middle row: the triangle's green, or a pause bar.
        const guchar* p = gdk_pixbuf_get_pixels(pixbuf) + 8 * gdk_pixbuf_get_rowstride(pixbuf) +
                          6 * gdk_pixbuf_get_n_channels(pixbuf);
        look.start = p[1] > p[0] + 60 && p[1] > p[2] + 60;
    }
    return look;
}

void Activate(CTessaroApp& app, const char* action)
{
    g_action_group_activate_action(G_ACTION_GROUP(tessarotest::MainFrame(app)->ViewActions()), action,
                                   nullptr);
}

// Runs the program's loop until the frame closes (at most 30 s).
bool RunUntilClosed(CTessaroApp& app)
{
    const guint guard = g_timeout_add(
        30000, [](gpointer) -> gboolean { return plat::PostQuitMessage(99), G_SOURCE_REMOVE; }, nullptr);
    plat::ResetQuitRequest();  // left by the windows of earlier tests
    const int code = app.Run();
    if (code != 99) g_source_remove(guard);
    return code != 99;
}

class SlideShowTest : public testing::Test {
   protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir_ / "vue3d");
        const float colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const char* names[3] = {"a.vxl", "b.vxl", "c.vxl"};
        for (int i = 0; i < 3; ++i)
            fixtures::WriteFile(dir_ / "vue3d" / names[i],
                                fixtures::WriteVxl(5, {Wall(colours[i][0], colours[i][1], colours[i][2])}));
        // No [Version]: the models are in the folder's "vue3D" (any case).
        fixtures::WriteFile(dir_ / "diaporama.vsh",
                            "[Global]\r\nNb=3\r\n[File0]\r\nFichierDemo=a.vxl\r\nTempo=1\r\nInfo=Premier\r\n"
                            "[File1]\r\nFichierDemo=b.vxl\r\nTempo=0\r\n[File2]\r\nFichierDemo=c.vxl\r\n");
        fixtures::WriteFile(dir_ / "viewer.ini", "[Init]\r\nDefaultSky=0\r\nSol=0\r\n");
        setenv("TESSARO_PROGRAM_FOLDER", dir_.Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    }

    void TearDown() override { unsetenv("TESSARO_PROGRAM_FOLDER"); }

    std::string Shown() const { return app_.document->ModelPath(); }
    int MiddleChannel() { return tessarotest::MiddleChannel(*tessarotest::MainFrame(app_)); }

    fixtures::ScratchDir dir_{"slide_show"};
    CTessaroApp app_{MakeMainFrame};
};

TEST_F(SlideShowTest, PausedStepsRunsAndClosesAfterTheWrap)
{
    ASSERT_TRUE(app_.InitInstance({"-d"}));
    CViewerView& view = tessarotest::MainFrame(app_)->View();
    EXPECT_EQ(app_.DiaporamaMode, 1);
    EXPECT_EQ(app_.DiaporamaStarting, 0);
    EXPECT_EQ(app_.CloseAfterLastSlide, 1);
    EXPECT_EQ(app_.slideCount, 3);
    EXPECT_NE(Shown().find("a.vxl"), std::string::npos) << Shown();
    EXPECT_TRUE(guitest::WaitUntil([&] { return MiddleChannel() == 0; }, 8000));
    // Paused: the first slide stays past its tempo of one second.
    guitest::WaitUntil([] { return false; }, 1500);
    EXPECT_EQ(app_.currentSlide, 0);
    EXPECT_EQ(view.paused, 1);

    Activate(app_, "next-slide");
    EXPECT_EQ(app_.currentSlide, 1);
    EXPECT_NE(Shown().find("b.vxl"), std::string::npos);
    EXPECT_TRUE(guitest::WaitUntil([&] { return MiddleChannel() == 1; }, 8000));
    Activate(app_, "previous-slide");
    Activate(app_, "previous-slide");  // from the first slide to the last
    EXPECT_EQ(app_.currentSlide, 2);
    EXPECT_NE(Shown().find("c.vxl"), std::string::npos);
    EXPECT_EQ(view.paused, 1);

    // Paused, the button offers to start the show; running, to stop it.
    CMainFrame& frame = *tessarotest::MainFrame(app_);
    const bool english = frame.Language() == plat::kLanguageEnglish;
    StartStopLook look = StartStopButton(frame);
    EXPECT_EQ(look.tip, english ? "Starts the slide show" : "Lance le diaporama");
    EXPECT_TRUE(look.start);

    // Started on slide 2 (tempo 4 by default), the show wraps to slide 0 and
    // the program closes.
    Activate(app_, "start-stop-slide-show");
    EXPECT_EQ(view.paused, 0);
    look = StartStopButton(frame);
    EXPECT_EQ(look.tip, english ? "Stops the slide show" : "Arrête le diaporama");
    EXPECT_FALSE(look.start);
    EXPECT_TRUE(RunUntilClosed(app_));
    EXPECT_EQ(app_.currentSlide, 0);
    app_.ExitInstance();
    EXPECT_EQ(fixtures::ReadFile(dir_ / "vue3d/vue3d.temp"), "FIN");
}

TEST_F(SlideShowTest, ShowOpenedAsAFileClosesWithT)
{
    const std::string show = (dir_ / "diaporama.vsh").string();
    ASSERT_TRUE(app_.InitInstance({"-t", show}));
    EXPECT_EQ(app_.DiaporamaMode, 1);
    EXPECT_EQ(app_.CloseAfterLastSlide, 1);
    EXPECT_NE(Shown().find("a.vxl"), std::string::npos) << Shown();
    Activate(app_, "start-stop-slide-show");  // slide 0: one second a slide
    EXPECT_TRUE(RunUntilClosed(app_));
    EXPECT_EQ(app_.currentSlide, 0);
    app_.ExitInstance();
}

// A file dropped on the window during a running show ends the show as a file
// opened from the File menu's recent files does: the model is shown as itself,
// the show's buttons are off and its clock moves it no more. A dropped file
// that cannot be read is told, ends the show too, and leaves the slide's model
// on show; a dropped show starts.
TEST_F(SlideShowTest, AFileDroppedDuringAShowEndsItAsTheFileMenuDoes)
{
    const std::filesystem::path other = dir_ / "other.vxl", broken = dir_ / "broken.vxl";
    fixtures::WriteFile(other, fixtures::WriteVxl(5, {Wall(1, 1, 0)}));
    fixtures::WriteFile(broken, "not a model");
    const std::string show = (dir_ / "diaporama.vsh").string();
    plat::ScriptedBoxes boxes;
    ASSERT_TRUE(app_.InitInstance({other.string()}));
    CMainFrame& frame = *tessarotest::MainFrame(app_);
    CViewerView& view = frame.View();
    auto nextSlideEnabled = [&] {
        frame.RefreshActions();
        return g_action_group_get_action_enabled(G_ACTION_GROUP(frame.ViewActions()), "next-slide");
    };
    struct Case {
        const char* what;
        std::function<void()> open;
        std::filesystem::path shown;
        size_t boxes;
    };
    const Case cases[] = {
        {"recent file",
         [&] {
             const std::vector<std::string>& files = app_.RecentFiles();
             for (size_t i = 0; i < files.size(); ++i)
                 if (plat::IsSameFile(files[i], other.string()))
                     frame.OnCommand(kCmdFirstRecentFile + static_cast<int32_t>(i));
         },
         other, 0},
        {"dropped model", [&] { frame.OnDropFiles({other.string()}); }, other, 0},
        {"dropped file that cannot be read", [&] { frame.OnDropFiles({broken.string()}); },
         dir_ / "vue3d" / "b.vxl", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        // The show runs, on its second slide.
        frame.OnDropFiles({show});
        EXPECT_EQ(app_.DiaporamaMode, 1);
        Activate(app_, "start-stop-slide-show");
        Activate(app_, "next-slide");
        ASSERT_EQ(app_.currentSlide, 1);
        ASSERT_TRUE(nextSlideEnabled());
        ASSERT_EQ(view.paused, 0);

        c.open();
        EXPECT_EQ(boxes.Shown().size(), c.boxes);
        EXPECT_EQ(app_.DiaporamaMode, 0);
        EXPECT_EQ(app_.DiaporamaStarting, 0);
        EXPECT_FALSE(nextSlideEnabled());
        EXPECT_TRUE(plat::IsSameFile(Shown(), c.shown.string())) << Shown();
        view.OnTimer(kSlideTimer);
        EXPECT_EQ(app_.currentSlide, 1);
        EXPECT_TRUE(plat::IsSameFile(Shown(), c.shown.string())) << Shown();
    }
    app_.ExitInstance();
}

// A show named on the command line by a name relative to the working folder
// finds its models from its own folder, as it does by its whole path, and
// keeps finding them once the working folder changes.
TEST_F(SlideShowTest, AShowNamedRelativeToTheWorkingFolderFindsItsModels)
{
    plat::ScriptedBoxes boxes;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::create_directories(dir_ / "elsewhere");
    std::filesystem::current_path(dir_ / "elsewhere");
    const bool opened = app_.InitInstance({"../diaporama.vsh"});
    std::filesystem::current_path(before);
    ASSERT_TRUE(opened);
    EXPECT_EQ(app_.slideCount, 3);
    EXPECT_TRUE(plat::IsSameFile(Shown(), (dir_ / "vue3d" / "a.vxl").string())) << Shown();
    Activate(app_, "next-slide");
    EXPECT_TRUE(plat::IsSameFile(Shown(), (dir_ / "vue3d" / "b.vxl").string())) << Shown();
    for (const plat::ShownBox& box : boxes.Shown()) ADD_FAILURE() << box.text;
    app_.ExitInstance();
}

// Slide show > Save opens its chooser in the show's own folder, proposing no
// name. The show saved into another folder, and into its own, opens again with
// every slide's model found, and the show on screen keeps its slides, its
// folder and its version. A slide whose model no path the file can hold leads
// to from the folder saved in is told after the save, and a file that cannot
// be written is told with nothing written.
TEST_F(SlideShowTest, AShowSavedAnywherePlaysFromThere)
{
    plat::ScriptedBoxes boxes;
    ASSERT_TRUE(app_.InitInstance({"-d"}));
    ASSERT_TRUE(app_.slides);
    const std::string shown = FormatDiaporama(app_.DiaporamaVersion, *app_.slides);
    const std::string folder = app_.DiaporamaFolder;
    const std::filesystem::path saved[] = {dir_ / "elsewhere" / "myshow.vsh", dir_ / "copy.vsh"};
    std::filesystem::create_directories(dir_ / "elsewhere");
    for (const std::filesystem::path& path : saved) {
        SCOPED_TRACE(path.string());
        plat::ScriptSaveFileChoice(path.string());
        Activate(app_, "save-slide-show");
        EXPECT_EQ(plat::LastSaveFileRequest().initialFolder, dir_.Path().string());
        EXPECT_EQ(plat::LastSaveFileRequest().initialPath, "");
        EXPECT_EQ(FormatDiaporama(app_.DiaporamaVersion, *app_.slides), shown);
        EXPECT_EQ(app_.DiaporamaFolder, folder);
        EXPECT_EQ(app_.DiaporamaVersion, -1);
    }
    const char* models[] = {"a.vxl", "b.vxl", "c.vxl"};
    for (const std::filesystem::path& path : saved) {
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(app_.OpenDocumentFile(path.string()));
        ASSERT_EQ(app_.slideCount, 3);
        for (int i = 0; i < 3; ++i) {
            if (i > 0) Activate(app_, "next-slide");
            EXPECT_TRUE(plat::IsSameFile(Shown(), (dir_ / "vue3d" / models[i]).string())) << Shown();
        }
    }
    for (const plat::ShownBox& box : boxes.Shown()) ADD_FAILURE() << box.text;

    // A model in a folder named "videos": every path to it holds "vide", which
    // a slide-show file reads as no path.
    fixtures::WriteFile(dir_ / "videos" / "a.vxl", fixtures::WriteVxl(5, {Wall(1, 0, 0)}));
    fixtures::WriteFile(dir_ / "videos" / "show.vsh",
                        "[Version]\r\nNum=1\r\n[Global]\r\nNb=1\r\n"
                        "[File0]\r\nFichierDemo=a.vxl\r\n");
    ASSERT_TRUE(app_.OpenDocumentFile((dir_ / "videos" / "show.vsh").string()));
    boxes.Clear();
    plat::ScriptSaveFileChoice((dir_ / "elsewhere" / "videos.vsh").string());
    Activate(app_, "save-slide-show");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const bool english = tessarotest::MainFrame(app_)->Language() == plat::kLanguageEnglish;
    EXPECT_EQ(boxes.Shown()[0].text,
              english
                  ? "The slide show is saved, but it will not find the model of slide 1: from its folder, no "
                    "path a slide show can hold leads there (at most 254 characters, without the text "
                    "\"vide\")."
                  : "Le diaporama est enregistr\xC3\xA9, mais il ne trouvera pas le mod\xC3\xA8le de la "
                    "diapositive 1 : depuis son dossier, aucun chemin qu'un diaporama peut contenir n'y "
                    "m\xC3\xA8ne "
                    "(254 caract\xC3\xA8res au plus, sans le texte \xC2\xAB vide \xC2\xBB).");
    EXPECT_EQ(boxes.Shown()[0].icon, plat::BoxIcon::Warning);
    EXPECT_EQ(ReadDiaporamaFile((dir_ / "elsewhere" / "videos.vsh").string()).slides.at(0).modelPath,
              "a.vxl");

    boxes.Clear();
    plat::ScriptSaveFileChoice((dir_ / "missing" / "show.vsh").string());
    Activate(app_, "save-slide-show");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].icon, plat::BoxIcon::Error);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
    app_.ExitInstance();
}

}  // namespace
