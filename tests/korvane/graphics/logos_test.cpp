// The title-block logos in DXF and on screen, their outline-only forms, and the
// small utilities: messages with a number, the digit counter and the evaluator.
#include "korvane/graphics/logos.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "fixtures/message_log.h"
#include "graphics_fixture.h"
#include "korvane/graphics/pens.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

class LogosTest : public GraphicsTest {
   protected:
    size_t DxfLines() const { return device.OfKind(DrawnPrimitive::DxfLine).size(); }
};

TEST_F(LogosTest, LogoOutlinesHaveTheirFixedForm)
{
    DrawLogoA(100, 100, 1.0f, 0.0f, 0, 2);
    EXPECT_EQ(gPlumeState.widthCode, 2);
    gSortieMode = kSortieDxf;
    gDxfCalqueState.colour = 7;
    device.Clear();
    DrawLogoA(100, 100, 1.0f, 0.0f, 0, 2);
    EXPECT_EQ(DxfLines(), 8u + 6u + 4u);   // contours of 9, 7 and 5 points
    EXPECT_EQ(gDxfCalqueState.colour, 7);  // its own DXF colour only while it draws
    device.Clear();
    DrawLogoB(100, 100, 1.0f, 0.0f, 0, 1);
    EXPECT_EQ(DxfLines(), 109u - 12u);  // 109 pen codes, 12 of them stroke starts
    device.Clear();
    DrawLogoATrait(100, 100, 0.0f);
    EXPECT_EQ(DxfLines(), 18u);
    device.Clear();
    DrawLogoBTrait(100, 100, 0.0f);
    EXPECT_EQ(DxfLines(), 109u - 13u);  // 13 polylines
}

TEST_F(LogosTest, LogosScaleWithTheirSizeAndThePaperAndTurnAboutTheirOrigin)
{
    gSortieMode = kSortieDxf;
    auto far = [&](float size, float angle) {
        device.Clear();
        DrawLogoA(100, 100, size, angle, 0, 0);
        float best = 0.0f, bx = 0, by = 0;
        for (const DrawnPrimitive& l : device.OfKind(DrawnPrimitive::DxfLine)) {
            const float d = std::hypot(l.x2 - 100.0f, l.y2 - 100.0f);
            if (d > best) best = d, bx = l.x2 - 100.0f, by = l.y2 - 100.0f;
        }
        return std::tuple{best, bx, by};
    };
    const auto [d1, x1, y1] = far(1.0f, 0.0f);
    const auto [d2, x2, y2] = far(2.0f, 0.0f);
    EXPECT_NEAR(d2, 2.0f * d1, 1e-2f);
    // A table value of 100 is one paper centimetre: 500 plan units at 1:50.
    EXPECT_GT(d1, 500.0f);
    EXPECT_LT(d1, 1500.0f);
    const auto [d3, x3, y3] = far(1.0f, 3.1415927f / 2.0f);
    EXPECT_NEAR(d3, d1, 1e-2f);
    (void)x2, (void)y2, (void)x3, (void)y3, (void)x1, (void)y1;
}

// Fill mode 2 hatches each contour at 1.5708 and at 0, the third twice at 0:
// its own horizontal lines come in pairs.
TEST_F(LogosTest, LogoAHatchesItsThirdContourTwiceAcross)
{
    gSortieMode = kSortieDxf;
    gPlanSettings.scaleFactor = 0.1f / 50.0f;
    DrawLogoA(0, 0, 1.0f, 0.0f, 2, 0);
    // The third contour is the square of half-side 21 about (100, 100) hundredths.
    const float c = 100.0f / (0.002f * 100.0f), half = 21.0f / (0.002f * 100.0f);
    std::map<std::tuple<int, int, int>, int> horizontal;
    int vertical = 0;
    for (const DrawnPrimitive& l : device.OfKind(DrawnPrimitive::DxfLine)) {
        const bool inSquare = std::max(std::fabs(l.x1 - c), std::fabs(l.y1 - c)) <= half + 1.0f &&
                              std::max(std::fabs(l.x2 - c), std::fabs(l.y2 - c)) <= half + 1.0f;
        if (!inSquare) continue;
        const bool side = std::fabs(std::fabs(l.y1 - c) - half) < 1.0f;  // its own outline
        if (std::fabs(l.y1 - l.y2) < 0.01f && std::fabs(l.x1 - l.x2) > 1.0f && !side)
            ++horizontal[{static_cast<int>(std::lround(std::min(l.x1, l.x2))),
                          static_cast<int>(std::lround(std::max(l.x1, l.x2))),
                          static_cast<int>(std::lround(l.y1))}];
        vertical += std::fabs(l.x1 - l.x2) < 0.01f && std::fabs(l.y1 - l.y2) > 1.0f;
    }
    ASSERT_FALSE(horizontal.empty());
    for (const auto& [line, count] : horizontal) EXPECT_EQ(count % 2, 0);
    EXPECT_GT(vertical, 0);
}

