// Slot management, per-view words and lookups of the package table, and the
// reset of the views' per-view state.
#include "korvane/model/colis_table.h"

#include <algorithm>
#include <cstring>

#include "korvane/base/fixed_text.h"
#include "korvane/base/messages.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/queries.h"
#include "korvane/model/table_overflow.h"
#include "platform/memory/zero_fill.h"

namespace korvane {

ColisTable gColisTable;

namespace {

int32_t ColisCount()
{
    // Loops over packages use this clamped count, so a count written out of range cannot run past
    // the arrays.
    return std::clamp(gColisTable.count, 0, kMaxColis);
}

int32_t ColisBloc(int32_t p)
{
    // 0 both for an out-of-range package and for one with no block.
    return IsColisSlot(p) ? gColisTable.block[p] : 0;
}

}  // namespace

int32_t NextColisSlot()
{
    // RaiseSlotCount answers true when the table was already full. The count then stays at 500,
    // and the last package is reused.
    if (RaiseSlotCount(gColisTable.count, kMaxColis)) {
        ShowErrorText("Trop de colis!", 14);
        NoteTableOverflow(OverflowTable::Colis);
    }
    // Package blocks feed FindColisOfMember, so a change in the package table clears the reverse
    // block index.
    InvalidateBlocIndex();
    return gColisTable.count;
}

void NewColis()
{
    ClearColis(NextColisSlot());
}

void ClearColis(int32_t p)
{
    if (!IsColisSlot(p)) return;
    InvalidateBlocIndex();
    ColisTable& t = gColisTable;
    for (int32_t v = 1; v <= kMaxVues; ++v) {
        t.presence[v][p] = 0;
        t.variant[v][p] = 0;
    }
    t.generated[p] = 0;
    std::memset(t.text[p], ' ', kColisTextChars);
    t.block[p] = 0;
    // A new package is absent from every view except the current one, when there is a current
    // view.
    int32_t v = CurrentVue();
    if (v != 0 && IsVueNumber(v)) t.presence[v][p] = 1;
}

// The count, blocks and placements are left as they were; only the presence flags, variants,
// generated words and texts are reset.
void ClearAllColis()
{
    InvalidateBlocIndex();
    ColisTable& t = gColisTable;
    plat::ZeroFill(t.presence, sizeof t.presence);
    plat::ZeroFill(t.variant, sizeof t.variant);
    std::memset(t.generated, 0, sizeof t.generated);
    std::memset(t.text, ' ', sizeof t.text);
}

float FindColisOfBloc(int32_t b)
{
    int32_t count = ColisCount();
    for (int32_t p = 1; p <= count; ++p)
        if (gColisTable.block[p] == b) return static_cast<float>(p);
    return 0.0f;
}

void GetColisVueModeAt(int32_t p, int32_t v, int32_t& w)
{
    w = 0;
    if (p < 1 || ColisBloc(p) == 0) return;
    GetBlocVueModeAt(ColisBloc(p), v, w);
}

void SetColisVueModeAt(int32_t p, int32_t v, int32_t w)
{
    if (p < 1 || ColisBloc(p) == 0) return;
    SetBlocVueModeAt(ColisBloc(p), v, w);
}

float GetColisFamille(int32_t p)
{
    int32_t b = ColisBloc(p);
    return b == 0 ? 0.0f : GetBlocFamille(b);
}

void FindColisOfElem(int32_t e, int32_t& p)
{
    p = 0;
    int32_t b = static_cast<int32_t>(FindBlocOfElemReal(e));
    if (b == 0) return;  // an element of no block belongs to no package
    int32_t count = ColisCount();
    for (int32_t k = 1; k <= count; ++k)
        if (gColisTable.block[k] == b) p = k;
}

void FindFirstVueOfColis(int32_t p, int32_t& v)
{
    // v is left unchanged when p is out of range or no view holds the package, so the caller must
    // preset it.
    if (!IsColisSlot(p)) return;
    int32_t vues = std::clamp(gCurrentCalque.vueCount, 0, kMaxVues);
    for (int32_t k = 1; k <= vues; ++k) {
        if (gColisTable.presence[k][p] == 1) {
            v = k;
            return;
        }
    }
}

// Each live element whose code matches adds 1 in every view where it shows: through its package's
// presence in mode 0, and through plane 1 of its block otherwise. The counts are then sorted
// largest first, so they no longer follow view order; {0, 2, 1} becomes {2, 1, 0}.
void CountElemsByVue(const char* code, int32_t* counts, int32_t mode)
{
    std::fill(counts, counts + kMaxVues, 0);
    int32_t vues = std::clamp(gCurrentCalque.vueCount, 0, kMaxVues);
    int32_t elems = std::clamp(gElemTable.count, 0, kMaxElems);
    bool matched = false;
    for (int32_t e = 1; e <= elems; ++e) {
        if (gElemTable.status[e] <= 0 || !FieldEquals(gElemTable.code[e], code, 4)) continue;
        matched = true;
        if (mode == 0) {
            int32_t p;
            FindColisOfElem(e, p);
            if (p < 1) continue;
            for (int32_t v = 1; v <= vues; ++v)
                if (gColisTable.presence[v][p] == 1) ++counts[v - 1];
        } else {
            int32_t b = FindBlocOfElem(e);
            if (b < 1) continue;
            for (int32_t v = 1; v <= vues; ++v)
                if (GetBlocPlane(b, 1, v) == 1) ++counts[v - 1];
        }
    }
    if (matched) SortEntiers(counts, vues, 0);
}

void SortEntiers(int32_t* list, int32_t n, int32_t order)
{
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = i; j < n; ++j) {
            // Order 0 swaps when the earlier value is smaller, which moves the larger values to
            // the front; for example, {1, 3, 2} becomes {3, 2, 1}.
            bool swap = order == 0 ? list[i] < list[j] : list[i] > list[j];
            if (swap) std::swap(list[i], list[j]);
        }
    }
}

void ResetVues()
{
    ColisTable& c = gColisTable;
    // Rows 1 to kMaxVues lie together, so one fill clears them; row 0 is not touched.
    plat::ZeroFill(c.presence[1], sizeof c.presence[0] * kMaxVues);
    plat::ZeroFill(c.variant[1], sizeof c.variant[0] * kMaxVues);
    for (int32_t v = 1; v <= kMaxVues; ++v) {
        gVueTable.originX[v] = 0.0f;
        gVueTable.originY[v] = 0.0f;
        gVueTable.scale[v] = 0;
        gVueTable.paperFormat[v] = 0;
        gCurrentCalque.titleOption[v] = 0;
        std::memset(gCurrentCalque.title1[v], ' ', kVueTitleChars);
        std::memset(gCurrentCalque.title2[v], ' ', kVueTitleChars);
    }
}

}  // namespace korvane
