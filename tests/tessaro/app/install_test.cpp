// `cmake --install` registers Tessaro with the desktop: the program, a launcher
// entry that opens a file given to it, and the MIME types of the files it opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(TessaroInstall, ProgramDesktopEntryAndMimeTypes)
{
    fixtures::ScratchDir dir("tessaro-install");
    const std::string command = "cmake --install '" + std::string(KORVANE_BINARY_DIR) + "' --prefix '" +
                                dir.Path().string() + "' --component tessaro >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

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
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("desktop-file-validate '" +
                               (dir / "share/applications/tessaro.desktop").string() + "'")
                                  .c_str()),
                  0);
    }
}

}  // namespace
