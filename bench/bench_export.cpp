// Cost and size of the two outputs of a large plan: the DXF export and the
// print into a PDF file, both through the drawing layer. The plan is 50,000
// elements, each a closed outline of four sides, with one text for every ten
// elements, laid out on an A0 sheet at 1:50; each drawn side is one LINE entity
// or one stroke on the page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "korvane/base/records.h"
#include "korvane/graphics/dxf_file.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/texts.h"
#include "korvane/graphics/transformations.h"
#include "korvane/view/printer_setup.h"
#include "korvane/view/printing.h"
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

// The plan on an A0 sheet at 1:50, shown whole in transformation 1.
void SetUpPlan()
{
    using namespace korvane;
    gPlanSettings.scale = 50;
    gPlanSettings.currentScale = 50.0f;
    gPlanSettings.scaleFactor = 0.002f;
    gPlanSettings.paperFormat = 0;
    gPlanSettings.titleBlockType = 0;
    gPlanFlags.sheetWidth = 59400.0f;
    gPlanFlags.sheetHeight = 42000.0f;
    InitGraphics();
    gTransfoTable.sheetWidth = 1188.0f;
    gTransfoTable.sheetHeight = 840.0f;
    SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
    SelectTransfo(1);
}

// Every element and its texts through the drawing layer, in the current output mode.
void DrawPlan()
{
    using namespace korvane;
    int n = 0;
    for (const Outline& o : Plan()) {
        SetDxfCalque("MURS");
        int32_t colour = 5;
        SetCouleur(colour);
        DrawPolyligne(5, o.x, o.y);
        if (n++ % 10 == 0) {
            SetDxfCalque("TEXTES");
            SetCouleurTexte(colour);
            SetTexteAttribs(o.x[0] + 10.0f, o.y[0] + 10.0f, 100.0f, 125.0f, 0.0f);
            WriteTexte("VOILE 20", 8, 8);
        }
    }
}

void BM_DxfExport(benchmark::State& state)
{
    SetUpPlan();
    const std::string path = benchfiles::RunPath("export.DXF");
    size_t bytes = 0;
    for (auto _ : state) {
        korvane::DxfExportFile file;
        if (!file.StreamTo(path)) state.SkipWithError("cannot make the DXF file");
        korvane::WriteDxfHeader(file);
        korvane::WriteDxfTables(file);
        korvane::WriteDxfBlocks(file);
        file.Pair(0, "SECTION");
        file.Pair(2, "ENTITIES");
        korvane::BeginDxfOutput(file);
        DrawPlan();
        korvane::EndDxfOutput();
        file.Pair(0, "ENDSEC");
        file.Pair(0, "EOF");
        bytes = file.Size();
        if (!file.Commit()) state.SkipWithError("cannot write the DXF file");
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    std::filesystem::remove(path);
}
BENCHMARK(BM_DxfExport)->Unit(benchmark::kMillisecond);

void NoDrawing() {}
void NoNumber(int32_t) {}

void BM_PdfPrint(benchmark::State& state)
{
    SetUpPlan();
    const std::string path = benchfiles::RunPath("export.pdf");
    plat::UsePdfFilePrinter(path);
    korvane::gPrinterSetup.adaptPaper = 1;
    const korvane::PrintPageCallbacks previous =
        korvane::SetPrintPageCallbacks({NoDrawing, DrawPlan, NoDrawing, NoNumber});
    for (auto _ : state) {
        korvane::PreparePrinter(korvane::kFormatA3, 0);  // the A0 sheet printed on A3
        korvane::PrintPlan(1, 0);
    }
    korvane::SetPrintPageCallbacks(previous);
    std::error_code ignored;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
    std::filesystem::remove(path);
    plat::UsePdfFilePrinter(std::nullopt);
}
BENCHMARK(BM_PdfPrint)->Unit(benchmark::kMillisecond);

}  // namespace
