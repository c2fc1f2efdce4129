// The cell and phase command over a cell file and a dressing proposal written
// by the test: which view is shown, the phase rules of the structure, the view's
// objects shown again, an empty cell.
#include "korvane/shell/cells.h"

#include <gtest/gtest.h>

#include <string>

#include "../graphics/graphics_fixture.h"
#include "fixtures/dressing_builder.h"
#include "fixtures/dxf_audit.h"
#include "fixtures/dxf_reader.h"
#include "fixtures/message_log.h"
#include "fixtures/plan_builder.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/dressing_file.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/cote_drawing.h"
#include "korvane/shell/dxf_export.h"
#include "korvane/shell/plan_reset.h"
#include "support/test_support.h"

namespace korvane {
namespace {

fixtures::ElemDesc Elem(const char* code, int32_t phase, float x)
{
    fixtures::ElemDesc e;
    e.code = code;
    e.phase = phase;
    e.status = 2;
    e.vertices = {{x, 100, 0, 1, 0}, {x + 200, 100, 0, 2, 0}, {x + 200, 300, 0, 2, 0}};
    return e;
}

class CellsTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // A dark background: the drawing keeps colour 1 as it is (on white it draws it as 0).
        gPlanSettings.backgroundColour = 0;
        ResetPlan();
        gFolderRecord.dataRoot = dir_.Path().string();
        std::filesystem::create_directories(dir_ / "TALV/BETON");
        std::filesystem::create_directories(dir_ / "TALV/HABI");
    }
    // The cell's file name is written in capitals: it is found without regard to case.
    void WriteCell(const std::vector<fixtures::ElemDesc>& elems)
    {
        fixtures::PlanDesc p = fixtures::SamplePlan();
        p.elems = elems;
        p.textes.clear();
        p.cotes.clear();
        p.blocs.clear();
        p.images.clear();
        fixtures::WriteFile(dir_ / "TALV/BETON/B000012_01.KRD", fixtures::WriteCellBinary(p));
    }
    void Show(const fixtures::DressingDesc& d, int32_t cell, int32_t phase)
    {
        ShowBytes(fixtures::WriteDressingTags(d), cell, phase);
    }
    void ShowBytes(const std::string& bytes, int32_t cell, int32_t phase)
    {
        const std::string path = (dir_ / "TALV/HABI/H000012_01.HAB").string();
        fixtures::WriteFile(path, bytes);
        gPlanIdentity.studyNumber = 12;
        gPlanIdentity.proposalNumber = 1;
        StringToPaddedText(path, gPlanIdentity.fileName, static_cast<int32_t>(sizeof gPlanIdentity.fileName));
        gVueTable.requestedCell = cell;
        gVueTable.requestedPhase = phase;
        log_.Clear();
        ShowCellPhase(3, 0);
    }

    fixtures::ScratchDir dir_{"cells"};
    fixtures::MessageLog log_;
};

// Phase 2: a wall of phase 3 is drawn thin in colour 1, a stair of phase 3 is
// hidden, a stair of phase 1 stays, a slab of phase 2 is filled (code 100).
TEST_F(CellsTest, PhaseRulesOfTheStructure)
{
    WriteCell({Elem("MUR ", 3, 0), Elem("ESCA", 3, 300), Elem("ESCA", 1, 600), Elem("DALL", 2, 900),
               Elem("MUR ", 2, 1200)});
    fixtures::DressingDesc d = fixtures::SampleDressing();
    Show(d, 1, 2);
    EXPECT_TRUE(log_.Empty());
    ASSERT_EQ(gCurrentCalque.current, 2);
    EXPECT_EQ(gElemTable.colour[1], 1);
    EXPECT_EQ(gElemTable.width[1], 3);
    EXPECT_GT(gElemTable.status[2], 100);
    EXPECT_LE(gElemTable.status[3], 9);
    EXPECT_EQ(gElemTable.hatch[4], 100);
    int32_t phase = 2, colour = 0;
    GetPhaseCouleur(phase, colour);
    EXPECT_EQ(gElemTable.hatch[5], colour);
    // The structure's lower-left corner at the view's origin.
    EXPECT_FLOAT_EQ(gElemTable.x[1][1], 1000.0f);
    EXPECT_FLOAT_EQ(gElemTable.y[1][1], 2000.0f);
    // The loose text and dimension of view 2 show; the dimension of view 1 stays hidden.
    const int32_t loose = gTexteTable.count;
    EXPECT_LT(gTexteTable.status[loose], 100);
    GetCote(1);
    EXPECT_GT(gCoteBlock.current.status, 100);
}

