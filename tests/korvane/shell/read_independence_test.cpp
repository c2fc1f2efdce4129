// No read inherits the fields of the read before it: a plan, a cell or a
// proposal read after another file leaves the model and the sheet (the path its
// margin prints, the calques the toolbar lists) exactly as when it is read
// alone, in every order, from a folder whose name is spelt with accents, and a
// file that cannot be read (missing, empty, refused) leaves the sheet of a
// program just started.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/dressing_builder.h"
#include "fixtures/korvane_start.h"
#include "fixtures/message_log.h"
#include "fixtures/plan_builder.h"
#include "korvane/base/calques.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/image_store.h"
#include "korvane/base/point_input.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/cell_file.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/dressing_file.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/panel_widths.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/plan_file.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/calque_choice.h"
#include "korvane/shell/cells.h"
#include "korvane/shell/load_commands.h"
#include "korvane/shell/plan_list.h"
#include "korvane/shell/plan_reset.h"
#include "platform/gdi/cairo_device.h"
#include "support/test_support.h"

using namespace korvane;

namespace {

// The fields a read may set, each named, as text: two states compare field by
// field and a difference names the field.
using Fields = std::vector<std::pair<std::string, std::string>>;

template <typename T>
std::string Bytes(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
std::string Column(const T* column, int32_t count)
{
    return std::string(reinterpret_cast<const char*>(column + 1), sizeof(T) * static_cast<size_t>(count));
}

// The tables within their counts: elements with their vertices and view words,
// texts, dimensions and pictures as stored, blocks, packages, compositions and
// text zones.
void AddTables(Fields& f)
{
    const ElemTable& e = gElemTable;
    const int32_t vues = std::clamp(gCurrentCalque.vueCount, 0, 3);
    for (int32_t n = 1; n <= std::clamp(e.count, 0, kMaxElems); ++n) {
        std::string v = Bytes(e.lineType[n]) + Bytes(e.vertexCount[n]) + Bytes(e.phase[n]) +
                        Bytes(e.width[n]) + Bytes(e.colour[n]) + Bytes(e.status[n]) + Bytes(e.hatch[n]) +
                        Bytes(e.code[n]) + Bytes(e.subKind[n]) + Bytes(e.view[n]) + Bytes(e.params[n]) +
                        Bytes(e.value[n]) + Bytes(e.tag[n]);
        for (int32_t i = 1; i <= std::clamp(e.vertexCount[n], 0, kMaxElemVertices); ++i)
            v += Bytes(e.x[n][i]) + Bytes(e.y[n][i]) + Bytes(e.z[n][i]) + Bytes(e.kind[n][i]) +
                 Bytes(e.flag[n][i]);
        for (int32_t w = 1; w <= vues; ++w) v += Bytes(e.vueWord[n][w]);
        f.emplace_back("element " + std::to_string(n), v);
    }
    const TexteTable& t = gTexteTable;
    for (int32_t n = 1; n <= std::clamp(t.count, 0, kMaxTextes); ++n) {
        f.emplace_back("text " + std::to_string(n),
                       Bytes(t.code[n]) + Bytes(t.length[n]) + Bytes(t.x[n]) + Bytes(t.y[n]) +
                           Bytes(t.angle[n]) + Bytes(t.style[n]) + Bytes(t.frame[n]) + Bytes(t.height[n]) +
                           Bytes(t.width[n]) + Bytes(t.anchor[n]) + Bytes(t.status[n]) +
                           Bytes(t.lineWidth[n]) + Bytes(t.colour[n]) + Bytes(t.view[n]) +
                           Bytes(t.angleReal[n]) + Bytes(t.flag1[n]) + Bytes(t.flag2[n]) + Bytes(t.extra[n]) +
                           Bytes(t.text[n]));
    }
    // The current records first: loading the stored ones changes them.
    f.emplace_back("current dimension record", Bytes(gCoteBlock.current));
    f.emplace_back("current picture record", Bytes(gImageArea.current));
    for (int32_t d = 1; d <= std::clamp(gCoteBlock.count, 0, kMaxCotes); ++d) {
        GetCote(d);
        f.emplace_back("dimension " + std::to_string(d), Bytes(gCoteBlock.current));
    }
    for (int32_t i = 1; i <= std::max(gImageArea.count, 0); ++i) {
        GetImage(i);
        f.emplace_back("picture " + std::to_string(i), Bytes(gImageArea.current));
    }
    const BlocTable& b = gBlocTable;
    for (int32_t n = 1; n <= std::clamp(b.count, 0, kMaxBlocs); ++n) {
        std::string v = Bytes(b.memberCount[n]) + Bytes(b.word[n]) +
                        Column(b.memberKind[n], std::clamp(b.memberCount[n], 0, kMaxBlocMembres)) +
                        Column(b.memberIndex[n], std::clamp(b.memberCount[n], 0, kMaxBlocMembres));
        for (int32_t w = 1; w <= vues; ++w) {
            for (int32_t k = 1; k <= kBlocExtraWords; ++k) v += Bytes(b.extra[n][k][w]);
            for (int32_t k = 1; k <= kBlocPlanes; ++k) v += Bytes(b.plane[n][k][w]);
        }
        f.emplace_back("block " + std::to_string(n), v);
    }
    const ColisTable& c = gColisTable;
    for (int32_t p = 1; p <= std::clamp(c.count, 0, kMaxColis); ++p) {
        std::string v = Bytes(c.block[p]) + Bytes(c.text[p]) + Bytes(c.generated[p]);
        for (int32_t w = 1; w <= vues; ++w)
            v += Bytes(c.presence[w][p]) + Bytes(c.variant[w][p]) + Bytes(c.placeX[w][p]) +
                 Bytes(c.placeY[w][p]) + Bytes(c.placeAngle[w][p]);
        f.emplace_back("package " + std::to_string(p), v);
    }
    const CompositionTable& k = gCompositionTable;
    for (int32_t n = 1; n <= std::clamp(k.count, 0, kMaxCompositions); ++n)
        f.emplace_back("composition " + std::to_string(n),
                       Bytes(k.wordCount[n]) + Bytes(k.list1[n]) + Bytes(k.heights[n]));
    int32_t z = 0;
    for (const auto& zone : gZoneTexteList.zones) {
        f.emplace_back("text zone " + std::to_string(++z),
                       Bytes(zone->flag) + Bytes(zone->kind) + Bytes(zone->deviceUnits) + Bytes(zone->left) +
                           Bytes(zone->top) + Bytes(zone->right) + Bytes(zone->bottom) + Bytes(zone->calque) +
                           Bytes(zone->style) + Bytes(zone->frameColour) + Bytes(zone->backgroundColour) +
                           Bytes(zone->textColour) + Bytes(zone->height) + zone->face + "|" + zone->text);
    }
}

const std::string& Field(const Fields& fields, const std::string& name)
{
    static const std::string none;
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    ADD_FAILURE() << "no field " << name;
    return none;
}

// Every field of after as in alone, and no field more or less.
void ExpectSameFields(const Fields& after, const Fields& alone)
{
    std::map<std::string, std::string> expected(alone.begin(), alone.end());
    for (const auto& [name, value] : after) {
        const auto found = expected.find(name);
        if (found == expected.end()) {
            ADD_FAILURE() << "more than alone: " << name;
            continue;
        }
        EXPECT_EQ(value, found->second) << name;
        expected.erase(found);
    }
    for (const auto& [name, value] : expected) ADD_FAILURE() << "less than alone: " << name;
}

CoteRecord CoteOf(const Fields& fields, const std::string& name)
{
    CoteRecord c{};
    const std::string& bytes = Field(fields, name);
    if (bytes.size() == sizeof c) std::memcpy(&c, bytes.data(), sizeof c);
    return c;
}

Fields Snapshot()
{
    Fields f;
    auto add = [&](std::string name, std::string value) {
        f.emplace_back(std::move(name), std::move(value));
    };
    const CartoucheFields& c = gCartoucheFields;
    add("designation1", Bytes(c.designation1));
    add("designation2", Bytes(c.designation2));
    add("client lines", Bytes(c.clientLine));
    add("site lines", Bytes(c.siteLine2) + Bytes(c.siteLine3));
    add("third group", Bytes(c.thirdGroup));
    add("steel grade", Bytes(c.steelGrade));
    add("creation date", Bytes(c.creationDate));
    add("modification date", Bytes(c.modificationDate));
    add("plan index", Bytes(c.planIndex));
    add("plan number", Bytes(c.planNumber));
    add("calque code", Bytes(c.code2));
    add("title-block word", std::to_string(c.titleBlockWord));
    add("logo", std::string(c.logoPath, static_cast<size_t>(std::clamp(c.logoPathLength, 0, 255))));
    const PlanIdentity& id = gPlanIdentity;
    add("client", Bytes(id.clientName));
    add("site", Bytes(id.titleField2));
    add("drawer", Bytes(id.drawer));
    add("checker", Bytes(id.titleField16));
    add("study, cell, proposal", std::to_string(id.studyNumber) + " " + std::to_string(id.cellNumber) + " " +
                                     std::to_string(id.proposalNumber) + " " +
                                     std::to_string(id.studyNumberFromName));
    add("plan kind", std::to_string(id.planKind) + " " + std::to_string(id.titleBlockWord));
    add("offset word", std::to_string(id.offsetWord));
    const PlanSettings& s = gPlanSettings;
    add("version", Bytes(s.version));
    add("paper format, scale", std::to_string(s.paperFormat) + " 1:" + std::to_string(s.scale) + " " +
                                   Bytes(s.currentScale) + Bytes(s.currentScaleCopy) + Bytes(s.scaleFactor));
    add("sheet", Bytes(gPlanFlags.sheetWidth) + Bytes(gPlanFlags.sheetHeight) +
                     Bytes(gTransfoTable.sheetWidth) + Bytes(gTransfoTable.sheetHeight));
    add("unit, language, title-block type, US paper",
        Bytes(s.unit) + " " + std::to_string(s.drawingLanguage) + " " + std::to_string(s.titleBlockType) +
            " " + std::to_string(gPlanFlags.usPaper));
    add("cell on show", std::to_string(s.cellOnShow));
    add("title-block option", std::to_string(s.titleBlockOption));
    add("custom sheet", Bytes(s.customSheetWidth) + Bytes(s.customSheetHeight));
    add("phased display", std::to_string(gPlanFlags.phasedDisplay));
    add("plan-state words", Bytes(gPlanState.word));
    add("reference length", Bytes(PointReferenceLength()));
    add("dimension settings",
        std::to_string(gCoteBlock.associative) + " " + std::to_string(gCoteBlock.zeroTrim) + " " +
            std::to_string(gCoteBlock.extensionLines) + " " + Bytes(gCoteBlock.secondUnit) + " " +
            std::to_string(gCoteBlock.precision) + " " + Bytes(gCoteBlock.textHeight) + " " +
            std::to_string(gCoteBlock.endStyle) + " " + std::to_string(gCoteBlock.defaultStyle));
    add("phase colours", Bytes(gPhaseCouleurTable));
    add("generator words", std::to_string(gGeneratorState.settingsWord) + " " +
                               std::to_string(gGeneratorState.familyWord1) + " " +
                               std::to_string(gGeneratorState.familyWord2) + " " +
                               std::to_string(gModeRecord.generatorMode) + " " +
                               Bytes(gGeneratorState.colisMoveX) + Bytes(gGeneratorState.colisMoveY));
    add("panel system and widths", std::to_string(gSystemeBanche) + " " + Bytes(gLargeurBancheTable));
    add("fills", std::to_string(gModeRecord.wallFill) + " " + std::to_string(gModeRecord.walkwayFill) + " " +
                     std::to_string(gModeRecord.walkwayFill2));
    add("view-family filter", std::to_string(gModeRecord.viewFamilyFilter));
    add("dressing settings", Bytes(gDressingSettings));
    add("package switch", std::to_string(gColisTable.numberSwitch));
    add("counts", std::to_string(gElemTable.count) + " " + std::to_string(gTexteTable.count) + " " +
                      std::to_string(gCoteBlock.count) + " " + std::to_string(gBlocTable.count) + " " +
                      std::to_string(gColisTable.count) + " " + std::to_string(gImageArea.count) + " " +
                      std::to_string(gCompositionTable.count) + " " + std::to_string(ZoneTexteCount()));
    const CurrentCalque& views = gCurrentCalque;
    add("views", std::to_string(views.vueCount) + " " + std::to_string(views.current));
    for (int32_t v = 1; v <= 3; ++v) {
        add("view " + std::to_string(v),
            std::to_string(views.cell[v]) + " " + std::to_string(views.phase[v]) + " " +
                std::to_string(views.titleOption[v]) + Bytes(views.title1[v]) + Bytes(views.title2[v]) +
                Bytes(views.cellFile[v]) + Bytes(gVueTable.originX[v]) + Bytes(gVueTable.originY[v]) + " " +
                std::to_string(gVueTable.scale[v]) + " " + std::to_string(gVueTable.paperFormat[v]) + " " +
                std::to_string(gVueTable.redraw[v]));
    }
    const CalqueTable& k = gCalqueTable;
    std::string calques = std::to_string(k.count);
    for (int32_t n = 1; n <= kMaxCalques; ++n)
        calques += Bytes(k.name[n]) + Bytes(k.title1[n]) + Bytes(k.title2[n]) + Bytes(k.code2[n]) +
                   Bytes(k.titleOption[n]) + Bytes(k.titleBlockType[n]) + Bytes(k.unlisted[n]) +
                   Bytes(k.scale[n]) + Bytes(k.paperFormat[n]);
    add("calques", calques);
    add("margin path", Bytes(gPlanIdentity.fileName));
    int32_t selected = 0;
    std::string combo;
    for (const CalqueComboItem& item : CalqueComboItems(selected)) combo += item.name + "|";
    add("calque combo", combo + std::to_string(selected));
    AddTables(f);
    return f;
}

// A file and how the program reads it.
struct File {
    const char* name;
    std::string bytes;
    enum Kind { kPlan, kProposal, kCell, kMissing, kMissingProposal } kind;
};

class ReadIndependenceTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        gModeRecord.folderMode = 0;
        gModeRecord.viewFamilyFilter = 0;
    }
    void TearDown() override { cairo_surface_destroy(window_); }

