/*
 * Checks the calls that put the program's global model and settings back to their defaults.
 * ResetPlan empties the tables and writes default identity, title-block and cote values.
 * InitProgram reads a TALV.INI written into a scratch install folder and builds the library paths
 * from it. NewDrawing adjusts the folder mode, and FilterVueFamilies collapses the current calque
 * into one view. The fixture copies the mode, folder and plan-settings records before each test
 * and assigns them back afterwards, resetting the model both times, because every test here
 * changes globals that other tests read.
 */
#include "korvane/shell/plan_reset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "fixtures/model_builders.h"
#include "fixtures/model_invariants.h"
#include "korvane/base/calques.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/contour_refusals.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"
#include "platform/app/message_box.h"
#include "support/test_support.h"

using namespace korvane;

namespace {

class PlanResetTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        mode_ = gModeRecord;
        folders_ = gFolderRecord;
        settings_ = gPlanSettings;
        fixtures::ResetModel();
    }
    void TearDown() override
    {
        gModeRecord = mode_;
        gFolderRecord = folders_;
        gPlanSettings = settings_;
        fixtures::ResetModel();
    }
    ModeRecord mode_;
    FolderRecord folders_;
    PlanSettings settings_;
};

TEST_F(PlanResetTest, ResetPlanEmptiesTheModelAndSetsTheDefaults)
{
    gModeRecord.folderMode = 0;
    // The user name is a fixed 50-byte field, and the drawer field keeps only its first 16 bytes
    // of it.
    std::memcpy(gLibraryPaths.userName, "dupont-the-long-user-name                         ", 50);
    fixtures::AddTestElem("MUR", {{0, 0}, {1, 1}});
    fixtures::AddTestTexte("TBET", 0, 0);
    NewBloc();
    NewColis();
    fixtures::AddTestCote(1, 0, 0, 1, 1);
    // The count is pushed past 2,000 and slot 2001 is stamped, so the reset's upper bound shows in
    // both the count and the slot.
    gElemTable.count = 2500;
    SetField(gElemTable.code[2001], "KEEP");
    gCurrentCalque.current = 3;
    gModeRecord.viewFamilyFilter = 1;
    gPlanIdentity.proposalNumber = 4;
    gPlanFlags.phasedDisplay = 1;
    gPlanState.word[kPlanStateTroisCalques] = 1;
    // Each of these is zeroed or off its default, so the reset must write back 2.5, S235JR, a
    // blank client line and a quantity of 1.
    gCoteBlock.textHeight = 0.0f;
    SetField(gCartoucheFields.steelGrade, "S355");
    SetField(gCartoucheFields.clientLine[2], "CLIENT");
    gCartoucheFields.quantity = 0;
    // The scale in force before the reset becomes scaleAtLoad, which is 75 here.
    gPlanSettings.currentScale = 75.0f;

    ResetPlan();
    EXPECT_EQ(gElemTable.count, 0);
    EXPECT_EQ(gTexteTable.count, 0);
    EXPECT_EQ(gBlocTable.count, 0);
    EXPECT_EQ(gColisTable.count, 0);
    EXPECT_EQ(gCoteBlock.count, 0);
    EXPECT_EQ(gCurrentCalque.current, 0);
    EXPECT_EQ(gModeRecord.viewFamilyFilter, 0);
    EXPECT_EQ(gModeRecord.rescaleWithScale, 1);
    EXPECT_EQ(gPlanIdentity.proposalNumber, 0);
    EXPECT_EQ(gPlanFlags.phasedDisplay, 0);
    EXPECT_EQ(gPlanState.word[kPlanStateTroisCalques], 0);
    // A fresh plan's file name starts with '%' followed by a space.
    EXPECT_EQ(gPlanIdentity.fileName[0], '%');
    EXPECT_EQ(gPlanIdentity.fileName[1], ' ');
    EXPECT_TRUE(FieldEquals(gCartoucheFields.steelGrade, "S235JR", 20));
    EXPECT_TRUE(FieldEquals(gCartoucheFields.clientLine[2], "", 40));
    EXPECT_EQ(gCartoucheFields.quantity, 1);
    EXPECT_TRUE(FieldEquals(gPlanIdentity.drawer, "dupont-the-long-", 16));
    EXPECT_EQ(gCoteBlock.textHeight, 2.5f);
    EXPECT_EQ(gPlanSettings.scaleAtLoad, 75.0f);
    EXPECT_EQ(gPlanSettings.textSize1, 2.0f);
    EXPECT_EQ(gGeneratorState.displayWord, 1);
    // Slots 1..2,000 are reset, the ones above keep their contents.
    EXPECT_TRUE(FieldEquals(gElemTable.code[1], "", 4));
    EXPECT_EQ(gElemTable.status[1], 1);
    EXPECT_EQ(gElemTable.view[1], 0);
    EXPECT_TRUE(FieldEquals(gElemTable.code[2001], "KEEP", 4));
    // The texte table's last slot, kMaxTextes, is reset too, with its flag set to 'O'.
    EXPECT_EQ(gTexteTable.flag1[kMaxTextes], 'O');
    EXPECT_MODEL_CONSISTENT();

    // In folder mode the drawer is left blank.
    gModeRecord.folderMode = 1;
    ResetPlan();
    EXPECT_TRUE(FieldEquals(gPlanIdentity.drawer, "", 16));
}

