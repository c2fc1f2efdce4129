/*
 * Checks how plan files are read back into the program's global tables. Each test builds a
 * PlanDesc fixture, writes it in the binary or text layout into a scratch directory, reads it with
 * ReadPlanFile and compares elements, texts, dimensions, blocs, images, calques, title fields and
 * settings field by field. The fixture clears plan state, calques, folder mode and the view filter
 * before each test. Read resets the plan and the message log again before every read, so checks
 * only see that read. The Expect helpers take layout flags because the text layout carries fewer
 * fields than the binary one.
 */
#include "korvane/model/plan_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fixtures/message_log.h"
#include "fixtures/model_invariants.h"
#include "fixtures/plan_builder.h"
#include "korvane/base/calques.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/image_store.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/plan_reset.h"
#include "support/test_support.h"

using namespace korvane;
using fixtures::PlanDesc;

namespace {

// Takes exactly n chars of a fixed-width field, without stopping at a NUL, so padding and every
// stored byte take part in the comparison.
std::string Field(const char* field, size_t n)
{
    return std::string(field, n);
}

// Gives the fixed-width form a field is expected to hold: cut to n, then space-padded. For
// example, Padded("PC", 4) is "PC  " and Padded("ABCDE", 4) is "ABCD".
std::string Padded(const std::string& text, size_t n)
{
    std::string s = text.substr(0, n);
    s.resize(n, ' ');
    return s;
}

class PlanFileTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        ResetPlan();
        // Calques are cleared here because ResetPlan is not relied on for them; a text read then
        // shows the three default calques.
        gCalqueTable.count = 0;
        // Folder mode 0 makes study and cell come from the file name; StudyAndCellFromTheFileName
        // shows mode 1 giving 1 and 1 instead.
        gModeRecord.folderMode = 0;
        // A nonzero view family filter makes ReadPlanFile load no elements, as the last test
        // checks, so every test starts with it off.
        gModeRecord.viewFamilyFilter = 0;
        log_.Clear();
    }

    // Writes bytes as a plan file named name and reads it.
    void Read(const std::string& bytes, const std::string& name = "plan.krd")
    {
        path_ = (dir_ / name).string();
        fixtures::WriteFile(path_, bytes);
        // Resetting again lets a test call Read twice and see only the second file's data, not
        // leftovers from the first.
        ResetPlan();
        // Clearing the log here means log_.Empty() checks cover only this read's messages.
        log_.Clear();
        // The name length is passed separately; a length of 0 makes the reader load nothing, as
        // the last test shows.
        ReadPlanFile(path_.c_str(), static_cast<int32_t>(path_.size()));
    }

    fixtures::ScratchDir dir_{"planfile"};
    fixtures::MessageLog log_;
    // Kept so a test can read the same file again through ReadPlanFile with different globals set.
    std::string path_;
};

// Tables are 1-based: element e, vertex v and parameter k+1 all start at 1. Status, view, tag and
// vertex heights are only checked after a binary read, since the text layout does not carry them.
void ExpectElem(int32_t e, const fixtures::ElemDesc& d, bool binary)
{
    SCOPED_TRACE("element " + std::to_string(e));
    const ElemTable& t = gElemTable;
    EXPECT_EQ(t.lineType[e], d.lineType);
    EXPECT_EQ(t.phase[e], d.phase);
    EXPECT_EQ(t.width[e], d.width);
    EXPECT_EQ(t.colour[e], d.colour);
    EXPECT_EQ(t.hatch[e], d.hatch);
    EXPECT_EQ(Field(t.code[e], 4), Padded(d.code, 4));
    EXPECT_EQ(t.subKind[e], d.subKind);
    EXPECT_FLOAT_EQ(t.value[e], d.value);
    // Parameters 1 to 20 of the table match entries 0 to 19 of the description.
    for (int32_t k = 0; k < 20; ++k) EXPECT_EQ(t.params[e][k + 1], d.params[static_cast<size_t>(k)]);
    if (binary) {
        EXPECT_EQ(t.status[e], d.status);
        EXPECT_EQ(t.view[e], d.view);
        EXPECT_EQ(Field(t.tag[e], 4), Padded(d.tag, 4));
        // After a binary read, the first view word of each element is expected to be 0.
        EXPECT_EQ(t.vueWord[e][1], 0);
    }
    if (d.code == "OUVM" && !binary) return;  // rebuilt from its shape
    ASSERT_EQ(t.vertexCount[e], static_cast<int32_t>(d.vertices.size()));
    for (size_t i = 0; i < d.vertices.size(); ++i) {
        int32_t v = static_cast<int32_t>(i) + 1;
        EXPECT_FLOAT_EQ(t.x[e][v], d.vertices[i].x);
        EXPECT_FLOAT_EQ(t.y[e][v], d.vertices[i].y);
        EXPECT_EQ(t.kind[e][v], d.vertices[i].kind);
        EXPECT_EQ(t.flag[e][v], d.vertices[i].flag);
        if (binary) {
            EXPECT_FLOAT_EQ(t.z[e][v], d.vertices[i].z);
        }
    }
}