    // A program just started, on the data root's plans (not a study folder).
    void Fresh()
    {
        fixtures::StartKorvaneOnSurface(window_);
        gModeRecord.folderMode = 0;
        gFolderRecord.dataRoot = dir_.Path().string();
    }

    std::string Path(const File& file) const
    {
        return (dir_ / (file.kind == File::kCell ? "TALV/BETON" : "TALV/HABI") / file.name).string();
    }

    void Write(const File& file)
    {
        if (file.kind != File::kMissing && file.kind != File::kMissingProposal)
            fixtures::WriteFile(Path(file), file.bytes);
    }

    // The reader alone after the new-plan reset.
    void Read(const File& file)
    {
        Write(file);
        const std::string path = Path(file);
        const int32_t n = static_cast<int32_t>(path.size());
        ResetPlan();
        switch (file.kind) {
            case File::kPlan:
            case File::kMissing:
                ReadPlanFile(path.c_str(), n);
                break;
            case File::kProposal:
                ReadHabillage(path.c_str(), n);
                break;
            case File::kCell:
                ReadCellule(path.c_str(), n);
                break;
        }
    }

    // As the user opens it: a plan from the plan list; a proposal by its
    // number, then its view of cell 1, phase 2 from the list of its views, over
    // the cell's structure (a number without a file is told); a cell as the
    // view command reads it.
    void Open(const File& file)
    {
        const std::string path = Path(file);
        const int32_t n = static_cast<int32_t>(path.size());
        switch (file.kind) {
            case File::kPlan:
            case File::kMissing:
                OpenPlan(path.c_str(), n, -1, 0);
                break;
            case File::kProposal:
            case File::kMissingProposal:
                if (!ReadProposal(path, 10042, 1)) break;
                gVueTable.requestedCell = 1;
                gVueTable.requestedPhase = 2;
                ShowCellPhase(3, 0);
                break;
            case File::kCell:
                ResetPlan();
                ReadCellule(path.c_str(), n);
                break;
        }
    }

