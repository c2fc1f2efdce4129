// Calque selection and the calque combo's contents.
#include "korvane/shell/calque_choice.h"

#include <algorithm>
#include <cstring>

#include "korvane/accessories/copy_move.h"
#include "korvane/base/calques.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/base/vues.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/extents.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/queries.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/paper_format.h"

namespace korvane {

void SelectCalque(int32_t cur, int32_t next, int32_t phasedRequest)
{
    // Calque numbers outside 0 to kMaxCalques-1 change nothing.
    if (cur < 0 || cur >= kMaxCalques || next < 0 || next >= kMaxCalques) return;
    CalqueTable& t = gCalqueTable;
    // The tables are indexed from 1, so calque 0 is row 1; c and n are the rows of the calque left
    // and the one chosen.
    const int32_t c = cur + 1;
    const int32_t n = next + 1;
    // A calque never set up takes the scale and view origin of row 1 (calque 0), and likewise its
    // paper format and title block type.
    if (t.scale[n] == static_cast<float>(kCalqueUnset)) {
        t.scale[n] = t.scale[1];
        gVueTable.originX[n] = gVueTable.originX[1];
        gVueTable.originY[n] = gVueTable.originY[1];
    }
    if (t.paperFormat[n] == kCalqueUnset) t.paperFormat[n] = t.paperFormat[1];
    if (t.titleBlockType[n] == kCalqueUnset) t.titleBlockType[n] = t.titleBlockType[1];

    // When leaving another calque, its settings are stored from the plan and its origin becomes
    // the structure's lower-left corner. Each concrete element and text is then moved by the gap
    // to the new origin, unless that origin is 0,0. For example, leaving with xmin 100 for an
    // origin at 250 moves them by 150 in x.
    if (n != c) {
        t.scale[c] = gPlanSettings.currentScale;
        t.paperFormat[c] = gPlanSettings.paperFormat;
        t.titleBlockType[c] = gPlanSettings.titleBlockType;
        float xmin, ymin, xmax, ymax;
        GetStructureExtents(xmin, ymin, xmax, ymax);
        gVueTable.originX[c] = xmin;
        gVueTable.originY[c] = ymin;
        float dx = 0.0f, dy = 0.0f;
        if (gVueTable.originX[n] != 0.0f || gVueTable.originY[n] != 0.0f) {
            dx = gVueTable.originX[n] - gVueTable.originX[c];
            dy = gVueTable.originY[n] - gVueTable.originY[c];
        }
        int32_t elems = std::clamp(gElemTable.count, 0, kMaxElems);
        for (int32_t e = 1; e <= elems; ++e)
            if (IsBetonObjet(kObjetElem, e) == 1) CopyElem(e, e, dx, dy);
        int32_t textes = std::clamp(gTexteTable.count, 0, kMaxTextes);
        for (int32_t k = 1; k <= textes; ++k)
            if (IsBetonObjet(kObjetTexte, k) == 1) CopyTexte(k, k, dx, dy);
    }

    gPlanSettings.currentScale = t.scale[n];
    gPlanSettings.currentScaleCopy = t.scale[n];
    gPlanSettings.paperFormat = t.paperFormat[n];
    // Plan kinds 2 and 3 keep their title block, cartouche fields and phased flag.
    if (gPlanIdentity.planKind != 2 && gPlanIdentity.planKind != 3) {
        gPlanSettings.titleBlockType = t.titleBlockType[n];
        std::memcpy(gCartoucheFields.designation1, t.title1[n], 40);
        std::memcpy(gCartoucheFields.designation2, t.title2[n], 40);
        std::memcpy(gCartoucheFields.code2, t.code2[n], 2);
        gPlanSettings.titleBlockOption = t.titleOption[n];
        // A request of -1 lets the calque decide: phased display only for calque 2.
        gPlanFlags.phasedDisplay = phasedRequest == -1 ? (next == 2 ? 1 : 0) : phasedRequest;
    }
    gCurrentCalque.current = next;
    SetFormat(gPlanSettings.paperFormat);
}

void CountCalques(int32_t& count)
{
    // Counts the calques not marked unlisted; while the three-calque word is set, the count is at
    // least 3.
    int32_t listed = 0;
    int32_t calques = std::clamp(gCalqueTable.count, 0, kMaxCalques);
    for (int32_t i = 1; i <= calques; ++i)
        if (gCalqueTable.unlisted[i] == 0) ++listed;
    if (gPlanState.word[kPlanStateTroisCalques] != 0 && listed < 3) listed = 3;
    count = listed;
}

std::vector<CalqueComboItem> CalqueComboItems(int32_t& selected)
{
    std::vector<CalqueComboItem> items;
    selected = -1;
    // In any viewer mode other than 0 no calque is listed, so the combo shows only "--".
    const int32_t calques = GetViewerMode() == 0 ? std::clamp(gCalqueTable.count, 0, kMaxCalques) : 0;
    for (int32_t i = 0; i < calques; ++i) {
        if (gCalqueTable.unlisted[i + 1] != 0) continue;
        const char* name = gCalqueTable.name[i + 1];
        items.push_back(
            {std::string(name, static_cast<size_t>(GetLongueurChamp(name, kCalqueNameChars))), i});
        if (i == gCurrentCalque.current) selected = static_cast<int32_t>(items.size()) - 1;
    }
    if (items.empty()) items.push_back({"--", -1});
    if (selected < 0) selected = 0;
    return items;
}

bool IsListedCalque(int32_t data)
{
    int32_t selected = 0;
    const std::vector<CalqueComboItem> items = CalqueComboItems(selected);
    // The -1 of the "--" line never counts as listed.
    return data != -1 && std::any_of(items.begin(), items.end(),
                                     [data](const CalqueComboItem& item) { return item.data == data; });
}

}  // namespace korvane
