/*
 * Checks how the settings layer works out the install root from the program's path and mode,
 * builds the folder tree, loads defaults with TALV.INI laid over them, and runs a few helpers
 * (version text, stroke fonts, folder browser). Each fixture test points the program path into a
 * fresh scratch folder and runs SetupFolders(0) before its body, so every expected path is built
 * from that folder. Load resets the defaults before reading the file, so a loop can rewrite the
 * file and reload without values carrying over from one case to the next. Plain TEST cases set the
 * globals they touch and restore them at the end.
 */
#include "korvane/shell/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "korvane/base/cote_store.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/graphics/vector_font_tables.h"
#include "platform/app/message_box.h"
#include "platform/ui/folder_browser.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using namespace korvane;

namespace {

// An install root in a scratch folder with the program at <root>/TALV/korvane.
class SettingsTest : public ::testing::Test {
   protected:
    // The mode is set before the program path and SetupFolders because the depth of the install
    // root above the program depends on it.
    void SetUp() override
    {
        gModeRecord.programMode = kModeInteractive;
        SetProgramPathForTests((dir_.Path() / "TALV" / "korvane").string());
        SetupFolders(0);
    }
    // Clears the program path override that SetUp set.
    void TearDown() override { SetProgramPathForTests({}); }

    void WriteIni(std::string_view body) { fixtures::WriteFile(dir_ / "TALV/TALV.INI", body); }

    // Resetting the defaults first is what lets FileOverlaysTheDefaults expect a wall fill of 16
    // right after a case that set it to 2.
    void Load()
    {
        LoadDefaultSettings();
        LoadSettings();
    }

    fixtures::ScratchDir dir_{"settings"};
};

}  // namespace

TEST_F(SettingsTest, InstallRootIsTheFolderAboveTheProgramFolderInInteractiveMode)
{
    // The program is at <root>/TALV/korvane and interactive mode climbs two folders, so the root
    // is the scratch folder itself. The INI path keeps the TALV case, while the folder table
    // entries are built in lower case.
    EXPECT_EQ(gFolderRecord.installRoot, dir_.Path().string());
    EXPECT_EQ(IniPath(), dir_.Path().string() + "/TALV/TALV.INI");
    EXPECT_EQ(gFolderPaths.entry[0], dir_.Path().string() + "/talv/prog/images/");
    EXPECT_EQ(gFolderPaths.entry[7], dir_.Path().string() + "/talv/lexique.b~k");
}