    fixtures::ScratchDir dir_{"readindependence caf\xC3\xA9 R\xC3\xA9sidence"};
    fixtures::MessageLog log_;  // the boxes of the failed reads
    cairo_surface_t* window_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 320, 240);
};

// Proposal 01 of the tagged layout, with a modification date and block 1
// placed in each view, and proposal 03 of the older layout, which carries
// neither.
fixtures::DressingDesc Proposal01()
{
    fixtures::DressingDesc d = fixtures::SampleDressing();
    d.modificationDate = "12/06/24";
    d.blocs[0].placement = {{3500, 2200, 0.5f, 0}, {3300, 2100, 1.0f, 0}};
    return d;
}

// The view of phase 2 of a proposal on A2 at 1:200, not the settings' sheet.
fixtures::DressingDesc OnA2(fixtures::DressingDesc d)
{
    d.vues[1].paper = 2;
    d.vues[1].scale = 200;
    d.precision = 3;
    d.textSize = 4.0f;
    return d;
}

// A plan whose last dimension has its four texts and moved texts with offsets,
// its own phase colours and text zones, on A1 at 1:20 with precision 2.
fixtures::PlanDesc PlanWithDimensionTexts()
{
    fixtures::PlanDesc p = fixtures::SamplePlan();
    p.paperFormat = 1;
    p.scale = 20;
    p.scaleFactor = 20.0f;
    p.precision = 2;
    p.referenceLength = 500.0f;
    fixtures::CoteDesc& last = p.cotes.back();
    last.textA = "HAUTEUR LIBRE 2.50 M SOUS DALLE";
    last.textB = "ml";
    last.textC = "EST";
    last.textD = "m";
    last.extraWords = {1, std::bit_cast<int32_t>(-350.0f), std::bit_cast<int32_t>(4000.0f), 0, 0};
    std::array<int32_t, 22> colours{};
    colours.fill(7);
    p.phaseColours = colours;
    return p;
}

