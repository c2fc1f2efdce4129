// The CPH console generator, its span texts and its reading back.
#include "korvane/accessories/console_cph.h"

#include <algorithm>

#include "korvane/accessories/console_cp3.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"
#include "korvane/model/texte_table.h"

namespace korvane {

// Shared state of the CPH console: GetConsoleCPHParam fills it from a block, GenConsoleCPH reads
// it (and rewrites its total) and GenCotesConsoleCPH works on a copy of it.
ConsoleCPHParam gConsoleCPHParam;

namespace {

// Depth of the drawing below the run line; the bottom edge lies at -kDepth - H, where H is 580 for
// a deep console and 0 otherwise.
constexpr int32_t kDepth = 1900;

}  // namespace

namespace {

// Lengths within bounds.
void BoundCPH(ConsoleCPHParam& r)
{
    // Every length goes through GenLength before it is written or drawn; total and variant are
    // left untouched here.
    r.span = GenLength(r.span);
    r.a = GenLength(r.a), r.c = GenLength(r.c);
    r.leftBottom = GenLength(r.leftBottom), r.rightBottom = GenLength(r.rightBottom);
}

}  // namespace

void CalcConsoleCPHLongueur()
{
    ConsoleCPHParam& r = gConsoleCPHParam;
    // Each term passes through GenLength without being stored back; with span 20, a 500 and c 300
    // (unchanged by GenLength) total is 2000 + 500 + 300 = 2800.
    r.total = 100 * GenLength(r.span) + GenLength(r.a) + GenLength(r.c);
}

bool GetConsoleCPHParam(int32_t b)
{
    // The block's first member element holds the parameters; 0 means the block has no element, so
    // nothing is read.
    const int32_t e = BlocMemberElem(b, 1);
    if (e == 0) return false;
    ConsoleCPHParam& r = gConsoleCPHParam;
    r.elem = e;
    // Element words 20, 1, 2, 3 and 4 are the same ones GenConsoleCPH writes into the first
    // element's words.
    r.span = GetElemParam(e, 20);
    r.flags = GetElemParam(e, 1);
    r.guardRail = GetElemParam(e, 2);
    r.leftEnd = GetElemParam(e, 3);
    r.rightEnd = GetElemParam(e, 4);
    // The current view is kept within 0..kMaxVues before it indexes the block's per-view words.
    const int32_t v = std::clamp(CurrentVue(), 0, kMaxVues);
    // Block word k of the current view sits at plane index k + 1.
    auto word = [b, v](int32_t k) { return gBlocTable.plane[b][k + 1][v]; };
    r.a = word(1), r.c = word(3), r.leftBottom = word(2), r.rightBottom = word(4);
    // A stored 0 reads back as 2250, the value for which GenConsoleCPH draws no bracket text.
    r.leftValue = word(6) == 0 ? 2250 : word(6);
    r.rightValue = word(7) == 0 ? 2250 : word(7);
    float x1, y1, x2, y2;
    GetElemVertex(x1, y1, 1, e);
    GetElemVertex(x2, y2, 2, e);
    r.x0 = x1, r.y0 = y1, r.x2 = x2, r.y2 = y2;
    // Angle of the run from outline vertex 1 to vertex 2; GetVectorAngle takes the y difference
    // first.
    r.angle = GetVectorAngle(y2 - y1, x2 - x1);
    GetTextSizesOfBloc(b, r.sizes);
    r.package = static_cast<int32_t>(FindColisOfBloc(b));
    // A console with no package (index below 1) gets variant 0, which draws no netting panels.
    r.variant = r.package >= 1 ? gColisTable.variant[v][r.package] : 0;
    CalcConsoleCPHLongueur();
    return true;
}

float GetConsoleCPHBout()
{
    const ConsoleCPHParam& r = gConsoleCPHParam;
    // The left value takes precedence; both 0 gives 0.
    return static_cast<float>(r.leftEnd != 0 ? r.leftEnd : r.rightEnd);
}

void GenConsoleCPH(int32_t p, int32_t bOld, int32_t check)
{
    ConsoleCPHParam& r = gConsoleCPHParam;
    BoundCPH(r);
    GeneratorFrame frame;
    // When the frame cannot be opened nothing is generated.
    if (!frame.Open(p, bOld, r.x0, r.y0, r.angle)) return;

    int32_t* w = frame.firstWords;
    // Word 16 is always set to 1; the other words are the ones GetConsoleCPHParam reads back.
    w[1] = r.flags, w[2] = r.guardRail, w[3] = r.leftEnd, w[4] = r.rightEnd, w[16] = 1, w[20] = r.span;
    frame.SetBlocWord(1, r.a), frame.SetBlocWord(3, r.c);
    frame.SetBlocWord(2, r.leftBottom), frame.SetBlocWord(4, r.rightBottom);
    frame.SetBlocWord(6, r.leftValue), frame.SetBlocWord(7, r.rightValue);
    frame.SetFamilyVariant(r.variant, bOld != 0);
    frame.StartPhase();
    // Recomputed from the bounded lengths, so T below matches what is drawn.
    CalcConsoleCPHLongueur();
    const int32_t V = r.variant;
    // The warning only happens on request (check 1), with variant bit 16 set, on a deep console or
    // one with a return (overhang 2050) at either end.
    if (check == 1 && (V & 16) != 0 && ((r.flags & 4) != 0 || r.a == 2050 || r.c == 2050))
        cp3::WarnFoldedNetting();

    const bool deep = (r.flags & 4) != 0;
    const int32_t H = deep ? 580 : 0, B = 140;
    // End panel width by span: 20 gives 1130, 30 gives 1600, any other 830. Panel height h is 140
    // with variant bit 16, else 790; strip length w2 is 150 for span 14, else 350.
    const int32_t wc = r.span == 20 ? 1130 : r.span == 30 ? 1600 : 830;
    const int32_t h = (V & 16) != 0 ? 140 : 790;
    const int32_t w2 = r.span == 14 ? 150 : 350;
    const int32_t T = r.total, a = r.a, c = r.c, Lc = 100 * r.span + a;
    const float bottom = ToReal(-kDepth - H);

    GenPoints outline;
    // Closed outline: the run from 0 to T, then the bottom edge from T - c + rightBottom back to a
    // - leftBottom. With a 500 and leftBottom 300 the bottom-left corner is at x 200.
    outline.Add(0, 0), outline.Add(ToReal(T), 0), outline.Add(ToReal(T - c + r.rightBottom), bottom);
    outline.Add(ToReal(a - r.leftBottom), bottom), outline.Add(0, 0);
    // A deep console also gets a separate line at -kDepth between the brackets, 55 inside each.
    if (deep) outline.Move(ToReal(a + 55), ToReal(-kDepth)), outline.Add(ToReal(Lc - 55), ToReal(-kDepth));
    frame.AddElem("CPHL", outline, {1, 3, 0, 'M', 0});

    // Netting panels.
    for (int32_t i = 1; i <= 3; ++i) {
        // Variant bits 1, 2 and 4 select the left, middle and right panels.
        if ((V & (1 << (i - 1))) == 0) continue;
        int32_t xa, xb, ya, yb;
        if (i == 2) {
            // Middle panel runs between the brackets, 70 inside each; non-deep with h 790 it spans
            // y -1760 down to -2550.
            xa = a + 70, xb = Lc - 70, ya = -kDepth - H + B, yb = ya - h;
        } else {
            // End panels of width wc start at the bottom-left corner or end at the bottom-right
            // corner, 10 lower and 20 shorter than the middle panel.
            xa = i == 1 ? a - r.leftBottom : (T - c + r.rightBottom) - wc;
            xb = xa + wc, ya = -kDepth - H + B - 10, yb = ya - h + 20;
        }
        GenPoints panel;
        panel.Rectangle(ToReal(xa), ToReal(ya), ToReal(xb), ToReal(yb));
        cp3::AddPanel(frame, "CPHG", panel);
    }

    // Return panels and their posts.
    const float fh = ToReal(h), Yt = ToReal(-kDepth - H + B + h), Yb = ToReal(-kDepth - H + B - h);
    // A post is an 80-wide rectangle centred on x, from Yt down to Yb.
    auto post = [&](float x) {
        GenPoints pts;
        pts.Add(x - 40, Yt), pts.Add(x - 40, Yb), pts.Add(x + 40, Yb), pts.Add(x + 40, Yt),
            pts.Add(x - 40, Yt);
        cp3::AddPanel(frame, "SCPP", pts, 11);
    };
    // Left return panel: a band of thickness h running at 45 degrees from (140, 0) to (1900,
    // -1760); a deep console adds a post at x 0.
    if ((V & 1) != 0 && a == 2050) {
        GenPoints pts;
        pts.Add(140, 0), pts.Add(1900, -1760), pts.Add(1900, -1760 - fh), pts.Add(140 - fh, 0),
            pts.Add(140, 0);
        cp3::AddPanel(frame, "CPHG", pts);
        if (deep) post(0);
    }
    if ((V & 4) != 0 && c == 2050) {
        const float fT = ToReal(T);
        GenPoints pts;
        // Mirror image of the left return about x = T.
        pts.Add(fT - 1900, -1760), pts.Add(fT - 140, 0), pts.Add(fT - 140 + fh, 0),
            pts.Add(fT - 1900, -1760 - fh);
        pts.Add(fT - 1900, -1760);
        cp3::AddPanel(frame, "CPHG", pts);
        if (deep) post(fT);
    }

    // Brackets with their values.
    const int32_t brackets[2][2] = {{a, r.leftValue}, {Lc, r.rightValue}};
    for (const auto& [x, value] : brackets) {
        const float fx = ToReal(x);
        GenPoints pts;
        pts.Add(fx, 0), pts.Add(fx - 45, 0), pts.Add(fx - 45, bottom), pts.Add(fx + 45, bottom);
        pts.Add(fx + 45, 0), pts.Add(fx, 0);
        frame.AddElem("CPHF", pts, {1, 3, 0, ' ', 0});
        // The default value 2250 draws the bracket but no value text.
        if (value == 2250) continue;
        const int32_t t = frame.NewTexte();
        if (t == 0) continue;
        const int32_t angle = GenTexteAngle(r.angle, -89.5f);
        SetTexteStyle(t, "TDIM", angle, "CD", 1, 1, 0, 15, 'O');
        gTexteTable.frame[t] = 1;
        GeneratorFrame::SetTexteNumber(t, value, ToReal(angle), angle);
        gTexteTable.height[t] = 0.75f, gTexteTable.width[t] = 0.5f;
        frame.PlaceAndAddTexte(t, fx, -1000);
    }
    if (r.guardRail == 1) {
        const int32_t t = frame.NewTexte();
        if (t != 0) {
            const int32_t angle = GenTexteAngle(r.angle, 0.5f);
            SetTexteStyle(t, "TEX1", angle, "CC", 1, 1, 0, 15, 'O');
            SetTexteChaine(t, "Lisse", 5, ToReal(angle), angle, 1, 0.75f, 0);
            gTexteTable.width[t] = 0.5f;
            // T / 2 is integer division before the conversion.
            frame.PlaceAndAddTexte(t, ToReal(T / 2), -1200);
        }
    }

    // End block, filled in the phase colour.
    GenPoints block;
    // The end block is 400 by 100, centred on x 0 for a left end or x T for a right end; with both
    // values 0 it stays empty and no element is added.
    if (r.leftEnd != 0) {
        block.Add(200, -1500), block.Add(-200, -1500), block.Add(-200, -1600), block.Add(200, -1600);
        block.Add(200, -1500);
    } else if (r.rightEnd != 0) {
        const float fT = ToReal(T);
        block.Add(fT - 200, -1500), block.Add(fT + 200, -1500), block.Add(fT + 200, -1600);
        block.Add(fT - 200, -1600), block.Add(fT - 200, -1500);
    }
    if (block.n > 0) {
        const int32_t e = frame.AddElem("CPHI", block, {1, 3, 0, ' ', 0});
        if (e != 0) gElemTable.hatch[e] = frame.Colour();
    }

    // Strips.
    GenPoints strips;
    // Each strip is a 50-deep open rectangle from x to x + length; a negative length draws it
    // leftward.
    auto strip = [&](int32_t x, int32_t length) {
        strips.Move(ToReal(x), 0), strips.Add(ToReal(x), -50), strips.Add(ToReal(x + length), -50),
            strips.Add(ToReal(x + length), 0);
    };
    // The outer left strip is drawn only when the overhang exceeds 250, capped at w2; with a 500
    // and w2 350 it runs from 350 back to 100.
    if (a - 250 > 0) strip(a - 150, -std::min(a - 250, w2));
    strip(a + 150, w2);
    strip(Lc - 150, -w2);
    if (c - 250 > 0) strip(Lc + 150, std::min(c - 250, w2));
    frame.AddElem("CPHZ", strips, {1, 3, 0, ' ', 0});

    // The number label sits at mid-span, a + 50 x span.
    frame.AddNumero(ToReal(50 * r.span + a), -2200, r.sizes, 5);
    // Flags bit 32 suppresses the span texts; they are added before Finish closes the frame.
    if ((r.flags & 32) == 0) GenCotesConsoleCPH(frame.Bloc());
    frame.Finish();
}

void GenCotesConsoleCPH(int32_t b)
{
    // A copy, so bounding and the total below leave gConsoleCPHParam unchanged.
    ConsoleCPHParam r = gConsoleCPHParam;
    BoundCPH(r);
    r.total = 100 * r.span + r.a + r.c;
    GeneratorFrame frame;
    // Adds to the existing block b; nothing when it cannot be attached.
    if (!frame.Attach(b, r.x0, r.y0, r.angle)) return;
    const int32_t a = r.a, Lc = 100 * r.span + a;
    // One text: value v at dy, end mark 0, 1 or 2, after prev; bottom marks
    // the second text of the left overhang, placed from the left bracket.
    auto text = [&](int32_t v, float dy, int32_t mark, int32_t prev, bool bottom) {
        const int32_t t = frame.NewTexte();
        if (t == 0) return;
        // Marked texts are turned 90 degrees to stand vertical.
        const int32_t angle = GenTexteAngle(r.angle, mark != 0 ? 90.5f : 0.5f);
        SetTexteStyle(t, "TCPH", angle, "CC", 1, 1, 0, 15, 'O');
        // The number shown is the value passed in, set before v is reused as a position.
        GeneratorFrame::SetTexteNumber(t, v, static_cast<float>(angle), angle);
        GeneratorFrame::SizeLabelTexte(t, r.sizes);
        if (mark != 0) {
            // Mark 1 places the text at v + 300 (after halving); mark 2 places it at prev - 300.
            // Both sit at y -1910/3.
            dy = -1910.0f / 3.0f;
            v = mark == 1 ? 2 * v + 600 : -600;
        }
        // For the bottom-left text v becomes 2a - leftBottom, so it lands at the middle of that
        // overhang. With a 500 and leftBottom 300 it lands at 350, between 200 and 500.
        if (bottom) v = 2 * a - v;
        gTexteTable.frame[t] = 1;
        // v / 2 is integer division, so odd values lose half a unit.
        frame.PlaceAndAddTexte(t, static_cast<float>(v / 2 + prev), dy);
    };
    // Unequal top and bottom left overhangs get one text each; equal ones share a single vertical
    // text.
    if (a != r.leftBottom) {
        text(a, -200, 0, 0, false);
        text(r.leftBottom, -1500, 0, 0, true);
    } else {
        text(a, -200, 1, 0, false);
    }
    text(100 * r.span, -1500, 0, a, false);
    // Equals r.c, since total was built from the same bounded values.
    const int32_t c = r.total - Lc;
    if (c != r.rightBottom) {
        text(c, -200, 0, Lc, false);
        text(r.rightBottom, -1500, 0, Lc, false);
    } else {
        text(c, -200, 2, Lc, false);
    }
}

}  // namespace korvane