// A drawing's notice is told once per plan on screen, however often the plan is
// redrawn: the next plan, whose model is reset, tells it again.
TEST_F(PlanResetTest, TheNextPlanTellsADrawingNoticeAgain)
{
    static const char kFrench[] =
        "Hachures coup\xE9"
        "es",
                      kEnglish[] = "Hatching cut";
    plat::ScriptedBoxes boxes;
    // The output mode is saved and set to the screen for the notices, then given back at the end.
    const int32_t output = gSortieMode;
    gSortieMode = kSortieEcran;
    ForgetContourRefus();
    // Two redraws report the same notice, yet only one is pending.
    for (int32_t redraw = 0; redraw < 2; ++redraw) ReportDrawingNotice(kFrench, kEnglish);
    EXPECT_EQ(PendingContourRefusCount(), 1);
    ShowPendingContourRefus();
    // Once shown, the same notice is not queued again for this plan.
    ReportDrawingNotice(kFrench, kEnglish);
    EXPECT_EQ(PendingContourRefusCount(), 0);
    // ResetPlan forgets which notices were told, so the same notice is pending again.
    ResetPlan();
    ReportDrawingNotice(kFrench, kEnglish);
    EXPECT_EQ(PendingContourRefusCount(), 1);
    ForgetContourRefus();
    gSortieMode = output;
}

TEST_F(PlanResetTest, InitProgramDefaultsAndLibraryPaths)
{
    fixtures::ScratchDir install("init_program");
    std::filesystem::create_directories(install / "TALV");
    // Writes an [Init] section with an empty Racine key plus the given keys, with CRLF line ends;
    // each call replaces the whole file.
    auto writeSettings = [&](const std::string& keys) {
        fixtures::WriteFile(install / "TALV" / "TALV.INI", "[Init]\r\nRacine=\r\n" + keys);
    };
    // The interactive mode reads the settings file; the calque number and the study folder are set
    // so that their reset can be seen.
    gModeRecord.programMode = kModeInteractive;
    gFolderRecord.installRoot = install.Path().string();
    gFolderRecord.studyFolder = "/data/etude";
    gCurrentCalque.current = 4;
    // FacteurDArc=0 still yields an arc factor of 5, and Echelle=50 gives a scale of 50 and a size
    // factor of 0.002.
    writeSettings("Dossier=0\r\nEchelle=50\r\nFacteurDArc=0\r\nTailleCurseur=0\r\n");

    InitProgram();
    const std::string root = install.Path().string();
    EXPECT_EQ(gFolderRecord.dataRoot, root);  // an empty data root is the install root
    // With Dossier=0 the study folder is cleared.
    EXPECT_TRUE(gFolderRecord.studyFolder.empty());
    // Library folders are joined under the root with backslashes and in lower case, whatever the
    // host's separator.
    EXPECT_EQ(gLibraryPaths.bibFolder, root + "\\talv\\bib\\");
    EXPECT_EQ(gLibraryPaths.plansFolder, root + "\\talv\\plans\\");
    EXPECT_EQ(gLibraryPaths.standardPlansFolder, root + "\\talv\\plansstandards\\");
    EXPECT_EQ(gLibraryPaths.clientPlansFolder, root + "\\talv\\tsf\\");
    EXPECT_EQ(gLibraryPaths.groupsFolder, root + "\\talv\\groupes\\");
    std::string user(gLibraryPaths.userName, static_cast<size_t>(gLibraryPaths.userNameLength));
    // The save file's name is the user name, cut to userNameLength bytes, followed by -MEM00.txt.
    EXPECT_EQ(gLibraryPaths.saveFile, root + "\\talv\\svg\\" + user + "-MEM00.txt");
    EXPECT_EQ(gPlanSettings.arcFactor, 5.0f);
    EXPECT_EQ(gZoomState.stepCount, 80);
    EXPECT_EQ(gPlanSettings.currentScale, 50.0f);
    EXPECT_FLOAT_EQ(gPlanSettings.scaleFactor, 0.002f);
    EXPECT_EQ(gCurrentCalque.current, 0);
    EXPECT_EQ(gColisTable.numberSwitch, 1);
    EXPECT_EQ(gCalqueTable.capacity, 10);
    EXPECT_EQ(gCalqueTable.count, 3);
    EXPECT_EQ(gPickNumberBases.texte, 50200);
    EXPECT_EQ(gPickNumberBases.cote, 54200);
    EXPECT_EQ(gPlanState.binaryRecordWord, 50);
    EXPECT_EQ(gPlanIdentity.fileName[0], '%');
    EXPECT_EQ(std::string(gPlanSettings.version, 10), "6,10,11,01");

    writeSettings("Dossier=1\r\n");
    gFolderRecord.studyFolder = "/data/etude";
    InitProgram();
    // With Dossier=1 the client plans and groups folders move under the study folder; the other
    // folders are not checked here.
    EXPECT_EQ(gLibraryPaths.clientPlansFolder, "/data/etude\\plans clients\\");
    EXPECT_EQ(gLibraryPaths.groupsFolder, "/data/etude\\groupes\\");

    writeSettings("Echelle=0\r\n");  // no scale: the size factor stays finite
    InitProgram();
    EXPECT_FLOAT_EQ(gPlanSettings.scaleFactor, 0.1f);
}