// An older-layout proposal whose two dimensions of view 2 measure 8000 and 9000
// and carry no texts.
fixtures::DressingDesc OldProposal()
{
    fixtures::DressingDesc d = OnA2(fixtures::SampleDressing());
    d.designation1 = "Proposition 3";
    fixtures::CoteDesc cote = d.looseCotes.front();
    cote.view = 2;
    cote.textA.clear();
    cote.x = {0, 8000, 0, 8000};
    fixtures::CoteDesc longer = cote;
    longer.x = {0, 9000, 0, 9000};
    longer.y = {1000, 1000, 1000, 1000};
    d.looseCotes = {cote, longer};
    return d;
}

}  // namespace

TEST_F(ReadIndependenceTest, EachReadLeavesWhatItWouldLeaveAlone)
{
    fixtures::PlanDesc textPlan = fixtures::SamplePlan();
    textPlan.modificationDate = "01/02/03";
    textPlan.paperFormat = 4;
    // The cell holds structure and no dimension: a proposal's dimensions are read
    // right after those of the file on show.
    fixtures::PlanDesc cell = fixtures::SamplePlan();
    cell.cotes.clear();
    cell.paperFormat = 0;
    cell.referenceLength = 80.0f;
    const std::vector<File> files = {
        {"B010042_05.KRD",
         fixtures::AppendZoneTrailer(fixtures::WritePlanBinary(PlanWithDimensionTexts()),
                                     fixtures::SampleZones(), false),
         File::kPlan},
        {"TEXTE.KRD", fixtures::WritePlanText(textPlan), File::kPlan},
        {"H010042_01.HAB", fixtures::WriteDressingTags(OnA2(Proposal01())), File::kProposal},
        {"H010042_03.HAB", fixtures::WriteDressingOld(OldProposal()), File::kProposal},
        {"b010042_01.krd", fixtures::WriteCellBinary(cell), File::kCell},
        {"ABSENT.KRD", "", File::kMissing},
        {"VIDE.KRD", "", File::kPlan},
        {"RAPPORT.KRD", "Compte rendu de chantier, semaine 12\nvoiles du niveau 2\n", File::kPlan},
        {"H010042_09.HAB", "", File::kMissingProposal},
        {"H010042_05.HAB", "", File::kProposal},
        {"CALQUES.KRD", fixtures::WritePlanBinary(fixtures::ThreeCalquePlan()), File::kPlan},
    };
    // Every file on disk first: a proposal's view reads the cell file.
    for (const File& file : files) Write(file);
    // Each alone, in a program just started.
    std::vector<Fields> alone;
    for (const File& file : files) {
        Fresh();
        Open(file);
        alone.push_back(Snapshot());
    }
    // The files show what the table is about: the plan's last dimension has
    // texts, the older proposal's none; a proposal's view is A2 at 1:200, and a
    // file that cannot be read shows the settings' sheet.
    const CoteRecord planLast = CoteOf(alone[0], "dimension 2");
    EXPECT_EQ(planLast.text1Length, 31);
    EXPECT_EQ(planLast.movedText, 1);
    for (const char* d : {"dimension 1", "dimension 2"}) {
        const CoteRecord old = CoteOf(alone[3], d);
        EXPECT_EQ(old.text1Length + old.text2Length + old.text3Length + old.text4Length, 0) << d;
        EXPECT_EQ(old.movedText, 0) << d;
    }
    EXPECT_EQ(Field(alone[2], "paper format, scale").substr(0, 7), "2 1:200");
    const std::string settingsSheet =
        std::to_string(gIniSettings.formatPapier) + " 1:" + std::to_string(gIniSettings.echelle) + " ";
    for (size_t k : {5, 6, 7})
        EXPECT_EQ(Field(alone[k], "paper format, scale").substr(0, settingsSheet.size()), settingsSheet);
    for (size_t a = 0; a < files.size(); ++a) {
        for (size_t b = 0; b < files.size(); ++b) {
            if (a == b) continue;
            SCOPED_TRACE(std::string(files[a].name) + " then " + files[b].name);
            Fresh();
            Open(files[a]);
            Open(files[b]);
            ExpectSameFields(Snapshot(), alone[b]);
        }
    }
}

