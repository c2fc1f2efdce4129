// The plan-drawing dispatcher: the order in which the placed pictures, the
// elements (zones and roads first), the texts and the dimensions are drawn,
// which decides what lies on top in every output, and the DXF layers of texts
// and dimensions.
#include <algorithm>
#include <optional>

#include "korvane/base/cote_store.h"
#include "korvane/base/image_store.h"
#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/stroke_budget.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/queries.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/line_types.h"
#include "korvane/plan/openings.h"
#include "korvane/plan/plan_drawing.h"

namespace korvane {

namespace {

bool IsZoneOrVoie(int32_t e)
{
    return ElemCodeIs(e, "ZONE", 4) || ElemCodeIs(e, "VOIE", 4);
}

bool Shown(int32_t status)
{
    return status >= 1 && status <= 100;
}

}  // namespace

void DrawPlanObjets(int32_t kind, int32_t index)
{
    if (kind != 0 && kind != 1 && kind != 2 && kind != 3 && kind != 5) return;
    OuverturePass pass;
    // The whole plan's generated strokes are bounded together.
    std::optional<PlanStrokes> planStrokes;
    if (index == 0) planStrokes.emplace();
    // The pass runs when its kind is asked, or for kind 0 when it has objects.
    auto range = [&](int32_t passKind, int32_t count, int32_t& first, int32_t& last) {
        if (!(kind == passKind || (kind == 0 && count >= 1))) return false;
        first = index > 0 ? index : 1;
        last = index > 0 ? index : count;
        return true;
    };
    int32_t first = 0, last = 0;

    if (range(5, std::max(gImageArea.count, 0), first, last)) {
        for (int32_t i = first; i <= last; ++i)
            if (IsObjetVisible(kObjetImage, i) == 1) DrawImageZone(i);
    }

    if (range(1, std::clamp(gElemTable.count, 0, kMaxElems), first, last)) {
        if (index == 0) ResetPlumeReseau();
        for (const bool zones : {true, false}) {
            for (int32_t e = first; e <= last; ++e) {
                if (!IsElemSlot(e) || !Shown(gElemTable.status[e]) || IsZoneOrVoie(e) != zones) continue;
                DrawElem(e);
            }
        }
    }

    if (range(2, std::clamp(gTexteTable.count, 0, kMaxTextes), first, last)) {
        for (int32_t t = first; t <= last; ++t) {
            if (!IsTexteSlot(t) || !Shown(gTexteTable.status[t])) continue;
            SetDxfCalque(gTexteTable.status[t] >= 10 ? "MATERIEL" : "TEXTES");
            DrawTexte(t);
        }
    }

    if (range(3, std::clamp(gCoteBlock.count, 0, kMaxCotes), first, last)) {
        gPlanSettings.fontCode = 1;
        SetDxfCalque("COTES");
        for (int32_t d = first; d <= last; ++d) DrawCote(d);
    }
}

}  // namespace korvane
