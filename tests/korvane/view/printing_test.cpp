#include "korvane/view/printing.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "fixtures/pdf_tools.h"
#include "korvane/base/records.h"
#include "korvane/graphics/graphics_fixture.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/graphics/texts.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/paper_format.h"
#include "korvane/view/printer_setup.h"
#include "platform/app/message_box.h"
#include "platform/print/printer.h"
#include "support/test_support.h"

namespace korvane {
namespace {

int32_t gFrameColour = 0;
float gFactorDuringObjets = 0.0f;

// The frame of the whole sheet, in world coordinates.
void DrawSheetFrame()
{
    int32_t colour = gFrameColour;
    SetCouleur(colour);
    SetEpaisseur(5);
    const float w = gPlanFlags.sheetWidth, h = gPlanFlags.sheetHeight;
    const float x[5] = {0, w, w, 0, 0}, y[5] = {0, 0, h, h, 0};
    DrawPolyligne(5, x, y);
}

void DrawLabel()
{
    gFactorDuringObjets = plat::CurrentGdiDevice().PixelsPerMm();
    int32_t colour = 0;
    SetCouleurTexte(colour);
    SetPolice(1);
    SetTexteAttribs(gPlanFlags.sheetWidth * 0.3f, gPlanFlags.sheetHeight * 0.5f, 200.0f, 250.0f, 0.0f);
    WriteTexte("PLAN B12", 8, 8);
}

void NoZones() {}

// How the drawing of the plan's objects ends half-way.
void (*gEndOfObjets)() = nullptr;

// The plan's objects drawn half-way when an exception ends the drawing: a
// stroke drawn, not yet flushed into the page.
void DrawLabelThenEnd()
{
    DrawLabel();
    SetEpaisseur(3);
    MovePlume(1, 0.0f, 0.0f);
    MovePlume(2, gPlanFlags.sheetWidth, gPlanFlags.sheetHeight);
    gEndOfObjets();
}

// Reads the PNG of a page: the darkness of columns and rows at fractions of the page.
struct Png {
    cairo_surface_t* surface = nullptr;
    explicit Png(const std::string& path) : surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Png() { cairo_surface_destroy(surface); }
    int Width() const { return cairo_image_surface_get_width(surface); }
    int Height() const { return cairo_image_surface_get_height(surface); }
    uint32_t Pixel(int x, int y) const
    {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        return *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface) +
                                                  x * 4) &
               0xFFFFFF;
    }
    bool Dark(int x, int y) const
    {
        const uint32_t p = Pixel(x, y);
        return ((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128;
    }
    bool Red(int x, int y) const
    {
        const uint32_t p = Pixel(x, y);
        return ((p >> 16) & 0xFF) > 160 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100;
    }
    // Whether a dark (or red) pixel lies in column x within the middle half of the height.
    template <typename Test>
    bool Column(int x, Test test) const
    {
        for (int y = Height() / 4; y < 3 * Height() / 4; ++y)
            if (test(x, y)) return true;
        return false;
    }
    // A dark pixel in a column or row within two pixels of a fraction of the page.
    bool DarkColumnNear(double fraction) const
    {
        const int c = static_cast<int>(fraction * Width());
        for (int x = std::max(0, c - 2); x <= std::min(Width() - 1, c + 2); ++x)
            if (Column(x, [&](int px, int py) { return Dark(px, py); })) return true;
        return false;
    }
    bool DarkRowNear(double fraction) const
    {
        const int r = static_cast<int>(fraction * Height());
        for (int y = std::max(0, r - 2); y <= std::min(Height() - 1, r + 2); ++y)
            if (Row(y, [&](int px, int py) { return Dark(px, py); })) return true;
        return false;
    }
    template <typename Test>
    bool Row(int y, Test test) const
    {
        for (int x = Width() / 4; x < 3 * Width() / 4; ++x)
            if (test(x, y)) return true;
        return false;
    }
};

class PrintingTest : public GraphicsTest {
   protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        path = (dir.Path() / "plan.pdf").string();
        plat::UsePdfFilePrinter(path);
        previous = SetPrintPageCallbacks({DrawSheetFrame, DrawLabel, NoZones, PrintPageNumero});
        gFrameColour = 0;
        gPlanIdentity = PlanIdentity{};
    }
    void TearDown() override
    {
        SetPrintPageCallbacks(previous);
        plat::UsePdfFilePrinter(std::nullopt);
        gPrinterSetup = PrinterSetup{};
        GraphicsTest::TearDown();
    }

    // A plan of paper format `format` at 1:50, printed on its own paper.
    void Plan(int32_t format)
    {
        gPlanSettings.paperFormat = format;
        CalcFormatSize(format, 50.0f, 0, gPlanFlags.sheetWidth, gPlanFlags.sheetHeight);
        gTransfoTable.sheetWidth = gPlanFlags.sheetWidth / 50.0f;
        gTransfoTable.sheetHeight = gPlanFlags.sheetHeight / 50.0f;
        SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
        gPrinterSetup.adaptPaper = 1;
        PreparePrinter(format, 0);
    }

    // The page box as fractions of the page: the sheet's margins on the printable
    // area, the A4 sheet kept off the right edge.
    struct Box {
        double left, right, top, bottom;
    };
    static Box PageBox(int32_t format)
    {
        const plat::PrinterPage page = plat::CurrentPrinterPage();
        float sw = 0.0f, sh = 0.0f;
        CalcFormatSize(format, 1.0f, 0, sw, sh);
        const double mx =
            std::max(0.0, 1.0 - std::trunc(sw) / page.widthMm - (format == kFormatA4 ? 0.02 : 0.0));
        const double my = std::max(0.0, (1.0 - std::trunc(sh) / page.heightMm) / 2.0);
        const double kx = format == kFormatA4 ? 0.98 : 1.0;
        return {std::trunc(page.width * mx) / page.width, std::trunc(page.width * kx) / page.width,
                std::trunc(page.height * my) / page.height,
                std::trunc(page.height * (1.0 - my)) / page.height};
    }

    fixtures::ScratchDir dir{"printing"};
    std::string path;
    PrintPageCallbacks previous;
};

TEST_F(PrintingTest, AnA3PlanFillsItsLandscapePageWithTheFrameAtThePageEdges)
{
    Plan(kFormatA3);
    PrintPlan(1, 7);
    const fixtures::PdfPageSize size = fixtures::PdfInfo(path);
    EXPECT_EQ(size.pages, 1);
    EXPECT_NEAR(size.widthPt, 1190.55, 0.5);
    EXPECT_NEAR(size.heightPt, 841.89, 0.5);
    const std::string text = fixtures::PdfText(path);
    EXPECT_NE(text.find("PLAN B12"), std::string::npos) << text;
    EXPECT_NE(text.find("7"), std::string::npos) << text;

    // The frame of the sheet lies on the edges of the page box.
    const Box box = PageBox(kFormatA3);
    EXPECT_GT(box.left, 0.02);  // the 400 mm sheet leaves a margin on the 420 mm paper
    const Png png(fixtures::PdfToPng(path, 50));
    ASSERT_GT(png.Width(), 0);
    EXPECT_TRUE(png.DarkColumnNear(box.left));
    EXPECT_TRUE(png.DarkColumnNear(box.right));
    EXPECT_TRUE(png.DarkRowNear(box.top));
    EXPECT_TRUE(png.DarkRowNear(box.bottom));
    EXPECT_FALSE(png.DarkColumnNear(box.left / 2.0));
    EXPECT_FALSE(png.DarkColumnNear((box.left + box.right) / 8.0 + box.left));

    // The drawing layer is back on the screen.
    EXPECT_EQ(gSortieMode, kSortieEcran);
    EXPECT_EQ(gColourOutputFlag, 1);
    EXPECT_EQ(gOffScalePrintFlag, 0);
    EXPECT_EQ(gPlanSettings.pageNumber, 0);
    EXPECT_NE(plat::CurrentGdiDevice().OutputSlot(), plat::GdiDcSlot::Printer);
}

TEST_F(PrintingTest, AnA4LandscapePlanEndsAt98PercentOfThePageWidth)
{
    Plan(kFormatA4);
    PrintPlan(1, 0);
    const fixtures::PdfPageSize size = fixtures::PdfInfo(path);
    EXPECT_NEAR(size.widthPt, 841.89, 0.5);
    EXPECT_NEAR(size.heightPt, 595.28, 0.5);
    const Box box = PageBox(kFormatA4);
    const Png png(fixtures::PdfToPng(path, 100));
    ASSERT_GT(png.Width(), 0);
    EXPECT_NEAR(box.right, 0.98, 0.001);
    EXPECT_TRUE(png.DarkColumnNear(box.right));
    EXPECT_TRUE(png.DarkColumnNear(box.left));
    EXPECT_FALSE(png.DarkColumnNear(0.995));
    EXPECT_FALSE(png.DarkColumnNear(box.left / 2.0));
    // No page number was asked for.
    EXPECT_EQ(fixtures::PdfText(path).find("7"), std::string::npos);
}

TEST_F(PrintingTest, BlackAndWhitePrintsColoursBlack)
{
    gFrameColour = 2;  // red on paper
    Plan(kFormatA3);
    const int left = static_cast<int>(PageBox(kFormatA3).left * 827);  // the A3 page at 50 dpi
    auto anyNear = [&](const Png& png, auto test) {
        for (int x = left - 2; x <= left + 2; ++x)
            if (png.Column(x, test)) return true;
        return false;
    };
    PrintPlan(1, 0);
    {
        const Png png(fixtures::PdfToPng(path, 50));
        ASSERT_EQ(png.Width(), 827);
        EXPECT_TRUE(anyNear(png, [&](int x, int y) { return png.Red(x, y); }));
    }
    std::filesystem::remove(path + "-page.png");
    PreparePrinter(kFormatA3, 0);
    PrintPlan(0, 0);
    const Png png(fixtures::PdfToPng(path, 50));
    EXPECT_FALSE(anyNear(png, [&](int x, int y) { return png.Red(x, y); }));
    EXPECT_TRUE(anyNear(png, [&](int x, int y) { return png.Dark(x, y); }));
}

TEST_F(PrintingTest, AZoomedHalfOfTheSheetPrintsWithHalfThePenFactor)
{
    Plan(kFormatA3);
    PrintPlan(1, 0);
    const float full = gFactorDuringObjets;
    SetFenetre(1, 0.0f, gPlanFlags.sheetWidth / 2.0f, 0.0f, gPlanFlags.sheetHeight / 2.0f);
    PreparePrinter(kFormatA3, 0);
    PrintPlan(1, 0);
    EXPECT_NEAR(gFactorDuringObjets / full, 0.5f, 0.01f);
    EXPECT_GT(full, 11.0f);  // about 11.8 pixels per mm at 300 dpi
}

// Every failed print says why and into which file, and leaves the file that was
// under the name as it was, with no temporary file beside it.
TEST_F(PrintingTest, FailedPrintsSayWhyAndLoseNothing)
{
    const std::filesystem::path out = dir.Path() / "out";
    const std::string kept = "%PDF-1.5 an earlier print, whole\n%%EOF\n";
    fixtures::WriteFile(out / "plan.pdf", kept);
    const std::string target = (out / "plan.pdf").string();
    const std::string absent = (dir.Path() / "absent" / "plan.pdf").string();
    const auto reason = [](int error) { return std::string("\n\n") + std::strerror(error); };
    // A failure whose cause is known names it, under a plain headline.
    const std::string kFailed =
        "L'impression a \xC3\xA9"
        "chou\xC3\xA9!\n\n";
    struct Case {
        const char* what;
        std::string file;
        std::string message;
        rlim_t sizeLimit;  // 0: none
        bool readOnlyFolder;
    };
    // A pipe or a device is no file to print into: refused at once.
    const std::string pipe = (dir.Path() / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const Case cases[] = {
        {"a pipe", pipe, kFailed + pipe + reason(EINVAL), 0, false},
        {"a device", "/dev/full", kFailed + "/dev/full" + reason(EINVAL), 0, false},
        {"no such folder", absent, kFailed + absent + reason(ENOENT), 0, false},
        {"disk full half-way", target, kFailed + target + reason(EFBIG), 4096, false},
        {"read-only folder", target, kFailed + target + reason(EACCES), 0, true},
    };
    for (const Case& c : cases) {
        if (c.readOnlyFolder && ::geteuid() == 0) continue;  // root writes anywhere
        plat::ScriptedBoxes boxes;
        plat::UsePdfFilePrinter(c.file);
        Plan(kFormatA4);
        if (c.readOnlyFolder)
            std::filesystem::permissions(
                out, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        {
            std::optional<fixtures::FileSizeLimit> limit;
            if (c.sizeLimit != 0) limit.emplace(c.sizeLimit);
            PrintPlan(1, 0);
        }
        std::filesystem::permissions(out, std::filesystem::perms::owner_all);
        ASSERT_EQ(boxes.Shown().size(), 1u) << c.what;
        EXPECT_EQ(boxes.Shown()[0].caption, "Impression TALV") << c.what;
        EXPECT_EQ(boxes.Shown()[0].text, c.message) << c.what;
        EXPECT_EQ(fixtures::ReadFile(out / "plan.pdf"), kept) << c.what;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "absent")) << c.what;
        EXPECT_EQ(gSortieMode, kSortieEcran) << c.what;
    }

    // The same file printed with room to spare takes the new page.
    plat::UsePdfFilePrinter(target);
    Plan(kFormatA4);
    PrintPlan(1, 0);
    EXPECT_EQ(fixtures::PdfInfo(target).pages, 1);
}

// A page whose drawing ends with an exception (memory run out, a thread the
// system refused, any other) is a failed print told with the file and the cause:
// the file under the name is kept, none is left beside it, the printer DC is
// given back, the screen's drawing state too, and the next print writes its
// page whole.
TEST_F(PrintingTest, APageEndedByAnExceptionIsToldAndTheNextPrintIsWhole)
{
    const std::string kept = "%PDF-1.5 an earlier print, whole\n%%EOF\n";
    const struct {
        const char* what;
        void (*end)();
        std::string message;
    } cases[] = {
        {"memory run out", [] { throw std::bad_alloc(); }, "Pas assez de m\xC3\xA9moire!\n\n" + path},
        {"a thread refused", [] { throw std::system_error(EAGAIN, std::generic_category()); },
         "L'impression a \xC3\xA9"
         "chou\xC3\xA9!\n\n" +
             path + "\n\n" + std::strerror(EAGAIN)},
        {"another exception", [] { throw std::runtime_error("?"); }, "Erreur inconnue! (-1)\n\n" + path},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::WriteFile(path, kept);
        Plan(kFormatA3);
        gEndOfObjets = c.end;
        SetPrintPageCallbacks({DrawSheetFrame, DrawLabelThenEnd, NoZones, PrintPageNumero});
        {
            plat::ScriptedBoxes boxes;
            PrintPlan(1, 0);
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].caption, "Impression TALV");
            EXPECT_EQ(boxes.Shown()[0].text, c.message);
        }
        EXPECT_EQ(fixtures::ReadFile(path), kept);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
        EXPECT_EQ(gSortieMode, kSortieEcran);
        // The printer DC stands for the printer's page again, not for the job's.
        ASSERT_NE(device.SlotDc(plat::GdiDcSlot::Printer), nullptr);
        EXPECT_EQ(cairo_surface_get_type(device.SlotDc(plat::GdiDcSlot::Printer)->Surface()),
                  CAIRO_SURFACE_TYPE_RECORDING);

