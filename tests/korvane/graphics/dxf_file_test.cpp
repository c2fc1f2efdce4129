#include "korvane/graphics/dxf_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/dxf_audit.h"
#include "fixtures/dxf_reader.h"
#include "korvane/base/fixed_number.h"
#include "korvane/base/records.h"
#include "support/test_support.h"

using namespace korvane;

namespace {

// The fixed sections for a sheet (plan units) at a scale.
DxfExportFile FixedSections(float width, float height, int scale)
{
    gPlanFlags.sheetWidth = width;
    gPlanFlags.sheetHeight = height;
    gPlanSettings.scaleFactor = 0.1f / static_cast<float>(scale);
    DxfExportFile file;
    WriteDxfHeader(file);
    WriteDxfTables(file);
    WriteDxfBlocks(file);
    return file;
}

void BeginEntities(DxfExportFile& file)
{
    file.Pair(0, "SECTION");
    file.Pair(2, "ENTITIES");
}

void EndEntities(DxfExportFile& file)
{
    file.Pair(0, "ENDSEC");
    file.Pair(0, "EOF");
}

// The entities of the sample drawing, repeated.
void SampleEntities(DxfExportFile& file, int repeat = 1);

// A drawing with one entity of every kind, on table layers and others.
std::string SampleDrawing()
{
    DxfExportFile file = FixedSections(21000.0f, 14850.0f, 50);
    BeginEntities(file);
    SampleEntities(file);
    EndEntities(file);
    return file.Finish();
}

void SampleEntities(DxfExportFile& file, int repeat)
{
    for (int k = 0; k < repeat; ++k) {
        file.WriteLine("MURS", 0, 100.0f, 200.0f, 5100.0f, 200.0f);
        file.WriteLine("CARTOUCHE                 ", 3, 0.0f, 0.0f, 21000.0f, 0.0f);
        file.WriteLineType("AXE", "AXES", 0.0f, 500.0f, 1000.0f, 500.0f);
        file.WriteLineType("TIRET", "POUTRES", 0.0f, 600.0f, 1000.0f, 600.0f);
        file.WriteText("TEXTES", "ROMANT", 250.5f, 300.25f, 125.0f, 90, "Voile \xE9paisseur 20");
        file.WriteText("MATERIEL", "ITALICT", 0.5f, -0.5f, 2.5f, -45, "N 12      ");
        file.WriteCircle("", "POTEAUX", 1000.0f, 1000.0f, 150.0f);
        file.WriteCircle("TIRET", "POINTILLE", 1000.0f, 1000.0f, 300.0f);
        file.WriteArc("", "COTES", 2000.0f, 2000.0f, 50.0f, 0.0f, 90.0f);
        file.WriteArc("AXE", "AXES", 2000.0f, 2000.0f, 80.0f, 270.0f, 45.0f);
        file.WriteLine("ELEMENTS_DIVERS", 0, -10.0f, -20.0f, 12345678.9f, -1234567.8f);
    }
}

// Walls inside an A3 sheet at 1:50, nearly three megabytes of them, so that
// the head goes out before the end, then one line from the origin to (x, y) on
// the layer: the entity that may widen the extents comes last.
void WallsThenOneLine(DxfExportFile& file, float x, float y, std::string_view layer)
{
    gPlanFlags.sheetWidth = 21000.0f;
    gPlanFlags.sheetHeight = 14850.0f;
    gPlanSettings.scaleFactor = 0.002f;
    WriteDxfHeader(file);
    WriteDxfTables(file);
    WriteDxfBlocks(file);
    BeginEntities(file);
    for (int k = 0; k < 30000; ++k)
        file.WriteLine("MURS", 0, 100.0f + static_cast<float>(k % 100), 200.0f, 5100.0f,
                       200.0f + static_cast<float>(k % 50));
    file.WriteLine(layer, 0, 0.0f, 0.0f, x, y);
    EndEntities(file);
}

size_t FilesIn(const std::filesystem::path& folder)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

}  // namespace

