// The SCS shoring generator: reading an object back, rebuilding it, its
// elements and its dimension texts.
#include "korvane/accessories/scs_shoring.h"

#include <algorithm>
#include <cmath>

#include "korvane/base/fixed_text.h"
#include "korvane/base/vues.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"
#include "korvane/model/texte_table.h"

namespace korvane {

// Shared state of the SCS generator: GetSCSParam fills it from a block, BuildSCS reads it, bounds
// it in place and stores total back, and AddSCSCotes works on a bounded copy, so a call there
// leaves the global unchanged.
SCSParam gSCSParam;

namespace {

// Element modes for AddSCSElement. Adding kNetting marks a netting panel and keeps the base mode:
// for example kNetting + kModeWorld is 12, which is read back as mode 2 with the netting style.
constexpr int32_t kModeLocal = 1, kModeWorld = 2, kModeAxis = 3, kNetting = 10;

// Lengths and positions within bounds (the further words are only stored back).
void BoundSCSParam(SCSParam& s)
{
    s.spanWord = GenLength(s.spanWord);
    // The post count is held to 0..4 so that the post loops never index past the four kept post
    // positions.
    s.postCount = std::clamp(s.postCount, 0, 4);
    for (int32_t& u : s.posts) u = GenLength(u);
    s.left = GenLength(s.left), s.right = GenLength(s.right);
    s.leftBottom = GenLength(s.leftBottom), s.rightBottom = GenLength(s.rightBottom);
}

// End kinds 1 to 3 fix the length of their end zone.
void ForceEndLengths(SCSParam& s)
{
    // End kind 1 forces 1810 and kinds 2 and 3 force 650. Any other kind keeps the stored length,
    // bounded by BoundSCSParam.
    auto force = [](int32_t kind, int32_t& length) {
        if (kind == 1) length = 1810;
        if (kind == 2 || kind == 3) length = 650;
    };
    force(s.leftEnd, s.left);
    force(s.rightEnd, s.right);
}

// The right-end counterpart of a closed left-end polygon: mirrored about the
// middle of the object (u becomes T - u) and walked the other way from the
// mirror of its second point, as the inner top corner comes first at both ends.
GenPoints MirrorEnd(const GenPoints& left, float T)
{
    // An input with fewer than two points gives an empty polygon, which AddSCSElement is then
    // handed as is.
    GenPoints right;
    const int32_t n = left.n;
    if (n < 2) return right;
    auto put = [&](int32_t i) { right.Add(T - left.x[i], left.y[i]); };
    // For the four-point kind-1 end (0,0),(l,0),(l,-1810),(0,0), the order 2,1,3,2 gives
    // (T-l,0),(T,0),(T-l,-1810),(T-l,0). The result stays closed because it starts and ends on the
    // mirror of point 2.
    put(2), put(1);
    for (int32_t i = n - 1; i >= 2; --i) put(i);
    return right;
}

// The chock pairs (a, b) of a span word; rows end at the first a of 0.
struct ChockRow {
    int32_t span;
    int32_t pairs[3][2];
};
// Span words are in hundreds, so row 24 belongs to a span of 2400. Chock positions are measured
// from the start of the span, at u = L.
constexpr ChockRow kChocks[] = {
    {12, {{100, 100}, {400, 600}, {1100, 1100}}}, {18, {{100, 100}, {410, 900}, {1700, 1700}}},
    {24, {{420, 1200}, {1200, 1980}, {0, 0}}},    {30, {{430, 1500}, {1500, 2570}, {0, 0}}},
    {36, {{440, 1800}, {1800, 3160}, {0, 0}}},    {42, {{440, 2010}, {2010, 3780}, {0, 0}}},
    {48, {{460, 2310}, {2490, 4340}, {0, 0}}},    {60, {{480, 2910}, {3090, 5520}, {0, 0}}},
};

const ChockRow& ChockRowOf(int32_t span)
{
    for (const ChockRow& row : kChocks)
        if (row.span == span) return row;
    // A span word with no row falls back to the span-12 chocks rather than drawing none.
    return kChocks[0];
}

}  // namespace

// Element words: 1 options, 2 post count, 3 and 4 end lengths, 5 and 6 bottom lengths, 7 and 8 end
// kinds, 9 to 12 posts, 13 to 16 further words, 20 span word. The origin is vertex 1, and the
// angle points towards vertex 2.
bool GetSCSParam(int32_t b)
{
    const int32_t e = BlocFirstElem(b);
    if (e == 0) return false;
    SCSParam& s = gSCSParam;
    const auto w = [e](int32_t k) { return GetElemParam(e, k); };
    s.firstElem = e;
    s.options = w(1);
    s.postCount = std::clamp(w(2), 0, 4);  // four post positions are kept
    s.left = w(3), s.right = w(4);
    s.leftBottom = w(5), s.rightBottom = w(6);
    s.leftEnd = w(7), s.rightEnd = w(8);
    s.spanWord = w(20);
    for (int32_t k = 1; k <= 4; ++k) {
        s.posts[k - 1] = w(8 + k);
        s.further[k - 1] = w(12 + k);
    }
    float x1, y1, x2, y2;
    GetElemVertex(x1, y1, 1, e);
    GetElemVertex(x2, y2, 2, e);
    s.x0 = x1, s.y0 = y1;
    s.angle = GetVectorAngle(y2 - y1, x2 - x1);
    const auto p = static_cast<int32_t>(FindColisOfBloc(b));
    // The view index is clamped into the table. A block with no package reads as variant 0, which
    // means no netting panels and the 520 panel height.
    s.variant = p >= 1 ? gColisTable.variant[std::clamp(CurrentVue(), 0, kMaxVues)][p] : 0;
    BoundSCSParam(s);
    ForceEndLengths(s);
    GetTextSizesOfBloc(b, s.sizes);
    // Computed after the forced end lengths. For example, span word 24 with a kind-1 left end and
    // a kind-2 right end gives 2400 + 1810 + 650 = 4860.
    s.total = 100 * s.spanWord + s.left + s.right;
    return true;
}

int32_t AddSCSElement(GeneratorFrame& frame, const char* code, const GenPoints& points, int32_t mode)
{
    const int32_t m = mode > kNetting ? mode - kNetting : mode;
    GenPoints pts = points;
    // Vertex 1 always gets kind 1 and the rest kind 2, except that axis mode also gives vertices 2
    // and 3 kind 1.
    for (int32_t i = 1; i <= pts.n; ++i) pts.kind[i] = i == 1 || (m == kModeAxis && i <= 3) ? 1 : 2;
    // Netting modes take 102 in the third style field. Only the SCSA axis gets 'M'. World mode is
    // the only one that passes true to AddElem.
    GenElemStyle style{1, 3, mode > kNetting ? 102 : 0, FieldEquals(code, "SCSA", 4) ? 'M' : ' ', 1};
    return frame.AddElem(code, pts, style, m == kModeWorld);
}

void BuildSCS(int32_t p, int32_t old)
{
    SCSParam& s = gSCSParam;
    BoundSCSParam(s);
    // The end pieces that return to the new block, looked up before the clear.
    int32_t keptLeft = 0, keptRight = 0;
    if (old != 0) {
        // Only end kinds 4 and 5 reuse a piece: SCSR or SCSS for kind 4, SCSP or SCSQ for kind 5.
        // A lookup below 1 counts as not found.
        auto kept = [old](int32_t kind, const char* four, const char* five) {
            const float e = kind == 4   ? FindBlocMembreCode(old, four)
                            : kind == 5 ? FindBlocMembreCode(old, five)
                                        : -1.0f;
            return e >= 1.0f ? static_cast<int32_t>(e) : 0;
        };
        keptLeft = kept(s.leftEnd, "SCSR", "SCSP");
        keptRight = kept(s.rightEnd, "SCSS", "SCSQ");
    }
    GeneratorFrame frame;
    // If the frame cannot be opened, nothing is generated and gSCSParam keeps its bounded values.
    if (!frame.Open(p, old, s.x0, s.y0, s.angle)) return;
    p = frame.Package();

    // Forced again after bounding, so the end lengths written to words 3 and 4 always match the
    // end kinds written to words 7 and 8.
    ForceEndLengths(s);
    int32_t* w = frame.firstWords;
    w[1] = s.options, w[2] = s.postCount, w[3] = s.left, w[4] = s.right;
    w[5] = s.leftBottom, w[6] = s.rightBottom, w[7] = s.leftEnd, w[8] = s.rightEnd, w[20] = s.spanWord;
    for (int32_t k = 1; k <= 4; ++k) w[8 + k] = s.posts[k - 1], w[12 + k] = s.further[k - 1];
    frame.SetFamilyVariant(s.variant, old != 0);
    frame.StartPhase();

    const int32_t D = 100 * s.spanWord;
    const int32_t L = s.left, R = s.right, T = D + L + R;
    s.total = T;
    // Options bit 0 adds the 600-deep beam under the span. It also moves the chord, the end
    // bottoms and the panels down by the same 600.
    const int32_t o = (s.options & 1) != 0 ? 600 : 0;
    const float fL = static_cast<float>(L), fD = static_cast<float>(D), fT = static_cast<float>(T);
    const float fo = static_cast<float>(o);

    // Axis and span.
    GenPoints axis;
    axis.Add(0, 0), axis.Add(fT, 0), axis.Add(fL, 0), axis.Add(fL + fD, 0), axis.Add(fL + fD, -1750);
    axis.Add(fL, -1750), axis.Add(fL, 0);
    AddSCSElement(frame, "SCSA", axis, kModeAxis);
    if (o == 600) {
        GenPoints beam;
        beam.Rectangle(fL, -1750, fL + fD, -2350);
        AddSCSElement(frame, "SCSB", beam, kModeLocal);
    }
    GenPoints chord;
    chord.Rectangle(fL, -1750 - fo, fL + fD, -1810 - fo);
    AddSCSElement(frame, "SCSC", chord, kModeLocal);

    // End pieces: the left end as drawn, the right end as its mirror.
    auto ends = [&](int32_t kind, int32_t len, int32_t bottom, int32_t kept, bool right) {
        // Index 0 is for kind 1, index 1 for kinds 2 and 3, and index 2 for a bottom shorter than
        // the top. Indices 3 to 5 are the full-depth end: body, deep part and foot.
        static const char* const kLeft[6] = {"SCSJ", "SCSL", "SCSN", "SCSD", "SCSE", "SCSF"};
        static const char* const kRight[6] = {"SCSK", "SCSM", "SCSO", "SCSG", "SCSH", "SCSI"};
        const char* const* codes = right ? kRight : kLeft;
        const float l = static_cast<float>(len);
        auto add = [&](const char* code, const GenPoints& pts) {
            AddSCSElement(frame, code, right ? MirrorEnd(pts, fT) : pts, kModeLocal);
        };
        GenPoints pts;
        if (kind == 1) {
            pts.Add(0, 0), pts.Add(l, 0), pts.Add(l, -1810), pts.Add(0, 0);
            add(codes[0], pts);
        } else if (kind == 2 || kind == 3) {
            pts.Add(0, 0), pts.Add(l, 0), pts.Add(l, -1810), pts.Add(l - 1115, -1810), pts.Add(-1810, -465);
            pts.Add(-1810, 650), pts.Add(0, 650), pts.Add(0, 0);
            add(codes[1], pts);
        } else if (kind == 4 || kind == 5) {
            if (kept != 0) {
                // The kept piece is set to status 15 and taken into the new block as it stands,
                // without being redrawn from points.
                gElemTable.status[kept] = 15;
                frame.AddExisting(kept);
            }
        } else if (bottom != len) {
            pts.Add(0, 0), pts.Add(l, 0), pts.Add(l, -1810 - fo),
                pts.Add(l - static_cast<float>(bottom), -1810 - fo);
            pts.Add(0, 0);
            add(codes[2], pts);
        } else if (len != 0) {
            pts.Rectangle(0, 0, l, -1750);
            add(codes[3], pts);
            if (o == 600) {
                GenPoints deep;
                deep.Rectangle(0, -1750, l, -1750 - fo);
                add(codes[4], deep);
            }
            GenPoints foot;
            foot.Rectangle(0, -1750 - fo, l, -1810 - fo);
            add(codes[5], foot);
        }
    };
    ends(s.leftEnd, L, s.leftBottom, keptLeft, false);
    ends(s.rightEnd, R, s.rightBottom, keptRight, true);

    // Netting panels: left, middle, right.
    const int32_t h = (s.variant & 8) != 0 ? 60 : 520;
    const float fh = static_cast<float>(h);
    const float t0 = -60.0f / 1810.0f, t1 = (fh - 60.0f) / 1810.0f;
    // The panel beside a kept end piece follows its sides; without the piece
    // (or with too few vertices) there is no panel.
    auto keptPanel = [&](int32_t kind, int32_t e) {
        GenPoints q;
        // Kind 4 pieces need six vertices and kind 5 pieces need four. The panel is closed by
        // repeating its first point.
        const int32_t need = kind == 4 ? 6 : 4;
        if (e == 0 || GetElemVertexCount(e) < need) return q;
        float vx[7], vy[7];
        for (int32_t i = 1; i <= need; ++i) GetElemVertex(vx[i], vy[i], i, e);
        auto prolonge = [&](int32_t a, int32_t b, float t) {
            float x, y;
            PointProlonge(vx[a], vy[a], vx[b], vy[b], x, y, t);
            q.Add(x, y);
        };
        if (kind == 4) {
            prolonge(3, 4, t0), prolonge(2, 5, t0), prolonge(1, 6, t0);
            prolonge(1, 6, t1), prolonge(2, 5, t1), prolonge(3, 4, t1);
        } else {
            prolonge(2, 3, t0), prolonge(1, 4, t0), prolonge(1, 4, t1), prolonge(2, 3, fh / 1870.0f);
        }
        q.Add(q.x[1], q.y[1]);
        return q;
    };
    auto endPanel = [&](int32_t kind, int32_t len, int32_t kept, bool right) {
        const float l = static_cast<float>(len);
        GenPoints pts;
        if (kind == 0 && len != 0) {
            pts.Rectangle(10, -1750 - fo, 1010, -1750 - fo - fh);
        } else if (kind == 1) {
            pts.Add(60, -10), pts.Add(l - 10, -1750), pts.Add(l - 10, -1750 - fh), pts.Add(60 - fh, -10);
            pts.Add(60, -10);
        } else if (kind == 2 || kind == 3) {
            pts.Add(-1750, 640), pts.Add(-1750, -440), pts.Add(-440, -1750), pts.Add(l - 10, -1750);
            pts.Add(l - 10, -1750 - fh), pts.Add(-656, -1750 - fh), pts.Add(-1750 - fh, -656);
            pts.Add(-1750 - fh, 640), pts.Add(-1750, 640);
        } else if (kind == 4 || kind == 5) {
            GenPoints q = keptPanel(kind, kept);
            // Panel points taken from the kept piece's stored vertices are added in world mode;
            // every other panel is built in local coordinates.
            if (q.n > 0) AddSCSElement(frame, "SCST", q, kNetting + kModeWorld);
            return;
        }
        if (pts.n > 0) AddSCSElement(frame, "SCST", right ? MirrorEnd(pts, fT) : pts, kNetting + kModeLocal);
    };
    // Variant bits 0, 1 and 2 select the left, middle and right panels independently.
    if ((s.variant & 1) != 0) endPanel(s.leftEnd, L, keptLeft, false);
    if ((s.variant & 2) != 0) {
        GenPoints middle;
        middle.Rectangle(fL + 10, -1750 - fo, fL + fD - 10, -1750 - fo - fh);
        AddSCSElement(frame, "SCST", middle, kNetting + kModeLocal);
    }
    if ((s.variant & 4) != 0) endPanel(s.rightEnd, R, keptRight, true);

    // Posts.
    auto post = [&](float u) {
        GenPoints pts;
        pts.Add(u, 0), pts.Add(u - 45, 0), pts.Add(u - 45, -1810), pts.Add(u + 45, -1810), pts.Add(u + 45, 0);
        pts.Add(u, 0);
        AddSCSElement(frame, "SCSU", pts, kModeLocal);
    };
    auto lyingPost = [&](float u, float dir) {
        GenPoints pts;
        pts.Add(u, 450), pts.Add(u, 405), pts.Add(u + dir * 1810, 405), pts.Add(u + dir * 1810, 495);
        pts.Add(u, 495), pts.Add(u, 450);
        AddSCSElement(frame, "SCSU", pts, kModeLocal);
    };
    for (int32_t k = 1; k <= s.postCount; ++k) post(static_cast<float>(s.posts[k - 1]));
    // End kind 2 adds an upright post 450 inside its end. End kind 3 adds a post lying outward
    // from the end, between heights 405 and 495.
    if (s.leftEnd == 2) post(450);
    if (s.leftEnd == 3) lyingPost(0, -1);
    if (s.rightEnd == 2) post(fT - 450);
    if (s.rightEnd == 3) lyingPost(fT, 1);

    // Chocks.
    GenPoints chocks;
    // All chock pairs go into one SCSZ element, each pair opened with a move. For span word 24 and
    // L 650, the chocks run at u 1070 to 1850 and 1850 to 2630.
    for (const auto& pair : ChockRowOf(s.spanWord).pairs) {
        if (pair[0] == 0) break;
        const float a = fL + static_cast<float>(pair[0]), b = fL + static_cast<float>(pair[1]);
        chocks.Move(a, 0), chocks.Add(a, -50), chocks.Add(b, -50), chocks.Add(b, 0);
    }
    AddSCSElement(frame, "SCSZ", chocks, kModeLocal);

    // The numbering label sits at the middle of the span, halfway down the 1750 height.
    frame.AddNumero(static_cast<float>(L + D / 2), -875, s.sizes);
    // Options bit 1 suppresses the dimension texts. They are added only after all elements exist
    // in the frame's block.
    if ((s.options & 2) == 0) AddSCSCotes(frame.Bloc());
    // Every vertex of the package is set to height 0 once the whole object has been built.
    SetColisVertexZ(p, 0.0f);
}

// Attaches to an existing block rather than opening a new one, using the origin and angle held in
// gSCSParam. This means it must follow a read or a build.
void AddSCSCotes(int32_t b)
{
    SCSParam s = gSCSParam;
    BoundSCSParam(s);
    GeneratorFrame frame;
    if (!frame.Attach(b, s.x0, s.y0, s.angle)) return;
    const int32_t D = 100 * s.spanWord, L = s.left, R = s.right, T = D + L + R;
    auto text = [&](int32_t value, int32_t u) {
        const int32_t t = frame.NewTexte();
        if (t == 0) return;
        // The rounded angle in degrees passed with the number. A non-finite value, for example
        // from a NaN angle, is replaced by 0.
        const float degrees = s.angle * 180.0f / Pi() + 0.5f;
        const int32_t whole = GenTexteAngle(s.angle, 0.5f);
        SetTexteStyle(t, "TSCS", whole, "CC", 1, 1, 0, 15, 'O');
        gTexteTable.frame[t] = 1;
        gTexteTable.height[t] = 2.0f;
        GeneratorFrame::SetTexteNumber(t, value, std::isfinite(degrees) ? degrees : 0.0f, whole);
        GeneratorFrame::SizeLabelTexte(t, s.sizes);
        frame.PlaceAndAddTexte(t, static_cast<float>(u), -1400);
    };
    // An end length is dimensioned only for a plain end: kind 0, with its bottom equal to its
    // length and a non-zero length. The span text is always written.
    if (s.leftEnd == 0 && s.leftBottom == L && L != 0) text(L, L / 2);
    text(D, L + D / 2);
    if (s.rightEnd == 0 && s.rightBottom == R && R != 0) text(R, T - R / 2);
}

}  // namespace korvane