// Checks one text record. The stored text is compared over the whole kTexteChars width, so
// trailing padding has to be spaces.
void ExpectTexte(int32_t i, const fixtures::TexteDesc& d, bool binary)
{
    SCOPED_TRACE("text " + std::to_string(i));
    const TexteTable& t = gTexteTable;
    EXPECT_EQ(Field(t.code[i], 4), Padded(d.code, 4));
    EXPECT_EQ(t.length[i], static_cast<int32_t>(d.text.size()));
    EXPECT_EQ(Field(t.text[i], kTexteChars), Padded(d.text, kTexteChars));
    EXPECT_FLOAT_EQ(t.x[i], d.x);
    EXPECT_FLOAT_EQ(t.y[i], d.y);
    EXPECT_EQ(t.angle[i], d.angle);
    // The real angle is expected to be the integer angle converted to float, for example 90
    // becomes 90.0.
    EXPECT_FLOAT_EQ(t.angleReal[i], static_cast<float>(d.angle));
    EXPECT_EQ(t.style[i], d.style);
    EXPECT_EQ(t.frame[i], d.frame);
    EXPECT_FLOAT_EQ(t.height[i], d.height);
    EXPECT_FLOAT_EQ(t.width[i], d.width);
    EXPECT_EQ(Field(t.anchor[i], 2), Padded(d.anchor, 2));
    EXPECT_EQ(t.status[i], d.status);
    EXPECT_EQ(t.lineWidth[i], d.lineWidth);
    EXPECT_EQ(t.colour[i], d.colour);
    EXPECT_EQ(t.view[i], d.view);
    EXPECT_EQ(t.flag1[i], d.flag1);
    EXPECT_EQ(t.flag2[i], d.flag2);
    // Only the binary layout carries the extra word; after a text read it has to be 0.
    EXPECT_EQ(t.extra[i], binary ? d.extra : 0);
}

// Dimensions are not held in a plain table. GetCote(n) loads dimension n into gCoteBlock.current,
// so it must run before c is read.
void ExpectCote(int32_t n, const fixtures::CoteDesc& d, bool binary, bool version5, bool extra)
{
    SCOPED_TRACE("dimension " + std::to_string(n));
    GetCote(n);
    const CoteRecord& c = gCoteBlock.current;
    EXPECT_EQ(c.kind, d.kind);
    EXPECT_EQ(c.status, d.status);
    EXPECT_FLOAT_EQ(c.value, d.offset);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(c.x[k], d.x[static_cast<size_t>(k)]);
        EXPECT_FLOAT_EQ(c.y[k], d.y[static_cast<size_t>(k)]);
    }
    EXPECT_EQ(c.style, d.style);
    EXPECT_EQ(c.attach1Elem, d.attach[0]);
    EXPECT_EQ(c.attach1Vertex, d.attach[1]);
    EXPECT_EQ(c.attach2Elem, d.attach[2]);
    EXPECT_EQ(c.attach2Vertex, d.attach[3]);
    // Sizes below 0.001 are read as 1.0: a size of 0 gives factor 1.0, while 1.5 stays 1.5.
    EXPECT_FLOAT_EQ(c.sizeFactor, d.size < 0.001f ? 1.0f : d.size);
    EXPECT_EQ(c.decimals, d.precision);
    EXPECT_EQ(c.emphasis, d.bold);
    // The text layout only carries the reserve word beyond the shared fields, so nothing more is
    // checked for it.
    if (!binary) {
        EXPECT_EQ(c.reserve, d.further);
        return;
    }
    EXPECT_EQ(c.view, d.view);
    EXPECT_EQ(c.symbol, d.side[0]);
    EXPECT_EQ(c.frame, d.side[1]);
    // Only version-5 files carry the four dimension texts. Older ones must leave every text length
    // at 0.
    if (version5) {
        EXPECT_EQ(Field(c.text1, static_cast<size_t>(c.text1Length)), d.textA);
        EXPECT_EQ(Field(c.text2, static_cast<size_t>(c.text2Length)), d.textB);
        EXPECT_EQ(Field(c.text3, static_cast<size_t>(c.text3Length)), d.textC);
        EXPECT_EQ(Field(c.text4, static_cast<size_t>(c.text4Length)), d.textD);
    } else {
        EXPECT_EQ(c.text1Length + c.text2Length + c.text3Length + c.text4Length, 0);
    }
    if (extra) {
        EXPECT_EQ(c.movedText, d.extraWords[0]);
        int32_t bits;
        // The second Y offset holds the raw word from the file, so its bits are compared as an int
        // rather than as a float.
        std::memcpy(&bits, &c.secondOffsetY, 4);
        EXPECT_EQ(bits, d.extraWords[4]);
    }
}

