// The state of the drawing layer: the output mode and its flags, the table of
// window/viewport transformations, the output device block, the pen state, the
// text attributes and the DXF layer state. Each is one global record in static
// storage, as the plan code reaches them.
//
// The background colour index of the pen state is the background colour word of
// PlanSettings (0 black, 1 white) and its thin-lines flag is the width override
// word of PlanSettings: one word each, shared with the shell.
#pragma once

#include <cstdint>

namespace korvane {

// Output modes.
inline constexpr int32_t kSortieEcran = 0;
inline constexpr int32_t kSortieImprimante = 1;
inline constexpr int32_t kSortieDxf = 4;

extern int32_t gSortieMode;
extern int32_t gColourOutputFlag;   // 1 = colours on the printer; 0 = everything black
extern int32_t gOffScalePrintFlag;  // 1 while a print is not at the plan's own scale

// The window/viewport transformations, indexed by their number 1..20 (entry 0 unused).
struct TransfoTable {
    static constexpr int32_t kCapacity = 20;
    int32_t count;
    float windowXMin[kCapacity + 1], windowXMax[kCapacity + 1];
    float windowYMin[kCapacity + 1], windowYMax[kCapacity + 1];
    float viewportXMin[kCapacity + 1], viewportXMax[kCapacity + 1];  // normalised 0..1
    float viewportYMin[kCapacity + 1], viewportYMax[kCapacity + 1];
    int32_t backgroundFill[kCapacity + 1];
    int32_t current;
    float sheetWidth, sheetHeight;    // sheet size on paper
    float screenWidth, screenHeight;  // client size when the paper format was last set
    float extensionXMin, extensionXMax, extensionYMin, extensionYMax;
    float areaXMin, areaXMax, areaYMin, areaYMax;  // normalised plan drawing area
};
extern TransfoTable gTransfoTable;

// The output device: its size in pixels and, while printing, pixels per plan unit.
struct PeripheriqueBlock {
    float deviceWidth, deviceHeight;
    float deviceScaleX, deviceScaleY;
    int32_t deviceOffsetX, deviceOffsetY;
};
extern PeripheriqueBlock gPeripheriqueBlock;

// The pen state.
struct PlumeState {
    int32_t lineStyle;  // set by SetTypeTrait; the GDI pen selection does not use it
    int32_t penSlot;    // GDI width slot of the current width code
    int32_t colour;     // current pen colour code after the mode rules
    int32_t widthCode;  // current EpaisseurCode
    int32_t highlight;  // 1 while HighlightObjet draws: every screen colour is the background
};
extern PlumeState gPlumeState;

int32_t ThinLinesFlag();  // the width override word of PlanSettings

// The text attributes, followed by the DXF pen position.
struct TexteAttribs {
    float originX, originY;  // left end of the baseline of the next text, plan units
    float charWidth;         // stored; no output uses it
    float height;            // plan units
    float angle;             // radians, counter-clockwise
    float dxfPenX, dxfPenY;  // DXF pen position of MovePlume
};
extern TexteAttribs gTexteAttribs;

// The DXF layer and colour of the following entities.
struct DxfCalqueState {
    static constexpr int32_t kNameLength = 50;
    char layer[kNameLength];  // blank-filled
    int32_t colour;           // ACI colour; 0 = no colour group (the layer's colour)
};
extern DxfCalqueState gDxfCalqueState;

// Sets the DXF layer name (blank-filled, cut at 50 characters).
void SetDxfCalque(const char* name);

// The cursor size word of the input loops.
void SetCursorSizeWord(int16_t count);

}  // namespace korvane
