// The page frame and the title blocks drawn through the recording device: the
// texts written in DXF mode (world positions) against the layouts' tables, in
// each title-block language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "fixtures/picture_builder.h"
#include "fixtures/recording_device.h"
#include "fixtures/symbole_builder.h"
#include "korvane/base/records.h"
#include "korvane/graphics/dxf_output.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/plan_records.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/plan/symbole_file.h"
#include "korvane/plan/title_blocks.h"
#include "korvane/plan/title_labels.h"
#include "korvane/shell/plan_reset.h"
#include "support/test_support.h"

namespace korvane {
namespace {

using fixtures::DrawnPrimitive;

void SetField(char* field, size_t width, const char* text)
{
    std::memset(field, ' ', width);
    std::memcpy(field, text, std::min(width, std::strlen(text)));
}

class TitleBlocks : public ::testing::Test {
   protected:
    void SetUp() override
    {
        ResetPlan();
        gModeRecord = ModeRecord{};
        gPlanSettings.scale = 50;
        gPlanSettings.currentScale = 50.0f;
        gPlanSettings.scaleFactor = 0.002f;
        gPlanSettings.cellOnShow = 7;
        gPlanIdentity.studyNumber = 70123;
        SetField(gPlanIdentity.clientName, 40, "ACME");
        SetField(gPlanIdentity.titleField2, 40, "SITE NORD");
        SetField(gPlanIdentity.drawer, 16, "JD");
        SetField(gCartoucheFields.designation1, 40, "VOILE V1");
        SetField(gCartoucheFields.designation2, 40, "NIVEAU 2");
        std::memcpy(gCartoucheFields.creationDate, "150624", 6);
        SetField(gPlanIdentity.fileName, 255, "%");
        gCartoucheFields.logoPathLength = 0;
        device.Init();
        InitGraphics();
        Sheet(420.0f, 297.0f, 3);
        SetCloture(1, 0.0f, 1.0f, 0.0f, 1.0f);
        SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
        SelectTransfo(1);
        gSortieMode = kSortieDxf;
        device.Clear();
    }
    void TearDown() override { gSortieMode = kSortieEcran; }

    void Sheet(float w, float h, int32_t format)
    {
        gPlanSettings.paperFormat = format;
        gPlanFlags.sheetWidth = w * 50.0f;
        gPlanFlags.sheetHeight = h * 50.0f;
    }
    void Draw(int32_t kind, int32_t language, int32_t planType = 1)
    {
        device.Clear();
        DrawCadrePage(gPlanFlags.sheetWidth, gPlanFlags.sheetHeight, 50.0f, gPlanSettings.paperFormat, kind,
                      planType, gPlanIdentity.studyNumber, 10, language);
    }
    // The text written with these bytes; null when none.
    const DrawnPrimitive* Find(std::string_view text) const
    {
        for (const DrawnPrimitive& p : device.log)
            if (p.kind == DrawnPrimitive::DxfText && p.text == text) return &p;
        return nullptr;
    }
    // Expects text at (x, y) paper millimetres (unit factor k) with height h mm.
    void ExpectAt(std::string_view text, float x, float y, float h = 0.0f, float k = 1.0f) const
    {
        const DrawnPrimitive* p = Find(text);
        ASSERT_NE(p, nullptr) << "missing: " << text;
        EXPECT_NEAR(p->x1, x * 50.0f * k, 0.5f) << text;
        EXPECT_NEAR(p->y1, y * 50.0f * k, 0.5f) << text;
        if (h > 0.0f) EXPECT_NEAR(p->height, h * 50.0f * k, 0.5f) << text;
    }
    size_t Texts() const { return device.OfKind(DrawnPrimitive::DxfText).size(); }

