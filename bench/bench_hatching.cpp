// Pattern hatching over a whole A0 sheet at 1:50 (59,450 x 42,050 plan units):
// the densest dot grid (code 400, a dot every 0.5 paper mm, about 4 million
// nodes) and a line motif (a diagonal in a tile of 5 or 2 paper mm, scaled by
// the plan), drawn on a 1920 x 1080 window showing the whole sheet or a tenth
// of it, into the captured drawing, and cut by geometry into a DXF drawing.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <filesystem>
#include <string>

#include "bench/bench_files.h"
#include "fixtures/files.h"
#include "fixtures/motif_builder.h"
#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/dxf_file.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pattern_hatching.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/transformations.h"
#include "platform/gdi/cairo_device.h"
#include "platform/gdi/metafile.h"

namespace {

using namespace korvane;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr float kSheetW = 59450.0f, kSheetH = 42050.0f;
const float kX[] = {0, kSheetW, kSheetW, 0, 0};
const float kY[] = {0, 0, kSheetH, kSheetH, 0};

// The drawing layer on the window, showing 1/zoom of the sheet, and the motif
// folder with motifs 701 (5 mm tiles) and 702 (2 mm tiles).
void Start(float zoom)
{
    static cairo_surface_t* window = nullptr;
    static const std::filesystem::path folder = benchfiles::RunFolder() / "hatching";
    if (!window) {
        window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        plat::TheCairoGdiDevice().AttachWindowSurface(window, nullptr);
        plat::GdiInit();
        std::filesystem::create_directories(folder / "motifs");
        for (const auto& [name, size] : {std::pair{"701 line.mot", 5.0f}, std::pair{"702 line.mot", 2.0f}}) {
            fixtures::MotifDesc m;
            m.elems.push_back(
                fixtures::MotifLines("MOTF", {{0, 0}, {size, 0}, {size, size}, {0, size}, {0, 0}}));
            m.elems.push_back(fixtures::MotifLines("LIGN", {{0, 0}, {size, size}}));
            fixtures::WriteFile(folder / "motifs" / name, fixtures::WriteMotifBinary(m));
        }
    }
    gFolderPaths.entry[8] = folder.string() + "/";
    gModeRecord.programMode = kModeInteractive;
    gPlanSettings.backgroundColour = 1;
    gPlanSettings.currentScale = 50.0f;
    gPlanSettings.scaleFactor = 0.002f;
    gPlanFlags.sheetWidth = kSheetW;
    gPlanFlags.sheetHeight = kSheetH;
    InitGraphics();
    SetFenetre(1, 0.0f, kSheetW / zoom, 0.0f, kSheetH / zoom);
    SetCloture(1, 0.0f, 1.0f, 0.0f, 1.0f);
    SelectTransfo(1);
    gSortieMode = kSortieEcran;
    SetCouleur(4);
}

void DotGrid()
{
    HatchPoints(kX, kY, 5, 0.0f, 400);
}

void DotGridA0(benchmark::State& state)
{
    Start(static_cast<float>(state.range(0)));
    for (auto _ : state) DotGrid();
}
BENCHMARK(DotGridA0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void DotGridA0Captured(benchmark::State& state)
{
    Start(1.0f);
    EnableMetafileCapture();
    for (auto _ : state) {
        CaptureDrawing(DotGrid);
        benchmark::DoNotOptimize(gPlanMetafile.metafile.get());
    }
    state.counters["commands"] = static_cast<double>(gPlanMetafile.metafile->Commands());
}
BENCHMARK(DotGridA0Captured)->Unit(benchmark::kMillisecond);

void LineMotifA0(benchmark::State& state)
{
    Start(static_cast<float>(state.range(1)));
    const int32_t code = static_cast<int32_t>(state.range(0));
    for (auto _ : state) FillMotif(kX, kY, 5, 0.0f, code, 1);
}
BENCHMARK(LineMotifA0)->Args({701, 1})->Args({702, 1})->Args({701, 10})->Unit(benchmark::kMillisecond);

void LineMotifA0Dxf(benchmark::State& state)
{
    Start(1.0f);
    const int32_t code = static_cast<int32_t>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        DxfExportFile file;
        gSortieMode = kSortieDxf;
        BeginDxfOutput(file);
        FillMotif(kX, kY, 5, 0.0f, code, 1);
        EndDxfOutput();
        gSortieMode = kSortieEcran;
        bytes = file.Finish().size();
    }
    state.counters["dxf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(LineMotifA0Dxf)->Arg(701)->Unit(benchmark::kMillisecond);

}  // namespace
