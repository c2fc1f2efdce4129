// The launcher end to end: the real program copied into a folder whose name has
// a blank, beside fake viewers that write down their arguments, with the
// desktop's default handlers for folders and web addresses pointed at fakes
// that do the same. Driven with xdotool at places computed from the window.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "start/launcher_layout.h"
#include "support/desktop.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

using fixtures::Shell;
using fixtures::WaitFor;
using fixtures::Xdo;

// A fake program that writes its arguments (each ended by a NUL) to a new file
// <records>/<tag>.<pid>, with the tag as its first argument.
void MakeRecorder(const fs::path& path, const fs::path& records, const std::string& tag)
{
    fixtures::WriteFile(path,
                        "#!/bin/sh\n"
                        "out='" +
                            (records / tag).string() +
                            "'.$$\n"
                            "printf '%s\\0' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
    ::chmod(path.c_str(), 0755);
}

// The argument lists written down under a tag, one per process.
std::vector<std::vector<std::string>> Recorded(const fs::path& records, const std::string& tag)
{
    std::vector<std::vector<std::string>> runs;
    if (!fs::exists(records)) return runs;
    for (const auto& entry : fs::directory_iterator(records)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(tag + ".", 0) != 0 || name.find(".tmp") != std::string::npos) continue;
        const std::string bytes = fixtures::ReadFile(entry.path());
        std::vector<std::string> args;
        size_t start = 0;
        for (size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            args.push_back(bytes.substr(start, end - start));
        runs.push_back(args);
    }
    return runs;
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

class LauncherEndToEnd : public ::testing::Test {
   protected:
    enum class Tessaro { None, Recorder, Demo };

    // The launcher's folder "Mon CD" holds the launcher and Korvane (a recorder);
    // Tessaro is absent, a recorder, or the real program laid out as the demo
    // install lays it out: its program folder TESSARO beside the launcher's, with
    // the demo slide show, the models in VUE3D, and a link to it in "Mon CD".
    void Start(Tessaro tessaro)
    {
        folder_ = dir_ / "Mon CD";
        records_ = dir_ / "records";
        fs::create_directories(folder_);
        fs::create_directories(records_);
        fs::copy_file(fs::path(KORVANE_BINARY_DIR) / "start/start", folder_ / "start");
        MakeRecorder(folder_ / "korvane", records_, "korvane");
        if (tessaro == Tessaro::Recorder) MakeRecorder(folder_ / "Tessaro", records_, "tessaro");
        if (tessaro == Tessaro::Demo) {
            const fs::path samples = fs::path(KORVANE_SOURCE_DIR) / "samples";
            fs::create_directories(dir_ / "TESSARO/vue3d");
            fs::copy(samples / "TESSARO", dir_ / "TESSARO");
            fs::copy(samples / "VUE3D", dir_ / "VUE3D");
            fs::copy_file(fs::path(KORVANE_BINARY_DIR) / "tessaro/tessaro", dir_ / "TESSARO/tessaro");
            fs::create_symlink("../TESSARO/tessaro", folder_ / "tessaro");
            // An orange background without sky or ground: what is not orange is the model.
            fixtures::WriteFile(dir_ / "TESSARO/viewer.ini",
                                "[Init]\r\nCouleur Fond R=0.800000\r\nCouleur Fond G=0.400000\r\n"
                                "Couleur Fond B=0.100000\r\nDefaultSky=0\r\nSol=0\r\n");
        }

        // The desktop's defaults: folders and web addresses go to recording fakes.
        MakeRecorder(dir_ / "bin/open-folder", records_, "folder");
        MakeRecorder(dir_ / "bin/open-web", records_, "web");
        const fs::path apps = dir_ / "data/applications";
        fixtures::WriteFile(apps / "fake-folder.desktop",
                            "[Desktop Entry]\nType=Application\nName=Folder\nExec=\"" +
                                (dir_ / "bin/open-folder").string() + "\" %u\nMimeType=inode/directory;\n");
        fixtures::WriteFile(apps / "fake-web.desktop",
                            "[Desktop Entry]\nType=Application\nName=Web\nExec=\"" +
                                (dir_ / "bin/open-web").string() +
                                "\" %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n");
        fixtures::WriteFile(
            dir_ / "config/mimeapps.list",
            "[Default Applications]\ninode/directory=fake-folder.desktop\n"
            "x-scheme-handler/http=fake-web.desktop\nx-scheme-handler/https=fake-web.desktop\n"
            "text/html=fake-web.desktop\n");

        const std::string program = (folder_ / "start").string();
        pid_ = fork();
        if (pid_ == 0) {
            setenv("LC_ALL", "C.UTF-8", 1);
            setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
            setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
            setenv("XDG_DATA_DIRS", ((dir_ / "data").string() + ":/usr/share").c_str(), 1);
            setenv("NO_AT_BRIDGE", "1", 1);
            unsetenv("GTK_USE_PORTAL");
            unsetenv("GDK_GL");
            unsetenv("TESSARO_PROGRAM_FOLDER");
            if (chdir(dir_.Path().c_str()) != 0) _exit(126);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid_, 0);
        ASSERT_TRUE(WaitFor([&] { return FindWindow(); })) << "no launcher window";
    }

    void TearDown() override
    {
        if (pid_ > 0 && Running()) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The launcher's window: the one of the process that has the template's size.
    bool FindWindow()
    {
        const std::string ids = Shell("xdotool search --pid " + std::to_string(pid_) + " 2>/dev/null");
        size_t start = 0;
        while (start < ids.size()) {
            size_t end = ids.find('\n', start);
            if (end == std::string::npos) end = ids.size();
            const std::string id = ids.substr(start, end - start);
            start = end + 1;
            const Geometry g = GeometryOf(id);
            if (g.width == start::DialogPixelRect().width && g.height == start::DialogPixelRect().height) {
                window_ = id;
                return true;
            }
        }
        return false;
    }

    Geometry GeometryOf(const std::string& id)
    {
        Geometry g;
        const std::string text = Shell("xdotool getwindowgeometry --shell " + id + " 2>/dev/null");
        std::sscanf(text.c_str(), "WINDOW=%*d\nX=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &g.x, &g.y, &g.width,
                    &g.height);
        return g;
    }

    // Screen point of a client point of the launcher.
    std::string At(int x, int y)
    {
        const Geometry g = GeometryOf(window_);
        return std::to_string(g.x + x) + " " + std::to_string(g.y + y);
    }
    std::string CentreOf(const plat::Rect& r) { return At(r.x + r.width / 2, r.y + r.height / 2); }
    plat::Rect ButtonRect(bool tessaroMissing, int32_t id)
    {
        for (const start::ButtonPlace& b : start::ArrangeLayout(tessaroMissing))
            if (b.id == id) return b.rect;
        return {};
    }

    // The screen now; the colour of a client point of the launcher ("srgb(r,g,b)").
    std::function<std::string(int, int)> Screenshot()
    {
        const fs::path shot = dir_ / ("launcher" + std::to_string(++shots_) + ".png");
        EXPECT_EQ(std::system(("import -window root '" + shot.string() + "'").c_str()), 0);
        const Geometry g = GeometryOf(window_);
        return [shot, g](int x, int y) {
            return Shell("convert '" + shot.string() + "' -format '%[pixel:p{" + std::to_string(g.x + x) +
                         "," + std::to_string(g.y + y) + "}]' info:");
        };
    }

    bool Running()
    {
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            exitStatus_ = status;
            pid_ = -1;
            return false;
        }
        return r == 0;
    }

    fixtures::ScratchDir dir_{"start-e2e"};
    fs::path folder_, records_;
    pid_t pid_ = -1;
    int exitStatus_ = -1;
    int shots_ = 0;
    std::string window_;
};

TEST_F(LauncherEndToEnd, StartsViewersOpensFolderAndLinkAndClosesOnEscape)
{
    Start(Tessaro::Recorder);
    const std::string korvane = (folder_ / "korvane").string();

    // Four buttons in the launcher's colours, the background around them.
    const plat::Rect quit = ButtonRect(false, start::kIdQuit);
    Xdo("mousemove " + At(5, 5));
    const auto pixel = Screenshot();
    for (int32_t id : {start::kIdView2D, start::kIdView3D, start::kIdBrowseFolder, start::kIdQuit}) {
        const plat::Rect r = ButtonRect(false, id);
        EXPECT_EQ(pixel(r.x + r.height / 2, r.y + r.height / 2), "srgb(192,192,255)") << id;
    }
    EXPECT_NE(pixel(quit.x + 1, quit.y + 1), "srgb(192,192,255)");

    // The 2D button twice: two Korvane processes, each with the playlist alone.
    Xdo("mousemove " + CentreOf(ButtonRect(false, start::kIdView2D)) + " click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Xdo("click 1");
    ASSERT_TRUE(WaitFor([&] { return Recorded(records_, "korvane").size() == 2; }));
    for (const auto& run : Recorded(records_, "korvane"))
        EXPECT_EQ(run, std::vector<std::string>{"LISTE.INI"});

    Xdo("mousemove " + CentreOf(ButtonRect(false, start::kIdView3D)) + " click 1");
    ASSERT_TRUE(WaitFor([&] { return Recorded(records_, "tessaro").size() == 1; }));
    EXPECT_EQ(Recorded(records_, "tessaro")[0], std::vector<std::string>{"-d"});

    Xdo("mousemove " + CentreOf(ButtonRect(false, start::kIdBrowseFolder)) + " click 1");
    ASSERT_TRUE(WaitFor([&] { return Recorded(records_, "folder").size() == 1; }));
    // One argument: the folder's URI, which the desktop hands on as its path.
    const auto folderRun = Recorded(records_, "folder")[0];
    ASSERT_EQ(folderRun.size(), 1u);
    EXPECT_TRUE(folderRun[0] == folder_.string() ||
                folderRun[0] == "file://" + dir_.Path().string() + "/Mon%20CD")
        << folderRun[0];

    const plat::Rect link = start::ControlPixelRect(start::kIdLink);
    Xdo("mousemove " + At(link.x + 20, link.y + 5) + " click 1");
    ASSERT_TRUE(WaitFor([&] { return Recorded(records_, "web").size() == 1; }));
    EXPECT_EQ(Recorded(records_, "web")[0], std::vector<std::string>{"https://www.korvane.example/"});

    // A press in the 2D button's box but outside its outline drags the window.
    const plat::Rect view2D = ButtonRect(false, start::kIdView2D);
    const Geometry before = GeometryOf(window_);
    Xdo("mousemove " + At(view2D.x + 1, view2D.y + 1) + " mousedown 1");
    Xdo("mousemove " + At(view2D.x + 1 + 40, view2D.y + 1 + 30));
    Xdo("mouseup 1");
    ASSERT_TRUE(WaitFor([&] { return GeometryOf(window_).x != before.x; }, 3000));
    const Geometry after = GeometryOf(window_);
    EXPECT_EQ(after.x - before.x, 40);
    EXPECT_EQ(after.y - before.y, 30);
    EXPECT_EQ(Recorded(records_, "korvane").size(), 2u);

    // Enter does nothing; Escape closes the launcher.
    Xdo("mousemove " + At(20, 200) + " key Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(Running());
    Xdo("key Escape");
    ASSERT_TRUE(WaitFor([&] { return !Running(); }, 10000));
    EXPECT_TRUE(WIFEXITED(exitStatus_) && WEXITSTATUS(exitStatus_) == 0);
    // Nothing else was started.
    EXPECT_EQ(Recorded(records_, "korvane").size(), 2u);
    EXPECT_EQ(Recorded(records_, "tessaro").size(), 1u);
}

TEST_F(LauncherEndToEnd, WithoutTessaroThreeButtonsAndTheMovedTwoDButton)
{
    Start(Tessaro::None);
    const plat::Rect moved = ButtonRect(true, start::kIdView2D);
    const plat::Rect template3D = start::ControlPixelRect(start::kIdView3D);
    // Three buttons: the 2D one halfway down, the background where the 3D one was.
    Xdo("mousemove " + At(5, 5));
    const auto pixel = Screenshot();
    EXPECT_EQ(pixel(moved.x + moved.height / 2, moved.y + moved.height / 2), "srgb(192,192,255)");
    EXPECT_NE(pixel(template3D.x + template3D.width / 2, template3D.y + template3D.height - 3),
              "srgb(192,192,255)");
    // A click there starts nothing.
    Xdo("mousemove " + At(template3D.x + template3D.width / 2, template3D.y + template3D.height - 3) +
        " click 1");
    Xdo("mousemove " + CentreOf(moved) + " click 1");
    ASSERT_TRUE(WaitFor([&] { return Recorded(records_, "korvane").size() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(Recorded(records_, "korvane").size(), 1u);
    EXPECT_EQ(Recorded(records_, "korvane")[0], std::vector<std::string>{"LISTE.INI"});
    EXPECT_TRUE(Recorded(records_, "tessaro").empty());
    Xdo("mousemove " + CentreOf(ButtonRect(true, start::kIdQuit)) + " click 1");
    ASSERT_TRUE(WaitFor([&] { return !Running(); }, 10000));
}

// On the demo install, the 3D button starts Tessaro's slide show of the demo
// models: its first slide, the house, is drawn in the viewer's window.
TEST_F(LauncherEndToEnd, ThreeDButtonShowsTheDemoSlideShow)
{
    Start(Tessaro::Demo);
    Xdo("mousemove " + CentreOf(ButtonRect(false, start::kIdView3D)) + " click 1");
    std::string viewer;
    ASSERT_TRUE(
        WaitFor([&] { return !(viewer = fixtures::WindowWithName("^maison.vtx - viewer$")).empty(); }, 30000))
        << "no slide on show";
    const std::string pid = Shell("xdotool getwindowpid " + viewer + " 2>/dev/null");
    const char* keep = std::getenv("KORVANE_TEST_PNG");
    const fs::path png = keep ? fs::path(keep) / "e2e-start-3d.png" : dir_ / "e2e-start-3d.png";
    const uint32_t orange = (204u << 16) | (102u << 8) | 26u;
    auto near = [](uint32_t c, uint32_t want) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) >
                3)
                return false;
        return true;
    };
    fixtures::Screen shot;
    // The background drawn around the model, the model in the middle of the view.
    EXPECT_TRUE(WaitFor([&] {
        shot = fixtures::Screen::Grab(png);
        return shot.width > 0 && near(shot.At(shot.width / 2, 100), orange) &&
               !near(shot.At(shot.width / 2, shot.height / 2), orange);
    })) << "the model is not drawn";
    EXPECT_TRUE(Running());
    if (!pid.empty()) kill(static_cast<pid_t>(std::stol(pid)), SIGTERM);
}

}  // namespace
