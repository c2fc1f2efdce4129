// Element drawing: whether an element is drawn, its pen, its outline with the
// openings of walls and slabs joined in, its fill or hatch, its DXF layer and
// its outline in its line type.
//
// DrawElem is entered again while it runs (a symbolic line type may run a
// generator that draws the elements it makes), so each call takes its own
// working lists from a small pool that keeps their capacity between calls.
#include "korvane/plan/plan_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "korvane/accessories/element_notes.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/line_hatches.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/primitives.h"
#include "korvane/graphics/stroke_budget.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/extents.h"
#include "korvane/model/geometry.h"
#include "korvane/model/numbers.h"
#include "korvane/model/queries.h"
#include "korvane/plan/elem_hatching.h"
#include "korvane/plan/elem_outlines.h"
#include "korvane/plan/elem_phases.h"
#include "korvane/plan/elem_polyligne.h"
#include "korvane/plan/line_types.h"
#include "korvane/plan/openings.h"
#include "platform/gdi/gdi.h"

namespace korvane {

namespace {

inline constexpr int32_t kMaxPointList = 10000;
inline constexpr int32_t kMaxFillList = 9999;
inline constexpr float kOpeningArcStep = 15.0f;  // degrees: opening chords of 30 degrees

// One set of working lists for each nesting level of DrawElem.
struct DrawWork {
    ElemPointList points;  // the element's vertices, then its openings
    ElemPointList fill;    // the flattened list that is filled or hatched
    ElemPointList flat;    // one slab opening flattened
    std::vector<int32_t> openings;
};

// The pool is indexed by depth and its entries are never freed, so each level keeps the capacity
// it grew.
std::vector<std::unique_ptr<DrawWork>> gWorkPool;
size_t gWorkDepth = 0;

// Takes the working lists of one call and gives them back.
class WorkLease {
   public:
    WorkLease()
    {
        // A new entry is added only when the depth reaches the pool size. unique_ptr keeps each
        // DrawWork at a fixed address while the vector grows, so an outer call's lease stays
        // valid.
        if (gWorkDepth == gWorkPool.size()) gWorkPool.push_back(std::make_unique<DrawWork>());
        work_ = gWorkPool[gWorkDepth++].get();
        work_->points.Clear();
        work_->fill.Clear();
        work_->openings.clear();
    }
    // Leases end in reverse order of creation because each lives in a scope, so the depth always
    // returns to the level its holder took.
    ~WorkLease() { --gWorkDepth; }
    WorkLease(const WorkLease&) = delete;
    WorkLease& operator=(const WorkLease&) = delete;
    DrawWork& operator*() const { return *work_; }