// Proposal 01, then 03 (and back): 03 shows no modification date and no
// placement of block 1; a failed read after a plan shows the reset sheet, not
// the plan's study, date or plan number.
TEST_F(ReadIndependenceTest, ProposalsAndFailedReadsKeepNothingOfTheReadBefore)
{
    const File proposal01{"H010042_01.HAB", fixtures::WriteDressingTags(Proposal01()), File::kProposal};
    const File proposal03{"H010042_03.HAB", fixtures::WriteDressingOld(fixtures::SampleDressing()),
                          File::kProposal};
    Read(proposal01);
    ASSERT_EQ(std::string(gCartoucheFields.modificationDate, 8), "12/06/24");
    ASSERT_EQ(gBlocTable.extra[1][1][1], 3500.0f);
    ASSERT_EQ(gBlocTable.extra[1][2][2], 2100.0f);
    Read(proposal03);
    EXPECT_EQ(std::string(gCartoucheFields.modificationDate, 8), std::string(8, ' '));
    for (int32_t v = 1; v <= 2; ++v)
        for (int32_t k = 1; k <= kBlocExtraWords; ++k) EXPECT_EQ(gBlocTable.extra[1][k][v], 0.0f);
    Read(proposal01);
    EXPECT_EQ(std::string(gCartoucheFields.modificationDate, 8), "12/06/24");

    fixtures::PlanDesc plan = fixtures::SamplePlan();
    plan.cellOnShow = 1;
    plan.creationDate = "999999";
    Read(File{"B000001_01.KRD", fixtures::WritePlanBinary(plan), File::kPlan});
    gPlanIdentity.studyNumber = 1;  // as OpenPlan takes it from the name
    ASSERT_EQ(gPlanSettings.cellOnShow, 1);
    Read(File{"B000001_02.KRD", "not a plan", File::kPlan});
    EXPECT_EQ(gPlanIdentity.studyNumber, 0);
    EXPECT_EQ(gPlanSettings.cellOnShow, 0);
    EXPECT_EQ(std::string(gCartoucheFields.creationDate, 6), std::string(6, ' '));
    EXPECT_EQ(std::string(gCartoucheFields.designation1, 40), std::string(40, ' '));
    EXPECT_EQ(std::string(gCartoucheFields.planNumber, 4), std::string(4, ' '));
    EXPECT_EQ(gCalqueTable.count, 3);
}

// An empty proposal says once that it cannot be read: nothing was read, so the
// view asked for does not read it again.
TEST_F(ReadIndependenceTest, AnEmptyProposalTellsOnce)
{
    const File empty{"H010042_05.HAB", "", File::kProposal};
    Fresh();
    Write(empty);
    log_.Clear();
    Open(empty);
    EXPECT_EQ(log_.Messages().size(), 1u);
    EXPECT_FALSE(log_.Starting("Une erreur est survenue lors de la lecture").empty());
    EXPECT_EQ(gPlanIdentity.proposalNumber, 0);
}
