/*
 * Checks loading the phase colour table from couleursPhases.txt under the install root, and the
 * colour and fill lookups by phase. SetUp points gFolderRecord.installRoot at a scratch folder and
 * fills every entry with 99, so any entry a load leaves alone stays visible. TearDown restores the
 * root and clears the view family filter that one case sets.
 */
#include "korvane/model/phase_couleurs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "korvane/base/records.h"
#include "support/test_support.h"

using namespace korvane;

namespace {

class PhaseCouleursTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        saved_ = gFolderRecord.installRoot;
        gFolderRecord.installRoot = dir_.Path().string();
        std::filesystem::create_directories(dir_ / "talv" / "prog" / "fic");
        for (int32_t k = 1; k <= kPhaseCouleurs; ++k) gPhaseCouleurTable.entry[k] = 99;
    }
    void TearDown() override
    {
        gFolderRecord.installRoot = saved_;
        gModeRecord.viewFamilyFilter = 0;
    }
    void Write(const std::string& s)
    {
        fixtures::WriteFile(dir_ / "talv" / "prog" / "fic" / "couleursPhases.txt", s);
    }

    fixtures::ScratchDir dir_{"phase_couleurs"};
    std::string saved_;
};

TEST_F(PhaseCouleursTest, MissingFileGivesTheDefaults)
{
    // With no file, the built-in colours replace the 99s.
    LoadPhaseCouleurs();
    EXPECT_EQ(gPhaseCouleurTable.entry[1], 2);
    EXPECT_EQ(gPhaseCouleurTable.entry[13], 17);
    EXPECT_EQ(gPhaseCouleurTable.entry[22], 12);
}

TEST_F(PhaseCouleursTest, FullPartialAndBadFiles)
{
    std::string full;
    for (int k = 1; k <= 22; ++k) full += std::to_string(k + 20) + " phase\r\n";
    Write(full);
    LoadPhaseCouleurs();
    EXPECT_EQ(gPhaseCouleurTable.entry[1], 21);
    EXPECT_EQ(gPhaseCouleurTable.entry[22], 42);

    for (int32_t k = 1; k <= kPhaseCouleurs; ++k) gPhaseCouleurTable.entry[k] = 99;
    // Each line gives one entry, in order, read from its leading number. Entries past the last
    // line keep their value.
    Write(" 7\n 8\n");
    LoadPhaseCouleurs();
    EXPECT_EQ(gPhaseCouleurTable.entry[1], 7);
    EXPECT_EQ(gPhaseCouleurTable.entry[2], 8);
    EXPECT_EQ(gPhaseCouleurTable.entry[3], 99);  // not read: kept

    for (int32_t k = 1; k <= kPhaseCouleurs; ++k) gPhaseCouleurTable.entry[k] = 99;
    Write("5\nxx\n6\n");
    LoadPhaseCouleurs();
    EXPECT_EQ(gPhaseCouleurTable.entry[1], 5);
    EXPECT_EQ(gPhaseCouleurTable.entry[2], 99);  // the bad line stops the reading
    EXPECT_EQ(gPhaseCouleurTable.entry[3], 99);
}

TEST_F(PhaseCouleursTest, ColourAndFillByPhase)
{
    for (int32_t k = 1; k <= kPhaseCouleurs; ++k) gPhaseCouleurTable.entry[k] = 100 + k;
    struct Case {
        int32_t phase, colour, phaseAfter;
    } cases[] = {{23, 101, 23}, {200, 102, 200}, {201, 0, 0}, {-5, -2, -5}, {0, 0, 0}, {22, 122, 22}};
    // Phases wrap onto the 22 entries and are left unchanged: 23 gives entry 1 and 200 gives entry
    // 2. Above 200, both colour and phase become 0, and a negative phase gives -2.
    for (const Case& c : cases) {
        int32_t phase = c.phase, colour = -99;
        GetPhaseCouleur(phase, colour);
        EXPECT_EQ(colour, c.colour) << c.phase;
        EXPECT_EQ(phase, c.phaseAfter) << c.phase;
    }
    // An entry 1 of -1 selects the built-in defaults, where phase 4 gives 10. A view family filter
    // of 1 then gives 0.
    gPhaseCouleurTable.entry[1] = -1;  // the built-in defaults
    int32_t phase = 4, colour;
    GetPhaseCouleur(phase, colour);
    EXPECT_EQ(colour, 10);
    gModeRecord.viewFamilyFilter = 1;
    GetPhaseCouleur(phase, colour);
    EXPECT_EQ(colour, 0);

    int32_t fill;
    phase = 15;
    GetPhaseHachure(phase, fill);
    EXPECT_EQ(fill, 124);
    phase = 201;
    GetPhaseHachure(phase, fill);
    EXPECT_EQ(fill, 0);
    EXPECT_EQ(phase, 0);
    phase = -1;
    GetPhaseHachure(phase, fill);
    EXPECT_EQ(fill, -2);
}

}  // namespace
