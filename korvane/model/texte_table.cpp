// Slot management and accessors of the text table.
#include "korvane/model/texte_table.h"

#include <algorithm>
#include <cstring>

#include "korvane/base/fixed_text.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/base/vues.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/table_overflow.h"

namespace korvane {

TexteTable gTexteTable;

bool TexteCodeIs(int32_t t, const char* text, int32_t c)
{
    return IsTexteSlot(t) && FieldEquals(gTexteTable.code[t], text, c);
}

int32_t NextTexteSlot()
{
    // When RaiseSlotCount reports the table full, the message is given and one text is counted as
    // dropped. The count, as RaiseSlotCount leaves it, is the slot answered in both cases.
    if (RaiseSlotCount(gTexteTable.count, kMaxTextes)) {
        IgnoreMessage("!Trop de textes!", "!Too many texts!");
        NoteTableOverflow(OverflowTable::Textes);
    }
    return gTexteTable.count;
}

void NewTexte()
{
    ClearTexte(NextTexteSlot());
}

void DuplicateTexte(int32_t p)
{
    // When the slot answered is p itself, CopyTexteSlot sees p == q and leaves the slot as it is.
    CopyTexteSlot(p, NextTexteSlot());
}

void ClearTexte(int32_t t)
{
    // Leaves the slot live (status 1) with blank code, anchor and text, frame 1, flags 'O' and the
    // current view. The table's count is not changed.
    if (!IsTexteSlot(t)) return;
    TexteTable& s = gTexteTable;
    std::memset(s.code[t], ' ', 4);
    std::memset(s.anchor[t], ' ', 2);
    s.x[t] = s.y[t] = 0.0f;
    s.angle[t] = 0;
    s.style[t] = 0;
    s.frame[t] = 1;
    s.length[t] = 0;
    s.height[t] = s.width[t] = 0.0f;
    s.angleReal[t] = 0.0f;
    s.lineWidth[t] = 0;
    s.colour[t] = 0;
    s.flag1[t] = s.flag2[t] = 'O';
    std::memset(s.text[t], ' ', kTexteChars);
    s.extra[t] = 0;
    s.view[t] = CurrentVue();
    s.status[t] = 1;
}

void ClearAllTextes()
{
    // Slots 1..kMaxTextes as ClearTexte leaves them, a column at a time.
    TexteTable& s = gTexteTable;
    // Covers slots 1..4,000 only; the scratch, symbol and motif slots after them and the count are
    // left as they are. Each memset spans many slots at once because the rows of the 2-D char
    // arrays lie back to back.
    constexpr int32_t first = 1, n = kMaxTextes;
    const auto fill = [](auto& column, auto value) { std::fill_n(column + first, n, value); };
    std::memset(s.code[first], ' ', sizeof s.code[0] * n);
    std::memset(s.anchor[first], ' ', sizeof s.anchor[0] * n);
    std::memset(s.text[first], ' ', sizeof s.text[0] * n);
    fill(s.x, 0.0f);
    fill(s.y, 0.0f);
    fill(s.angle, 0);
    fill(s.style, 0);
    fill(s.frame, 1);
    fill(s.length, 0);
    fill(s.height, 0.0f);
    fill(s.width, 0.0f);
    fill(s.angleReal, 0.0f);
    fill(s.lineWidth, 0);
    fill(s.colour, 0);
    fill(s.flag1, 'O');
    fill(s.flag2, 'O');
    fill(s.extra, 0);
    fill(s.view, CurrentVue());
    fill(s.status, 1);
}

void CopyTexteSlot(int32_t p, int32_t q)
{
    // An invalid slot on either side, or p == q, does nothing. Otherwise every column is copied,
    // so the two slots are equal afterwards.
    if (!IsTexteSlot(p) || !IsTexteSlot(q) || p == q) return;
    TexteTable& s = gTexteTable;
    std::memcpy(s.code[q], s.code[p], 4);
    s.length[q] = s.length[p];
    s.x[q] = s.x[p];
    s.y[q] = s.y[p];
    s.angle[q] = s.angle[p];
    s.style[q] = s.style[p];
    s.frame[q] = s.frame[p];
    s.height[q] = s.height[p];
    s.width[q] = s.width[p];
    std::memcpy(s.anchor[q], s.anchor[p], 2);
    s.status[q] = s.status[p];
    s.lineWidth[q] = s.lineWidth[p];
    s.colour[q] = s.colour[p];
    s.view[q] = s.view[p];
    s.angleReal[q] = s.angleReal[p];
    s.flag1[q] = s.flag1[p];
    s.flag2[q] = s.flag2[p];
    s.extra[q] = s.extra[p];
    std::memcpy(s.text[q], s.text[p], kTexteChars);
}

void SetTexteStyle(int32_t t, const char* code, int32_t angle, const char* anchor, int32_t style,
                   int32_t colour, int32_t lineWidth, int32_t status, char flag2)
{
    if (!IsTexteSlot(t)) return;
    TexteTable& s = gTexteTable;
    CopyCodeField(s.code[t], code, 4);
    s.angle[t] = angle;
    CopyCodeField(s.anchor[t], anchor, 2);
    s.style[t] = style;
    s.colour[t] = colour;
    s.lineWidth[t] = lineWidth;
    s.status[t] = status;
    s.flag2[t] = flag2;
}

void SetTexteChaine(int32_t t, const char* text, int32_t count, float angleReal, int32_t angle, int32_t frame,
                    float height, int32_t view)
{
    if (!IsTexteSlot(t)) return;
    TexteTable& s = gTexteTable;
    // The count is clamped to 0..128 before it is used for both the copy and length, so length
    // never exceeds the field.
    count = std::clamp(count, 0, kTexteChars);
    SetField(s.text[t], kTexteChars, text, count);
    s.length[t] = count;
    s.angleReal[t] = angleReal;
    s.angle[t] = angle;
    s.frame[t] = frame;
    s.height[t] = height;
    // Height 2.0 gives width 1.6.
    s.width[t] = height * 4.0f / 5.0f;
    s.view[t] = view == 0 ? CurrentVue() : view;
}

void SetTextePosition(int32_t t, float x, float y)
{
    if (!IsTexteSlot(t)) return;
    gTexteTable.x[t] = x;
    gTexteTable.y[t] = y;
}

void GetTextePosition(float& x, float& y, int32_t t)
{
    if (!IsTexteSlot(t)) {
        x = y = 0.0f;
        return;
    }
    x = gTexteTable.x[t];
    y = gTexteTable.y[t];
}

void MoveTexte(int32_t t, float dx, float dy)
{
    if (t < 1 || !IsTexteSlot(t)) return;
    gTexteTable.x[t] += dx;
    gTexteTable.y[t] += dy;
}

void PlaceTexte(float x0, float y0, float dx, float dy, float a, int32_t t)
{
    if (!IsTexteSlot(t)) return;
    // The slot's x and y receive RotatePoint's result, replacing the position the text had.
    RotatePoint(x0, y0, dx, dy, a, gTexteTable.x[t], gTexteTable.y[t]);
}

float AddTexteNumero(const char* text, int32_t length, int32_t status)
{
    int32_t t = NextTexteSlot();
    // A null text gives 0 characters. The length is clamped to 0..128 before GetLongueurUtile sees
    // it.
    int32_t n = text ? GetLongueurUtile(text, std::clamp(length, 0, kTexteChars)) : 0;
    SetTextePosition(t, 0.0f, 0.0f);
    SetTexteStyle(t, "NUMC", 0, "CC", 1, 1, 0, status, 'O');
    // The height of 2 set here is overwritten by the next call, so the plan scale decides the
    // size.
    SetTexteChaine(t, text, n, 0.0f, 0, 4, 2.0f, 0);
    SetTexteSizeByScale(t);
    // The slot number, not a measure, is answered as a real.
    return static_cast<float>(t);
}

void SetTexteSizeByScale(int32_t t)
{
    if (t < 1 || !IsTexteSlot(t)) return;
    int32_t scale = gPlanSettings.scale;
    float h, w;
    // Scale 100 falls in 76..150 and gives height 1.5 and width 1.0. Scales above 150 give 1.0 and
    // 0.5; scales below 76 give 2.0 and 1.25.
    if (scale > 150) {
        h = 1.0f;
        w = 0.5f;
    } else if (scale >= 76) {
        h = 1.5f;
        w = 1.0f;
    } else {
        h = 2.0f;
        w = 1.25f;
    }
    gTexteTable.height[t] = h;
    gTexteTable.width[t] = w;
}

float GetTexteHeightByScale()
{
    int32_t scale = gPlanSettings.scale;
    // Same thresholds as SetTexteSizeByScale, so the heights agree: scale 150 answers 1.5, 151
    // answers 1.0 and 75 answers 2.0.
    if (scale > 150) return 1.0f;
    if (scale < 76) return 2.0f;
    return 1.5f;
}

int32_t IsTexteLabel(int32_t t)
{
    // Answers 1 for any of the twelve codes below, compared on all four characters. Any other
    // code, slot 0 or an out-of-range slot answers 0.
    if (t <= 0 || !IsTexteSlot(t)) return 0;
    static const char* const kLabels[] = {"LCOQ", "LCOF", "LCOH", "TBCH", "LTAB", "LTBH",
                                          "LPCL", "TDIM", "TCP3", "TCPH", "TPRM", "TSCS"};
    for (const char* code : kLabels)
        if (TexteCodeIs(t, code, 4)) return 1;
    return 0;
}

}  // namespace korvane
