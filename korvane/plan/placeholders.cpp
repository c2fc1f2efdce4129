// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include <algorithm>

#include "korvane/accessories/copy_move.h"
#include "korvane/graphics/offset_contours.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/elem_polyligne.h"
#include "korvane/plan/line_types.h"
#include "korvane/plan/motif_outlines.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/plan/stored_drawings.h"
#include "korvane/plan/vue_materiel.h"
#include "korvane/shell/base/cote_store.h"

namespace korvane {

// Symbolic line types are drawn as plain outlines in the element's line type,
// but for the wide lines: 1011 their two sides (the offset contour of a copy in
// a scratch slot, its width in parameter word 1), 1012 and 1013 the centre line
// too (1013 as an axis line).
void DrawElemTrait(int32_t e, int32_t code, ElemPointList& points)
{
    ElemTable& t = gElemTable;
    if (code >= 1011 && code <= 1013 && e >= 1 && e <= kMaxElems) {
        int32_t contour = kScratchElem1, mode = 0;
        float width = static_cast<float>(t.params[e][1]);
        CopyElem(e, contour, 0.0f, 0.0f);
        BuildContourDecale(contour, width, mode);
        t.status[contour] = 1, t.hatch[contour] = 0;
        DrawElem(contour);
        if (code == 1011) return;
        CopyElem(e, kScratchElem2, 0.0f, 0.0f);
        t.status[kScratchElem2] = 1, t.hatch[kScratchElem2] = 0;
        if (code == 1013) t.lineType[kScratchElem2] = 3;
        DrawElem(kScratchElem2);
        return;
    }
    DrawElemPolyligne(points, IsElemSlot(e) ? t.lineType[e] : 1);
}

// The packages of a view are not re-placed yet: they show where the dressing put them.
void DrawVueMateriel(int32_t /*v*/, int32_t /*mode*/) {}

}  // namespace korvane
