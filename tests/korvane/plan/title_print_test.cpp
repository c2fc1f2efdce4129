// The demo plans printed to PDF on A3, A4 and A4 upright with their title
// blocks, and exported to DXF: the plan's fields are found in the printed page
// and in the DXF file, which passes the audit. With KORVANE_RENDER_DIR set the
// pages are kept there as PDF and PNG files to be looked at.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fixtures/dxf_audit.h"
#include "fixtures/dxf_reader.h"
#include "fixtures/file_names.h"
#include "fixtures/pdf_tools.h"
#include "korvane/graphics/graphics_fixture.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/plan_file.h"
#include "korvane/model/plan_records.h"
#include "korvane/shell/dxf_export.h"
#include "korvane/shell/plan_list.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/view/printer_setup.h"
#include "korvane/view/printing.h"
#include "platform/files/codepage.h"
#include "platform/gdi/fonts.h"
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
        const std::string name = DemoPlan(plan).string();
        ReadPlanFile(name.c_str(), static_cast<int32_t>(name.size()));
        SetFields(format);
    }
    static std::filesystem::path DemoPlan(const std::string& plan)
    {
        return std::filesystem::path(KORVANE_SOURCE_DIR) / "samples/TALV/PLANS" / plan;
    }
    void SetFields(int32_t format)
    {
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

// Whether the faces of the margin (Arial) and of the study's field (Times New
// Roman) have a glyph for every letter of a UTF-8 text; where they have none,
// the page shows the face's missing-glyph box.
bool FacesDraw(const std::string& utf8)
{
    bool all = true;
    for (const char* face : {"Arial", "Times New Roman"}) {
        cairo_scaled_font_t* font =
            plat::CachedScaledFont(plat::CachedFontFace(face, false, false), 12.0, 1.0, 0.0);
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        if (cairo_scaled_font_text_to_glyphs(font, 0.0, 0.0, utf8.c_str(), -1, &glyphs, &count, nullptr,
                                             nullptr, nullptr) == CAIRO_STATUS_SUCCESS)
            for (int i = 0; i < count; ++i) all = all && glyphs[i].index != 0;
        cairo_glyph_free(glyphs);
        cairo_scaled_font_destroy(font);
    }
    return all;
}

// A plan opened in a study folder of every kind of name: the plan's path in the
// margin and the study (the folder's name) in the title block print as the
// name's letters, where the faces have them; the DXF export carries them for
// CAD programs to read, in a file that passes the audit.
TEST_F(TitlePrint, APlanPrintsItsFolderAndStudyNamesAsSpelt)
{
    const char* keep = std::getenv("KORVANE_RENDER_DIR");
    const ModeRecord mode = gModeRecord;
    const FolderRecord folders = gFolderRecord;
    int n = 0;
    for (const fixtures::FileNameCase& c : fixtures::FileNameCases()) {
        SCOPED_TRACE(c.shown);
        const std::filesystem::path folder = dir.Path() / c.onDisk;
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(DemoPlan("Pot 40x40.KRD"), folder / "P.KRD");
        const std::string plan = (folder / "P.KRD").string();
        gModeRecord.folderMode = 1;
        gFolderRecord.studyFolder = folder.string() + "/";
        OpenPlan(plan.c_str(), static_cast<int32_t>(plan.size()), -1, 0);
        SetFields(3);

        const std::string stem = "names-" + std::to_string(++n);
        const std::string pdf = (keep ? std::filesystem::path(keep) : dir.Path()) / (stem + ".pdf");
        plat::UsePdfFilePrinter(pdf);
        gPrinterSetup.adaptPaper = 1;
        PreparePrinter(3, 0);
        PrintPlan(1, 0);
        const std::string text = fixtures::PdfText(pdf);
        // The margin's path, and the study's name apart from it.
        size_t times = 0;
        for (size_t at = text.find(c.shown); at != std::string::npos; at = text.find(c.shown, at + 1))
            ++times;
        if (FacesDraw(c.shown)) {
            EXPECT_NE(text.find(c.shown + "/P.KRD"), std::string::npos) << text;
            EXPECT_EQ(times, 2u) << text;
        }
        if (keep) fixtures::PdfToPng(pdf, 60);

        const std::string dxf = (dir.Path() / (stem + ".dxf")).string();
        ASSERT_EQ(ExportDxf(dxf.c_str(), static_cast<int32_t>(dxf.size())), 1);
        bool margin = false, study = false;
        const fixtures::DxfDrawing drawing = fixtures::ReadDxfStrict(fixtures::ReadFile(dxf));
        for (const fixtures::DxfEntity* entity : drawing.Entities("TEXT")) {
            const std::string letters = fixtures::DxfTextLetters(entity->Text(1));
            margin = margin || letters == plat::DisplayFileName(plan);
            study = study || letters == c.shown;
        }
        EXPECT_TRUE(margin && study) << fixtures::ReadFile(dxf);
        const fixtures::AuditResult audit = fixtures::EzdxfAudit(dxf);
        EXPECT_TRUE(audit.clean) << audit.output;
    }
    gModeRecord = mode;
    gFolderRecord = folders;
}

// The runs of dark pixels (lengths in pixels) down column x of a PNG page, from row top.
std::vector<int> DarkRunsDown(const std::string& png, int x, int top)
{
    std::vector<int> runs;
    cairo_surface_t* page = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(page) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(page);
        const int w = cairo_image_surface_get_width(page), h = cairo_image_surface_get_height(page);
        const int stride = cairo_image_surface_get_stride(page);
        const unsigned char* data = cairo_image_surface_get_data(page);
        int run = 0;
        for (int y = std::max(top, 0); x >= 0 && x < w && y < h; ++y) {
            uint32_t px;
            std::memcpy(&px, data + y * stride + 4 * x, 4);
            // Dark in every channel: the black and brown rulings, not the red or cyan texts.
            const uint32_t brightest = std::max({(px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF});
            if (brightest < 200) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
    }
    cairo_surface_destroy(page);
    return runs;
}

// Where the first word of a text starts on the page, in points (NaN when the page has no such word).
double WordStart(const std::vector<fixtures::PdfWord>& words, std::string_view text)
{
    for (const fixtures::PdfWord& word : words)
        if (word.text == text) return word.xMin;
    return std::nan("");
}

// The middle of the widest stretch of [from, to] that no word crossing the rows
// below top covers, each word widened by margin on both sides; and the stretch's width.
std::pair<double, double> WidestGapBetweenWords(const std::vector<fixtures::PdfWord>& words, double top,
                                                double from, double to, double margin)
{
    std::vector<std::pair<double, double>> taken;
    for (const fixtures::PdfWord& word : words)
        if (word.yMax > top) taken.emplace_back(word.xMin - margin, word.xMax + margin);
    taken.emplace_back(to, to);
    std::sort(taken.begin(), taken.end());
    double middle = from, widest = 0.0, clear = from;
    for (const auto& [left, right] : taken) {
        const double end = std::min(left, to);
        if (end - clear > widest) {
            widest = end - clear;
            middle = (clear + end) / 2.0;
        }
        clear = std::max(clear, right);
    }
    return {middle, widest};
}

// The standard plan printed with its own title block (the standard corner
// block): its fields on paper, and its pens as wide on paper as their codes
// say: the thick frames of the upper cells (code 5) 1 mm, the rulings (code 0)
// 0.3 mm, whatever the screen shows of them (one pixel each).
TEST_F(TitlePrint, TheStandardPlanPrintsItsCornerBlockWithTruePenWidths)
{
    const char* keep = std::getenv("KORVANE_RENDER_DIR");
    ResetPlan();
    const std::string name =
        (std::filesystem::path(KORVANE_SOURCE_DIR) / "samples/TALV/plansstandards/POT-40x40.KRD").string();
    ReadPlanFile(name.c_str(), static_cast<int32_t>(name.size()));
    SetField(gPlanIdentity.fileName, 255, name.c_str());
    const float scale = gPlanSettings.currentScale;
    ASSERT_GT(scale, 0.0f);
    gPlanSettings.scaleFactor = 0.1f / scale;
    CalcFormatSize(gPlanSettings.paperFormat, scale, 0, gPlanFlags.sheetWidth, gPlanFlags.sheetHeight);
    gTransfoTable.sheetWidth = gPlanFlags.sheetWidth / scale;
    gTransfoTable.sheetHeight = gPlanFlags.sheetHeight / scale;
    SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
    const std::string pdf = (keep ? std::filesystem::path(keep) : dir.Path()) / "POT-40x40-standard.pdf";
    plat::UsePdfFilePrinter(pdf);
    gPrinterSetup.adaptPaper = 1;
    PreparePrinter(gPlanSettings.paperFormat, 0);
    PrintPlan(1, 0);
    const std::string text = fixtures::PdfText(pdf);
    for (const char* field : {"POT-40X40", "POTEAU TYPE 40x40", "DESIGNATION"})
        EXPECT_NE(text.find(field), std::string::npos) << field << "\n" << text;
    // The block places its texts and rulings in paper millimetres from the
    // sheet's right edge, and the page shows the sheet at one scale: two labels
    // of the designation cell, written from 126 and 55 mm, give that scale and
    // where the edge falls on the page.
    const std::vector<fixtures::PdfWord> words = fixtures::PdfWords(pdf);
    const double label = WordStart(words, "DESIGNATION"), remark = WordStart(words, "(SAUF");
    ASSERT_TRUE(std::isfinite(label) && std::isfinite(remark)) << words.size() << " words";
    const double ptPerMm = (remark - label) / (126.0 - 55.0);
    ASSERT_NEAR(ptPerMm, 72.0 / 25.4, 0.2);
    const auto fromRight = [&](double mm) { return label + (126.0 - mm) * ptPerMm; };
    // The rows read run from under the property notice, whose two lines begin at
    // 187 mm just above the cell's frame, to the page's foot; the column is the
    // middle of the widest stretch of the designation cell, inside its thick
    // sides at 130 and 1.5 mm, that no text of those rows crosses.
    double top = 0.0;
    for (const fixtures::PdfWord& word : words)
        if (std::fabs(word.xMin - fromRight(187.0)) < 0.5 * ptPerMm) top = std::max(top, word.yMax);
    ASSERT_GT(top, 0.0);
    const auto [column, width] = WidestGapBetweenWords(words, top, fromRight(130.0) + ptPerMm,
                                                       fromRight(1.5) - ptPerMm, 0.5 * ptPerMm);
    ASSERT_GE(width, 2.0 * ptPerMm);
    // At 254 dots an inch a millimetre is 10 dots: down that column, the thick
    // frame's sides and the thin rulings.
    const std::string png = fixtures::PdfToPng(pdf, 254);
    ASSERT_FALSE(png.empty());
    const double dotsPerPt = 254.0 / 72.0;
    const std::vector<int> runs = DarkRunsDown(png, static_cast<int>(column * dotsPerPt),
                                               static_cast<int>(std::ceil(top * dotsPerPt)) + 1);
    ASSERT_GE(runs.size(), 3u);
    // (A side may take a dot more or less for the smoothing of its edges.)
    const auto thick = [](int r) { return r >= 9 && r <= 12; };
    EXPECT_GE(std::count_if(runs.begin(), runs.end(), thick), 2) << ::testing::PrintToString(runs);
    EXPECT_LE(*std::max_element(runs.begin(), runs.end()), 12) << ::testing::PrintToString(runs);
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](int r) { return r >= 2 && r <= 4; }))
        << ::testing::PrintToString(runs);
}