    fixtures::RecordingDevice device{400, 300};
};

TEST_F(TitleBlocks, A3BandInEveryLanguage)
{
    for (int32_t lang = 1; lang <= 4; ++lang) {
        SCOPED_TRACE(lang);
        Draw(0, lang);
        ExpectAt(TitleLabelText(TitleLabel::Etude, lang), 98.5f, 13.5f, 2.5f);
        ExpectAt("07/0123", 110.5f, 13.5f, 3.5f);
        ExpectAt(TitleLabelText(TitleLabel::Plan, lang), 98.5f, 3.5f);
        ExpectAt("  7", 114.5f, 3.5f);
        ExpectAt(TitleLabelText(TitleLabel::Dessinateur, lang), 130.5f, 13.5f);
        ExpectAt(TitleLabelText(TitleLabel::Echelle, lang), 130.5f, 8.5f);
        ExpectAt("   50.0", 148.5f, 8.5f, 2.5f);
        ExpectAt(TitleLabelText(TitleLabel::Date, lang), 130.5f, 3.5f);
        ExpectAt("15/06/2024", 148.5f, 3.5f);
        ExpectAt(TitleLabelText(TitleLabel::Client, lang), 168.5f, 12.5f);
        ExpectAt(TitleLabelText(TitleLabel::Chantier, lang), 168.5f, 5.5f);
        char notice[256];
        const int32_t n = GetMentionPropriete(lang, notice, sizeof notice);
        ExpectAt(std::string(notice, static_cast<size_t>(n)), 3.5f, 19.5f, 2.2f);
        // Designations centred on the box from W - 117.5, 116 wide.
        const float centre = 420.0f - 117.5f + 58.0f;
        ExpectAt("VOILE V1", centre - 8 * 2.8f / 2, 1.5f + 0.55f * 17.0f, 3.5f);
        ExpectAt("NIVEAU 2", centre - 8 * 2.8f / 2, 1.5f + 17.0f / 6.0f, 3.5f);
    }
}

TEST_F(TitleBlocks, A3WithoutLanguageOrFieldsAndReducedForm)
{
    Draw(0, 5);
    EXPECT_EQ(Texts(), 0u);  // frames, band and logo only
    EXPECT_FALSE(device.OfKind(DrawnPrimitive::DxfLine).empty());
    Draw(3, 1);
    EXPECT_EQ(Texts(), 0u);
    // An order plan shows "OC : " and the order number in the study's place.
    gPlanIdentity.studyNumberFromName = 250042;
    Draw(0, 1, 2);
    ExpectAt("OC : ", 98.5f, 13.5f);
    ExpectAt("25/0042", 110.5f, 13.5f);
    EXPECT_EQ(Find(TitleLabelText(TitleLabel::Etude, 1)), nullptr);
}

TEST_F(TitleBlocks, ClientSizeSwitchesAfterTwentyTwoCharacters)
{
    SetField(gPlanIdentity.clientName, 40, "ABCDEFGHIJKLMNOPQRSTUV");  // 22
    Draw(0, 1);
    // Client and site are written as stored, 40 characters.
    auto padded = [](const char* text) {
        return std::string(text) + std::string(40 - std::strlen(text), ' ');
    };
    ExpectAt(padded("ABCDEFGHIJKLMNOPQRSTUV"), 181.5f, 12.5f, 3.5f);
    SetField(gPlanIdentity.clientName, 40, "ABCDEFGHIJKLMNOPQRSTUVW");  // 23
    Draw(0, 1);
    ExpectAt(padded("ABCDEFGHIJKLMNOPQRSTUVW"), 181.5f, 12.5f, 2.5f);
    Sheet(594.0f, 420.0f, 2);
    SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
    Draw(0, 1);
    ExpectAt(padded("ABCDEFGHIJKLMNOPQRSTUVW"), 181.5f, 12.5f, 3.5f);  // never on A2
}

TEST_F(TitleBlocks, A4LandscapeAndPortraitUseTheA4Unit)
{
    Sheet(297.0f, 210.0f, 4);
    SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
    for (int32_t lang = 1; lang <= 4; ++lang) {
        SCOPED_TRACE(lang);
        Draw(0, lang);
        ExpectAt(TitleLabelText(TitleLabel::Etude, lang), 97.0f, 13.5f, 2.5f, 0.707f);
        ExpectAt("07/0123", 109.0f, 13.5f, 3.5f, 0.707f);
        ExpectAt("  7", 113.0f, 3.5f, 3.5f, 0.707f);
        ExpectAt(TitleLabelText(TitleLabel::Date, lang), 130.5f, 3.5f, 2.5f, 0.707f);
    }
    Sheet(210.0f, 297.0f, 10);
    SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
    for (int32_t lang = 1; lang <= 4; ++lang) {
        SCOPED_TRACE(lang);
        Draw(0, lang);
        ExpectAt(TitleLabelText(TitleLabel::Etude, lang), 95.5f, 11.5f, 2.5f, 0.707f);
        ExpectAt("07/0123", 109.0f, 11.5f, 3.5f, 0.707f);
        ExpectAt(TitleLabelText(TitleLabel::Chantier, lang), 161.5f, 6.75f, 2.5f, 0.707f);
        ExpectAt("15/06/2024", 109.0f, 2.0f, 2.5f, 0.707f);
    }
    // Kind 2 on A4 portrait falls through to the format box.
    Draw(2, 1);
    EXPECT_EQ(Texts(), 0u);
}

TEST_F(TitleBlocks, CornerBlocks)
{
    Sheet(1189.0f, 841.0f, 0);
    SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
    const float w = 1189.0f;
    const char* clients[] = {"ENTREPRISE", "CLIENT :", "CLIENTE :", "ENTREPRISE"};
    for (int32_t lang = 1; lang <= 4; ++lang) {
        SCOPED_TRACE(lang);
        gPlanSettings.drawingLanguage = lang;
        Draw(0, lang);
        ExpectAt(clients[lang - 1], w - 126.0f, 60.0f, 2.375f);
        ExpectAt("DESIGNATION :", w - 126.0f, 45.0f);
        ExpectAt("     07/0123", w - 170.0f, 51.0f, 5.0f);
        ExpectAt("   15/ 06/2024", w - 190.0f, 27.5f);
        ExpectAt("  " + std::string("   50.0"), w - 177.0f, 1.5f);
        ExpectAt("ACME", w - 95.0f, 58.0f, 5.0f);
    }
    // The works block: the bar code of the order number and cell; quantity -3 becomes 1.
    gPlanIdentity.studyNumberFromName = 250042;
    gCartoucheFields.quantity = -3;
    Draw(4, 1);
    ExpectAt("*25/0042007*", w - 180.0f, 51.0f);
    ExpectAt("   1", w - 118.0f, 29.0f);
    EXPECT_EQ(gCartoucheFields.quantity, 1);
    // The standard block names the plan file without its extension, in capitals.
    SetField(gPlanIdentity.fileName, 255, "C:\\PLANS\\abc-12.krd");
    Draw(5, 1);
    ExpectAt("ABC-12", w - 175.0f, 52.0f);
    ExpectAt("   15/ 06/24", w - 186.0f, 41.0f);
}

TEST_F(TitleBlocks, DispatchRowsAndFileName)
{
    SetField(gPlanIdentity.fileName, 255, "C:\\PLANS\\B1.KRD");
    Draw(-1, 1);
    ASSERT_EQ(Texts(), 1u);
    const DrawnPrimitive* name = Find("C:\\PLANS\\B1.KRD");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->rotation, 90);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfLine).size(), 4u);  // the sheet rectangle
    Draw(-2, 1);
    EXPECT_EQ(Texts(), 1u);
    EXPECT_TRUE(device.OfKind(DrawnPrimitive::DxfLine).empty());
    // Kind 0 on a custom format: the sheet rectangle alone.
    Sheet(500.0f, 300.0f, 99);
    Draw(0, 1);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfLine).size(), 4u);
}

