// A print job's page is exactly cairo's page, or cairo's own: whatever another
// cairo writes differently, the job gives the page and succeeds, its check of
// the process's cairo tells the drifts a single page cannot, and its own count
// of strokes catches the rest.
#include "platform/print/pdf_page_job.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "fixtures/cairo_drift.h"
#include "platform/gdi/dc.h"
#include "platform/print/pdf_page_back_end.h"
#include "platform/print/pdf_page_comparison.h"

using namespace plat;

namespace {

constexpr int32_t kW = 1200, kH = 800;  // printer pixels
constexpr double kScale = 0.24;         // points per printer pixel

// A plan's page: six hundred walls of alternate pens (each a stroke of its
// own), slanted and level, a clip, and a text that reads like a mark; a group
// page has an operator PDF has not, which cairo draws through a group.
void DrawPlanPage(cairo_t* cr, PdfPageBackEnd* page, bool group)
{
    cairo_scale(cr, kScale, kScale);
    {
        Dc dc(Dc::Kind::Printer, cr, kW, kH, page);
        dc.SetClipRect(GdiRect{40, 40, 1100, 760});
        for (int32_t i = 0; i < 600; ++i) {
            dc.SetPen(DcPen{static_cast<ColorRef>(i % 3 == 0 ? 0x0000FF : 0), 1 + i % 2, false, false});
            const int32_t x = 20 + (i % 40) * 29, y = 20 + (i / 40) * 51;
            dc.MoveTo(x, y);
            dc.LineTo(x + 23, y + (i % 4 == 0 ? 0 : 37));
            dc.LineTo(x + 23, y + 45);
        }
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 40);
    cairo_move_to(cr, 100, 780);
    cairo_show_text(cr, "HAUT 11.5 M q kN (voile) \\ 11.000001 M q");
    if (group) {
        cairo_set_operator(cr, CAIRO_OPERATOR_XOR);
        cairo_rectangle(cr, 300, 300, 200, 100);
        cairo_fill(cr);
    }
}

struct Printed {
    PdfPageResult result;
    std::string file;
};

// The page by a print job into memory; by cairo alone when the output cannot
// be taken back.
Printed Print(bool restartable, bool group)
{
    Printed printed;
    printed.result = WritePdfPage(MemoryPdfOutput(printed.file, restartable), kW * kScale, kH * kScale,
                                  [group](cairo_t* cr, PdfPageBackEnd* page) {
                                      // The process's check runs beside the first spliced page: its
                                      // verdict comes while the page is drawn, before the job vouches.
                                      if (page != nullptr) AwaitSplicedPrintingCheck();
                                      DrawPlanPage(cr, page, group);
                                  });
    return printed;
}

using drift::Rewritten;

TEST(PdfPageJob, EveryDriftOfCairoGivesCairosPageAndASuccessfulPrint)
{
    const auto same = [](const std::string& content) { return content; };
    constexpr DriftStart kWithTheProcess = DriftStart::WithTheProcess,
                         kAfterTheCheck = DriftStart::AfterTheCheck;
    struct Case {
        const char* cairo;
        std::function<std::string(const std::string&)> drift;
        DriftStart start;
        bool checkPasses;  // the process's check trusts the splice
        bool spliced;      // the job's page is the splice's
    } cases[] = {
        {"as installed", nullptr, kWithTheProcess, true, true},
        {"streams written plain", Rewritten(same, true), kWithTheProcess, true, true},
        {"streams packed again", Rewritten(same), kWithTheProcess, true, true},
        {"limit after the matrix", Rewritten(drift::LimitAfterMatrix), kWithTheProcess, false, false},
        {"limits of six significant digits", Rewritten(drift::ShortLimits), kWithTheProcess, false, false},
        {"another matrix factoring", Rewritten(drift::OtherFactoring), kWithTheProcess, false, false},
        {"two decimals", Rewritten(drift::TwoDecimals), kWithTheProcess, false, false},
        {"a wider wrap", Rewritten(drift::WiderWrap), kWithTheProcess, false, false},
        // A long page only: the check page passes, the job's count catches it.
        {"late stand-ins left out", Rewritten(drift::LateStandInsLeftOut), kWithTheProcess, true, false},
        // A cairo that changes once the check has passed: each job's editor
        // refuses a mark it cannot read or a matrix other than the one its
        // path's numbers are for, and its count catches stand-ins not written.
        {"limit after the matrix, after the check", Rewritten(drift::LimitAfterMatrix), kAfterTheCheck, true,
         false},
        {"limits of six significant digits, after the check", Rewritten(drift::ShortLimits), kAfterTheCheck,
         true, false},
        {"another matrix factoring, after the check", Rewritten(drift::OtherFactoring), kAfterTheCheck, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cairo);
        drift::ScopedCairoDrift drift(c.drift, c.start);
        EXPECT_EQ(CheckSplicedPrinting().empty(), c.checkPasses) << CheckSplicedPrinting();
        for (const bool group : {false, true}) {
            const Printed job = Print(true, group);
            const Printed cairos = Print(false, group);
            ASSERT_EQ(job.result.status, CAIRO_STATUS_SUCCESS);
            ASSERT_EQ(cairos.result.status, CAIRO_STATUS_SUCCESS);
            // A group page's strokes reach cairo's file in a stream the
            // packer does not open: the job prints it with cairo alone.
            EXPECT_EQ(job.result.spliced, c.spliced && !group) << (group ? "group page" : "page");
            EXPECT_EQ(FirstPageDifference(job.file, cairos.file), "") << (group ? "group page" : "page");
        }
    }
}

TEST(PdfPageJob, AFailedWriteFailsTheJobAndAnOutputThatCannotRestartGetsCairoAlone)
{
    // A full disk: the job fails, whatever the way.
    for (const bool restartable : {false, true}) {
        PdfPageOutput full{[](const unsigned char*, size_t) { return false; }, nullptr};
        if (restartable) full.restart = [] { return true; };
        const PdfPageResult result =
            WritePdfPage(full, kW * kScale, kH * kScale,
                         [](cairo_t* cr, PdfPageBackEnd* page) { DrawPlanPage(cr, page, false); });
        EXPECT_NE(result.status, CAIRO_STATUS_SUCCESS) << restartable;
    }
    EXPECT_FALSE(Print(false, false).result.spliced);
}

TEST(PdfPageJob, MemoryRunOutWhileWritingIsThrownToTheJobAndTheNextPrintIsWhole)
{
    // The output runs out of memory at its first bytes (written on the job's
    // thread, inside cairo's calls) or within the page's stream (written by the
    // packer's own thread); spliced or by cairo alone.
    const size_t pageBytes = Print(true, false).file.size();
    for (const bool restartable : {true, false}) {
        for (const size_t failAt : {size_t{0}, pageBytes / 3, pageBytes * 2 / 3}) {
            size_t written = 0;
            PdfPageOutput output{[&](const unsigned char*, size_t length) {
                                     written += length;
                                     if (written > failAt) throw std::bad_alloc();
                                     return true;
                                 },
                                 nullptr};
            if (restartable) output.restart = [&written] { return written = 0, true; };
            EXPECT_THROW(
                WritePdfPage(output, kW * kScale, kH * kScale,
                             [](cairo_t* cr, PdfPageBackEnd* page) { DrawPlanPage(cr, page, false); }),
                std::bad_alloc)
                << (restartable ? "restartable" : "not restartable") << ", failing after " << failAt;
        }
    }
    const Printed next = Print(true, false);
    EXPECT_EQ(next.result.status, CAIRO_STATUS_SUCCESS);
    EXPECT_TRUE(next.result.spliced);
    const Printed alone = Print(false, false);
    EXPECT_EQ(FirstPageDifference(next.file, alone.file), "");
}

}  // namespace