TEST(DxfFile, FixedSectionsMatchTheGoldenFileForAnA3SheetAt1To50)
{
    const std::string golden = fixtures::ReadFile(
        std::string(KORVANE_SOURCE_DIR) + "/tests/korvane/graphics/golden/dxf_fixed_sections_a3_1-50.dxf");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(FixedSections(21000.0f, 14850.0f, 50).Finish(), golden);
}

TEST(DxfFile, SheetSizeAndLineTypeLengthsFollowThePlan)
{
    DxfExportFile file = FixedSections(13350.0f, 9450.0f, 100);
    BeginEntities(file);
    EndEntities(file);
    const fixtures::DxfDrawing d = fixtures::ReadDxfStrict(file.Finish());
    ASSERT_TRUE(d.Ok()) << d.ErrorText();
    for (const char* variable : {"$EXTMAX", "$LIMMAX"}) {
        const auto values = d.HeaderVariable(variable);
        ASSERT_GE(values.size(), 2u);
        EXPECT_EQ(values[0].value, "  13350.00") << variable;
        EXPECT_EQ(values[1].value, "   9450.00") << variable;
    }
    const fixtures::DxfTable* lineTypes = d.Table("LTYPE");
    ASSERT_NE(lineTypes, nullptr);
    ASSERT_EQ(lineTypes->entries.size(), 3u);
    const fixtures::DxfEntity& tiret = lineTypes->entries[1];
    EXPECT_EQ(tiret.Text(40), "     10.00");
    EXPECT_EQ(tiret.Text(49, 0), "      7.00");
    EXPECT_EQ(tiret.Text(49, 1), "     -3.00");
    const fixtures::DxfEntity& axe = lineTypes->entries[2];
    EXPECT_EQ(axe.Text(40), "     35.00");
    EXPECT_EQ(axe.Text(49, 0), "     27.50");
    EXPECT_EQ(axe.Text(49, 3), "     -2.50");
}

TEST(DxfFile, AScaleFactorOfZeroWritesTheLineTypesAtFullSize)
{
    gPlanFlags.sheetWidth = 420.0f;
    gPlanFlags.sheetHeight = 297.0f;
    gPlanSettings.scaleFactor = 0.0f;
    DxfExportFile file;
    WriteDxfTables(file);
    EXPECT_NE(file.Contents().find(" 40\r\n       .10\r\n 49\r\n       .07\r\n 49\r\n      -.03\r\n"),
              std::string::npos);
}

