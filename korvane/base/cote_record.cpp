// Reset, creation and move of the dimension record.
#include "korvane/base/cote_record.h"

#include <cmath>
#include <cstring>

#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"

namespace korvane {

void ResetCote()
{
    CoteRecord& c = gCoteBlock.current;
    c.kind = 0;
    c.status = 1;
    c.colour = 1;
    c.value = 0.0f;
    for (int k = 0; k < 4; ++k) c.x[k] = c.y[k] = 0.0f;
    // The style comes from the block's endStyle and the view from the view on show, so a reset
    // record belongs to the current view.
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

void ClearCurrentCote()
{
    // Value-initialising first zeroes the text placement fields that ResetCote leaves alone;
    // ResetCote then sets the remaining defaults.
    gCoteBlock.current = CoteRecord{};
    ResetCote();
}

void InitCote(int32_t n)
{
    // n of 0 or below is ignored silently. n above the count shows the message and leaves the
    // store untouched.
    if (n <= 0) return;
    if (n > gCoteBlock.count) {
        static const char kText[] = "Initialisation d'une cote qui n'existe pas!";
        ShowErrorText(kText, static_cast<int32_t>(sizeof kText - 1));
        return;
    }
    // The reset happens in the current record, which is then copied to entry n, so afterwards the
    // current record holds the blank dimension.
    ResetCote();
    PutCote(n);
}

void MoveCote(int32_t n, float dx, float dy)
{
    if (n < 1) return;
    GetCote(n);
    CoteRecord& c = gCoteBlock.current;
    // All four points shift by the same amount: (dx, dy) = (10, -5) moves a P1 at (0, 0) to (10,
    // -5). The current record keeps the moved dimension afterwards.
    for (int k = 0; k < 4; ++k) {
        c.x[k] += dx;
        c.y[k] += dy;
    }
    PutCote(n);
}

}  // namespace korvane
