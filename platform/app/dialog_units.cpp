// Dialog units to pixels.
#include "platform/app/dialog_units.h"

#include <cstdlib>

namespace plat {

// Computes number × numerator ÷ denominator in 64 bits, rounded half away from zero. A zero
// denominator gives 0, and a result outside int32 gives -1. For example, MulDiv(7, 3, 2) computes
// (21 + 1) / 2 = 11, and MulDiv(-7, 3, 2) gives -11.
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator)
{
    if (denominator == 0) return 0;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const int64_t half = std::llabs(static_cast<int64_t>(denominator)) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const int64_t magnitude = (std::llabs(product) + half) / std::llabs(static_cast<int64_t>(denominator));
    const int64_t result = negative ? -magnitude : magnitude;
    if (result > INT32_MAX || result < INT32_MIN) return -1;
    return static_cast<int32_t>(result);
}

Rect MapDialogRect(const Rect& units, DialogBaseUnits base)
{
    // Horizontal units are quarters of base.x and vertical units are eighths of base.y; with
    // base.x 8, x 10 maps to 20 pixels. Both corners are converted and then subtracted, so width
    // and height follow the rounded edges.
    const int32_t left = MulDiv(units.x, base.x, 4);
    const int32_t top = MulDiv(units.y, base.y, 8);
    const int32_t right = MulDiv(units.x + units.width, base.x, 4);
    const int32_t bottom = MulDiv(units.y + units.height, base.y, 8);
    return Rect{left, top, right - left, bottom - top};
}

}  // namespace plat
