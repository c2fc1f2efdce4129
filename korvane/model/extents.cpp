// Drawing extents.
#include "korvane/model/extents.h"

#include <algorithm>

#include "korvane/model/elem_table.h"

namespace korvane {

void GetStructureExtents(float& xmin, float& ymin, float& xmax, float& ymax)
{
    xmin = ymin = 1.0e6f;
    xmax = ymax = -1.0e6f;
    int32_t count = std::clamp(gElemTable.count, 0, kMaxElems);
    for (int32_t e = 1; e <= count; ++e) {
        int32_t s = gElemTable.status[e];
        if (s < 1 || s > 9) continue;
        if (!(ElemCodeIs(e, "MUR", 3) || ElemCodeIs(e, "DAL", 3) || ElemCodeIs(e, "POTO", 4) ||
              ElemCodeIs(e, "OUVM", 4) || ElemCodeIs(e, "OUVD", 4) || ElemCodeIs(e, "POUT", 4)))
            continue;
        int32_t n = std::clamp(gElemTable.vertexCount[e], 0, kMaxElemVertices);
        for (int32_t i = 1; i <= n; ++i) {
            int32_t k = gElemTable.kind[e][i];
            if (k == 3 || k == 4) continue;
            xmin = std::min(xmin, gElemTable.x[e][i]);
            ymin = std::min(ymin, gElemTable.y[e][i]);
            xmax = std::max(xmax, gElemTable.x[e][i]);
            ymax = std::max(ymax, gElemTable.y[e][i]);
        }
    }
}

}  // namespace korvane