// In folder mode a view chosen from the list (code 1000 + view) is shown with
// its own phase over the structure of its own cell file, which the views of the
// proposal read before name.
TEST_F(CellsTest, AViewChosenInFolderModeKeepsItsPhaseAndCellFile)
{
    WriteCell({Elem("MUR ", 3, 0), Elem("ESCA", 3, 300)});
    fixtures::DressingDesc d = fixtures::SampleDressing();
    d.folderMarker = true;
    for (fixtures::DressingVue& vue : d.vues) vue.cellFile = "B000012_01.KRD";
    const std::string path = (dir_ / "TALV/HABI/H000012_01.HAB").string();
    fixtures::WriteFile(path, fixtures::WriteDressingTags(d));
    gModeRecord.folderMode = 1;
    gFolderRecord.studyFolder = (dir_ / "TALV").string();
    gPlanIdentity.studyNumber = 12;
    gPlanIdentity.proposalNumber = 1;
    StringToPaddedText(path, gPlanIdentity.fileName, static_cast<int32_t>(sizeof gPlanIdentity.fileName));
    // The list opens the proposal, then shows the view chosen.
    ReadHabillage(path.c_str(), static_cast<int32_t>(path.size()));
    log_.Clear();
    ShowCellPhase(1002, 0);
    gModeRecord.folderMode = 0;
    EXPECT_TRUE(log_.Empty());
    EXPECT_EQ(gCurrentCalque.current, 2);
    EXPECT_EQ(CurrentVuePhase(), 2);
    // The wall of phase 3 drawn thin in colour 1 under phase 2, the stair hidden.
    EXPECT_EQ(gElemTable.colour[1], 1);
    EXPECT_EQ(gElemTable.width[1], 3);
    EXPECT_GT(gElemTable.status[2], 100);
}

// Two views of the same cell and phase: the later one is shown, and its objects.
TEST_F(CellsTest, TheLaterOfTwoMatchingViews)
{
    WriteCell({Elem("MUR ", 1, 0)});
    fixtures::DressingDesc d = fixtures::SampleDressing();
    d.vues[1].phase = 1;
    Show(d, 1, 1);
    EXPECT_EQ(gCurrentCalque.current, 2);
    EXPECT_EQ(gVueTable.redraw[2], 0);
    d.looseCotes[0].view = 2;
    Show(d, 1, 1);
    GetCote(1);
    EXPECT_EQ(gCoteBlock.current.status, 1);  // a dimension of the view shows again
}

// A cell without elements: the structure is empty, the equipment still shows.
TEST_F(CellsTest, EmptyCell)
{
    WriteCell({});
    Show(fixtures::SampleDressing(), 1, 1);
    EXPECT_EQ(gCurrentCalque.current, 1);
    EXPECT_EQ(gElemTable.count, 3);  // the dressing's
    GetCote(1);
    EXPECT_EQ(gCoteBlock.current.status, 1);
}

