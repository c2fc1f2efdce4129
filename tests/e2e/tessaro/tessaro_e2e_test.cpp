// Tessaro end to end on a scratch program folder: the real program starts on the
// test display with its viewer.ini, shows a window whose OpenGL view is drawn
// (its background and the help prompt), and when asked to end writes its
// settings back and leaves "FIN" in the hand-over file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/desktop.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ReadFile;
using fixtures::Screen;
using fixtures::WaitFor;
using fixtures::WindowWithName;

bool Near(uint32_t c, uint32_t want, int tolerance = 3)
{
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) >
            tolerance)
            return false;
    }
    return true;
}

TEST(TessaroOnDemo, StartsDrawsAndLeavesTheEndSignal)
{
    fixtures::ScratchDir dir("e2e-tessaro");
    const fs::path folder = dir / "TESSARO";
    fs::create_directories(folder / "vue3d");
    // A stale hand-over from an earlier run is deleted at start-up.
    fixtures::WriteFile(folder / "vue3d/vue3d.temp", "/old/picture.bmp");
    // An orange background and the English prompt, read from the settings.
    fixtures::WriteFile(folder / "viewer.ini",
                        "[Init]\r\nCouleur Fond R=0.800000\r\nCouleur Fond G=0.400000\r\n"
                        "Couleur Fond B=0.100000\r\nRendu=2\r\nLangue=0\r\nDefaultSky=0\r\nSol=0\r\n");
    const std::string program = (fs::path(KORVANE_BINARY_DIR) / "tessaro/tessaro").string();
    // A path holding "-d" is a file name, not the slide-show switch.
    const std::string model = (dir / "jean-daniel/maison.vtx").string();
    fs::create_directories(dir / "jean-daniel");
    fs::copy_file(fs::path(KORVANE_SOURCE_DIR) / "samples/VUE3D/maison.vtx", model);

    const pid_t pid = fork();
    if (pid == 0) {
        setenv("TESSARO_PROGRAM_FOLDER", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(program.c_str(), program.c_str(), model.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor([] { return !WindowWithName("^maison.vtx - viewer$").empty(); })) << "no main window";
    EXPECT_TRUE(WaitFor([&] { return !fs::exists(folder / "vue3d/vue3d.temp"); }));

    const char* keep = std::getenv("KORVANE_TEST_PNG");
    const fs::path png = keep ? fs::path(keep) / "e2e-tessaro.png" : dir / "e2e-tessaro.png";
    const uint32_t orange = (204u << 16) | (102u << 8) | 26u;
    Screen shot;
    ASSERT_TRUE(WaitFor([&] {
        shot = Screen::Grab(png);
        return shot.width > 0 && Near(shot.At(shot.width / 2, 80), orange);
    })) << "the view is not drawn";
    // The model fills the middle of the view, the background shows above it;
    // the prompt's black letters at its top left, below the menu and tool bars.
    EXPECT_GT(shot.Count(0, 0, shot.width, shot.height, [&](uint32_t c) { return Near(c, orange); }),
              shot.width * shot.height / 10);
    EXPECT_FALSE(Near(shot.At(shot.width / 2, shot.height / 2), orange));
    EXPECT_GT(shot.Count(0, 0, 200, 140, [](uint32_t c) { return c == 0; }), 50);

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFile(folder / "vue3d/vue3d.temp"), "FIN");
    EXPECT_FALSE(fs::exists(folder / "vue3d/tampon.temp"));
    const std::string ini = ReadFile(folder / "viewer.ini");
    EXPECT_NE(ini.find("Couleur Fond R=0.800000\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Rendu=4\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Langue=0\r\n"), std::string::npos) << ini;
}

}  // namespace