TEST(DxfFile, EntitiesAsWritten)
{
    const fixtures::DxfDrawing d = fixtures::ReadDxfStrict(SampleDrawing());
    ASSERT_TRUE(d.Ok()) << d.ErrorText();
    ASSERT_EQ(d.entities.size(), 11u);

    const auto lines = d.Entities("LINE");
    ASSERT_EQ(lines.size(), 5u);
    // Colour 0: no colour group; the layer's trailing blanks are not part of its name.
    EXPECT_FALSE(lines[0]->Has(62));
    EXPECT_EQ(lines[0]->Layer(), "MURS");
    EXPECT_EQ(lines[0]->pairs[0].code, 8);
    EXPECT_EQ(lines[0]->Text(10), "    100.00");
    EXPECT_EQ(lines[0]->Text(11), "   5100.00");
    EXPECT_EQ(lines[1]->pairs[0].code, 62);
    EXPECT_EQ(lines[1]->Text(62), "     3");
    EXPECT_EQ(lines[1]->Layer(), "CARTOUCHE");
    EXPECT_EQ(lines[2]->pairs[0].code, 6);
    EXPECT_EQ(lines[2]->Text(6), "AXE");
    EXPECT_FALSE(lines[2]->Has(62));
    // Values too wide for ten characters widen the field.
    EXPECT_EQ(lines[4]->Text(11), "12345679.00");
    EXPECT_EQ(lines[4]->Text(21), "-1234567.80");

    const auto texts = d.Entities("TEXT");
    ASSERT_EQ(texts.size(), 2u);
    std::vector<int> codes;
    for (const auto& p : texts[0]->pairs) codes.push_back(p.code);
    EXPECT_EQ(codes, (std::vector<int>{8, 7, 10, 20, 30, 40, 41, 50, 1}));
    EXPECT_EQ(texts[0]->Text(7), "ROMANT");
    EXPECT_EQ(texts[0]->Text(10), "    250.50");
    EXPECT_EQ(texts[0]->Text(20), "    300.25");
    EXPECT_EQ(texts[0]->Text(30), "0.0");
    EXPECT_EQ(texts[0]->Text(41), "0.84");
    EXPECT_EQ(texts[0]->Text(50), "     90.00");
    EXPECT_EQ(texts[0]->Text(1), "Voile \xE9paisseur 20");  // code-page bytes kept
    EXPECT_EQ(texts[1]->Text(10), "       .50");
    EXPECT_EQ(texts[1]->Text(20), "      -.50");
    EXPECT_EQ(texts[1]->Text(50), "    -45.00");
    EXPECT_EQ(texts[1]->Text(1), "N 12");  // the field's padding is not written

    const auto circles = d.Entities("CIRCLE");
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_FALSE(circles[0]->Has(6));
    EXPECT_EQ(circles[0]->Real(40), 150.0);
    EXPECT_EQ(circles[1]->Text(6), "TIRET");
    const auto arcs = d.Entities("ARC");
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[1]->Text(6), "AXE");
    EXPECT_EQ(arcs[1]->Real(50), 270.0);
    EXPECT_EQ(arcs[1]->Real(51), 45.0);
}

TEST(DxfFile, LayersOutsideTheTableAreDefinedWhenTheFileIsFinished)
{
    const fixtures::DxfDrawing d = fixtures::ReadDxfStrict(SampleDrawing());
    ASSERT_TRUE(d.Ok()) << d.ErrorText();
    const auto layers = d.EntryNames("LAYER");
    ASSERT_EQ(layers.size(), 15u);
    EXPECT_EQ(layers.back(), "ELEMENTS_DIVERS");
    EXPECT_EQ(d.Table("LAYER")->maxCount, 15);
}

TEST(DxfFile, ControlCharactersAndEmptyLayerNamesCannotBreakTheFile)
{
    DxfExportFile file = FixedSections(420.0f, 297.0f, 1);
    BeginEntities(file);
    file.WriteText("TEXTES", "STANDARD", 1.0f, 2.0f, 3.0f, 0, std::string_view("A\r\nB\tC\0D\x1f", 9));
    file.WriteLine("", 0, 0.0f, 0.0f, 1.0f, 1.0f);
    file.WriteLine("    ", 5, 0.0f, 0.0f, 1.0f, 1.0f);
    EndEntities(file);
    const fixtures::DxfDrawing d = fixtures::ReadDxfStrict(file.Finish());
    ASSERT_TRUE(d.Ok()) << d.ErrorText();
    ASSERT_EQ(d.entities.size(), 3u);
    EXPECT_EQ(d.entities[0].Text(1), "A  B C D");
    EXPECT_EQ(d.entities[1].Layer(), "0");
    EXPECT_EQ(d.entities[2].Layer(), "0");
    EXPECT_EQ(d.EntryNames("LAYER").size(), 14u);
}

