// The sheet of a paper format: its width at scale 1 and its aspect, and its size
// in plan units at a scale (format 99, the custom sheet, is the paper size of
// TransfoTable).
#pragma once

#include <cstdint>

namespace korvane {

// Width at scale 1 (paper units) and height / width of a format.
struct FormatDimensions {
    float width;
    float ratio;
};
// The table's entry (format 99 is not in it: its size is the custom sheet,
// the paper size of TransfoTable).
FormatDimensions FormatTableEntry(int32_t format, int32_t usFlag);

// The scale a plan is drawn and printed at: its own, or 1 when it is not a
// positive number (a plan file may hold 0, a negative or a non-finite scale).
float UsableScale(float scale);

// The sheet size in plan units of a format at a scale.
void CalcFormatSize(int32_t format, float scale, int32_t usFlag, float& sheetWidth, float& sheetHeight);

}  // namespace korvane