// A proposal of the older layout shown after one of the newer layout, as the
// plan list opens them (the model reset, the proposal read, the view shown):
// nothing of the first (view titles in the title block, a second dimension unit)
// is left on the second.
TEST_F(CellsTest, AnOlderProposalKeepsNoTraceOfTheOneBefore)
{
    WriteCell({Elem("MUR ", 1, 0)});
    fixtures::DressingDesc newer = fixtures::SampleDressing();
    newer.vues[0].title1 = "COFFRAGE CELLULE 1 - PHASE 1";
    newer.vues[0].title2 = "PLANCHER BAS - BANCHES";
    newer.vues[0].titleOption = 7;
    newer.secondUnit = "CM";
    newer.looseCotes.front().textA = "HAUTEUR LIBRE";
    Show(newer, 1, 1);
    ASSERT_EQ(gCurrentCalque.current, 1);
    ASSERT_EQ(std::string(gCartoucheFields.designation1, 28), "COFFRAGE CELLULE 1 - PHASE 1");
    ASSERT_EQ(std::string(gCoteBlock.secondUnit, 2), "CM");

    fixtures::DressingDesc older = fixtures::SampleDressing();
    older.looseCotes.front().offset = 1.0f;  // the measured length is shown
    ResetPlan();
    ShowBytes(fixtures::WriteDressingOld(older), 1, 1);
    ASSERT_EQ(gCurrentCalque.current, 1);
    const std::string blank40(40, ' ');
    EXPECT_EQ(std::string(gCartoucheFields.designation1, 40), blank40);
    EXPECT_EQ(std::string(gCartoucheFields.designation2, 40), blank40);
    EXPECT_EQ(std::string(gCurrentCalque.title1[1], 40), blank40);
    EXPECT_EQ(gCurrentCalque.titleOption[1], 0);
    EXPECT_EQ(std::string(gCoteBlock.secondUnit, 2), "  ");
    // Its dimension shows its measured length and nothing of the newer
    // proposal's dimension texts.
    gSortieMode = kSortieDxf;
    std::vector<std::string> drawn;
    for (int32_t d = 1; d <= gCoteBlock.count; ++d) {
        device.Clear();
        DrawCote(d);
        for (const auto& p : device.OfKind(fixtures::DrawnPrimitive::DxfText)) drawn.push_back(p.text);
    }
    gSortieMode = kSortieEcran;
    EXPECT_EQ(drawn, std::vector<std::string>{"1000"});
}

