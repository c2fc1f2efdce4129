// `cmake --install` registers Tessaro with the desktop: the program, a launcher
// entry that opens a file given to it, and the MIME types of the files it opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/desktop.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(TessaroInstall, ProgramDesktopEntryAndMimeTypes)
{
    fixtures::ScratchDir dir("tessaro-install");
    ASSERT_EQ(fixtures::InstallComponent(dir.Path(), "tessaro"), 0);

    const fs::path program = dir / "bin/tessaro";
    ASSERT_TRUE(fs::exists(program));
    EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);

    const std::string entry = fixtures::ReadFile(dir / "share/applications/tessaro.desktop");
    EXPECT_NE(entry.find("\nExec=tessaro %f\n"), std::string::npos);
    EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);
    const std::string mime = fixtures::ReadFile(dir / "share/mime/packages/tessaro-models.xml");
    for (const char* type : {"x-tessaro-vtx", "x-tessaro-vxl", "x-tessaro-vsh"}) {
        EXPECT_NE(entry.find(std::string("application/") + type + ";"), std::string::npos) << type;
        EXPECT_NE(mime.find(std::string("type=\"application/") + type + "\""), std::string::npos) << type;
    }
    for (const char* glob : {"*.vtx", "*.vxl", "*.vsh"})
        EXPECT_NE(mime.find(std::string("pattern=\"") + glob + "\""), std::string::npos) << glob;
    // The MIME cache of the prefix knows the types at once (where the tool is there).
    if (std::system("command -v update-mime-database >/dev/null 2>&1") == 0) {
        const std::string globs = fixtures::ReadFile(dir / "share/mime/globs2");
        for (const char* type : {"x-tessaro-vtx", "x-tessaro-vxl", "x-tessaro-vsh"})
            EXPECT_NE(globs.find(std::string("application/") + type + ":"), std::string::npos) << type;
        EXPECT_TRUE(fs::exists(dir / "share/mime/mime.cache"));
    }
    // The desktop database of the prefix names Tessaro for each type, so that a
    // file manager offers it for the files (where the tool is there).
    if (std::system("command -v update-desktop-database >/dev/null 2>&1") == 0) {
        const std::string cache = fixtures::ReadFile(dir / "share/applications/mimeinfo.cache");
        for (const char* type : {"x-tessaro-vtx", "x-tessaro-vxl", "x-tessaro-vsh"})
            EXPECT_NE(cache.find(std::string("\napplication/") + type + "=tessaro.desktop;"),
                      std::string::npos)
                << type << "\n"
                << cache;
        // The desktop's own answer, with the prefix's program on the path.
        if (std::system("command -v gio >/dev/null 2>&1") == 0) {
            const std::string share = (dir / "share").string();
            const std::string said = fixtures::Shell(
                "env PATH='" + (dir / "bin").string() + "':\"$PATH\" XDG_DATA_DIRS='" + share +
                "':/usr/share XDG_DATA_HOME='" + (dir / "user").string() + "' XDG_CONFIG_HOME='" +
                (dir / "user").string() + "' LC_ALL=C gio mime application/x-tessaro-vtx 2>&1");
            EXPECT_NE(said.find("tessaro.desktop"), std::string::npos) << said;
        }
    }
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("desktop-file-validate '" +
                               (dir / "share/applications/tessaro.desktop").string() + "'")
                                  .c_str()),
                  0);
    }
}

}  // namespace
