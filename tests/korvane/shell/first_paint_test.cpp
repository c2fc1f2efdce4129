// The program started without a display and a plan opened: the sheet is drawn
// once, with the plan on it, not first empty and then again.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "fixtures/korvane_start.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/model/elem_table.h"
#include "korvane/shell/plan_list.h"
#include "platform/gdi/cairo_device.h"

namespace korvane {
namespace {

int gRedraws = 0;
PlanRedraw gPlanRedraw = nullptr;

void CountedRedraw()
{
    ++gRedraws;
    if (gPlanRedraw) gPlanRedraw();
}

TEST(FirstPaint, StartingAndOpeningAPlanDrawsTheSheetOnce)
{
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 1024);
    gPlanRedraw = SetPlanRedraw(CountedRedraw);
    gRedraws = 0;
    fixtures::StartKorvaneOnSurface(window);
    EXPECT_EQ(gRedraws, 0) << "no window shows the empty sheet";

    const std::string plan =
        (std::filesystem::path(KORVANE_SOURCE_DIR) / "samples/TALV/BETON/B010042_01.KRD").string();
    OpenPlan(plan.c_str(), static_cast<int32_t>(plan.size()), -1, 0);
    ASSERT_GT(gElemTable.count, 0);
    EXPECT_EQ(gRedraws, 1);

    // The one drawing reached the window: the plan shows.
    plat::CurrentGdiDevice().Flush();
    cairo_surface_flush(window);
    const unsigned char* data = cairo_image_surface_get_data(window);
    const int stride = cairo_image_surface_get_stride(window);
    const auto pixel = [&](int x, int y) {
        uint32_t p;
        std::memcpy(&p, data + static_cast<ptrdiff_t>(y) * stride + x * 4, 4);
        return p & 0xFFFFFF;
    };
    int64_t drawn = 0;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1280; ++x) drawn += pixel(x, y) != pixel(0, 0) ? 1 : 0;
    EXPECT_GT(drawn, 1000);

    SetPlanRedraw(gPlanRedraw);
    plat::TheCairoGdiDevice().AttachWindowSurface(nullptr, nullptr);
    cairo_surface_destroy(window);
}

}  // namespace
}  // namespace korvane