// Bloc members are (kind, index) pairs, and bloc numbers and member positions start at 1. Images
// are loaded one at a time into gImageArea.current by GetImage.
void ExpectBlocsAndImages(const PlanDesc& p)
{
    ASSERT_EQ(gBlocTable.count, static_cast<int32_t>(p.blocs.size()));
    for (size_t b = 0; b < p.blocs.size(); ++b) {
        int32_t n = static_cast<int32_t>(b) + 1;
        ASSERT_EQ(gBlocTable.memberCount[n], static_cast<int32_t>(p.blocs[b].members.size()));
        for (size_t k = 0; k < p.blocs[b].members.size(); ++k) {
            EXPECT_EQ(gBlocTable.memberKind[n][k + 1], p.blocs[b].members[k].first);
            EXPECT_EQ(gBlocTable.memberIndex[n][k + 1], p.blocs[b].members[k].second);
        }
    }
    ASSERT_EQ(gImageArea.count, static_cast<int32_t>(p.images.size()));
    for (size_t i = 0; i < p.images.size(); ++i) {
        GetImage(static_cast<int32_t>(i) + 1);
        const ImageRecord& r = gImageArea.current;
        const fixtures::ImageDesc& d = p.images[i];
        EXPECT_EQ(Field(r.fileName, kImageNameChars), Padded(d.name, kImageNameChars));
        EXPECT_EQ(r.calque, d.calque);
        EXPECT_EQ(r.frameFlag, d.frame);
        EXPECT_EQ(r.state, d.state);
        EXPECT_FLOAT_EQ(r.x1, d.x1);
        EXPECT_FLOAT_EQ(r.y1, d.y1);
        EXPECT_FLOAT_EQ(r.x2, d.x2);
        EXPECT_FLOAT_EQ(r.y2, d.y2);
    }
}

// Checks the title fields that both layouts carry. The logo path is compared over its stored
// length rather than a padded width.
void ExpectTitles(const PlanDesc& p)
{
    const CartoucheFields& c = gCartoucheFields;
    EXPECT_EQ(Field(c.designation1, 40), Padded(p.designation1, 40));
    EXPECT_EQ(Field(c.designation2, 40), Padded(p.designation2, 40));
    EXPECT_EQ(Field(gPlanIdentity.clientName, 40), Padded(p.client, 40));
    EXPECT_EQ(Field(gPlanIdentity.titleField2, 40), Padded(p.site, 40));
    EXPECT_EQ(Field(gPlanIdentity.drawer, 16), Padded(p.drawnBy, 16));
    EXPECT_EQ(Field(gPlanIdentity.titleField16, 16), Padded(p.checkedBy, 16));
    EXPECT_EQ(Field(c.creationDate, 6), Padded(p.creationDate, 6));
    EXPECT_EQ(Field(c.modificationDate, 8), Padded(p.modificationDate, 8));
    EXPECT_EQ(c.planIndex[0], p.planIndex[0]);
    EXPECT_EQ(Field(c.planNumber, 4), Padded(p.planNumber, 4));
    EXPECT_EQ(Field(c.logoPath, static_cast<size_t>(c.logoPathLength)), p.logo);
}

