// The drawing of symbolic line types: the walk of an element's vertices, the
// marks of each segment, network lines, the whole-element types and the slope
// ticks.
#include "korvane/plan/line_types.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "korvane/accessories/copy_move.h"
#include "korvane/accessories/prop_lines.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/graphics/offset_contours.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/primitives.h"
#include "korvane/graphics/texts.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/model/numbers.h"
#include "korvane/model/queries.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/plan/texte_drawing.h"

namespace korvane {

// The network pen is shared: DrawElemTrait seeds it, network codes in DrawSegmentTrait overwrite
// it, ResetPlumeReseau clears it, and the arc sides of DrawElemTrait read its line type.
PlumeReseau gPlumeReseau;

namespace {

constexpr float kPiF = 3.1415927f;
constexpr float kTwoPi = 6.2831853f;
constexpr float kChord = 2000.0f;              // curves are walked in chords of this length
constexpr float kLeastCurveStep = kTwoPi / 8;  // and in at least eight to the whole turn
constexpr int32_t kMaxCircleChords = 1999;     // the walk's list of 2,000 points
constexpr int32_t kMaxArcChords = 1000;
constexpr int32_t kMaxMarks = 10000;  // marks, periods and ticks on one segment
constexpr float kMinRadius = 0.1f;
constexpr float kTalusStep = 250.0f;

// m millimetres on paper in plan units.
float Mm(float m)
{
    // Example: Mm(5) asks PaperLength for 0.5.
    return PaperLength(m / 10.0f);
}

// The least spacing of marks: 0.1 mm on paper.
float LeastSpacing()
{
    return Mm(0.1f);
}

int32_t CappedCount(double v, int32_t cap = kMaxMarks)
{
    // NaN and values of 0 or below give 0, and the rest are truncated, so 7.9 gives 7; anything at
    // or above cap gives cap.
    if (!(v > 0.0)) return 0;
    if (v >= static_cast<double>(cap)) return cap;
    return static_cast<int32_t>(v);
}

// The chord angle of the walk on a circle of radius r.
float CurveStep(float r)
{
    // A chord of kChord spans 2·asin(kChord/2r), capped at 2π/8. Example: r 2000 gives π/3, so the
    // cap applies; r 10000 gives about 0.2003, about 31 chords to the turn. For r up to 1000, q is
    // at least 1 and the cap is used.
    const float q = kChord / 2 / r;
    return q < 1.0f ? std::min(2.0f * std::asin(q), kLeastCurveStep) : kLeastCurveStep;
}

bool IsPropCode(int32_t code)
{
    return (code >= 1031 && code <= 1055) || (code >= 1400 && code <= 1499);
}

bool IsNetworkCode(int32_t code)
{
    return code >= 1200 && code <= 1214;
}

bool IsWholeElementCode(int32_t code)
{
    switch (code) {
        case 1004:
        case 1011:
        case 1012:
        case 1013:
        case 1015:
        case 1016:
        case 1017:
        case 1018:
        case 1019:
        case 1020:
        case 1040:
            return true;
        default:
            return false;
    }
}

// A segment in its own frame: t along it from P1, v to its left.
struct Frame {
    float x1, y1, a, length;