   private:
    DrawWork* work_;
};

bool IsCode(int32_t e, const char* code, int32_t c = 4)
{
    return ElemCodeIs(e, code, c);
}

bool OnPaperOrDxf()
{
    return gSortieMode == kSortieImprimante || gSortieMode == kSortieDxf;
}

// Folds the angle into 0..2 pi; e.g. -pi/2 becomes 3 pi/2.
float Direction0To2Pi(float dy, float dx)
{
    float a = GetVectorAngle(dy, dx);
    if (a < 0.0f) a += 2.0f * Pi();
    return a;
}

// The visible area: transformation 1's window extended to the whole drawing area.
bool OutsideVisibleArea(int32_t e)
{
    // True only when the element's box lies wholly past one side of the extended window; a box
    // touching an edge is drawn.
    float xmin, xmax, ymin, ymax;
    GetElemExtents(e, xmin, xmax, ymin, ymax);
    const TransfoTable& t = gTransfoTable;
    return xmax < t.extensionXMin || xmin > t.extensionXMax || ymax < t.extensionYMin ||
           ymin > t.extensionYMax;
}

// Whether nothing the element draws can reach a pixel that the capture keeps
// (a window's size around the window): its vertices' box, widened by what its
// pen, its line type's marks and its hatching can add (1 cm on paper, twice the
// largest mark, and 64 pixels), lies wholly beyond. A construction line is drawn
// across the visible area wherever its vertices lie.
bool BeyondCapture(int32_t e)
{
    constexpr float kMarksReach = 1.0f;  // cm on paper
    constexpr int32_t kPenReach = 64;    // pixels
    if (IsCode(e, "CONS")) return false;
    float xmin, xmax, ymin, ymax;
    GetElemExtents(e, xmin, xmax, ymin, ymax);
    return !WorldBoxMayShow(xmin, ymin, xmax, ymax, PaperLength(kMarksReach), kPenReach);
}

// A construction line: the line through vertices 1 and 2 drawn across the
// visible area, its crossings with the area's edges stored as its vertices.
void DrawLigneConstruction(int32_t e, int32_t lt)
{
    SetEpaisseur(3);
    if (lt == 2) plat::GdiSelectDashDotPen(-1);
    ElemTable& t = gElemTable;
    const TransfoTable& a = gTransfoTable;
    const float x0 = a.extensionXMin, x1 = a.extensionXMax, y0 = a.extensionYMin, y1 = a.extensionYMax;
    // The four edges of the extended area: left, right, bottom, top.
    const float edges[4][4] = {{x0, y0, x0, y1}, {x1, y0, x1, y1}, {x0, y0, x1, y0}, {x0, y1, x1, y1}};
    float cx[4], cy[4];
    int32_t found = 0;
    for (const auto& edge : edges) {
        int32_t flag = 0;
        float x = 0.0f, y = 0.0f;
        IntersectSegmentLine(edge[0], edge[1], edge[2], edge[3], t.x[e][1], t.y[e][1], t.x[e][2], t.y[e][2],
                             flag, x, y);
        if (flag == 1) {
            cx[found] = x;
            cy[found] = y;
            ++found;
        }
    }
    // With exactly two crossings the line is drawn between them, and they replace vertices 1 and 2
    // in the table. With any other count, such as a miss or a line through a corner, the stored
    // segment is drawn.
    if (found == 2) {
        MovePlume(1, cx[0], cy[0]);
        MovePlume(2, cx[1], cy[1]);
        SetElemVertexXY(cx[0], cy[0], 1, e);
        SetElemVertexXY(cx[1], cy[1], 2, e);
    } else {
        MovePlume(1, t.x[e][1], t.y[e][1]);
        MovePlume(2, t.x[e][2], t.y[e][2]);
    }
}

// The diamond drawn over a wall opening whose parameter word 5 is 1.
void DrawLosangeOuverture(int32_t e)
{
    const ElemTable& t = gElemTable;
    // a and b are half of the first two sides, and the centre is vertex 1 plus both halves. The
    // shorter half-side and its perpendicular make the diamond: corners (0,0), (4,0), (4,2) give
    // (2,0), (1,1), (2,2), (3,1).
    const float ax = (t.x[e][2] - t.x[e][1]) / 2, ay = (t.y[e][2] - t.y[e][1]) / 2;
    const float bx = (t.x[e][3] - t.x[e][2]) / 2, by = (t.y[e][3] - t.y[e][2]) / 2;
    const float cx = t.x[e][1] + ax + bx, cy = t.y[e][1] + ay + by;
    const bool bLonger = bx * bx + by * by > ax * ax + ay * ay;
    const float ux = bLonger ? ax : bx, uy = bLonger ? ay : by;
    const float xs[4] = {cx - ux, cx - uy, cx + ux, cx + uy};
    const float ys[4] = {cy - uy, cy + ux, cy + uy, cy - ux};
    // The diamond is filled in the element colour and then outlined closed.
    FillZone(4, xs, ys, t.colour[e], 0.0f);
    MovePlume(1, xs[0], ys[0]);
    for (int32_t i = 1; i < 4; ++i) MovePlume(2, xs[i], ys[i]);
    MovePlume(2, xs[0], ys[0]);
}

// Joins the openings of a wall or slab of status below 10 to its point list.
void JoinOpenings(int32_t e, DrawWork& work)
{
    ElemTable& t = gElemTable;
    ElemPointList& points = work.points;
    int32_t host = 0;
    // Walls (MUR) and slabs (DAL) find their openings; any other code leaves the list empty.
    const bool wall = IsCode(e, "MUR", 3);
    if (wall)
        FindOuverturesMur(e, work.openings, 1, 0, host);
    else if (IsCode(e, "DAL", 3))
        FindOuverturesDalle(e, work.openings, 1, 0, host);
    const float ex = t.x[e][1], ey = t.y[e][1];
    for (int32_t o : work.openings) {
        if (wall) {
            // Each wall opening adds 6 points: a move back to the wall's first vertex, then
            // corners 1 to 4 and 1 again, with line kinds stored as moves. The join stops before
            // the list would pass 10,000.
            if (points.Count() + 6 > kMaxPointList) break;
            RotateOuvertureCorners(o, 4);
            points.Add(ex, ey, kVertexMove, 1);
            for (int32_t i : {1, 2, 3, 4, 1}) {
                const int32_t k = t.kind[o][i];
                points.Add(t.x[o][i], t.y[o][i], k == kVertexLine ? kVertexMove : k, t.flag[o][i]);
            }
        } else {
            // The arc factor is changed only around this flattening and restored right after, so
            // every other use sees the plan's own setting.
            const float saved = gPlanSettings.arcFactor;
            gPlanSettings.arcFactor = kOpeningArcStep;
            GetElemPolyligne(o, work.flat);
            gPlanSettings.arcFactor = saved;
            // The opening's points plus the move back must fit in 10,000, and the first opening
            // that does not fit ends the join.
            if (points.Count() + work.flat.Count() + 1 > kMaxPointList) break;
            for (int32_t k = 0; k < work.flat.Count(); ++k)
                points.Add(work.flat.x[k], work.flat.y[k], work.flat.kind[k]);
            points.Add(ex, ey, kVertexMove, 1);
        }
    }
}

// Flattens the point list into the fill list (at most 9,999 points). False when
// a circle or an ellipse is degenerate: the element is then neither filled nor drawn.
bool BuildFillList(const ElemPointList& in, ElemPointList& fill)
{
    fill.Clear();
    const int32_t n = in.Count();
    const float twoPi = 2.0f * Pi();
    // One step serves circles, arcs and ellipses.
    const float baseStep = SafeArcStep(GetArcStepAngle());
    auto full = [&] { return fill.Count() >= kMaxFillList; };
    auto add = [&](float x, float y) {
        if (!full()) fill.Add(x, y, kVertexLine);
    };
    for (int32_t i = 0; i < n && !full(); ++i) {
        const int32_t kind = in.kind[i];
        const float x = in.x[i], y = in.y[i];
        const float f = in.flag[i] < 0 ? -1.0f : 1.0f;
        if (kind == kVertexCircle) {
            // A circle, arc or ellipse without the points it needs is skipped, centre included.
            if (i + 1 >= n) continue;
            const float r = GetDistance(x, y, in.x[i + 1], in.y[i + 1]);
            // A radius below 0.1, or a NaN radius, fails the whole element.
            if (!(r >= 0.1f)) return false;
            const float step = baseStep * f;
            // Points start at angle 0 and step by the flag's sign, then an exact closing point
            // lands at 2 pi times f.
            for (int32_t m = 0;
                 std::fabs(static_cast<float>(m) * step) < twoPi - baseStep * 1.0e-3f && !full(); ++m)
                add(x + r * std::cos(static_cast<float>(m) * step),
                    y + r * std::sin(static_cast<float>(m) * step));
            add(x + r * std::cos(twoPi * f), y + r * std::sin(twoPi * f));
            ++i;
        } else if (kind == kVertexArc) {
            if (i + 2 >= n) continue;
            const float r = GetDistance(x, y, in.x[i + 1], in.y[i + 1]);
            if (!(r >= 0.1f)) continue;  // the centre alone is passed over
            const float a1 = Direction0To2Pi(in.y[i + 1] - y, in.x[i + 1] - x);
            float a2 = Direction0To2Pi(in.y[i + 2] - y, in.x[i + 2] - x);
            float d = a2 - a1;
            // Equal start and end directions mean a full turn.
            if (std::fabs(d) < 0.001f) {
                d = twoPi;
                a2 += twoPi;
            }
            float from = a1, to = a2;
            // A positive flag turns counter-clockwise, so an end below the start gets 2 pi added.
            // A negative flag turns clockwise, so a start below the end gets 2 pi added. With a1 3
            // pi/2, a2 pi/2 and flag 1, to becomes 5 pi/2, sweeping through 0.
            if (f > 0.0f) {
                if (d < 0.0f) to = a2 + twoPi;
            } else if (d > 0.0f) {
                from = a1 + twoPi;
            }
            const float step = baseStep * (to >= from ? 1.0f : -1.0f);
            float a = from;
            add(x + r * std::cos(a), y + r * std::sin(a));
            while (std::fabs(to - a) > baseStep && !full()) {
                a += step;
                add(x + r * std::cos(a), y + r * std::sin(a));
            }
            add(x + r * std::cos(to), y + r * std::sin(to));
            i += 2;
        } else if (kind == kVertexEllipse) {
            if (i + 2 >= n) continue;
            const float ax = x, ay = y, bx = in.x[i + 1], by = in.y[i + 1];
            const float a = GetDistance(ax, ay, bx, by) / 2.0f;
            if (!(a >= 0.1f)) return false;
            const float b = DistPointLine(in.x[i + 2], in.y[i + 2], ax, ay, bx, by);
            if (!(b >= 0.1f)) return false;
            const float mx = (ax + bx) / 2.0f, my = (ay + by) / 2.0f, k = b / a;
            const float step = baseStep * f;
            auto point = [&](float t) {
                float px, py;
                ProjectPointOnLine(ax, ay, bx, by, mx + a * std::cos(t), my + a * std::sin(t), px, py, k);
                add(px, py);
            };
            // The first point is taken one step in; the closing point at 2 pi times f stands for
            // angle 0.
            for (int32_t m = 1;
                 std::fabs(static_cast<float>(m) * step) < twoPi - baseStep * 1.0e-3f && !full(); ++m)
                point(static_cast<float>(m) * step);
            point(twoPi * f);
            i += 2;
        } else {
            // Every other point is added as a line point, moves included. The moves back to the
            // host's first vertex thus become bridges that keep the openings inside one polygon.
            add(x, y);
        }
    }
    return true;
}

void FillElem(int32_t e, int32_t h, int32_t c, float alpha, const ElemPointList& fill)
{
    const ElemTable& t = gElemTable;
    const int32_t n = fill.Count();
    const float* x = fill.x.data();
    const float* y = fill.y.data();
    const bool ouvm = IsCode(e, "OUVM");
    const bool murPoto = IsCode(e, "MUR", 3) || IsCode(e, "POTO");
    SetDxfCalque("HACHURES");
    // Hatch -2 always goes to FillZone as -2, whatever the element.
    if (h == -2) {
        FillZone(n, x, y, -2, 0.0f);
        return;
    }
    const bool patterned = h == 99 || h == -99 || (h >= 100 && h <= 1999);
    if (!patterned) {
        // Plain fills of a wall opening are made on screen only.
        if (ouvm && OnPaperOrDxf()) return;
        FillZone(n, x, y, h, alpha);
        return;
    }
    if (ouvm) return;
    // Walls and posts with hatch 100 are solid on screen. Elsewhere they get lines at 0 and 90
    // degrees, 0.05 cm apart on paper.
    if (h == 100 && murPoto) {
        if (gSortieMode == kSortieEcran) {
            FillZone(n, x, y, c, 0.0f);
        } else {
            HatchLignes(x, y, n, 0.0f, PaperLength(0.05f), 4);
            HatchLignes(x, y, n, 1.5708f, PaperLength(0.05f), 4);
        }
        return;
    }
    if (h == 100) {
        // Other elements with hatch 100 read the phase: the thousands give the spacing in tenths
        // and the remainder the angle in degrees, with the phase's sign. Phase 25045 gives 2.5 and
        // 45 degrees, and -25045 gives -45 degrees. A spacing of 0 gives a solid fill instead, and
        // INT32_MIN is read as INT32_MAX so abs cannot overflow.
        const int32_t phase = t.phase[e];
        const int32_t p = phase == INT32_MIN ? INT32_MAX : std::abs(phase);
        const int32_t k = p / 1000;
        const int32_t r = phase < 0 ? -(p % 1000) : p % 1000;
        if (k > 0)
            HatchLignes(x, y, n, static_cast<float>(r) * 3.1416f / 180.0f,
                        PaperLength(static_cast<float>(k) / 10.0f), 3);
        else
            FillZone(n, x, y, t.colour[e], 0.0f);
        return;
    }
    HatchElem(h, x, y, n, alpha);
}

// Codes are matched on four characters, or on three for MUR and DAL; any other code goes to layer
// "0".
const char* DxfLayerOf(int32_t e)
{
    if (IsCode(e, "AXE ")) return "AXES";
    if (IsCode(e, "POIN")) return "POINTILLE";
    if (IsCode(e, "MUR", 3)) return "MURS";
    if (IsCode(e, "POTO")) return "POTEAUX";
    if (IsCode(e, "DAL", 3)) return "DALLES";
    if (IsCode(e, "POUT")) return "POUTRES";
    if (IsCode(e, "OUVM")) return "OUVERTURES_MUR";
    if (IsCode(e, "OUVD")) return "OUVERTURES_DALLE";
    return "0";
}

}  // namespace

void DrawElem(int32_t e)
{
    if (e < 0 || !IsElemSlot(e)) return;
    BeginElemStrokes();
    ElemTable& t = gElemTable;
    // A 'P' note is drawn before the status and visibility checks, so it appears even when the
    // element is not drawn.
    if (t.subKind[e] == 'P') DrawElemCoteNote(e);
    const int32_t status = t.status[e];
    if (status < 1 || (status >= 50 && status <= 59) || status > 100) return;
    if (IsObjetVisible(kObjetElem, e) != 1) return;
    int32_t capture = 0;
    GetMetafileCaptureFlag(capture);
    // Without capture, elements off the extended window are skipped. While capturing, the wider
    // BeyondCapture test is used. With capture set but not active, nothing is culled.
    if (capture == 0 ? OutsideVisibleArea(e) : gPlanMetafile.capturing != 0 && BeyondCapture(e)) return;
    int32_t n = std::clamp(t.vertexCount[e], 0, kMaxElemVertices);
    if (n < 2) return;

    int32_t lt = t.lineType[e];
    const int32_t w = t.width[e];
    const int32_t background = BackgroundIndex();
    // An element in the background colour would not show. It becomes 1 on background 0, and 0 on
    // background 1 on screen only. The table itself is changed.
    if (t.colour[e] == background) {
        if (background == 0)
            t.colour[e] = 1;
        else if (background == 1 && gSortieMode == kSortieEcran)
            t.colour[e] = 0;
    }
    int32_t c = t.colour[e] == INT32_MIN ? INT32_MAX : std::abs(t.colour[e]);
    // On background 1, every colour but 2 is overridden: walls with no proposal number and posts
    // take 1, and slabs take 3 or 6 by parameter 2.
    if (background == 1 && c != 2) {
        if (IsCode(e, "MUR ") && gPlanIdentity.proposalNumber < 1) c = 1;
        if (IsCode(e, "POTO")) c = 1;
        if (IsCode(e, "DAL", 3)) c = t.params[e][2] == 1 ? 3 : 6;
    }
    if (gPlumeState.highlight == 1) c = background;
    SetCouleur(c);

    // A CONS with parameter 1 at 0 or less is drawn as an ordinary element.
    if (IsCode(e, "CONS") && t.params[e][1] > 0) {
        DrawLigneConstruction(e, lt);
        return;
    }
    if (IsCode(e, "LDM ") && n == 2) {
        DrawFlecheDoubleSegment(t.x[e][1], t.y[e][1], t.x[e][2], t.y[e][2]);
        return;
    }

    int32_t h = t.hatch[e];
    const int32_t ph = IsCode(e, "DALF") ? t.params[e][9] : t.phase[e];
    // View numbers below 1 use view 1.
    const int32_t v = std::clamp(CurrentVue() < 1 ? 1 : CurrentVue(), 1, kMaxVues);
    const int32_t word = std::as_const(t).vueWord[e][v];
    // View word 22 draws dashed. Words 1, 11 and 21 draw only on screen, dashed and unfilled.
    if (word == 22) lt = 2;
    if (word == 1 || word == 11 || word == 21) {
        if (OnPaperOrDxf()) return;
        h = 0;
        lt = 2;
    }

    if (IsCode(e, "OUVM")) {
        if (t.params[e][5] == 1) DrawLosangeOuverture(e);
        // The kinds of a straight opening are reset in the table to a move and four lines;
        // parameter 1 at 11 draws all five vertices.
        if (IsElemCurved(e) == 0) {
            t.kind[e][1] = kVertexMove;
            for (int32_t i = 2; i <= 5; ++i) t.kind[e][i] = kVertexLine;
            if (t.params[e][1] == 11) n = 5;
        }
        if (t.params[e][1] > 0)
            h = 0;
        else if (gSortieMode == kSortieEcran && t.params[e][1] == 0)
            h = 6;
        else if (gSortieMode == kSortieEcran && t.params[e][1] == -1)
            h = 7;
    }

    // The phase rules may change the colour and the hatch, or stop the drawing.
    if (!ApplyElemPhaseRules(e, ph, c, h)) return;

    WorkLease lease;
    DrawWork& work = *lease;
    for (int32_t i = 1; i <= n; ++i) work.points.Add(t.x[e][i], t.y[e][i], t.kind[e][i], t.flag[e][i]);
    SetEpaisseur(w);

    float alpha = 0.0f;
    const float d1 = GetDistance(t.x[e][1], t.y[e][1], t.x[e][2], t.y[e][2]);
    const float d2 = GetDistance(t.x[e][2], t.y[e][2], t.x[e][3], t.y[e][3]);
    // alpha follows the longer of the first two sides when either reaches 1, else it is 0; sides 3
    // and 5 give side 2's direction.
    if (d1 >= 1.0f || d2 >= 1.0f) {
        alpha = d2 > d1 ? GetVectorAngle(t.y[e][3] - t.y[e][2], t.x[e][3] - t.x[e][2])
                        : GetVectorAngle(t.y[e][2] - t.y[e][1], t.x[e][2] - t.x[e][1]);
    }

    if (h != 0) {
        // Openings join the point list only when filling, so the outline drawn below shows them
        // only for hatched elements.
        if (status < 10) JoinOpenings(e, work);
        // A degenerate circle or ellipse returns before the outline too.
        if (!BuildFillList(work.points, work.fill)) return;
        FillElem(e, h, c, alpha, work.fill);
    }

    // The width is set again so that the outline uses the element's width after the fill.
    SetEpaisseur(w);
    SetDxfCalque("0");
    gDxfCalqueState.colour = 0;
    if (gSortieMode == kSortieDxf) {
        SetDxfCalque(DxfLayerOf(e));
        // Status 10 and above override the code's layer.
        if (status >= 10) SetDxfCalque("MATERIEL");
    }
    // Hatches 1000 to 1999 draw the outline with DrawElemTrait; all others use the line type.
    if (h >= 1000 && h <= 1999)
        DrawElemTrait(e, h, work.points);
    else
        DrawElemPolyligne(work.points, lt);
}

}  // namespace korvane