void ExpectDrawingState(const PlanDesc& p)
{
    EXPECT_EQ(gPlanSettings.drawingLanguage, p.language);
    EXPECT_EQ(gPlanSettings.paperFormat, p.paperFormat);
    EXPECT_EQ(gPlanSettings.scale, p.scale);
    EXPECT_FLOAT_EQ(gPlanSettings.currentScale, p.scaleFactor);
    // The scale factor is expected in both the current scale and its copy.
    EXPECT_FLOAT_EQ(gPlanSettings.currentScaleCopy, p.scaleFactor);
    EXPECT_EQ(gPlanSettings.titleBlockType, p.titleType);
    EXPECT_EQ(Field(gPlanSettings.unit, 2), Padded(p.unit, 2));
    EXPECT_EQ(gCoteBlock.precision, p.precision);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(gPlanState.word[k + 1], p.stateWords1to5[static_cast<size_t>(k)]);
    EXPECT_EQ(gPlanState.word[6], p.stateWord6);
    EXPECT_EQ(gPlanState.word[7], p.stateWord7);
    EXPECT_EQ(gCoteBlock.associative, p.assocDims);
    EXPECT_EQ(gCoteBlock.extensionLines, p.dimWord);
    EXPECT_EQ(gPlanIdentity.planKind, p.planKind);
    EXPECT_FLOAT_EQ(gPlanSettings.customSheetWidth, p.customWidth);
    EXPECT_FLOAT_EQ(gPlanSettings.customSheetHeight, p.customHeight);
    EXPECT_FLOAT_EQ(gCoteBlock.textHeight, p.dimTextSize);
    EXPECT_EQ(gPlanFlags.usPaper, p.usPaper);
    EXPECT_EQ(gCartoucheFields.titleBlockWord, p.cartoucheWord);
    EXPECT_FLOAT_EQ(gGeneratorState.colisMoveX, p.moveReals[0]);
    EXPECT_FLOAT_EQ(gGeneratorState.colisMoveY, p.moveReals[1]);
}

}  // namespace

TEST_F(PlanFileTest, BinaryRoundTripOfEveryRecordKind)
{
    PlanDesc p = fixtures::SamplePlan();
    Read(fixtures::AppendZoneTrailer(fixtures::WritePlanBinary(p), fixtures::SampleZones(), false));
    // The first message is only streamed when the check fails, which is the only case where the
    // log has any entry.
    EXPECT_TRUE(log_.Empty()) << log_.Messages()[0];
    EXPECT_MODEL_CONSISTENT();

    ExpectTitles(p);
    const CartoucheFields& c = gCartoucheFields;
    EXPECT_EQ(Field(c.siteLine2, 40), Padded(p.siteLine2, 40));
    EXPECT_EQ(Field(c.siteLine3, 40), Padded(p.siteLine3, 40));
    EXPECT_EQ(Field(c.clientLine[2], 40), Padded(p.clientLines[2], 40));
    EXPECT_EQ(Field(c.thirdGroup[0], 40), Padded(p.thirdGroup[0], 40));
    EXPECT_EQ(Field(c.steelGrade, 20), Padded(p.steel, 20));
    EXPECT_EQ(Field(gPlanSettings.version, 10), Padded(p.version, 10));
    ExpectDrawingState(p);
    // The proposal number stays 0 after a read; SettingsAdjustments shows that a proposal of 7 in
    // the file is not kept either.
    EXPECT_EQ(gPlanIdentity.proposalNumber, 0);

    EXPECT_EQ(gGeneratorState.settingsWord, p.generatorWord);
    EXPECT_EQ(gPlanState.word[8], p.stateWord8);
    EXPECT_EQ(gPlanState.word[9], p.stateWord9);
    EXPECT_EQ(gPlanIdentity.titleBlockWord, p.identityWord);
    EXPECT_EQ(gCurrentCalque.current, p.currentView);
    EXPECT_EQ(gCoteBlock.zeroTrim, p.suppressZero);
    EXPECT_EQ(gPlanState.word[11], 7);  // 7.9 truncated

    ASSERT_EQ(gElemTable.count, static_cast<int32_t>(p.elems.size()));
    for (size_t e = 0; e < p.elems.size(); ++e) ExpectElem(static_cast<int32_t>(e) + 1, p.elems[e], true);
    ASSERT_EQ(gTexteTable.count, static_cast<int32_t>(p.textes.size()));
    for (size_t t = 0; t < p.textes.size(); ++t) ExpectTexte(static_cast<int32_t>(t) + 1, p.textes[t], true);
    ASSERT_EQ(gCoteBlock.count, static_cast<int32_t>(p.cotes.size()));
    for (size_t d = 0; d < p.cotes.size(); ++d)
        ExpectCote(static_cast<int32_t>(d) + 1, p.cotes[d], true, true, true);
    ExpectBlocsAndImages(p);

    // Tagged sections.
    for (int32_t k = 1; k <= 22; ++k) EXPECT_EQ(gPhaseCouleurTable.entry[k], 29 + k);
    ASSERT_EQ(gCalqueTable.count, 2);
    EXPECT_EQ(Field(gCalqueTable.name[2], 20), Padded("Ouvertures", 20));
    EXPECT_EQ(Field(gCalqueTable.title1[1], 40), Padded(p.calques[0].title1, 40));
    EXPECT_EQ(Field(gCalqueTable.code2[1], 2), "PC");
    EXPECT_EQ(gCalqueTable.titleOption[1], 1);
    EXPECT_FLOAT_EQ(gCalqueTable.scale[2], 100.0f);
    EXPECT_EQ(gCalqueTable.paperFormat[2], 4);
    EXPECT_EQ(gCalqueTable.unlisted[2], 0);
    EXPECT_FLOAT_EQ(gVueTable.originX[2], 100.0f);
    EXPECT_FLOAT_EQ(gVueTable.originY[2], 200.0f);
    // The second unit is compared as two raw bytes rather than as a string.
    EXPECT_EQ(std::memcmp(gCoteBlock.secondUnit, "\x34\x12", 2), 0);
    EXPECT_EQ(gPlanState.word[12], 21);
    EXPECT_EQ(gPlanState.word[15], 24);
    // The cartouche format path for the plan is stored padded to 255 chars.
    EXPECT_EQ(gCartoucheFormatTable.planEntry[5], Padded("c:\\cart\\a4v", 255));

    // The trailer's zones.
    ASSERT_EQ(ZoneTexteCount(), 2);
    EXPECT_EQ(gZoneTexteList.zones[1]->face, "Times New Roman");
}