TEST_F(TitleBlocks, FormatBoxOnScreen)
{
    gSortieMode = kSortieEcran;
    Draw(1, 1);
    bool format = false, scale = false;
    for (const DrawnPrimitive& p : device.OfKind(DrawnPrimitive::Text)) {
        format |= p.text == "FORMAT A3";
        scale |= p.text == "ECHELLE 1/  50";
    }
    EXPECT_TRUE(format);
    EXPECT_TRUE(scale);
    EXPECT_EQ(gPlanSettings.scale, 50);
}

// A plan without a usable scale is drawn at 1:1, and its title blocks say so:
// the band's scale, the corner blocks' and the format box's.
TEST_F(TitleBlocks, APlanWithoutAUsableScaleShowsTheScaleItIsDrawnAt)
{
    for (const float scale : {0.0f, -5.0f}) {
        SCOPED_TRACE(scale);
        gPlanSettings.currentScale = scale;
        Draw(0, 1);
        EXPECT_NE(Find("    1.0"), nullptr);
        EXPECT_EQ(Find("    0.0"), nullptr);
        device.Clear();
        DrawCadrePage(gPlanFlags.sheetWidth, gPlanFlags.sheetHeight, scale, 3, 1, 1,
                      gPlanIdentity.studyNumber, 10, 1);
        gSortieMode = kSortieEcran;
        device.Clear();
        DrawCadrePage(gPlanFlags.sheetWidth, gPlanFlags.sheetHeight, scale, 3, 1, 1,
                      gPlanIdentity.studyNumber, 10, 1);
        gSortieMode = kSortieDxf;
        bool formatBoxScale = false;
        for (const DrawnPrimitive& p : device.OfKind(DrawnPrimitive::Text))
            formatBoxScale |= p.text == "ECHELLE 1/   1";
        EXPECT_TRUE(formatBoxScale);
        Sheet(1189.0f, 841.0f, 0);
        device.Clear();
        DrawCadrePage(gPlanFlags.sheetWidth, gPlanFlags.sheetHeight, scale, 0, 0, 1,
                      gPlanIdentity.studyNumber, 10, 1);
        bool cornerScale = false;
        for (const DrawnPrimitive& p : device.OfKind(DrawnPrimitive::DxfText))
            cornerScale |= p.text.find("1.0") != std::string::npos && p.text.find("0.0") == std::string::npos;
        EXPECT_TRUE(cornerScale);
        Sheet(420.0f, 297.0f, 3);
    }
}