// The reals of LINE entities, most of them repeated (a polyline's ends, a few
// rows), some new and many sharing a slot of the lines kept for repeats (signed
// zeros, neighbouring floats, values that need more than ten characters), read
// as the number writer writes them; a layer name of any length is written whole.
TEST(DxfFile, LineRealsReadAsTheNumberWriterWritesThem)
{
    std::vector<float> reals = {0.0f, -0.0f, 0.004f, -0.005f, 0.015f, 1.0f, 1.0e9f, -3.4e38f, 8388607.5f};
    for (int k = 0; k < 3000; ++k) {
        const float x = 40000.0f + 4.0f * static_cast<float>(k);
        reals.push_back(x);
        reals.push_back(std::nextafter(x, 0.0f));
        reals.push_back(static_cast<float>(k % 7) * 150.0f + 0.125f);
        const float tie = static_cast<float>(k) * 0.37f + 0.005f;  // near a rounding boundary
        reals.insert(reals.end(), {std::nextafter(tie, 0.0f), tie, std::nextafter(tie, 1.0e9f)});
    }
    const std::string longLayer(80, 'L');
    DxfExportFile file = FixedSections(420.0f, 297.0f, 1);
    BeginEntities(file);
    for (size_t k = 0; k + 3 < reals.size(); ++k)
        file.WriteLine(k % 500 == 0 ? std::string_view(longLayer) : std::string_view("MURS"), 0, reals[k],
                       reals[k + 1], reals[k + 2], reals[k + 3]);
    EndEntities(file);
    const fixtures::DxfDrawing d = fixtures::ReadDxfStrict(file.Finish());
    ASSERT_TRUE(d.Ok()) << d.ErrorText();
    ASSERT_EQ(d.entities.size(), reals.size() - 3);
    const auto written = [](float value) {
        std::string line;
        AppendFixed(line, value, 10, 2);
        return line;
    };
    for (size_t k = 0; k < d.entities.size(); ++k) {
        const fixtures::DxfEntity& e = d.entities[k];
        EXPECT_EQ(e.Layer(), k % 500 == 0 ? longLayer : "MURS") << k;
        EXPECT_EQ(e.Text(10), written(reals[k])) << k;
        EXPECT_EQ(e.Text(20), written(reals[k + 1])) << k;
        EXPECT_EQ(e.Text(11), written(reals[k + 2])) << k;
        EXPECT_EQ(e.Text(21), written(reals[k + 3])) << k;
    }
}

TEST(DxfFile, TheStrictReaderCatchesBrokenFiles)
{
    const std::string good = SampleDrawing();
    struct Case {
        const char* what;
        std::string text;
    };
    std::string lf = good;
    lf.replace(lf.find("\r\n"), 2, "\n");
    std::string wideCode = good;
    wideCode.replace(wideCode.find(" 10\r\n"), 5, "10\r\n");
    std::string asterisks = good;
    asterisks.replace(asterisks.find("    100.00"), 10, "**********");
    std::string badLayer = good;
    badLayer.replace(badLayer.find("  8\r\nMURS\r\n"), 11, "  8\r\nMUR\r\n");
    std::string noEof = good.substr(0, good.size() - std::string("  0\r\nEOF\r\n").size());
    std::string oddLines = good + "  0\r\n";
    const Case cases[] = {{"LF alone", lf},         {"two-character code", wideCode},
                          {"asterisks", asterisks}, {"undefined layer", badLayer},
                          {"no EOF", noEof},        {"odd line count", oddLines}};
    for (const Case& c : cases) EXPECT_FALSE(fixtures::ReadDxfStrict(c.text).Ok()) << c.what;
}

TEST(DxfFile, EzdxfAuditFindsNoErrors)
{
    fixtures::ScratchDir dir("dxf_file_audit");
    const auto path = dir / "SAMPLE.DXF";
    fixtures::WriteFile(path, SampleDrawing());
    const fixtures::AuditResult audit = fixtures::EzdxfAudit(path.string());
    EXPECT_TRUE(audit.clean) << audit.output;

    // The audit does see a number lost to asterisks.
    std::string broken = SampleDrawing();
    broken.replace(broken.find("    100.00"), 10, "**********");
    fixtures::WriteFile(path, broken);
    EXPECT_FALSE(fixtures::EzdxfAudit(path.string()).clean);
}

