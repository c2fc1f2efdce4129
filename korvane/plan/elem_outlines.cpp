// Element outlines: flat point lists of elements and small outline helpers.
#include "korvane/plan/elem_outlines.h"

#include <algorithm>
#include <cmath>

#include "korvane/base/records.h"
#include "korvane/graphics/primitives.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/model/numbers.h"
#include "korvane/model/queries.h"
#include "korvane/plan/openings.h"

namespace korvane {

namespace {

// One full turn in radians, the period used to wrap directions into the range 0 to 2π.
constexpr float kTwoPi = 2.0f * 3.1415927f;

float Direction0To2Pi(float dy, float dx)
{
    // Negative directions get a full turn added, so a vector pointing straight down (-π/2) comes
    // back as 3π/2.
    float a = GetVectorAngle(dy, dx);
    if (a < 0.0f) a += kTwoPi;
    return a;
}

// The flat list under construction, full at 9,999 points.
struct FlatWriter {
    ElemPointList& out;
    // True once the list holds 9,999 points (Count > 9,998); every writer checks it before adding,
    // so the walk simply stops there.
    bool Full() const { return out.Count() > kMaxPolylignePoints - 1; }
    void Add(float x, float y, int32_t kind) { out.Add(x, y, kind); }
};

// Chords of a circle of radius r about (cx, cy) from angle a0 toward a1.
void AddArcChords(FlatWriter& w, float cx, float cy, float r, float a0, float a1, float step)
{
    // Opens with a move at a0, then steps toward a1 until within one step, and always lands
    // exactly on a1. For a0 = 0, a1 = 1.0 and step 0.3 it adds 0, 0.3, 0.6, 0.9 and then 1.0.
    w.Add(cx + r * std::cos(a0), cy + r * std::sin(a0), kVertexMove);
    const float dir = a1 >= a0 ? 1.0f : -1.0f;
    float a = a0;
    while (!w.Full() && std::fabs(a1 - a) > step) {
        a += dir * step;
        w.Add(cx + r * std::cos(a), cy + r * std::sin(a), kVertexLine);
    }
    if (!w.Full()) w.Add(cx + r * std::cos(a1), cy + r * std::sin(a1), kVertexLine);
}

}  // namespace

void GetArcSweep(float cx, float cy, float sx, float sy, float ex, float ey, int32_t flag, float& from,
                 float& to)
{
    // Both end directions lie in 0..2π. Ends within 0.001 rad of each other get a full turn added
    // to the end direction.
    const float a1 = Direction0To2Pi(sy - cy, sx - cx);
    float a2 = Direction0To2Pi(ey - cy, ex - cx);
    float d = a2 - a1;
    if (std::fabs(d) < 0.001f) {
        d = kTwoPi;
        a2 += kTwoPi;
    }
    // Counter-clockwise sweeps need to ≥ from and clockwise ones (flag -1) need from ≥ to; the
    // wrong order is mended by adding a turn to to or to from. For example, a1 = 3π/2 and a2 = π/2
    // with flag 0 give to = 5π/2, a half turn through 2π.
    from = a1, to = a2;
    if (flag == -1) {
        if (d > 0.0f) from = a1 + kTwoPi;
    } else if (d < 0.0f) {
        to = a2 + kTwoPi;
    }
}

void ElemPointList::AddElemVertices(int32_t e)
{
    if (!IsElemSlot(e)) return;
    const ElemTable& t = gElemTable;
    // Table vertices are 1-based, and the count is clamped so a negative or oversized count reads
    // no slot outside 1..kMaxElemVertices.
    const int32_t n = std::clamp(t.vertexCount[e], 0, kMaxElemVertices);
    for (int32_t i = 1; i <= n; ++i) Add(t.x[e][i], t.y[e][i], t.kind[e][i], t.flag[e][i]);
}

void FlattenVertexList(const ElemPointList& in, ElemPointList& out)
{
    out.Clear();
    FlatWriter w{out};
    const float step = SafeArcStep(GetArcStepAngle());
    const int32_t n = in.Count();
    for (int32_t i = 0; i < n && !w.Full(); ++i) {
        int32_t kind = in.kind[i];
        // A flat list must open with a move, so a first vertex stored as a line is drawn as a
        // move.
        if (i == 0 && kind == kVertexLine) kind = kVertexMove;
        const float x = in.x[i], y = in.y[i];
        if (kind == kVertexCircle) {
            // A curve too short or too small only passes over its own first vertex; the next
            // vertex is then walked as a vertex of its own kind.
            if (i + 1 >= n) continue;
            const float r = GetDistance(x, y, in.x[i + 1], in.y[i + 1]);
            if (!(r >= 1.0f) || !std::isfinite(r)) continue;
            // The circle starts at angle 0 and ends by repeating angle 2π, which closes the ring.
            // The 1e-3 tolerance keeps an intermediate chord from landing on 2π as well.
            w.Add(x + r, y, kVertexMove);
            // A direction within a thousandth of a step of the full turn is the closing point.
            for (int32_t k = 1; !w.Full() && static_cast<float>(k) * step < kTwoPi - step * 1.0e-3f; ++k) {
                const float a = static_cast<float>(k) * step;
                w.Add(x + r * std::cos(a), y + r * std::sin(a), kVertexLine);
            }
            if (!w.Full()) w.Add(x + r * std::cos(kTwoPi), y + r * std::sin(kTwoPi), kVertexLine);
            ++i;
        } else if (kind == kVertexArc) {
            if (i + 2 >= n) continue;
            const float r = GetDistance(x, y, in.x[i + 1], in.y[i + 1]);
            if (!(r >= 1.0f) || !std::isfinite(r)) continue;
            float from, to;
            // The centre vertex's flag selects the turning direction; vertex i+1 is the start and
            // vertex i+2 the end.
            GetArcSweep(x, y, in.x[i + 1], in.y[i + 1], in.x[i + 2], in.y[i + 2], in.flag[i], from, to);
            AddArcChords(w, x, y, r, from, to, step);
            i += 2;
        } else if (kind == kVertexEllipse) {
            // For an ellipse, vertices i and i+1 are the ends of its main axis, and vertex i+2's
            // distance from that axis is the other half axis. A degenerate ellipse ends the whole
            // walk rather than skipping the vertex.
            if (i + 2 >= n) break;
            const float ax = x, ay = y, bx = in.x[i + 1], by = in.y[i + 1];
            const float a = GetDistance(ax, ay, bx, by) / 2.0f;
            const float b = DistPointLine(in.x[i + 2], in.y[i + 2], ax, ay, bx, by);
            if (!(a >= 0.1f) || !(b >= 0.1f) || !std::isfinite(a)) break;
            const float mx = (ax + bx) / 2.0f, my = (ay + by) / 2.0f, k = b / a;
            auto add = [&](float t, int32_t pointKind) {
                float px, py;
                ProjectPointOnLine(ax, ay, bx, by, mx + a * std::cos(t), my + a * std::sin(t), px, py, k);
                w.Add(px, py, pointKind);
            };
            add(0.0f, kVertexMove);
            for (int32_t m = 1; !w.Full() && std::fabs(static_cast<float>(m) * step - kTwoPi) > step; ++m)
                add(static_cast<float>(m) * step, kVertexLine);
            if (!w.Full()) add(kTwoPi, kVertexLine);
            i += 2;
        } else {
            // Kinds other than circle, arc and ellipse keep a move as a move and become a line
            // otherwise.
            w.Add(x, y, kind == kVertexMove || (i == 0 && kind != kVertexLine) ? kVertexMove : kVertexLine);
        }
    }
}

void GetElemPolyligne(int32_t e, ElemPointList& out)
{
    ElemPointList in;
    in.AddElemVertices(e);
    FlattenVertexList(in, out);
}

void GetElemContour(int32_t e, ElemPointList& out)
{
    out.Clear();
    if (!IsElemSlot(e)) return;
    ElemPointList work;
    work.AddElemVertices(e);
    // Outlines without curves are returned exactly as stored, unflattened, with vertex kinds and
    // flags intact.
    if (IsElemCurved(e) == 0) {
        out = std::move(work);
        return;
    }
    ElemTable& t = gElemTable;
    if (t.status[e] < 10) {
        int32_t host = 0;
        std::vector<int32_t> openings;
        if (ElemCodeIs(e, "OUVM", 4) || ElemCodeIs(e, "OUVD", 4)) {
            TakeOuvertureHostPhase(e);
        } else if (ElemCodeIs(e, "MUR", 3) || ElemCodeIs(e, "DAL", 3)) {
            const bool wall = ElemCodeIs(e, "MUR", 3);
            if (wall)
                FindOuverturesMur(e, openings, 1, 0, host);
            else
                FindOuverturesDalle(e, openings, 1, 0, host);
            for (int32_t o : openings) {
                // Wall openings always contribute 4 corners; slab openings contribute their own
                // clamped vertex count.
                const int32_t n = wall ? 4 : std::clamp(t.vertexCount[o], 0, kMaxElemVertices);
                RotateOuvertureCorners(o, n);
                // Each opening is reached by a move from the host's first vertex. A wall opening
                // is closed by repeating its corner 1, while a slab opening ends with a move to
                // its corner 1.
                work.Add(t.x[e][1], t.y[e][1], kVertexMove);
                auto corner = [&](int32_t i) {
                    const int32_t k = t.kind[o][i];
                    work.Add(t.x[o][i], t.y[o][i], k == kVertexLine ? kVertexMove : k, t.flag[o][i]);
                };
                for (int32_t i = 1; i <= n; ++i) corner(i);
                if (wall)
                    corner(1);
                else
                    work.Add(t.x[o][1], t.y[o][1], kVertexMove, t.flag[o][1]);
            }
        }
    }
    FlattenVertexList(work, out);
}

void FlattenElemArcs(int32_t e)
{
    if (!IsElemSlot(e)) return;
    ElemTable& t = gElemTable;
    const int32_t n = std::clamp(t.vertexCount[e], 0, kMaxElemVertices);
    bool curved = false;
    // Only vertices of kinds other than move and line count as curves, so elements that are
    // already flat are left untouched.
    for (int32_t i = 1; i <= n; ++i)
        curved = curved || (t.kind[e][i] != kVertexMove && t.kind[e][i] != kVertexLine);
    if (!curved) return;
    const float saved = gPlanSettings.arcFactor;
    // arcFactor is set to 3 only for the length of the GetElemPolyligne call and then restored.
    gPlanSettings.arcFactor = 3.0f;
    ElemPointList flat;
    GetElemPolyligne(e, flat);
    gPlanSettings.arcFactor = saved;
    int32_t kept = 0;
    for (int32_t k = 0; k < flat.Count() && kept < kMaxElemVertices; ++k) {
        // Each point is compared with the previous flat point, not with the last point kept. Kept
        // points are rewritten from slot 1 with flags reset to 0.
        if (k > 0 && TestPointsProches(flat.x[k], flat.y[k], flat.x[k - 1], flat.y[k - 1]) == 1) continue;
        ++kept;
        t.x[e][kept] = flat.x[k];
        t.y[e][kept] = flat.y[k];
        t.kind[e][kept] = flat.kind[k];
        t.flag[e][kept] = 0;
    }
    t.vertexCount[e] = kept;
}

int32_t TestPointsProches(float x1, float y1, float x2, float y2)
{
    // The test is a square, not a circle: (0, 0) and (0.04, 0.04) count as close although they are
    // about 0.057 apart.
    return (std::fabs(x1 - x2) < 0.05f && std::fabs(y1 - y2) < 0.05f) ? 1 : 0;
}

void GetElemCercle(int32_t e, float& x, float& y, float& r)
{
    float x2, y2;
    GetElemVertex(x, y, 1, e);
    GetElemVertex(x2, y2, 2, e);
    r = GetDistance(x, y, x2, y2);
}

void BuildContourOblong(float x1, float y1, float x2, float y2, float w, ElemPointList& out)
{
    out.Clear();
    const float l = GetDistance(x1, y1, x2, y2);
    const float a = GetVectorAngle(y2 - y1, x2 - x1);
    // The local frame has P1 at the origin and the x axis along P1P2. The vertices are: arc centre
    // (0, 0) from (0, w) to (0, -w), a line to (l, -w), arc centre (l, 0) from (l, -w) to (l, w),
    // and a line back to (0, w).
    const float lx[8] = {0.0f, 0.0f, 0.0f, l, l, l, l, 0.0f};
    const float ly[8] = {0.0f, w, -w, -w, 0.0f, -w, w, w};
    const int32_t kinds[8] = {kVertexArc, kVertexMove, kVertexMove, kVertexLine,
                              kVertexArc, kVertexMove, kVertexMove, kVertexLine};
    for (int32_t i = 0; i < 8; ++i) {
        float x, y;
        RotatePoint(x1, y1, lx[i], ly[i], a, x, y);
        // Flag 1 makes both arcs turn counter-clockwise in GetArcSweep. For P1 (0, 0), P2 (10, 0)
        // and w = 2, the caps pass through (-2, 0) and (12, 0).
        out.Add(x, y, kinds[i], 1);
    }
}

void BuildElemOblong(int32_t e, float x1, float y1, float x2, float y2, float w)
{
    if (!IsElemSlot(e)) return;
    ClearElem(e);
    ElemPointList outline;
    BuildContourOblong(x1, y1, x2, y2, w, outline);
    for (int32_t i = 0; i < outline.Count(); ++i)
        SetElemVertexAll(e, i + 1, outline.x[i], outline.y[i], 0.0f, outline.kind[i], outline.flag[i]);
    gElemTable.vertexCount[e] = outline.Count();
}

}  // namespace korvane
