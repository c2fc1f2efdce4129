// Drawing a full plan's texts and dimensions: 4,000 texts (labels in every
// anchor, turned and framed) and 12,000 dimensions of every kind, drawn by the
// plan-drawing dispatcher into the captured drawing as the screen redraw does,
// with the whole sheet on show and zoomed in (every object then tested against
// the window), and into a DXF file.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_files.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/dxf_file.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/shell/plan_reset.h"
#include "platform/gdi/cairo_device.h"

namespace {

using namespace korvane;

// The screen is 1920 x 1080 pixels; the sheet is 120000 by 84000 in plan units, which the zoomed
// benchmark divides by its argument.
constexpr int kWidth = 1920, kHeight = 1080;
constexpr float kSheetWidth = 120000.0f, kSheetHeight = 84000.0f;

void AddTextes()
{
    static const char* const kAnchors[] = {"BG", "CC", "HD", "CG", "BC"};
    for (int32_t i = 0; i < kMaxTextes; ++i) {
        NewTexte();
        const int32_t t = gTexteTable.count;
        const std::string text = "VOILE V" + std::to_string(i) + " ep. 20";
        // Every tenth text takes the style TDIM. Angles cycle 0, 90, 180, 270, and anchors cycle
        // through the five codes.
        SetTexteStyle(t, i % 10 == 0 ? "TDIM" : "TEXT", (i % 4) * 90, kAnchors[i % 5], 1 + i % 6, 1 + i % 8,
                      0, 1, 'O');
        SetTexteChaine(t, text.c_str(), static_cast<int32_t>(text.size()), 0.0f, (i % 4) * 90, 1 + i % 7,
                       2.5f, 0);
        gTexteTable.flag1[t] = 'O';
        SetTextePosition(t, static_cast<float>(i % 80) * 1500.0f, static_cast<float>(i / 80) * 1600.0f);
    }
}

// GetCote loads record d into gCoteBlock.current, which is edited in place, and PutCote writes it
// back, so that order must hold.
void AddCotes()
{
    for (int32_t i = 0; i < kMaxCotes; ++i) {
        AddCote();
        const int32_t d = gCoteBlock.count;
        GetCote(d);
        CoteRecord& c = gCoteBlock.current;
        // Dimensions are 100 to a row, 1200 apart, with rows 700 apart: dimension 250 starts at
        // (60000, 1400).
        const float x = static_cast<float>(i % 100) * 1200.0f, y = static_cast<float>(i / 100) * 700.0f;
        // Ten entries for a cycle of ten, so kind 1 comes twice in each ten.
        const int32_t kinds[] = {1, 2, 3, 4, 6, 7, 8, 9, 11, 1};
        c.kind = kinds[i % 10];
        c.value = 1.0f;
        c.style = (i % 6) * 10 + i % 3;
        c.decimals = -1;
        c.x[0] = x, c.y[0] = y;
        // The second point is 1000 to the right; kinds 2 and 9 also rise 600, kind 3 rises 300,
        // and the rest stay level.
        c.x[1] = x + 1000.0f,
        c.y[1] = c.kind == 2 || c.kind == 9 ? y + 600.0f : y + (c.kind == 3 ? 300.0f : 0.0f);
        // For the third point, kind 6 goes 2000 to the right at the same height, kind 4 sits 600
        // above the first point, and the others reuse it.
        c.x[2] = c.kind == 6 ? x + 2000.0f : x,
        c.y[2] = c.kind == 4 || c.kind == 6 ? y + (c.kind == 6 ? 0.0f : 600.0f) : y;
        // This overrides the second point set above, only for kind 6.
        if (c.kind == 6) c.x[1] = x + 1000.0f, c.y[1] = y + 500.0f;
        c.x[3] = x + 400.0f, c.y[3] = y + 300.0f;
        // Kind 11 leaves the grid for a fixed first point and a value of 0.5.
        if (c.kind == 11) c.value = 0.5f, c.x[0] = 2500.0f, c.y[0] = 300.0f;
        PutCote(d);
    }
}

// This runs once per process for both benchmarks. Plan settings are set before InitGraphics, and
// the tables are filled only after capture is enabled.
void Load()
{
    static bool loaded = false;
    if (loaded) return;
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    plat::TheCairoGdiDevice().AttachWindowSurface(window, nullptr);
    plat::GdiInit();
    ResetPlan();
    gModeRecord.programMode = kModeInteractive;
    gPlanSettings.backgroundColour = 1;
    gPlanSettings.currentScale = 100.0f;
    gPlanSettings.scaleFactor = 0.001f;
    gPlanSettings.unit[0] = 'C', gPlanSettings.unit[1] = 'M';
    gCoteBlock.textHeight = 2.5f;
    gCoteBlock.zeroTrim = 1;
    gPlanFlags.sheetWidth = kSheetWidth;
    gPlanFlags.sheetHeight = kSheetHeight;
    InitGraphics();
    SetCloture(1, 0.0f, 1.0f, 0.0f, 1.0f);
    EnableMetafileCapture();
    AddTextes();
    AddCotes();
    loaded = true;
}

void DrawTextesCotes()
{
    DrawPlanObjets(2, 0);
    DrawPlanObjets(3, 0);
}

// range(0): 1 the whole sheet, 10 a tenth of its width (the window test runs).
void DrawOnScreen(benchmark::State& state)
{
    Load();
    const float zoom = static_cast<float>(state.range(0));
    // The window starts at the origin: with argument 10 it spans 0 to 12000 by 0 to 8400.
    SetFenetre(1, 0.0f, kSheetWidth / zoom, 0.0f, kSheetHeight / zoom);
    for (auto _ : state) {
        CaptureDrawing(DrawTextesCotes);
        benchmark::DoNotOptimize(gPlanMetafile.metafile.get());
    }
    // The counters are read after the loop and report the table sizes.
    state.counters["texts"] = gTexteTable.count;
    state.counters["dimensions"] = gCoteBlock.count;
}
BENCHMARK(DrawOnScreen)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void DrawToDxf(benchmark::State& state)
{
    Load();
    SetFenetre(1, 0.0f, kSheetWidth, 0.0f, kSheetHeight);
    const std::string path = benchfiles::RunPath("texts.dxf");
    for (auto _ : state) {
        DxfExportFile file;
        if (!file.StreamTo(path)) state.SkipWithError("cannot make the DXF file");
        BeginDxfOutput(file);
        DrawTextesCotes();
        EndDxfOutput();
        if (!file.Commit()) state.SkipWithError("cannot write the DXF file");
    }
    // Each iteration rewrites the same file, and it is removed once after the last one.
    std::filesystem::remove(path);
}
BENCHMARK(DrawToDxf)->Unit(benchmark::kMillisecond);

}  // namespace