// Texts are written without the blanks that pad the plan's fixed-width fields
// (a text of blanks only is not written), and the header's extents cover every
// entity: the sheet, widened to lines, circles, arcs and texts past it, whether
// the file is kept in memory or streamed in chunks.
TEST(DxfFile, TextsLoseTheirPaddingAndTheExtentsCoverEveryEntity)
{
    fixtures::ScratchDir dir("dxf_extents");
    const auto entities = [](DxfExportFile& file, int repeat) {
        BeginEntities(file);
        for (int k = 0; k < repeat; ++k) {
            file.WriteLine("MURS", 0, 100.0f, 200.0f, 41006.0f, 200.0f);
            file.WriteText("CARTOUCHE", "STANDARD", 1000.0f, 1000.0f, 100.0f, 0, "J. MARTIN       ");
            file.WriteText("CARTOUCHE", "STANDARD", 1000.0f, 2000.0f, 100.0f, 0, "                ");
            file.WriteText("TEXTES", "STANDARD", 20000.0f, 14800.0f, 100.0f, 90, "A\\U+0141C");
            file.WriteCircle("", "POTEAUX", -100.0f, 50.0f, 20.0f);
            file.WriteArc("", "COTES", 500.0f, -300.0f, 50.0f, 0.0f, 90.0f);
            file.WriteLine("MURS", 0, std::nanf(""), 0.0f, 10.0f, 10.0f);
        }
        EndEntities(file);
    };
    DxfExportFile memory = FixedSections(21000.0f, 14850.0f, 50);
    entities(memory, 1);
    const fixtures::DxfDrawing d = fixtures::ReadDxfStrict(memory.Finish());
    ASSERT_TRUE(d.Ok()) << d.ErrorText();
    const auto texts = d.Entities("TEXT");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Text(1), "J. MARTIN");
    const auto extMin = d.HeaderVariable("$EXTMIN"), extMax = d.HeaderVariable("$EXTMAX");
    ASSERT_GE(extMin.size(), 2u);
    ASSERT_GE(extMax.size(), 2u);
    EXPECT_EQ(extMin[0].value, "   -120.00");  // the circle's left
    EXPECT_EQ(extMin[1].value, "   -350.00");  // the arc's circle's foot
    EXPECT_EQ(extMax[0].value, "  41006.00");
    // The turned text stands up from its point, three letters high (one written "\U+0141").
    EXPECT_EQ(extMax[1].value, "  15052.00");
    // The limits stay the sheet's.
    EXPECT_EQ(d.HeaderVariable("$LIMMAX")[0].value, "  21000.00");

    // Streamed in chunks with a complete LAYER table, the same bytes.
    const std::string path = (dir / "WIDE.DXF").string();
    DxfExportFile streamed;
    ASSERT_TRUE(streamed.StreamTo(path));
    WriteDxfHeader(streamed);
    WriteDxfTables(streamed);
    WriteDxfBlocks(streamed);
    entities(streamed, 3000);
    ASSERT_TRUE(streamed.Commit());
    DxfExportFile large = FixedSections(21000.0f, 14850.0f, 50);
    entities(large, 3000);
    EXPECT_EQ(fixtures::ReadFile(path), large.Finish());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    const fixtures::AuditResult audit = fixtures::EzdxfAudit(path);
    EXPECT_TRUE(audit.clean) << audit.output;
}

