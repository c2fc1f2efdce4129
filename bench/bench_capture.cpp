// Capture and replay of a large plan: 50,000 polylines, 2,000 filled and hatched
// areas and 4,000 texts in a 1920 x 1080 window. Reports the capture time, the
// size of the recording (drawing commands, path points, glyphs) and the time of
// one replay, as every repaint and every step of a drag costs.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/line_hatches.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/texts.h"
#include "korvane/graphics/transformations.h"
#include "platform/gdi/cairo_device.h"
#include "platform/gdi/metafile.h"

namespace {

using namespace korvane;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr float kSheetW = 42000.0f, kSheetH = 29700.0f;  // A3 at 1/100

void SyntheticPlan()
{
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> px(0.0f, kSheetW), py(0.0f, kSheetH), step(-600.0f, 600.0f);
    std::uniform_int_distribution<int> colour(0, 15), width(0, 5), points(2, 8);
    SelectTransfo(1);
    for (int i = 0; i < 50000; ++i) {
        SetCouleur(colour(rng));
        SetEpaisseur(width(rng) == 0 ? 1 : 0);
        float x = px(rng), y = py(rng);
        MovePlume(1, x, y);
        const int n = points(rng);
        for (int k = 1; k < n; ++k) {
            x += step(rng);
            y += step(rng);
            MovePlume(2, x, y);
        }
    }
    SetEpaisseur(0);
    for (int i = 0; i < 2000; ++i) {
        const float x = px(rng), y = py(rng), w = 200.0f + std::fabs(step(rng)) * 2,
                    h = 200.0f + std::fabs(step(rng));
        const float xs[5] = {x, x + w, x + w * 1.1f, x + w * 0.4f, x};
        const float ys[5] = {y, y, y + h, y + h * 1.2f, y + h};
        if (i % 4 == 0) {
            SetCouleur(colour(rng));
            HatchLignes(xs, ys, 5, 0.7854f, 60.0f, 0);
        } else if (i % 4 == 1) {
            FillZone(5, xs, ys, 22 + i % 32, 0.0f);
        } else {
            FillZone(5, xs, ys, 2 + colour(rng), 0.0f);
        }
    }
    gPlanSettings.fontCode = 1;
    for (int i = 0; i < 4000; ++i) {
        SetCouleurTexte(colour(rng));
        SetTexteAttribs(px(rng), py(rng), 0.0f, 150.0f + (i % 5) * 50.0f, (i % 7 == 0) ? 1.5708f : 0.0f);
        WriteTexte("Voile V12 ep.20 ", 16, 12 + i % 4);
    }
}

struct Setup {
    cairo_surface_t* window;
    Setup()
    {
        window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        plat::TheCairoGdiDevice().AttachWindowSurface(window, nullptr);
        plat::GdiInit();
        gModeRecord.programMode = kModeInteractive;
        gPlanSettings.backgroundColour = 1;
        gPlanSettings.currentScale = 100.0f;
        gPlanSettings.scaleFactor = 0.001f;
        gPlanFlags.sheetWidth = kSheetW;
        gPlanFlags.sheetHeight = kSheetH;
        InitGraphics();
        gTransfoTable.sheetWidth = kSheetW / 100.0f;
        gTransfoTable.sheetHeight = kSheetH / 100.0f;
        EnableMetafileCapture();
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

void BM_Capture(benchmark::State& state)
{
    TheSetup();
    for (auto _ : state) {
        CaptureDrawing(SyntheticPlan);
        benchmark::DoNotOptimize(gPlanMetafile.metafile.get());
    }
    const plat::GdiMetafile& m = *gPlanMetafile.metafile;
    state.counters["commands"] = static_cast<double>(m.Commands());
    state.counters["path_points"] = static_cast<double>(m.PathPoints());
    state.counters["glyphs"] = static_cast<double>(m.Glyphs());
    state.counters["approx_MB"] = static_cast<double>(m.ApproximateBytes()) / 1e6;
}
BENCHMARK(BM_Capture)->Unit(benchmark::kMillisecond);

void BM_Replay(benchmark::State& state)
{
    TheSetup();
    CaptureDrawing(SyntheticPlan);
    ReplayPlanMetafile();  // the first replay after a capture
    for (auto _ : state) {
        ReplayPlanMetafile();
        plat::CurrentGdiDevice().Flush();
    }
}
BENCHMARK(BM_Replay)->Unit(benchmark::kMillisecond);

void BM_FirstReplayAfterCapture(benchmark::State& state)
{
    TheSetup();
    for (auto _ : state) {
        state.PauseTiming();
        CaptureDrawing(SyntheticPlan);
        state.ResumeTiming();
        ReplayPlanMetafile();
        plat::CurrentGdiDevice().Flush();
    }
}
BENCHMARK(BM_FirstReplayAfterCapture)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DragStep(benchmark::State& state)
{
    TheSetup();
    CaptureDrawing(SyntheticPlan);
    ReplayPlanMetafile();
    BeginPlanDrag(900, 500);
    int i = 0;
    for (auto _ : state) {
        ++i;
        DragPlanMetafile(900 + i % 97, 500 - i % 41);
        plat::CurrentGdiDevice().Flush();
    }
    EndPlanDrag(900, 500);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

}  // namespace
