// Copy, turn, repeat and move of plan objects.
#include "korvane/accessories/copy_move.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "korvane/base/cote_record.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/image_store.h"
#include "korvane/base/point_input.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"
#include "korvane/model/queries.h"
#include "korvane/model/texte_table.h"

namespace korvane {

namespace {

// Copies every per-element field of n into p, vertices moved by (dx, dy, dz);
// the per-view words of views 1..view count when withVues.
void CopyElemFields(int32_t n, int32_t p, float dx, float dy, float dz, bool withVues)
{
    // Both slots must be valid element slots; otherwise nothing is copied.
    if (!IsElemSlot(n) || !IsElemSlot(p)) return;
    ElemTable& t = gElemTable;
    int32_t count = std::clamp(t.vertexCount[n], 0, kMaxElemVertices);
    t.vertexCount[p] = count;
    t.lineType[p] = t.lineType[n];
    t.phase[p] = t.phase[n];
    t.width[p] = t.width[n];
    t.colour[p] = t.colour[n];
    t.status[p] = t.status[n];
    t.hatch[p] = t.hatch[n];
    // memmove also copes with n equal to p.
    std::memmove(t.code[p], t.code[n], 4);
    t.subKind[p] = t.subKind[n];
    t.value[p] = t.value[n];
    t.view[p] = t.view[n];
    std::memmove(t.params[p], t.params[n], sizeof t.params[n]);
    // Source aliases the same table, so with n equal to p each vertex is shifted in place.
    const ElemTable& source = t;
    t.x[p].Reserve(count);
    for (int32_t i = 1; i <= count; ++i) {
        t.x[p][i] = source.x[n][i] + dx;
        t.y[p][i] = source.y[n][i] + dy;
        t.z[p][i] = source.z[n][i] + dz;
        t.kind[p][i] = source.kind[n][i];
        t.flag[p][i] = source.flag[n][i];
    }
    if (withVues) {
        // Per-view words are copied for views 1 to the layer's view count, clamped to kMaxVues.
        int32_t vues = std::clamp(gCurrentCalque.vueCount, 0, kMaxVues);
        for (int32_t v = 1; v <= vues; ++v) SetElemVueWord(p, v, source.vueWord[n][v]);
    }
}

// Whole degrees of an angle in radians, truncated.
int32_t WholeDegrees(float a)
{
    // Truncation toward the integer part: an angle just under π/2 gives 89, not 90.
    return TruncateReal(a * 180.0f / Pi());
}

// Level counts the nesting of sub-blocks; below level 4 a sub-block is repeated through recursion,
// and deeper ones are skipped.
void RepeatBlocLevel(int32_t b, int32_t count, float dx, float dy, float a, int32_t level)
{
    if (!IsBlocSlot(b)) return;
    int32_t m = std::clamp(gBlocTable.memberCount[b], 0, kMaxBlocMembres);
    if (m == 0) return;
    // The source members, read before any copy can reuse the source block when the table is full.
    std::vector<std::pair<int32_t, int32_t>> members;
    for (int32_t k = 1; k <= m; ++k)
        members.emplace_back(gBlocTable.memberKind[b][k], gBlocTable.memberIndex[b][k]);
    for (int32_t k = 1; k <= count; ++k) {
        // Copy k is shifted by k steps, so the first copy is one step from the source.
        float sx = static_cast<float>(k) * dx;
        float sy = static_cast<float>(k) * dy;
        NewBloc();
        // NewBloc appends, so the new block is the table's last one.
        int32_t nb = gBlocTable.count;
        for (const auto& [kind, index] : members) {
            if (kind == kMembreElem) {
                float px, py;
                // Each element copy is shifted, then turned about the source element's first
                // vertex as it was before the shift.
                GetElemVertex(px, py, 1, index);
                int32_t slot = NextElemSlot();
                CopyElemRotation(index, slot, px, py, sx, sy, a);
                AddBlocElem(nb, slot);
            } else if (kind == kMembreTexte) {
                float px, py;
                GetTextePosition(px, py, index);
                int32_t slot = NextTexteSlot();
                CopyTexteRotation(index, slot, px, py, sx, sy, a);
                AddBlocTexte(nb, slot);
            } else if (kind == kMembreCote) {
                // GetCote loads the dimension into gCoteBlock.current; its point 0 is the pivot.
                GetCote(index);
                float px = gCoteBlock.current.x[0];
                float py = gCoteBlock.current.y[0];
                // The new dimension takes the incremented count as its index.
                IncCoteCount();
                CopyCoteRotation(index, gCoteBlock.count, px, py, sx, sy, a);
                AddBlocCote(nb, gCoteBlock.count);
            } else if (kind == kMembreBloc && level < 4) {
                // Records the index the recursive call's NewBloc is expected to take (capped at
                // kMaxBlocs). That call makes one copy shifted by this copy's full offset.
                AddBlocSousBloc(nb, std::min(gBlocTable.count + 1, kMaxBlocs));
                RepeatBlocLevel(index, 1, sx, sy, a, level + 1);
            }
        }
    }
}

// Status filters of the plan move: true when the object stays where it is.
bool LeftInPlace(int32_t status, int32_t mode)
{
    // Statuses 101..109 never move; mode 1 also holds back statuses above 200.
    return (mode == 1 && status > 200) || (status >= 101 && status <= 109);
}

}  // namespace

// Turns every vertex of element p by a about (x0, y0).
void TurnElem(int32_t p, float x0, float y0, float a)
{
    if (!IsElemSlot(p)) return;
    ElemTable& t = gElemTable;
    int32_t count = std::clamp(t.vertexCount[p], 0, kMaxElemVertices);
    // The offset from the pivot is rotated and written back over the vertex.
    for (int32_t i = 1; i <= count; ++i)
        RotatePoint(x0, y0, t.x[p][i] - x0, t.y[p][i] - y0, a, t.x[p][i], t.y[p][i]);
}

void CopyElem(int32_t n, int32_t p, float dx, float dy)
{
    CopyElemFields(n, p, dx, dy, 0.0f, true);
}

void CopyTexte(int32_t n, int32_t p, float dx, float dy)
{
    CopyTexteSlot(n, p);
    // The shift is applied to the copy after CopyTexteSlot has filled it.
    MoveTexte(p, dx, dy);
}

void CopyCote(int32_t n, int32_t q, float dx, float dy, int32_t detach)
{
    // Dimension numbers below 1 are ignored.
    if (n <= 0 || q <= 0) return;
    GetCote(n);
    CoteRecord& c = gCoteBlock.current;
    // A kind 11 dimension keeps its point 0 fixed; points 1..3 always move.
    if (c.kind != 11) {
        c.x[0] += dx;
        c.y[0] += dy;
    }
    for (int k = 1; k < 4; ++k) {
        c.x[k] += dx;
        c.y[k] += dy;
    }
    if (detach != 0) c.attach1Elem = c.attach2Elem = 0;
    PutCote(q);
}

void CopyElemRotation(int32_t n, int32_t p, float x0, float y0, float dx, float dy, float a)
{
    CopyElemFields(n, p, dx, dy, 0.0f, false);
    // Unlike CopyElem, per-view words are not copied.
    TurnElem(p, x0, y0, a);
}

void CopyElem3D(int32_t n, int32_t p, float dx, float dy, float dz)
{
    CopyElemFields(n, p, dx, dy, dz, true);
}

void CopyElemRotationPropre(int32_t n, int32_t p, float dx, float dy, float a)
{
    CopyElemFields(n, p, dx, dy, 0.0f, false);
    if (!IsElemSlot(p)) return;
    // Turned about the copy's own first vertex, after the shift.
    TurnElem(p, gElemTable.x[p][1], gElemTable.y[p][1], a);
}

void CopyTexteRotation(int32_t n, int32_t p, float x0, float y0, float dx, float dy, float a)
{
    if (!IsTexteSlot(n) || !IsTexteSlot(p)) return;
    TexteTable& t = gTexteTable;
    // Position and angle are read from n before CopyTexteSlot can overwrite them.
    float x = t.x[n] + dx;
    float y = t.y[n] + dy;
    int32_t angle = t.angle[n];
    CopyTexteSlot(n, p);
    PlaceTexte(x0, y0, x - x0, y - y0, a, p);
    // New angle is the source angle plus the turn in whole degrees: π/4 on a text at 10 gives 55.
    t.angle[p] = WholeDegrees(a) + angle;
}

void CopyCoteRotation(int32_t n, int32_t q, float x0, float y0, float dx, float dy, float a)
{
    if (n <= 0 || q <= 0) return;
    // Writes a shifted, detached copy into q and leaves it in gCoteBlock.current; all four points,
    // point 0 included, are then turned and written again.
    CopyCote(n, q, dx, dy, 1);
    CoteRecord& c = gCoteBlock.current;
    for (int k = 0; k < 4; ++k) RotatePoint(x0, y0, c.x[k] - x0, c.y[k] - y0, a, c.x[k], c.y[k]);
    PutCote(q);
}

void RepeatBloc(int32_t b, int32_t count, float dx, float dy, float a)
{
    RepeatBlocLevel(b, count, dx, dy, a, 1);
}

namespace {

// A point of the plan, given to the snap hook.
bool AskPlanPoint(int32_t shape, float& x, float& y)
{
    // A false request ends the designation.
    if (!RequestPlanPoint(shape, x, y)) return false;
    const float point[2] = {x, y};
    float snapped[2] = {x, y};
    int32_t found = 0;
    SnapPointHook(nullptr, point, snapped, found);
    // The snapped point replaces the picked one only when the hook reports a find.
    if (found != 0) x = snapped[0], y = snapped[1];
    return true;
}

// The shift from a point before the move to a point after it, with a line from
// the first to the cursor while the second is asked.
bool DesignateShift(float& dx, float& dy)
{
    ShowMessageMuet("Designez le point avant deplacement....", "Select the point before move....");
    float x1 = 0.0f, y1 = 0.0f, step = 0.0f;
    // The first point starts from the plan centre.
    GetPlanCentrePas(x1, y1, step);
    if (!AskPlanPoint(2, x1, y1)) return false;
    ShowMessageMuet("Designez le point apres deplacement....", "Select the point after move....");
    float x2 = x1, y2 = y1;
    if (!AskPlanPoint(4, x2, y2)) return false;
    dx = x2 - x1;
    dy = y2 - y1;
    // A non-finite shift is treated like a cancel.
    return std::isfinite(dx) && std::isfinite(dy);
}

}  // namespace

void MovePlan(float dx, float dy, int32_t mode)
{
    int32_t elems = std::clamp(gElemTable.count, 0, kMaxElems);
    int32_t textes = std::clamp(gTexteTable.count, 0, kMaxTextes);
    int32_t cotes = std::clamp(gCoteBlock.count, 0, kMaxCotes);
    // The picture count has only a lower bound.
    int32_t images = std::max(gImageArea.count, 0);
    if (elems + textes + cotes + images <= 0) {
        ShowMessageMuet("## Rien a translater...", "## Nothing to move...");
        return;
    }
    const int32_t view = CurrentVue();
    if (dx == 0.0f && dy == 0.0f) {
        // The user designates the shift; a cancel leaves the plan as it is, not redrawn.
        if (!DesignateShift(dx, dy)) return;
        for (int32_t n = 1; n <= images; ++n) {
            GetImage(n);
            const ImageRecord& image = gImageArea.current;
            // Only pictures with state 1..100 on the current view move, and only when the shift is
            // designated.
            if (image.state >= 1 && image.state <= 100 && image.calque == view) MoveImageZone(n, dx, dy);
        }
    }
    // While a cell or phase of a proposal is on show every view's objects move.
    const bool cellOnShow = gPlanIdentity.proposalNumber != 0;

    for (int32_t t = 1; t <= textes; ++t) {
        int32_t status = gTexteTable.status[t];
        // Texts with status 5 are never moved.
        if (status == 5 || LeftInPlace(status, mode)) continue;
        // Objects for which IsBetonObjet reports 1 move whatever their view.
        if (gTexteTable.view[t] == view || cellOnShow || IsBetonObjet(kObjetTexte, t) == 1)
            MoveTexte(t, dx, dy);
    }
    for (int32_t d = 1; d <= cotes; ++d) {
        GetCote(d);
        CoteRecord& c = gCoteBlock.current;
        if (LeftInPlace(c.status, mode)) continue;
        if (c.view != view && !cellOnShow) continue;
        // For kind 11 only point 1 is shifted and written back; the others go through MoveCote.
        if (c.kind == 11) {
            c.x[1] += dx;
            c.y[1] += dy;
            PutCote(d);
        } else {
            MoveCote(d, dx, dy);
        }
    }
    for (int32_t e = 1; e <= elems; ++e) {
        if (LeftInPlace(gElemTable.status[e], mode)) continue;
        if (gElemTable.view[e] == view || cellOnShow || IsBetonObjet(kObjetElem, e) == 1) MoveElem(e, dx, dy);
    }
    // Text zones are moved only when the plan has at least one element.
    if (elems >= 1) MoveZonesTexte(dx, dy);
    RefreshPlan();
}

}  // namespace korvane
