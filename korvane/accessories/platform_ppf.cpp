// The PPF platform builder, its end-post symbols, its dimension texts and its
// reading back.
#include "korvane/accessories/platform_ppf.h"

#include <algorithm>

#include "korvane/accessories/console_cp3.h"
#include "korvane/base/messages.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"
#include "korvane/model/texte_table.h"

namespace korvane {

// The record that GetPlateformePPFParam fills and that SetLongueurPPF, BuildPlateformePPF and
// AddElemPlateformePPF read.
PlateformePPFParam gPlateformePPFParam;

namespace {

// The outline's depth below its top line at y 0; the deep flag (bit 4) adds 500 more.
constexpr int32_t kDepth = 1820;

// A free block for a symbol of its own: none when the table is full and no
// block is empty (no other block is reused).
int32_t FreeBlocChecked()
{
    // Refuses only when the table is full and every block has members; otherwise FindFreeBloc
    // supplies the block, which is made visible in the current view.
    const int32_t count = std::clamp(gBlocTable.count, 0, kMaxBlocs);
    if (count >= kMaxBlocs && std::none_of(gBlocTable.memberCount + 1, gBlocTable.memberCount + count + 1,
                                           [](int32_t m) { return m == 0; }))
        return 0;
    const int32_t b = FindFreeBloc();
    gBlocTable.plane[b][1][std::clamp(CurrentVue(), 0, kMaxVues)] = 1;
    return b;
}

}  // namespace

namespace {

// Lengths and positions within bounds.
void BoundPPF(PlateformePPFParam& r)
{
    // The count is kept to 0..3 to match the three stored positions.
    r.span = GenLength(r.span);
    r.count = std::clamp(r.count, 0, 3);
    for (int32_t& x : r.pos) x = GenLength(x);
    r.a = GenLength(r.a), r.c = GenLength(r.c), r.m = GenLength(r.m);
}

}  // namespace

void SetLongueurPPF()
{
    PlateformePPFParam& r = gPlateformePPFParam;
    // For example, span 30, a 200 and c 300 give 3000 + 500 = 3500; span 15 with m 100 also adds
    // 200.
    const int32_t span = GenLength(r.span), m = GenLength(r.m);
    r.total = 100 * span + GenLength(r.a) + GenLength(r.c) + (span == 15 ? 2 * m : 0);
}

bool GetPlateformePPFParam(int32_t b)
{
    const int32_t e = BlocMemberElem(b, 1);
    if (e == 0) return false;
    PlateformePPFParam& r = gPlateformePPFParam;
    const int32_t v = std::clamp(CurrentVue(), 0, kMaxVues);
    // Block word k is plane k + 1 of the current view, the same mapping as
    // GeneratorFrame::BlocWord, so words written by the builder read back unchanged.
    auto word = [b, v](int32_t k) { return gBlocTable.plane[b][k + 1][v]; };
    r.span = GetElemParam(e, 20);
    r.flags = GetElemParam(e, 1);
    r.count = std::clamp(GetElemParam(e, 2), 0, 3);  // three bracket positions are kept
    for (int32_t i = 0; i < 3; ++i) {
        r.pos[i] = GetElemParam(e, 3 + i);
        r.marks[i] = word(4 + i);
    }
    r.a = word(1), r.c = word(2), r.m = word(3);
    // The builder stores guard > 0 in element word 6 and guard > 1 in block word 8. The sum gives
    // back 0, 1 or 2; any value above 2 comes back as 2.
    r.leftGuard = word(8) + GetElemParam(e, 6);
    r.rightGuard = word(9) + GetElemParam(e, 7);
    float x1, y1, x2, y2;
    GetElemVertex(x1, y1, 1, e);
    GetElemVertex(x2, y2, 2, e);
    r.x0 = x1, r.y0 = y1, r.x2 = x2, r.y2 = y2;
    // The outline's first two vertices are its local (0,0) and (T,0), so their direction gives the
    // frame angle.
    r.angle = GetVectorAngle(y2 - y1, x2 - x1);
    r.firstElem = e;
    GetTextSizesOfBloc(b, r.sizes);
    // Without a package, the variant reads as 0.
    r.package = static_cast<int32_t>(FindColisOfBloc(b));
    r.variant = r.package >= 1 ? gColisTable.variant[v][r.package] : 0;
    SetLongueurPPF();
    return true;
}

int32_t AddElemPlateformePPF(int32_t b, const char* code, const GenPoints& points, int32_t colour,
                             int32_t phase)
{
    const PlateformePPFParam& r = gPlateformePPFParam;
    GeneratorFrame frame;
    if (!frame.Attach(b, r.x0, r.y0, r.angle)) return 0;
    frame.SetColourPhase(colour, phase);
    return frame.AddElem(code, points, {1, 3, 0, ' ', 0});
}

void AddSymbolePPF(int32_t mirror, int32_t kind, float xp, float yp, float angle, int32_t b, int32_t mode)
{
    GeneratorFrame frame;
    // For b < 1 the symbol gets a free block of its own. Only b == -1 also sets the block's view
    // mode at the end.
    const int32_t block = b < 1 ? FreeBlocChecked() : b;
    if (!frame.Attach(block, xp, yp, angle)) return;
    frame.StartPhase();
    static constexpr float kPoints[5][5][2] = {
        {{-40, -2170}, {0, -2170}, {0, -1545}, {-40, -1545}, {-40, -2170}},   // PPFA
        {{-40, -1465}, {0, -1465}, {0, -545}, {-40, -545}, {-40, -1465}},     // PPFB
        {{-40, -545}, {0, -545}, {0, 0}, {-40, 0}, {-40, -545}},              // PPFD
        {{-40, -1484}, {0, -1484}, {0, -396}, {-40, -396}, {-40, -1484}},     // PPFC upright
        {{18, -1484}, {981, -1484}, {981, -1444}, {18, -1444}, {18, -1484}},  // PPFC rail
    };
    struct Piece {
        const char* code;
        int32_t shape;
    };
    Piece pieces[3];
    int32_t count = 0;
    // Kind 1 gives PPFA, PPFB and PPFD; kind 2 gives PPFA and the PPFC upright; kind 3 gives PPFA
    // and the PPFC rail; any other kind adds nothing.
    if (kind >= 1 && kind <= 3) pieces[count++] = {"PPFA", 0};
    if (kind == 1) pieces[count++] = {"PPFB", 1}, pieces[count++] = {"PPFD", 2};
    if (kind == 2) pieces[count++] = {"PPFC", 3};
    if (kind == 3) pieces[count++] = {"PPFC", 4};
    for (int32_t k = 0; k < count; ++k) {
        GenPoints pts;
        for (const auto& point : kPoints[pieces[k].shape])
            pts.Add(mirror == 1 ? -point[0] : point[0], point[1]);
        const int32_t e = frame.AddElem(pieces[k].code, pts, {1, 3, 0, 'V', 0});
        if (e != 0) gElemTable.params[e][1] = 1;
    }
    if (b == -1) SetBlocVueMode(block, mode);
}

void BuildPlateformePPF(int32_t p, int32_t bOld)
{
    PlateformePPFParam& r = gPlateformePPFParam;
    // The record is bounded before any word is written, so the stored words and the lengths below
    // stay within range.
    BoundPPF(r);
    GeneratorFrame frame;
    if (!frame.Open(p, bOld, r.x0, r.y0, r.angle)) return;

    // These words must be set before the outline's AddElem, since the first element made receives
    // them.
    int32_t* w = frame.firstWords;
    w[1] = r.flags, w[2] = r.count, w[3] = r.pos[0], w[4] = r.pos[1], w[5] = r.pos[2], w[16] = 1,
    w[20] = r.span;
    // A guard is split across element words 6/7 and block words 8/9, which GetPlateformePPFParam
    // adds back together.
    w[6] = r.leftGuard > 0 ? 1 : 0;
    w[7] = r.rightGuard > 0 ? 1 : 0;
    frame.SetBlocWord(1, r.a), frame.SetBlocWord(2, r.c), frame.SetBlocWord(3, r.m);
    for (int32_t i = 0; i < 3; ++i) frame.SetBlocWord(4 + i, r.marks[i]);
    frame.SetBlocWord(8, r.leftGuard > 1 ? 1 : 0);
    frame.SetBlocWord(9, r.rightGuard > 1 ? 1 : 0);
    frame.SetFamilyVariant(r.variant, bOld != 0);
    frame.StartPhase();
    SetLongueurPPF();

    const int32_t V = r.variant;
    const bool deep = (r.flags & 4) != 0;
    // Netting height h is 140 when variant bit 16 is set, else 671; B lifts the netting 50 above
    // the bottom line.
    const int32_t H = deep ? 500 : 0, B = 50, h = (V & 16) != 0 ? 140 : 671;
    const int32_t T = r.total, a = r.a, c = r.c, m = r.m;
    const float fT = ToReal(T), bottom = ToReal(-kDepth - H);
    const GenElemStyle plain{1, 3, 0, ' ', 0};

    GenPoints outline;
    // With T 3500 and not deep, a closed rectangle from (0,0) to (3500,-1820). Deep adds a
    // separate line at -1820 above the lowered bottom.
    outline.Add(0, 0), outline.Add(fT, 0), outline.Add(fT, bottom), outline.Add(0, bottom), outline.Add(0, 0);
    if (deep) outline.Move(0, ToReal(-kDepth)), outline.Add(fT, ToReal(-kDepth));
    const int32_t e = frame.AddElem("PPFL", outline, plain);
    if (e != 0) gElemTable.subKind[e] = 'M';

    // Netting.
    auto panel = [&](int32_t xa, int32_t ya, int32_t xb, int32_t yb) {
        GenPoints pts;
        pts.Rectangle(ToReal(xa), ToReal(ya), ToReal(xb), ToReal(yb));
        const int32_t g = frame.AddElem("PPFG", pts, plain);
        if (g == 0) return;
        // The attributes are set after AddElem has already drawn the panel, hence the Redraw.
        gElemTable.lineType[g] = 1;
        gElemTable.hatch[g] = 102;
        frame.Redraw(g);
    };
    // Variant bit 2 draws the main netting from a over the span plus 2m; bit 1 adds a 600-wide end
    // panel at each end whose offset a or c is nonzero.
    if ((V & 2) != 0) {
        const int32_t ya = -kDepth - H + B;
        panel(a, ya, a + r.span * 100 + 2 * m, ya - h);
        const int32_t ye = -kDepth - H + B - 10;
        if ((V & 1) != 0 && a != 0) panel(0, ye, 600, ye - h + 20);
        if ((V & 1) != 0 && c != 0) panel(T - 600, ye, T, ye - h + 20);
    }

    // Brackets.
    for (int32_t i = 0; i < r.count; ++i) {
        // Bracket positions are measured from the left offset plus m.
        const float x = ToReal(r.pos[i] + a + m);
        GenPoints pts;
        pts.Add(x, 0), pts.Add(x - 60, 0), pts.Add(x - 60, bottom), pts.Add(x + 60, bottom),
            pts.Add(x + 60, 0);
        pts.Add(x, 0);
        if (r.marks[i] == 1) {
            pts.Move(x - 60, -230);
            pts.Add(x + 60, 0), pts.Add(x + 60, -230), pts.Add(x - 60, 0), pts.Add(x - 60, -230),
                pts.Add(x + 60, -230);
        }
        frame.AddElem("PPFF", pts, plain);
    }

    // End guards with their end posts.
    auto guard = [&](int32_t value, bool right) {
        // Guard 1 gives a 1000-wide post and symbol kind 3 (rail); any other positive value gives
        // 50 and kind 2.
        if (value <= 0) return;
        const float s = right ? 1.0f : -1.0f, x = right ? fT : 0.0f;
        const float g = value == 1 ? 1000.0f : 50.0f;
        GenPoints q, p2;
        q.Add(x, 0), q.Add(x + s * 200, 0), q.Add(x + s * 200, -1484), q.Add(x, -1484), q.Add(x, 0);
        frame.AddElem("PPFQ", q, plain);
        p2.Add(x, 0), p2.Add(x + s * g, 0), p2.Add(x + s * g, -1484), p2.Add(x, -1484), p2.Add(x, 0);
        frame.AddElem("PPFP", p2, plain);
        float xp = r.x0, yp = r.y0;
        // The right symbol's origin is the world point of local (T,0); the left one uses the frame
        // origin.
        if (right) RotatePoint(r.x0, r.y0, fT, 0.0f, r.angle, xp, yp);
        // Passing the frame's own block puts the symbol in this object's block, and that block's
        // view mode is left alone.
        AddSymbolePPF(right ? 2 : 1, value == 1 ? 3 : 2, xp, yp, r.angle, frame.Bloc(), 0);
    };
    guard(r.leftGuard, false);
    guard(r.rightGuard, true);

    frame.AddNumero(ToReal(T / 2), -2200, r.sizes, 5);
    // Flag bit 32 suppresses the dimension texts.
    if ((r.flags & 32) == 0) GenCotesPlateformePPF(frame.Bloc());
    // Finish comes last so that the third coordinate covers every element added, including the
    // guard symbols.
    frame.Finish();
}

void GenCotesPlateformePPF(int32_t b)
{
    // The record is bounded and its total recomputed on a copy, so the shared record is not
    // changed here.
    PlateformePPFParam r = gPlateformePPFParam;
    BoundPPF(r);
    r.total = 100 * r.span + r.a + r.c + (r.span == 15 ? 2 * r.m : 0);
    GeneratorFrame frame;
    if (!frame.Attach(b, r.x0, r.y0, r.angle)) return;
    const int32_t S = r.span, a = r.a, c = r.c, m = r.m, T = r.total;
    auto text = [&](int32_t value, int32_t x, float y, float add) {
        // A zero length gets no text.
        if (value == 0) return;
        const int32_t t = frame.NewTexte();
        if (t == 0) return;
        const int32_t angle = GenTexteAngle(r.angle, add);
        SetTexteStyle(t, "TPPF", angle, "CC", 1, 1, 0, 15, 'O');
        gTexteTable.frame[t] = 1;
        GeneratorFrame::SetTexteNumber(t, value, ToReal(angle), angle);
        GeneratorFrame::SizeLabelTexte(t, r.sizes);
        frame.PlaceAndAddTexte(t, ToReal(x), y);
    };
    const float yTop = -606.6667f, yBracket = -1212.0f;
    // The end offsets take texts turned 90.5 degrees past the frame, and the span text 0.5
    // degrees; each sits in the middle of its length.
    text(a, a / 2 + 100, yTop, 90.5f);
    text(100 * S + 2 * m, 50 * S + a + m, yTop, 0.5f);
    text(c, T - c / 2 - 100, yTop, 90.5f);
    const int32_t count = std::clamp(r.count, 0, 3);
    // Each bracket text shows its position less a fixed reference. For example, pos[0] of 1205
    // shows 1000; with S 30, pos[1] of 3000 shows 205.
    const int32_t offsets[3] = {r.pos[0] - 205, S == 60 ? r.pos[1] - 3000 : r.pos[1] - (100 * S - 205),
                                r.pos[2] - 5795};
    for (int32_t i = 0; i < count; ++i) text(offsets[i], r.pos[i] + a + m, yBracket, 90.5f);
}

}  // namespace korvane
