// Colour folding, the highlight and black-and-white rules, DXF colours and widths.
#include "korvane/graphics/pens.h"

#include <gtest/gtest.h>

#include "graphics_fixture.h"

namespace korvane {
namespace {

TEST_F(GraphicsTest, SetCouleurFoldsColoursByOutput)
{
    struct Case {
        int32_t mode, background, colourOutput, highlight, code;
        int32_t selected;  // colour code given to the GDI pen
        int32_t folded;    // the caller's variable afterwards
    } cases[] = {
        {kSortieEcran, 1, 1, 0, 1, 0, 1},  // white draws black on white
        {kSortieEcran, 0, 1, 0, 1, 1, 1},  // and stays white on black
        {kSortieEcran, 1, 1, 0, 5, 5, 5},
        {kSortieEcran, 1, 1, 1, 5, 1, 5},     // highlight: the background colour
        {kSortieEcran, 0, 1, 0, -1, 0, -1},   // the background
        {kSortieEcran, 1, 1, 0, 5000, 0, 0},  // no colour: black, also in the variable
        {kSortieEcran, 1, 1, 0, 10000, 0, 0},
        {kSortieEcran, 1, 1, 0, 22, 22, 22},
        {kSortieEcran, 1, 1, 0, 10001, 10001, 10001},
        {kSortieImprimante, 1, 1, 0, 1, 0, 1},  // colour printer: white prints black
        {kSortieImprimante, 1, 1, 0, 7, 7, 7},
        {kSortieImprimante, 1, 0, 0, 7, 0, 7},    // black and white
        {kSortieImprimante, 1, 0, 0, -1, 1, -1},  // -1 always selects white on the printer
    };
    for (const Case& c : cases) {
        gSortieMode = c.mode;
        gPlanSettings.backgroundColour = c.background;
        gColourOutputFlag = c.colourOutput;
        gPlumeState.highlight = c.highlight;
        int32_t code = c.code;
        SetCouleur(code);
        EXPECT_EQ(gPlumeState.colour, c.selected) << c.mode << " " << c.code;
        EXPECT_EQ(code, c.folded) << c.mode << " " << c.code;
    }
    gPlumeState.highlight = 0;
}

TEST_F(GraphicsTest, DxfColoursAndTheLayerRule)
{
    gSortieMode = kSortieDxf;
    struct Case {
        const char* layer;
        int32_t code, aci;
    } cases[] = {
        {"0", 0, 7},
        {"0", 20, 7},
        {"0", 2, 1},
        {"0", 10, 30},
        {"0", -1, 7},
        {"0", 7, 2},
        {"MURS", 2, 0},
        {"POTEAUX", 9, 0},
        {"DALLES", 3, 0},
        {"POUTRES", 5, 0},
        {"OUVM_OUVERTURES_MUR", 4, 0},
        {"OUVD", 4, 0},
        {"MURS2", 2, 1},
        {"TEXTES", 5, 4},
    };
    for (const Case& c : cases) {
        SetDxfCalque(c.layer);
        SetCouleur(c.code);
        EXPECT_EQ(gDxfCalqueState.colour, c.aci) << c.layer << " " << c.code;
        gDxfCalqueState.colour = -99;
        SetCouleurTexte(c.code);
        EXPECT_EQ(gDxfCalqueState.colour, c.aci) << c.layer << " " << c.code;
    }
}

TEST_F(GraphicsTest, SetCouleurTexteFollowsTheSameRules)
{
    gPlanSettings.backgroundColour = 1;
    device.Clear();
    int32_t code = 1;
    SetCouleurTexte(code);
    plat::GdiTextOut(10, 10, 1, "A");
    ASSERT_FALSE(device.log.empty());
    EXPECT_EQ(device.log.back().textColour, 0);
    code = 9999;
    SetCouleurTexte(code);
    EXPECT_EQ(code, 0);
}

TEST_F(GraphicsTest, SetEpaisseurPicksTheWidthSlot)
{
    SetEpaisseur(1);
    EXPECT_EQ(gPlumeState.penSlot, 3);
    SetEpaisseur(12);  // as 0
    EXPECT_EQ(gPlumeState.widthCode, 0);
    EXPECT_EQ(gPlumeState.penSlot, 2);
    SetEpaisseur(4);
    EXPECT_EQ(gPlumeState.penSlot, 0);

    // Thin lines apply on the printer only.
    gPlanSettings.widthOverride = 1;
    SetEpaisseur(7);
    EXPECT_EQ(gPlumeState.widthCode, 7);
    gSortieMode = kSortieImprimante;
    SetEpaisseur(7);
    EXPECT_EQ(gPlumeState.widthCode, 3);
    EXPECT_EQ(gPlumeState.penSlot, 1);
    // The DXF file has no widths: the pen state stays.
    gSortieMode = kSortieDxf;
    SetEpaisseur(9);
    EXPECT_EQ(gPlumeState.widthCode, 3);
    gPlanSettings.widthOverride = 0;
    EXPECT_FLOAT_EQ(GetEpaisseurMm(3), 0.15f);
    EXPECT_EQ(MakeCouleurRVB(1, 2, 3), 10000 + 1 + 512 + 196608);
}

}  // namespace
}  // namespace korvane
