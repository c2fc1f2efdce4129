// A print keeps nothing once it is done: prints of a plan one after another in
// one process leave the heap as the first of them left it, on each printer a
// print into a file goes through.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "fixtures/korvane_start.h"
#include "fixtures/resident_memory.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/elem_table.h"
#include "korvane/shell/plan_list.h"
#include "korvane/view/printing.h"
#include "platform/app/message_box.h"
#include "platform/gdi/cairo_device.h"
#include "platform/print/printer.h"
#include "platform/ui/save_dialog.h"
#include "support/test_support.h"

namespace korvane {
namespace {

// The first prints make what is made once for the run (the fonts' faces and
// glyphs, the check of the process's cairo, the page's stores); after them,
// two hundred prints must give back all they take. A print that kept a page's
// worth of anything would keep far more than the allowance of a kilobyte a
// print on average.
TEST(PrintMemory, TwoHundredPrintsInOneProcessKeepNothing)
{
    constexpr int kFirstPrints = 10, kPrints = 200;
    constexpr long kAllowedBytes = kPrints * 1024;
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 1024);
    fixtures::StartKorvaneOnSurface(window);
    fixtures::ScratchDir dir("print_memory");
    const std::string pdf = (dir / "plan.pdf").string();
    const std::string plan = std::string(KORVANE_SOURCE_DIR) + "/samples/TALV/PLANS/Tilleuls R+1.KRD";
    OpenPlan(plan.c_str(), static_cast<int32_t>(plan.size()), -1, 0);
    ASSERT_GT(gElemTable.count, 0);

    const struct {
        const char* what;
        std::function<void()> choose;   // the printer
        std::function<void()> nextJob;  // before each print
    } printers[] = {
        {"the PDF file printer", [&] { plat::UsePdfFilePrinter(pdf); }, [] {}},
        {"Print to File",
         [] {
             plat::UsePdfFilePrinter(std::nullopt);
             plat::ChooseFilePrinter();
         },
         [&] { plat::ScriptSaveFileChoice(pdf); }},
    };
    plat::ScriptedBoxes boxes;
    for (const auto& printer : printers) {
        SCOPED_TRACE(printer.what);
        printer.choose();
        // As the print command: the plan printed, the drawing layer set up again
        // for the screen.
        const auto print = [&] {
            std::filesystem::remove(pdf);
            printer.nextJob();
            PrintPlan(1, 0);
            InitGraphics();
            return std::filesystem::exists(pdf) && std::filesystem::file_size(pdf) > 0;
        };
        for (int i = 0; i < kFirstPrints; ++i) ASSERT_TRUE(print());
        const size_t before = fixtures::HeapInUseBytes();
        for (int i = 0; i < kPrints; ++i) ASSERT_TRUE(print()) << "print " << i;
        const long kept = static_cast<long>(fixtures::HeapInUseBytes()) - static_cast<long>(before);
        EXPECT_LT(kept, kAllowedBytes) << kept << " bytes kept by " << kPrints << " prints";
        EXPECT_TRUE(boxes.Shown().empty());
    }

    plat::UsePdfFilePrinter(std::nullopt);
    plat::ChooseNoPrinter();
    plat::TheCairoGdiDevice().AttachWindowSurface(nullptr, nullptr);
    cairo_surface_destroy(window);
}

}  // namespace
}  // namespace korvane
