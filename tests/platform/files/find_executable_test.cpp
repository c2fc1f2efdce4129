// Finding a program in a folder by name without regard to case: regular files
// that may be run only, the folder taken as it stands.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files/paths.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

void MakeFile(const fs::path& path, bool executable)
{
    fixtures::WriteFile(path, "#!/bin/sh\n");
    ::chmod(path.c_str(), executable ? 0755 : 0644);
}

TEST(FindExecutableNoCase, FindsRunnableRegularFilesWhateverTheirCase)
{
    fixtures::ScratchDir dir("find-exe");
    // A folder name with characters that a Windows-style path would change.
    const fs::path folder = dir / "CD \\ 1. ";
    fs::create_directories(folder);
    MakeFile(folder / "TESSARO", true);
    MakeFile(folder / "korvane", false);
    fs::create_directories(folder / "viewer");
    MakeFile(folder / "Viewer.exe", true);

    struct Case {
        const char* name;
        const char* found;  // empty: none
    };
    const Case cases[] = {
        {"Tessaro", "TESSARO"},
        {"tessaro", "TESSARO"},
        {"TESSARO.EXE", ""},  // no extension is added
        {"Korvane", ""},      // not executable
        {"viewer", ""},       // a folder
        {"viewer.exe", "Viewer.exe"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string expected = *c.found ? (folder / c.found).string() : std::string();
        EXPECT_EQ(plat::FindExecutableNoCase(folder.string(), c.name), expected) << c.name;
    }
    EXPECT_EQ(plat::FindExecutableNoCase((dir / "missing").string(), "tessaro"), "");
}

TEST(FindExecutableNoCase, TakesTheFirstInSortedOrderWhenNamesDifferOnlyInCase)
{
    fixtures::ScratchDir dir("find-exe-case");
    MakeFile(dir / "tessaro", true);
    MakeFile(dir / "Tessaro", true);
    EXPECT_EQ(plat::FindExecutableNoCase(dir.Path().string(), "TESSARO"), (dir / "Tessaro").string());
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram)
{
    const std::string program = plat::ProgramPath();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(plat::ProgramFolder(), fs::path(program).parent_path().string());
}

}  // namespace
