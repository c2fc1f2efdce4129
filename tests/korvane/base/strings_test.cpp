/*
 * Tests the fixed-width text helpers: blanking, case change, field-length measures, cutting a file
 * name out of a padded path, today's date, and looking up a study record in a text file under the
 * data root. Buffers are filled with a known byte first, so each test can see exactly which bytes
 * a call wrote. The lookup fixture saves the global folder and mode records before each test and
 * restores them after it. It rewrites the study file before each lookup.
 */
#include "korvane/base/strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "korvane/base/records.h"
#include "korvane/model/numbers.h"
#include "support/test_support.h"

using namespace korvane;

namespace {

// Builds a string from exactly n bytes of a fixed field, so trailing blanks and bytes with no
// terminator stay visible in comparisons.
std::string Field(const char* text, int32_t n)
{
    return std::string(text, static_cast<size_t>(n));
}

TEST(Strings, BlankStringLimits)
{
    char text[300];
    std::memset(text, 'x', sizeof text);
    // A length of 256 or of -1 leaves even byte 0 untouched. A length of 255 blanks bytes 0 to 254
    // and stops before byte 255.
    BlankString(text, 256);
    EXPECT_EQ(text[0], 'x');
    BlankString(text, -1);
    EXPECT_EQ(text[0], 'x');
    BlankString(text, 255);
    EXPECT_EQ(text[254], ' ');
    EXPECT_EQ(text[255], 'x');
}

TEST(Strings, CaseAndLengths)
{
    // Byte 0xE9, the digit and the blank come through both case changes unchanged; only the
    // letters z and Z switch case.
    char text[] = "abz\xe9Z1 ";
    UpperCase(text, 7);
    EXPECT_EQ(std::string(text), "ABZ\xe9Z1 ");
    LowerCase(text, 7);
    EXPECT_EQ(std::string(text), "abz\xe9z1 ");
    // Both measures give 2 for "ab \t  ", so a tab counts as a blank; an all-blank field gives 0.
    // With no carriage return, CountBeforeCR returns the whole length, 4.
    EXPECT_EQ(GetLongueurChamp("ab \t  ", 6), 2);
    EXPECT_EQ(LastNonBlank("ab \t  ", 6), 2);
    EXPECT_EQ(LastNonBlank("      ", 6), 0);
    EXPECT_EQ(CountBeforeCR("ab\rcd", 5), 2);
    EXPECT_EQ(CountBeforeCR("abcd", 4), 4);
}

TEST(Strings, FileNameFromPath)
{
    char out[80];
    char path[40];
    auto run = [&](const char* p) {
        std::memset(path, ' ', sizeof path);
        std::memcpy(path, p, std::strlen(p));
        // The path is blank-padded to 40 bytes and the name comes back blank-padded to 80.
        // Backslash and slash both split folders; a path ending in a separator gives 80 blanks,
        // and a bare name comes back whole.
        FileNameFromPath(path, 40, out, 80);
        return Field(out, 80);
    };
    EXPECT_EQ(run("C:\\TALV\\PLANS\\B1.KRD"), std::string("B1.KRD") + std::string(74, ' '));
    EXPECT_EQ(run("/home/u/plan.krd"), std::string("plan.krd") + std::string(72, ' '));
    EXPECT_EQ(run("C:\\TALV\\"), std::string(80, ' '));
    EXPECT_EQ(run("PLAN.KRD"), std::string("PLAN.KRD") + std::string(72, ' '));
}

TEST(Strings, DateOfToday)
{
    char date[8];
    // Eight bytes with no terminator are written; only their shape is checked (two digits, slash,
    // two digits, slash, two digits), since the value changes from day to day.
    FormatDateJour(date);
    std::string d(date, 8);
    EXPECT_EQ(d[2], '/');
    EXPECT_EQ(d[5], '/');
    for (int k : {0, 1, 3, 4, 6, 7}) EXPECT_TRUE(d[k] >= '0' && d[k] <= '9') << d;
}

class LookupEtudeTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        // LookupEtude reads the data root and both mode fields, so the globals are saved here and
        // restored in TearDown.
        saved_ = gFolderRecord;
        savedMode_ = gModeRecord;
        gFolderRecord.dataRoot = dir_.Path().string();
        gModeRecord.programMode = kModeInteractive;
        gModeRecord.folderMode = 0;
        std::filesystem::create_directories(dir_ / "talv");
    }
    void TearDown() override
    {
        gFolderRecord = saved_;
        gModeRecord = savedMode_;
    }
    // A record: study number (6), first text (40), second text (40), drawer (16), number (5).
    static std::string Record(const char* study, const char* t1, const char* t2, const char* drawer)
    {
        auto pad = [](const char* s, size_t n) {
            return (std::string(s) + std::string(n, ' ')).substr(0, n);
        };
        // 6 + 40 + 40 + 16 = 102 bytes of fields, then "1.500" and CR LF.
        return pad(study, 6) + pad(t1, 40) + pad(t2, 40) + pad(drawer, 16) + "1.500\r\n";
    }
    void Write(const std::string& contents) { fixtures::WriteFile(dir_ / "talv" / "etudes", contents); }
    int32_t Lookup(int32_t study)
    {
        int32_t found = -1;
        // The drawer is blanked and found starts at -1, so a lookup that writes neither one shows
        // it; the 12 is the length of the backslash name.
        std::memset(gPlanIdentity.drawer, ' ', 16);
        LookupEtude("\\talv\\etudes", 12, study, out1_, out2_, found);
        return found;
    }

    fixtures::ScratchDir dir_{"lookup_etude"};
    FolderRecord saved_;
    ModeRecord savedMode_;
    char out1_[40];
    char out2_[40];
};

