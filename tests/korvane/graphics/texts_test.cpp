// Text output: attributes, origin advance, font codes and DXF texts.
#include "korvane/graphics/texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fixtures/dxf_reader.h"
#include "fixtures/file_names.h"
#include "graphics_fixture.h"
#include "korvane/base/gdi_boxes.h"
#include "korvane/graphics/dxf_output.h"
#include "korvane/graphics/pens.h"
#include "platform/app/message_box.h"
#include "platform/files/codepage.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

// Each WriteTexte call moves the shared origin in gTexteAttribs along the text angle by the
// measured width, so the next text starts where the previous one ended; GetTexteLargeur is used to
// predict that advance.
TEST_F(GraphicsTest, ConsecutiveTextsContinueAlongTheirAngle)
{
    SelectTransfo(1);
    const float angle = 0.5f;
    SetTexteAttribs(100.0f, 200.0f, 0.0f, 20.0f, angle);
    // The buffer holds 8 characters, but only the first 4 are written, so the trailing spaces
    // never reach the device.
    WriteTexte("PLAN    ", 8, 4);
    const float x1 = gTexteAttribs.originX, y1 = gTexteAttribs.originY;
    float width = 0.0f;
    int32_t zero = -1;
    GetTexteLargeur("PLAN", 4, 4, 1, 20.0f, width, zero);
    EXPECT_EQ(zero, 0);
    EXPECT_GT(width, 20.0f);
    // With an angle of 0.5 rad, the origin moves by width times cos(0.5) along x and width times
    // sin(0.5) along y from (100, 200).
    EXPECT_NEAR(x1, 100.0f + width * std::cos(angle), 1e-3);
    EXPECT_NEAR(y1, 200.0f + width * std::sin(angle), 1e-3);
    WriteTexte("B2", 2, 2);
    const auto texts = device.OfKind(DrawnPrimitive::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "PLAN");
    EXPECT_EQ(texts[0].x[0], 80);  // 100 / 1.25
    EXPECT_EQ(texts[0].y[0], 160);
    // The second text is placed at the advanced origin, mapped to device pixels by the same 1.25
    // plan-units-per-pixel truncation as the first.
    EXPECT_EQ(texts[1].x[0], static_cast<int32_t>(x1 / 1.25f));
    EXPECT_EQ(texts[1].y[0], static_cast<int32_t>(y1 / 1.25f));
    // Baseline-left, turned by the angle (escapement in tenths, negative for the y-up mapping).
    EXPECT_EQ(texts[0].textAlign, 1);
    // 0.5 rad is 28.65 degrees, which is 286 tenths after truncation, negated because device y
    // points down.
    EXPECT_EQ(texts[0].font.escapement, -286);
    // Height: d = 0.8 px/unit x 20 + 0.5 = 16.5, h = trunc(16.5 x 1.42) = 23.
    EXPECT_EQ(texts[0].font.height, -23);
    EXPECT_EQ(texts[0].font.width, -9);
}