TEST_F(LogosTest, FilledLogosFillEachContour)
{
    DrawLogoA(100, 100, 0.1f, 0.0f, 1, 0);
    const auto fills = device.OfKind(DrawnPrimitive::Fill);
    ASSERT_EQ(fills.size(), 3u);
    for (const DrawnPrimitive& f : fills) EXPECT_EQ(f.fillCode, 10);
    device.Clear();
    DrawLogoB(100, 100, 0.1f, 0.0f, 1, 0);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::Fill).size(), 9u);
}

// With KORVANE_RENDER_DIR set, both logos in their three fill modes are written
// there as a picture to be looked at.
TEST_F(LogosTest, LogosDrawOnScreen)
{
    gPlanSettings.scaleFactor = 0.1f;  // 1:1, so that a logo is 10 to 100 plan units
    for (int mode = 0; mode < 3; ++mode) {
        DrawLogoA(20.0f + 250.0f * mode, 500.0f, 10.0f, 0.0f, mode, 1);
        DrawLogoB(20.0f + 250.0f * mode, 150.0f, 2.2f, 0.0f, mode, 1);
    }
    EXPECT_FALSE(device.OfKind(DrawnPrimitive::Line).empty());
    if (const char* out = std::getenv("KORVANE_RENDER_DIR")) {
        cairo_surface_flush(device.Window());
        cairo_surface_write_to_png(device.Window(), (std::filesystem::path(out) / "logos.png").c_str());
    }
}

TEST(SmallUtilities, MessagesShowTheTextThenTheNumberRightAligned)
{
    fixtures::MessageLog log;
    ShowMessageEntier("Hello world", 11, 5, 42);
    ShowMessageReel("Ratio", 5, 7, 1.5f);
    ShowMessageEntier(nullptr, 0, 2, -7);
    const std::vector<std::string> expected = {"Message|Hello        42", "Message|Ratio          1.50000",
                                               "Message|          -7"};
    EXPECT_EQ(log.Messages(), expected);
    log.Clear();
    ShowMessageReel("", 0, 0, 1e20f);  // too wide for 15 characters
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Message|***************"});
}

TEST(SmallUtilities, CountChiffresCountsTheDigitsOfTheIntegerPart)
{
    const std::pair<float, int32_t> cases[] = {{0.5f, 0}, {9.99f, 1}, {10.0f, 2},  {100.0f, 3}, {-1234.5f, 4},
                                               {0.0f, 0}, {1.0f, 1},  {1e30f, 31}, {NAN, 0}};
    for (const auto& [value, digits] : cases) {
        int32_t count = -1;
        CountChiffres(value, count);
        EXPECT_EQ(count, digits) << value;
    }
}

TEST(SmallUtilities, EvaluateExpressionWorksLeftToRightWithoutPrecedence)
{
    const struct {
        std::string text;
        float value;
        int32_t error;
    } cases[] = {
        {"-5", -5.0f, 0},
        {"12", 0.0f, 0},
        {"8/0", 8.0f, 1},
        {"2+3x4", 20.0f, 0},
        {"1.5x2", 3.0f, 0},
        {"10/4", 2.5f, 0},
        {"7 + 3", 10.0f, 0},
        {"", 0.0f, 0},
        {"+", 0.0f, 0},
        {"3-", 3.0f, 0},
        {"6/0+1", 7.0f, 1},
        {"1..5+1", 2.5f, 0},
        {"12345678901234+1", 1234567936.0f, 0},  // a number keeps its first 10 characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<char> bytes(c.text.begin(), c.text.end());  // no terminator to lean on
        float value = -1.0f;
        int32_t error = -1;
        EvaluateExpression(bytes.data(), static_cast<int32_t>(bytes.size()), value, error);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(error, c.error);
    }
    // Only the first 80 characters count, and only the first 20 numbers.
    std::string longText = "1" + std::string(78, ' ') + "+1+1";
    float value = 0;
    int32_t error = 0;
    EvaluateExpression(longText.data(), static_cast<int32_t>(longText.size()), value, error);
    EXPECT_FLOAT_EQ(value, 1.0f);
    std::string many;
    for (int i = 0; i < 30; ++i) many += "1+";
    EvaluateExpression(many.data(), static_cast<int32_t>(many.size()), value, error);
    EXPECT_FLOAT_EQ(value, 20.0f);
}

}  // namespace
}  // namespace korvane
