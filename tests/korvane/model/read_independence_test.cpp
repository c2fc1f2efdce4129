// No read inherits the fields of the read before it: a plan, a cell or a
// proposal read after another file leaves the model exactly as when it is read
// alone, in both orders, and a failed read leaves the reset sheet.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/dressing_builder.h"
#include "fixtures/message_log.h"
#include "fixtures/plan_builder.h"
#include "korvane/base/calques.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/image_store.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/cell_file.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/dressing_file.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/plan_file.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/plan_reset.h"
#include "support/test_support.h"

using namespace korvane;

namespace {

// The fields a read may set, each named, as text: two states compare field by
// field and a difference names the field.
using Fields = std::vector<std::pair<std::string, std::string>>;

// Returns the raw bytes of a value, so fixed char fields keep their blanks and floats compare bit
// for bit rather than through rounded decimals.
template <typename T>
std::string Bytes(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// Captures each field a read may set as named text, in a fixed order, so two snapshots pair up by
// index and a mismatch reports the field's name.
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
    add("title-block word", std::to_string(c.titleBlockWord));
    // The stored length is clamped to 0..255, so a garbled length still builds a bounded string
    // rather than a negative or huge size.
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
    const PlanSettings& s = gPlanSettings;
    add("version", Bytes(s.version));
    add("cell on show", std::to_string(s.cellOnShow));
    add("title-block option", std::to_string(s.titleBlockOption));
    add("custom sheet", Bytes(s.customSheetWidth) + Bytes(s.customSheetHeight));
    add("plan-state words", Bytes(gPlanState.word));
    add("dimension flags",
        std::to_string(gCoteBlock.associative) + " " + std::to_string(gCoteBlock.zeroTrim) + " " +
            std::to_string(gCoteBlock.extensionLines) + " " + Bytes(gCoteBlock.secondUnit));
    add("generator words", std::to_string(gGeneratorState.settingsWord) + " " +
                               std::to_string(gGeneratorState.familyWord1) + " " +
                               std::to_string(gModeRecord.generatorMode));
    add("fills", std::to_string(gModeRecord.wallFill) + " " + std::to_string(gModeRecord.walkwayFill));
    add("dressing settings", Bytes(gDressingSettings));
    add("package switch", std::to_string(gColisTable.numberSwitch));
    add("counts", std::to_string(gElemTable.count) + " " + std::to_string(gTexteTable.count) + " " +
                      std::to_string(gCoteBlock.count) + " " + std::to_string(gBlocTable.count) + " " +
                      std::to_string(gColisTable.count) + " " + std::to_string(gImageArea.count) + " " +
                      std::to_string(ZoneTexteCount()));
    // Blocks 1 to 3 in views 1 to 3 take in the placement of block 1 in views 1 and 2 that
    // Proposal01 writes; the tables are indexed from 1.
    for (int32_t b = 1; b <= 3; ++b) {
        for (int32_t v = 1; v <= 3; ++v) {
            std::string words;
            for (int32_t k = 1; k <= kBlocExtraWords; ++k) words += Bytes(gBlocTable.extra[b][k][v]);
            add("block " + std::to_string(b) + " placement in view " + std::to_string(v), words);
        }
    }
    const CurrentCalque& views = gCurrentCalque;
    add("views", std::to_string(views.vueCount) + " " + std::to_string(views.current));
    for (int32_t v = 1; v <= 3; ++v) {
        add("view " + std::to_string(v),
            std::to_string(views.cell[v]) + " " + std::to_string(views.phase[v]) + " " +
                std::to_string(views.titleOption[v]) + Bytes(views.title1[v]) + Bytes(views.title2[v]) +
                Bytes(gVueTable.originX[v]) + std::to_string(gVueTable.scale[v]));
    }
    std::string calques = std::to_string(gCalqueTable.count);
    // Every calque name slot up to kMaxCalques is taken, not only the first count, so a name left
    // past a smaller count still shows as a difference.
    for (int32_t k = 1; k <= kMaxCalques; ++k) calques += Bytes(gCalqueTable.name[k]);
    add("calques", calques);
    return f;
}

// A file and how the program reads it after the new-plan reset.
struct File {
    const char* name;
    std::string bytes;
    // Kind picks which reader Read calls: plan, proposal or cell.
    enum Kind { kPlan, kProposal, kCell } kind;
};

class ReadIndependenceTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        // Both flags are globals; starting each test with them at 0 keeps a value left by an
        // earlier test from changing these reads.
        gModeRecord.folderMode = 0;
        gModeRecord.viewFamilyFilter = 0;
    }

    // A program just started, on the data root's plans (not a study folder).
    void Fresh()
    {
        InitProgram();
        // folderMode is set after InitProgram, so every read takes the data-root path whatever
        // InitProgram leaves there.
        gModeRecord.folderMode = 0;
    }

    void Read(const File& file)
    {
        const std::string path = (dir_ / file.name).string();
        // The bytes are written anew before each read, so a name reused with other content reads
        // the new content.
        fixtures::WriteFile(path, file.bytes);
        const int32_t n = static_cast<int32_t>(path.size());
        // ResetPlan runs before every reader, as for a new plan; what a later read inherits is
        // whatever this reset and the reader leave behind.
        ResetPlan();
        switch (file.kind) {
            case File::kPlan:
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

    fixtures::ScratchDir dir_{"readindependence"};
    fixtures::MessageLog log_;  // the boxes of the failed reads
};

// Proposal 01 of the tagged layout, with a modification date and block 1
// placed in each view, and proposal 03 of the older layout, which carries
// neither.
fixtures::DressingDesc Proposal01()
{
    // Word k of view v's placement lands in gBlocTable.extra[1][k][v]: 3500 is word 1 of view 1
    // and 2100 is word 2 of view 2, as the second test checks.
    fixtures::DressingDesc d = fixtures::SampleDressing();
    d.modificationDate = "12/06/24";
    d.blocs[0].placement = {{3500, 2200, 0.5f, 0}, {3300, 2100, 1.0f, 0}};
    return d;
}

}  // namespace