// Interactive mode cuts the last two components off the path and the presentation modes cut only
// the last. With too few separators the cut falls at the first one, which gives an empty root for
// "/TALV/Prog" and "/Prog"; a path with no separator comes back whole.
TEST(SettingsInstallRoot, DependsOnTheProgramMode)
{
    struct Case {
        const char* program;
        int32_t mode;
        const char* root;
    } cases[] = {
        {"/x/TALV/Prog", kModeInteractive, "/x"},
        {"/x/TALV/Prog", kModePresentation, "/x/TALV"},
        {"/x/TALV/Prog", kModePresentationOperations, "/x/TALV"},
        {"/TALV/Prog", kModeInteractive, ""},
        {"/Prog", kModeInteractive, ""},  // too few separators: cut at the first
        {"/Prog", kModePresentation, ""},
        {"Prog", kModeInteractive, "Prog"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstallRootFromProgramPath(c.program, c.mode), c.root) << c.program << " mode " << c.mode;
}

// SetUp already ran SetupFolders(0) in interactive mode, so these folders, one of them with a
// UTF-8 accented name, must exist before the body does anything.
TEST_F(SettingsTest, InteractiveStartCreatesTheDataTreeAndProgramFolders)
{
    for (const char* folder :
         {"TALV/BETON", "TALV/PLANS ANNULES/COMMANDE", "TALV/vue3D/Habi", "TALV/LISTES/Excel",
          "TALV/Dossiers", "TALV/prog/fic/Modelisation/Mod\xC3\xA8les Param\xC3\xA9tr\xC3\xA9s",
          "TALV/MesGrues", "TALV/zip"}) {
        EXPECT_TRUE(fs::is_directory(dir_ / folder)) << folder;
    }
}

// With no fixture, the test sets presentation mode and the program path itself and restores both
// at the end. The scratch folder staying empty shows that nothing was created, while the root
// lands one folder above the program.
TEST(SettingsPresentation, CreatesNoFolder)
{
    fixtures::ScratchDir dir("settings-presentation");
    gModeRecord.programMode = kModePresentation;
    SetProgramPathForTests((dir.Path() / "TALV" / "korvane").string());
    SetupFolders(0);
    EXPECT_EQ(gFolderRecord.installRoot, (dir.Path() / "TALV").string());
    EXPECT_TRUE(fs::is_empty(dir.Path()));
    SetProgramPathForTests({});
    gModeRecord.programMode = kModeInteractive;
}

TEST_F(SettingsTest, DefaultsStandWithoutAFile)
{
    Load();
    EXPECT_EQ(gModeRecord.folderMode, 1);
    EXPECT_EQ(gPlanSettings.paperFormat, 3);
    EXPECT_EQ(gPlanSettings.scale, 100);
    EXPECT_EQ(std::string(gPlanSettings.unit, 2), "MM");
    EXPECT_FLOAT_EQ(gPlanSettings.arcFactor, 5.0f);
    EXPECT_EQ(gZoomState.stepCount, 80);
    EXPECT_EQ(gModeRecord.wallFill, 16);
    EXPECT_EQ(gModeRecord.walkwayFill, 28);
    EXPECT_EQ(gModeRecord.walkwayFill2, 16);
    // With no Racine key, the data root falls back to the install root.
    EXPECT_EQ(gFolderRecord.dataRoot, gFolderRecord.installRoot);
    EXPECT_EQ(gLibraryPaths.logoName, gFolderRecord.installRoot + "/TALV/SYMB/LOGOS/logotalv");
    EXPECT_EQ(gPlanFlags.landscape, 1);
}

TEST_F(SettingsTest, DimensionSettingsReachTheDimensionBlock)
{
    WriteIni("[Init]\nCotesAssociatives=1\nCotesExtremites=2\nCotesPrecision=3\nCotesSupprimeZero=0\n");
    Load();
    EXPECT_EQ(gCoteBlock.associative, 1);
    EXPECT_EQ(gCoteBlock.endStyle, 2);
    EXPECT_EQ(gCoteBlock.precision, 3);
    EXPECT_EQ(gCoteBlock.zeroTrim, 0);
}

TEST_F(SettingsTest, FileOverlaysTheDefaults)
{
    // Only RemplissageMur=1 becomes -2; the values 0 and 2 are kept as written.
    // RemplissagePasserelle at 1 keeps the two walkway defaults (28, 16), while 0 and 5 both set
    // them to zero.
    struct Case {
        const char* ini;
        int32_t wallFill, walkway1, walkway2;
    } cases[] = {
        {"[Init]\nRemplissageMur=1\n", -2, 28, 16},
        {"[Init]\nRemplissageMur=2\n", 2, 28, 16},
        {"[Init]\nRemplissagePasserelle=0\n", 16, 0, 0},
        {"[Init]\nRemplissagePasserelle=5\n", 16, 0, 0},
        {"[Init]\nRemplissagePasserelle=1\nRemplissageMur=0\n", 0, 28, 16},
    };
    for (const Case& c : cases) {
        WriteIni(c.ini);
        Load();
        EXPECT_EQ(gModeRecord.wallFill, c.wallFill) << c.ini;
        EXPECT_EQ(gModeRecord.walkwayFill, c.walkway1) << c.ini;
        EXPECT_EQ(gModeRecord.walkwayFill2, c.walkway2) << c.ini;
    }
}

TEST_F(SettingsTest, NumbersTextsAndCuts)
{
    // The section and key are written in lower case here, against [Init] and Echelle elsewhere, so
    // name matching ignores case.
    WriteIni(
        "[init]\nechelle=  42xyz\nFormatPapier=abc\nUnite=CMXX\nTailleCurseur=-3\n"
        "CartoucheA3=" +
        std::string(300, 'c') + "\nLogoNom=/logos/mine\n");
    Load();
    EXPECT_EQ(gPlanSettings.scale, 42);                   // leading integer
    EXPECT_EQ(gPlanSettings.paperFormat, 0);              // not a number
    EXPECT_EQ(std::string(gPlanSettings.unit, 2), "CM");  // cut to 3, then to the 2-character field
    EXPECT_EQ(gIniSettings.unite, "CMX");
    EXPECT_EQ(gZoomState.stepCount, -3);
    // Entry 3 of the title block table is the one CartoucheA3 fills; its 300 characters are cut to
    // 255.
    EXPECT_EQ(gCartoucheFormatTable.entry[3].size(), 255u);
    EXPECT_EQ(gLibraryPaths.logoName, "/logos/mine");
}

TEST_F(SettingsTest, SymbolPathsFollowRacineOnlyWhenSymboleInRacineIsSet)
{
    // SetupFolders(1) runs after each Load so the folder table is rebuilt from the Racine and
    // SymboleInRacine values just read.
    WriteIni("[Init]\nRacine=/data/root\nSymboleInRacine=1\n");
    Load();
    SetupFolders(1);
    EXPECT_EQ(gFolderRecord.dataRoot, "/data/root");
    EXPECT_EQ(gFolderPaths.entry[8], "/data/root/talv/bib/");
    EXPECT_EQ(gFolderPaths.entry[9], "/data/root/talv/symb/");

    WriteIni("[Init]\nRacine=/data/root\nSymboleInRacine=0\n");
    Load();
    SetupFolders(1);
    EXPECT_EQ(gFolderPaths.entry[8], gFolderRecord.installRoot + "/talv/bib/");

    WriteIni("[Init]\nSymboleInRacine=1\n");  // Racine absent: the data root is the install root
    Load();
    SetupFolders(1);
    EXPECT_EQ(gFolderRecord.dataRoot, gFolderRecord.installRoot);
    EXPECT_EQ(gFolderPaths.entry[9], gFolderRecord.installRoot + "/talv/symb/");
}

TEST(SettingsVersion, WritesTenCharacters)
{
    // The field holds exactly ten bytes with no room for a terminator, so it is compared as a
    // ten-character span.
    char field[10];
    VersionText(field);
    EXPECT_EQ(std::string(field, 10), "6,10,11,01");
}

TEST(SettingsFonts, LoadFromTheProgramResources)
{
    // ScriptedBoxes records any message box, so an empty list means the fonts loaded without an
    // error box.
    plat::ScriptedBoxes boxes;
    LoadStrokeFonts();
    EXPECT_TRUE(boxes.Shown().empty());
    // 'A' is 65, so the index is 33; the glyph tables therefore start from character 32.
    const int glyphA = 'A' - 31 - 1;  // table index of the glyph of "A"
    EXPECT_EQ(gPoliceTrait.pen[0][glyphA], 1);
    EXPECT_NE(gPoliceContour.contours[0][glyphA], 0);
}

TEST(SettingsFolderBrowser, TitleFollowsTheLanguageAndTheChoiceEndsWithASeparator)
{
    gPlanSettings.interfaceLanguage = kLangueFrancais;
    std::string path = "/start";
    // The scripted choice has no trailing separator, so the one the test expects is added by
    // BrowseSettingsFolder. A std::nullopt choice stands for a cancel, which empties the path.
    plat::ScriptFolderChoice(std::string("/chosen/folder"));
    BrowseSettingsFolder(path, nullptr, 1);
    EXPECT_EQ(path, "/chosen/folder/");
    EXPECT_EQ(plat::LastFolderBrowserRequest().title, "Selectionnez un dossier");

    gPlanSettings.interfaceLanguage = kLangueAnglais;
    plat::ScriptFolderChoice(std::nullopt);
    BrowseSettingsFolder(path, nullptr, 1);
    EXPECT_EQ(path, "");
    EXPECT_EQ(plat::LastFolderBrowserRequest().title, "Select a folder");
    // Puts French back for the tests that follow.
    gPlanSettings.interfaceLanguage = kLangueFrancais;
}

TEST_F(SettingsTest, UnreadableOrGarbageFileLeavesTheDefaults)
{
    // A directory at the file's path cannot be read as a file, so the defaults must stand. It is
    // removed afterwards so WriteIni can create the file.
    std::filesystem::create_directories(dir_ / "TALV/TALV.INI");  // a folder where the file should be
    Load();
    EXPECT_EQ(gPlanSettings.scale, 100);
    std::filesystem::remove(dir_ / "TALV/TALV.INI");

    std::string garbage(4096, '\0');
    // Since 131 is odd, the pattern runs through all 256 byte values, NULs included, ahead of a
    // valid section that the parser must still find.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) % 256);
    WriteIni(garbage + "\n[Init]\nEchelle=" + std::string(5000, '9') + "\n");
    Load();
    // FormatPapier is absent from the file, so it keeps its default of 3.
    EXPECT_EQ(gPlanSettings.scale, 2147483647);  // saturated, not wrapped
    EXPECT_EQ(gPlanSettings.paperFormat, 3);
}
