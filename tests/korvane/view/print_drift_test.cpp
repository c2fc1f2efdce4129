// A demo plan printed by a cairo that writes its pages otherwise once the
// process's check has passed: the job cannot vouch for its spliced page and
// prints it again with cairo alone. That second drawing must give the page a
// fresh process prints, also when the plan printed before left a wide pen
// behind and the plan's title block sets no pen width of its own. Where the
// desktop's numbers take a decimal comma, the check still trusts the splice and
// the title block's scale keeps its point.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/cairo_drift.h"
#include "fixtures/files.h"
#include "fixtures/pdf_tools.h"
#include "korvane/base/records.h"
#include "korvane/graphics/graphics_fixture.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/model/plan_file.h"
#include "korvane/plan/title_labels.h"
#include "korvane/shell/dxf_export.h"
#include "korvane/shell/paper_format.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/view/printer_setup.h"
#include "korvane/view/printing.h"
#include "platform/print/pdf_page_comparison.h"
#include "platform/print/pdf_page_job.h"
#include "platform/print/printer.h"
#include "support/locales.h"
#include "support/test_support.h"

namespace korvane {
namespace {

// The pixels in which two PNG pages differ; -1 when they cannot be compared.
long DifferingPixels(const std::string& a, const std::string& b)
{
    cairo_surface_t* first = cairo_image_surface_create_from_png(a.c_str());
    cairo_surface_t* second = cairo_image_surface_create_from_png(b.c_str());
    long differing = -1;
    const int w = cairo_image_surface_get_width(first), h = cairo_image_surface_get_height(first);
    if (cairo_surface_status(first) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_status(second) == CAIRO_STATUS_SUCCESS && w == cairo_image_surface_get_width(second) &&
        h == cairo_image_surface_get_height(second)) {
        differing = 0;
        for (int y = 0; y < h; ++y) {
            const unsigned char* rowA = cairo_image_surface_get_data(first) +
                                        static_cast<long>(y) * cairo_image_surface_get_stride(first);
            const unsigned char* rowB = cairo_image_surface_get_data(second) +
                                        static_cast<long>(y) * cairo_image_surface_get_stride(second);
            for (int x = 0; x < w; ++x) differing += std::memcmp(rowA + 4 * x, rowB + 4 * x, 3) != 0;
        }
    }
    cairo_surface_destroy(first);
    cairo_surface_destroy(second);
    return differing;
}

// The pen width each drawing of a printed page starts from, before the page
// drawer sets its own: what the drawing before it left.
std::vector<int32_t> gWidthsAtDrawingStart;

int32_t JobNotingWidths(const std::string& documentName, const plat::PrintPageDrawer& draw,
                        const plat::PrintDialogOwner& owner)
{
    return plat::PrintOnePage(
        documentName,
        [&draw](cairo_t* cr, const plat::PrinterPage& page) {
            gWidthsAtDrawingStart.push_back(gPlumeState.widthCode);
            draw(cr, page);
        },
        owner);
}

class PrintDrift : public GraphicsTest {
   protected:
    void TearDown() override
    {
        plat::UsePdfFilePrinter(std::nullopt);
        gPrinterSetup = PrinterSetup{};
        GraphicsTest::TearDown();
    }
    // Opens a demo plan as the viewer does and prints its sheet into a new file;
    // the PDF's path (no file when the print failed).
    std::string OpenAndPrint(const char* plan, const std::string& stem)
    {
        ResetPlan();
        const std::string path =
            (std::filesystem::path(KORVANE_SOURCE_DIR) / "samples/TALV/PLANS" / plan).string();
        ReadPlanFile(path.c_str(), static_cast<int32_t>(path.size()));
        SetFormat(gPlanSettings.paperFormat);
        const std::string pdf = (dir.Path() / (stem + ".pdf")).string();
        std::filesystem::remove(pdf);
        plat::UsePdfFilePrinter(pdf);
        PrintPlan(1, 0);
        return pdf;
    }
    fixtures::ScratchDir dir{"print_drift"};
};

// Each drift's own page is the one cairo alone prints: the process's check
// fails at once with the drift from the start, and the job draws once. With the
// drift coming after the check, the job draws its page twice, the second time
// after a first drawing whose last element set a wide pen.
TEST_F(PrintDrift, APlanPrintedByACairoThatChangesAfterTheCheckIsCairosOwnPage)
{
    constexpr int kDpi = 100;
    const struct {
        const char* cairo;
        drift::FileEdit drift;
    } cases[] = {
        {"as installed", nullptr},
        {"miter limits after the matrix", drift::Rewritten(drift::LimitAfterMatrix)},
        {"miter limits of six significant digits", drift::Rewritten(drift::ShortLimits)},
        {"another matrix factoring", drift::Rewritten(drift::OtherFactoring)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cairo);
        std::string cairos;
        {
            drift::ScopedCairoDrift drifted(c.drift, plat::DriftStart::WithTheProcess);
            EXPECT_EQ(plat::AwaitSplicedPrintingCheck(), c.drift == nullptr);
            cairos = fixtures::PdfToPng(OpenAndPrint("Pot 40x40.KRD", "cairos"), kDpi);
        }
        drift::ScopedCairoDrift drifted(c.drift, plat::DriftStart::AfterTheCheck);
        OpenAndPrint("Tilleuls R+1.KRD", "before");
        PrintPageCallbacks noting;
        noting.job = JobNotingWidths;
        const PrintPageCallbacks previous = SetPrintPageCallbacks(noting);
        gWidthsAtDrawingStart.clear();
        const std::string pdf = OpenAndPrint("Pot 40x40.KRD", "after");
        SetPrintPageCallbacks(previous);
        ASSERT_TRUE(std::filesystem::is_regular_file(pdf));
        if (c.drift != nullptr) {
            ASSERT_EQ(gWidthsAtDrawingStart.size(), 2u) << "the job draws its page again";
            EXPECT_GT(gWidthsAtDrawingStart[1], 0) << "the first drawing leaves a wide pen";
        }
        for (const std::string& stream : plat::PdfStreamTexts(fixtures::ReadFile(pdf)))
            EXPECT_FALSE(plat::HasStrokeMark(stream));
        EXPECT_EQ(DifferingPixels(fixtures::PdfToPng(pdf, kDpi), cairos), 0);
    }
}

// A plan printed and exported where the desktop's numbers take a decimal comma
// (GTK takes LC_NUMERIC from a French desktop's environment): the process's
// check, made under that locale, trusts the splice, so nothing says the print
// fell back on cairo alone; the page is the one printed in the C locale, and
// the title block's scale reads with a point on paper and in the DXF file.
TEST_F(PrintDrift, APlanPrintsThroughTheSpliceWithAPointInItsScaleWhateverTheLocale)
{
    const auto printedScale = [](const std::string& pdf) {
        const std::string text = fixtures::PdfText(pdf);
        const size_t label = text.find("Echelle : 1/");
        if (label == std::string::npos) return "no scale on the page:\n" + text;
        const size_t value = text.find_first_not_of(' ', label + 12);
        return text.substr(value, text.find_first_of(" \n", value) - value);
    };
    const auto exportDxf = [this](const std::string& stem) {
        const std::string dxf = (dir.Path() / (stem + ".dxf")).string();
        EXPECT_EQ(ExportDxf(dxf.c_str(), static_cast<int32_t>(dxf.size())), 1);
        return fixtures::ReadFile(dxf);
    };
    const std::string plain = OpenAndPrint("Tilleuls R+1.KRD", "c");
    const std::string plainDxf = exportDxf("c");
    const std::string scale = ScaleText(gPlanSettings.currentScale);
    ASSERT_NE(scale.find('.'), std::string::npos);
    std::string comma;
    {
        // The process's check is made again under the locale, and again after it.
        drift::ScopedCairoDrift checkedAgain(nullptr, plat::DriftStart::WithTheProcess);
        fixtures::ScopedNumericLocale french("fr_FR.UTF-8");
        if (!french.Taken()) GTEST_SKIP() << "the locale fr_FR.UTF-8 can neither be found nor compiled";
        testing::internal::CaptureStderr();
        comma = OpenAndPrint("Tilleuls R+1.KRD", "fr");
        EXPECT_TRUE(plat::AwaitSplicedPrintingCheck());
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(told.find("Printing with cairo alone"), std::string::npos) << told;
        const std::string dxf = exportDxf("fr");
        EXPECT_NE(dxf.find(scale), std::string::npos);
        EXPECT_EQ(dxf, plainDxf);
    }
    EXPECT_EQ(plat::FirstPageDifference(fixtures::ReadFile(comma), fixtures::ReadFile(plain)), "");
    EXPECT_EQ(printedScale(comma), scale.substr(scale.find_first_not_of(' ')));
}

}  // namespace
}  // namespace korvane
