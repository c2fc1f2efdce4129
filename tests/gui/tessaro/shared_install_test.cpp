// Tessaro installed where its user cannot write, and Tessaros that share one
// hand-over folder. An installed program folder that cannot be written: the
// settings, the CAD export's picture and the hand-over go to the user's own
// folder, nothing is told at the end, nothing is written beside the program,
// and the next start reads the settings back. (Root writes into any folder:
// there the program is told the folder cannot be written.) Two Tessaros of one
// folder: the second's start keeps what the first handed over, and only the
// last to end leaves "FIN"; one Tessaro alone deletes the files at its start
// and leaves "FIN" at its end. Two Tessaros of one settings folder, ended in
// either order: neither undoes what the other changed or opened.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/message_log.h"
#include "fixtures/tessaro_files.h"
#include "gui/app/gui_helpers.h"
#include "gui/tessaro/view_pixels.h"
#include "platform/files/recent_files.h"
#include "support/test_support.h"
#include "tessaro/app/tessaro_app.h"
#include "tessaro/app/viewer_settings.h"
#include "tessaro/frame/main_frame.h"
#include "tessaro/frame/snapshot.h"
#include "tessaro/frame/viewer_view.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ReadFile;

class SharedInstall : public testing::Test {
   protected:
    SharedInstall()
    {
        fixtures::ModelPolygon wall;
        wall.name = "MUR";
        wall.rgb[0] = 1;
        wall.vertices = {{-10, -5, 0}, {10, -5, 0}, {10, 10, 0}, {-10, 10, 0}};
        fixtures::WriteFile(model_, fixtures::WriteVxl(5, {wall}));
        fixtures::WriteFile(program_ / "viewer.ini", "[Init]\r\nSol=0\r\nDefaultSky=0\r\n");
        setenv("TESSARO_PROGRAM_FOLDER", program_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    }
    ~SharedInstall() override
    {
        fs::permissions(program_, fs::perms::owner_all, fs::perm_options::add);
        unsetenv("TESSARO_PROGRAM_FOLDER");
    }

    // Starts a Tessaro on the model and waits for its window; a program
    // folder that cannot be written is one the program is told it cannot.
    void Start(tessaro::CTessaroApp& app, bool programWritable = true, const fs::path& model = {})
    {
        if (!programWritable && geteuid() == 0)
            app.folderCanBeWritten = [](const std::string&) { return false; };
        ASSERT_TRUE(app.InitInstance({(model.empty() ? model_ : model).string()}));
        const tessaro::CViewerView& view = tessarotest::MainFrame(app)->View();
        ASSERT_TRUE(view.ModelLoaded());
        ASSERT_TRUE(guitest::WaitUntil([&] { return view.clientWidth > 0 && view.clientHeight > 0; }));
    }

    // The CAD export of the Tessaro: its one box.
    std::string Export(tessaro::CTessaroApp& app)
    {
        fixtures::MessageLog log;
        tessaro::ExportToCAD(*tessarotest::MainFrame(app));
        const std::vector<std::string> said = log.Messages();
        return said.size() == 1 ? said[0] : "boxes: " + std::to_string(said.size());
    }

    fixtures::ScratchDir dir_{"shared-install"};
    fs::path program_ = dir_ / "TESSARO";
    fs::path own_ = dir_ / "config/korvane/tessaro";
    fs::path model_ = dir_ / "VUE3D/model.vxl";
};

TEST_F(SharedInstall, AProgramFolderThatCannotBeWrittenKeepsTheUsersFilesInTheirOwnFolder)
{
    fs::permissions(program_, fs::perms::owner_read | fs::perms::owner_exec);
    {
        tessaro::CTessaroApp app(tessaro::MakeMainFrame);
        Start(app, false);
        EXPECT_EQ(app.WritableFolder, own_.string());
        EXPECT_EQ(app.ProgramFolder, program_.string());
        EXPECT_EQ(app.preferences.settings.ground, 0);  // the installed settings
        EXPECT_EQ(Export(app), "Tessaro TALV|Export vers TALV terminé !");
        const std::string picture = (own_ / "images/model.bmp").string();
        EXPECT_TRUE(fs::is_regular_file(picture));
        EXPECT_EQ(ReadFile(own_ / "vue3d/vue3d.temp"), picture);
        fs::remove(own_ / "vue3d/vue3d.temp");  // the planning package read it
        app.preferences.settings.language = 0;
        tessarotest::MainFrame(app)->View().SetBackgroundColour(0.5f, 0.25f, 0.125f);
        fixtures::MessageLog log;
        app.ExitInstance();
        EXPECT_TRUE(log.Empty()) << log.Messages()[0];
        EXPECT_EQ(ReadFile(own_ / "vue3d/vue3d.temp"), "FIN");
    }
    // Nothing was written beside the program.
    EXPECT_EQ(std::distance(fs::directory_iterator(program_), fs::directory_iterator()), 1);
    EXPECT_EQ(ReadFile(program_ / "viewer.ini"), "[Init]\r\nSol=0\r\nDefaultSky=0\r\n");

    tessaro::CTessaroApp next(tessaro::MakeMainFrame);
    Start(next, false);
    EXPECT_EQ(next.preferences.settings.language, 0);
    EXPECT_FLOAT_EQ(next.preferences.settings.backgroundRed, 0.5f);
    EXPECT_EQ(next.preferences.settings.ground, 0);
    EXPECT_FALSE(fs::exists(own_ / "vue3d/vue3d.temp"));  // deleted at the start
    next.ExitInstance();
}

TEST_F(SharedInstall, TheSecondTessaroKeepsTheHandOverAndTheLastLeavesTheEnd)
{
    const fs::path handOver = program_ / "vue3d/vue3d.temp";
    tessaro::CTessaroApp first(tessaro::MakeMainFrame);
    Start(first);
    EXPECT_EQ(first.WritableFolder, program_.string());
    EXPECT_EQ(Export(first), "Tessaro TALV|Export vers TALV terminé !");
    const std::string picture = (program_ / "images/model.bmp").string();
    {
        tessaro::CTessaroApp second(tessaro::MakeMainFrame);
        Start(second);
        EXPECT_EQ(ReadFile(handOver), picture);
        fs::remove(handOver);  // the planning package read it
        first.ExitInstance();
        EXPECT_FALSE(fs::exists(handOver));
        second.ExitInstance();
        EXPECT_EQ(ReadFile(handOver), "FIN");
    }
    // Alone, a Tessaro deletes what it finds at its start and ends with "FIN".
    fixtures::WriteFile(handOver, picture);
    tessaro::CTessaroApp alone(tessaro::MakeMainFrame);
    Start(alone);
    EXPECT_FALSE(fs::exists(handOver));
    alone.ExitInstance();
    EXPECT_EQ(ReadFile(handOver), "FIN");
}

// Two Tessaros on one settings folder, on an install that can be written and
// on one that cannot (the settings then in the user's folder): each opens its
// model and changes a preference (the first the background, through the view;
// the second the ground, through its command), and whichever ends last, the
// settings hold both preferences and the recent files both models, the last
// to end first. One Tessaro alone writes the settings as it always did.
TEST_F(SharedInstall, TwoTessarosOnOneSettingsFolderKeepWhatEachChangedAndOpened)
{
    const fs::path house = dir_ / "VUE3D/maison.vxl", structure = dir_ / "VUE3D/structure.vxl";
    fs::copy_file(model_, house);
    fs::copy_file(model_, structure);
    const fs::path recent = dir_ / "config/korvane/tessaro.ini";
    for (const bool programWritable : {true, false}) {
        for (const bool firstEndsFirst : {true, false}) {
            SCOPED_TRACE(std::string(programWritable ? "writable install" : "read-only install") +
                         (firstEndsFirst ? ", maison ends first" : ", structure ends first"));
            fs::remove_all(dir_ / "config");
            fs::permissions(program_, fs::perms::owner_all, fs::perm_options::add);
            fs::remove(program_ / "viewer.ini");
            fixtures::WriteFile(program_ / "viewer.ini", "[Init]\r\nSol=0\r\nDefaultSky=0\r\n");
            if (!programWritable) fs::permissions(program_, fs::perms::owner_read | fs::perms::owner_exec);
            const fs::path settings = (programWritable ? program_ : own_) / "viewer.ini";
            {
                tessaro::CTessaroApp first(tessaro::MakeMainFrame), second(tessaro::MakeMainFrame);
                Start(first, programWritable, house);
                Start(second, programWritable, structure);
                tessarotest::MainFrame(first)->View().SetBackgroundColour(0.90f, 0.46f, 0.77f);
                g_action_group_activate_action(G_ACTION_GROUP(tessarotest::MainFrame(second)->ViewActions()),
                                               "ground", nullptr);
                ASSERT_EQ(second.preferences.settings.ground, 1);
                fixtures::MessageLog log;
                (firstEndsFirst ? first : second).ExitInstance();
                (firstEndsFirst ? second : first).ExitInstance();
                EXPECT_TRUE(log.Empty()) << log.Messages()[0];
            }
            const tessaro::ViewerSettings s = tessaro::ReadViewerSettings(settings.string());
            EXPECT_FLOAT_EQ(s.backgroundRed, 0.90f);
            EXPECT_EQ(s.ground, 1);
            EXPECT_EQ(s.sky, 0);  // as installed: neither changed it
            const std::vector<std::string> lastFirst =
                firstEndsFirst ? std::vector<std::string>{structure.string(), house.string()}
                               : std::vector<std::string>{house.string(), structure.string()};
            plat::RecentFileList files(recent.string(), 4);
            files.Load();
            EXPECT_EQ(files.Entries(), lastFirst);
            EXPECT_EQ(ReadFile(program_ / "viewer.ini") == "[Init]\r\nSol=0\r\nDefaultSky=0\r\n",
                      !programWritable);
        }
    }

    // Alone, with no file and then with the file the run before wrote: the
    // settings are written as a run always wrote them.
    fs::permissions(program_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove(program_ / "viewer.ini");
    for (const float red : {0.25f, 0.5f}) {
        tessaro::CTessaroApp alone(tessaro::MakeMainFrame);
        Start(alone, true, house);
        tessarotest::MainFrame(alone)->View().SetBackgroundColour(red, 0.5f, 0.75f);
        alone.ExitInstance();
        EXPECT_EQ(ReadFile(program_ / "viewer.ini"),
                  tessaro::FormatViewerSettings(alone.preferences.settings));
    }
}

}  // namespace
