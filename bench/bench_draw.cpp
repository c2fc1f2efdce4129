// Drawing plans into the captured drawing: the 50,000-element benchmark plan
// (walls and posts, filled, with an opening every fifth wall) and a typical plan
// of 5,000 elements, drawn by the plan-drawing dispatcher as the screen redraw
// does, in a 1920 x 1080 window; and the replay of the capture for comparison.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures/plan_builder.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_file.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/shell/base/records.h"
#include "korvane/shell/plan_reset.h"
#include "platform/gdi/cairo_device.h"
#include "platform/gdi/metafile.h"

namespace {

using namespace korvane;

constexpr int kWidth = 1920, kHeight = 1080;

void LoadPlan(int elements)
{
    static int loaded = -1;
    if (loaded == elements) return;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bench_draw_" + std::to_string(elements) + ".krd");
    const std::string bytes = fixtures::WritePlanBinary(fixtures::GridPlan(elements, 5));
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    static cairo_surface_t* window = nullptr;
    if (!window) {
        window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        plat::TheCairoGdiDevice().AttachWindowSurface(window, nullptr);
        plat::GdiInit();
    }
    ResetPlan();
    const std::string name = path.string();
    ReadPlanFile(name.c_str(), static_cast<int32_t>(name.size()));
    gModeRecord.programMode = kModeInteractive;
    gPlanSettings.backgroundColour = 1;
    gPlanSettings.currentScale = 100.0f;
    gPlanSettings.scaleFactor = 0.001f;
    gPlanSettings.arcFactor = 5.0f;
    const float w = 250.0f * 1000.0f, h = static_cast<float>(elements / 250 + 1) * 1000.0f;
    gPlanFlags.sheetWidth = w;
    gPlanFlags.sheetHeight = h;
    InitGraphics();
    SetFenetre(1, 0.0f, w, 0.0f, h);
    SetCloture(1, 0.0f, 1.0f, 0.0f, 1.0f);
    EnableMetafileCapture();
    loaded = elements;
}

void DrawObjets()
{
    DrawPlanObjets(0, 0);
}

void Capture(benchmark::State& state)
{
    LoadPlan(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CaptureDrawing(DrawObjets);
        benchmark::DoNotOptimize(gPlanMetafile.metafile.get());
    }
    const plat::GdiMetafile& m = *gPlanMetafile.metafile;
    state.counters["elements"] = gElemTable.count;
    state.counters["commands"] = static_cast<double>(m.Commands());
    state.counters["path_points"] = static_cast<double>(m.PathPoints());
}

void Replay(benchmark::State& state)
{
    LoadPlan(static_cast<int>(state.range(0)));
    CaptureDrawing(DrawObjets);
    ReplayPlanMetafile();
    for (auto _ : state) {
        ReplayPlanMetafile();
        plat::CurrentGdiDevice().Flush();
    }
}

BENCHMARK(Capture)->Name("BM_CapturePlan")->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(Replay)->Name("BM_ReplayPlan")->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
