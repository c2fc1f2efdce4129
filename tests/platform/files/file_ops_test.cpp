#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config_home.h"
#include "fixtures/file_names.h"
#include "platform/files/codepage.h"
#include "platform/files/ini.h"
#include "platform/files/mapped_file.h"
#include "platform/files/paths.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using fixtures::FileSizeLimit;
using fixtures::ReadFile;
using fixtures::ScratchDir;
using fixtures::WriteFile;
using Names = std::vector<std::string>;

namespace {

// Names of everything in a folder, to see that no temporary file stays behind.
Names Entries(const fs::path& folder)
{
    Names names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Listing, SortsWithoutRegardToCaseAndMatchesPatterns)
{
    ScratchDir dir("listing");
    for (const char* name : {"b.krd", "A.KRD", "a.krd", "C.txt", "_x.krd", "noext"})
        WriteFile(dir / name, "x");
    fs::create_directories(dir / "sub.krd");
    fs::create_directories(dir / "Zeta");
    fs::create_directories(dir / "alpha");
    fs::create_symlink(dir / "b.krd", dir / "link.krd");
    fs::create_symlink(dir / "nowhere", dir / "dangling.krd");

    const std::string folder = dir.Path().string();
    EXPECT_EQ(plat::ListFiles(folder, "*.KRD"), (Names{"A.KRD", "a.krd", "b.krd", "link.krd", "_x.krd"}));
    EXPECT_EQ(plat::ListFiles(folder, "?.*"), (Names{"A.KRD", "a.krd", "b.krd", "C.txt"}));
    EXPECT_EQ(plat::ListFiles(folder, "*."), Names{"noext"});
    EXPECT_EQ(plat::ListFiles(folder, "NOEXT.*"), Names{"noext"});
    EXPECT_EQ(plat::ListFolders(folder), (Names{"alpha", "sub.krd", "Zeta"}));
    EXPECT_EQ(plat::ListFolders(folder, "*.krd"), Names{"sub.krd"});
    EXPECT_TRUE(plat::ListFiles(folder + "/missing").empty());
    EXPECT_TRUE(plat::ListFiles(folder + "/b.krd").empty());  // a file, not a folder

    // The folder is a Windows name too.
    ConfigHome config(dir / "config");
    config.SetDrives("X=" + folder);
    EXPECT_EQ(plat::ListFiles("x:\\", "C.TXT"), Names{"C.txt"});
    EXPECT_EQ(plat::ListFolders("X:\\ZETA\\..", "z*"), Names{"Zeta"});
}

// Names that differ only by case, or that are not UTF-8 (a cp1252 byte, bytes
// of no encoding), beside their UTF-8 twin: every name a listing gives reads,
// copies and deletes that very file and no other.
TEST(Listing, ListedNamesActOnThatVeryFile)
{
    ScratchDir dir("listed");
    const Names onDisk = {"B010042_01.KRD", "b010042_01.krd", "B010042_\xE9.KRD", "B010042_\xC3\xA9.KRD",
                          "\xFF\xFE.KRD"};
    for (const std::string& name : onDisk) WriteFile(dir / "Plans" / name, "plan " + name);
    fs::create_directories(dir / "Copies");
    const std::string folder = (dir / "Plans").string();
    const Names listed = plat::ListFiles(folder, "*.KRD");
    ASSERT_EQ(listed.size(), onDisk.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        const std::string& name = listed[i];
        const std::string copy = "copy" + std::to_string(i) + ".krd";
        const std::string path = folder + "/" + name;
        std::string bytes;
        EXPECT_TRUE(plat::RegularFileExists(path)) << name;
        ASSERT_TRUE(plat::ReadWholeFile(path, bytes)) << name;
        EXPECT_EQ(bytes, "plan " + name);
        ASSERT_TRUE(plat::CopyFileReplacing(path, (dir / "Copies" / copy).string())) << name;
        EXPECT_EQ(ReadFile(dir / "Copies" / copy), "plan " + name);
    }
    // A Windows spelling that is none of them takes the first in sorted order.
    std::string bytes;
    ASSERT_TRUE(plat::ReadWholeFile(folder + "\\B010042_01.krd", bytes));
    EXPECT_EQ(bytes, "plan B010042_01.KRD");

    for (size_t i = listed.size(); i-- > 0;) {
        EXPECT_TRUE(plat::DeleteFile(folder + "/" + listed[i])) << listed[i];
        EXPECT_EQ(plat::ListFiles(folder), Names(listed.begin(), listed.begin() + static_cast<long>(i)));
    }
}

// A name the folder listed names that file alone: once it has gone, every
// routine finds no file, where the same name stored in a file (read as a
// Windows name) still finds the one alike but for case or spelling. The folder
// before it is found under any spelling.
TEST(Listing, AListedNameGoneNamesNoOtherFile)
{
    struct Case {
        std::string listed;  // the file listed, then gone
        std::string twin;    // the file that stays
    };
    const Case cases[] = {
        {"b010042_01.krd", "B010042_01.KRD"},          // case
        {"B010042_01.KRD", "b010042_01.krd"},          // case, the first in sorted order gone
        {"B010042_\xE9.KRD", "B010042_\xC3\xA9.KRD"},  // cp1252 bytes gone, UTF-8 stays
        {"B010042_\xC3\xA9.KRD", "B010042_\xE9.KRD"},  // UTF-8 gone, cp1252 stays
        {"sub\\B.KRD", "sub/B.KRD"},                   // a backslash in the name itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        ScratchDir dir("listed_gone");
        WriteFile(dir / "Plans" / c.listed, "listed");
        WriteFile(dir / "Plans" / c.twin, "twin");
        const Names listed = plat::ListFiles((dir / "Plans").string(), "*.KRD");
        ASSERT_NE(std::find(listed.begin(), listed.end(), c.listed), listed.end());
        // The folder as stored elsewhere, in another case.
        const std::string path = (dir / "PLANS").string() + "/" + c.listed;
        const std::string native = (dir / "Plans" / c.listed).string();
        const std::string copy = (dir / "copie.KRD").string();
        const auto actOn = [&] {
            std::string bytes;
            plat::MappedFile mapped;
            const bool read = plat::ReadWholeFile(path, bytes);
            EXPECT_EQ(mapped.Open(path), read);
            EXPECT_EQ(plat::RegularFileExists(path), read);
            EXPECT_EQ(plat::IsSameFile(path, path), read);
            EXPECT_FALSE(plat::IsSameFile(path, (dir / "Plans" / c.twin).string()));
            EXPECT_EQ(plat::CopyFileReplacing(path, copy), read);
            EXPECT_EQ(plat::DeleteFile(path), read);
            if (!read) {
                EXPECT_EQ(errno, ENOENT);
            }
            return bytes;
        };

        {
            const plat::ExactName exact(path);
            EXPECT_EQ(plat::NativePath(path), native);
            EXPECT_EQ(plat::TargetPath(path), native);
            EXPECT_EQ(actOn(), "listed");  // all is well: the listed file, copied then deleted
            EXPECT_EQ(ReadFile(copy), "listed");
            fs::remove(copy);
            // Gone: nothing is read, copied or deleted in its place.
            EXPECT_EQ(plat::NativePath(path), native);
            EXPECT_EQ(actOn(), "");
            EXPECT_FALSE(fs::exists(copy));
            EXPECT_EQ(plat::FileReplacedBy(path), "");
        }
        EXPECT_EQ(ReadFile(dir / "Plans" / c.twin), "twin");
        // Stored as a plan stores names (a cp1252 text) and read as a Windows
        // name, the same name finds the twin.
        EXPECT_EQ(plat::NativePath(plat::TextFromFileName(path)), (dir / "Plans" / c.twin).string());
    }
}

TEST(Existence, FilesAndFoldersUnderAnySpelling)
{
    ScratchDir dir("exists");
    WriteFile(dir / "Data/Plan.KRD", "x");
    ConfigHome config(dir / "config");
    config.SetDrives("C=" + dir.Path().string());

    EXPECT_TRUE(plat::RegularFileExists("c:\\DATA\\plan.krd"));
    EXPECT_FALSE(plat::RegularFileExists("C:\\Data"));
    EXPECT_TRUE(plat::DirectoryExists("C:\\data\\"));
    EXPECT_FALSE(plat::DirectoryExists("C:\\Data\\Plan.krd"));
    EXPECT_FALSE(plat::RegularFileExists("C:\\Data\\None.krd"));
    EXPECT_FALSE(plat::RegularFileExists(""));

    EXPECT_TRUE(plat::MakeDirectory("C:\\DATA\\New"));
    EXPECT_TRUE(fs::is_directory(dir / "Data/New"));
    EXPECT_TRUE(plat::MakeDirectory("C:\\data\\new"));        // exists already
    EXPECT_FALSE(plat::MakeDirectory("C:\\data\\a\\b"));      // one level only
    EXPECT_FALSE(plat::MakeDirectory("C:\\data\\plan.krd"));  // a file in the way

    EXPECT_FALSE(plat::DeleteFile("C:\\Data\\New"));  // folders are not deleted
    EXPECT_TRUE(plat::DeleteFile("C:\\data\\PLAN.krd"));
    EXPECT_FALSE(fs::exists(dir / "Data/Plan.KRD"));
    EXPECT_FALSE(plat::DeleteFile("C:\\data\\PLAN.krd"));
}

TEST(Copy, ReplacesDestinationAndRefusesCopyOntoItself)
{
    ScratchDir dir("copy");
    WriteFile(dir / "Plans/B1.KRD", std::string("new\0plan", 8));
    WriteFile(dir / "Save/b1.krd", "old");
    ConfigHome config(dir / "config");
    config.SetDrives("C=" + dir.Path().string());

    // The folders are found under any spelling; the file is the one named.
    EXPECT_TRUE(plat::CopyFileReplacing("C:\\PLANS\\b1.krd", "c:\\SAVE\\b1.krd"));
    EXPECT_EQ(ReadFile(dir / "Save/b1.krd"), std::string("new\0plan", 8));
    WriteFile(dir / "Save/b1.krd", "old");
    EXPECT_TRUE(plat::CopyFileReplacing("C:\\PLANS\\b1.krd", "c:\\save\\B1.KRD"));
    EXPECT_EQ(ReadFile(dir / "Save/b1.krd"), "old");
    EXPECT_EQ(ReadFile(dir / "Save/B1.KRD"), std::string("new\0plan", 8));
    EXPECT_TRUE(plat::CopyFileReplacing("C:\\PLANS\\b1.krd", "c:\\save\\B2.KRD"));
    EXPECT_EQ(Entries(dir / "Save"), (Names{"B1.KRD", "B2.KRD", "b1.krd"}));

    // The same file under other spellings: by its folders' names, and through a
    // hard link.
    const std::string before = ReadFile(dir / "Plans/B1.KRD");
    EXPECT_FALSE(plat::CopyFileReplacing("C:\\Plans\\b1.krd", "c:\\plans\\.\\B1.KRD"));
    EXPECT_FALSE(plat::CopyFileReplacing((dir / "Plans/B1.KRD").string(), "C:\\PLANS\\B1.KRD"));
    fs::create_hard_link(dir / "Plans/B1.KRD", dir / "Plans/Same.KRD");
    EXPECT_FALSE(plat::CopyFileReplacing("C:\\Plans\\b1.krd", "C:\\PLANS\\Same.KRD"));
    EXPECT_EQ(ReadFile(dir / "Plans/B1.KRD"), before);
    EXPECT_EQ(Entries(dir / "Plans"), (Names{"B1.KRD", "Same.KRD"}));
}

TEST(Copy, FailureLeavesNothingBehind)
{
    ScratchDir dir("copy-fail");
    WriteFile(dir / "a.krd", "plan");
    WriteFile(dir / "dest/b.krd", "kept");
    fs::create_directories(dir / "dest/folder.krd");
    const std::string a = (dir / "a.krd").string();
    const std::string dest = (dir / "dest").string();

    EXPECT_FALSE(plat::CopyFileReplacing((dir / "none.krd").string(), dest + "/b.krd"));  // no source
    EXPECT_FALSE(plat::CopyFileReplacing(dest, dest + "/c.krd"));       // source is a folder
    EXPECT_FALSE(plat::CopyFileReplacing(a, dest + "/folder.krd"));     // destination is a folder
    EXPECT_FALSE(plat::CopyFileReplacing(a, dest + "/missing/b.krd"));  // no such folder
    EXPECT_FALSE(plat::CopyFileReplacing(a, dest + "/"));
    EXPECT_EQ(ReadFile(dir / "dest/b.krd"), "kept");
    EXPECT_EQ(Entries(dir / "dest"), (Names{"b.krd", "folder.krd"}));

    // A write that fails half-way (disk full).
    WriteFile(dir / "big.krd", std::string(200000, 'p'));
    {
        FileSizeLimit limit(100000);
        EXPECT_FALSE(plat::CopyFileReplacing((dir / "big.krd").string(), dest + "/b.krd"));
        EXPECT_FALSE(plat::WriteWholeFile(dest + "/b.krd", std::string(200000, 'w')));
    }
    EXPECT_EQ(ReadFile(dir / "dest/b.krd"), "kept");
    EXPECT_EQ(Entries(dir / "dest"), (Names{"b.krd", "folder.krd"}));

    if (::geteuid() != 0) {  // root writes into read-only folders
        fs::permissions(dir / "dest", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(plat::CopyFileReplacing(a, dest + "/b.krd"));
        fs::permissions(dir / "dest", fs::perms::owner_all);
        EXPECT_EQ(ReadFile(dir / "dest/b.krd"), "kept");
        EXPECT_EQ(Entries(dir / "dest"), (Names{"b.krd", "folder.krd"}));
    }
}

// The writers of this folder, each writing "plan" under the name it is given:
// a copy of the file source (which holds "plan"), a whole-file write and a
// write in pieces. False, errno telling why, when the name was not written.
using Writer = std::pair<const char*, std::function<bool(const std::string&)>>;
std::vector<Writer> PlanWriters(const std::string& source)
{
    return {
        {"copy", [source](const std::string& to) { return plat::CopyFileReplacing(source, to); }},
        {"whole", [](const std::string& to) { return plat::WriteWholeFile(to, "plan"); }},
        {"pieces",
         [](const std::string& to) {
             plat::ReplacingFile file(to);
             const bool written = file.Write("pl") && file.Write("an") && file.Commit();
             errno = file.Error();
             return written;
         }},
    };
}

// A name given for a file that differs only in case from a file of its folder:
// every writer writes the name given, the folders found under any spelling,
// and leaves that other file as it was; FileReplacedBy names the file it
// stands for on Windows, which a save chooser asks about. A program's fixed
// name, mapped through NativePath first, still rewrites its Windows-made file.
TEST(Writers, ReplaceOnlyTheFileTheyAreNamed)
{
    ScratchDir dir("named");
    WriteFile(dir / "source.krd", "plan");
    ConfigHome config(dir / "config");
    config.SetDrives("C=" + dir.Path().string());
    const std::vector<Writer> writers = PlanWriters((dir / "source.krd").string());
    const fs::path folder = dir / "Plans";
    for (const fixtures::CaseOnlyPair& pair : fixtures::CaseOnlyPairs()) {
        const std::string onDisk = pair.onDisk + ".KRD", typed = pair.typed + ".krd";
        Names both{onDisk, typed};
        std::sort(both.begin(), both.end());
        for (const auto& [what, write] : writers) {
            for (const std::string& name : {(folder / typed).string(), "c:\\PLANS\\" + typed}) {
                fs::remove_all(folder);
                WriteFile(folder / onDisk, "old");
                EXPECT_EQ(plat::TargetPath(name), (folder / typed).string()) << name;
                EXPECT_EQ(plat::FileReplacedBy(name), (folder / onDisk).string()) << name;
                ASSERT_TRUE(write(name)) << what << " " << name;
                EXPECT_EQ(ReadFile(folder / onDisk), "old") << what << " " << name;
                EXPECT_EQ(ReadFile(folder / typed), "plan") << what << " " << name;
                EXPECT_EQ(Entries(folder), both);
                // Now the very name is a file: it is the one replaced, in place.
                EXPECT_EQ(plat::FileReplacedBy(name), (folder / typed).string());
                ASSERT_TRUE(plat::WriteWholeFile(name, "again"));
                EXPECT_EQ(ReadFile(folder / typed), "again");
                EXPECT_EQ(ReadFile(folder / onDisk), "old");
            }
        }
    }
    EXPECT_EQ(plat::FileReplacedBy((folder / "new.krd").string()), "");
    EXPECT_EQ(plat::FileReplacedBy(folder.string()), "");  // a folder is no file to replace

    // The user's Windows-made WIN.INI stands for win.ini, the program's fixed name.
    WriteFile(dir / "config/korvane/WIN.INI", "[TALV_KORVANE]\r\nTempo=5\r\n");
    ASSERT_TRUE(plat::WriteProfileString(plat::UserWinIniPath(), "TALV_KORVANE", "Tempo", "7"));
    EXPECT_EQ(plat::GetProfileInt(plat::UserWinIniPath(), "TALV_KORVANE", "Tempo", 0), 7);
    EXPECT_FALSE(fs::exists(dir / "config/korvane/win.ini"));
    EXPECT_NE(ReadFile(dir / "config/korvane/WIN.INI").find("Tempo=7"), std::string::npos);
}

// A name that is a symbolic link: every writer, the copy as the others, writes
// the file the link points to (through a chain of links too), in that file's
// folder, and keeps the link; a link that points nowhere is replaced itself;
// one that points at a folder or into a folder the user cannot write is refused,
// link and file left as they were. Nothing is left behind in either folder.
TEST(Writers, WriteThroughSymbolicLinksAlike)
{
    ScratchDir dir("links");
    WriteFile(dir / "source.krd", "plan");
    const std::string source = (dir / "source.krd").string();
    const std::vector<Writer> writers = PlanWriters(source);
    const bool root = ::geteuid() == 0;  // root writes into read-only folders
    const struct {
        const char* what;
        const char* link;     // Links/link.krd points at this
        const char* written;  // the file that holds the plan afterwards ("" for none)
        int error;            // 0: written
        bool keepsLink = true;
    } cases[] = {
        {"a link to a file", "../Plans/B1.KRD", "Plans/B1.KRD", 0},
        {"a link to a link", "other.krd", "Plans/B1.KRD", 0},
        {"a link to a file not there yet", "../Plans/none.krd", "Links/link.krd", 0, false},
        {"a link to a folder", "../Plans", "", EISDIR},
        {"a link into a folder the user cannot write", "../Locked/B2.KRD", root ? "Locked/B2.KRD" : "",
         root ? 0 : EACCES},
    };
    for (const auto& [what, write] : writers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(what) + ", " + c.what);
            fs::remove_all(dir / "Plans");
            fs::remove_all(dir / "Links");
            if (fs::exists(dir / "Locked")) fs::permissions(dir / "Locked", fs::perms::owner_all);
            fs::remove_all(dir / "Locked");
            WriteFile(dir / "Plans/B1.KRD", "old");
            WriteFile(dir / "Locked/B2.KRD", "old");
            fs::permissions(dir / "Locked", fs::perms::owner_read | fs::perms::owner_exec);
            fs::create_directories(dir / "Links");
            fs::create_symlink("../Plans/B1.KRD", dir / "Links/other.krd");
            fs::create_symlink(c.link, dir / "Links/link.krd");

            errno = 0;
            EXPECT_EQ(write((dir / "Links/link.krd").string()), c.error == 0);
            if (c.error != 0) EXPECT_EQ(errno, c.error);
            EXPECT_EQ(fs::is_symlink(dir / "Links/link.krd"), c.keepsLink);
            if (*c.written != '\0') EXPECT_EQ(ReadFile(dir / c.written), "plan");
            if (std::string(c.written) != "Plans/B1.KRD") EXPECT_EQ(ReadFile(dir / "Plans/B1.KRD"), "old");
            if (std::string(c.written) != "Locked/B2.KRD") EXPECT_EQ(ReadFile(dir / "Locked/B2.KRD"), "old");
            EXPECT_TRUE(fs::is_symlink(dir / "Links/other.krd"));
            EXPECT_EQ(Entries(dir / "Plans"), Names{"B1.KRD"});
            EXPECT_EQ(Entries(dir / "Locked"), Names{"B2.KRD"});
            EXPECT_EQ(Entries(dir / "Links"), (Names{"link.krd", "other.krd"}));
        }
    }
    fs::permissions(dir / "Locked", fs::perms::owner_all);

