// The drawing benchmarks' plan: a grid plan of walls and posts (an opening
// every fifth wall) written to a file, read into the model and set up at 1/100
// on a 1920 x 1080 window surface whose sheet holds the whole grid. The caller
// then chooses the window shown and starts the captured drawing.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/bench_files.h"
#include "fixtures/plan_builder.h"
#include "korvane/base/records.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/plan_file.h"
#include "korvane/shell/plan_reset.h"
#include "platform/gdi/cairo_device.h"

namespace bench {

inline constexpr int kWindowWidth = 1920, kWindowHeight = 1080;

struct SheetSize {
    float width = 0.0f, height = 0.0f;
};

inline SheetSize LoadGridPlanInWindow(const std::string& fileName, int elements)
{
    using namespace korvane;
    const std::string name =
        benchfiles::WriteTemp(fileName, fixtures::WritePlanBinary(fixtures::GridPlan(elements, 5)));
    static cairo_surface_t* window = nullptr;
    if (!window) {
        window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWindowWidth, kWindowHeight);
        plat::TheCairoGdiDevice().AttachWindowSurface(window, nullptr);
        plat::GdiInit();
    }
    ResetPlan();
    ReadPlanFile(name.c_str(), static_cast<int32_t>(name.size()));
    gModeRecord.programMode = kModeInteractive;
    gPlanSettings.backgroundColour = 1;
    gPlanSettings.currentScale = 100.0f;
    gPlanSettings.scaleFactor = 0.001f;
    gPlanSettings.arcFactor = 5.0f;
    const SheetSize sheet{250.0f * 1000.0f, static_cast<float>(elements / 250 + 1) * 1000.0f};
    gPlanFlags.sheetWidth = sheet.width;
    gPlanFlags.sheetHeight = sheet.height;
    InitGraphics();
    return sheet;
}

}  // namespace bench