// A streamed file holds the same bytes as one built in memory, whether its
// LAYER table is complete or has to be completed once the entities are known,
// and whatever the number of chunks it took; nothing else is left beside it.
TEST(DxfFile, AStreamedFileHoldsWhatTheFileInMemoryHolds)
{
    fixtures::ScratchDir dir("dxf_stream");
    struct Case {
        const char* name;
        int repeat;
        bool otherLayer;
    };
    for (const Case& c :
         {Case{"SMALL.DXF", 1, true}, Case{"LARGE.DXF", 9000, true}, Case{"TABLE.DXF", 9000, false}}) {
        SCOPED_TRACE(c.name);
        // With the sample's entities one layer is missing from the table; with
        // walls alone the table is complete.
        const auto entities = [&](DxfExportFile& file) {
            BeginEntities(file);
            if (c.otherLayer)
                SampleEntities(file, c.repeat);
            else
                for (int k = 0; k < c.repeat * 11; ++k) file.WriteLine("MURS", 0, 1.0f, 2.0f, 3.0f, 4.0f);
            EndEntities(file);
        };
        DxfExportFile memory = FixedSections(21000.0f, 14850.0f, 50);
        entities(memory);
        const std::string path = (dir / c.name).string();
        DxfExportFile streamed;
        ASSERT_TRUE(streamed.StreamTo(path));
        WriteDxfHeader(streamed);
        WriteDxfTables(streamed);
        WriteDxfBlocks(streamed);
        entities(streamed);
        if (c.repeat > 1) EXPECT_LT(streamed.Contents().size(), size_t{2} << 20);  // chunks went out
        EXPECT_FALSE(std::filesystem::exists(path));                               // not before the end
        ASSERT_TRUE(streamed.Commit());
        EXPECT_EQ(fixtures::ReadFile(path), memory.Finish());
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
    const fixtures::DxfDrawing d = fixtures::ReadDxfStrict(fixtures::ReadFile((dir / "LARGE.DXF").string()));
    EXPECT_TRUE(d.Ok()) << d.ErrorText();
    EXPECT_EQ(d.Table("LAYER")->maxCount, 15);
    EXPECT_EQ(
        fixtures::ReadDxfStrict(fixtures::ReadFile((dir / "TABLE.DXF").string())).Table("LAYER")->maxCount,
        14);

    // A file that cannot be made says why and leaves nothing.
    DxfExportFile missing;
    EXPECT_FALSE(missing.StreamTo((dir / "absent" / "B12.DXF").string()));
    EXPECT_EQ(missing.Error(), ENOENT);
    EXPECT_FALSE(missing.Commit());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
}

// The header's extents are numbers with two decimals and a 0 before the point,
// in fields of ten characters, so that the extents widened by an entity after
// the head went out are written over them in place: one temporary file, no
// byte read back, the bytes of the file built in memory. Only a number too
// wide for its field, or a layer missing from the LAYER table, moves the rest
// of the file: a second file then takes the completed head and the rest.
TEST(DxfFile, TheExtentsWidenedAfterTheHeadWentOutAreWrittenInPlace)
{
    using Call = fixtures::ReplacingFileCalls::Call;
    fixtures::ScratchDir dir("dxf_extents_in_place");
    struct Case {
        const char* what;
        float x, y;
        const char* layer;
        bool widened, moved;
        const char* extents;  // $EXTMIN's x and y, $EXTMAX's x and y, each right-adjusted in ten characters
    };
    const Case cases[] = {
        {"inside the sheet", 100.0f, 100.0f, "MURS", false, false, "0.00 0.00 21000.00 14850.00"},
        {"past the sheet", 41006.5f, 0.25f, "MURS", true, false, "0.00 0.00 41006.50 14850.00"},
        {"below and left of it", -0.5f, -12.0f, "MURS", true, false, "-0.50 -12.00 21000.00 14850.00"},
        {"too far for the fields", 12345678.9f, 0.0f, "MURS", true, true, "0.00 0.00 12345679.00 14850.00"},
        {"on a layer the table lacks", 100.0f, 100.0f, "DIVERS", false, true, "0.00 0.00 21000.00 14850.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DxfExportFile memory;
        WallsThenOneLine(memory, c.x, c.y, c.layer);
        const std::string path = (dir / "PLAN.DXF").string();
        fixtures::ReplacingFileCalls calls;
        DxfExportFile streamed;
        ASSERT_TRUE(streamed.StreamTo(path));
        WallsThenOneLine(streamed, c.x, c.y, c.layer);
        ASSERT_TRUE(streamed.Commit());
        const std::string text = fixtures::ReadFile(path);
        EXPECT_EQ(text, memory.Finish());
        EXPECT_EQ(calls.Count(Call::kCreate), c.moved ? 2 : 1);
        EXPECT_EQ(calls.Count(Call::kReadBack) > 0, c.moved);
        EXPECT_EQ(calls.Count(Call::kWriteAt), c.widened && !c.moved ? 1 : 0);
        if (!c.moved) {
            // Chunks of a megabyte; in place, the extents' lines alone.
            EXPECT_EQ(calls.Count(Call::kWrite), static_cast<int>(text.size() >> 20) + 1);
            EXPECT_EQ(calls.Bytes(Call::kWrite), text.size());
            EXPECT_EQ(calls.Bytes(Call::kWriteAt), c.widened ? 8 * 5 + 2 * 9 + 4 * 12 + 2 * 5 : 0);
        }
        EXPECT_EQ(FilesIn(dir.Path()), 1u);
        const fixtures::DxfDrawing d = fixtures::ReadDxfStrict(text);
        ASSERT_TRUE(d.Ok()) << d.ErrorText();
        const auto extMin = d.HeaderVariable("$EXTMIN"), extMax = d.HeaderVariable("$EXTMAX");
        ASSERT_EQ(extMin.size(), 3u);
        ASSERT_EQ(extMax.size(), 3u);
        std::string written;
        for (const fixtures::DxfPair* value : {&extMin[0], &extMin[1], &extMax[0], &extMax[1]}) {
            EXPECT_GE(value->value.size(), 10u);
            written +=
                (written.empty() ? "" : " ") + value->value.substr(value->value.find_first_not_of(' '));
        }
        EXPECT_EQ(written, c.extents);
        EXPECT_EQ(extMin[2].value, "0.0");
        EXPECT_EQ(extMax[2].value, "0.0");
    }
    const fixtures::AuditResult audit = fixtures::EzdxfAudit((dir / "PLAN.DXF").string());
    EXPECT_TRUE(audit.clean) << audit.output;
}

// A call on the temporary files that fails as on a full disk fails the file
// with the system's reason and leaves the file that was there and nothing
// beside it, whether the extents are written in place or the file again.
TEST(DxfFile, AFailingCallLeavesTheOldFileAndNothingElse)
{
    using Call = fixtures::ReplacingFileCalls::Call;
    fixtures::ScratchDir dir("dxf_failing_call");
    const std::string path = (dir / "PLAN.DXF").string();
    struct Case {
        const char* what;
        Call call;
        int n;
        float x;
    };
    const Case cases[] = {
        {"making the file", Call::kCreate, 1, 41006.0f},
        {"its first chunk", Call::kWrite, 1, 41006.0f},
        {"a chunk after the head", Call::kWrite, 2, 41006.0f},
        {"the extents in place", Call::kWriteAt, 1, 41006.0f},
        {"making the second file", Call::kCreate, 2, 12345678.9f},
        {"reading the first file back", Call::kReadBack, 2, 12345678.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::WriteFile(path, "old");
        fixtures::ReplacingFileCalls calls;
        calls.Fail(c.call, c.n, ENOSPC);
        DxfExportFile file;
        EXPECT_EQ(file.StreamTo(path), c.call != Call::kCreate || c.n != 1);
        WallsThenOneLine(file, c.x, 0.0f, "MURS");
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.Error(), ENOSPC);
        EXPECT_EQ(calls.Count(c.call), c.n);
        EXPECT_EQ(fixtures::ReadFile(path), "old");
        EXPECT_EQ(FilesIn(dir.Path()), 1u);
    }
}