TEST_F(PlanFileTest, TextRoundTripInBothListReadings)
{
    PlanDesc p = fixtures::SamplePlan();
    p.zpl = true;
    p.ior = true;
    // Long lists that wrap: more than 100 vertices and block members.
    fixtures::ElemDesc big;
    big.code = "LBET";
    for (int i = 0; i < 130; ++i)
        big.vertices.push_back({float(i), float(2 * i), float(3 * i), i ? 2 : 1, 0});
    p.elems.push_back(big);
    fixtures::BlocDesc wide;
    for (int i = 0; i < 120; ++i) wide.members.push_back({1, 1 + i % 5});
    p.blocs.push_back(wide);
    // Reads the same plan twice: once with every layout option off and once with every option on,
    // so both list readings are checked.
    for (const fixtures::TextLayoutOptions& options :
         {fixtures::TextLayoutOptions{false, false, false}, fixtures::TextLayoutOptions{true, true, true}}) {
        SCOPED_TRACE(options.separateLists ? "separate lists" : "shared lines");
        Read(fixtures::WritePlanText(p, options));
        EXPECT_TRUE(log_.Empty());
        EXPECT_MODEL_CONSISTENT();
        ExpectTitles(p);
        EXPECT_EQ(Field(gCartoucheFields.steelGrade, 20), Padded("S235JR", 20));
        ExpectDrawingState(p);
        ASSERT_EQ(gElemTable.count, static_cast<int32_t>(p.elems.size()));
        for (size_t e = 0; e < p.elems.size(); ++e)
            ExpectElem(static_cast<int32_t>(e) + 1, p.elems[e], false);
        // Structure codes show with status 2; heights come from the "ZPL" trailer.
        EXPECT_EQ(gElemTable.status[1], 2);
        EXPECT_EQ(gElemTable.status[5], p.elems[4].status);
        // Element 5 is the added 130-vertex element. Its last vertex, i = 129, has a height of 3 *
        // 129 = 387.
        EXPECT_FLOAT_EQ(gElemTable.z[5][130], 3 * 129.0f);
        EXPECT_FLOAT_EQ(gElemTable.z[1][3], 2700.0f);
        EXPECT_EQ(gPlanIdentity.titleBlockWord, 10);  // "IOR"
        ASSERT_EQ(gTexteTable.count, static_cast<int32_t>(p.textes.size()));
        for (size_t t = 0; t < p.textes.size(); ++t)
            ExpectTexte(static_cast<int32_t>(t) + 1, p.textes[t], false);
        ASSERT_EQ(gCoteBlock.count, static_cast<int32_t>(p.cotes.size()));
        for (size_t d = 0; d < p.cotes.size(); ++d) {
            ExpectCote(static_cast<int32_t>(d) + 1, p.cotes[d], false, false, false);
        }
        ExpectBlocsAndImages(p);
        EXPECT_EQ(gCalqueTable.count, 3);  // the text layout brings no calques: the defaults
    }
}

