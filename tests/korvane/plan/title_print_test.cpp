// The demo plans printed to PDF on A3, A4 and A4 upright with their title
// blocks, and exported to DXF: the plan's fields are found in the printed page
// and in the DXF file, which passes the audit. With KORVANE_RENDER_DIR set the
// pages are kept there as PDF and PNG files to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "fixtures/dxf_audit.h"
#include "fixtures/pdf_tools.h"
#include "korvane/graphics/graphics_fixture.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/plan_file.h"
#include "korvane/model/plan_records.h"
#include "korvane/shell/dxf_export.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/view/printer_setup.h"
#include "korvane/view/printing.h"
#include "platform/print/printer.h"
#include "support/test_support.h"

namespace korvane {
namespace {

void SetField(char* field, size_t width, const char* text)
{
    std::memset(field, ' ', width);
    std::memcpy(field, text, std::min(width, std::strlen(text)));
}

class TitlePrint : public GraphicsTest {
   protected:
    void TearDown() override
    {
        plat::UsePdfFilePrinter(std::nullopt);
        gPrinterSetup = PrinterSetup{};
        GraphicsTest::TearDown();
    }
    // Reads a demo plan and gives it the title-block fields of the test.
    void Load(const std::string& plan, int32_t format)
    {
        ResetPlan();
        const std::string name =
            (std::filesystem::path(KORVANE_SOURCE_DIR) / "samples/TALV/PLANS" / plan).string();
        ReadPlanFile(name.c_str(), static_cast<int32_t>(name.size()));
        SetField(gPlanIdentity.clientName, 40, "SCI DU PARC");
        SetField(gPlanIdentity.titleField2, 40, "RESIDENCE LES TILLEULS");
        SetField(gCartoucheFields.designation1, 40, "VOILES NIVEAU 1");
        gPlanIdentity.studyNumber = 240042;
        gPlanIdentity.planKind = 1;
        gPlanSettings.titleBlockType = 0;
        gPlanSettings.drawingLanguage = 1;
        gPlanSettings.cellOnShow = 3;
        gPlanSettings.paperFormat = format;
        gPlanSettings.currentScale = 50.0f;
        gPlanSettings.scaleFactor = 0.002f;
        CalcFormatSize(format, 50.0f, 0, gPlanFlags.sheetWidth, gPlanFlags.sheetHeight);
        gTransfoTable.sheetWidth = gPlanFlags.sheetWidth / 50.0f;
        gTransfoTable.sheetHeight = gPlanFlags.sheetHeight / 50.0f;
        SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
    }
    fixtures::ScratchDir dir{"title_print"};
};

TEST_F(TitlePrint, DemoPlansPrintAndExportWithTheirTitleBlocks)
{
    const char* keep = std::getenv("KORVANE_RENDER_DIR");
    const struct {
        int32_t format;
        const char* name;
        const char* label;  // a label of the block
    } formats[] = {{3, "A3", "Echelle : 1/"}, {4, "A4", "Echelle : 1/"}, {10, "A4V", "Echelle : 1/"}};
    for (const char* plan : {"Tilleuls R+1.KRD", "Pot 40x40.KRD"}) {
        for (const auto& f : formats) {
            SCOPED_TRACE(std::string(plan) + " " + f.name);
            Load(plan, f.format);
            const std::string stem = std::filesystem::path(plan).stem().string() + "-" + f.name;
            const std::string pdf = (keep ? std::filesystem::path(keep) : dir.Path()) / (stem + ".pdf");
            plat::UsePdfFilePrinter(pdf);
            gPrinterSetup.adaptPaper = 1;
            PreparePrinter(f.format, 0);
            PrintPlan(1, 0);
            const std::string text = fixtures::PdfText(pdf);
            for (const char* field :
                 {"SCI DU PARC", "RESIDENCE LES TILLEULS", "VOILES NIVEAU 1", "24/0042", f.label})
                EXPECT_NE(text.find(field), std::string::npos) << field << "\n" << text;
            if (keep) fixtures::PdfToPng(pdf, 60);

            const std::string dxf = (dir.Path() / (stem + ".dxf")).string();
            ASSERT_EQ(ExportDxf(dxf.c_str(), static_cast<int32_t>(dxf.size())), 1);
            const std::string written = fixtures::ReadFile(dxf);
            EXPECT_NE(written.find("CARTOUCHE"), std::string::npos);
            EXPECT_NE(written.find("VOILES NIVEAU 1"), std::string::npos);
            EXPECT_NE(written.find("24/0042"), std::string::npos);
            const fixtures::AuditResult audit = fixtures::EzdxfAudit(dxf);
            EXPECT_TRUE(audit.clean) << audit.output;
        }
    }
}

}  // namespace
}  // namespace korvane