        SetPrintPageCallbacks({DrawSheetFrame, DrawLabel, NoZones, PrintPageNumero});
        Plan(kFormatA3);
        PrintPlan(1, 0);
        EXPECT_EQ(fixtures::PdfInfo(path).pages, 1);
        EXPECT_NE(fixtures::PdfText(path).find("PLAN B12"), std::string::npos);
    }
}

// A print left by an exception (the job's, or a message that cannot be made
// when memory runs out) gives the screen back its drawing state as a print
// that ends well does: the output mode, the colour flag, the device block, the
// output DC and the pens' factor.
TEST_F(PrintingTest, APrintLeftByAnExceptionGivesTheScreenItsStateBack)
{
    struct ScreenState {
        int32_t mode, colour, offScale;
        PeripheriqueBlock block;
        plat::GdiDcSlot slot;
        float factor;
    };
    const auto screen = [this] {
        return ScreenState{gSortieMode,        gColourOutputFlag,   gOffScalePrintFlag,
                           gPeripheriqueBlock, device.OutputSlot(), device.PixelsPerMm()};
    };
    const auto expectSame = [](const ScreenState& a, const ScreenState& b) {
        EXPECT_EQ(a.mode, b.mode);
        EXPECT_EQ(a.colour, b.colour);
        EXPECT_EQ(a.offScale, b.offScale);
        EXPECT_EQ(std::memcmp(&a.block, &b.block, sizeof a.block), 0);
        EXPECT_EQ(a.slot, b.slot);
        EXPECT_EQ(a.factor, b.factor);
    };
    using Job = int32_t (*)(const std::string&, const plat::PrintPageDrawer&, const plat::PrintDialogOwner&);
    const struct {
        const char* what;
        Job job;
    } cases[] = {
        {"before the page",
         [](const std::string&, const plat::PrintPageDrawer&, const plat::PrintDialogOwner&) -> int32_t {
             throw std::bad_alloc();
         }},
        {"once the page is printed",
         [](const std::string& name, const plat::PrintPageDrawer& draw,
            const plat::PrintDialogOwner& owner) -> int32_t {
             plat::PrintOnePage(name, draw, owner);
             throw std::bad_alloc();
         }},
    };
    Plan(kFormatA3);
    const ScreenState before = screen();
    PrintPlan(0, 2);
    const ScreenState printed = screen();
    expectSame(printed, before);
    EXPECT_EQ(printed.mode, kSortieEcran);
    EXPECT_EQ(printed.colour, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Plan(kFormatA3);
        PrintPageCallbacks callbacks{DrawSheetFrame, DrawLabel, NoZones, PrintPageNumero};
        callbacks.job = c.job;
        SetPrintPageCallbacks(callbacks);
        EXPECT_THROW(PrintPlan(0, 2), std::bad_alloc);
        expectSame(screen(), printed);
    }
}