class TitleLogos : public TitleBlocks {
   protected:
    // Writes the sample symbol as file name and answers its path.
    std::string Symbol(const std::string& name)
    {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << fixtures::SampleSymbole(2);
        return path;
    }
    void SetLogo(const std::string& path)
    {
        SetField(gCartoucheFields.logoPath, 255, path.c_str());
        gCartoucheFields.logoPathLength = static_cast<int32_t>(path.size());
    }
    // A DXF line from (xa, ya) to (xb, yb) in world units.
    bool HasLine(float xa, float ya, float xb, float yb) const
    {
        for (const DrawnPrimitive& p : device.OfKind(DrawnPrimitive::DxfLine))
            if (std::abs(p.x1 - xa) < 0.5f && std::abs(p.y1 - ya) < 0.5f && std::abs(p.x2 - xb) < 0.5f &&
                std::abs(p.y2 - yb) < 0.5f)
                return true;
        return false;
    }
    fixtures::ScratchDir dir{"title_logos"};
};

TEST_F(TitleLogos, BandLogoIsTheSymbolAtItsFactor)
{
    SetLogo(Symbol("logo.sym"));
    Draw(0, 1);
    // Symbol millimetres times 1.414 times the scale, from the base point (5, 5).
    const float k = 1.414f * 50.0f, x0 = 1.5f * 50.0f, y0 = 1.5f * 50.0f;
    EXPECT_TRUE(HasLine(x0 + k * (0 - 5), y0 + k * (0 - 5), x0 + k * (40 - 5), y0 + k * (0 - 5)));
    // The "GROU" line is not drawn.
    EXPECT_FALSE(HasLine(x0 + k * (0 - 5), y0 + k * (0 - 5), x0 + k * (1 - 5), y0 + k * (1 - 5)));
}

TEST_F(TitleLogos, CornerBlocksDrawTheLogoVariant)
{
    Sheet(1189.0f, 841.0f, 0);
    SetFenetre(1, 0.0f, gPlanFlags.sheetWidth, 0.0f, gPlanFlags.sheetHeight);
    const std::string base = (dir / "firm").string();
    Symbol("firm2");
    SetLogo(base);
    Draw(0, 1);
    const float k = 50.0f, x0 = gPlanFlags.sheetWidth - 130.0f * 50.0f;
    EXPECT_TRUE(HasLine(x0 + k * (0 - 5), k * (0 - 5), x0 + k * (40 - 5), k * (0 - 5)));
}

TEST_F(TitleLogos, PageFormatSymbolAtTheSheetCorner)
{
    SetField(gCadreSymbolPaths.path[3], 255, Symbol("A3.sym").c_str());
    Draw(-3, 1);
    const float k = 50.0f, x0 = gPlanFlags.sheetWidth;
    EXPECT_TRUE(HasLine(x0 + k * (0 - 5), k * (0 - 5), x0 + k * (40 - 5), k * (0 - 5)));
    // A format with no symbol: the three frames alone.
    Sheet(500.0f, 300.0f, 99);
    Draw(-3, 1);
    EXPECT_EQ(device.OfKind(DrawnPrimitive::DxfLine).size(), 12u);
}

