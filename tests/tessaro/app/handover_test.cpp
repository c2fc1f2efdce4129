// The hand-over files on temporary program folders: start-up deletes both, an
// export replaces the pending picture path, the exit signal never overwrites an
// unread hand-over and needs the folder, a staging file present stops it, and a
// rename never replaces an existing hand-over file.
#include "tessaro/app/handover.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/paths.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ReadFile;
using fixtures::ScratchDir;
using fixtures::WriteFile;

class HandOver : public testing::Test {
   protected:
    ScratchDir dir{"tessaro_handover"};
    std::string folder = dir.Path().string();
    fs::path staging = dir / "vue3d/tampon.temp";
    fs::path target = dir / "vue3d/vue3d.temp";
};

TEST_F(HandOver, StartUpDeletesBothFiles)
{
    fs::create_directory(dir / "vue3d");
    WriteFile(staging, "x");
    WriteFile(target, "C:\\old.bmp");
    tessaro::DeleteHandOverFiles(folder, tessaro::FindHandOverFiles(folder));
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_FALSE(fs::exists(target));
    tessaro::DeleteHandOverFiles(folder, tessaro::FindHandOverFiles(folder));  // nothing there: no harm
}

// A first Tessaro deletes at the end of its start-up only the files it found
// at its beginning: a picture handed over since (the file renamed into place
// anew, even over the same path, or after the planning package took the old
// one) stays, and what was not there is not looked for.
TEST_F(HandOver, StartUpDeletesOnlyTheFilesFoundAtTheBeginning)
{
    fs::create_directory(dir / "vue3d");
    WriteFile(target, "FIN");
    WriteFile(staging, "x");
    const tessaro::HandOverFilesFound found = tessaro::FindHandOverFiles(folder);
    tessaro::DeleteHandOverFiles(folder, found);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(staging));

    struct Case {
        const char* what;
        bool before;  // a file there at the beginning
    };
    for (const Case c : {Case{"replaced", true}, Case{"new", false}}) {
        SCOPED_TRACE(c.what);
        fs::remove(target);
        if (c.before) WriteFile(target, "FIN");
        const tessaro::HandOverFilesFound atStart = tessaro::FindHandOverFiles(folder);
        ASSERT_TRUE(tessaro::HandOverPicture(folder, "/p/images/A12.bmp"));
        tessaro::DeleteHandOverFiles(folder, atStart);
        EXPECT_EQ(ReadFile(target), "/p/images/A12.bmp");
    }
    // Taken by the planning package and handed over again: another file.
    const tessaro::HandOverFilesFound atStart = tessaro::FindHandOverFiles(folder);
    fs::remove(target);
    ASSERT_TRUE(tessaro::HandOverPicture(folder, "/p/images/B7.bmp"));
    tessaro::DeleteHandOverFiles(folder, atStart);
    EXPECT_EQ(ReadFile(target), "/p/images/B7.bmp");
}

TEST_F(HandOver, ExportCreatesTheFolderAndReplacesThePendingPath)
{
    ASSERT_TRUE(tessaro::HandOverPicture(folder, "/p/images/A12.bmp"));
    EXPECT_EQ(ReadFile(target), "/p/images/A12.bmp");
    ASSERT_TRUE(tessaro::HandOverPicture(folder, "/p/images/B7.bmp"));
    EXPECT_EQ(ReadFile(target), "/p/images/B7.bmp");
    EXPECT_FALSE(fs::exists(staging));
}

TEST_F(HandOver, ExitSignalCases)
{
    // No folder: nothing is created.
    EXPECT_FALSE(tessaro::LeaveEndSignal(folder));
    EXPECT_FALSE(fs::exists(dir / "vue3d"));

    // The folder alone: "FIN", without line end, and no staging file left.
    fs::create_directory(dir / "vue3d");
    EXPECT_TRUE(tessaro::LeaveEndSignal(folder));
    EXPECT_EQ(ReadFile(target), "FIN");
    EXPECT_FALSE(fs::exists(staging));

    // An unread picture path stays; the staging file goes.
    WriteFile(target, "/p/images/A12.bmp");
    EXPECT_FALSE(tessaro::LeaveEndSignal(folder));
    EXPECT_EQ(ReadFile(target), "/p/images/A12.bmp");
    EXPECT_FALSE(fs::exists(staging));

    // A staging file present: the exit signal is skipped and both stay.
    fs::remove(target);
    WriteFile(staging, "/p/images/C3.bmp");
    EXPECT_FALSE(tessaro::LeaveEndSignal(folder));
    EXPECT_EQ(ReadFile(staging), "/p/images/C3.bmp");
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(HandOver, ExclusiveRenameNeverReplaces)
{
    WriteFile(dir / "a", "new");
    WriteFile(dir / "b", "old");
    EXPECT_FALSE(plat::RenameFileExclusive((dir / "a").string(), (dir / "b").string()));
    EXPECT_EQ(ReadFile(dir / "b"), "old");
    EXPECT_EQ(ReadFile(dir / "a"), "new");
    EXPECT_TRUE(plat::RenameFileExclusive((dir / "a").string(), (dir / "c").string()));
    EXPECT_EQ(ReadFile(dir / "c"), "new");
    EXPECT_FALSE(fs::exists(dir / "a"));
    EXPECT_FALSE(plat::RenameFileExclusive((dir / "missing").string(), (dir / "d").string()));
}

}  // namespace
