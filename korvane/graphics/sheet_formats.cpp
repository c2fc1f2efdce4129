// Sheet sizes by paper format.
#include "korvane/graphics/sheet_formats.h"

#include <cmath>

#include "korvane/base/records.h"
#include "korvane/graphics/graphics_state.h"

namespace korvane {

namespace {

// Single-precision values of 70/99, 99/70, 11/17 and 17/22.
constexpr float kRatioA = 0.7070707f;
// kRatioUpright is the only ratio above 1, and only format 10 uses it, so that sheet's height
// exceeds its width; every other entry is wider than it is tall.
constexpr float kRatioUpright = 1.414286f;
constexpr float kRatioTabloid = 0.6470588f;
constexpr float kRatioLetter = 0.7727273f;

}  // namespace

FormatDimensions FormatTableEntry(int32_t format, int32_t usFlag)
{
    // With usFlag 1, every format except the custom one maps to one of two entries and the switch
    // is never reached: format 3 gives width 385 at 11/17, and any other format gives 253 at
    // 17/22.
    if (usFlag == 1 && format != kFormatCustom) {
        return format == 3 ? FormatDimensions{385.0f, kRatioTabloid} : FormatDimensions{253.0f, kRatioLetter};
    }
    switch (format) {
        case 0:
            return {1160.0f, kRatioA};
        case 1:
            return {825.0f, kRatioA};
        case 2:
            return {580.0f, kRatioA};
        case 3:
            return {400.0f, kRatioA};
        case 4:
            return {267.0f, kRatioA};
        case 10:
            return {188.8f, kRatioUpright};
        case 11:
            return {420.0f, kRatioA};
        // Unlisted format numbers fall back to the same entry as format 4. This includes 99 when
        // it reaches this function.
        default:
            return {267.0f, kRatioA};
    }
}

float UsableScale(float scale)
{
    // NaN fails isfinite, so NaN, zero, negatives and infinities all come back as 1.
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

void CalcFormatSize(int32_t format, float scale, int32_t usFlag, float& sheetWidth, float& sheetHeight)
{
    // The custom sheet scales the paper size held in gTransfoTable directly. It ignores usFlag,
    // and the scale is used exactly as given.
    if (format == kFormatCustom) {
        sheetWidth = gTransfoTable.sheetWidth * scale;
        sheetHeight = gTransfoTable.sheetHeight * scale;
        return;
    }
    const FormatDimensions d = FormatTableEntry(format, usFlag);
    // Height follows from width: format 2 at scale 50 gives width 580 × 50 = 29000 and height
    // 29000 × 0.7070707 ≈ 20505.
    sheetWidth = scale * d.width;
    sheetHeight = sheetWidth * d.ratio;
}

}  // namespace korvane
