// Paper format and scale: the sheet on which the plan is drawn is the paper
// format's usable size times the scale denominator. Changing either recomputes
// the sheet, the plan's drawing area in the window and transformation 1, and
// keeps the page-bound texts (status 5 or 105) at the same place on the sheet.
#pragma once

#include <cstdint>

namespace korvane {

// Paper format codes.
inline constexpr int32_t kFormatA0 = 0;
inline constexpr int32_t kFormatA3 = 3;
inline constexpr int32_t kFormatA4 = 4;
inline constexpr int32_t kFormatA4Upright = 10;
inline constexpr int32_t kFormatCustom = 99;

// The sheet state lives in the drawing layer: the sheet size in plan units in
// PlanFlags, the paper size at scale 1 (also the custom sheet of format 99), the
// client size, the drawing area in TransfoTable, the device size and pixels per
// plan unit in PeripheriqueBlock.

// Width at scale 1 (paper units) and height / width of a format.
struct FormatDimensions {
    float width;
    float ratio;
};
// The table's entry (format 99 is not in it: its size is the custom sheet,
// the paper size of TransfoTable).
FormatDimensions FormatTableEntry(int32_t format, int32_t usFlag);

// The sheet size in plan units of a format at a scale.
void CalcFormatSize(int32_t format, float scale, int32_t usFlag, float& sheetWidth, float& sheetHeight);

// The viewport of transformation 1 for a sheet W x H on a device, in window
// fractions, centred in the drawing area of the program mode and keeping the
// sheet's aspect ratio in pixels.
struct DrawingArea {
    float areaWidth = 1.0f, areaHeight = 1.0f;  // the area, from the left and bottom offsets 0
    float xMin = 0.0f, xMax = 1.0f, yMin = 0.0f, yMax = 1.0f;
};
DrawingArea ComputeDrawingArea(float sheetWidth, float sheetHeight, float deviceWidth, float deviceHeight,
                               int32_t programMode);

void SetFormat(int32_t format);
void SetDrawingArea(float sheetWidth, float sheetHeight);
void ChangeEchelle(float newScale, int32_t redrawMode);

}  // namespace korvane
