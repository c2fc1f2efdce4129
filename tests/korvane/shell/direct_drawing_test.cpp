// Every demo plan drawn twice by the started program, once with each fill and
// stroke sent to cairo wherever it lies (direct drawing) and once as usual,
// leaving out those that cannot show: on the screen (the whole sheet and a
// close-up, captured and replayed as the viewer shows them) and printed into a
// PDF file, the two pictures agree pixel for pixel.
#include "platform/gdi/direct_drawing.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "fixtures/korvane_start.h"
#include "fixtures/pdf_tools.h"
#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/elem_table.h"
#include "korvane/shell/plan_list.h"
#include "korvane/view/printing.h"
#include "platform/gdi/cairo_device.h"
#include "platform/print/printer.h"
#include "support/test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 1024;

using Pixels = std::vector<uint32_t>;

Pixels Read(cairo_surface_t* s)
{
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    Pixels out(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p;
            std::memcpy(&p, data + static_cast<ptrdiff_t>(y) * stride + x * 4, 4);
            out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = p & 0xFFFFFF;
        }
    return out;
}

struct Pictures {
    Pixels whole, closeUp, page;
    int64_t drawn = 0;  // pixels off the background on the whole sheet
};

// The program started without a display on a window buffer, the plan opened,
// shown, shown closer and printed, in direct drawing or not.
Pictures Draw(const fs::path& plan, bool direct, const fs::path& pdf)
{
    plat::GdiSetDirectDrawing(direct);
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    fixtures::StartKorvaneOnSurface(window);
    const std::string name = plan.string();
    OpenPlan(name.c_str(), static_cast<int32_t>(name.size()), -1, 0);
    plat::CurrentGdiDevice().Flush();
    Pictures p;
    p.whole = Read(window);
    const uint32_t background = p.whole.front();
    p.drawn = std::count_if(p.whole.begin(), p.whole.end(), [&](uint32_t v) { return v != background; });

    // A quarter of the sheet's width about its middle: much of the plan lies
    // beyond the window and its recording.
    SelectTransfo(1);
    FenetreRecord sheet;
    GetFenetre(sheet);
    const float cx = (sheet.xMin + sheet.xMax) / 2.0f, cy = (sheet.yMin + sheet.yMax) / 2.0f;
    const float hw = (sheet.xMax - sheet.xMin) / 8.0f;
    FenetreRecord closer{cx - hw, cy - hw, cx + hw, 0.0f};
    SetPlanFenetre(closer);
    RefreshPlan();
    plat::CurrentGdiDevice().Flush();
    p.closeUp = Read(window);

    plat::UsePdfFilePrinter(pdf.string());
    PrintPlan(1, 0);
    plat::UsePdfFilePrinter(std::nullopt);
    const std::string png = fixtures::PdfToPng(pdf.string(), 60);
    if (!png.empty()) {
        cairo_surface_t* page = cairo_image_surface_create_from_png(png.c_str());
        if (cairo_surface_status(page) == CAIRO_STATUS_SUCCESS) p.page = Read(page);
        cairo_surface_destroy(page);
    }
    plat::TheCairoGdiDevice().AttachWindowSurface(nullptr, nullptr);
    cairo_surface_destroy(window);
    plat::GdiSetDirectDrawing(false);
    return p;
}

// Where two pictures first differ, or "" when they agree.
std::string FirstDifference(const Pixels& a, const Pixels& b)
{
    if (a.size() != b.size()) return "sizes differ";
    const auto [i, j] = std::mismatch(a.begin(), a.end(), b.begin());
    if (i == a.end()) return "";
    const auto k = static_cast<size_t>(i - a.begin());
    const size_t w = a.size() == static_cast<size_t>(kWidth) * kHeight ? kWidth : 1;
    return "pixel " + std::to_string(k % w) + "," + std::to_string(k / w) + ": " + std::to_string(*i) +
           " vs " + std::to_string(*j) + ", " +
           std::to_string(std::inner_product(a.begin(), a.end(), b.begin(), 0L, std::plus<>(),
                                             [](uint32_t x, uint32_t y) { return x != y ? 1L : 0L; })) +
           " pixels in all";
}

TEST(DirectDrawing, EveryDemoPlanDrawsTheSamePixelsOnScreenAndOnPaper)
{
    fixtures::ScratchDir dir("direct-drawing");
    int plans = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KORVANE_SOURCE_DIR) / "samples")) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (ext != ".krd") continue;
        SCOPED_TRACE(entry.path().string());
        const Pictures direct = Draw(entry.path(), true, dir / "direct.pdf");
        ASSERT_GT(gElemTable.count, 0);
        const Pictures usual = Draw(entry.path(), false, dir / "usual.pdf");
        EXPECT_GT(direct.drawn, 1000) << "the plan shows on the screen";
        EXPECT_EQ(FirstDifference(direct.whole, usual.whole), "") << "whole sheet";
        EXPECT_EQ(FirstDifference(direct.closeUp, usual.closeUp), "") << "close-up";
        EXPECT_FALSE(direct.page.empty()) << "the page was printed and read back";
        EXPECT_EQ(FirstDifference(direct.page, usual.page), "") << "printed page";
        ++plans;
    }
    EXPECT_GE(plans, 3);
}

}  // namespace
}  // namespace korvane
