// Where Tessaro writes: the program folder when it can be written, else the
// user's own folder, from which the settings are read back at the next start
// (the program folder's settings give the first ones). Tests may run as root,
// for whom a folder's rights stop no write: the decision is then tested with
// the answer given, and the folder made read-only is tested when not root.
#include "tessaro/app/writable_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "platform/files/paths.h"
#include "support/test_support.h"
#include "tessaro/app/viewer_settings.h"
#include "tests/platform/files/config_home.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ReadFile;
using fixtures::WriteFile;

constexpr const char* kInstalled = "[Init]\r\nSol=0\r\nCouleur Fond R=0.1\r\n";

class WritableFolder : public testing::Test {
   protected:
    WritableFolder() { WriteFile(program_ / "viewer.ini", kInstalled); }
    ~WritableFolder() override { fs::permissions(program_, fs::perms::owner_all, fs::perm_options::add); }

    // A run: the settings read, the background changed, the settings written;
    // then the next run reads them back.
    void RunTwice(bool programWritable)
    {
        const std::string writable = tessaro::WritableFolderOf(program_.string(), programWritable);
        EXPECT_EQ(writable, programWritable ? program_.string() : own_.string());
        tessaro::CPreferencesDlg run;
        run.LoadSettings(program_.string(), writable, plat::kLanguageFrench);
        EXPECT_EQ(run.settings.ground, 0);  // the installed settings
        EXPECT_FLOAT_EQ(run.settings.backgroundRed, 0.1f);
        run.settings.backgroundRed = 0.5f;
        ASSERT_TRUE(run.SaveSettings(writable));

        tessaro::CPreferencesDlg next;
        next.LoadSettings(program_.string(), writable, plat::kLanguageFrench);
        EXPECT_FLOAT_EQ(next.settings.backgroundRed, 0.5f);
        EXPECT_EQ(next.settings.ground, 0);
        if (!programWritable) {
            EXPECT_EQ(ReadFile(program_ / "viewer.ini"), kInstalled);
            // Nothing else was made there.
            EXPECT_EQ(std::distance(fs::directory_iterator(program_), fs::directory_iterator()), 1);
        }
    }

    fixtures::ScratchDir dir_{"writable-folder"};
    ConfigHome config_{dir_ / "config"};
    fs::path program_ = dir_ / "TESSARO";
    fs::path own_ = dir_ / "config/korvane/tessaro";
};

TEST_F(WritableFolder, WhatCanBeWritten)
{
    WriteFile(dir_ / "file", "");
    fs::create_directory(dir_ / "locked");
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        fs::path folder;
        bool writable;
    };
    const Case cases[] = {
        {program_, true},
        {dir_ / "missing", false},
        {dir_ / "file", false},
        // Root writes into any folder.
        {dir_ / "locked", geteuid() == 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tessaro::FolderCanBeWritten(c.folder.string()), c.writable) << c.folder;
    fs::permissions(dir_ / "locked", fs::perms::owner_all);
}

TEST_F(WritableFolder, SettingsStayInTheProgramFolderWhileItCanBeWritten)
{
    RunTwice(true);
    EXPECT_NE(ReadFile(program_ / "viewer.ini").find("Couleur Fond R=0.500000"), std::string::npos);
    EXPECT_FALSE(fs::exists(own_));
}

TEST_F(WritableFolder, SettingsOfAFolderThatCannotBeWrittenAreTheUsersOwn)
{
    RunTwice(false);
    EXPECT_NE(ReadFile(own_ / "viewer.ini").find("Couleur Fond R=0.500000"), std::string::npos);
    // Once the user has settings, the installed ones no longer count.
    WriteFile(program_ / "viewer.ini", "[Init]\r\nSol=1\r\n");
    EXPECT_EQ(tessaro::ViewerIniToRead(program_.string(), own_.string()), (own_ / "viewer.ini").string());
    EXPECT_EQ(tessaro::ViewerIniToRead(program_.string(), program_.string()),
              (program_ / "viewer.ini").string());
}

TEST_F(WritableFolder, AProgramFolderMadeReadOnly)
{
    if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    fs::permissions(program_, fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_FALSE(tessaro::FolderCanBeWritten(program_.string()));
    RunTwice(false);
}

}  // namespace
