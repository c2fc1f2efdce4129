// The drawing extents (see drawing_extents.h).
#include "korvane/plan/drawing_extents.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "korvane/base/cote_store.h"
#include "korvane/base/image_store.h"
#include "korvane/base/support.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/model/numbers.h"
#include "korvane/model/queries.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/elem_outlines.h"
#include "korvane/plan/openings.h"
#include "korvane/plan/plan_drawing.h"

namespace korvane {

namespace {

constexpr float kTwoPi = 2.0f * 3.1415927f;

// The box starts inverted so that the first Add sets all four bounds. An empty box keeps the start
// values, which never win a min or max merge.
struct Box {
    float xmin = 1.0e7f, xmax = -1.0e7f, ymin = 1.0e7f, ymax = -1.0e7f;
    void Add(float x, float y)
    {
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
};

// The working list: the element's vertices and the points of a slab's openings.
struct WorkList {
    int32_t n = 0;
    float x[kMaxContourTypeWork], y[kMaxContourTypeWork], z[kMaxContourTypeWork];
    int32_t kind[kMaxContourTypeWork], flag[kMaxContourTypeWork];
    void Add(float px, float py, float pz, int32_t k, int32_t f)
    {
        // Points past 300 are dropped silently.
        if (n >= kMaxContourTypeWork) return;
        x[n] = px, y[n] = py, z[n] = pz, kind[n] = k, flag[n] = f;
        ++n;
    }
    void AddVertex(int32_t e, int32_t i, int32_t k, int32_t f)
    {
        float px, py, pz;
        GetElemVertexXYZ(px, py, pz, i, e);
        Add(px, py, pz, k, f);
    }
};

// The output lists of GetElemContourType, filled up to 9,999 points.
class ContourOut {
   public:
    ContourOut(int32_t& n, float* x, float* y, float* z, int32_t* kind)
        : n_(n), x_(x), y_(y), z_(z), kind_(kind)
    {
        // n is 0 from the start, so a rejected element still reports an empty outline.
        n_ = 0;
    }
    // The list is full at 9,999 points, and every later Add is ignored.
    bool Full() const { return n_ > kMaxContourTypePoints - 1; }
    void Add(float x, float y, float z, int32_t kind)
    {
        if (Full()) return;
        x_[n_] = x, y_[n_] = y, z_[n_] = z, kind_[n_] = kind;
        ++n_;
    }