TEST_F(PrintingTest, WithoutAPrinterNothingButTheMessage)
{
    plat::ScriptedBoxes boxes;
    plat::UsePdfFilePrinter(std::nullopt);  // and no system printer without a display
    Plan(kFormatA4);
    PrintPlan(1, 3);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The message says what to do about it on its second line.
    EXPECT_EQ(boxes.Shown()[0].text,
              "Pas d'imprimante\nChoisissez \"Configuration de l'imprimante\", puis une imprimante ou "
              "\"Print to File\".");
    EXPECT_EQ(gSortieMode, kSortieEcran);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PrintingTest, ThePageNumberBorrowsNoTextSlot)
{
    gTexteTable.count = kMaxTextes;
    gTexteTable.status[kMaxTextes] = 1;
    std::memcpy(gTexteTable.text[kMaxTextes], "LAST", 4);
    Plan(kFormatA3);
    PrintPlan(1, 12);
    EXPECT_EQ(gTexteTable.count, kMaxTextes);
    EXPECT_EQ(std::string(gTexteTable.text[kMaxTextes], 4), "LAST");
    EXPECT_NE(fixtures::PdfText(path).find("12"), std::string::npos);
    gTexteTable.count = 0;
    gTexteTable.status[kMaxTextes] = 0;
}

}  // namespace
}  // namespace korvane
