// The equipment of a view put in place.
#include "korvane/plan/vue_materiel.h"

#include <algorithm>

#include "korvane/accessories/equipment_placement.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/queries.h"

namespace korvane {

namespace {

// Puts the packages and free blocks of view v in place while v is the view on
// show, so that what the re-placement makes or draws belongs to v and its phase.
void PlaceVueMateriel(int32_t v, int32_t mode, int32_t saved)
{
    // The view on show may be a calque (0): its origin and presence words are those of entry 0.
    const bool bring = mode == -1;
    const bool savedInTables = saved >= 0 && saved <= kMaxVues;
    float dx = 0.0f, dy = 0.0f;
    if (bring && savedInTables) {
        dx = gVueTable.originX[saved] - gVueTable.originX[v];
        dy = gVueTable.originY[saved] - gVueTable.originY[v];
    }
    gCurrentCalque.current = v;

    ColisTable& ct = gColisTable;
    BlocTable& bt = gBlocTable;
    auto presentInSaved = [&](int32_t p) { return savedInTables && ct.presence[saved][p] != 0; };
    const int32_t colis = std::clamp(ct.count, 0, kMaxColis);
    for (int32_t p = 1; p <= colis; ++p) {
        if (ct.presence[v][p] == 0 || (bring && presentInSaved(p))) continue;
        // Copies: the re-placement advances its point, the stored placement stays.
        float x = ct.placeX[v][p] + dx, y = ct.placeY[v][p] + dy;
        PlaceBlocMateriel(p, x, y, ct.placeAngle[v][p], 1);
        if (bring && IsBlocSlot(ct.block[p])) bt.word[ct.block[p]] = v;
    }

    const int32_t blocs = std::clamp(bt.count, 0, kMaxBlocs);
    for (int32_t b = 1; b <= blocs; ++b) {
        if (FindColisOfBloc(b) != 0.0f || bt.plane[b][1][v] == 0) continue;
        if (bring && savedInTables && bt.plane[b][1][saved] != 0) continue;
        PlaceBloc(b, GetBlocExtra(b, 1, v) + dx, GetBlocExtra(b, 2, v) + dy, GetBlocExtra(b, 3, v), 0);
        if (bring) bt.word[b] = v;
    }
}

}  // namespace

void DrawVueMateriel(int32_t v, int32_t mode)
{
    const bool any = gBlocTable.count > 0 || gColisTable.count > 0;
    if (IsVueNumber(v) && any && GetViewerMode() > 0 && (mode != -1 || gCurrentCalque.phase[v] > 0)) {
        const int32_t saved = gCurrentCalque.current;
        const int32_t savedPhase = PhaseCourante();
        PhaseCourante() = gCurrentCalque.phase[v];
        PlaceVueMateriel(v, mode, saved);
        gCurrentCalque.current = saved;
        PhaseCourante() = savedPhase;
    }
    RefreshPlan();
}

}  // namespace korvane
