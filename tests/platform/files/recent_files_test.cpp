// The recently-used file list: most recent first, at most its capacity, a file
// opened again moves to the front whatever its case, and the list survives a
// save and a load; it keeps whole paths, is saved where no folder of the
// user's settings exists yet, and saved over the list another program saved
// since, its own files first.
#include "platform/files/recent_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/file_names.h"
#include "platform/files/codepage.h"
#include "platform/files/ini.h"
#include "support/test_support.h"

namespace {

TEST(RecentFileList, OrderCapacityAndCaseTable)
{
    fixtures::ScratchDir dir("recent_files");
    plat::RecentFileList list((dir / "app.ini").string(), 4);
    for (const char* path : {"/m/a.vtx", "/m/b.vtx", "/m/c.vtx", "/m/d.vtx", "/m/e.vtx"}) list.Add(path);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/m/e.vtx", "/m/d.vtx", "/m/c.vtx", "/m/b.vtx"}));
    list.Add("/M/C.VTX");
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/M/C.VTX", "/m/e.vtx", "/m/d.vtx", "/m/b.vtx"}));
    list.Add("");
    EXPECT_EQ(list.Entries().size(), 4u);

    ASSERT_TRUE(list.Save());
    plat::RecentFileList again((dir / "app.ini").string(), 4);
    again.Load();
    EXPECT_EQ(again.Entries(), list.Entries());

    // A list saved over a file whose list ends early (an empty key) leaves no
    // stale entry after its own.
    fixtures::WriteFile(dir / "app.ini",
                        "[Recent File List]\r\nFile1=/m/a.vtx\r\nFile2=\r\nFile3=/m/stale.vtx\r\n"
                        "File4=/m/stale.vxl\r\n");
    plat::RecentFileList shorter((dir / "app.ini").string(), 4);
    shorter.Add("/m/only.vxl");
    ASSERT_TRUE(shorter.Save());
    EXPECT_EQ(fixtures::ReadFile(dir / "app.ini"),
              "[Recent File List]\r\nFile1=/m/only.vxl\r\nFile2=/m/a.vtx\r\nFile3=\r\nFile4=\r\n");
}

// Opened by a name relative to the working folder, or through a slide show's
// "..\", a file is kept under its whole path; the same file so named again is
// one entry.
TEST(RecentFileList, KeepsWholePathsTable)
{
    namespace fs = std::filesystem;
    fixtures::ScratchDir dir("recent_whole");
    fs::create_directories(dir / "TESSARO");
    fs::create_directories(dir / "VUE3D");
    const fs::path before = fs::current_path();
    fs::current_path(dir / "TESSARO");
    // The working folder as the system names it (the scratch folder may lie behind a link).
    const std::string root = fs::current_path().parent_path().string();
    const std::string house = root + "/VUE3D/maison.vtx";
    struct Case {
        std::string name, kept;
    };
    const Case cases[] = {
        {"../VUE3D/maison.vtx", house},
        {root + "\\TESSARO\\..\\VUE3D\\maison.vtx", house},
        {"./slides/./a.vtx", root + "/TESSARO/slides/a.vtx"},
        {root + "//VUE3D/./b.vxl", root + "/VUE3D/b.vxl"},
        {house, house},
    };
    for (const Case& c : cases) {
        plat::RecentFileList list((dir / "app.ini").string(), 4);
        list.Add(c.name);
        ASSERT_EQ(list.Entries().size(), 1u) << c.name;
        EXPECT_EQ(list.Entries()[0], c.kept) << c.name;
    }
    plat::RecentFileList list((dir / "app.ini").string(), 4);
    list.Add("../VUE3D/maison.vtx");
    list.Add(house);
    EXPECT_EQ(list.Entries(), std::vector<std::string>{house});
    fs::current_path(before);
}

// A file of every kind of name, opened by its name on disk and by the
// programs' text of it (a slide show's model path), is one entry under its name
// on disk, before and after the list is saved and read again.
TEST(RecentFileList, EveryNameIsOneEntryByItsBytes)
{
    fixtures::ScratchDir dir("recent_names");
    for (const fixtures::FileNameCase& c : fixtures::FileNameCases()) {
        SCOPED_TRACE(c.shown);
        const std::string file = (dir / (c.onDisk + ".vtx")).string();
        fixtures::WriteFile(file, "model");
        std::filesystem::remove(dir / "app.ini");
        plat::RecentFileList list((dir / "app.ini").string(), 4);
        list.Add(file);
        list.Add(dir.Path().string() + "\\" + plat::TextFromFileName(c.onDisk) + ".vtx");
        EXPECT_EQ(list.Entries(), std::vector<std::string>{file});
        ASSERT_TRUE(list.Save());
        plat::RecentFileList again((dir / "app.ini").string(), 4);
        again.Load();
        again.Add(dir.Path().string() + "/" + plat::TextFromFileName(c.onDisk) + ".vtx");
        EXPECT_EQ(again.Entries(), std::vector<std::string>{file});
    }
}

// On a fresh account the folders of the settings file are made (the user's
// own); where one cannot be made, the save says so and writes nothing.
TEST(RecentFileList, SavedWhereItsFoldersAreMissing)
{
    namespace fs = std::filesystem;
    fixtures::ScratchDir dir("recent_fresh");
    fixtures::WriteFile(dir / "blocker", "a file where a folder should be");
    struct Case {
        fs::path ini;
        bool saved;
    };
    const Case cases[] = {
        {dir / "config/korvane/tessaro.ini", true},
        {dir / "blocker/korvane/tessaro.ini", false},
    };
    for (const Case& c : cases) {
        plat::RecentFileList list(c.ini.string(), 4);
        list.Add("/m/a.vtx");
        EXPECT_EQ(list.Save(), c.saved) << c.ini;
        EXPECT_EQ(fs::exists(c.ini), c.saved) << c.ini;
        plat::RecentFileList again(c.ini.string(), 4);
        again.Load();
        EXPECT_EQ(again.Entries(), c.saved ? list.Entries() : std::vector<std::string>{}) << c.ini;
    }
    struct stat st {};
    ASSERT_EQ(::stat((dir / "config/korvane").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_regular_file(dir / "blocker"));
}

// The whole list is written in one rewrite of its file, beside the file's other
// sections, as the keys written one by one would leave it: the files added
// first, then those the file held.
TEST(RecentFileList, SavedInOneRewrite)
{
    fixtures::ScratchDir dir("recent_once");
    const std::string ini = (dir / "tessaro.ini").string(), keyByKey = (dir / "key_by_key.ini").string();
    const std::string before =
        "[Settings]\r\nLangue=1\r\n[Recent File List]\r\nFile1=/m/old.vtx\r\n"
        "File2=/m/older.vtx\r\nFile3=/m/oldest.vtx\r\n";
    fixtures::WriteFile(ini, before);
    fixtures::WriteFile(keyByKey, before);
    plat::RecentFileList list(ini, 4);
    list.Add("/m/a.vtx");
    list.Add("/m/b.vxl");
    fixtures::ReplacingFileCalls calls;
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(calls.Count(fixtures::ReplacingFileCalls::Call::kCreate), 1);
    const char* const expected[] = {"/m/b.vxl", "/m/a.vtx", "/m/old.vtx", "/m/older.vtx"};
    for (int i = 0; i < 4; ++i)
        plat::WriteProfileString(keyByKey, "Recent File List", "File" + std::to_string(i + 1), expected[i]);
    EXPECT_EQ(fixtures::ReadFile(ini), fixtures::ReadFile(keyByKey));
}

// Two programs on one file, each list read at its start and saved at its
// end, in either order: the last save puts its own files first, most recent
// first, then the list the file holds then, each file once (whatever its
// case), up to four; neither drops what the other opened.
TEST(RecentFileList, TwoListsOnOneFileKeepWhatEachOpenedTable)
{
    fixtures::ScratchDir dir("recent_two");
    const std::string ini = (dir / "tessaro.ini").string();
    using Paths = std::vector<std::string>;
    struct Case {
        const char* what;
        Paths before, first, second;  // the file at both starts; each one's opens, in order
        Paths firstEndsFirst, secondEndsFirst;
    };
    const Case cases[] = {
        {"one model each",
         {"/m/old.vtx"},
         {"/m/maison.vtx"},
         {"/m/structure.vtx"},
         {"/m/structure.vtx", "/m/maison.vtx", "/m/old.vtx"},
         {"/m/maison.vtx", "/m/structure.vtx", "/m/old.vtx"}},
        {"several opens: the last save's own first, in its order",
         {},
         {"/m/a.vtx", "/m/b.vtx"},
         {"/m/c.vtx", "/m/d.vtx", "/m/c.vtx"},
         {"/m/c.vtx", "/m/d.vtx", "/m/b.vtx", "/m/a.vtx"},
         {"/m/b.vtx", "/m/a.vtx", "/m/c.vtx", "/m/d.vtx"}},
        {"the same file under another case is one entry",
         {"/m/old.vtx", "/m/older.vtx"},
         {"/m/Maison.vtx"},
         {"/m/MAISON.VTX", "/m/x.vxl"},
         {"/m/x.vxl", "/m/MAISON.VTX", "/m/old.vtx", "/m/older.vtx"},
         {"/m/Maison.vtx", "/m/x.vxl", "/m/old.vtx", "/m/older.vtx"}},
        {"four entries at most: the oldest of the file go",
         {"/m/1.vtx", "/m/2.vtx", "/m/3.vtx", "/m/4.vtx"},
         {"/m/a.vtx", "/m/b.vtx"},
         {"/m/c.vtx"},
         {"/m/c.vtx", "/m/b.vtx", "/m/a.vtx", "/m/1.vtx"},
         {"/m/b.vtx", "/m/a.vtx", "/m/c.vtx", "/m/1.vtx"}},
        {"one opens nothing: the other's list stays",
         {"/m/old.vtx"},
         {"/m/a.vtx"},
         {},
         {"/m/a.vtx", "/m/old.vtx"},
         {"/m/a.vtx", "/m/old.vtx"}},
    };
    for (const Case& c : cases) {
        for (const bool firstEndsFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) +
                         (firstEndsFirst ? ", first ends first" : ", second ends first"));
            fixtures::WriteFile(ini, "");
            for (size_t i = 0; i < c.before.size(); ++i)
                plat::WriteProfileString(ini, "Recent File List", "File" + std::to_string(i + 1),
                                         c.before[i]);
            plat::RecentFileList first(ini, 4), second(ini, 4);
            first.Load();
            second.Load();
            for (const std::string& path : c.first) first.Add(path);
            for (const std::string& path : c.second) second.Add(path);
            ASSERT_TRUE((firstEndsFirst ? first : second).Save());
            ASSERT_TRUE((firstEndsFirst ? second : first).Save());
            plat::RecentFileList after(ini, 4);
            after.Load();
            EXPECT_EQ(after.Entries(), firstEndsFirst ? c.firstEndsFirst : c.secondEndsFirst);
        }
    }
}

