// The demo plans of texts and dimensions printed to a PDF file (its texts
// found by pdftotext, Cyrillic included) and exported as DXF drawings (read
// back by our parser, audited by ezdxf, the Russian texts as code-page bytes).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "fixtures/dxf_audit.h"
#include "fixtures/dxf_reader.h"
#include "fixtures/pdf_tools.h"
#include "korvane/base/records.h"
#include "korvane/graphics/dxf_file.h"
#include "korvane/graphics/graphics_fixture.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_file.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/view/printer_setup.h"
#include "korvane/view/printing.h"
#include "platform/print/printer.h"
#include "support/test_support.h"

namespace korvane {
namespace {

class TextsCotesOutputTest : public GraphicsTest {
   protected:
    void TearDown() override
    {
        plat::UsePdfFilePrinter(std::nullopt);
        gPrinterSetup = PrinterSetup{};
        gSortieMode = kSortieEcran;
        GraphicsTest::TearDown();
    }
    // Reads a demo plan and shows its whole sheet.
    static void Load(const char* file)
    {
        ResetPlan();
        const std::string name =
            (std::filesystem::path(KORVANE_SOURCE_DIR) / "samples" / "TALV" / "PLANS" / file).string();
        ReadPlanFile(name.c_str(), static_cast<int32_t>(name.size()));
        ASSERT_GT(gElemTable.count, 0);
        gPlanSettings.backgroundColour = 1;
        gPlanSettings.currentScale = 50.0f;
        gPlanSettings.scaleFactor = 0.1f / 50.0f;
        CalcFormatSize(gPlanSettings.paperFormat, 50.0f, 0, gPlanFlags.sheetWidth, gPlanFlags.sheetHeight);
        gTransfoTable.sheetWidth = gPlanFlags.sheetWidth / 50.0f;
        gTransfoTable.sheetHeight = gPlanFlags.sheetHeight / 50.0f;
        SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
    }
    std::string Print()
    {
        const std::string path = (dir.Path() / "plan.pdf").string();
        plat::UsePdfFilePrinter(path);
        gPrinterSetup.adaptPaper = 1;
        PreparePrinter(gPlanSettings.paperFormat, 0);
        PrintPlan(1, 0);
        return fixtures::PdfText(path);
    }
    std::string ExportDxf(const char* name)
    {
        DxfExportFile file;
        WriteDxfHeader(file);
        WriteDxfTables(file);
        WriteDxfBlocks(file);
        file.Pair(0, "SECTION");
        file.Pair(2, "ENTITIES");
        BeginDxfOutput(file);
        DrawPlanObjets(0, 0);
        EndDxfOutput();
        file.Pair(0, "ENDSEC");
        file.Pair(0, "EOF");
        const std::string text = file.Finish();
        fixtures::WriteFile(dir / name, text);
        return text;
    }
    fixtures::ScratchDir dir{"texts_cotes_output"};
};

TEST_F(TextsCotesOutputTest, TheDemoPlanPrintsItsTextsAndDimensions)
{
    Load("Demo textes et cotes.KRD");
    const std::string text = Print();
    for (const char* expected :
         {"TEXTES ET COTES", "Ancre CC", "Cadre 4", "Style 6 Courier", "Angle 180", "Reprise de betonnage",
          "800", "2 HA 250 ml env.", "HSP", "314.2 R100", "R 100", "P12"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // Turned texts come out of pdftotext a character a line: only the level ones are looked for.
    // The label number 2500 (millimetres) is printed in centimetres; the stored text is kept.
    EXPECT_NE(text.find("250"), std::string::npos);
}

TEST_F(TextsCotesOutputTest, ARussianPlanPrintsCyrillic)
{
    Load("Demo textes russes.KRD");
    EXPECT_EQ(gPlanSettings.drawingLanguage, 4);
    const std::string text = Print();
    // "Plan etazha" and "Stena 200 mm" in UTF-8.
    EXPECT_NE(text.find("\xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD \xD1\x8D\xD1\x82\xD0\xB0\xD0\xB6\xD0\xB0"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\xD0\xA1\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0 200"), std::string::npos) << text;
}

TEST_F(TextsCotesOutputTest, TheDemoPlansExportToCleanDxf)
{
    struct Case {
        const char* plan;
        const char* file;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"Demo textes et cotes.KRD",
         "DEMO.DXF",
         {"TEXTES ET COTES", "314.2 R100", " 90.00\xB0", "R 100", "-15"}},
        {"Demo textes russes.KRD", "RUSSE.DXF", {"\xCF\xEB\xE0\xED \xFD\xF2\xE0\xE6\xE0", "6000 \xEC\xEC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        Load(c.plan);
        const std::string dxf = ExportDxf(c.file);
        const fixtures::DxfDrawing d = fixtures::ReadDxfStrict(dxf);
        EXPECT_TRUE(d.Ok()) << d.ErrorText();
        int textes = 0, cotes = 0, arcs = 0;
        std::vector<std::string> found;
        for (const fixtures::DxfEntity& e : d.entities) {
            textes += e.Layer() == "TEXTES";
            cotes += e.Layer() == "COTES";
            arcs += e.type == "ARC" && e.Layer() == "COTES";
        }
        EXPECT_GT(textes, 0);
        EXPECT_GT(cotes, 0);
        // Every expected text stands in a TEXT entity, its bytes as the plan holds them.
        for (const std::string& t : c.texts) EXPECT_NE(dxf.find("\r\n" + t + "\r\n"), std::string::npos) << t;
        if (std::string(c.file) == "DEMO.DXF") {
            EXPECT_GE(arcs, 4);
        }
        const fixtures::AuditResult audit = fixtures::EzdxfAudit((dir / c.file).string());
        EXPECT_TRUE(audit.clean) << audit.output;
    }
}

}  // namespace
}  // namespace korvane
