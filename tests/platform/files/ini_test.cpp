/*
 * Tests for reading and writing INI settings files through the plat functions. Reads find strings,
 * integers and key lists with caseless names and trimming, and the same rules come from parsing
 * text with plat::IniDocument. Broken, huge and missing files give the defaults, and Windows-style
 * paths are mapped through a drive setting. Single and batched writes keep every other line and
 * refuse text that would not read back. Each test works in its own ScratchDir, and writes are
 * expected to leave no temporary file behind.
 */
#include "platform/files/ini.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "config_home.h"
#include "platform/files/ini_text.h"
#include "platform/files/paths.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using fixtures::ReadFile;
using fixtures::ScratchDir;
using fixtures::WriteFile;
using Names = std::vector<std::string>;
using namespace std::string_literals;

namespace {

// Longer than plat::kMaxIniValue, so reads cut it; substr keeps the first kMaxIniValue characters,
// and the digits and letters at the end show where the cut fell.
const std::string kLong = std::string(250, 'x') + "0123456789ABCDEF";  // 266 characters

// One text holding many cases: a key before any section, duplicate keys, a second "[global]"
// differing only in case, a CRLF section with blanks inside its brackets, an unclosed "[Broken"
// and a last line without LF. The s suffix applies to the whole concatenated literal, so the NUL
// after "ab" stays in the string instead of ending it.
const std::string kIni =
    "; settings\n"
    "Orphan=before any section\n"
    "[Global]\n"
    "  Nb = 3 \t\n"
    "Type=\"quoted value\"\n"
    "Single=' x '\n"
    "Mismatch=\"abc'\n"
    "Lone=\"\n"
    "Empty=\n"
    "  Spaced Key  =   a = b  \n"
    ";Hidden=comment\n"
    "  ; Hidden2=comment\n"
    "no equals sign\n"
    "=no key\n"
    "nb=5\n"
    "[global]\n"
    "Nb=7\n"
    "Extra=only in the second\n"
    "[ Other ]\r\n"
    "Long=" +
    kLong +
    "\r\n"
    "Quoted=\"" +
    kLong +
    "\"\r\n"
    "Accents=\xE9t\xE9\r\n"
    "Binary=ab\0cd\r\n"s
    "[Broken\n"
    "After=still Other"s;

// Each test gets a fresh scratch folder holding kIni as Talv.ini.
class IniRead : public testing::Test {
   protected:
    // The constructor runs before each TEST_F body, so a test may overwrite Path() with its own
    // text, as NumbersWithLeadingIntegerRule does.
    IniRead() : dir_("ini-read") { WriteFile(Path(), kIni); }
    std::string Path() const { return (dir_ / "Talv.ini").string(); }
    ScratchDir dir_;
};

TEST_F(IniRead, ValuesWithProfileRules)
{
    // value is a std::string so it can hold substr results and bytes above 0x7F.
    struct Case {
        const char* section;
        const char* key;
        std::string value;
    };
    // "<def>" is the default, so getting it back means the key was not found.
    const Case cases[] = {
        {"Global", "Nb", "3"},               // blanks around keys and values trimmed
        {"GLOBAL", "nB", "3"},               // caseless, first duplicate key wins
        {"Global", "Type", "quoted value"},  // one pair of quotes removed
        {"Global", "Single", " x "},         // single quotes too, inside kept
        {"Global", "Mismatch", "\"abc'"},    // quotes that do not pair stay
        {"Global", "Lone", "\""},
        {"Global", "Empty", ""},
        {"Global", "spaced key", "a = b"},
        {"Global", "Hidden", "<def>"},  // comments are no keys
        {"Global", "Hidden2", "<def>"},
        {"Global", "no equals sign", "<def>"},
        {"Global", "Extra", "<def>"},  // only the first duplicate section counts
        {"Global", "Orphan", "<def>"},
        {"Other", "Long", kLong.substr(0, plat::kMaxIniValue)},  // cut to 259 characters
        {"other", "Quoted", kLong.substr(0, plat::kMaxIniValue)},
        {"Other", "Accents", "\xE9t\xE9"},  // code-page bytes as they are
        {"Other", "Binary", "ab"},          // a line ends at NUL
        {"Other", "After", "still Other"},  // "[Broken" opens no section; last line without LF
        {"Broken", "After", "<def>"},
        {"Missing", "Nb", "<def>"},
    };
    // A document read once answers as the file does.
    const plat::IniDocument document(kIni);
    // Every case is checked twice: once through the file and once through the document parsed from
    // the same text; both must agree.
    for (const Case& c : cases) {
        EXPECT_EQ(plat::GetProfileString(Path(), c.section, c.key, "<def>"), c.value)
            << c.section << "/" << c.key;
        std::string value = "<def>";
        // Find leaves value untouched when nothing matches, so the "<def>" preset doubles as the
        // default.
        document.Find(c.section, c.key, value);
        EXPECT_EQ(value, c.value) << "document " << c.section << "/" << c.key;
    }

    // Keys come only from the first of the duplicate sections, in file order and spelled as
    // written. The duplicate nb, comments, the line without '=' and "=no key" are left out.
    EXPECT_EQ(plat::GetProfileKeys(Path(), "global"),
              (Names{"Nb", "Type", "Single", "Mismatch", "Lone", "Empty", "Spaced Key"}));
    // After belongs to Other because "[Broken" opens no section.
    EXPECT_EQ(plat::GetProfileKeys(Path(), "Other"), (Names{"Long", "Quoted", "Accents", "Binary", "After"}));
    EXPECT_TRUE(plat::GetProfileKeys(Path(), "Missing").empty());
}

TEST_F(IniRead, NumbersWithLeadingIntegerRule)
{
    // Replaces the fixture's file with a section of number cases.
    WriteFile(Path(), "[N]\nA=42\nB=  -17abc\nC=abc\nD=\nE=\"12\"\nF=99999999999\n");
    EXPECT_EQ(plat::GetProfileInt(Path(), "n", "a", 5), 42);
    EXPECT_EQ(plat::GetProfileInt(Path(), "N", "B", 5), -17);
    EXPECT_EQ(plat::GetProfileInt(Path(), "N", "C", 5), 0);   // not a number
    EXPECT_EQ(plat::GetProfileInt(Path(), "N", "D", 5), 5);   // empty: the default
    EXPECT_EQ(plat::GetProfileInt(Path(), "N", "E", 5), 12);  // quotes removed first
    // 99999999999 does not fit in 32 bits and is clamped to the maximum, not wrapped.
    EXPECT_EQ(plat::GetProfileInt(Path(), "N", "F", 5), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(plat::GetProfileInt(Path(), "N", "G", 5), 5);
    // A missing file gives the default.
    EXPECT_EQ(plat::GetProfileInt(Path() + "x", "N", "A", -1), -1);

    struct Case {
        const char* text;
        int32_t value;
    };
    // Leading blanks are skipped and one sign is allowed. Reading stops at the first non-digit:
    // "0x10" gives 0 and "3.9" gives 3. Results are clamped at both ends of int32_t.
    const Case cases[] = {
        {"0", 0},
        {"+8", 8},
        {" \t12 34", 12},
        {"-", 0},
        {"--3", 0},
        {"- 3", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"-99999999999999999999999", std::numeric_limits<int32_t>::min()},
        {"0x10", 0},
        {"3.9", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::LeadingInteger(c.text), c.value) << c.text;
}

TEST(IniFiles, BadFilesGiveDefaults)
{
    ScratchDir dir("ini-bad");
    // A fixed seed makes the garbage the same on every run.
    std::mt19937 random(7);
    std::string garbage(200000, '\0');
    // Each 32-bit draw is cut to one byte, so NULs, line breaks and brackets all occur.
    for (char& c : garbage) c = static_cast<char>(random());
    WriteFile(dir / "garbage.ini", garbage);
    // A 3,000,000-character value, then a line of a million '['. K must still come back cut to
    // kMaxIniValue, and Z must still be found in S, so that bracket line opens no section.
    WriteFile(dir / "huge.ini",
              "[S]\nK=" + std::string(3000000, 'v') + "\n" + std::string(1000000, '[') + "\nZ=1\n");
    // A folder carrying an .ini name must read as defaults and must refuse writes.
    fs::create_directories(dir / "folder.ini");

    for (const char* name : {"garbage.ini", "folder.ini", "missing.ini"}) {
        const std::string path = (dir / name).string();
        EXPECT_EQ(plat::GetProfileString(path, "S", "K", "def"), "def") << name;
        EXPECT_EQ(plat::GetProfileInt(path, "S", "K", 9), 9) << name;
        // Only checks that listing keys of a bad file returns; the result is not compared.
        plat::GetProfileKeys(path, "S");
    }
    const std::string huge = (dir / "huge.ini").string();
    EXPECT_EQ(plat::GetProfileString(huge, "S", "K", ""), std::string(plat::kMaxIniValue, 'v'));
    EXPECT_EQ(plat::GetProfileString(huge, "S", "Z", "none"), "1");

    // The refused write must also leave the folder in place.
    EXPECT_FALSE(plat::WriteProfileString((dir / "folder.ini").string(), "S", "K", "v"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.ini"));
}

TEST(IniFiles, NamesAreWindowsPaths)
{
    ScratchDir dir("ini-names");
    // The file is stored in uppercase while the lookup below uses lowercase, so drive, folders and
    // file name must match regardless of case.
    WriteFile(dir / "TALV/TALV.INI", "[Chemins]\nPlans=C:\\DATA\\PLANS\n");
    ConfigHome config(dir / "config");
    // Maps drive C to the scratch folder, so "c:\talv\talv.ini" reaches dir/TALV/TALV.INI.
    config.SetDrives("C=" + dir.Path().string());
    EXPECT_EQ(plat::GetProfileString("c:\\talv\\talv.ini", "CHEMINS", "plans", ""), "C:\\DATA\\PLANS");
    ASSERT_TRUE(plat::WriteProfileString("C:\\Talv\\Talv.ini", "Chemins", "Bib", "x"));
    // The new key is appended to the existing section, keeping the file's LF line ends.
    EXPECT_EQ(ReadFile(dir / "TALV/TALV.INI"), "[Chemins]\nPlans=C:\\DATA\\PLANS\nBib=x\n");

    // The user's win.ini sits under the config home, in korvane/win.ini.
    EXPECT_EQ(plat::UserWinIniPath(), (dir / "config/korvane/win.ini").string());
    ScratchDir fresh("ini-fresh");
    ConfigHome freshConfig(fresh / "cfg");
    // After switching to a fresh config home, the path follows it, and a write there must succeed
    // and read back.
    const std::string winIni = plat::UserWinIniPath();
    EXPECT_EQ(winIni, (fresh / "cfg/korvane/win.ini").string());
    EXPECT_TRUE(plat::WriteProfileString(winIni, "TALV_KORVANE", "Timer", "2"));
    EXPECT_EQ(plat::GetProfileInt(winIni, "TALV_KORVANE", "Timer", 1), 2);
}

TEST(IniWrite, KeepsEveryOtherLine)
{
    ScratchDir dir("ini-write");
    const std::string path = (dir / "list.ini").string();
    struct Case {
        const char* what;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // In the first case only the first matching line is rewritten, as key=value with the file's
    // spelling "NB". Its blanks and trailing comment go, and the duplicate nb=4 stays.
    const Case cases[] = {
        {"replace the first key, spelling of the file kept",
         "; top\r\n[Global]\r\n  NB = 3 ; old\r\nnb=4\r\n\r\n[File0]\r\nName=a\r\n", "GLOBAL", "Nb", "12",
         "; top\r\n[Global]\r\nNB=12\r\nnb=4\r\n\r\n[File0]\r\nName=a\r\n"},
        {"new key after the last line of its section, before the blank lines",
         "[Global]\nNb=3\n; note\n\n\n[File0]\nName=a\n", "global", "Type", "1",
         "[Global]\nNb=3\n; note\nType=1\n\n\n[File0]\nName=a\n"},
        {"new key in the first of duplicate sections", "[A]\nx=1\n[a]\ny=2\n", "A", "y", "3",
         "[A]\nx=1\ny=3\n[a]\ny=2\n"},
        {"new key in the last section, file without final line break", "[A]\r\nx=1", "A", "y", "2",
         "[A]\r\nx=1\r\ny=2\r\n"},
        {"new section at the end, CRLF kept", "[A]\r\nx=1\r\n", "File1", "Name", "b",
         "[A]\r\nx=1\r\n\r\n[File1]\r\nName=b\r\n"},
        {"new section after a trailing blank line", "[A]\nx=1\n\n", "B", "k", "v", "[A]\nx=1\n\n[B]\nk=v\n"},
        {"new file", "", "Global", "Nb", "0", "[Global]\nNb=0\n"},
        {"empty section gets its first key", "[Empty]\n[Next]\nk=v\n", "empty", "k", "v",
         "[Empty]\nk=v\n[Next]\nk=v\n"},
        {"code-page bytes and a line with a NUL replaced whole", "[S]\nT=ab\0cd\nU=1\n"s, "S", "T",
         "\xE9t\xE9", "[S]\nT=\xE9t\xE9\nU=1\n"},
    };
    for (const Case& c : cases) {
        // Removing the file first means an empty before is a write to a file that does not exist.
        fs::remove(path);
        if (!c.before.empty()) WriteFile(path, c.before);
        ASSERT_TRUE(plat::WriteProfileString(path, c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(ReadFile(path), c.after) << c.what;
        // Each write must read back as the value written.
        EXPECT_EQ(plat::GetProfileString(path, c.section, c.key, "<def>"), c.value) << c.what;
        // The folder must hold only the written file, so no temporary is left.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1) << c.what;
    }
}

TEST(IniWrite, RefusesWhatWouldNotReadBack)
{
    ScratchDir dir("ini-refuse");
    const std::string path = (dir / "a.ini").string();
    const std::string before = "[S]\nk=v\n";
    WriteFile(path, before);
    struct Case {
        std::string section, key, value;
    };
    // The write must refuse values with line breaks or NUL, empty or blank keys, and keys
    // containing '=' or starting with '[' or ';'. It must also refuse sections with ']' or a line
    // break, and keys with a line break.
    const Case cases[] = {
        {"S", "k", "two\nlines"}, {"S", "k", "cr\r"}, {"S", "k", std::string("n\0l", 3)},
        {"S", "", "v"},           {"S", "  ", "v"},   {"S", "a=b", "v"},
        {"S", "[k", "v"},         {"S", ";k", "v"},   {"S]x", "k", "v"},
        {"S\n[T", "k", "v"},      {"S", "k\nj", "v"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(plat::WriteProfileString(path, c.section, c.key, c.value)) << c.section << "/" << c.key;
        // The file is unchanged after each refusal.
        EXPECT_EQ(ReadFile(path), before);
    }
}

}  // namespace

namespace {

// Several keys of a section written together: the file is replaced once and ends
// as the same keys written one by one leave it, refused pairs left out in both;
// a disk that fails the rewrite leaves the file as it was, with none of the keys.
TEST(IniWrite, SeveralKeysInOneRewriteAsKeyByKey)
{
    ScratchDir dir("ini-batch");
    // The batch file gets the multi-key call, and single gets the same pairs one by one, for
    // comparison.
    const std::string batch = (dir / "batch.ini").string(), single = (dir / "single.ini").string();
    using Entries = std::vector<plat::ProfileEntry>;
    struct Case {
        const char* what;
        std::string before;
        Entries entries;
        bool ok;
    };
    // ok is false when any pair is refused, even though the other pairs are written.
    const Case cases[] = {
        {"new file", "", {{"File1", "/m/a.vtx"}, {"File2", ""}, {"File3", ""}}, true},
        {"keys replaced and added, duplicates and comments kept, CRLF",
         "; top\r\n[Other]\r\nTimer=9\r\n[talv_korvane]\r\n  timer = 1 ; "
         "old\r\nTIMER=5\r\n\r\n[Last]\r\nx=1\r\n",
         {{"Timer", "2"}, {"TimerTps", "7"}, {"Boucle", "1"}, {"Operation", "0"}},
         true},
        {"a key given twice: the last value stays",
         "[TALV_KORVANE]\nTimer=1\n",
         {{"Timer", "2"}, {"timer", "3"}},
         true},
        {"one pair refused, the others written",
         "[TALV_KORVANE]\nTimer=1\n",
         {{"Timer", "2"}, {"Bad", "two\nlines"}, {"Boucle", "1"}},
         false},
    };
    for (const Case& c : cases) {
        for (const std::string& path : {batch, single}) {
            fs::remove(path);
            if (!c.before.empty()) WriteFile(path, c.before);
        }
        // The write comes before && so every pair is written even after a refused one; only the
        // result is combined.
        bool oneByOne = true;
        for (const plat::ProfileEntry& e : c.entries)
            oneByOne = plat::WriteProfileString(single, "TALV_KORVANE", e.key, e.value) && oneByOne;
        // Created only after the key-by-key writes, so the single create expected below belongs to
        // the batch call.
        fixtures::ReplacingFileCalls calls;
        EXPECT_EQ(plat::WriteProfileStrings(batch, "TALV_KORVANE", c.entries), c.ok) << c.what;
        EXPECT_EQ(oneByOne, c.ok) << c.what;
        EXPECT_EQ(calls.Count(fixtures::ReplacingFileCalls::Call::kCreate), 1) << c.what;
        // Batch and one-by-one writes must leave identical bytes.
        EXPECT_EQ(ReadFile(batch), ReadFile(single)) << c.what;
    }

    // Every pair refused, or none given: nothing is written.
    const std::string before = "[TALV_KORVANE]\nTimer=1\n";
    WriteFile(batch, before);
    // A list where every pair is refused, and an empty list, both return false and never create a
    // replacement file.
    for (const Entries& entries : {Entries{{"", "v"}, {"a=b", "v"}}, Entries{}}) {
        fixtures::ReplacingFileCalls calls;
        EXPECT_FALSE(plat::WriteProfileStrings(batch, "TALV_KORVANE", entries));
        EXPECT_EQ(calls.Count(fixtures::ReplacingFileCalls::Call::kCreate), 0);
        EXPECT_EQ(ReadFile(batch), before);
    }
    // A full disk at the rewrite: the file keeps every old value, none of the new.
    {
        fixtures::ReplacingFileCalls calls;
        // Makes the replacing write fail with ENOSPC, so the old file must survive whole.
        calls.Fail(fixtures::ReplacingFileCalls::Call::kWrite, 1, ENOSPC);
        EXPECT_FALSE(
            plat::WriteProfileStrings(batch, "TALV_KORVANE", Entries{{"Timer", "2"}, {"Boucle", "1"}}));
        EXPECT_EQ(ReadFile(batch), before);
    }
    // Only batch.ini and single.ini remain: failed and refused writes left no temporaries.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

// A settings write killed between its temporary file and the rename leaves the
// temporary beside the file: the next write clears those of processes that no
// longer run, once they are a minute old, and nothing else.
TEST(IniStaleTemporaries, TheNextWriteClearsThoseOfEndedWritersOnly)
{
    ScratchDir dir("ini-stale");
    // A child that exits at once and is reaped gives a pid whose process no longer runs.
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::string gone = std::to_string(ended);
    // The test's own pid stands for a writer that is still running.
    const std::string alive = std::to_string(getpid());
    struct Case {
        std::string name;
        bool old;
        bool cleared;
    };
    // Each case changes one thing from the first: age, writer still alive, name shape or
    // extension. Only the first is expected to be cleared.
    const Case cases[] = {
        {".korvane-" + gone + "-0-1a2b.tmp", true, true},
        {".korvane-" + gone + "-1-1a2b.tmp", false, false},  // a minute has not passed
        {".korvane-" + alive + "-0-1a2b.tmp", true, false},  // its writer runs
        {".korvane-tmp.tmp", true, false},                   // not one of the writer's names
        {".korvane-" + gone + "-2-1a2b.txt", true, false},
        {"notes.tmp", true, false},
    };
    // Five minutes back puts the old entries past the one-minute age.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const Case& c : cases) {
        WriteFile(dir / c.name, "half");
        if (c.old) fs::last_write_time(dir / c.name, longAgo);
    }
    // A folder with a matching name and age must survive, since only files are cleared.
    fs::create_directory(dir / (".korvane-" + gone + "-3-1a2b.tmp"));
    fs::last_write_time(dir / (".korvane-" + gone + "-3-1a2b.tmp"), longAgo);

    // The whole text is written as the file's content, and the stale temporaries are cleared as a
    // side effect.
    ASSERT_TRUE(plat::WriteSettingsFile((dir / "viewer.ini").string(), "[Init]\r\n"));
    EXPECT_EQ(ReadFile(dir / "viewer.ini"), "[Init]\r\n");
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.cleared) << c.name;
    EXPECT_TRUE(fs::is_directory(dir / (".korvane-" + gone + "-3-1a2b.tmp")));
    // The multi-key writer clears them as well.
    WriteFile(dir / cases[0].name, "half");
    fs::last_write_time(dir / cases[0].name, longAgo);
    ASSERT_TRUE(plat::WriteProfileString((dir / "win.ini").string(), "Init", "Timer", "1"));
    EXPECT_FALSE(fs::exists(dir / cases[0].name));
}

}  // namespace