TEST_F(TitleLogos, LogoLinesShowTheLogoPictureAcrossTheirWidth)
{
    gSortieMode = kSortieEcran;
    const std::string picture = (dir / "logo.png").string();
    std::ofstream(picture, std::ios::binary)
        << fixtures::MakePicture(fixtures::PictureKind::Png, fixtures::Plain(8, 2, 0xFF336699u));
    std::string text = fixtures::SymboleHeader(2) + fixtures::SymboleCounts(1, 0, 0, 0, 0, 0);
    text += fixtures::SymboleLine(2, "LOGO", {0, 40, 40, 0}, {0, 0, 20, 20});
    const std::string symbol = (dir / "withlogo.sym").string();
    std::ofstream(symbol, std::ios::binary) << text;
    // Picture names are Windows-style: "\\" starts an absolute one.
    std::string windows = picture;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    SetLogo(windows);
    float x = 0.0f, y = 0.0f, k = 1.0f;
    InsertSymbole(symbol.c_str(), static_cast<int32_t>(symbol.size()), x, y, k);
    const auto pictures = device.OfKind(DrawnPrimitive::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    // 40 mm wide, 10 mm high (the picture's 4:1), centred in the 20 mm of the rectangle.
    const auto& p = pictures[0];
    EXPECT_NEAR(std::abs(p.x[1] - p.x[0]), 4.0f * std::abs(p.y[1] - p.y[0]), 2.0f);
    EXPECT_TRUE(device.OfKind(DrawnPrimitive::Line).empty());  // the LOGO line itself is not drawn
}

// The frame of the built-in logos: two outlines along the sheet's edges from
// 24 mm on the bottom edge round to the left edge, open at the lower-left
// corner, where the two logos stand.
TEST_F(TitleLogos, CartoucheLogosFramesTheSheetAndDrawsBothLogos)
{
    const float u = 50.0f, W = gPlanFlags.sheetWidth, H = gPlanFlags.sheetHeight;
    DrawCartoucheLogos(W, H, 50.0f);
    for (const float d : {0.5f * u, 1.0f * u}) {
        EXPECT_TRUE(HasLine(24.0f * u, d, W - d, d));
        EXPECT_TRUE(HasLine(W - d, d, W - d, H - d));
        EXPECT_TRUE(HasLine(W - d, H - d, d, H - d));
        EXPECT_TRUE(HasLine(d, H - d, d, 0.0f));
    }
    EXPECT_FALSE(HasLine(0.5f * u, 0.0f, 24.0f * u, 0.5f * u));  // the corner stays open
    // The logos: strokes in the open corner, the second from (24, 2) mm.
    int32_t inCorner = 0;
    float xMax = 0.0f;
    for (const DrawnPrimitive& p : device.OfKind(DrawnPrimitive::DxfLine)) {
        if (std::max(p.y1, p.y2) > 0.5f * u + 1.0f && std::max(p.x1, p.x2) < W - 1.5f * u &&
            std::max(p.y1, p.y2) < H - 1.5f * u && std::min(p.x1, p.x2) > 1.5f * u) {
            ++inCorner;
            xMax = std::max({xMax, p.x1, p.x2});
        }
    }
    EXPECT_GT(inCorner, 20);
    EXPECT_GT(xMax, 24.0f * u);
    EXPECT_LT(xMax, W / 2.0f);
}

// The inner frame of the page-format drawing stands at the sheet's width and
// height on its right and top sides, at the sheet origin on the others.
TEST_F(TitleLogos, PageFormatInnerFrameFromTheOriginToTheSheetSize)
{
    gPlanSettings.pageOriginX = 1000.0f, gPlanSettings.pageOriginY = 500.0f;
    Draw(-3, 1);
    const float u = 50.0f, W = gPlanFlags.sheetWidth, H = gPlanFlags.sheetHeight;
    const float left = 1000.0f + 1.061f * u, bottom = 500.0f + 1.061f * u;
    const float right = W - 0.646f * u, top = H - 1.707f * u;
    EXPECT_TRUE(HasLine(left, bottom, right, bottom));
    EXPECT_TRUE(HasLine(right, bottom, right, top));
    EXPECT_TRUE(HasLine(right, top, left, top));
    gPlanSettings.pageOriginX = gPlanSettings.pageOriginY = 0.0f;
}

}  // namespace
}  // namespace korvane