// A font code outside the handled range is rewritten to 1 in gPlanSettings itself, so later texts
// also use Arial.
TEST_F(GraphicsTest, FontCodeOutsideTheRangeWritesArial)
{
    SelectTransfo(1);
    gPlanSettings.fontCode = 20;
    SetTexteAttribs(10.0f, 10.0f, 0.0f, 10.0f, 0.0f);
    WriteTexte("A", 1, 1);
    EXPECT_EQ(gPlanSettings.fontCode, 1);
    const auto texts = device.OfKind(DrawnPrimitive::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_STREQ(texts[0].font.faceName, "Arial");
    EXPECT_EQ(texts[0].font.italic, 0);
    // Code 5 selects an italic face, so the face name and the italic flag both change with the
    // code.
    gPlanSettings.fontCode = 5;
    WriteTexte("A", 1, 1);
    EXPECT_STREQ(device.log.back().font.faceName, "Times New Roman");
    EXPECT_EQ(device.log.back().font.italic, 1);
}

// In DXF mode, texts go out as entities with their layer, a style name chosen from the font code,
// and the angle truncated to whole degrees: 0.5 rad gives 28.
TEST_F(GraphicsTest, DxfTextsCarryLayerStyleAndWholeDegrees)
{
    gSortieMode = kSortieDxf;
    SetDxfCalque("TEXTES");
    gPlanSettings.fontCode = 4;
    SetTexteAttribs(10.0f, 20.0f, 0.0f, 2.5f, 0.5f);
    WriteTexte("COFFRAGE  ", 10, 8);
    WriteTexte("X", 1, 1);
    const auto texts = device.OfKind(DrawnPrimitive::DxfText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].layer, "TEXTES");
    EXPECT_EQ(texts[0].style, "ROMANT");
    EXPECT_EQ(texts[0].rotation, 28);
    EXPECT_EQ(texts[0].text, "COFFRAGE");
    EXPECT_FLOAT_EQ(texts[0].height, 2.5f);
    EXPECT_FLOAT_EQ(gTexteAttribs.angle, 0.5f);
    // The second text starts where the first ends, measured on screen metrics.
    EXPECT_GT(texts[1].x1, 10.0f);
    // The second origin lies on the line from (10, 20) at slope tan(0.5), which shows the advance
    // followed the text angle even in DXF output.
    EXPECT_NEAR((texts[1].y1 - 20.0f) / (texts[1].x1 - 10.0f), std::tan(0.5f), 1e-3);
    // DXF mode records no screen text primitives at all.
    EXPECT_TRUE(device.OfKind(DrawnPrimitive::Text).empty());
    gPlanSettings.fontCode = 5;
    WriteTexte("Y", 1, 1);
    EXPECT_EQ(device.log.back().style, "ITALICT");
    gPlanSettings.fontCode = 6;
    WriteTexte("Y", 1, 1);
    EXPECT_EQ(device.log.back().style, "STANDARD");
}

// A name's text in a DXF file: what CAD programs read from it is the name's
// letters, in cp1252 and "\U+XXXX" only; what has no letter, or no such form,
// is a '?', and a backslash never starts a letter it does not mean.
TEST(DxfTextOfName, CadProgramsReadTheLettersOfEveryName)
{
    // Each fixture name goes from its on-disk form to program text and then to DXF text, and the
    // letters a CAD reader decodes must match the name as shown.
    for (const fixtures::FileNameCase& c : fixtures::FileNameCases()) {
        SCOPED_TRACE(c.shown);
        const std::string dxf = DxfTextOfName(plat::TextFromFileName(c.onDisk));
        EXPECT_EQ(fixtures::DxfTextLetters(dxf), c.shown) << dxf;
        // A round trip through UTF-8 must leave the DXF string unchanged, so every byte maps to a
        // letter.
        EXPECT_EQ(plat::FromUtf8(plat::ToUtf8(dxf)), dxf) << "every byte a letter of cp1252";
    }
    const struct {
        std::string name, dxf;
    } cases[] = {
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\\U+0141\xF3"
         "d\\U+017A"},                             // Łódź
        {"..\\U+0041\\x", "..\\U+005CU+0041\\x"},  // a folder named "U+0041"
        {"a\x81z", "a?z"},                         // a byte of no letter
        {"\xF0\x9F\x98\x80.KRD", "?.KRD"},         // beyond U+FFFF
    };
    // A letter outside cp1252 becomes \U+ followed by four hex digits. A literal backslash that
    // precedes "U+0041" is written as \U+005C, so it cannot be read as an escape. Bytes with no
    // letter, and characters above U+FFFF, become '?'.
    for (const auto& c : cases) EXPECT_EQ(DxfTextOfName(c.name), c.dxf) << c.name;
    EXPECT_EQ(fixtures::DxfTextLetters(DxfTextOfName("..\\U+0041\\x")), "..\\U+0041\\x");
}

