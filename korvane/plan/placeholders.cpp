// These bodies wait for their real routines: each goes when the routine that
// its header declares is written, and this file goes with the last of them.
#include <algorithm>

#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/motif_outlines.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/plan/stored_drawings.h"
#include "korvane/plan/vue_materiel.h"
#include "korvane/shell/base/cote_store.h"

namespace korvane {

// Until the symbol records can be read: no motif file is of the symbol layout
// (such a file is then tried as the binary layout, whose header it fails).
bool ReadMotifSymbolLayout(const std::string& /*path*/, MotifPoints& /*motif*/, float& /*value1*/,
                           float& /*value2*/, int32_t& /*ok*/)
{
    return false;
}

// The packages of a view are not re-placed yet: they show where the dressing put them.
void DrawVueMateriel(int32_t /*v*/, int32_t /*mode*/) {}

}  // namespace korvane
