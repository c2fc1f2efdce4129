// Panel measures of a package's block.
#include "korvane/accessories/colis_measures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"

namespace korvane {

namespace {

// The element members of package p's block in member order: only members of
// the element kind whose index names an element of the table. Empty when p or
// its block is not in use.
std::vector<int32_t> ColisElemMembers(int32_t p)
{
    std::vector<int32_t> elems;
    if (!IsColisSlot(p) || p > gColisTable.count) return elems;
    const int32_t b = gColisTable.block[p];
    if (!IsBlocSlot(b)) return elems;
    const int32_t m = std::clamp(gBlocTable.memberCount[b], 0, kMaxBlocMembres);
    for (int32_t k = 1; k <= m; ++k) {
        const int32_t e = gBlocTable.memberIndex[b][k];
        if (gBlocTable.memberKind[b][k] == kMembreElem && e >= 1 && e <= gElemTable.count) elems.push_back(e);
    }
    return elems;
}

bool IsWallPanel(int32_t e)
{
    return ElemCodeIs(e, "BCH1", 4) || ElemCodeIs(e, "COFB", 4);
}

}  // namespace

void MeasureBlocBCH1(int32_t p, float& d)
{
    d = 0.0f;
    const std::vector<int32_t> elems = ColisElemMembers(p);
    const auto count = std::count_if(elems.begin(), elems.end(), IsWallPanel);
    if (count <= 1) return;
    const int32_t n = static_cast<int32_t>(count);
    const int32_t first = *std::find_if(elems.begin(), elems.end(), IsWallPanel);

    // The end of the middle panel and the start of the one after it.
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
    int32_t k = 0;
    for (int32_t e : elems) {
        if (ElemCodeIs(e, "AN", 2)) return;
        if (!IsWallPanel(e)) continue;
        ++k;
        if (k == n / 2) GetElemVertex(ax, ay, 2, e);
        if (k == n / 2 + 1) GetElemVertex(bx, by, 1, e);
    }

    const float a0 = GetElemVertexAngle(2, first, 1, first);
    for (int32_t e : elems) {
        if (!IsWallPanel(e) || gElemTable.status[e] <= 0) continue;
        float delta = std::fabs(GetElemVertexAngle(2, e, 1, e) - a0);
        if (delta >= 6.28f) delta -= 6.28f;
        if (delta > 0.1f) {
            d = GetDistance(ax, ay, bx, by);
            return;
        }
    }
}

void GetBlocP2M1Offset(int32_t p, float& d1, float& d2)
{
    d1 = d2 = 0.0f;
    std::vector<int32_t> panels;
    for (int32_t e : ColisElemMembers(p))
        if (ElemCodeIs(e, "P2M1", 4) && panels.size() < 3) panels.push_back(e);
    if (panels.size() >= 2) d1 = GetElemVertexDistance(1, panels[0], 1, panels[1]);
    if (panels.size() >= 3) d2 = GetElemVertexDistance(1, panels[1], 1, panels[2]);
}

}  // namespace korvane