    Frame(float px1, float py1, float px2, float py2)
        : x1(px1), y1(py1), a(GetVectorAngle(py2 - py1, px2 - px1)), length(GetDistance(px1, py1, px2, py2))
    {
    }
    void Point(float t, float v, float& x, float& y) const { RotatePoint(x1, y1, t, v, a, x, y); }
    void Move(float t, float v) const
    {
        float x, y;
        Point(t, v, x, y);
        MovePlume(1, x, y);
    }
    void Draw(float t, float v) const
    {
        float x, y;
        Point(t, v, x, y);
        MovePlume(2, x, y);
    }
    void Line(float t1, float v1, float t2, float v2) const { Move(t1, v1), Draw(t2, v2); }
    void Arc(float t, float v, float r, float start, float sweep) const
    {
        float x, y;
        Point(t, v, x, y);
        DrawCercleArc(x, y, r, 1, start, sweep, 1);
    }
};

// The mark count of a segment at spacing s; the spacing then fills the segment exactly.
int32_t FitMarks(float length, float& s)
{
    // The spacing is first raised to at least 0.1 mm, and then stretched so the n marks end on the
    // segment's end. Example: length 10 and s 3 give n 3 and s 3.333.
    if (s > 0.0f && s < LeastSpacing()) s = LeastSpacing();
    if (!(s > 0.0f)) return 0;
    const int32_t n = CappedCount(static_cast<double>(length) / s);
    if (n > 0) s = length / static_cast<float>(n);
    return n;
}

// A wave of amplitude h and period s along the segment.
void DrawVague(const Frame& f, float h, float s)
{
    const int32_t n = FitMarks(f.length, s);
    for (int32_t k = 0; k < n; ++k) {
        const float t = static_cast<float>(k) * s;
        // Each period rises to +h at a quarter, falls to -h at three quarters and returns to the
        // axis at its end.
        f.Move(t, 0), f.Draw(t + s / 4, h), f.Draw(t + 3 * s / 4, -h), f.Draw(t + s, 0);
    }
}

// The part t1..t2 of the segment in a network line type.
void DrawPartReseau(int32_t e, const Frame& f, float t1, float t2, int32_t lineType)
{
    float xa, ya, xb, yb;
    f.Point(t1, 0, xa, ya);
    f.Point(t2, 0, xb, yb);
    // Types 1, 2 and 3 draw solid, dashed and axis lines; a type from 4 to 1000, or below 1, draws
    // nothing for this part.
    if (lineType == 1) {
        MovePlume(1, xa, ya), MovePlume(2, xb, yb);
    } else if (lineType == 2) {
        DrawLigneTiret(xa, ya, xb, yb, Mm(1));
    } else if (lineType == 3) {
        DrawLigneAxe(xa, ya, xb, yb, Mm(2));
    } else if (lineType > 1000) {
        // A network or prop-line type as the pen of a network would draw itself
        // again or take the element out of the drawing: it draws solid.
        if (IsNetworkCode(lineType) || IsPropCode(lineType))
            MovePlume(1, xa, ya), MovePlume(2, xb, yb);
        else
            DrawSegmentTrait(e, lineType, xa, ya, xb, yb);
    }
}

// A network's width, line type, colour and its label in the two drawing languages.
struct Reseau {
    int32_t width, lineType, colour;
    const char* english;
    const char* french;
};
// Indexed by code - 1200 for codes 1200 to 1213, 14 rows in all.
constexpr Reseau kReseaux[] = {
    {1, 1, 4, "WAT", "EAU"},    {2, 2, 5, "GAS", "GAZ"},    {0, 2, 6, "W.W", "E.U"},
    {0, 2, 6, "B.W", "E.V"},    {3, 2, 6, "R.W", "E.P"},    {2, 2, 6, "SEWER", "EGOUT"},
    {2, 2, 3, "TEL", "TEL"},    {0, 1, 2, "ELC", "EDF"},    {1, 2, 4, "WAT", "EAU"},
    {0, 1007, 4, "WAT", "EAU"}, {0, 2, 2, "ELC", "EDF"},    {0, 1009, 2, "ELC", "EDF"},
    {0, 1010, 3, "AIR", "AIR"}, {0, 1006, 2, "ELC", "EDF"},
};

// The width code of a network by its upper-cased label; the width unchanged for another.
void WidthOfLabel(const char* label, int32_t count, int32_t& width)
{
    struct Entry {
        const char* text;
        int32_t width;
    };
    // Every entry is tried as a prefix of the label and a later match overrides an earlier one.
    // Example: a label starting "GAZ" sets width 2.
    constexpr Entry kWidths[] = {{"EAU", 1}, {"EDF", 0}, {"GAZ", 2}, {"TEL", 0},  {"E.U", 0},
                                 {"E.V", 0}, {"E.P", 3}, {"AIR", 0}, {"EGOUT", 2}};
    for (const Entry& w : kWidths) {
        const int32_t n = static_cast<int32_t>(std::strlen(w.text));
        if (count >= n && std::memcmp(label, w.text, n) == 0) width = w.width;
    }
}

// Code 1214: the network of the element's block.
void DrawReseauBloc(int32_t e, float x1, float y1, float x2, float y2)
{
    // The default pen for a block network; the label stays empty when the block has no RESD text.
    gPlumeReseau = {0, 1006, 2};
    char label[51] = {};
    int32_t count = 0;
    const float found = FindBlocOfElemReal(e);
    // The block number is read as a float and kept only within 1..kMaxBlocs, truncated; otherwise
    // no member is read.
    const int32_t b =
        found >= 1.0f && found <= static_cast<float>(kMaxBlocs) ? static_cast<int32_t>(found) : 0;
    const int32_t members = b > 0 ? std::clamp(gBlocTable.memberCount[b], 0, kMaxBlocMembres) : 0;
    for (int32_t k = 1; k <= members; ++k) {
        const int32_t kind = gBlocTable.memberKind[b][k], n = gBlocTable.memberIndex[b][k];
        if (kind == kMembreElem && n >= 1 && n <= gElemTable.count && ElemCodeIs(n, "RESO", 4)) {
            // A RESO member supplies the colour (params 3) and the line type (params 4); a later
            // member overrides an earlier one.
            gPlumeReseau.colour = gElemTable.params[n][3];
            gPlumeReseau.lineType = gElemTable.params[n][4];
        } else if (kind == kMembreTexte && IsTexteSlot(n) && n <= gTexteTable.count &&
                   std::memcmp(gTexteTable.code[n], "RESD", 4) == 0) {
            // The label is copied before UpperCase so the drawn label keeps its case. UpperCase
            // rewrites the text table entry itself, and the zeroed 51-byte buffer keeps the
            // upper-cased copy terminated for the width lookup.
            count = std::clamp(gTexteTable.length[n], 0, 50);
            std::memcpy(label, gTexteTable.text[n], static_cast<size_t>(count));
            UpperCase(gTexteTable.text[n], count);
            char upper[51] = {};
            std::memcpy(upper, gTexteTable.text[n], static_cast<size_t>(count));
            WidthOfLabel(upper, count, gPlumeReseau.width);
        }
    }
    DrawTraitReseau(e, label, count, x1, y1, x2, y2, gPlumeReseau.width, gPlumeReseau.lineType,
                    gPlumeReseau.colour);
}

// Vertex i of element e.
void Vertex(int32_t e, int32_t i, float& x, float& y)
{
    GetElemVertex(x, y, i, e);
}

void Rosette(int32_t e, int32_t n)
{
    float x1, y1, x2, y2;
    // Vertex 1 is the centre, and the distance to vertex 2 sets the size of every spoke and arc.
    Vertex(e, 1, x1, y1);
    Vertex(e, 2, x2, y2);
    const float length = GetDistance(x1, y1, x2, y2);
    const float a = GetVectorAngle(y2 - y1, x2 - x1);
    SetCouleur(14);
    SetEpaisseur(0);
    MovePlume(1, x1, y1), MovePlume(2, x2, y2);
    // Spokes are 2π/n apart, starting from the direction of vertex 2.
    const float d = kTwoPi / static_cast<float>(n), f = kPiF / static_cast<float>(n);
    for (int32_t k = 1; k <= n; ++k) {
        float x, y;
        RotatePoint(x1, y1, length, 0.0f, a + static_cast<float>(k) * d, x, y);
        MovePlume(1, x1, y1), MovePlume(2, x, y);
    }
    SetCouleur(12);
    SetEpaisseur(0);
    // Each centre lies at distance centreRadius from vertex 1 and the arc has that same radius, so
    // every circle passes through vertex 1.
    auto arc = [&](float centreRadius, float direction, float sweep) {
        float cx, cy;
        RotatePoint(x1, y1, centreRadius, 0.0f, direction, cx, cy);
        DrawCercleArc(cx, cy, centreRadius, 1, direction + kPiF / 2, sweep, 1);
    };
    for (int32_t k = 1; k <= 2 * n; ++k) {
        const float fk = static_cast<float>(k);
        arc(0.875f * length, fk * d / 2, d);
        arc(length / 3, -(fk + 1) * f, f);
        arc(length / 2, (fk + 1) * f, f);
        if (n == 7) arc(2 * length / 3, -fk * d / 2, d);
    }
}

// A copy of element e in scratch slot s, in the drawing (status 1) with the given hatch.
void ScratchCopy(int32_t e, int32_t s, int32_t hatch)
{
    // A zero offset makes an exact copy; status 1 puts the scratch copy in the drawing for
    // DrawElem.
    CopyElem(e, s, 0.0f, 0.0f);
    gElemTable.status[s] = 1;
    gElemTable.hatch[s] = hatch;
}

}  // namespace

void ResetPlumeReseau()
{
    gPlumeReseau = PlumeReseau{};
}

void DrawElemTrait(int32_t e, int32_t code, ElemPointList& points)
{
    // These codes draw from the element's own vertices, so the point list is not read.
    if (IsWholeElementCode(code)) {
        DrawTraitLarge(e, code);
        return;
    }
    // The pen is seeded from the element only when no network pen is set.
    if (gPlumeReseau.lineType == 0 && IsElemSlot(e))
        gPlumeReseau = {gElemTable.width[e], gElemTable.lineType[e], gElemTable.colour[e]};

    // The walk reads its points before anything it draws can change the element.
    const int32_t n = points.Count();
    // For prop-line codes, circles and arcs pass as single segments, start to end, instead of
    // being walked in chords.
    const bool propLine = code >= 1031 && code <= 1055;
    const float* x = points.x.data();
    const float* y = points.y.data();
    int32_t i = 0;
    while (i < n) {
        const int32_t kind = points.kind[i];
        // The first point is a move unless it opens a circle or an arc.
        if (i == 0 && kind != kVertexCircle && kind != kVertexArc) {
            MovePlume(1, x[0], y[0]);
            ++i;
            continue;
        }
        if (kind == kVertexMove) {
            MovePlume(1, x[i], y[i]);
            ++i;
            continue;
        }
        if (kind == kVertexCircle) {
            if (i + 1 >= n) break;
            if (propLine) {
                DrawSegmentTrait(e, code, x[i], y[i], x[i + 1], y[i + 1]);
                i += 2;
                continue;
            }
            const float r = GetDistance(x[i], y[i], x[i + 1], y[i + 1]);
            if (!(r >= kMinRadius) || !std::isfinite(r)) break;
            float step = CurveStep(r);
            int32_t count = CappedCount(kTwoPi / step, kMaxCircleChords);
            // At the cap the step is spread evenly, so the cap's chords close the turn.
            if (count == kMaxCircleChords) step = kTwoPi / static_cast<float>(count);
            // The walk starts at the angle toward the previous point, or toward the circle point
            // when the circle comes first.
            const int32_t from = i > 0 ? i - 1 : i + 1;
            const float a0 = GetVectorAngle(y[from] - y[i], x[from] - x[i]);
            float px = x[i] + r * std::cos(a0), py = y[i] + r * std::sin(a0);
            const float firstX = px, firstY = py;
            // Example: r 10000 gives 31 chords. The loop draws 30, and the closing chord back to
            // the first point covers the remaining angle of about 0.27.
            for (int32_t k = 1; k < count; ++k) {
                const float a = a0 + static_cast<float>(k) * step;
                const float qx = x[i] + r * std::cos(a), qy = y[i] + r * std::sin(a);
                DrawSegmentTrait(e, code, px, py, qx, qy);
                px = qx, py = qy;
            }
            DrawSegmentTrait(e, code, px, py, firstX, firstY);
            i += 2;
            continue;
        }
        if (kind == kVertexArc) {
            if (i + 2 >= n) break;
            const float sx = x[i + 1], sy = y[i + 1], ex = x[i + 2], ey = y[i + 2];
            // For dashed or axis network pens, the side from the previous point to the arc's start
            // is drawn here.
            if (i > 0 && gPlumeReseau.lineType == 2) DrawLigneTiret(x[i - 1], y[i - 1], sx, sy, Mm(1));
            if (i > 0 && gPlumeReseau.lineType == 3) DrawLigneAxe(x[i - 1], y[i - 1], sx, sy, Mm(5));
            if (propLine) {
                DrawSegmentTrait(e, code, sx, sy, ex, ey);
                i += 3;
                continue;
            }
            const float r = GetDistance(x[i], y[i], sx, sy);
            if (!(r >= kMinRadius) || !std::isfinite(r)) break;
            // Any flag but -1 turns counter-clockwise.
            const float flag = points.flag[i] == -1 ? -1.0f : 1.0f;
            float a1 = GetVectorAngle(sy - y[i], sx - x[i]), a2 = GetVectorAngle(ey - y[i], ex - x[i]);
            if (a1 < 0) a1 += kTwoPi;
            if (a2 < 0) a2 += kTwoPi;
            float s = a2 - a1;
            if (std::fabs(s) < 0.001f) s = kTwoPi;
            // Counter-clockwise sweeps are made positive. A clockwise sweep s > 0 becomes 2π - s,
            // and any other becomes -s. Example: a1 0 and a2 π/2 with flag -1 give a sweep of
            // 3π/2, walked at decreasing angle.
            if (flag > 0 && s < 0) s += kTwoPi;
            if (flag < 0) s = s > 0 ? kTwoPi - s : -s;
            float step = CurveStep(r);
            int32_t count = CappedCount(s / step, kMaxArcChords);
            if (count == kMaxArcChords) step = s / static_cast<float>(count);
            float px = sx, py = sy;
            for (int32_t k = 1; k < count; ++k) {
                const float a = a1 + static_cast<float>(k) * flag * step;
                const float qx = x[i] + r * std::cos(a), qy = y[i] + r * std::sin(a);
                DrawSegmentTrait(e, code, px, py, qx, qy);
                px = qx, py = qy;
            }
            // The last chord ends exactly at the arc's end point, whatever step rounding left.
            DrawSegmentTrait(e, code, px, py, ex, ey);
            i += 3;
            continue;
        }
        // A line point draws the segment from the previous point.
        DrawSegmentTrait(e, code, x[i - 1], y[i - 1], x[i], y[i]);
        ++i;
    }

    // Codes 1202 to 1205 also draw the offset outline of 1011. For 1214, that outline is drawn
    // once for each RESO member of the block whose params 5 is 1.
    if (code >= 1202 && code <= 1205) DrawTraitLarge(e, 1011);
    if (code == 1214) {
        const float found = FindBlocOfElemReal(e);
        const int32_t b =
            found >= 1.0f && found <= static_cast<float>(kMaxBlocs) ? static_cast<int32_t>(found) : 0;
        const int32_t members = b > 0 ? std::clamp(gBlocTable.memberCount[b], 0, kMaxBlocMembres) : 0;
        for (int32_t k = 1; k <= members; ++k) {
            const int32_t m = gBlocTable.memberIndex[b][k];
            if (gBlocTable.memberKind[b][k] == kMembreElem && m >= 1 && m <= gElemTable.count &&
                ElemCodeIs(m, "RESO", 4) && gElemTable.params[m][5] == 1)
                DrawTraitLarge(e, 1011);
        }
    }
}

void DrawSegmentTrait(int32_t e, int32_t code, float x1, float y1, float x2, float y2)
{
    if (!IsElemSlot(e)) return;
    ElemTable& t = gElemTable;
    const Frame f(x1, y1, x2, y2);
    // The element's params 1 is the size most codes use; when it is 0 each code takes its own
    // default.
    const float p = static_cast<float>(t.params[e][1]);
    const float L = f.length;
    auto baseLine = [&] { MovePlume(1, x1, y1), MovePlume(2, x2, y2); };
    // Marks at the middles of periods of s.
    auto middles = [&](float s, auto&& mark) {
        const int32_t n = FitMarks(L, s);
        for (int32_t k = 0; k < n; ++k) mark(s / 2 + static_cast<float>(k) * s);
    };

    if (code >= 2000) {
        baseLine();
    } else if (code == 1001) {
        baseLine();
        // Example: p 0 gives amplitude Mm(0.5) and period Mm(5); p 40 gives amplitude 20 and
        // period 120.
        const float h = p != 0 ? p / 2 : Mm(0.5f);
        DrawVague(f, h, p != 0 ? 6 * h : Mm(5));
    } else if (code == 1002) {
        const float h = p != 0 ? p / 2 : 50.0f;
        DrawVague(f, h, h);
    } else if (code == 1003) {
        float r = p != 0 ? p / 2 : 50.0f;
        if (r > 0 && r < LeastSpacing()) r = LeastSpacing();
        if (!(r > 0)) return;
        // Example: L 1000 and r 50 give 1000/200 + 1 = 6 half-wave pairs, so s becomes 166.7 and r
        // 41.7. Each pair draws one half circle on each side.
        const int32_t n = CappedCount(static_cast<double>(L) / (4 * r) + 1.0);
        if (n == 0) return;
        const float s = L / static_cast<float>(n);
        r = s / 4;
        for (int32_t k = 0; k < n; ++k) {
            const float t0 = static_cast<float>(k) * s;
            f.Arc(t0 + s / 4, 0, r, f.a, kPiF);
            f.Arc(t0 + 3 * s / 4, 0, r, f.a + kPiF, kPiF);
        }
    } else if (code == 1005) {
        // This writes the width and colour into the element table, so they stay after the drawing.
        t.width[e] = 3;
        t.colour[e] = 8;
        const float w = p != 0 ? p : 5.0f, q = w / 2;
        const int32_t n = CappedCount(static_cast<double>(L) / Mm(1));
        // Arcs come every Mm(1) whatever p is; p sets only their size.
        for (int32_t k = 0; k < n; ++k)
            f.Arc(static_cast<float>(k) * Mm(1) - q, -q, q * std::sqrt(2.0f), f.a - kPiF / 4, kPiF / 2);
    } else if (code == 1006) {
        baseLine();
        const float c = Mm(0.75f);
        middles(Mm(3), [&](float m) { f.Line(m - c, c, m + c, -c), f.Line(m - c, -c, m + c, c); });
    } else if (code == 1007 || code == 1008) {
        baseLine();
        middles(Mm(3), [&](float m) {
            float cx, cy;
            f.Point(m - Mm(0.5f), -Mm(0.5f), cx, cy);
            // Code 1007 passes 1 and 1008 passes 99 to DrawRectangleCode for the same square.
            DrawRectangleCode(cx, cy, Mm(1), Mm(1), f.a, code == 1007 ? 1 : 99);
        });
    } else if (code == 1009) {
        baseLine();
        middles(Mm(3), [&](float m) {
            float cx, cy;
            f.Point(m, 0, cx, cy);
            DrawCercleArc(cx, cy, Mm(0.5f), 1, 0.0f, 6.28f, 1);
        });
    } else if (code == 1010) {
        float s = Mm(3);
        const float c = Mm(0.75f);
        const int32_t n = FitMarks(L, s);
        for (int32_t k = 0; k < n; ++k) {
            const float t0 = static_cast<float>(k) * s;
            f.Line(t0, 0, t0 + c / 2, 0);
            f.Line(t0 + s - c / 2, 0, t0 + s, 0);
            f.Line(t0 + s / 2 - c / 2, 0, t0 + s / 2 + c / 2, 0);
            f.Line(t0 + s / 2, c / 2, t0 + s / 2, -c / 2);
        }
    } else if (code == 1014) {
        baseLine();
        auto circle = [&](float m) {
            float cx, cy;
            f.Point(m, 0, cx, cy);
            DrawCercleArc(cx, cy, 100.0f, 1, 0.0f, 6.28f, 1);
        };
        if (L < 1828.8f) {
            circle(L / 2);
        } else if (L < 3657.6f) {
            // Between the two lengths, one circle is drawn 609.6 in from each end; a shorter
            // segment gets a single circle at its middle.
            circle(609.6f), circle(L - 609.6f);
        } else {
            // Example: L 6000 gives (5390.4)/2438.4 = 2.2, truncated to 2, plus 1, so circles at
            // 609.6, 3048 and 5486.4.
            const int32_t n = CappedCount((static_cast<double>(L) - 609.6) / 2438.4) + 1;
            for (int32_t k = 0; k < n; ++k) circle(609.6f + static_cast<float>(k) * 2438.4f);
        }
    } else if (code == 1020) {
        float v[4][2];
        for (int32_t k = 0; k < 4; ++k) Vertex(e, k + 1, v[k][0], v[k][1]);
        // The band is taken from vertices 2, 3, 4 and 1 of the element, not from the segment
        // passed in.
        DrawTalusBande(e, v[1][0], v[1][1], v[2][0], v[2][1], v[3][0], v[3][1], v[0][0], v[0][1]);
    } else if (code == 1021) {
        const int32_t n = GetElemVertexCount(e);
        for (int32_t i = 1; i < n; ++i) {
            float bx, by, cx, cy, ax, ay, dx, dy;
            Vertex(e, i, bx, by);
            Vertex(e, i + 1, cx, cy);
            const float a = GetVectorAngle(cy - by, cx - bx);
            // Each side is offset by p across itself to make a band; the sign of p picks the side.
            RotatePoint(bx, by, 0.0f, p, a, ax, ay);
            RotatePoint(cx, cy, 0.0f, p, a, dx, dy);
            DrawTalusBande(e, ax, ay, bx, by, cx, cy, dx, dy);
        }
    } else if (code >= 1031 && code <= 1055) {
        // Status is cleared before GenEtaisLigne, so the props are built once and the element
        // leaves the drawing. type runs 1 to 25, and 1033 passes 2500 where the others pass 2000.
        if (t.status[e] > 0) {
            t.status[e] = 0;
            const int32_t type = code - 1030;
            GenEtaisLigne(e, code == 1033 ? 2500.0f : 2000.0f, type, type);
        }
    } else if (code >= 1200 && code <= 1213) {
        const Reseau& r = kReseaux[code - 1200];
        gPlumeReseau = {r.width, r.lineType, r.colour};
        // Drawing language 2 takes the English labels, and any other value the French ones.
        const char* label = gPlanSettings.drawingLanguage == 2 ? r.english : r.french;
        DrawTraitReseau(e, label, static_cast<int32_t>(std::strlen(label)), x1, y1, x2, y2, r.width,
                        r.lineType, r.colour);
    } else if (code == 1214) {
        DrawReseauBloc(e, x1, y1, x2, y2);
    } else if (code >= 1400 && code <= 1499) {
        if (t.status[e] > 0) {
            t.status[e] = 0;
            GenEtaisLigneParam(e, t.params[e][1], t.params[e][2]);
        }
    }
}

void DrawTraitReseau(int32_t e, const char* label, int32_t count, float x1, float y1, float x2, float y2,
                     int32_t width, int32_t lineType, int32_t colour)
{
    const Frame f(x1, y1, x2, y2);
    MovePlume(1, x1, y1);
    SetCouleur(colour);
    SetCouleurTexte(colour);
    float heightMm = 2.0f, h = Mm(2), g = Mm(15), w = 0.0f;
    const float m = Mm(0.5f);
    int32_t zero = 0;
    GetTexteLargeur(label, count, count, 1, h, w, zero);
    // One period holds a gap g split around the label, two margins m and the label width w.
    float q = 2 * m + g + w;
    int32_t n = CappedCount(static_cast<double>(f.length) / q);
    // When not even one period fits, the text is halved to Mm(1) with a gap of Mm(5). If that
    // still does not fit, a plain line in the network's type is drawn.
    if (n == 0) {
        heightMm = 1.0f, h = Mm(1), g = Mm(5);
        GetTexteLargeur(label, count, count, 1, h, w, zero);
        q = 2 * m + g + w;
        n = CappedCount(static_cast<double>(f.length) / q);
    }
    if (n == 0) {
        SetEpaisseur(width);
        DrawPartReseau(e, f, 0.0f, f.length, lineType);
        return;
    }
    for (int32_t k = 0; k < n; ++k) {
        const float t = static_cast<float>(k) * q;
        float ox, oy, a;
        // The label starts half a gap plus a margin into the period, shifted by half its height
        // across the line; TurnLabel gives the final origin and angle from the segment angle.
        f.Point(t + g / 2 + m, -h / 2, ox, oy);
        TurnLabel(heightMm, w, ox, oy, f.a, ox, oy, a);
        SetTexteAttribs(ox, oy, 0.8f * h, h, a);
        gPlanSettings.fontCode = 1;
        WriteTexte(label, count, count);
        SetEpaisseur(width);
        // Lines are drawn in the gap halves on each side of the label, never under it.
        DrawPartReseau(e, f, t, t + g / 2, lineType);
        DrawPartReseau(e, f, t + g / 2 + 2 * m + w, t + q, lineType);
    }
    const float rest = static_cast<float>(n) * q;
    // What remains after the last period is drawn too; a solid pen just draws on to the end point.
    if (lineType == 1)
        MovePlume(2, x2, y2);
    else
        DrawPartReseau(e, f, rest, f.length, lineType);
}

void DrawTraitLarge(int32_t e, int32_t code)
{
    if (!IsElemSlot(e) || e > kMaxElems) return;
    ElemTable& t = gElemTable;
    float p = static_cast<float>(t.params[e][1]);
    int32_t contour = kScratchElem1;

    if (code == 1004) {
        // An offset contour at distance p in mode 2. Its first half of straight vertices and its
        // last vertex become moves, and the contour is drawn with fill 114.
        ScratchCopy(e, contour, 114);
        int32_t mode = 2;
        BuildContourDecale(contour, p, mode);
        const int32_t n = GetElemVertexCount(contour);
        for (int32_t i = 1; i <= n / 2 + 1; ++i)
            if (t.kind[contour][i] < 3) t.kind[contour][i] = kVertexMove;
        if (n >= 1) t.kind[contour][n] = kVertexMove;
        t.status[contour] = 1, t.hatch[contour] = 114;
        DrawElem(contour);
    } else if (code >= 1011 && code <= 1013) {
        ScratchCopy(e, contour, 0);
        int32_t mode = 0;
        BuildContourDecale(contour, p, mode);
        t.status[contour] = 1, t.hatch[contour] = 0;
        DrawElem(contour);
        // Code 1011 draws only the offset contour. 1012 and 1013 also draw a plain copy in the
        // second scratch slot, and 1013 draws that copy with line type 3.
        if (code == 1011) return;
        ScratchCopy(e, kScratchElem2, 0);
        if (code == 1013) t.lineType[kScratchElem2] = 3;
        DrawElem(kScratchElem2);
    } else if (code == 1015) {
        ScratchCopy(e, contour, 0);
        // This overwrites the element's params 1 with its side length from vertex 4 to vertex 1.
        // The 1003 arcs between the midpoints of sides 1-4 and 2-3 then take half that length as
        // their radius.
        t.params[e][1] = GetElemSideLength(e, 4, 1);
        SetEpaisseur(3);
        float ax, ay, bx, by;
        GetElemVertexMidpoint(1, e, 4, e, ax, ay);
        GetElemVertexMidpoint(2, e, 3, e, bx, by);
        DrawSegmentTrait(e, 1003, ax, ay, bx, by);
        DrawElem(contour);
    } else if (code >= 1016 && code <= 1019) {
        // Codes 1016 to 1019 draw rosettes of 12, 9, 5 and 7 spokes; only 7 adds the fourth ring
        // of arcs.
        constexpr int32_t kSpokes[] = {12, 9, 5, 7};
        Rosette(e, kSpokes[code - 1016]);
    } else if (code == 1020) {
        int32_t n = GetElemVertexCount(e);
        // A closing side shorter than 1 is dropped, and an odd count loses one more vertex, so
        // vertex i pairs with vertex 2k+1-i. Example: 8 vertices give k 4, and the first band is
        // 2, 7, 8, 1.
        if (n >= 1 && GetElemSideLength(e, 1, n) < 1) --n;
        if (n % 2 == 1) --n;
        const int32_t k = n / 2;
        for (int32_t i = 1; i <= k; ++i) {
            float v[4][2];
            const int32_t idx[4] = {i + 1, 2 * k - i, 2 * k + 1 - i, i};
            for (int32_t j = 0; j < 4; ++j) Vertex(e, idx[j], v[j][0], v[j][1]);
            DrawTalusBande(e, v[0][0], v[0][1], v[1][0], v[1][1], v[2][0], v[2][1], v[3][0], v[3][1]);
        }
        // The fill is cleared only for the redraw of the outline over the bands, then restored.
        const int32_t hatch = t.hatch[e];
        t.hatch[e] = 0;
        DrawElem(e);
        t.hatch[e] = hatch;
    } else if (code == 1040) {
        const int32_t n = GetElemVertexCount(e);
        // Example: 9 vertices give k 4, so three dashed lines are drawn, each an eighth of the way
        // across between facing sides.
        const int32_t k = (n - 1) / 2;
        for (int32_t i = 1; i <= k - 1; ++i) {
            float ax, ay, bx, by, cx, cy, dx, dy;
            Vertex(e, i, ax, ay);
            Vertex(e, n - i, bx, by);
            Vertex(e, i + 1, cx, cy);
            Vertex(e, n - i - 1, dx, dy);
            DrawLigneTiret(ax + (bx - ax) / 8, ay + (by - ay) / 8, cx + (dx - cx) / 8, cy + (dy - cy) / 8,
                           Mm(5));
        }
        for (int32_t i = 1; i <= n; ++i) {
            float x, y;
            Vertex(e, i, x, y);
            MovePlume(i == 1 ? 1 : 2, x, y);
        }
    }
}

void DrawTalusBande(int32_t e, float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy)
{
    // Ticks start from points every kTalusStep along B to C. A tick runs 1.5 times the distance,
    // along the normal of BC, to the line through the midpoint of AB with the direction from that
    // midpoint to the midpoint of DC. Every fourth tick is full and the others are a third of
    // that.
    const float m1x = (ax + bx) / 2, m1y = (ay + by) / 2;
    const float m2x = (dx + cx) / 2, m2y = (dy + cy) / 2;
    const float bc = GetDistance(bx, by, cx, cy), ab = GetDistance(ax, ay, bx, by);
    const float limit = bc - GetDistance(dx, dy, cx, cy);
    const int32_t n = CappedCount(static_cast<double>(bc) / kTalusStep);
    if (n > 0) {
        const float fn = static_cast<float>(n);
        const float stepX = (cx - bx) / fn, stepY = (cy - by) / fn;
        const float mx = (m2x - m1x) / fn, my = (m2y - m1y) / fn;
        const float stepLength = std::hypot(stepX, stepY);
        const float nx = -stepY / stepLength, ny = stepX / stepLength;
        const float den = ny * mx - nx * my;
        if (den != 0.0f && std::isfinite(den)) {
            for (int32_t j = 0; j < n; ++j) {
                const float qx = bx + static_cast<float>(j) * stepX, qy = by + static_cast<float>(j) * stepY;
                float length = 1.5f * ((qx - m1x) * my + (m1y - qy) * mx) / den;
                if (j % 4 != 0) length /= 3;
                float rx = qx + length * nx, ry = qy + length * ny;
                const float qb = GetDistance(qx, qy, bx, by);
                // Ticks within |AB| of B, or past limit, are cut where they cross side AB or side
                // CD.
                if (qb < ab || qb > limit) {
                    int32_t flag = 0;
                    float ix = rx, iy = ry;
                    IntersectSegments(qx, qy, rx, ry, ax, ay, bx, by, flag, ix, iy);
                    if (flag == 1) rx = ix, ry = iy;
                    IntersectSegments(qx, qy, rx, ry, cx, cy, dx, dy, flag, ix, iy);
                    if (flag == 1) rx = ix, ry = iy;
                }
                MovePlume(1, qx, qy), MovePlume(2, rx, ry);
            }
        }
    }
    // With BC shorter than one step, nothing is drawn, side AB included; otherwise AB is drawn
    // unless the element's params 5 is 1.
    if (n == 0) return;
    if (!IsElemSlot(e) || gElemTable.params[e][5] != 1) MovePlume(1, ax, ay), MovePlume(2, bx, by);
}

}  // namespace korvane
