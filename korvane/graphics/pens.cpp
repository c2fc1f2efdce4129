// Pens, colours and line widths.
#include "korvane/graphics/pens.h"

#include <algorithm>
#include <cstring>

#include "korvane/base/records.h"
#include "korvane/graphics/graphics_state.h"
#include "platform/gdi/gdi.h"

namespace korvane {

namespace {

// This maps width codes 0 to 11 to GDI pen slots in order of thickness. Code 4 (0.1 mm) takes slot
// 0, code 3 (0.15 mm) slot 1, code 0 (0.3 mm) slot 2, and codes 5 to 11 keep their own number.
constexpr int32_t kSlotOfCode[12] = {2, 3, 4, 1, 0, 5, 6, 7, 8, 9, 10, 11};
constexpr float kMmOfCode[12] = {0.3f, 0.5f, 0.8f, 0.15f, 0.1f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f};
constexpr int32_t kAciOfCode[16] = {7, 7, 1, 3, 5, 4, 6, 2, 7, 9, 30, 7, 7, 7, 7, 7};

// Codes 23..10000 are no colour: black.
void FoldColour(int32_t& code)
{
    // Only 23 to 10000 change, and the change is written into the caller's variable; 22 and 10001
    // upward pass unchanged.
    if (code >= 23 && code <= 10000) code = 0;
}

// The layer matches when it equals one of the four names padded with spaces to kNameLength, or
// when it begins with OUVM or OUVD; any such layer gets colour 0.
bool LayerTakesItsColour()
{
    const char* layer = gDxfCalqueState.layer;
    static const char* const kWhole[] = {"MURS", "POTEAUX", "DALLES", "POUTRES"};
    for (const char* name : kWhole) {
        const size_t n = std::strlen(name);
        bool equal = std::memcmp(layer, name, n) == 0;
        for (size_t i = n; equal && i < DxfCalqueState::kNameLength; ++i) equal = layer[i] == ' ';
        if (equal) return true;
    }
    return std::memcmp(layer, "OUVM", 4) == 0 || std::memcmp(layer, "OUVD", 4) == 0;
}

void SetDxfColour(int32_t code)
{
    int32_t c = code;
    // Zero, negative codes and codes above 15 all use entry 1. This includes -1, which SetCouleur
    // lets through only for DXF.
    if (c <= 0 || c > 15) c = 1;
    gDxfCalqueState.colour = kAciOfCode[c];
    if (LayerTakesItsColour()) gDxfCalqueState.colour = 0;
}

}  // namespace

int32_t EpaisseurSlot(int32_t code)
{
    if (code < 0 || code > 11) code = 0;
    return kSlotOfCode[code];
}

void SetCouleur(int32_t& code)
{
    // -1 returns before folding, so the caller's variable keeps -1. The screen uses the background
    // index, the printer uses colour 1, and other modes draw nothing.
    if (code == -1 && gSortieMode != kSortieDxf) {
        if (gSortieMode == kSortieEcran)
            SetPlumeCouleur(BackgroundIndex());
        else if (gSortieMode == kSortieImprimante)
            SetPlumeCouleur(1);
        return;
    }
    FoldColour(code);
    if (gSortieMode == kSortieEcran) {
        int32_t c = code;
        // With background index 1, colour 1 is drawn as 0. Highlight then overrides any colour
        // with the background.
        if (BackgroundIndex() == 1 && code == 1) c = 0;
        if (gPlumeState.highlight == 1) c = BackgroundIndex();
        SetPlumeCouleur(c);
    } else if (gSortieMode == kSortieImprimante) {
        // With gColourOutputFlag at 0 everything prints as 0. Otherwise colour 1 becomes 0 and
        // other codes pass through.
        if (gColourOutputFlag == 0)
            SetPlumeCouleur(0);
        else
            SetPlumeCouleur(code == 1 ? 0 : code);
    } else if (gSortieMode == kSortieDxf) {
        SetDxfColour(code);
    }
}

// This follows the rules of SetCouleur for text, except that -1 has no branch of its own: it
// passes FoldColour unchanged and reaches the text colour as -1 on screen.
void SetCouleurTexte(int32_t& code)
{
    FoldColour(code);
    if (gSortieMode == kSortieEcran) {
        int32_t c = code;
        if (BackgroundIndex() == 1 && code == 1) c = 0;
        if (gPlumeState.highlight == 1) c = BackgroundIndex();
        plat::GdiSetTextColour(c);
    } else if (gSortieMode == kSortieImprimante) {
        if (gColourOutputFlag == 0)
            plat::GdiSetTextColour(0);
        else
            plat::GdiSetTextColour(code == 1 ? 0 : code);
    } else if (gSortieMode == kSortieDxf) {
        SetDxfColour(code);
    }
}

void SetEpaisseur(int32_t code)
{
    int32_t w = code;
    // ThinLinesFlag at 1 forces width code 3 (0.15 mm) on printer and DXF. DXF then returns
    // without storing any width.
    if ((gSortieMode == kSortieImprimante || gSortieMode == kSortieDxf) && ThinLinesFlag() == 1) w = 3;
    if (w > 11 || w < 0) w = 0;
    if (gSortieMode == kSortieDxf) return;
    gPlumeState.widthCode = w;
    gPlumeState.penSlot = kSlotOfCode[w];
    plat::GdiSelectPen(gPlumeState.lineStyle, gPlumeState.penSlot, gPlumeState.colour);
}

void SetTypeTrait(int32_t style)
{
    // Each setter reselects the whole pen from gPlumeState, so style, slot and colour can be set
    // in any order.
    gPlumeState.lineStyle = style;
    plat::GdiSelectPen(gPlumeState.lineStyle, gPlumeState.penSlot, gPlumeState.colour);
}

void SetPlumeCouleur(int32_t code)
{
    gPlumeState.colour = code;
    plat::GdiSelectPen(gPlumeState.lineStyle, gPlumeState.penSlot, code);
}

float GetEpaisseurMm(int32_t code)
{
    // Out-of-range codes give 0 mm here, whereas EpaisseurSlot treats them as code 0.
    if (code < 0 || code > 11) return 0.0f;
    return kMmOfCode[code];
}

}  // namespace korvane
