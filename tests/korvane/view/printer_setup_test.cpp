/*
 * Checks how printer setup handles paper: the millimetre sizes looked up by format and US flag,
 * the two-millimetre match between a printer's paper and a sheet, and how PreparePrinter sets the
 * next job's paper only when adapting and when the format has a paper. The tests print into a PDF
 * file and put the shared gPrinterSetup and printer choice back at their end.
 */
#include "korvane/view/printer_setup.h"

#include <gtest/gtest.h>

#include "platform/print/printer.h"
#include "support/test_support.h"

using namespace korvane;

TEST(PaperSizeTable, IsoAndUsSheetsByFormat)
{
    struct Case {
        int32_t format, us;
        float width, height;
    };
    // With us at 0, formats 0 to 4 shrink from 1188 x 840 to 297 x 210 landscape, and 10 is that
    // last sheet upright. With us at 1, formats 0 and 2 have no size. Formats 5, 11 and -1 give
    // zero, and format 99 with us returns the 500 x 250 passed in.
    const Case cases[] = {
        {0, 0, 1188.0f, 840.0f}, {1, 0, 840.0f, 594.0f},  {2, 0, 594.0f, 420.0f},  {3, 0, 420.0f, 297.0f},
        {4, 0, 297.0f, 210.0f},  {10, 0, 210.0f, 297.0f}, {0, 1, 0.0f, 0.0f},      {2, 1, 0.0f, 0.0f},
        {3, 1, 431.8f, 279.4f},  {4, 1, 279.4f, 215.9f},  {10, 1, 215.9f, 279.4f}, {5, 0, 0.0f, 0.0f},
        {11, 0, 0.0f, 0.0f},     {-1, 0, 0.0f, 0.0f},     {99, 1, 500.0f, 250.0f},
    };
    for (const Case& c : cases) {
        const PaperSizeMm size = PaperSizeTable(c.format, c.us, 500.0f, 250.0f);
        EXPECT_FLOAT_EQ(size.width, c.width) << c.format << " us " << c.us;
        EXPECT_FLOAT_EQ(size.height, c.height) << c.format << " us " << c.us;
    }
}

TEST(PaperSizeTable, TwoMillimetresOfToleranceOnEachSide)
{
    const PaperSizeMm a4 = PaperSizeTable(kFormatA4, 0);
    EXPECT_EQ(PaperDiffers(299.0, 212.0, a4), 0);
    EXPECT_EQ(PaperDiffers(295.0, 208.0, a4), 0);
    EXPECT_EQ(PaperDiffers(296.93, 209.97, a4), 0);  // whole millimetres: 296 x 209
    // 300 is 3 mm over 297, and 207.5 is 2.5 mm under 210, so both fall outside the tolerance.
    EXPECT_EQ(PaperDiffers(300.0, 210.0, a4), 1);
    EXPECT_EQ(PaperDiffers(297.0, 207.5, a4), 1);
    EXPECT_EQ(PaperDiffers(210.0, 297.0, a4), 1);  // the other orientation
    const PaperSizeMm letter = PaperSizeTable(kFormatA4, 1);
    EXPECT_EQ(PaperDiffers(279.4, 215.9, letter), 0);
}

TEST(PreparePrinter, SetsPaperAndOrientationByFormatWhenAdapting)
{
    fixtures::ScratchDir dir("prepare_printer");
    plat::UsePdfFilePrinter((dir / "p.pdf").string());
    struct Case {
        int32_t adapt, format, us;
        double width, height;  // the paper of the next job afterwards
    };
    // The unchanged rows expect 215.9 x 279.4 only because the row before them left that paper, so
    // reordering the cases changes what they should expect.
    const Case cases[] =
        {
            {1, 3, 0, 420.0, 297.0},  {1, 4, 0, 297.0, 210.0}, {1, 10, 0, 210.0, 297.0},
            {1, 3, 1, 431.8, 279.4},  {1, 4, 1, 279.4, 215.9}, {1, 10, 1, 215.9, 279.4},
            {1, 2, 0, 215.9, 279.4},   // no paper for A2: unchanged
            {1, -1, 0, 215.9, 279.4},  // the print's own call: unchanged
            {0, 3, 0, 215.9, 279.4},   // not adapting: unchanged
        };
    for (const Case& c : cases) {
        gPrinterSetup.adaptPaper = c.adapt;
        PreparePrinter(c.format, c.us);
        const plat::PrinterPage page = plat::CurrentPrinterPage();
        EXPECT_NEAR(page.paperWidthMm, c.width, 0.1) << c.format << " us " << c.us << " adapt " << c.adapt;
        EXPECT_NEAR(page.paperHeightMm, c.height, 0.1) << c.format << " us " << c.us << " adapt " << c.adapt;
    }
    gPrinterSetup.adaptPaper = 0;
    SetAutoPaperFormat();
    EXPECT_EQ(gPrinterSetup.adaptPaper, 1);
    // gPrinterSetup and the printer choice are shared by the whole process, so they are reset for
    // the tests that follow.
    gPrinterSetup.adaptPaper = 0;
    plat::UsePdfFilePrinter(std::nullopt);
}
