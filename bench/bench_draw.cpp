// Drawing plans into the captured drawing: the 50,000-element benchmark plan
// (walls and posts, filled, with an opening every fifth wall) and a typical plan
// of 5,000 elements, drawn by the plan-drawing dispatcher as the screen redraw
// does, in a 1920 x 1080 window (the steady state, with the plan's first capture
// beside it); and the replay of the capture for comparison.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/grid_plan_window.h"
#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_file.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/shell/plan_reset.h"
#include "platform/gdi/cairo_device.h"
#include "platform/gdi/metafile.h"

namespace {

using namespace korvane;

void DrawObjets()
{
    DrawPlanObjets(0, 0);
}

// The first capture of each plan, in ms: it finds the caches (fonts, hatch
// tiles, paths) cold, as the first showing of a plan does.
std::map<int, double>& FirstCaptureMs()
{
    static std::map<int, double> times;
    return times;
}

void LoadPlan(int elements)
{
    static int loaded = -1;
    if (loaded == elements) return;
    const bench::SheetSize sheet =
        bench::LoadGridPlanInWindow("bench_draw_" + std::to_string(elements) + ".krd", elements);
    const float w = sheet.width, h = sheet.height;
    SetFenetre(1, 0.0f, w, 0.0f, h);
    SetCloture(1, 0.0f, 1.0f, 0.0f, 1.0f);
    EnableMetafileCapture();
    loaded = elements;
    if (FirstCaptureMs().count(elements) == 0) {
        const auto start = std::chrono::steady_clock::now();
        CaptureDrawing(DrawObjets);
        FirstCaptureMs()[elements] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
}

void Capture(benchmark::State& state)
{
    LoadPlan(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CaptureDrawing(DrawObjets);
        benchmark::DoNotOptimize(gPlanMetafile.metafile.get());
    }
    const plat::GdiMetafile& m = *gPlanMetafile.metafile;
    // The time per iteration is the steady state; the first capture stands beside it.
    state.counters["first_capture_ms"] = FirstCaptureMs()[static_cast<int>(state.range(0))];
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
