// The plan drawing's part of the motif reader, registered with the drawing layer.
#include "korvane/plan/motif_outlines.h"

#include <algorithm>

#include "korvane/model/elem_table.h"
#include "korvane/plan/elem_outlines.h"

namespace korvane {

void GetMotifElemOutline(const MotifElem& elem, std::vector<float>& x, std::vector<float>& y,
                         std::vector<int32_t>& kind)
{
    const bool curved =
        std::any_of(elem.kind.begin(), elem.kind.end(), [](int32_t k) { return k >= kVertexCircle; });
    if (!curved) {
        x = elem.x, y = elem.y, kind = elem.kind;
        return;
    }
    ElemPointList in, out;
    const size_t n = std::min({elem.x.size(), elem.y.size(), elem.kind.size(), elem.flag.size()});
    for (size_t i = 0; i < n; ++i) in.Add(elem.x[i], elem.y[i], elem.kind[i], elem.flag[i]);
    FlattenVertexList(in, out);
    x = std::move(out.x), y = std::move(out.y), kind = std::move(out.kind);
}

namespace {

[[maybe_unused]] const bool gRegistered =
    (SetMotifReaderHooks(MotifReaderHooks{GetMotifElemOutline, ReadMotifSymbolLayout}), true);

}  // namespace

}  // namespace korvane