TEST_F(GraphicsTest, ATooSmallTextLeavesTheFontEmpty)
{
    SelectTransfo(1);
    // The font height truncates to 0, so the measured width is 0 and the origin does not move.
    SetTexteAttribs(10.0f, 10.0f, 0.0f, 0.1f, 0.0f);  // d = 0.58, trunc(0.82) = 0
    WriteTexte("ABC", 3, 3);
    EXPECT_EQ(device.Font().height, 0);
    EXPECT_FLOAT_EQ(gTexteAttribs.originX, 10.0f);  // measured width 0
    float width = -1.0f;
    int32_t zero = 0;
    GetTexteLargeur("ABC", 3, 3, 1, 0.1f, width, zero);
    EXPECT_EQ(width, 0.0f);
}

TEST_F(GraphicsTest, ScreenTextHelpers)
{
    SelectTransfo(1);
    SetPoliceHauteur(10.0f);  // 8 px, x 1.6
    // 8 px times 1.6 is 12.8, which truncates to 12; the height is stored negative.
    EXPECT_EQ(device.Font().height, -12);
    SetTexteAngleEcran(45);
    // 45 degrees is stored as 450 tenths, negated for the downward device y.
    EXPECT_EQ(device.Font().escapement, -450);
    SetPolice(6);
    EXPECT_STREQ(device.Font().faceName, "Courier New");
    WriteTexteAtPoint(125.0f, 250.0f, "NOTE    ", 8);
    const auto texts = device.OfKind(DrawnPrimitive::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "NOTE");
    // 125 / 1.25 and 250 / 1.25 give the device point (100, 200). The padded text is trimmed to
    // "NOTE".
    EXPECT_EQ(texts[0].x[0], 100);
    EXPECT_EQ(texts[0].y[0], 200);
}

TEST(TextPickersTest, ErrorRangeTextAndPlanName)
{
    plat::ScriptedBoxes boxes;
    const auto shown = [&boxes] { return boxes.Shown().empty() ? std::string() : boxes.Shown().back().text; };
    gPlanSettings.interfaceLanguage = 1;
    // The upper bound 123456 does not fit the five-character field, so it prints as asterisks.
    ShowErreurPlage(3, 123456);
    EXPECT_EQ(shown(), "Valeur incorrecte   (    3 \xC3\xA0 *****) !");
    gPlanSettings.interfaceLanguage = 2;
    ShowErreurPlage(-12, 400);
    EXPECT_EQ(shown(), "Value is mismatched (  -12 -   400) !");
    ShowMessageLangue("Bonjour", "Hello");
    EXPECT_EQ(shown(), "Hello");
    int32_t answer = -1;
    // The scripted box answers Yes, which AskOuiNonAnnulerLangue reports as 1.
    boxes.Answer(plat::kIdYes);
    AskOuiNonAnnulerLangue("Oui ?", "Yes?", 1, answer);
    EXPECT_EQ(answer, 1);

    std::memset(gPlanIdentity.fileName, ' ', sizeof gPlanIdentity.fileName);
    std::memcpy(gPlanIdentity.fileName, "PLAN01.KRD", 10);
    char text[12];
    int32_t used = 0;
    GetPlanNomTexte(text, 12, used);
    // used counts the 10 name characters; the rest of the 12-byte buffer is filled with spaces.
    EXPECT_EQ(used, 10);
    EXPECT_EQ(std::string(text, 12), "PLAN01.KRD  ");
    char picked[3];
    int32_t length = 0;
    gPlanSettings.drawingLanguage = 3;
    // Drawing language 3 picks the third text, "Muro", which is cut to the 3-byte buffer.
    PickTexteDessin3("Mur", "Wall", "Muro", picked, 3, length);
    EXPECT_EQ(std::string(picked, length), "Mur");  // cut to the target
    // The interface language is a shared global, so it is reset to 1 for the tests that follow.
    gPlanSettings.interfaceLanguage = 1;
}

}  // namespace
}  // namespace korvane
