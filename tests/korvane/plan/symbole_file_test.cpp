// Symbol files made by the tests: each version, long vertex lists on
// continuation lines, nested groups, damaged files, the placeholders and the
// file cache.
#include "korvane/plan/symbole_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/symbole_builder.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/records.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/stored_drawings.h"
#include "korvane/shell/plan_reset.h"
#include "support/test_support.h"

namespace korvane {
namespace {

// Right-aligns v in w columns, as the fixed-width fields need: I(2) is four spaces then 2, and
// I(3, 2) is a space then 3.
std::string I(int v, int w = 5)
{
    char b[32];
    std::snprintf(b, sizeof b, "%*d", w, v);
    return b;
}

using fixtures::SymboleCote;
using fixtures::SymboleCoteV3Tail;
using fixtures::SymboleGroupeTexte;
using fixtures::SymboleHeader;
using fixtures::SymboleLine;
using fixtures::SymboleNestedGroups;
using fixtures::SymboleTexte;

class SymboleFiles : public ::testing::Test {
   protected:
    void SetUp() override
    {
        // The cache is cleared so that a file read in an earlier test is read again here.
        ResetPlan();
        ClearSymboleCache();
        // The expectations below scale file coordinates by 50, for example 50 * 40 = 2000 for a
        // dimension point at 40.
        gPlanSettings.currentScale = 50.0f;
        gPlanSettings.scaleFactor = 0.002f;
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        // Written in binary, so each "\n" reaches the file as is.
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fixtures::ScratchDir dir{"symbole_files"};
};

TEST_F(SymboleFiles, HeaderVersions)
{
    // Each row gives a header line, the version ReadSymboleEntete returns, and the ok flag it
    // sets. "SYMBOL" and an empty line return 0 with ok 0.
    const struct {
        const char* line;
        int version, ok;
    } rows[] = {{"SYMBOLE", 1, 1},   {"SYMBOLEV1", 2, 1}, {"SYMBOLEV2", 3, 1},
                {"SYMBOLEV3", 1, 1}, {"SYMBOL", 0, 0},    {"", 0, 0}};
    for (const auto& row : rows) {
        std::string text = std::string(row.line) + "\n";
        TextLines lines(text);
        // ok starts at -1, so the check also proves that a refusal writes 0.
        int32_t ok = -1;
        EXPECT_EQ(ReadSymboleEntete(lines, ok), row.version) << row.line;
        EXPECT_EQ(ok, row.ok) << row.line;
    }
}

TEST_F(SymboleFiles, EachVersionReadsItsRecords)
{
    // For each version the test reads one line element, one text and one dimension. Version 3 adds
    // a dimension tail.
    for (int version = 1; version <= 3; ++version) {
        SCOPED_TRACE(version);
        std::string text = SymboleHeader(version) + fixtures::SymboleCounts(1, 1, 1, 10.0f, 20.0f, 0);
        text += SymboleLine(version, "RECT", {0, 100, 100}, {0, 0, 50});
        text += SymboleTexte(version, "TXT ", "HELLO WORLD", 5, 12.5f, 7.25f);
        text += SymboleCote(0, 100);
        if (version == 3) text += SymboleCoteV3Tail();
        TextLines lines(text);
        int32_t ok = 0;
        ASSERT_EQ(ReadSymboleEntete(lines, ok), version);
        SymboleCounts counts;
        ASSERT_TRUE(ReadSymboleCounts(lines, counts));
        EXPECT_EQ(counts.lines, 1);
        EXPECT_FLOAT_EQ(counts.baseY, 20.0f);
        ASSERT_EQ(ReadSymboleElem(kSymboleElem, version, lines), 1);
        EXPECT_EQ(gElemTable.vertexCount[kSymboleElem], 3);
        EXPECT_EQ(gElemTable.colour[kSymboleElem], 3);
        EXPECT_FLOAT_EQ(gElemTable.x[kSymboleElem][2], 100.0f);
        EXPECT_FLOAT_EQ(gElemTable.y[kSymboleElem][3], 50.0f);
        EXPECT_FLOAT_EQ(gElemTable.z[kSymboleElem][3], 0.5f);
        EXPECT_EQ(gElemTable.params[kSymboleElem][20], 20);
        ASSERT_EQ(ReadSymboleTexte(kSymboleTexte, version, lines), 1);
        EXPECT_EQ(gTexteTable.length[kSymboleTexte], 5);
        EXPECT_FLOAT_EQ(gTexteTable.y[kSymboleTexte], 7.25f);
        EXPECT_EQ(gTexteTable.colour[kSymboleTexte], 1);
        EXPECT_EQ(gTexteTable.flag2[kSymboleTexte], 'B');
        ASSERT_EQ(ReadSymboleCote(lines, kSymboleCote, version), 1);
        ASSERT_EQ(GetCote(kSymboleCote), 1);
        EXPECT_FLOAT_EQ(gCoteBlock.current.x[1], 100.0f);
        // A size factor of 0 in the file reads as 1.
        EXPECT_FLOAT_EQ(gCoteBlock.current.sizeFactor, 1.0f);  // 0 read as 1
        if (version == 3) {
            EXPECT_EQ(gCoteBlock.current.symbol, 1);
            EXPECT_EQ(gCoteBlock.current.text1Length, 2);
            EXPECT_EQ(std::string(gCoteBlock.current.text1, 2), "PR");
            EXPECT_EQ(std::string(gCoteBlock.current.text3, 3), "ABC");
            EXPECT_EQ(std::string(gCoteBlock.current.text4, 1), "X");
        }
        // The records went into the fixed scratch slots kSymboleElem, kSymboleTexte and
        // kSymboleCote, so no table count moves.
        EXPECT_EQ(gElemTable.count, 0);
        EXPECT_EQ(gTexteTable.count, 0);
    }
}

TEST_F(SymboleFiles, LongVertexListsContinueOnNextLines)
{
    std::vector<float> xs, ys;
    // 150 vertices do not fit on one line, so they go on continuation lines. The following "NEXT"
    // record proves the reader stopped at the right line.
    for (int i = 0; i < 150; ++i)
        xs.push_back(static_cast<float>(i)), ys.push_back(static_cast<float>(1000 + i));
    std::string text = SymboleLine(2, "POLY", xs, ys) + SymboleLine(2, "NEXT", {1, 2}, {3, 4});
    TextLines lines(text);
    ASSERT_EQ(ReadSymboleElem(kSymboleElem, 2, lines), 1);
    EXPECT_EQ(gElemTable.vertexCount[kSymboleElem], 150);
    EXPECT_FLOAT_EQ(gElemTable.y[kSymboleElem][150], 1149.0f);
    EXPECT_FLOAT_EQ(gElemTable.z[kSymboleElem][150], 0.5f);
    EXPECT_EQ(gElemTable.kind[kSymboleElem][150], 2);
    ASSERT_EQ(ReadSymboleElem(kSymboleElem, 2, lines), 1);
    EXPECT_EQ(std::string(gElemTable.code[kSymboleElem], 4), "NEXT");

    // 250 vertices: the first 200 kept, the rest read past.
    xs.clear(), ys.clear();
    // Vertices past 200 are read and dropped, so the next record is still found in place.
    for (int i = 0; i < 250; ++i) xs.push_back(static_cast<float>(i)), ys.push_back(static_cast<float>(i));
    text = SymboleLine(2, "LONG", xs, ys) + SymboleLine(2, "NEXT", {1, 2}, {3, 4});
    TextLines more(text);
    ASSERT_EQ(ReadSymboleElem(kSymboleElem, 2, more), 1);
    EXPECT_EQ(gElemTable.vertexCount[kSymboleElem], 200);
    ASSERT_EQ(ReadSymboleElem(kSymboleElem, 2, more), 1);
    EXPECT_EQ(std::string(gElemTable.code[kSymboleElem], 4), "NEXT");
}

TEST_F(SymboleFiles, GroupsNestToFourLevels)
{
    // Four nested levels give one block and one line per level. Block 1's second member is block
    // 2, the next level down.
    std::string text = SymboleNestedGroups(4);
    TextLines lines(text);
    ASSERT_EQ(ReadSymboleGroupe(3, 2.0f, lines, 2), 1);
    EXPECT_EQ(gBlocTable.count, 4);
    EXPECT_EQ(gElemTable.count, 4);
    EXPECT_EQ(gBlocTable.memberCount[1], 2);
    EXPECT_EQ(gBlocTable.memberKind[1][2], kMembreBloc);
    EXPECT_EQ(gBlocTable.memberIndex[1][2], 2);
    EXPECT_FLOAT_EQ(gElemTable.x[4][2], 20.0f);  // mode 3 multiplies by the factor

    // Five levels are beyond the format: a read error, the blocks given back.
    ResetPlan();
    // A fifth level returns 0, and every block made before the failure is given back.
    text = SymboleNestedGroups(5);
    TextLines deeper(text);
    EXPECT_EQ(ReadSymboleGroupe(1, 1.0f, deeper, 2), 0);
    EXPECT_EQ(gBlocTable.count, 0);
}

TEST_F(SymboleFiles, GroupTextsAndDamagedGroups)
{
    // A group is "G", a member count, then for each member a kind code and its record. Here kind 2
    // is a text whose stated length 200 is clamped to kTexteChars, and kind 3 is a dimension.
    std::string text = "G\n" + I(2) + "\n" + I(2, 2) + "\n" +
                       SymboleGroupeTexte(2, "A LONG GROUP TEXT", 200) + I(3, 2) + "\n" + SymboleCote(0, 50);
    TextLines lines(text);
    ASSERT_EQ(ReadSymboleGroupe(1, 1.0f, lines, 2), 1);
    EXPECT_EQ(gTexteTable.count, 1);
    EXPECT_EQ(gTexteTable.length[1], kTexteChars);  // 200 clamped
    EXPECT_EQ(gTexteTable.flag1[1], 'O');
    EXPECT_EQ(gTexteTable.view[1], 0);
    EXPECT_EQ(gCoteBlock.count, 1);

    // More members than a block holds; a cut member; an unknown kind.
    const std::string damaged[] = {
        "G\n" + I(3001) + "\n",
        "G\n" + I(2) + "\n" + I(1, 2) + "\n" + SymboleLine(2, "OKAY", {0, 1}, {0, 1}) + I(1, 2) + "\n" +
            I(1) + I(2),
        "G\n" + I(1) + "\n" + I(9, 2) + "\n",
        "G\n" + I(-4) + "\n",
        "G\n",
    };
    for (const std::string& bad : damaged) {
        ResetPlan();
        TextLines damagedLines(bad);
        EXPECT_EQ(ReadSymboleGroupe(1, 1.0f, damagedLines, 2), 0) << bad.substr(0, 40);
        EXPECT_EQ(gBlocTable.count, 0);
    }
    // The member read before the failure stays; the failed slot is given back.
    EXPECT_LE(gElemTable.count, 1);
}

TEST_F(SymboleFiles, DamagedRecordsAreReadErrors)
{
    // In order: no input; an attribute line without its parameter line; a full line record whose
    // vertex line "x.zz" is not a number.
    const std::string bad[] = {
        "",                  // nothing
        I(1) + I(2) + "\n",  // attribute line without its parameter line
        I(1) + I(3) + I(0) + I(0) + I(1) + I(1) + I(0) + "ABCD \n" + I(1) + "\n" + "   x.zz\n",
    };
    for (const std::string& text : bad) {
        TextLines lines(text);
        EXPECT_EQ(ReadSymboleElem(kSymboleElem, 1, lines), 0);
    }
    // A negative count of -2 refuses the whole counts line.
    std::string counts = "    1   -2    0\n";
    TextLines lines(counts);
    SymboleCounts c;
    EXPECT_FALSE(ReadSymboleCounts(lines, c));
}

TEST_F(SymboleFiles, PlaceholdersTakeThePlanFields)
{
    // 70123 shows as "07/0123": 70123 / 10000 = 7 in two digits and 70123 % 10000 = 123 in four.
    gPlanIdentity.studyNumber = 70123;
    gPlanSettings.cellOnShow = 0;
    gPlanSettings.paperFormat = 99;
    std::memcpy(gCartoucheFields.planIndex, "B ", 2);
    // "150624" shows as "15/06/24", and the drawer's trailing spaces are dropped.
    std::memcpy(gCartoucheFields.creationDate, "150624", 6);
    std::memcpy(gPlanIdentity.drawer, "DUPONT          ", 16);
    const struct {
        const char* code;
        const char* shown;
    } rows[] = {{"$ETU", "07/0123"}, {"$PLA", "  0"},      {"$ECH", "   50.0"}, {"$FOR", "XY"},
                {"$IND", "B "},      {"$DCR", "15/06/24"}, {"$DSS", "DUPONT"}};
    for (const auto& row : rows) {
        const int32_t t = kSymboleTexte;
        std::memcpy(gTexteTable.code[t], row.code, 4);
        // Before each row the text is reset to "XYZ" with length 3, so each row starts from the
        // same text.
        std::memset(gTexteTable.text[t], ' ', kTexteChars);
        std::memcpy(gTexteTable.text[t], "XYZ", 3);
        gTexteTable.length[t] = 3;
        ApplySymbolePlaceholder(t);
        EXPECT_EQ(std::string(gTexteTable.text[t], static_cast<size_t>(gTexteTable.length[t])), row.shown)
            << row.code;
    }
}

TEST_F(SymboleFiles, InsertionLeavesThePlanAsItWasAndReadsOnce)
{
    // Two lines, one text with the $ETU placeholder and one dimension. Insertion reads them
    // through scratch slots, so the plan's counts, set to 3 and 2, must come back unchanged.
    std::string text = SymboleHeader(2) + fixtures::SymboleCounts(2, 1, 1, 0, 0, 0);
    text += SymboleLine(2, "RECT", {0, 10, 10, 0}, {0, 0, 10, 10});
    text += SymboleLine(2, "GROU", {0, 10}, {0, 10});
    text += SymboleTexte(2, "$ETU", "", 0, 1, 1);
    text += SymboleCote(0, 10);
    const std::string path = Write("box.sym", text);
    gElemTable.count = 3;
    gTexteTable.count = 2;
    // A study number of 0 makes the $ETU text "00/0000".
    gPlanIdentity.studyNumber = 0;
    const int32_t reads = SymboleFileReads();
    float x = 100.0f, y = 200.0f, k = 1.414f;
    InsertSymbole(path.c_str(), static_cast<int32_t>(path.size()), x, y, k);
    EXPECT_EQ(gElemTable.count, 3);
    EXPECT_EQ(gTexteTable.count, 2);
    EXPECT_EQ(gCoteBlock.count, 0);
    // The text went through its own scratch slot, moved to the insertion point.
    EXPECT_FLOAT_EQ(gTexteTable.x[kSymboleTexte], 100.0f + 1.414f * 50.0f);
    EXPECT_FLOAT_EQ(gTexteTable.height[kSymboleTexte], 2.5f * 1.414f);
    EXPECT_EQ(std::string(gTexteTable.text[kSymboleTexte], 7), "00/0000");
    InsertSymbole(path.c_str(), static_cast<int32_t>(path.size()), x, y, k);
    // The second insertion of the same path is served from the cache, so the file is read only
    // once.
    EXPECT_EQ(SymboleFileReads(), reads + 1);

    // A missing file and a refused header draw nothing and change nothing.
    const std::string refused = Write("bad.sym", "SYMBOL\n" + fixtures::SymboleCounts(1, 0, 0, 0, 0, 0));
    // A refused header and a missing file both leave the element count at 3.
    for (const std::string& name : {refused, (dir / "missing.sym").string()}) {
        InsertSymbole(name.c_str(), static_cast<int32_t>(name.size()), x, y, k);
        EXPECT_EQ(gElemTable.count, 3);
    }
}

TEST_F(SymboleFiles, StoredDrawingsJoinThePlan)
{
    // Three lines (one of them "GROU"), one text and base x 10, followed by two nested groups.
    std::string text = SymboleHeader(2) + fixtures::SymboleCounts(3, 1, 0, 10.0f, 0.0f, 1);
    text += SymboleLine(2, "L1  ", {10, 20}, {0, 0});
    text += SymboleLine(2, "GROU", {10, 20}, {0, 0});
    text += SymboleLine(2, "L3  ", {10, 20}, {5, 5});
    text += SymboleTexte(2, "TXT ", "NOTE AND MORE", 4, 10, 0);
    text += SymboleNestedGroups(2);
    const std::string path = Write("drawing.des", text);
    const int32_t n = static_cast<int32_t>(path.size());

    // Shown without being kept: the counts are as before.
    InsertDessin(path.c_str(), n, 1000.0f, 2000.0f, 1.0f);
    EXPECT_EQ(gElemTable.count, 0);
    EXPECT_EQ(gTexteTable.count, 0);
    EXPECT_EQ(gBlocTable.count, 0);

    // A point is placed at origin + k * 50 * (file value - base). L1's x 20 gives 1000 + 2 * 50 *
    // (20 - 10) = 2000, and L3's y 5 with base y 0 gives 2000 + 100 * 5 = 2500.
    ReadDessinFile(path.c_str(), n, 1000.0f, 2000.0f, 2.0f);
    // Two lines (the "GROU" line gives its slot back), then the two group lines.
    ASSERT_EQ(gElemTable.count, 4);
    EXPECT_EQ(std::string(gElemTable.code[2], 2), "L3");
    EXPECT_FLOAT_EQ(gElemTable.x[1][2], 1000.0f + 2.0f * 50.0f * 10.0f);
    EXPECT_FLOAT_EQ(gElemTable.y[2][1], 2000.0f + 2.0f * 50.0f * 5.0f);
    EXPECT_EQ(gTexteTable.count, 1);
    // The stated length 4 keeps "NOTE" of "NOTE AND MORE"; the rest of the field is spaces.
    EXPECT_EQ(std::string(gTexteTable.text[1], 8), "NOTE    ");
    EXPECT_EQ(gTexteTable.flag2[1], 'O');
    EXPECT_FLOAT_EQ(gTexteTable.height[1], 5.0f);
    // With groups, no block of its own: the group's two blocks only.
    EXPECT_EQ(gBlocTable.count, 2);
    EXPECT_FLOAT_EQ(gElemTable.x[3][2], 1000.0f + 2.0f * 50.0f * (10.0f - 10.0f));

    // Without groups and below 1,000 objects: one block with every object.
    ResetPlan();
    std::string small = SymboleHeader(1) + fixtures::SymboleCounts(2, 0, 0, 0, 0, 0);
    small += SymboleLine(1, "A   ", {0, 1}, {0, 1}) + SymboleLine(1, "B   ", {0, 1}, {0, 1});
    const std::string smallPath = Write("small.des", small);
    // Two objects and no groups: one block holding both.
    ReadDessinFile(smallPath.c_str(), static_cast<int32_t>(smallPath.size()), 0, 0, 1);
    EXPECT_EQ(gBlocTable.count, 1);
    EXPECT_EQ(gBlocTable.memberCount[1], 2);

    // A missing file changes nothing.
    ResetPlan();
    const std::string missing = (dir / "none.des").string();
    ReadDessinFile(missing.c_str(), static_cast<int32_t>(missing.size()), 0, 0, 1);
    EXPECT_EQ(gElemTable.count, 0);
    EXPECT_EQ(gBlocTable.count, 0);
}

// A stored drawing's own dimensions with a positive value take a fixed value
// from their points; those made by its groups keep what they read.
TEST_F(SymboleFiles, StoredDrawingFixesTheValuesOfItsOwnDimensionsOnly)
{
    // One dimension of the drawing itself with value 7, from x 0 to 40, and one inside a group
    // with value 7, from x 0 to 60.
    std::string text = SymboleHeader(2) + fixtures::SymboleCounts(0, 0, 1, 0.0f, 0.0f, 1);
    text += SymboleCote(0, 40, 7.0f);
    text += "G\n" + I(1) + "\n" + I(3, 2) + "\n" + SymboleCote(0, 60, 7.0f);
    const std::string path = Write("cotes.des", text);
    ReadDessinFile(path.c_str(), static_cast<int32_t>(path.size()), 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(gCoteBlock.count, 2);
    GetCote(1);
    // The drawing's own dimension now holds -40, taken from its points 0 and 40. The group's
    // dimension keeps the 7 it read.
    EXPECT_FLOAT_EQ(gCoteBlock.current.value, -40.0f);
    EXPECT_FLOAT_EQ(gCoteBlock.current.x[1], 50.0f * 40.0f);
    GetCote(2);
    EXPECT_FLOAT_EQ(gCoteBlock.current.value, 7.0f);
    EXPECT_FLOAT_EQ(gCoteBlock.current.x[1], 50.0f * 60.0f);
}

// Groups read past for the motif reader: each line member is handed on from the
// reader's own slot, texts and dimensions are read past, the tables stay as they were.
TEST_F(SymboleFiles, GroupsReadApartLeaveTheTablesAlone)
{
    std::string text = SymboleNestedGroups(4) + "G\n" + I(2) + "\n" + I(2, 2) + "\n" +
                       SymboleGroupeTexte(2, "GROUP TEXT", 10) + I(3, 2) + "\n" + SymboleCote(0, 50);
    TextLines lines(text);
    std::vector<std::string> codes;
    // Every line member is handed to the callback from the same kMotifElem slot, so only its code
    // is collected.
    const std::function<void(int32_t)> onElem = [&codes](int32_t e) {
        EXPECT_EQ(e, kMotifElem);
        codes.emplace_back(gElemTable.code[e], 4);
    };
    // The first call reads the four nested groups and yields L1 to L4. The second reads the
    // text-and-dimension group, and its text is left in kMotifTexte.
    EXPECT_EQ(ReadSymboleGroupeApart(lines, 2, kMotifElem, kMotifTexte, onElem), 1);
    EXPECT_EQ(ReadSymboleGroupeApart(lines, 2, kMotifElem, kMotifTexte, onElem), 1);
    EXPECT_EQ(codes, (std::vector<std::string>{"L1  ", "L2  ", "L3  ", "L4  "}));
    EXPECT_EQ(std::string(gTexteTable.text[kMotifTexte], 10), "GROUP TEXT");
    EXPECT_EQ(gElemTable.count, 0);
    EXPECT_EQ(gTexteTable.count, 0);
    EXPECT_EQ(gCoteBlock.count, 0);
    EXPECT_EQ(gBlocTable.count, 0);

    // Five levels and damaged members are read errors.
    for (const std::string& bad : {SymboleNestedGroups(5), "G\n" + I(1) + "\n" + I(9, 2) + "\n",
                                   "G\n" + I(1) + "\n" + I(1, 2) + "\n" + I(1) + "\n"}) {
        TextLines badLines(bad);
        EXPECT_EQ(ReadSymboleGroupeApart(badLines, 2, kMotifElem, kMotifTexte, onElem), 0);
        EXPECT_EQ(gElemTable.count, 0);
        EXPECT_EQ(gBlocTable.count, 0);
    }
}

// The extents of a symbol-layout motif: its points with the corners of its
// dimensions, and the base point of its counts line from the lower-left corner.
TEST_F(SymboleFiles, MotifExtentsOfTheSymbolLayout)
{
    // A square from 0 to 100 and a dimension from x 10 to 150, with counts base point (30, 40).
    const std::string path =
        Write("604 extents.mot", SymboleHeader(3) + fixtures::SymboleCounts(1, 0, 1, 30.0f, 40.0f, 0) +
                                     SymboleLine(3, "MOTF", {0, 100, 100, 0, 0}, {0, 0, 100, 100, 0}) +
                                     SymboleCote(10, 150) + SymboleCoteV3Tail());
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0, dx = 0, dy = 0;
    int32_t ok = 0;
    GetMotifExtents(path.c_str(), static_cast<int32_t>(path.size()), xmin, xmax, ymin, ymax, dx, dy, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_FLOAT_EQ(xmin, 0.0f);
    EXPECT_FLOAT_EQ(xmax, 150.0f);  // the dimension reaches past the frame
    EXPECT_LT(ymin, 0.0f);          // by the half-width of its band below y = 0
    EXPECT_FLOAT_EQ(ymax, 100.0f);
    // dx and dy measure the base point from the lower-left corner: 30 - 0 and 40 - ymin.
    EXPECT_FLOAT_EQ(dx, 30.0f - xmin);
    EXPECT_FLOAT_EQ(dy, 40.0f - ymin);
    EXPECT_EQ(gElemTable.count, 0);
    EXPECT_EQ(gCoteBlock.count, 0);

    // A file whose counts line cannot be read has no extents.
    const std::string bad = Write("605 bad.mot", SymboleHeader(2) + "  x\n");
    GetMotifExtents(bad.c_str(), static_cast<int32_t>(bad.size()), xmin, xmax, ymin, ymax, dx, dy, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_FLOAT_EQ(xmax, 0.0f);
}

}  // namespace
}  // namespace korvane
