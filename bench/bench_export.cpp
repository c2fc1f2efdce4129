// Cost and size of the two outputs of a large plan: the DXF export and the
// print into a PDF file. The plan is 50,000 elements, each a closed outline of
// four sides, with one text for every ten elements, laid out on an A0 sheet at
// 1:50; each drawn side is one LINE entity or one stroke on the page.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "korvane/graphics/dxf_file.h"
#include "korvane/shell/records.h"
#include "platform/files/paths.h"
#include "platform/print/printer.h"

namespace {

constexpr int kElements = 50000;

struct Outline {
    float x[5], y[5];
};

const std::vector<Outline>& Plan()
{
    static const std::vector<Outline> plan = [] {
        std::vector<Outline> outlines;
        outlines.reserve(kElements);
        for (int i = 0; i < kElements; ++i) {
            const float x = static_cast<float>(i % 250) * 230.0f + 100.0f;
            const float y = static_cast<float>(i / 250) * 205.0f + 100.0f;
            outlines.push_back({{x, x + 200.0f, x + 200.0f, x, x}, {y, y, y + 180.0f, y + 180.0f, y}});
        }
        return outlines;
    }();
    return plan;
}

std::string TempPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / ("korvane-bench-" + std::to_string(::getpid()) + name))
        .string();
}

void BM_DxfExport(benchmark::State& state)
{
    korvane::gPlanFlags.sheetWidth = 59400.0f;
    korvane::gPlanFlags.sheetHeight = 42000.0f;
    korvane::gPlanSettings.scaleFactor = 0.002f;
    const std::string path = TempPath(".DXF");
    size_t bytes = 0;
    for (auto _ : state) {
        korvane::DxfExportFile file;
        korvane::WriteDxfHeader(file);
        korvane::WriteDxfTables(file);
        korvane::WriteDxfBlocks(file);
        file.Pair(0, "SECTION");
        file.Pair(2, "ENTITIES");
        int n = 0;
        for (const Outline& o : Plan()) {
            for (int k = 0; k < 4; ++k) file.WriteLine("MURS", 0, o.x[k], o.y[k], o.x[k + 1], o.y[k + 1]);
            if (n++ % 10 == 0) file.WriteText("TEXTES", "STANDARD", o.x[0], o.y[0], 125.0f, 0, "VOILE 20");
        }
        file.Pair(0, "ENDSEC");
        file.Pair(0, "EOF");
        const std::string text = file.Finish();
        bytes = text.size();
        if (!plat::WriteWholeFile(path, text)) state.SkipWithError("cannot write the DXF file");
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    std::filesystem::remove(path);
}
BENCHMARK(BM_DxfExport)->Unit(benchmark::kMillisecond);

void BM_PdfPrint(benchmark::State& state)
{
    const std::string path = TempPath(".pdf");
    plat::UsePdfFilePrinter(path);
    plat::SetJobPaper(plat::PaperKind::A3, true);
    for (auto _ : state) {
        const int32_t result =
            plat::PrintOnePage("BENCH.KRD", [](cairo_t* cr, const plat::PrinterPage& page) {
                // The A0 sheet scaled onto the page, as the print maps it.
                const double s = page.width / 59400.0;
                cairo_set_line_width(cr, 2.0);
                for (const Outline& o : Plan()) {
                    cairo_move_to(cr, o.x[0] * s, page.height - o.y[0] * s);
                    for (int k = 1; k < 5; ++k) cairo_line_to(cr, o.x[k] * s, page.height - o.y[k] * s);
                }
                cairo_stroke(cr);
            });
        if (result != plat::kPrintOk) state.SkipWithError("cannot print into the PDF file");
    }
    std::error_code ignored;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
    std::filesystem::remove(path);
    plat::UsePdfFilePrinter(std::nullopt);
}
BENCHMARK(BM_PdfPrint)->Unit(benchmark::kMillisecond);

}  // namespace