TEST_F(LookupEtudeTest, TheLastValidRecordWins)
{
    // The second 071234 record is passed over because its first text starts with blanks, and the
    // third has another number, so the first record's texts and drawer are returned.
    Write(Record("071234", "CLIENT A", "SITE A", "DUPONT") + Record("071234", "  BLANK", "SITE B", "X") +
          Record("050001", "OTHER", "OTHER", "Y"));
    EXPECT_EQ(Lookup(71234), 1);
    EXPECT_EQ(Field(out1_, 8), "CLIENT A");
    EXPECT_EQ(Field(out2_, 6), "SITE A");
    EXPECT_EQ(Field(gPlanIdentity.drawer, 6), "DUPONT");

    // With two valid records for the same number, the later one replaces the earlier.
    Write(Record("071234", "CLIENT A", "SITE A", "DUPONT") +
          Record("071234", "CLIENT C", "SITE C", "MARTIN"));
    EXPECT_EQ(Lookup(71234), 1);
    EXPECT_EQ(Field(out1_, 8), "CLIENT C");
    EXPECT_EQ(Field(gPlanIdentity.drawer, 6), "MARTIN");
}

TEST_F(LookupEtudeTest, MissingFileBadLineAndModes)
{
    // With no file, found is 0 and the first text comes back as 40 blanks.
    EXPECT_EQ(Lookup(71234), 0);
    EXPECT_EQ(Field(out1_, 40), std::string(40, ' '));

    // A line that does not read ends the reading; what was found before stands.
    Write(Record("071234", "FIRST", "S", "D") + "07X234garbage\n" + Record("071234", "LATER", "S", "D"));
    // The unreadable line stops the reading before the record with "LATER" is reached.
    EXPECT_EQ(Lookup(71234), 1);
    EXPECT_EQ(Field(out1_, 5), "FIRST");

    // In presentation mode the lookup returns 0 without writing out1_; a nonzero folder mode also
    // gives 0.
    gModeRecord.programMode = kModePresentation;
    std::memcpy(out1_, "UNCHANGED", 9);
    EXPECT_EQ(Lookup(71234), 0);
    EXPECT_EQ(Field(out1_, 9), "UNCHANGED");
    gModeRecord.programMode = kModeInteractive;
    gModeRecord.folderMode = 1;
    EXPECT_EQ(Lookup(71234), 0);
}

}  // namespace