    // A link to the source is the source: the copy refuses it, and the file is whole.
    fs::create_symlink("../source.krd", dir / "Links/to source.krd");
    errno = 0;
    EXPECT_FALSE(plat::CopyFileReplacing(source, (dir / "Links/to source.krd").string()));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(ReadFile(dir / "source.krd"), "plan");
    EXPECT_TRUE(fs::is_symlink(dir / "Links/to source.krd"));
}

TEST(WholeFiles, WriteReplacesAtomicallyAndReadRefusesNonFiles)
{
    ScratchDir dir("whole");
    const std::string path = (dir / "Data.bin").string();
    const std::string bytes("\0\x01\xFF\r\n end", 9);
    ASSERT_TRUE(plat::WriteWholeFile(path, bytes));
    std::string read;
    ASSERT_TRUE(plat::ReadWholeFile((dir / "DATA.BIN").string(), read));
    EXPECT_EQ(read, bytes);

    // Replacing keeps the permissions of the file and leaves no temporary file.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(plat::WriteWholeFile(path, "second"));
    EXPECT_EQ(ReadFile(path), "second");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(dir.Path()), Names{"Data.bin"});

    // Writing through a symbolic link replaces the file it points to.
    fs::create_symlink("Data.bin", dir / "link");
    ASSERT_TRUE(plat::WriteWholeFile((dir / "link").string(), "third"));
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(ReadFile(path), "third");
    fs::remove(dir / "link");

    fs::create_directories(dir / "folder");
    ::mkfifo((dir / "pipe").c_str(), 0600);
    read = "stale";
    EXPECT_FALSE(plat::ReadWholeFile((dir / "folder").string(), read));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(plat::ReadWholeFile((dir / "pipe").string(), read));  // never blocks
    EXPECT_FALSE(plat::ReadWholeFile((dir / "none").string(), read));
    EXPECT_FALSE(plat::WriteWholeFile((dir / "folder").string(), "x"));
    EXPECT_FALSE(plat::WriteWholeFile((dir / "none/x").string(), "x"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_EQ(Entries(dir.Path()), (Names{"Data.bin", "folder", "pipe"}));
}

// A file written piece by piece replaces the old one only when committed; one
// that is given up, or whose writes fail, leaves the old one and nothing else.
TEST(WholeFiles, ReplacingFileWritesInPiecesAndReplacesOnlyOnCommit)
{
    ScratchDir dir("replacing");
    fs::create_directories(dir / "Out");
    const std::string path = (dir / "Out/Plan.dxf").string();
    ASSERT_TRUE(plat::WriteWholeFile(path, "old"));
    {
        plat::ReplacingFile file(path);
        ASSERT_TRUE(file.Ok());
        EXPECT_TRUE(file.Write("first "));
        EXPECT_TRUE(file.Write("second"));
        EXPECT_EQ(ReadFile(path), "old");
    }  // given up
    EXPECT_EQ(Entries(dir / "Out"), Names{"Plan.dxf"});

    {
        plat::ReplacingFile first(path);
        ASSERT_TRUE(first.Write("head|tail of the first"));
        plat::ReplacingFile second(
            (dir / "OUT/Plan.dxf").string());  // the same file, its folder spelt otherwise
        EXPECT_EQ(second.Target(), first.Target());
        ASSERT_TRUE(second.Write("new head|"));
        ASSERT_TRUE(second.AppendFrom(first, 5));
        ASSERT_TRUE(second.WriteAt(0, "NEW"));  // over what was written, in place
        ASSERT_TRUE(second.Commit());
        EXPECT_EQ(ReadFile(path), "NEW head|tail of the first");
    }  // the first one is given up: its temporary file goes
    // Writes that fail are reported with the system's reason.
    {
        FileSizeLimit limit(4);
        plat::ReplacingFile big(path);
        EXPECT_FALSE(big.Write("more than four bytes"));
        EXPECT_EQ(big.Error(), EFBIG);
        EXPECT_FALSE(big.Commit());
        plat::ReplacingFile overwritten(path);
        EXPECT_TRUE(overwritten.Write("abc"));
        EXPECT_FALSE(overwritten.WriteAt(2, "past the limit"));
        EXPECT_EQ(overwritten.Error(), EFBIG);
        EXPECT_FALSE(overwritten.Commit());
    }
    EXPECT_EQ(ReadFile(path), "NEW head|tail of the first");
    EXPECT_EQ(Entries(dir / "Out"), Names{"Plan.dxf"});

    plat::ReplacingFile absent((dir / "none" / "x").string());
    EXPECT_FALSE(absent.Ok());
    EXPECT_EQ(absent.Error(), ENOENT);
    EXPECT_FALSE(absent.Write("x"));
}

// A new file waits for no disk before it is renamed into place; one that
// replaces a file holding data is flushed first, so that a crash cannot leave
// the old data replaced by nothing.
TEST(WholeFiles, OnlyARenameOverAFileWithDataWaitsForTheDisk)
{
    ScratchDir dir("flush");
    ASSERT_TRUE(plat::WriteWholeFile((dir / "empty").string(), ""));
    ASSERT_TRUE(plat::WriteWholeFile((dir / "full").string(), "data"));
    EXPECT_FALSE(plat::FlushBeforeRenameOver((dir / "missing").string()));
    EXPECT_FALSE(plat::FlushBeforeRenameOver((dir / "empty").string()));
    EXPECT_TRUE(plat::FlushBeforeRenameOver((dir / "full").string()));
}

}  // namespace
