#include "platform/files/paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "config_home.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using fixtures::ScratchDir;
using fixtures::WriteFile;

namespace {

// A data tree under drive C: with a case clash ("Plans" and "PLANS").
class PathMapping : public testing::Test {
   protected:
    PathMapping() : scratch_("paths"), config_(scratch_ / "config")
    {
        root_ = (scratch_ / "root").string();
        WriteFile(scratch_ / "root/DATA/TALV/plans/B1.KRD", "plan");
        fs::create_directories(scratch_ / "root/Plans");
        fs::create_directories(scratch_ / "root/PLANS");
        fs::create_directories(scratch_ / "root/\xC3\x89tage");  // "Étage" in UTF-8
        config_.SetDrives("C=" + root_ + "/\nd = \"/tmp\"\n");
    }

    ScratchDir scratch_;
    ConfigHome config_;
    std::string root_;
};

TEST_F(PathMapping, MapsWindowsNamesOntoWhatExists)
{
    struct Case {
        std::string windows;
        std::string native;
    };
    const std::string plans = root_ + "/DATA/TALV/plans";
    const Case cases[] = {
        {"C:\\DATA\\TALV\\PLANS\\b1.krd", plans + "/B1.KRD"},
        {"c:/data\\\\talv//Plans\\B1.krd", plans + "/B1.KRD"},  // mixed and repeated separators
        {"C:\\data\\.\\talv\\..\\TALV\\plans\\", plans + "/"},  // "." and "..", trailing separator
        {"C:\\..\\..\\data", root_ + "/DATA"},                  // ".." stops at the drive's folder
        {"C:", root_},
        {"C:\\", root_ + "/"},
        {"C:\\plans", root_ + "/PLANS"},  // case clash: first in sorted order
        {"C:\\Plans", root_ + "/Plans"},  // unless one is spelt exactly so
        {"C:\\PLANS", root_ + "/PLANS"},
        {"C:\\data\\talv\\NEW\\Sub\\x.KRD", root_ + "/DATA/TALV/NEW/Sub/x.KRD"},  // missing tail as written
        {"C:\\DATA\\TALV\\plans\\B1.KRD   ", plans + "/B1.KRD"},                  // blank-padded name
        {"C:\\DATA\\TALV\\plans\\B1.KRD.\\.", plans + "/B1.KRD"},  // the dot ends the name after "."
        {std::string("\x15./.\0\0", 7), "\x15"},                   // the same, relative (a fuzz find)
        {":_./\\\\.\\ ", ":_"},  // a last name of blanks and dots goes whole (a fuzz find)
        {".\\C:x\\", "./C:x/"},  // a name that reads as a drive stays in its folder (a fuzz find)
        {"C:\\\xC9TAGE", root_ + "/\xC3\x89tage"},                   // cp1252 name, other case
        {"C:\\\xE9tage\\n\xE9", root_ + "/\xC3\x89tage/n\xC3\xA9"},  // missing tail becomes UTF-8
        {"D:\\a\\..\\b", "/tmp/b"},                                  // lower-case key, quoted folder
        {"E:\\", "/"},                                               // unset drive: the root
        {"", ""},
        {"zz-none/../../zz-none", "../zz-none"},  // relative stays relative
        {"./zz-none//x/.", "zz-none/x"},
        {".", "."},
        {std::string("C:\\DATA\0\\TALV", 13), root_ + "/DATA"},  // the name ends at NUL
    };
    for (const Case& c : cases) EXPECT_EQ(plat::NativePath(c.windows), c.native) << c.windows;

    // Native names are resolved too, and mapping twice changes nothing.
    EXPECT_EQ(plat::NativePath(root_ + "/data/talv/PLANS/b1.krd"), plans + "/B1.KRD");
    EXPECT_EQ(plat::NativePath(plat::NativePath("c:\\plans\\x")), root_ + "/PLANS/x");
}

TEST_F(PathMapping, HandlesPathsOfAnyLength)
{
    std::string windows = "C:";
    for (int i = 0; i < 200; ++i) windows += "\\" + std::string(100, 'a' + i % 26);
    std::string native = plat::NativePath(windows);
    EXPECT_EQ(native.size(), root_.size() + 200 * 101);
    EXPECT_EQ(native.substr(0, root_.size()), root_);
}

// Folders that have not changed for a few seconds are remembered; a change to
// them must show at once.
TEST(PathLookup, SeesChangesToRememberedFolders)
{
    ScratchDir dir("lookup");
    const std::string folder = dir.Path().string();
    WriteFile(dir / "Plans/Plan.KRD", "x");
    std::this_thread::sleep_for(std::chrono::seconds(4));
    EXPECT_EQ(plat::NativePath(folder + "\\plans\\PLAN.krd"), folder + "/Plans/Plan.KRD");
    EXPECT_EQ(plat::NativePath(folder + "\\plans\\PLAN.krd"), folder + "/Plans/Plan.KRD");

    WriteFile(dir / "Plans/PLAN.krd", "y");  // sorts first
    EXPECT_EQ(plat::NativePath(folder + "\\plans\\plan.krd"), folder + "/Plans/PLAN.krd");
    fs::remove(dir / "Plans/PLAN.krd");
    fs::rename(dir / "Plans", dir / "PLANS");
    EXPECT_EQ(plat::NativePath(folder + "\\plans\\plan.krd"), folder + "/PLANS/Plan.KRD");
    fs::remove(dir / "PLANS/Plan.KRD");
    EXPECT_EQ(plat::NativePath(folder + "\\plans\\plan.krd"), folder + "/PLANS/plan.krd");
}

TEST(DriveTable, MissingTableMapsDrivesToRoot)
{
    ScratchDir scratch("drives-none");
    ConfigHome config(scratch.Path());
    EXPECT_EQ(plat::NativePath("C:\\zz-none\\F"), "/zz-none/F");
    EXPECT_EQ(plat::UserConfigFolder(), (scratch / "korvane").string());
}

TEST(DriveTable, ConfigFolderFallsBackToHome)
{
    ScratchDir scratch("drives-home");
    ConfigHome config("relative/is/ignored");
    const char* oldHome = std::getenv("HOME");
    std::string saved = oldHome ? oldHome : "";
    ::setenv("HOME", scratch.Path().c_str(), 1);
    EXPECT_EQ(plat::UserConfigFolder(), (scratch / ".config/korvane").string());
    ::setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(plat::UserConfigFolder(), (scratch / ".config/korvane").string());
    if (oldHome)
        ::setenv("HOME", saved.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST(Names, CompareNoCaseOrdersLikeWindows)
{
    EXPECT_EQ(plat::CompareNoCase("plans", "PLANS"), 0);
    EXPECT_LT(plat::CompareNoCase("a.krd", "B.KRD"), 0);
    EXPECT_LT(plat::CompareNoCase("AB", "A_B"), 0);  // letters compare as capitals: 'B' < '_'
    EXPECT_LT(plat::CompareNoCase("A", "ab"), 0);
    EXPECT_GT(plat::CompareNoCase("\xE9", "z"), 0);
}

TEST(Names, WildcardsMatchLikeWindows)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"a.krd", "*.KRD", true},
        {"a.krdx", "*.KRD", false},
        {"B12.KRD", "b??.krd", true},
        {"B1.KRD", "b??.krd", false},
        {"abc", "*.*", true},
        {"abc.d", "*.*", true},
        {"abc", "abc.*", true},
        {"abc.d", "a*c.?", true},
        {"abc", "*.", true},
        {"abc.d", "*.", false},
        {"File10.txt", "file*0*", true},
        {"x", "", false},
        {"", "*", true},
        {"plan", "plan*", true},
        {"plan", "plans", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "*a*a*a*a*a*a*a*a*a*b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
}

// A relative name is taken from the folder the system works in, also when the
// shell reached it through a link ($PWD names the link): "../x" is the file an
// open of "../x" finds, beside the link's target, not beside the link.
TEST(FullPaths, RelativeNamesLeadFromTheLinkedWorkingFolderItself)
{
    ScratchDir dir("fullpath-link");
    WriteFile(dir / "real/show.vsh", "x");
    fs::create_directories(dir / "real/sub");
    fs::create_directory_symlink(dir / "real/sub", dir / "link");
    const fs::path real = fs::canonical(dir / "real");
    fixtures::WorkingFolder linked(dir / "link");
    struct Case {
        const char* name;
        fs::path full;
    };
    const Case cases[] = {
        {"../show.vsh", real / "show.vsh"},
        {"m.vtx", real / "sub/m.vtx"},
        {"./a/../b.vtx", real / "sub/b.vtx"},
        {"/d/x.vtx", "/d/x.vtx"},  // a whole path stays as it is
    };
    for (const Case& c : cases) EXPECT_EQ(plat::FullPath(c.name), c.full.string()) << c.name;
    EXPECT_TRUE(plat::RegularFileExists(plat::FullPath("../show.vsh")));
}

TEST(Names, ProgramPathIsThisTestProgram)
{
    std::string path = plat::ProgramPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(fs::path(path).filename(), "test_platform_files");
}

}  // namespace
