// Zoom and pan on the 50,000-element benchmark plan in a 1920 x 1080 window: the
// full redraw after a step of the wheel, after a scroll by a third of the view,
// after a zoom about a point and back (each sets the window, captures the plan
// again and shows it), at growing zoom factors and with the whole grid in view,
// and the feedback of the locator while the mouse moves (crosshair and rubber
// band over the saved picture), which must not draw the plan again: the counter
// plan_redraws stays 0.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/grid_plan_window.h"
#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/input_loops.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_file.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/shell/zoom.h"
#include "korvane/view/plan_view.h"
#include "platform/gdi/cairo_device.h"
#include "platform/gdi/metafile.h"

namespace {

using namespace korvane;

constexpr int kWidth = bench::kWindowWidth, kHeight = bench::kWindowHeight;
constexpr int kElements = 50000;

int gPlanRedraws = 0;
void CountedRedraw()
{
    ++gPlanRedraws;
    RedrawPlan();
}

// The plan on the whole sheet, drawn once.
void LoadPlan()
{
    static bool loaded = false;
    if (loaded) return;
    const bench::SheetSize sheet = bench::LoadGridPlanInWindow("bench_zoom_50000.krd", kElements);
    const float w = sheet.width, h = sheet.height;
    gTransfoTable.sheetWidth = w / 100.0f;
    gTransfoTable.sheetHeight = h / 100.0f;
    SetCloture(1, 0.0f, 1.0f, 0.0f, 1.0f);
    EnableMetafileCapture();
    SetPlanRedraw(CountedRedraw);
    loaded = true;
}

// The whole sheet shown, the history empty.
void ShowWholeSheet()
{
    ResetZoomState();
    ViewCommand(-1);
    plat::CurrentGdiDevice().Flush();
}

void Counters(benchmark::State& state, int redraws)
{
    state.counters["elements"] = gElemTable.count;
    state.counters["plan_redraws"] = benchmark::Counter(redraws, benchmark::Counter::kAvgIterations);
}

// Times the full redraw of the plan in the window set, with the count of
// drawing commands the last one recorded.
void TimeRedraws(benchmark::State& state)
{
    gPlanRedraws = 0;
    for (auto _ : state) {
        RefreshPlan();
        plat::CurrentGdiDevice().Flush();
    }
    Counters(state, gPlanRedraws);
    const plat::GdiMetafile& m = *gPlanMetafile.metafile;
    state.counters["commands"] = static_cast<double>(m.Commands());
}

// A wheel step in, then out, at the middle of the window: two full redraws.
void BM_WheelStepRedraw(benchmark::State& state)
{
    LoadPlan();
    ShowWholeSheet();
    gPlanRedraws = 0;
    for (auto _ : state) {
        ZoomCommand(3, kWidth / 2, kHeight / 2);
        plat::CurrentGdiDevice().Flush();
        ZoomCommand(2, kWidth / 2, kHeight / 2);
        plat::CurrentGdiDevice().Flush();
    }
    Counters(state, gPlanRedraws);
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_WheelStepRedraw)->Unit(benchmark::kMillisecond);

// Zoomed twice about the middle, a scroll right and one back left: two full redraws.
void BM_ScrollRedraw(benchmark::State& state)
{
    LoadPlan();
    ShowWholeSheet();
    ZoomCommand(1, kWidth / 2, kHeight / 2);
    gPlanRedraws = 0;
    for (auto _ : state) {
        ViewCommand(11);
        plat::CurrentGdiDevice().Flush();
        ViewCommand(10);
        plat::CurrentGdiDevice().Flush();
    }
    Counters(state, gPlanRedraws);
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_ScrollRedraw)->Unit(benchmark::kMillisecond);

// A close-up about a point and back to the whole sheet: two full redraws.
void BM_CloseUpAndBack(benchmark::State& state)
{
    LoadPlan();
    ShowWholeSheet();
    gPlanRedraws = 0;
    for (auto _ : state) {
        ZoomAroundPoint(kWidth / 3, kHeight / 3);
        plat::CurrentGdiDevice().Flush();
        ZoomAroundPoint(kWidth / 3, kHeight / 3);
        plat::CurrentGdiDevice().Flush();
    }
    Counters(state, gPlanRedraws);
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_CloseUpAndBack)->Unit(benchmark::kMillisecond);

// The full redraw (capture and replay) with the window zoomed in 2^arg times
// about the sheet's middle: most of the plan then lies beyond the window.
void BM_RedrawZoomedIn(benchmark::State& state)
{
    LoadPlan();
    ShowWholeSheet();
    SelectTransfo(1);
    FenetreRecord sheet;
    GetFenetre(sheet);
    const auto factor = static_cast<float>(1 << state.range(0));
    const float cx = (sheet.xMin + sheet.xMax) / 2.0f, cy = (sheet.yMin + sheet.yMax) / 2.0f;
    const float hw = (sheet.xMax - sheet.xMin) / 2.0f / factor;
    FenetreRecord window{cx - hw, cy - hw, cx + hw, 0.0f};
    SetPlanFenetre(window);
    TimeRedraws(state);
}
BENCHMARK(BM_RedrawZoomedIn)->Arg(0)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// The full redraw with the window spanning the whole grid, every element in
// view (the sheet's own window shows about a sixth of the grid's width).
void BM_RedrawWholePlan(benchmark::State& state)
{
    LoadPlan();
    ShowWholeSheet();
    SelectTransfo(1);
    FenetreRecord window{-1000.0f, -1000.0f, 251000.0f, 0.0f};
    SetPlanFenetre(window);
    TimeRedraws(state);
}
BENCHMARK(BM_RedrawWholePlan)->Unit(benchmark::kMillisecond);

// One mouse move under the locator: crosshair and rubber band (arg: the shape)
// drawn over the saved client picture.
void BM_LocatorFeedback(benchmark::State& state)
{
    LoadPlan();
    ShowWholeSheet();
    const auto shape = static_cast<int32_t>(state.range(0));
    SaveClientBitmap();
    gPlanRedraws = 0;
    int i = 0;
    for (auto _ : state) {
        ++i;
        DrawLocatorFeedback(shape, 400, 300, 900 + i % 97, 500 - i % 41, 60, true);
    }
    RestoreClientBitmap();
    FreeClientBitmap();
    Counters(state, gPlanRedraws);
}
BENCHMARK(BM_LocatorFeedback)->Arg(2)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