TEST_F(PlanResetTest, NewDrawingWithoutStudyFolderLeavesFolderMode)
{
    // The presentation mode reads no settings file and makes no folders; its
    // defaults choose the folder mode.
    gModeRecord.programMode = kModePresentation;
    // Folder mode is asked for with no study folder, so NewDrawing turns it off and still empties
    // the model.
    gModeRecord.folderMode = 1;
    gFolderRecord.studyFolder.clear();
    NewDrawing();
    EXPECT_EQ(gModeRecord.folderMode, 0);
    EXPECT_EQ(gElemTable.count, 0);

    gModeRecord.folderMode = 1;
    gFolderRecord.studyFolder = "/data/etude";
    // With a study folder present, the folder mode is kept.
    NewDrawing();
    EXPECT_EQ(gModeRecord.folderMode, 1);
}

TEST_F(PlanResetTest, FilterVueFamiliesKeepsTheViewOnShow)
{
    gModeRecord.folderMode = 0;
    gPlanSettings.scale = 50;
    gPlanSettings.paperFormat = 4;
    gCurrentCalque.current = 2;
    // Calque 2 holds a wall, a panel, a text and a cote, and calque 3 holds another element, text
    // and cote; the wall's phase is set to 4 so that its rewrite shows.
    int32_t wall = fixtures::AddTestElem("MURB", {{0, 0}});
    int32_t panel = fixtures::AddTestElem("GCMU", {{0, 0}});
    int32_t label = fixtures::AddTestTexte("NUMC", 0, 0);
    int32_t d = fixtures::AddTestCote(1, 0, 0, 1, 0);
    gCurrentCalque.current = 3;
    int32_t other = fixtures::AddTestElem("GCMU", {{0, 0}});
    int32_t otherText = fixtures::AddTestTexte("NUMC", 0, 0);
    int32_t otherCote = fixtures::AddTestCote(1, 0, 0, 1, 0);
    gElemTable.phase[wall] = 4;
    gCurrentCalque.current = 2;

    // Filtering from calque 2 sets the status of calque 3's items to 0 and puts what stays into
    // view 1.
    FilterVueFamilies();
    EXPECT_EQ(gElemTable.status[other], 0);
    EXPECT_EQ(gTexteTable.status[otherText], 0);
    GetCote(otherCote);
    EXPECT_EQ(gCoteBlock.current.status, 0);
    // The wall's phase goes back to 1.
    EXPECT_EQ(gElemTable.phase[wall], 1);
    EXPECT_EQ(gElemTable.view[wall], 1);
    EXPECT_EQ(gElemTable.view[panel], 2);  // equipment keeps its view
    EXPECT_EQ(gTexteTable.view[label], 1);
    GetCote(d);
    EXPECT_EQ(gCoteBlock.current.view, 1);
    EXPECT_EQ(gModeRecord.viewFamilyFilter, 1);
    // The calque ends with one view, numbered 1 and current, which takes scale 50 and format 4
    // from the plan settings.
    EXPECT_EQ(gCurrentCalque.vueCount, 1);
    EXPECT_EQ(gCurrentCalque.current, 1);
    EXPECT_EQ(gCurrentCalque.cell[1], 1);
    EXPECT_EQ(gVueTable.scale[1], 50);
    EXPECT_EQ(gVueTable.paperFormat[1], 4);
    // The colis number switch is turned off and viewFamilyFilter is set to 1.
    EXPECT_EQ(gColisTable.numberSwitch, 0);
    EXPECT_EQ(gPlanState.word[1], 10);
    EXPECT_MODEL_CONSISTENT();
}

}  // namespace
