// Reset, creation, move and decimals of the dimension record.
#include "korvane/plan/cote_record.h"

#include <cmath>
#include <cstring>

#include "korvane/model/fixed_text.h"
#include "korvane/model/numbers.h"
#include "korvane/shell/cote_store.h"
#include "korvane/shell/messages.h"
#include "korvane/shell/records.h"
#include "korvane/shell/vues.h"

namespace korvane {

// Resets only the shared current record: the style comes from the block's end style, the view is
// the current one, the size factor is 1, and the texts are blanked with zero lengths. The store
// changes only when PutCote follows.
void ResetCote()
{
    CoteRecord& c = gCoteBlock.current;
    c.kind = 0;
    c.status = 1;
    c.colour = 1;
    c.value = 0.0f;
    for (int k = 0; k < 4; ++k) c.x[k] = c.y[k] = 0.0f;
    c.style = gCoteBlock.endStyle;
    c.view = CurrentVue();
    c.decimals = 0;
    c.attach1Elem = c.attach1Vertex = c.attach2Elem = c.attach2Vertex = 0;
    c.sizeFactor = 1.0f;
    c.reserve = 0;
    c.emphasis = 0;
    c.symbol = 0;
    c.frame = 0;
    BlankField(c.text1);
    BlankField(c.text2);
    BlankField(c.text3);
    BlankField(c.text4);
    c.text1Length = c.text2Length = c.text3Length = c.text4Length = 0;
    c.movedText = 0;
}

void InitCote(int32_t n)
{
    // Numbers of 0 or less are ignored silently. Numbers above the count show an error and write
    // nothing.
    if (n <= 0) return;
    if (n > gCoteBlock.count) {
        static const char kText[] = "Initialisation d'une cote qui n'existe pas!";
        ShowErrorText(kText, static_cast<int32_t>(sizeof kText - 1));
        return;
    }
    ResetCote();
    PutCote(n);
}

void MoveCote(int32_t n, float dx, float dy)
{
    if (n < 1) return;
    GetCote(n);
    CoteRecord& c = gCoteBlock.current;
    // All four points shift. Text offsets are stored relative to P1, so moved text follows without
    // change.
    for (int k = 0; k < 4; ++k) {
        c.x[k] += dx;
        c.y[k] += dy;
    }
    PutCote(n);
}

void ChooseCoteDecimales(int32_t kind, float x1, float y1, float x2, float y2, int32_t& decimals)
{
    // Only decimals still at 0 are chosen, and only for CM or ME plan units.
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
    // The length is rounded to whole units, and nothing changes within 2 of that. For ME with l
    // 2450: q is 2.45, r is 2 and e is 450; 450 is a multiple of 10 but not of 100, so decimals
    // becomes 2. CM always takes 1.
    float u = cm ? 10.0f : 1000.0f;
    float q = l / u;
    float whole = std::trunc(q);
    float r = whole + (q - whole >= 0.5f ? 1.0f : 0.0f);
    float e = std::fabs(r * u - l);
    if (e <= 2.0f) return;
    if (cm) {
        decimals = 1;
        return;
    }
    int32_t te = TruncateReal(e);
    if (10 * (te / 10) != te)
        decimals = 3;
    else if (100 * (te / 100) != te)
        decimals = 2;
    else
        decimals = 1;
}

}  // namespace korvane
