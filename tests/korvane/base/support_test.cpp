/*
 * Tests the support helpers that move text between blank-padded fixed fields and std::string,
 * parse and print integers inside a field, pull study and index numbers out of plan file names,
 * list files by pattern, test and copy files, and the hooks that answer nothing. Some tests set
 * the global plan file name and the folder and mode records and leave them set. Listing takes two
 * steps: FindFirstEntry takes the pattern, and each FindNextEntry hands out the next match,
 * padded, or blanks once the matches run out.
 */
#include "korvane/base/support.h"

#include <gtest/gtest.h>

#include <cstring>

#include "korvane/base/records.h"
#include "support/test_support.h"

using namespace korvane;

TEST(SupportText, PaddedTexts)
{
    char field[5];
    // The return is the count of bytes copied: 3 when the text fits, 5 when it is cut to the
    // field. The rest of the field is blanked.
    EXPECT_EQ(StringToPaddedText("ABC", field, 5), 3);
    EXPECT_EQ(std::string(field, 5), "ABC  ");
    EXPECT_EQ(StringToPaddedText("ABCDEFG", field, 5), 5);
    EXPECT_EQ(std::string(field, 5), "ABCDE");

    EXPECT_EQ(PaddedTextToString("AB   ", 5), "AB");
    EXPECT_EQ(PaddedTextToString("     ", 5), "");
    // The literal carries 6 bytes, "A B", a zero byte and "xx"; the zero ends the text.
    EXPECT_EQ(PaddedTextToString("A B\0xx", 6), "A B");  // stops at a zero byte inside the field
    EXPECT_EQ(PaddedTextToString(nullptr, 5), "");

    std::string text = "  left  ";
    TrimTrailingBlanks(text);
    EXPECT_EQ(text, "  left");
}

