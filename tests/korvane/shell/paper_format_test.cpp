// Sheet sizes of the paper formats, the drawing area per program mode, and the
// pure rules of the loading and file commands.
#include "korvane/shell/paper_format.h"

#include <gtest/gtest.h>

#include "korvane/base/records.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/shell/file_commands.h"
#include "korvane/shell/load_commands.h"
#include "korvane/shell/plan_list.h"

using namespace korvane;

namespace {

// One expected sheet size: CalcFormatSize gets the format, the scale and the us flag, and must
// return this width and height.
struct SizeCase {
    int32_t format;
    float scale;
    int32_t us;
    float width;
    float height;
};

}  // namespace

TEST(PaperFormat, SheetSizeOfEveryFormat)
{
    // For us 0, every expected height is the width times 0.70707, so 420 × 0.70707 ≈ 296.97 and
    // 1160 × 0.70707 ≈ 820.20.
    const SizeCase cases[] = {
        {3, 100.0f, 0, 40000.0f, 28282.83f}, {3, 100.0f, 1, 38500.0f, 24911.77f},
        {10, 50.0f, 0, 9440.0f, 13350.86f},  {0, 1.0f, 0, 1160.0f, 820.2020f},
        {1, 1.0f, 0, 825.0f, 583.3333f},     {2, 1.0f, 0, 580.0f, 410.1010f},
        {4, 1.0f, 0, 267.0f, 188.7879f},     {11, 1.0f, 0, 420.0f, 296.9697f},
        {12, 1.0f, 0, 267.0f, 188.7879f},    {4, 10.0f, 1, 2530.0f, 1955.0001f},
        {10, 1.0f, 1, 253.0f, 195.5000f},
    };
    for (const SizeCase& c : cases) {
        float w = 0.0f;
        float h = 0.0f;
        CalcFormatSize(c.format, c.scale, c.us, w, h);
        EXPECT_NEAR(w, c.width, 0.01f) << "format " << c.format << " us " << c.us;
        EXPECT_NEAR(h, c.height, 0.02f) << "format " << c.format << " us " << c.us;
    }
}

TEST(PaperFormat, CustomSheetIsTheKeptPaperSizeTimesTheScale)
{
    // A custom sheet takes the kept size from gTransfoTable, giving 840 × 50 = 42000 and 300 × 50
    // = 15000.
    gTransfoTable.sheetWidth = 840.0f;
    gTransfoTable.sheetHeight = 300.0f;
    float w = 0.0f;
    float h = 0.0f;
    CalcFormatSize(kFormatCustom, 50.0f, 1, w, h);
    EXPECT_FLOAT_EQ(w, 42000.0f);
    EXPECT_FLOAT_EQ(h, 15000.0f);
    // The kept size is global, so it is cleared for the tests that follow.
    gTransfoTable.sheetWidth = gTransfoTable.sheetHeight = 0.0f;
}

TEST(PaperFormat, DrawingAreaKeepsTheSheetAspectInPixels)
{
    // A wide sheet on a 1280 x 1024 client: the width is the limit.
    DrawingArea a = ComputeDrawingArea(40000.0f, 28282.83f, 1280.0f, 1024.0f, kModeInteractive);
    // At 1280 px wide, the sheet is 1280 × 28282.83 / 40000 ≈ 905 px high, about 0.884 of 1024,
    // and it is centred in the 0.95 area at 0.475.
    EXPECT_FLOAT_EQ(a.areaHeight, 0.95f);
    EXPECT_FLOAT_EQ(a.xMin, 0.0f);
    EXPECT_FLOAT_EQ(a.xMax, 1.0f);
    const float pixelsW = (a.xMax - a.xMin) * 1280.0f;
    const float pixelsH = (a.yMax - a.yMin) * 1024.0f;
    EXPECT_NEAR(pixelsW / pixelsH, 40000.0f / 28282.83f, 1e-4f);
    EXPECT_NEAR((a.yMin + a.yMax) / 2.0f, 0.475f, 1e-6f);

    // An upright sheet: the height is the limit, centred horizontally.
    a = ComputeDrawingArea(9440.0f, 13350.86f, 1280.0f, 1024.0f, kModeInteractive);
    // Here the height is 0.95 × 1024 = 972.8 px, so the width is 972.8 × 9440 / 13350.86 ≈ 688 px,
    // about 0.537 of 1280.
    EXPECT_FLOAT_EQ(a.yMin, 0.0f);
    EXPECT_FLOAT_EQ(a.yMax, 0.95f);
    EXPECT_NEAR((a.xMin + a.xMax) / 2.0f, 0.5f, 1e-6f);
    EXPECT_NEAR((a.xMax - a.xMin) * 1280.0f / (0.95f * 1024.0f), 9440.0f / 13350.86f, 1e-4f);

    // The presentation uses the whole height.
    a = ComputeDrawingArea(9440.0f, 13350.86f, 1280.0f, 1024.0f, kModePresentation);
    EXPECT_FLOAT_EQ(a.areaHeight, 1.0f);
    EXPECT_FLOAT_EQ(a.yMax, 1.0f);
    // The presentation-operations mode keeps the interactive height of 0.95.
    a = ComputeDrawingArea(9440.0f, 13350.86f, 1280.0f, 1024.0f, kModePresentationOperations);
    EXPECT_FLOAT_EQ(a.areaHeight, 0.95f);
}