TEST_F(PlanFileTest, TextLayoutAdjustments)
{
    PlanDesc p = fixtures::SamplePlan();
    p.scaleFactor = 0;  // becomes the scale denominator
    p.planKind = 0;     // 0 becomes 1, or 2 / 3 for title-block types 4 / 5
    p.titleType = 4;
    p.dimTextSize = -1;  // becomes 2.5
    p.cotes[0].precision = 0;
    fixtures::ElemDesc empty;  // no vertices: no blank lines, or one, or two
    empty.code = "TFIL";
    p.elems.push_back(empty);
    Read(fixtures::WritePlanText(p));
    // A zero scale factor takes the sample plan's scale denominator, so the current scale reads as
    // 50.
    EXPECT_FLOAT_EQ(gPlanSettings.currentScale, 50.0f);
    // Plan kind 0 with title-block type 4 becomes 2.
    EXPECT_EQ(gPlanIdentity.planKind, 2);
    EXPECT_FLOAT_EQ(gCoteBlock.textHeight, 2.5f);
    // The empty TFIL element still counts as element 5, with no vertices.
    EXPECT_EQ(gElemTable.count, 5);
    EXPECT_EQ(gElemTable.vertexCount[5], 0);

    // A blank precision field takes the plan's dimension precision; bad numbers give status 0.
    std::string text = fixtures::WritePlanText(p);
    // Finds the first dimension line by its leading fields, then steps back to the start of that
    // line.
    size_t cote = text.find("    1    1    500.00");
    ASSERT_NE(cote, std::string::npos);
    cote = text.rfind('\n', cote) + 1;
    size_t lineEnd = text.find('\n', cote);
    std::string line = text.substr(cote, lineEnd - cote);
    std::string blankPrecision = line;
    // Columns 135 and 136 hold the precision field; blanking them should give the plan's dimension
    // precision.
    blankPrecision.replace(135, 2, "  ");
    std::string badNumber = line;
    // Column 12 lies inside a number field, so an 'x' there makes that number unreadable.
    badNumber[12] = 'x';
    for (const auto& [variant, status, decimals] :
         {std::tuple{blankPrecision, 1, p.precision}, std::tuple{badNumber, 0, -99}}) {
        std::string damaged = text;
        damaged.replace(cote, line.size(), variant);
        Read(damaged);
        // Both damaged lines still count as dimensions, so the count stays 2.
        EXPECT_EQ(gCoteBlock.count, 2);
        GetCote(1);
        EXPECT_EQ(gCoteBlock.current.status, status);
        if (decimals != -99) {
            EXPECT_EQ(gCoteBlock.current.decimals, decimals);
        }
    }
}

TEST_F(PlanFileTest, SectionsOutOfOrderAreNotApplied)
{
    PlanDesc p = fixtures::SamplePlan();
    p.phaseColours.reset();
    p.infoCalq = false;
    p.moye.reset();
    p.cart.reset();
    p.onlyGivenSections = true;
    // "INFOCOTE" alone: read as the expected "ICOULPHA" tag and passed, then its body taken as tags.
    Read(fixtures::WritePlanBinary(p));
    EXPECT_TRUE(log_.Empty());
    GetCote(1);
    // The INFOCOTE body was not applied, so moved text keeps 0.
    EXPECT_EQ(gCoteBlock.current.movedText, 0);
    EXPECT_EQ(gPhaseCouleurTable.entry[1], 2);  // the built-in colours stay

    // A file that ends right after its pictures loads with success.
    p.infoCote = false;
    Read(fixtures::WritePlanBinary(p));
    EXPECT_TRUE(log_.Empty());
    EXPECT_EQ(gImageArea.count, 1);
    EXPECT_EQ(gPhaseCouleurTable.entry[1], 2);
}