TEST_F(ReadIndependenceTest, EachReadLeavesWhatItWouldLeaveAlone)
{
    // The text plan differs from the binary one by its modification date, so the two plan
    // baselines are not the same.
    fixtures::PlanDesc textPlan = fixtures::SamplePlan();
    textPlan.modificationDate = "01/02/03";
    fixtures::DressingDesc proposal03 = fixtures::SampleDressing();
    proposal03.designation1 = "Proposition 3";
    // Six files: binary and text plans, a tagged and an old-layout proposal, a cell, and a
    // plain-text report that is not a plan, so its read fails.
    const std::vector<File> files = {
        {"PLAN.KRD", fixtures::WritePlanBinary(fixtures::SamplePlan()), File::kPlan},
        {"TEXTE.KRD", fixtures::WritePlanText(textPlan), File::kPlan},
        {"H010042_01.HAB", fixtures::WriteDressingTags(Proposal01()), File::kProposal},
        {"H010042_03.HAB", fixtures::WriteDressingOld(proposal03), File::kProposal},
        {"B010042_01.KRD", fixtures::WriteCellBinary(fixtures::SamplePlan()), File::kCell},
        {"RAPPORT.KRD", "Compte rendu de chantier, semaine 12\nvoiles du niveau 2\n", File::kPlan},
    };
    // Each alone, after the new-plan reset of a fresh program.
    std::vector<Fields> alone;
    for (const File& file : files) {
        // Each baseline starts from a fresh program, so nothing read before it can leak into the
        // reference.
        Fresh();
        Read(file);
        alone.push_back(Snapshot());
    }
    // All 30 ordered pairs of the six files are read from a fresh start, and the state after the
    // second read must match that file's baseline field for field.
    for (size_t a = 0; a < files.size(); ++a) {
        for (size_t b = 0; b < files.size(); ++b) {
            if (a == b) continue;
            SCOPED_TRACE(std::string(files[a].name) + " then " + files[b].name);
            Fresh();
            Read(files[a]);
            Read(files[b]);
            const Fields after = Snapshot();
            // Fields pair by index, so the sizes must agree first.
            ASSERT_EQ(after.size(), alone[b].size());
            for (size_t k = 0; k < after.size(); ++k)
                EXPECT_EQ(after[k].second, alone[b][k].second) << after[k].first;
        }
    }
}

// The issue's own reading: proposal 01, then 03 (and back): 03 shows no
// modification date and no placement of block 1; a failed read after a plan
// shows the reset sheet, not the plan's study, date or plan number.
TEST_F(ReadIndependenceTest, ProposalsAndFailedReadsKeepNothingOfTheReadBefore)
{
    const File proposal01{"H010042_01.HAB", fixtures::WriteDressingTags(Proposal01()), File::kProposal};
    const File proposal03{"H010042_03.HAB", fixtures::WriteDressingOld(fixtures::SampleDressing()),
                          File::kProposal};
    // Read without Fresh: only the fixture's SetUp precedes this test.
    Read(proposal01);
    ASSERT_EQ(std::string(gCartoucheFields.modificationDate, 8), "12/06/24");
    ASSERT_EQ(gBlocTable.extra[1][1][1], 3500.0f);
    ASSERT_EQ(gBlocTable.extra[1][2][2], 2100.0f);
    Read(proposal03);
    // The old layout carries no date, so after the reset the field holds eight blanks, not the
    // date of proposal 01.
    EXPECT_EQ(std::string(gCartoucheFields.modificationDate, 8), std::string(8, ' '));
    // Block 1's placement words in views 1 and 2 are back to 0.
    for (int32_t v = 1; v <= 2; ++v)
        for (int32_t k = 1; k <= kBlocExtraWords; ++k) EXPECT_EQ(gBlocTable.extra[1][k][v], 0.0f);
    // Reading 01 again brings its date back, so the date shown depends only on the file read last.
    Read(proposal01);
    EXPECT_EQ(std::string(gCartoucheFields.modificationDate, 8), "12/06/24");

    fixtures::PlanDesc plan = fixtures::SamplePlan();
    plan.cellOnShow = 1;
    // A creation date and cell-on-show are set so the failed read below has values to clear.
    plan.creationDate = "999999";
    Read(File{"B000001_01.KRD", fixtures::WritePlanBinary(plan), File::kPlan});
    gPlanIdentity.studyNumber = 1;  // as OpenPlan takes it from the name
    ASSERT_EQ(gPlanSettings.cellOnShow, 1);
    // A file whose content is not a plan makes the read fail; afterwards the sheet holds the reset
    // values: study 0, cell-on-show 0, blank date, designation and plan number, and three calques.
    Read(File{"B000001_02.KRD", "not a plan", File::kPlan});
    EXPECT_EQ(gPlanIdentity.studyNumber, 0);
    EXPECT_EQ(gPlanSettings.cellOnShow, 0);
    EXPECT_EQ(std::string(gCartoucheFields.creationDate, 6), std::string(6, ' '));
    EXPECT_EQ(std::string(gCartoucheFields.designation1, 40), std::string(40, ' '));
    EXPECT_EQ(std::string(gCartoucheFields.planNumber, 4), std::string(4, ' '));
    EXPECT_EQ(gCalqueTable.count, 3);
}