TEST(PaperFormat, DrawingAreaOfAnEmptySheetOrDeviceIsTheWholeArea)
{
    // A zero sheet or a zero client gives no aspect to keep, so the whole area of the mode comes
    // back.
    for (const DrawingArea a : {ComputeDrawingArea(0.0f, 0.0f, 1280.0f, 1024.0f, kModeInteractive),
                                ComputeDrawingArea(100.0f, 50.0f, 0.0f, 0.0f, kModeInteractive)}) {
        EXPECT_FLOAT_EQ(a.xMin, 0.0f);
        EXPECT_FLOAT_EQ(a.xMax, 1.0f);
        EXPECT_FLOAT_EQ(a.yMin, 0.0f);
        EXPECT_FLOAT_EQ(a.yMax, 0.95f);
    }
}

TEST(LoadCommands, NumberRules)
{
    // A study number is two digits, a slash and four digits; a part that is shorter, longer or not
    // all digits fails, and so does any other separator.
    EXPECT_TRUE(ValidStudyNumber("01/0042"));
    for (const char* bad : {"1/0042", "01-0042", "0a/0042", "01/00420", "", "01/004 "}) {
        EXPECT_FALSE(ValidStudyNumber(bad)) << bad;
    }
    // A proposal number is one or two digits, so 0 to 99; a sign, a letter or a third digit fails.
    for (const char* good : {"0", "7", "42", "99"}) EXPECT_TRUE(ValidProposalNumber(good)) << good;
    for (const char* bad : {"", "100", "4a", "-1"}) EXPECT_FALSE(ValidProposalNumber(bad)) << bad;
    // The prefix length counts characters, not bytes, and must be exactly three.
    EXPECT_TRUE(ValidPrefix("ABC"));
    EXPECT_TRUE(ValidPrefix("\xC3\xA9t\xC3\xA9"));  // three characters, five bytes
    EXPECT_FALSE(ValidPrefix("AB"));
    EXPECT_FALSE(ValidPrefix("ABCD"));
}

TEST(FileCommands, ExtensionIsAppendedUnlessPresentInAnyCase)
{
    // 'P' adds .KRD and 'H' adds .HAB; the check for an existing extension ignores case but looks
    // only for the one asked for, so .KRD still gets .HAB added, and an empty path gets the
    // extension alone.
    EXPECT_EQ(WithPlanExtension("/d/copie", 'P'), "/d/copie.KRD");
    EXPECT_EQ(WithPlanExtension("/d/copie.krd", 'P'), "/d/copie.krd");
    EXPECT_EQ(WithPlanExtension("/d/copie.KRD", 'H'), "/d/copie.KRD.HAB");
    EXPECT_EQ(WithPlanExtension("/d/h.Hab", 'H'), "/d/h.Hab");
    EXPECT_EQ(WithPlanExtension("", 'P'), ".KRD");
}

TEST(PlanList, BaseNameCutsFolderAndExtension)
{
    std::string name;
    // Either separator ends the folder and only the last extension is removed, while a bare name
    // with no folder comes back whole, extension included.
    BaseName("C:\\TALV\\BETON\\B010042_3.KRD", name);
    EXPECT_EQ(name, "B010042_3");
    BaseName("/data/TALV/Plans/plan.v2.krd", name);
    EXPECT_EQ(name, "plan.v2");
    BaseName("PLAN.KRD", name);
    EXPECT_EQ(name, "PLAN.KRD");
}
