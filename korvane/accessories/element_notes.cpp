// The dimension notes of posts and panels.
#include "korvane/accessories/element_notes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "korvane/base/records.h"
#include "korvane/graphics/texts.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"

namespace korvane {

// At 0 no note is drawn; only the value 1 draws post and panel notes.
int32_t gElemNoteSwitch = 0;

namespace {

// The note height for k: (0.12 / F) (k / S), F the paper factor and S the
// current scale; 1.2 k (their value at any one scale) when either is unusable.
float NoteHeight(float k)
{
    const float f = gPlanSettings.scaleFactor, s = gPlanSettings.currentScale;
    // With factor 1, scale 100 and k 150 the height is 0.12 x 1.5 = 0.18.
    const float h = 0.12f / f * (k / s);
    return f > 0.0f && s > 0.0f && std::isfinite(h) ? h : 1.2f * k;
}

// Writes v right-aligned in a field of 4 characters at (x, y).
void WriteNote(int32_t v, float x, float y, float h, float angle)
{
    char text[16];
    // Numbers of more than four digits widen the field; n, the written length, is passed on.
    const int n = std::snprintf(text, sizeof text, "%4d", v);
    SetTexteAttribs(x, y, 0.8f * h, h, angle);
    WriteTexte(text, n, n);
}

int32_t RoundedLength(float x1, float y1, float x2, float y2)
{
    const float d = GetDistance(x1, y1, x2, y2) + 0.5f;
    // The added 0.5 makes the cast round to nearest; the length is capped at 2e9 to fit int32_t,
    // and a non-finite length gives 0.
    return std::isfinite(d) ? static_cast<int32_t>(std::min(d, 2.0e9f)) : 0;
}

void DrawPostNote(int32_t e)
{
    float px, py, qx, qy, ax, ay;
    GetElemVertex(px, py, 6, e);
    GetElemVertex(qx, qy, 15, e);
    const int32_t r = RoundedLength(px, py, qx, qy);
    float a;
    // Direction and anchor vertex (10 or 11) are chosen so the text runs left to right; it is
    // offset 75 at right angles to the post.
    if (qx >= px) {
        a = GetVectorAngle(qy - py, qx - px);
        GetElemVertex(ax, ay, 10, e);
    } else {
        a = GetVectorAngle(py - qy, px - qx);
        GetElemVertex(ax, ay, 11, e);
    }
    WriteNote(r, ax - 75.0f * std::sin(a), ay + 75.0f * std::cos(a), NoteHeight(150.0f), a);
}

void DrawPanelNote(int32_t e)
{
    // Word 2 sets the sizes: 3 gives no note, and 1, 2 and 21 give fixed sizes. Word 4 takes the
    // two edges at vertex 1; any other uses edges 1-2 and 2-3.
    const int32_t word = gElemTable.params[e][2];
    if (word == 3) return;
    float x1, y1, x2, y2, x3, y3, wx, wy;
    GetElemVertex(x1, y1, 1, e);
    GetElemVertex(x2, y2, 2, e);
    GetElemVertex(x3, y3, 3, e);
    GetElemVertex(wx, wy, GetElemVertexCount(e) - 1, e);
    int32_t a = RoundedLength(x1, y1, x2, y2), b = RoundedLength(x2, y2, x3, y3);
    if (word == 1) a = b = 1800;
    if (word == 2) a = 900, b = 1800;
    if (word == 21) a = b = 900;
    if (word == 4) b = RoundedLength(x1, y1, x2, y2), a = RoundedLength(x1, y1, wx, wy);
    // The larger size is written on top and the smaller 200 below it.
    if (a > b) std::swap(a, b);
    const bool centroid = word == 1 || word == 2 || word == 21;
    // Fixed-size panels are labelled at the centroid of vertices 1..3, others at the midpoint of
    // vertices 1 and 3.
    const float mx = centroid ? (x1 + x2 + x3) / 3 : (x1 + x3) / 2;
    const float my = centroid ? (y1 + y2 + y3) / 3 : (y1 + y3) / 2;
    const float h = NoteHeight(125.0f);
    WriteNote(b, mx - 200.0f, my, h, 0.0f);
    WriteNote(a, mx - 200.0f, my - 200.0f, h, 0.0f);
}

}  // namespace

int32_t IsElemAnnote(int32_t e)
{
    if (!IsElemSlot(e)) return 0;
    for (const char* code : {"POPR", "POSC", "T360", "T180", "T090"})
        if (ElemCodeIs(e, code, 4)) return 1;
    // PAN and TET match by their first three letters only.
    return ElemCodeIs(e, "PAN", 3) || ElemCodeIs(e, "TET", 3) ? 1 : 0;
}

void DrawElemCoteNote(int32_t e)
{
    if (gElemNoteSwitch == 0) return;
    const int32_t font = gPlanSettings.fontCode;
    // Font 6 is forced while the note is drawn and the caller's font is put back afterwards.
    gPlanSettings.fontCode = 6;
    if (gElemNoteSwitch == 1 && IsElemSlot(e) && gElemTable.status[e] > 0 && IsElemAnnote(e) == 1) {
        if (ElemCodeIs(e, "POSC", 4) || ElemCodeIs(e, "POPR", 4))
            DrawPostNote(e);
        else if (ElemCodeIs(e, "PANT", 4))
            DrawPanelNote(e);
    }
    gPlanSettings.fontCode = font;
}

}  // namespace korvane