TEST(SupportText, Numbers)
{
    int32_t value = 7;
    // Leading blanks are skipped, the sign is read and parsing stops at the first non-digit; with
    // no digits the result is 0.
    EXPECT_EQ(TextToInt("  -42abc", 8, value), -42);
    EXPECT_EQ(TextToInt("xyz", 3, value), 0);
    EXPECT_EQ(TextToInt("12345", 3, value), 123);  // only the field's characters count

    char buffer[12];
    int32_t length = 0;
    // INT32_MIN needs all 11 characters and fits in the 12-byte buffer; length reports the
    // characters written.
    IntToText(-2147483647 - 1, buffer, sizeof buffer, length);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(length)), "-2147483648");
    // A destination of 3 bytes caps the output, and length reports 3.
    IntToText(98765, buffer, 3, length);  // never writes past the destination
    EXPECT_EQ(length, 3);

    int32_t a = 1, b = 2;
    SwapWords(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(SupportNames, NumbersFromFileNames)
{
    // Each case starts study and index at "before". A number read as 0, or a start of 0 with no
    // "_", ends as 1.
    struct Case {
        const char* name;
        int32_t before, study, index;
    } cases[] = {
        {"B120034_01.KRD", 5, 120034, 1},
        {"B120034_07.KRD", 5, 120034, 7},
        {"PLAN.KRD", 5, 5, 5},       // no "_": left as it was
        {"PLAN.KRD", 0, 1, 1},       // ... and 0 becomes 1
        {"AB_3.KRD", 9, 9, 3},       // "_" before position 6: study number left
        {"X00000_00.KRD", 4, 1, 1},  // read as 0, becomes 1
    };
    for (const Case& c : cases) {
        const auto n = static_cast<int32_t>(std::strlen(c.name));
        int32_t study = c.before, index = c.before;
        StudyNumberFromName(c.name, n, study);
        IndexFromName(c.name, n, index);
        EXPECT_EQ(study, c.study) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
}

TEST(SupportNames, FileNameAndPlanName)
{
    // The name is cut after the last backslash, slash or drive colon.
    EXPECT_EQ(FileNameExt("C:\\DATA\\TALV\\BETON\\B1.KRD"), "B1.KRD");
    EXPECT_EQ(FileNameExt("/srv/x/y.krd"), "y.krd");
    EXPECT_EQ(FileNameExt("C:B1.KRD"), "B1.KRD");

    // A file name of "%" gives an empty plan name; a real name comes back without its padding.
    StringToPaddedText("%", gPlanIdentity.fileName, sizeof gPlanIdentity.fileName);
    EXPECT_EQ(GetPlanName(), "");
    StringToPaddedText("B120034_01.KRD", gPlanIdentity.fileName, sizeof gPlanIdentity.fileName);
    EXPECT_EQ(GetPlanName(), "B120034_01.KRD");

    // The last folder of the study path is returned without its trailing slash; an empty path
    // gives an empty name.
    gFolderRecord.studyFolder = "/data/TALV/Dossiers/ETUDE 12/";
    gModeRecord.programMode = kModeInteractive;
    EXPECT_EQ(GetDossierName(), "ETUDE 12");
    gFolderRecord.studyFolder.clear();
    EXPECT_EQ(GetDossierName(), "");
}

TEST(SupportFiles, ListingHandsOutEveryFileThenBlanks)
{
    fixtures::ScratchDir dir("support-listing");
    fixtures::WriteFile(dir / "b.krd", "x");
    fixtures::WriteFile(dir / "A.KRD", "x");
    fixtures::WriteFile(dir / "c.txt", "x");
    std::filesystem::create_directories(dir / "folder.krd");

    // The pattern uses a backslash and an upper-case extension, yet it matches b.krd. It skips
    // c.txt and the folder named folder.krd.
    const std::string pattern = dir.Path().string() + "\\*.KRD";
    FindFirstEntry(pattern.data(), static_cast<int32_t>(pattern.size()));
    char name[12];
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        // After the two matches, each further call fills the 12 bytes with blanks.
        FindNextEntry(name, sizeof name);
        seen.push_back(std::string(name, sizeof name));
    }
    EXPECT_EQ(seen[0], "A.KRD       ");
    EXPECT_EQ(seen[1], "b.krd       ");
    EXPECT_EQ(seen[2], std::string(12, ' '));
    EXPECT_EQ(seen[3], std::string(12, ' '));

    const std::string nothing = dir.Path().string() + "/*.HAB";
    FindFirstEntry(nothing.data(), static_cast<int32_t>(nothing.size()));
    FindNextEntry(name, sizeof name);
    EXPECT_EQ(std::string(name, sizeof name), std::string(12, ' '));
}

TEST(SupportFiles, ExistenceAndCopy)
{
    fixtures::ScratchDir dir("support-files");
    fixtures::WriteFile(dir / "PLAN.KRD", "plan");
    const std::string upper = (dir / "PLAN.KRD").string();
    const std::string lower = (dir / "plan.krd").string() + "   ";
    // With an explicit length, trailing blanks and letter case are ignored. Folders exist too, and
    // an empty name gives 0.
    EXPECT_EQ(FileExists(upper), 1);
    EXPECT_EQ(FileExists(lower.data(), static_cast<int32_t>(lower.size())), 1);  // any case, padded
    EXPECT_EQ(FileExists(dir.Path().string()), 1);                               // folders count too
    EXPECT_EQ(FileExists((dir / "none.krd").string()), 0);
    EXPECT_EQ(FileExists(""), 0);

    const std::string copy = (dir / "COPY.KRD").string();
    // The copy returns 1. Copying onto the same file under another case returns 0, and the source
    // keeps its contents.
    EXPECT_EQ(CopyFileByName(upper.data(), static_cast<int32_t>(upper.size()), copy.data(),
                             static_cast<int32_t>(copy.size())),
              1);
    EXPECT_EQ(fixtures::ReadFile(dir / "COPY.KRD"), "plan");
    EXPECT_EQ(CopyFileByName(upper.data(), static_cast<int32_t>(upper.size()), lower.data(),
                             static_cast<int32_t>(lower.size())),
              0);  // the same file under another spelling
    EXPECT_EQ(fixtures::ReadFile(dir / "PLAN.KRD"), "plan");
}

TEST(SupportHooks, AnswerNothing)
{
    char text[20];
    std::memset(text, 'x', sizeof text);
    int32_t length = 20;
    // Each hook clears its outputs: the title length becomes 0, the query text becomes blanks with
    // status 0, and the snap hook takes null pointers and sets found to 0.
    TitleTextHook(text, length);
    EXPECT_EQ(length, 0);

    int32_t status = 5, flag = 0;
    QueryItemNameHook("PROP", text, status, flag);
    EXPECT_EQ(std::string(text, 20), std::string(20, ' '));
    EXPECT_EQ(status, 0);

    int32_t found = 1;
    SnapPointHook(nullptr, nullptr, nullptr, found);
    EXPECT_EQ(found, 0);
}
