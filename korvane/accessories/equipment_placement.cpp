// Equipment re-placement of packages and blocks.
#include "korvane/accessories/equipment_placement.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "korvane/accessories/colis_measures.h"
#include "korvane/accessories/console_cp3.h"
#include "korvane/accessories/console_cp3_1720.h"
#include "korvane/accessories/console_cph.h"
#include "korvane/accessories/copy_move.h"
#include "korvane/accessories/etai_prm.h"
#include "korvane/accessories/generator_frame.h"
#include "korvane/accessories/platform_ppf.h"
#include "korvane/accessories/scs_shoring.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/drawing_hooks.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/model/numbers.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/piece_counts.h"
#include "korvane/model/texte_table.h"

namespace korvane {

namespace {

// Members name live slots of their tables; anything else is skipped.
bool IsLiveElem(int32_t e)
{
    return e >= 1 && e <= std::clamp(gElemTable.count, 0, kMaxElems) && gElemTable.status[e] > 0;
}
bool IsLiveTexte(int32_t t)
{
    return t >= 1 && t <= std::clamp(gTexteTable.count, 0, kMaxTextes) && gTexteTable.status[t] > 0;
}
bool IsCoteNumber(int32_t d)
{
    return d >= 1 && d <= std::clamp(gCoteBlock.count, 0, kMaxCotes);
}

// Calls onElem, onTexte or onCote with the number of each member of block b
// in member order; elements and texts only when they name a live slot.
template <typename OnElem, typename OnTexte, typename OnCote>
void ForMembres(int32_t b, OnElem onElem, OnTexte onTexte, OnCote onCote)
{
    const int32_t members = BlocMemberCountChecked(b);
    for (int32_t k = 1; k <= members; ++k) {
        const int32_t kind = gBlocTable.memberKind[b][k], n = gBlocTable.memberIndex[b][k];
        if (kind == kMembreElem && IsLiveElem(n)) onElem(n);
        if (kind == kMembreTexte && IsLiveTexte(n)) onTexte(n);
        if (kind == kMembreCote) onCote(n);
    }
}

// Hidden in a view: status raised by 100; shown again: lowered by 100.
void Hide(int32_t& status)
{
    if (status < 100) status += 100;
}
void Show(int32_t& status)
{
    if (status >= 101 && status <= 500) status -= 100;
}

// The block's reference element: its first element member, which its
// re-placement puts at the new point along the new angle.
struct Reference {
    int32_t e0 = 0;
    float x0 = 0.0f, y0 = 0.0f;  // its vertex 1
    float a0 = 0.0f;             // the direction of its vertex 1 to its vertex 2
};

bool GetReference(int32_t b, Reference& r)
{
    if (BlocMemberCountChecked(b) == 0) return false;
    r.e0 = BlocFirstElem(b);
    if (r.e0 == 0) return false;
    GetElemVertex(r.x0, r.y0, 1, r.e0);
    r.a0 = GetElemVertexAngle(2, r.e0, 1, r.e0);
    return true;
}

// The colour of the phase of the view on show.
int32_t PhaseColour()
{
    int32_t phase = CurrentVuePhase();
    int32_t colour = 0;
    GetPhaseCouleur(phase, colour);
    return colour;
}

void TurnPoint(float x0, float y0, float a, float& x, float& y)
{
    RotatePoint(x0, y0, x - x0, y - y0, a, x, y);
}

// The four points of dimension d moved by (dx, dy) and turned by a about
// (x0, y0), stored; before(d, record) first sees the loaded record (to show
// it). False, and nothing done, when the dimension is an empty slot.
template <typename Before>
bool MoveTurnCote(int32_t d, float dx, float dy, float x0, float y0, float a, Before before)
{
    if (!IsCoteNumber(d) || GetCote(d) == 0) return false;
    CoteRecord& c = gCoteBlock.current;
    if (c.status <= 0) return false;
    before(d, c);
    for (int32_t k = 0; k < 4; ++k) {
        c.x[k] += dx, c.y[k] += dy;
        TurnPoint(x0, y0, a, c.x[k], c.y[k]);
    }
    PutCote(d);
    return true;
}

// A length along an element, rounded, within the generators' bounds.
int32_t RoundedLength(float d)
{
    return GenLength(TruncateReal(d + 0.5f));
}

// The run length, code and parameter words of a console's first two members,
// as its generator takes them again; false without those two elements.
struct ConsoleWords {
    int32_t e1 = 0, e2 = 0;
    int32_t length = 0, n = 0;
    int32_t pos[3] = {};
    char code[5] = {};
    int32_t Word(int32_t k) const { return gElemTable.params[e1][k]; }
};

bool GetConsoleWords(int32_t b, ConsoleWords& w)
{
    w.e1 = BlocMemberElem(b, 1);
    w.e2 = BlocMemberElem(b, 2);
    if (w.e1 == 0 || w.e2 == 0) return false;
    w.n = std::clamp(w.Word(2), 0, 3);
    for (int32_t k = 1; k <= w.n; ++k) w.pos[k - 1] = gElemTable.params[w.e2][k];
    w.length = RoundedLength(GetElemVertexDistance(1, w.e1, 2, w.e1));
    std::copy_n(gElemTable.code[w.e1], 4, w.code);
    return true;
}

// A generated object of package p made again at (x, y) along angle: its
// parameters read back from its block, its origin and direction set, and its
// generator run on them. False when p has no block or the block no element.
template <typename Param, typename Build>
bool RebuildAt(int32_t p, float x, float y, float angle, bool (*read)(int32_t), Param& record, Build build)
{
    const int32_t b = ColisBlocChecked(p);
    if (b == 0 || !read(b)) return false;
    record.x0 = x, record.y0 = y, record.angle = angle;
    build(b);
    return true;
}

// The generic path's visibility of element e by the variant word W; false when
// the element is left as it is, neither recoloured nor drawn.
bool ApplyVariant(int32_t b, int32_t e, int32_t W)
{
    int32_t& status = gElemTable.status[e];
    const bool accessory =
        gElemTable.subKind[e] == 'A' && (ElemCodeIs(e, "BAVC", 4) || ElemCodeIs(e, "FDAD", 4) ||
                                         ElemCodeIs(e, "FDAM", 4) || ElemCodeIs(e, "BAVM", 4));
    if (accessory && W == 1) {
        if (status > 100) return false;
        if (status < 100) {
            if (ElemCodeIs(e, "FDAM", 4)) {
                // A back form stays when the first back brace stands away from it.
                const int32_t bavm = static_cast<int32_t>(FindBlocMembreCode(b, "BAVM"));
                if (bavm >= 1) {
                    float bx, by, fx, fy;
                    GetElemVertex(bx, by, 4, bavm);
                    GetElemVertex(fx, fy, 3, e);
                    if (GetDistance(bx, by, fx, fy) > 20.0f) return false;
                }
            }
            Hide(status);
            return false;
        }
    } else if (accessory && W == 0) {
        Show(status);
    } else if (ElemCodeIs(e, "COMP", 4)) {
        AjusteCOMP(e);
    } else if (ElemCodeIs(e, "GCLG", 4)) {
        if (W == 1 || W == 3) {
            Hide(status);
            return false;
        }
    } else if (ElemCodeIs(e, "GCLD", 4)) {
        if (W == 2 || W == 3) {
            Hide(status);
            return false;
        }
    }
    Show(status);
    return true;
}

// Packages of the other families: each member moved and turned, wall panels of
// a package set apart by its variant word, accessories shown or hidden by it.
void PlaceColisMembres(int32_t p, int32_t b, const Reference& r, float& x, float& y, float angle)
{
    const int32_t vue = CurrentVue();
    const int32_t W = gColisTable.variant[std::clamp(vue, 0, kMaxVues)][p];
    const float dx = x - r.x0, dy = y - r.y0, t = angle - r.a0;

    // Wall panels: the second half of the run stands W from the first.
    int32_t half = INT_MAX;
    float spacing = 0.0f;
    if (ElemCodeIs(r.e0, "BCH1", 4) && W > 1) {
        half = CountColisElemCode(p, "BCH1") / 2;
        float measured = 0.0f;
        MeasureBlocBCH1(p, measured);
        spacing = static_cast<float>(W) - measured;
    }
    const float acrossX = -std::sin(r.a0), acrossY = std::cos(r.a0);
    float shift = 0.0f, run = 0.0f;
    bool recorded = false;
    float rx = 0.0f, ry = 0.0f;
    int32_t panels = 0;
    const int32_t colour = PhaseColour();

    ElemTable& et = gElemTable;
    TexteTable& tt = gTexteTable;
    ForMembres(
        b,
        [&](int32_t n) {
            if (ElemCodeIs(n, "BCH1", 4) && ++panels > half) shift = spacing;
            MoveElem(n, dx + shift * acrossX, dy + shift * acrossY);
            TurnElem(n, x, y, t);
            if (!ApplyVariant(b, n, W)) return;
            if (et.subKind[n] == 'M') run += static_cast<float>(GetElemSideLength(n, 1, 2));
            if (et.subKind[n] == 'M' || et.subKind[n] == 'A') {
                GetElemVertex(rx, ry, 3, n);
                recorded = true;
            }
            // A diagonal brace runs to the last panel or accessory before it.
            if (ElemCodeIs(n, "DIAG", 4) && recorded && et.vertexCount[n] >= 4)
                et.x[n][4] = rx, et.y[n][4] = ry;
            if (!ElemCodeIs(n, "PER", 3)) et.colour[n] = colour;
            DrawElemThroughHook(n);
        },
        [&](int32_t n) {
            int32_t& status = tt.status[n];
            const bool numc = TexteCodeIs(n, "NUMC", 4);
            // Numbering labels carry 10 more than the other members.
            if (numc && (status < 10 || (status >= 101 && status <= 109))) status += 10;
            int32_t& view = tt.view[n];
            view = std::abs(view);
            if (!numc && status >= 101 && status <= 499) status -= 100;
            if (numc && (view == vue || view == 0)) Show(status);
            tt.x[n] += dx + shift * acrossX, tt.y[n] += dy + shift * acrossY;
            TurnPoint(x, y, t, tt.x[n], tt.y[n]);
            float real = static_cast<float>(tt.angle[n]);
            if (view != vue) {
                const float own = IsVueNumber(view) ? gColisTable.placeAngle[view][p] : 0.0f;
                real += (angle - own) * 180.0f / Pi();
            }
            tt.angleReal[n] = real;
            if (numc) tt.angle[n] = 0;
            DrawTexteThroughHook(n);
        },
        [&](int32_t n) {
            float ex = 0.0f, ey = 0.0f;
            GetElemVertex(ex, ey, 1, r.e0);
            const bool moved = MoveTurnCote(n, dx, dy, ex, ey, t, [vue](int32_t d, CoteRecord& c) {
                if (c.status >= 101 && c.status <= 500 && (c.view == vue || c.view == 0)) {
                    c.status -= 100;
                    PutCote(d);
                }
            });
            if (moved) DrawCoteThroughHook(n);
        });
    x += run * std::cos(angle);
    y += run * std::sin(angle);
}

}  // namespace

void PlaceBloc(int32_t b, float x, float y, float angle, int32_t draw)
{
    Reference r;
    if (!GetReference(b, r)) return;
    const float dx = x - r.x0, dy = y - r.y0, t = angle - r.a0;
    const bool equipment = GetBlocGamme(b) > 0.0f || GetBlocPieceClass(b) > 0.0f;
    const int32_t colour = PhaseColour();
    const CoteRecord saved = gCoteBlock.current;
    ElemTable& et = gElemTable;
    TexteTable& tt = gTexteTable;
    ForMembres(
        b,
        [&](int32_t n) {
            MoveElem(n, dx, dy);
            TurnElem(n, x, y, t);
            if (et.status[n] > 100) et.status[n] -= 100;
            if (equipment) {
                et.colour[n] = colour;
                if (et.hatch[n] > 0) et.hatch[n] = colour;
            }
            if (draw == 1) DrawElemThroughHook(n);
        },
        [&](int32_t n) {
            if (tt.status[n] > 100) tt.status[n] -= 100;
            tt.x[n] += dx, tt.y[n] += dy;
            TurnPoint(x, y, t, tt.x[n], tt.y[n]);
            tt.view[n] = 0;
            if (draw == 1) DrawTexteThroughHook(n);
        },
        [&](int32_t n) {
            const bool moved = MoveTurnCote(n, dx, dy, x, y, t, [](int32_t, CoteRecord& c) {
                if (c.status > 100) c.status -= 100;
            });
            if (moved && draw == 1) DrawCoteThroughHook(n);
        });
    gCoteBlock.current = saved;
}

void PlaceBlocMateriel(int32_t p, float& x, float& y, float angle, int32_t nodraw)
{
    const int32_t b = ColisBlocChecked(p);
    Reference r;
    if (b == 0 || !GetReference(b, r)) return;
    std::optional<HookDrawingPause> quiet;
    if (nodraw == 1) quiet.emplace();
    const int32_t e0 = r.e0;
    int32_t done = 1;
    if (ElemCodeIs(e0, "P2M1", 4)) {
        PlaceP2M1(p, x, y, angle);
    } else if (ElemCodeIs(e0, "PR20", 4)) {
        PlaceConsolePR20(p, x, y, angle, done);
    } else if (ElemCodeIs(e0, "CP3E", 4) || ElemCodeIs(e0, "CP3M", 4)) {
        PlaceConsoleCP3(p, x, y, angle, done);
    } else if (ElemCodeIs(e0, "CPHL", 4)) {
        PlaceConsoleCPH(p, x, y, angle);
    } else if (ElemCodeIs(e0, "PPFL", 4)) {
        PlacePlateformePPF(p, x, y, angle);
    } else if (ElemCodeIs(e0, "SCSA", 4)) {
        PlaceSCS(p, x, y, angle, done);
    } else {
        done = 0;
    }
    if (done == 1) return;
    const CoteRecord saved = gCoteBlock.current;
    PlaceColisMembres(p, b, r, x, y, angle);
    gCoteBlock.current = saved;
}

void PlaceP2M1(int32_t p, float x, float y, float angle)
{
    const int32_t b = ColisBlocChecked(p);
    Reference r;
    if (b == 0 || !GetReference(b, r)) return;
    const int32_t vue = CurrentVue();
    const auto lx = static_cast<float>(GetBlocPlane(b, 2, vue));
    const auto ly = static_cast<float>(GetBlocPlane(b, 3, vue));
    float ox = 0.0f, oy = 0.0f;
    GetBlocP2M1Offset(p, ox, oy);
    // The shifts of the four corner panels in the block's own frame: each
    // corner is brought to the post's side lengths in the view on show.
    float sx[4] = {}, sy[4] = {};
    int32_t corner = 0;  // corner panels met
    int32_t last = 0;    // the shift of the last corner panel met
    const float d0 = std::cos(std::atan(1390.0f / 1580.0f));
    const int32_t colour = PhaseColour();
    ElemTable& et = gElemTable;
    TexteTable& tt = gTexteTable;
    ForMembres(
        b,
        [&](int32_t n) {
            int32_t s = last;
            const bool panel = ElemCodeIs(n, "P2M1", 4);
            if (panel) {
                if (corner == 1) sx[1] = ox - lx, sy[1] = 0.0f;
                if (corner == 2) sx[2] = ox - lx, sy[2] = oy - ly;
                if (corner == 3) sx[3] = 0.0f, sy[3] = oy - ly;
                s = last = std::min(corner, 3);
            }
            const bool tie = ElemCodeIs(n, "P2G", 3);
            const char which = et.code[n][3];
            if (tie && which >= '1' && which <= '4') s = which - '1';
            TurnElem(n, r.x0, r.y0, -r.a0);
            if (tie && et.vertexCount[n] >= 4) {
                const float l = (which == '1' || which == '3') ? lx : ly;
                const float d = d0 * (l - 100.0f) + 2062.0f;
                float x1, y1, x2, y2;
                GetElemVertex(x1, y1, 1, n);
                GetElemVertex(x2, y2, 2, n);
                const float len = GetDistance(x1, y1, x2, y2);
                if (len > 0.0f) {
                    const float ux = (x2 - x1) / len, uy = (y2 - y1) / len;
                    et.x[n][2] = x1 + d * ux, et.y[n][2] = y1 + d * uy;
                    et.x[n][3] = et.x[n][4] + d * ux, et.y[n][3] = et.y[n][4] + d * uy;
                }
            }
            MoveElem(n, x - r.x0 - sx[s], y - r.y0 - sy[s]);
            TurnElem(n, x, y, angle);
            if (et.status[n] > 100) et.status[n] -= 100;
            et.colour[n] = colour;
            DrawElemThroughHook(n);
            if (panel) ++corner;
        },
        [&](int32_t n) {
            if (TexteCodeIs(n, "NUMC", 4)) {
                tt.view[n] = std::abs(tt.view[n]);
                if (tt.status[n] >= 101 && tt.status[n] <= 499) tt.status[n] -= 100;
            }
            // Texts turn with the panels: by the change of the block's direction.
            tt.x[n] += x - r.x0, tt.y[n] += y - r.y0;
            TurnPoint(x, y, angle - r.a0, tt.x[n], tt.y[n]);
            tt.angleReal[n] = angle * 180.0f / Pi();
            DrawTexteThroughHook(n);
        },
        [](int32_t) {});
}

void PlaceConsoleCP3(int32_t p, float x, float y, float angle, int32_t& done)
{
    done = 0;
    const int32_t b = ColisBlocChecked(p);
    ConsoleWords w;
    if (b == 0 || gColisTable.generated[p] == 0 || !GetConsoleWords(b, w)) return;
    GetTailleTextesCP3(b);
    GenConsoleCP3(x, y, w.length, angle, w.n, w.pos, w.Word(3), w.Word(4), p, w.code, w.Word(1), 0);
    done = 1;
}

void PlaceConsolePR20(int32_t p, float x, float y, float angle, int32_t& done)
{
    done = 0;
    const int32_t b = ColisBlocChecked(p);
    ConsoleWords w;
    if (b == 0 || !GetConsoleWords(b, w)) return;
    GetConsoleCP3Param(b);
    BuildConsoleCP3(x, y, w.length, angle, w.n, w.pos, w.Word(3), w.Word(5), w.Word(4), w.Word(12), p, w.code,
                    w.Word(1), 0);
    done = 1;
}

void PlaceConsoleCPH(int32_t p, float x, float y, float angle)
{
    RebuildAt(p, x, y, angle, GetConsoleCPHParam, gConsoleCPHParam,
              [p](int32_t b) { GenConsoleCPH(p, b, 0); });
}

void PlacePlateformePPF(int32_t p, float x, float y, float angle)
{
    RebuildAt(p, x, y, angle, GetPlateformePPFParam, gPlateformePPFParam,
              [p](int32_t b) { BuildPlateformePPF(p, b); });
}

void PlaceSCS(int32_t p, float x, float y, float angle, int32_t& done)
{
    const bool generated = IsColisSlot(p) && gColisTable.generated[p] != 0;
    done = generated && RebuildAt(p, x, y, angle, GetSCSParam, gSCSParam, [p](int32_t b) { BuildSCS(p, b); });
}

void PlaceEtaiPRM(int32_t p, float x, float y, float angle)
{
    RebuildAt(p, x, y, angle, GetEtaiPRMParam, gEtaiPRMParam, [p](int32_t) { BuildEtaiPRM(p); });
}

void AjusteCOMP(int32_t e)
{
    if (!IsElemSlot(e) || e > gElemTable.count || gElemTable.vertexCount[e] < 4) return;
    float m1x, m1y, m2x, m2y;
    GetElemVertexMidpoint(1, e, 2, e, m1x, m1y);
    GetElemVertexMidpoint(3, e, 4, e, m2x, m2y);
    const float a = GetVectorAngle(m2y - m1y, m2x - m1x);
    const float ux = std::cos(a), uy = std::sin(a);
    const float ax1 = m1x - 1000.0f * ux, ay1 = m1y - 1000.0f * uy;
    const float ax2 = m2x + 1000.0f * ux, ay2 = m2y + 1000.0f * uy;

    // The first two wall panels whose first edge the axis crosses.
    float cx[2] = {}, cy[2] = {};
    int32_t found = 0;
    const int32_t count = std::clamp(gElemTable.count, 0, kMaxElems);
    for (int32_t n = 1; n <= count && found < 2; ++n) {
        if (!ElemCodeIs(n, "BCH1", 4)) continue;
        float x1, y1, x2, y2;
        GetElemVertex(x1, y1, 1, n);
        GetElemVertex(x2, y2, 2, n);
        int32_t flag = 0;
        float px = 0.0f, py = 0.0f;
        IntersectSegments(x1, y1, x2, y2, ax1, ay1, ax2, ay2, flag, px, py);
        if (flag != 1) continue;
        cx[found] = px, cy[found] = py;
        ++found;
    }
    if (found < 2) return;

    ElemTable& t = gElemTable;
    auto put = [&](int32_t i, int32_t end, float u, float v) {
        t.x[e][i] = cx[end] + u * ux - v * uy;
        t.y[e][i] = cy[end] + u * uy + v * ux;
    };
    put(1, 0, -250.0f, 30.0f);
    put(2, 0, -250.0f, -30.0f);
    put(3, 1, 250.0f, -30.0f);
    put(4, 1, 250.0f, 30.0f);
    if (t.vertexCount[e] >= 5) t.x[e][5] = t.x[e][1], t.y[e][5] = t.y[e][1], t.z[e][5] = t.z[e][1];
}

}  // namespace korvane
