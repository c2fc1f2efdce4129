// Dialog units: the layout unit of dialog templates. A horizontal unit is a
// quarter of the dialog font's average character width, a vertical unit an
// eighth of its height; both are turned into pixels with the rounding the
// templates were laid out with (MulDiv: to nearest, halves away from zero).
#pragma once

#include <cstdint>

#include "platform/app/window.h"

namespace plat {

// Base units of a dialog font in pixels: average character width and height.
struct DialogBaseUnits {
    int32_t x = 6;
    int32_t y = 13;
};

// "MS Sans Serif" 8 points on a 96 dpi screen, the font of the programs' dialogs.
inline constexpr DialogBaseUnits kDialogFontBaseUnits{6, 13};

// number * numerator / denominator rounded to the nearest integer, halves away
// from zero; 0 when denominator is 0.
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator);

// A rectangle in dialog units (x, y, width, height) to pixels: its left, top,
// right and bottom edges are converted, so adjacent controls stay adjacent.
Rect MapDialogRect(const Rect& units, DialogBaseUnits base = kDialogFontBaseUnits);

}  // namespace plat