// The phase title of the view on show, 20 mm in from the sheet's lower-right
// corner (27 mm above the bottom on format 3), in a new text slot.
TEST_F(CellsTest, PhaseTitleOfTheViewOnShow)
{
    const struct {
        int32_t phase, paper;
        const char* text;
        float y;
    } rows[] = {{7, 4, "PHASE   7", 1000.0f}, {12, 3, "PHASE  12", 1350.0f}, {1234, 2, "PHASE 999", 1000.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        gTexteTable.count = 3;
        gCurrentCalque.current = 2;
        gCurrentCalque.vueCount = 2;
        gCurrentCalque.phase[2] = row.phase;
        gPlanSettings.paperFormat = row.paper;
        gPlanSettings.scaleFactor = 0.002f;
        gPlanFlags.sheetWidth = 21000.0f;
        DrawPhaseTitle();
        ASSERT_EQ(gTexteTable.count, 4);
        EXPECT_EQ(std::string(gTexteTable.text[4], 9), row.text);
        EXPECT_EQ(gTexteTable.length[4], 9);
        EXPECT_EQ(std::string(gTexteTable.code[4], 4), "NPHA");
        EXPECT_EQ(std::string(gTexteTable.anchor[4], 2), "CD");
        EXPECT_EQ(gTexteTable.style[4], 2);
        EXPECT_EQ(gTexteTable.colour[4], 1);
        EXPECT_EQ(gTexteTable.status[4], 5);
        EXPECT_EQ(gTexteTable.frame[4], 4);
        EXPECT_EQ(gTexteTable.flag2[4], 'N');
        EXPECT_EQ(gTexteTable.view[4], 2);
        EXPECT_FLOAT_EQ(gTexteTable.height[4], 4.0f);
        EXPECT_FLOAT_EQ(gTexteTable.width[4], 2.5f);
        EXPECT_FLOAT_EQ(gTexteTable.x[4], 20000.0f);
        EXPECT_FLOAT_EQ(gTexteTable.y[4], row.y);
    }
}

// The demo's equipment proposal: each phase view shows its packages re-placed
// where that view puts them, and exports to a clean DXF file.
TEST_F(CellsTest, DemoEquipmentProposal)
{
    const std::filesystem::path samples = std::filesystem::path(KORVANE_SOURCE_DIR) / "samples/TALV";
    std::filesystem::copy_file(samples / "BETON/B010042_03.KRD", dir_ / "TALV/BETON/B010042_03.KRD");
    const std::string path = (dir_ / "TALV/HABI/H010042_02.HAB").string();
    std::filesystem::copy_file(samples / "HABI/H010042_02.HAB", path);
    auto show = [&](int32_t phase) {
        gPlanIdentity.studyNumber = 10042;
        gPlanIdentity.proposalNumber = 2;
        StringToPaddedText(path, gPlanIdentity.fileName, static_cast<int32_t>(sizeof gPlanIdentity.fileName));
        gVueTable.requestedCell = 3;
        gVueTable.requestedPhase = phase;
        log_.Clear();
        ShowCellPhase(3, 0);
        EXPECT_TRUE(log_.Empty()) << phase;
        EXPECT_EQ(gCurrentCalque.current, phase);
    };
    // The live elements of package p's block with that code.
    auto live = [](int32_t p, const char* code) {
        std::vector<int32_t> out;
        const int32_t b = gColisTable.block[p];
        for (int32_t k = 1; k <= gBlocTable.memberCount[b]; ++k) {
            const int32_t e = gBlocTable.memberIndex[b][k];
            if (gBlocTable.memberKind[b][k] == kMembreElem && ElemCodeIs(e, code, 4) &&
                gElemTable.status[e] >= 1 && gElemTable.status[e] <= 100)
                out.push_back(e);
        }
        return out;
    };

    // Phase 1: the panel run on the south wall's outer face with its brackets;
    // the consoles rebuilt on the north wall.
    show(1);
    ASSERT_EQ(gColisTable.count, 6);
    std::vector<int32_t> panels = live(1, "BCH1");
    ASSERT_EQ(panels.size(), 4u);
    EXPECT_NEAR(gElemTable.x[panels[0]][1], 3000.0f, 0.5f);
    EXPECT_NEAR(gElemTable.y[panels[0]][1], 3000.0f, 0.5f);
    EXPECT_EQ(live(1, "BAVC").size(), 3u);
    ASSERT_EQ(live(2, "CP3E").size(), 1u);
    EXPECT_NEAR(gElemTable.y[live(2, "CP3E")[0]][1], 11000.0f, 0.5f);
    EXPECT_TRUE(live(4, "P2M1").empty());  // the post forms belong to phase 2

    // Phase 2: the same run along the inner wall, its brackets hidden; the post
    // forms at the posts.
    show(2);
    panels = live(1, "BCH1");
    ASSERT_EQ(panels.size(), 4u);
    EXPECT_NEAR(gElemTable.x[panels[0]][1], 8100.0f, 0.5f);
    EXPECT_NEAR(gElemTable.y[panels[0]][1], 3225.0f, 0.5f);
    EXPECT_NEAR(gElemTable.x[panels[0]][2], 8100.0f, 0.5f);
    EXPECT_TRUE(live(1, "BAVC").empty());
    const std::vector<int32_t> form = live(4, "P2M1");
    ASSERT_EQ(form.size(), 4u);
    EXPECT_NEAR(gElemTable.x[form[2]][1], 2000.0f + 3300.0f, 0.5f);
    EXPECT_NEAR(gElemTable.y[form[2]][1], 3000.0f + 4300.0f, 0.5f);
    EXPECT_TRUE(live(2, "CP3E").empty());

    const std::string dxf = (dir_ / "EQUIP.DXF").string();
    ASSERT_EQ(ExportDxf(dxf.c_str(), static_cast<int32_t>(dxf.size())), 1);
    const fixtures::DxfDrawing drawing = fixtures::ReadDxfStrict(fixtures::ReadFile(dxf));
    EXPECT_TRUE(drawing.Ok()) << drawing.ErrorText();
    EXPECT_GT(drawing.entities.size(), 40u);
    const fixtures::AuditResult audit = fixtures::EzdxfAudit(dxf);
    EXPECT_TRUE(audit.clean) << audit.output;
}

}  // namespace
}  // namespace korvane