// A plan without a usable scale prints at 1:1, and its title block says 1:1.
TEST_F(TitlePrint, APlanWithoutAUsableScalePrintsTheScaleItIsDrawnAt)
{
    Load("Tilleuls R+1.KRD", 3);
    gPlanSettings.currentScale = 0.0f;
    gPlanSettings.scaleFactor = 0.1f;
    CalcFormatSize(3, 1.0f, 0, gPlanFlags.sheetWidth, gPlanFlags.sheetHeight);
    gTransfoTable.sheetWidth = gPlanFlags.sheetWidth;
    gTransfoTable.sheetHeight = gPlanFlags.sheetHeight;
    SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
    const std::string pdf = (dir.Path() / "zero.pdf").string();
    plat::UsePdfFilePrinter(pdf);
    gPrinterSetup.adaptPaper = 1;
    PreparePrinter(3, 0);
    PrintPlan(1, 0);
    const std::string text = fixtures::PdfText(pdf);
    const size_t label = text.find("Echelle : 1/");
    ASSERT_NE(label, std::string::npos) << text;
    const size_t value = text.find_first_not_of(' ', label + 12);
    EXPECT_EQ(text.compare(value, 3, "1.0"), 0) << text;
    EXPECT_EQ(text.find(" 0.0"), std::string::npos) << text;
}

}  // namespace
}  // namespace korvane