TEST_F(PlanFileTest, SettingsAdjustments)
{
    PlanDesc p = fixtures::SamplePlan();
    p.steel = "";
    p.logo = "";
    p.paperFormat = 99;
    p.customWidth = 840;
    p.scaleFactor = 50;
    p.currentView = 3;  // not below the calque count: back to 0
    p.calques.push_back(p.calques[0]);
    p.proposal = 7;
    // Setting an install root lets the default logo path be built from it, as the next checks
    // expect.
    gFolderRecord.installRoot = "/opt/demo";
    Read(fixtures::WritePlanBinary(p));
    // An empty steel grade falls back to "S235JR".
    EXPECT_EQ(Field(gCartoucheFields.steelGrade, 20), Padded("S235JR", 20));
    std::string logo = "/opt/demo\\talv\\symb\\logos\\logobramalex";
    EXPECT_EQ(Field(gCartoucheFields.logoPath, static_cast<size_t>(gCartoucheFields.logoPathLength)), logo);
    // Paper format 99 takes the custom width divided by the scale factor: 840 / 50 = 16.8.
    EXPECT_FLOAT_EQ(gPlanFlags.sheetWidth, 16.8f);
    EXPECT_EQ(gCurrentCalque.current, 0);
    EXPECT_EQ(gPlanIdentity.proposalNumber, 0);

    p.currentView = 2;  // the phased display
    p.scaleFactor = 0;  // a zero scale factor falls back on the scale denominator
    p.scale = 100;
    Read(fixtures::WritePlanBinary(p));
    EXPECT_EQ(gPlanFlags.phasedDisplay, 1);
    // With a scale factor of 0, the width is divided by the scale denominator instead: 840 / 100 =
    // 8.4.
    EXPECT_FLOAT_EQ(gPlanFlags.sheetWidth, 8.4f);
    // The install root is a global, so it is cleared so later tests start without it.
    gFolderRecord.installRoot.clear();
}

TEST_F(PlanFileTest, VersionZeroDimensionsHaveNoTexts)
{
    PlanDesc p = fixtures::SamplePlan();
    // A version string below 5 makes the dimensions read without texts, while their extra words
    // still read.
    p.version = "4.20";
    Read(fixtures::WritePlanBinary(p));
    EXPECT_TRUE(log_.Empty());
    ASSERT_EQ(gCoteBlock.count, 2);
    ExpectCote(1, p.cotes[0], true, false, true);
    ExpectCote(2, p.cotes[1], true, false, true);
    EXPECT_EQ(gTexteTable.count, 2);  // the texts after the dimensions still read
}

TEST_F(PlanFileTest, StudyAndCellFromTheFileName)
{
    struct Case {
        const char* name;
        int32_t study, cell;
    };
    // The study number is 6 digits after a "b" or "B", and the cell number is 2 or 3 digits after
    // the underscore. All zeros gives 0 and 0. Any other first letter, or 7 study digits, leaves
    // both values unchanged.
    const Case cases[] = {{"b123456_07.krd", 123456, 7},
                          {"B123456_107.krd", 123456, 107},
                          {"B000000_07.krd", 0, 0},
                          {"x123456_07.krd", -1, -1},
                          {"b1234567_07.krd", -1, -1}};
    std::string bytes = fixtures::WritePlanBinary(fixtures::SamplePlan());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both numbers are set to -1 before each read, so a name that does not parse shows as -1.
        gPlanIdentity.studyNumber = -1;
        gPlanIdentity.cellNumber = -1;
        path_ = (dir_ / c.name).string();
        fixtures::WriteFile(path_, bytes);
        ReadPlanFile(path_.c_str(), static_cast<int32_t>(path_.size()));
        EXPECT_EQ(gPlanIdentity.studyNumber, c.study);
        EXPECT_EQ(gPlanIdentity.cellNumber, c.cell);
        if (c.cell >= 0) {
            EXPECT_EQ(gPlanSettings.cellOnShow, c.cell);
        }
    }
    gModeRecord.folderMode = 1;
    // In folder mode 1 the name is not parsed, and study and cell both read as 1.
    ReadPlanFile(path_.c_str(), static_cast<int32_t>(path_.size()));
    EXPECT_EQ(gPlanIdentity.studyNumber, 1);
    EXPECT_EQ(gPlanIdentity.cellNumber, 1);
}