   private:
    int32_t& n_;
    float *x_, *y_, *z_;
    int32_t* kind_;
};

// The scratch lists of the extents: one set, reused for every element.
struct ContourScratch {
    int32_t n = 0;
    float x[kMaxContourTypePoints], y[kMaxContourTypePoints], z[kMaxContourTypePoints];
    int32_t kind[kMaxContourTypePoints];
};

ContourScratch& Scratch()
{
    // One static set is shared by every call, so its contents last only until the next outline is
    // built into it.
    static ContourScratch scratch;
    return scratch;
}

// Merges the scratch outline into the running ranges; a null zmin or zmax skips Z. An empty
// outline answers false and changes nothing.
bool Widen(const ContourScratch& c, float& xmin, float& xmax, float& ymin, float& ymax, float* zmin,
           float* zmax)
{
    if (c.n < 1) return false;
    xmin = std::min(xmin, ArrayMin(c.n, c.x));
    xmax = std::max(xmax, ArrayMax(c.n, c.x));
    ymin = std::min(ymin, ArrayMin(c.n, c.y));
    ymax = std::max(ymax, ArrayMax(c.n, c.y));
    if (zmin) *zmin = std::min(*zmin, ArrayMin(c.n, c.z));
    if (zmax) *zmax = std::max(*zmax, ArrayMax(c.n, c.z));
    return true;
}

}  // namespace

void GetElemContourType(int32_t e, int32_t& n, float* x, float* y, float* z, int32_t* kind)
{
    ContourOut out(n, x, y, z, kind);
    if (!IsElemSlot(e)) return;
    const int32_t count = GetElemVertexCount(e);
    // The working list is static and shared, and it is reset to empty on each call.
    WorkList& w = *[] {
        static WorkList list;
        return &list;
    }();
    w.n = 0;
    for (int32_t i = 1; i <= count; ++i) w.AddVertex(e, i, GetElemVertexKind(i, e), GetElemVertexFlag(i, e));
    // Below status 10 the opening step runs. A DALL slab then appends each opening as a move back
    // to the slab's first vertex, the opening's vertices with line kinds made moves, and its first
    // vertex again.
    if (gElemTable.status[e] < 10) {
        TakeOuvertureHostPhase(e);
        if (ElemCodeIs(e, "DALL", 4)) {
            std::vector<int32_t> openings;
            int32_t host = 0;
            FindOuverturesDalle(e, openings, 1, 0, host);
            for (int32_t o : openings) {
                w.AddVertex(e, 1, kVertexMove, 1);
                for (int32_t i = 1; i <= GetElemVertexCount(o); ++i) {
                    const int32_t k = GetElemVertexKind(i, o);
                    w.AddVertex(o, i, k == kVertexLine ? kVertexMove : k, GetElemVertexFlag(i, o));
                }
                w.AddVertex(o, 1, kVertexMove, GetElemVertexFlag(1, o));
            }
        }
    }
    for (int32_t i = 0; i < w.n && !out.Full(); ++i) {
        int32_t k = w.kind[i];
        // A line with no earlier point becomes a move.
        if (i == 0 && k == kVertexLine) k = kVertexMove;
        const float cx = w.x[i], cy = w.y[i], cz = w.z[i];
        const bool hasNext = i + 1 < w.n;
        if (k == kVertexCircle && hasNext) {
            const float r = GetDistance(cx, cy, w.x[i + 1], w.y[i + 1]);
            // A circle is a centre followed by a point on it. A radius below 0.1 or one that is
            // not finite ends the whole outline with what was added so far.
            if (!(r >= 0.1f) || !std::isfinite(r)) return;
            const float f = w.flag[i] < 0 ? -1.0f : 1.0f;  // a flag of 0 turns counter-clockwise
            const float step = 3.1415927f / 24.0f * f;
            out.Add(cx + r, cy, cz, kVertexMove);
            // Steps of pi/24 go on while under 6.28, which is 47 steps, and a closing point at
            // 6.28 times f follows. For r 2 at the origin the circle starts at (2, 0).
            for (int32_t m = 1; !out.Full() && std::fabs(static_cast<float>(m) * step) < 6.28f; ++m) {
                const float a = static_cast<float>(m) * step;
                out.Add(cx + r * std::cos(a), cy + r * std::sin(a), cz, kVertexLine);
            }
            out.Add(cx + r * std::cos(6.28f * f), cy + r * std::sin(6.28f * f), cz, kVertexLine);
            i += 1;
        } else if (k == kVertexArc && i + 2 < w.n) {
            const float r = GetDistance(cx, cy, w.x[i + 1], w.y[i + 1]);
            if (!(r >= 0.1f) || !std::isfinite(r)) return;
            float from, to;
            GetArcSweep(cx, cy, w.x[i + 1], w.y[i + 1], w.x[i + 2], w.y[i + 2], w.flag[i], from, to);
            const float step = 3.1415927f / 20.0f, dir = to >= from ? 1.0f : -1.0f;
            float a = from;
            out.Add(cx + r * std::cos(a), cy + r * std::sin(a), cz, kVertexMove);
            while (!out.Full() && std::fabs(to - a) > step) {
                a += dir * step;
                out.Add(cx + r * std::cos(a), cy + r * std::sin(a), cz, kVertexLine);
            }
            out.Add(cx + r * std::cos(to), cy + r * std::sin(to), cz, kVertexLine);
            i += 2;
        } else if (k == kVertexEllipse && i + 2 < w.n) {
            // An ellipse is given by the two ends of its major axis and a third point whose
            // distance from that axis is the semi-minor b. Points on the circle of radius a about
            // the midpoint go to ProjectPointOnLine with ratio b/a.
            const float ax = cx, ay = cy, bx = w.x[i + 1], by = w.y[i + 1];
            const float a = GetDistance(ax, ay, bx, by) / 2.0f;
            const float b = DistPointLine(w.x[i + 2], w.y[i + 2], ax, ay, bx, by);
            if (!(a >= 0.1f) || !(b >= 0.1f) || !std::isfinite(a)) return;
            const float mx = (ax + bx) / 2.0f, my = (ay + by) / 2.0f, ratio = b / a;
            float step = GetArcStepAngle();
            // The step is floored at 2 pi / 9,999, so one turn never needs more points than the
            // list holds; a NaN step also takes the floor.
            if (!(step >= kTwoPi / kMaxContourTypePoints)) step = kTwoPi / kMaxContourTypePoints;
            auto add = [&](float t, int32_t pointKind) {
                float px, py;
                ProjectPointOnLine(ax, ay, bx, by, mx + a * std::cos(t), my + a * std::sin(t), px, py, ratio);
                out.Add(px, py, cz, pointKind);
            };
            add(0.0f, kVertexMove);
            // The loop stops a thousandth of a step short of 2 pi, so the closing point at 2 pi is
            // not doubled.
            for (int32_t m = 1; !out.Full() && static_cast<float>(m) * step < kTwoPi - step * 1.0e-3f; ++m)
                add(static_cast<float>(m) * step, kVertexLine);
            add(kTwoPi, kVertexLine);
            i += 2;
        } else {
            // Kinds 1 and 2, and curves without the vertices they need.
            out.Add(cx, cy, cz, k == kVertexMove || i == 0 ? kVertexMove : kVertexLine);
        }
    }
}

void GetElemsExtents(float& xmin, float& xmax, float& ymin, float& ymax, float& zmin, float& zmax)
{
    // An empty table gives 0..1 ranges. Otherwise the ranges start inverted and stay at 1.0e7 and
    // -1.0e7 when no element passes.
    xmin = ymin = zmin = 0.0f;
    xmax = ymax = zmax = 1.0f;
    const int32_t count = std::clamp(gElemTable.count, 0, kMaxElems);
    if (count < 1) return;
    xmin = ymin = zmin = 1.0e7f;
    xmax = ymax = zmax = -1.0e7f;
    // One opening index serves every slab and opening of the walk.
    OuverturePass pass;
    ContourScratch& c = Scratch();
    const ElemTable& t = gElemTable;
    for (int32_t e = 1; e <= count; ++e) {
        if (IsObjetVisible(kObjetElem, e) != 1) continue;
        const int32_t s = t.status[e];
        // Skipped: fewer than 2 vertices, status 0, above 100 or in 50..59, code CONS, and colour
        // -1.
        if (GetElemVertexCount(e) < 2 || s == 0 || ElemCodeIs(e, "CONS", 4) || s > 100 ||
            (s >= 50 && s <= 59) || t.colour[e] == -1)
            continue;
        GetElemContourType(e, c.n, c.x, c.y, c.z, c.kind);
        Widen(c, xmin, xmax, ymin, ymax, &zmin, &zmax);
    }
}

void GetDrawingExtents(float& xmin, float& xmax, float& ymin, float& ymax)
{
    ExtentsHook();
    const int32_t elems = std::clamp(gElemTable.count, 0, kMaxElems);
    const int32_t textes = std::clamp(gTexteTable.count, 0, kMaxTextes);
    const int32_t cotes = std::clamp(gCoteBlock.count, 0, kMaxCotes);
    const int32_t images = std::max(gImageArea.count, 0);
    // When the plan holds none of the four kinds, the outputs are left as the caller passed them.
    if (elems == 0 && textes == 0 && cotes == 0 && images == 0) return;
    Box all;
    float ex0, ex1, ey0, ey1, ez0, ez1;
    // The element range always takes part. A plan with texts but an empty element table therefore
    // includes 0..1 from that table's default.
    GetElemsExtents(ex0, ex1, ey0, ey1, ez0, ez1);
    Box texts, dims, pictures;
    for (int32_t t = 1; t <= textes; ++t) {
        float x[4], y[4];
        GetTexteContour(t, x, y);
        for (int32_t k = 0; k < 4; ++k) texts.Add(x[k], y[k]);
    }
    for (int32_t d = 1; d <= cotes; ++d) {
        int32_t n = 0;
        float x[kCoteContourPoints], y[kCoteContourPoints];
        GetCoteContour(d, n, x, y);
        for (int32_t k = 0; k < std::clamp(n, 0, kCoteContourPoints); ++k) dims.Add(x[k], y[k]);
    }
    for (int32_t i = 1; i <= images; ++i) {
        GetImage(i);
        const ImageRecord& r = gImageArea.current;
        pictures.Add(r.x1, r.y1);
        pictures.Add(r.x2, r.y2);
    }
    // Empty groups keep their inverted start values and never decide a bound.
    xmin = std::min({ex0, texts.xmin, dims.xmin, pictures.xmin});
    ymin = std::min({ey0, texts.ymin, dims.ymin, pictures.ymin});
    xmax = std::max({ex1, texts.xmax, dims.xmax, pictures.xmax});
    ymax = std::max({ey1, texts.ymax, dims.ymax, pictures.ymax});
}

void GetElemContourBox(int32_t e, float& xmin, float& xmax, float& ymin, float& ymax)
{
    xmin = ymin = 1.0e7f;
    xmax = ymax = -1.0e7f;
    if (!IsElemSlot(e)) return;
    const int32_t s = gElemTable.status[e];
    // These filters differ from the extents walk: no visibility or CONS test, and GetElemContour
    // gives the outline here.
    if (GetElemVertexCount(e) < 2 || s == 0 || gElemTable.colour[e] == -1 || (s >= 50 && s <= 59)) return;
    ElemPointList outline;
    GetElemContour(e, outline);
    for (int32_t k = 0; k < outline.Count(); ++k) {
        xmin = std::min(xmin, outline.x[k]), xmax = std::max(xmax, outline.x[k]);
        ymin = std::min(ymin, outline.y[k]), ymax = std::max(ymax, outline.y[k]);
    }
}

void ElemBoxOverlapsQuad(int32_t n, const float* x, const float* y, int32_t& flag)
{
    const float qx0 = ArrayMin(4, x), qx1 = ArrayMax(4, x), qy0 = ArrayMin(4, y), qy1 = ArrayMax(4, y);
    float ex0, ex1, ey0, ey1;
    GetElemContourBox(n, ex0, ex1, ey0, ey1);
    // The boxes overlap when they overlap on both axes, and touching edges count. A rejected
    // element's inverted box (xmin 1.0e7) never overlaps a quad lying within plus or minus 1.0e7.
    flag = qx0 <= ex1 && ex0 <= qx1 && ey0 <= qy1 && qy0 <= ey1 ? 1 : 0;
}

}  // namespace korvane
