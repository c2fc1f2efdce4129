// Decimals of a dimension's value.
#include "korvane/plan/cote_decimales.h"

#include <cmath>

#include "korvane/base/fixed_text.h"
#include "korvane/base/records.h"
#include "korvane/model/numbers.h"

namespace korvane {

void ChooseCoteDecimales(int32_t kind, float x1, float y1, float x2, float y2, int32_t& decimals)
{
    // Only 0 is replaced; any other value, -1 included, is kept.
    if (decimals != 0) return;
    bool cm = FieldEquals(gPlanSettings.unit, "CM", 2);
    bool me = FieldEquals(gPlanSettings.unit, "ME", 2);
    if (!cm && !me) return;
    float l;
    if (kind == 1)
        l = std::fabs(x2 - x1);
    else if (kind == 2)
        l = std::fabs(y2 - y1);
    else
        l = GetDistance(x1, y1, x2, y2);
    if (!std::isfinite(l)) return;
    float u = cm ? 10.0f : 1000.0f;
    float q = l / u;
    float whole = std::trunc(q);
    // The length is rounded to whole units: in "CM", 1234 mm gives q 123.4, r 123, error 4 mm, so
    // 1 decimal; 1231 mm gives error 1, which stays 0.
    float r = whole + (q - whole >= 0.5f ? 1.0f : 0.0f);
    float e = std::fabs(r * u - l);
    if (e <= 2.0f) return;
    if (cm) {
        decimals = 1;
        return;
    }
    int32_t te = TruncateReal(e);
    // In metres the error chooses: 155 gives 3, 150 gives 2, 100 gives 1.
    if (10 * (te / 10) != te)
        decimals = 3;
    else if (100 * (te / 100) != te)
        decimals = 2;
    else
        decimals = 1;
}

}  // namespace korvane