TEST_F(PlanFileTest, StudiesListNamesClientAndSite)
{
    fixtures::ScratchDir root("planfile-root");
    // One studies-list record: a 6-digit study number, a 40-char client, a 40-char site, a 16-char
    // drawer, then a trailing number.
    std::string record = "123456" + Padded("Client de l'etude", 40) + Padded("Chantier de l'etude", 40) +
                         Padded("Dessinateur", 16) + "1.000\n";
    fixtures::WriteFile(root / "talv" / "etudes", record);
    gFolderRecord.dataRoot = root.Path().string();
    Read(fixtures::WritePlanBinary(fixtures::SamplePlan()), "b123456_01.krd");
    gFolderRecord.dataRoot.clear();
    // The lookup runs with the study number on show before the name's one is taken.
    gPlanIdentity.studyNumber = 123456;
    gFolderRecord.dataRoot = root.Path().string();
    ReadPlanFile(path_.c_str(), static_cast<int32_t>(path_.size()));
    gFolderRecord.dataRoot.clear();
    EXPECT_EQ(Field(gPlanIdentity.clientName, 40), Padded("Client de l'etude", 40));
    EXPECT_EQ(Field(gPlanIdentity.titleField2, 40), Padded("Chantier de l'etude", 40));
}

TEST_F(PlanFileTest, CellFileNames)
{
    gFolderRecord.dataRoot = "C:\\DATA";
    std::string path;
    int32_t length = 0;
    // Bet_Nom2 pads the study to 6 digits and the cell to 2, under dataRoot\talv\beton; Bet_Nom3
    // pads the cell to 3.
    Bet_Nom2(12, 5, path, length);
    EXPECT_EQ(path, "C:\\DATA\\talv\\beton\\b000012_05.krd");
    EXPECT_EQ(length, static_cast<int32_t>(path.size()));
    Bet_Nom3(12, 5, path, length);
    EXPECT_EQ(path, "C:\\DATA\\talv\\beton\\b000012_005.krd");
    // In folder mode 1, the name is built under the study folder instead, and the call logs a
    // message.
    gModeRecord.folderMode = 1;
    gFolderRecord.studyFolder = "D:\\Dossiers\\E1";
    Bet_Nom2(12, 5, path, length);
    EXPECT_EQ(path, "D:\\Dossiers\\E1\\beton\\b000012_05.krd");
    EXPECT_TRUE(log_.Has("Appel de Bet_Nom2 en gestion par dossier"));
    gFolderRecord.dataRoot.clear();
    gFolderRecord.studyFolder.clear();
}

TEST_F(PlanFileTest, TitlesOfBothLayouts)
{
    PlanDesc p = fixtures::SamplePlan();
    for (bool binary : {true, false}) {
        std::string file = (dir_ / "titres.krd").string();
        fixtures::WriteFile(file, binary ? fixtures::WritePlanBinary(p) : fixtures::WritePlanText(p));
        char d1[40], d2[40];
        // ReadPlanTitres loads only the two designations, and it does so from either layout.
        ReadPlanTitres(file.c_str(), static_cast<int32_t>(file.size()), d1, d2);
        EXPECT_EQ(Field(d1, 40), Padded(p.designation1, 40));
        EXPECT_EQ(Field(d2, 40), Padded(p.designation2, 40));
    }
    // The buffers start with an 'x', so blanks after reading a missing file show that the reader
    // wrote spaces.
    char d1[40] = {'x'}, d2[40] = {'x'};
    ReadPlanTitres("/none/such.krd", 14, d1, d2);
    EXPECT_EQ(Field(d1, 40), std::string(40, ' '));
}

TEST_F(PlanFileTest, NothingReadForNoNameMissingFileOrFilteredView)
{
    std::string missing = (dir_ / "none.krd").string();
    ReadPlanFile(missing.c_str(), static_cast<int32_t>(missing.size()));
    // A zero length makes the reader skip the name entirely.
    ReadPlanFile(missing.c_str(), 0);
    // No file, nothing of its own: the reset sheet, without a creation date.
    EXPECT_EQ(Field(gCartoucheFields.creationDate, 6), std::string(6, ' '));
    EXPECT_TRUE(log_.Empty());
    path_ = (dir_ / "plan.krd").string();
    fixtures::WriteFile(path_, fixtures::WritePlanBinary(fixtures::SamplePlan()));
    // With the view family filter on, reading a valid file loads no elements. The filter is reset
    // straight after so later tests start with it off.
    gModeRecord.viewFamilyFilter = 1;
    ReadPlanFile(path_.c_str(), static_cast<int32_t>(path_.size()));
    gModeRecord.viewFamilyFilter = 0;
    EXPECT_EQ(gElemTable.count, 0);
}