// The file as the save finds it: gone, the list is this run's files; one that
// cannot be read (a folder holds its name) is left as it is and the save says
// so; a disk that fails the rewrite leaves the file as it was.
TEST(RecentFileList, TheFileAsTheSaveFindsItTable)
{
    namespace fs = std::filesystem;
    fixtures::ScratchDir dir("recent_at_save");
    const fs::path ini = dir / "tessaro.ini";
    const std::string before = "[Recent File List]\r\nFile1=/m/old.vtx\r\n";
    enum class AtSave { kAsRead, kGone, kFolder, kDiskFull };
    struct Case {
        const char* what;
        AtSave atSave;
        bool saved;
        std::vector<std::string> entries;  // read back after the save (the file's when not saved)
    };
    const Case cases[] = {
        {"as read", AtSave::kAsRead, true, {"/m/a.vtx", "/m/old.vtx"}},
        {"gone", AtSave::kGone, true, {"/m/a.vtx"}},
        {"a folder in its place", AtSave::kFolder, false, {}},
        {"a full disk", AtSave::kDiskFull, false, {"/m/old.vtx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(ini);
        fixtures::WriteFile(ini, before);
        plat::RecentFileList list(ini.string(), 4);
        list.Load();
        list.Add("/m/a.vtx");
        fixtures::ReplacingFileCalls calls;
        if (c.atSave == AtSave::kGone) fs::remove(ini);
        if (c.atSave == AtSave::kFolder) {
            fs::remove(ini);
            fs::create_directory(ini);
        }
        if (c.atSave == AtSave::kDiskFull) calls.Fail(fixtures::ReplacingFileCalls::Call::kWrite, 1, ENOSPC);
        EXPECT_EQ(list.Save(), c.saved);
        plat::RecentFileList again(ini.string(), 4);
        again.Load();
        EXPECT_EQ(again.Entries(), c.entries);
        EXPECT_EQ(fs::is_directory(ini), c.atSave == AtSave::kFolder);
        if (c.atSave == AtSave::kDiskFull) EXPECT_EQ(fixtures::ReadFile(ini), before);
    }
}

}  // namespace
