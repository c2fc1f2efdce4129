// Paper format and scale: the sheet on which the plan is drawn is the paper
// format's usable size times the scale denominator. Changing either recomputes
// the sheet, the plan's drawing area in the window and transformation 1, and
// keeps the page-bound texts (status 5 or 105) at the same place on the sheet.
#pragma once

#include <cstdint>

namespace korvane {

// Paper format codes: kFormatA0 ... in records.h.

// The sheet state lives in the drawing layer: the sheet size in plan units in
// PlanFlags, the paper size at scale 1 (also the custom sheet of format 99), the
// client size, the drawing area in TransfoTable, the device size and pixels per
// plan unit in PeripheriqueBlock.

// The viewport of transformation 1 for a sheet W x H on a device, in window
// fractions, centred in the drawing area of the program mode and keeping the
// sheet's aspect ratio in pixels.
struct DrawingArea {
    float areaWidth = 1.0f, areaHeight = 1.0f;  // the area, from the left and bottom offsets 0
    float xMin = 0.0f, xMax = 1.0f, yMin = 0.0f, yMax = 1.0f;
};
DrawingArea ComputeDrawingArea(float sheetWidth, float sheetHeight, float deviceWidth, float deviceHeight,
                               int32_t programMode);

// The scale denominators a user may give (1/0.1 to 1/99,000).
inline constexpr float kMinScale = 0.1f;
inline constexpr float kMaxScale = 99000.0f;

// Sets the paper format (asks for it when negative) and redraws the plan.
void SetFormat(int32_t format);
// The same, redrawing only where the main window is on show: what InitGraphics
// runs. The start-up sets the format before the window shows, and the opened
// plan or the window's first paint draws the sheet; a second picture of the
// empty sheet before it would be paid for and never seen.
void SetFormatWhereShown(int32_t format);
void SetDrawingArea(float sheetWidth, float sheetHeight);
// The sheet of a paper format at a scale (a usable one, above 0): its size in
// plan units and on paper, and the size factor 0.1 / scale. The window's
// mapping is left as it is.
void SetSheetSize(int32_t format, float scale);
void ChangeEchelle(float newScale, int32_t redrawMode);

}  // namespace korvane
