// Slot management, members, lookups and per-view words of the block table.
#include "korvane/model/bloc_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/messages.h"
#include "korvane/base/vues.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/table_overflow.h"
#include "korvane/model/texte_table.h"

namespace korvane {

// The single block table and pair table. Blocks, members and pairs are numbered from 1, and 0
// stands for none in every lookup below.
BlocTable gBlocTable;
PaireTable gPaireTable;

namespace {

// Highest block number written since the last ClearAllBlocs: blocks above it
// still hold the cleared state, so clearing all blocks stops there.
int32_t gBlocHighWater = 0;

// Every write that changes members, planes or the slot count passes through here. ClearAllBlocs
// then reaches the block, and the next lookup rebuilds the member index.
void NoteBlocWritten(int32_t b)
{
    gBlocHighWater = std::max(gBlocHighWater, b);
    InvalidateBlocIndex();
}

// Counts read from the table are clamped before use, so a negative or oversized count never walks
// past the arrays.
int32_t BlocCount()
{
    return std::clamp(gBlocTable.count, 0, kMaxBlocs);
}

int32_t MemberCount(int32_t b)
{
    return std::clamp(gBlocTable.memberCount[b], 0, kMaxBlocMembres);
}

// Linear scan in block order, so the first hit is the lowest block holding the member. It serves
// object numbers the index does not cover.
int32_t ScanBlocOfMember(int32_t kind, int32_t n)
{
    const BlocTable& t = gBlocTable;
    int32_t count = BlocCount();
    for (int32_t b = 1; b <= count; ++b) {
        const int32_t* index = t.memberIndex[b];
        const int32_t* kinds = t.memberKind[b];
        int32_t m = MemberCount(b);
        for (int32_t k = 1; k <= m; ++k)
            if (index[k] == n && kinds[k] == kind) return b;
    }
    return 0;
}

// The reverse index of the members: for each member kind and object number, the
// lowest block that holds it, and the lowest package whose block holds it. Built
// on the first lookup after a change, so that a reader or a view command that
// looks up every object of a large plan does not scan every block for each.
struct MemberIndex {
    // Each half is valid only while its flag is set and the table count it was built for is
    // unchanged. A count change made without NoteBlocWritten therefore still forces a rebuild.
    bool blocsValid = false;
    bool colisValid = false;
    int32_t blocCount = -1;   // the block count the index was built for
    int32_t colisCount = -1;  // the package count
    // Vectors are indexed first by the kind value itself and then by object number; an entry of 0
    // means no block or package holds the object.
    std::array<std::vector<int32_t>, kMembreBloc + 1> bloc;
    std::array<std::vector<int32_t>, kMembreTexte + 1> colis;  // elements and texts
};
MemberIndex gMemberIndex;

// Object numbers the index covers for each kind (others are looked up by a scan).
int32_t IndexSize(int32_t kind)
{
    switch (kind) {
        case kMembreElem:
            return kElemSlots;
        case kMembreTexte:
            return kTexteSlots;
        case kMembreCote:
            return kMaxCotes + 1;
        default:
            return kMaxBlocs + 1;
    }
}

// Every kind's vector is reset to zeros before filling, so members removed since the last build
// leave no entry. Members with a kind or number out of range are skipped.
void BuildBlocIndex()
{
    MemberIndex& x = gMemberIndex;
    const BlocTable& t = gBlocTable;
    for (int32_t kind = kMembreElem; kind <= kMembreBloc; ++kind)
        x.bloc[static_cast<size_t>(kind)].assign(static_cast<size_t>(IndexSize(kind)), 0);
    // From the last block down, so that the lowest block holding an object wins.
    for (int32_t b = BlocCount(); b >= 1; --b) {
        int32_t m = MemberCount(b);
        for (int32_t k = 1; k <= m; ++k) {
            int32_t kind = t.memberKind[b][k], n = t.memberIndex[b][k];
            if (kind < kMembreElem || kind > kMembreBloc || n < 0 || n >= IndexSize(kind)) continue;
            x.bloc[static_cast<size_t>(kind)][static_cast<size_t>(n)] = b;
        }
    }
    x.blocCount = gBlocTable.count;
    x.blocsValid = true;
}

// Both the flag and the block count must match, and NoteBlocWritten clears the flag on every
// write.
bool BlocIndexCurrent()
{
    return gMemberIndex.blocsValid && gMemberIndex.blocCount == gBlocTable.count;
}

// Numbers outside the index fall back to the scan, which returns the same lowest block.
int32_t FindBlocOfMember(int32_t kind, int32_t n)
{
    if (n < 0 || n >= IndexSize(kind)) return ScanBlocOfMember(kind, n);
    if (!BlocIndexCurrent()) BuildBlocIndex();
    return gMemberIndex.bloc[static_cast<size_t>(kind)][static_cast<size_t>(n)];
}

// Applies f to the first non-zero result over the element members of b.
template <typename F>
float FirstElemResult(int32_t b, F f)
{
    // An invalid block, or one whose element members all give 0, yields 0. With elements giving 0
    // and then 4, the first non-zero value, 4, is returned as a float.
    if (!IsBlocSlot(b)) return 0.0f;
    const BlocTable& t = gBlocTable;
    int32_t m = MemberCount(b);
    for (int32_t k = 1; k <= m; ++k) {
        if (t.memberKind[b][k] != kMembreElem) continue;
        int32_t r = f(t.memberIndex[b][k]);
        if (r != 0) return static_cast<float>(r);
    }
    return 0.0f;
}

}  // namespace

// Drops both halves at once, since a package's members are read through its block.
void InvalidateBlocIndex()
{
    gMemberIndex.blocsValid = false;
    gMemberIndex.colisValid = false;
}

// Only elements and texts are indexed by package. Any other kind, or an out-of-range number, is
// found by scanning packages in order, checking only the direct members of each package's block.
int32_t FindColisOfMember(int32_t kind, int32_t n)
{
    if ((kind != kMembreElem && kind != kMembreTexte) || n < 0 || n >= IndexSize(kind)) {
        int32_t count = std::clamp(gColisTable.count, 0, kMaxColis);
        for (int32_t p = 1; p <= count; ++p) {
            int32_t b = gColisTable.block[p];
            if (!IsBlocSlot(b)) continue;
            int32_t m = MemberCount(b);
            for (int32_t k = 1; k <= m; ++k)
                if (gBlocTable.memberKind[b][k] == kind && gBlocTable.memberIndex[b][k] == n) return p;
        }
        return 0;
    }
    MemberIndex& x = gMemberIndex;
    // The index is rebuilt when the package half is stale, the block half is stale or the package
    // count has changed. The block index is brought current first because its state is part of
    // this test; left stale, it would force a package rebuild on every lookup.
    if (!x.colisValid || !BlocIndexCurrent() || x.colisCount != gColisTable.count) {
        if (!BlocIndexCurrent()) BuildBlocIndex();
        for (int32_t k = kMembreElem; k <= kMembreTexte; ++k)
            x.colis[static_cast<size_t>(k)].assign(static_cast<size_t>(IndexSize(k)), 0);
        // Packages go from last to first so that the lowest package wins; packages whose block
        // number is not a valid slot are left out.
        for (int32_t p = std::clamp(gColisTable.count, 0, kMaxColis); p >= 1; --p) {
            int32_t b = gColisTable.block[p];
            if (!IsBlocSlot(b)) continue;
            int32_t m = MemberCount(b);
            for (int32_t k = 1; k <= m; ++k) {
                int32_t kind = gBlocTable.memberKind[b][k], i = gBlocTable.memberIndex[b][k];
                if (kind < kMembreElem || kind > kMembreTexte || i < 0 || i >= IndexSize(kind)) continue;
                x.colis[static_cast<size_t>(kind)][static_cast<size_t>(i)] = p;
            }
        }
        x.colisCount = gColisTable.count;
        x.colisValid = true;
    }
    return x.colis[static_cast<size_t>(kind)][static_cast<size_t>(n)];
}

int32_t NextBlocSlot()
{
    // When RaiseSlotCount returns true, the overflow is shown and recorded, and the slot at the
    // resulting count is still returned and marked written.
    if (RaiseSlotCount(gBlocTable.count, kMaxBlocs)) {
        IgnoreMessage("!Trop de blocs!", "!Too many blocks!");
        NoteTableOverflow(OverflowTable::Blocs);
    }
    NoteBlocWritten(gBlocTable.count);
    return gBlocTable.count;
}

// The new slot is cleared, so it starts empty and, when a view is current, visible in that view.
void NewBloc()
{
    ClearBloc(NextBlocSlot());
}

void ClearBloc(int32_t b)
{
    if (!IsBlocSlot(b)) return;
    BlocTable& t = gBlocTable;
    NoteBlocWritten(b);
    t.memberCount[b] = 0;
    t.word[b] = 0;
    std::memset(t.plane[b], 0, sizeof t.plane[b]);
    std::memset(t.extra[b], 0, sizeof t.extra[b]);  // no placement of an earlier block stays
    int32_t v = CurrentVue();
    // With a current view, plane 1 of that view is set to 1 for the cleared block; with no view,
    // all planes stay 0.
    if (v != 0 && IsVueNumber(v)) t.plane[b][1][v] = 1;
}

void ClearAllBlocs()
{
    // Without a current view, only blocks up to the high-water mark or the count can differ from
    // the cleared state, so the loop stops there. The block count itself is left unchanged.
    int32_t top = std::min(std::max(gBlocHighWater, BlocCount()), kMaxBlocs);
    int32_t v = CurrentVue();
    if (v != 0 && IsVueNumber(v)) top = kMaxBlocs;  // every block then shows in the current view
    for (int32_t b = 1; b <= top; ++b) ClearBloc(b);
    // ClearBloc raised the high-water mark during the loop, so it is reset here: to 0, or to the
    // maximum when every block now carries the view's plane word.
    gBlocHighWater = (v != 0 && IsVueNumber(v)) ? kMaxBlocs : 0;
}

int32_t FindFreeBloc()
{
    int32_t count = BlocCount();
    for (int32_t b = 1; b <= count; ++b) {
        // Only a count of exactly 0 marks a free slot, and the first one found is reused before
        // the table grows.
        if (gBlocTable.memberCount[b] == 0) {
            ClearBloc(b);
            return b;
        }
    }
    int32_t b = NextBlocSlot();
    ClearBloc(b);
    return b;
}

void AddBlocMembre(int32_t b, int32_t kind, int32_t index)
{
    if (!IsBlocSlot(b)) return;
    BlocTable& t = gBlocTable;
    NoteBlocWritten(b);
    // A negative count is treated as 0. When the block is full, the new member overwrites the last
    // one after the message.
    int32_t m = std::max(t.memberCount[b], 0) + 1;
    if (m > kMaxBlocMembres) {
        m = kMaxBlocMembres;
        IgnoreMessage("!Trop de d'\xe9l\xe9ments dans un bloc!", "!Too many items in a block!");
    }
    t.memberCount[b] = m;
    t.memberKind[b][m] = kind;
    t.memberIndex[b][m] = index;
    // For an element in a block that a package holds, a status below 10 is raised by 10, so 3
    // becomes 13. Otherwise, including when the status is already 10 or more, the element is tied
    // to the current view instead.
    if (kind == kMembreElem && IsElemSlot(index)) {
        float p = FindColisOfBloc(b);
        if (gElemTable.status[index] < 10 && p >= 1.0f)
            gElemTable.status[index] += 10;
        else
            gElemTable.view[index] = CurrentVue();
    }
}

// The typed adders differ only in the member kind they pass to AddBlocMembre.
void AddBlocElem(int32_t b, int32_t n)
{
    AddBlocMembre(b, kMembreElem, n);
}
void AddBlocTexte(int32_t b, int32_t n)
{
    AddBlocMembre(b, kMembreTexte, n);
}
void AddBlocCote(int32_t b, int32_t n)
{
    AddBlocMembre(b, kMembreCote, n);
}
void AddBlocSousBloc(int32_t b, int32_t n)
{
    AddBlocMembre(b, kMembreBloc, n);
}
void AddBlocObjet(int32_t b, int32_t kind, int32_t n)
{
    AddBlocMembre(b, kind, n);
}

int32_t FindBlocOfElem(int32_t n)
{
    return FindBlocOfMember(kMembreElem, n);
}
int32_t FindBlocOfTexte(int32_t n)
{
    return FindBlocOfMember(kMembreTexte, n);
}
int32_t FindBlocOfCote(int32_t n)
{
    return FindBlocOfMember(kMembreCote, n);
}
int32_t FindBlocOfSousBloc(int32_t n)
{
    return FindBlocOfMember(kMembreBloc, n);
}

void GetBlocFirstElem(int32_t b, int32_t& e)
{
    // -1 means there is no element member, or the block lies beyond the table count.
    e = -1;
    if (b < 1 || b > BlocCount()) return;
    const BlocTable& t = gBlocTable;
    int32_t m = MemberCount(b);
    for (int32_t k = 1; k <= m; ++k) {
        if (t.memberKind[b][k] == kMembreElem) {
            e = t.memberIndex[b][k];
            return;
        }
    }
}

void GetBlocVueModeAt(int32_t b, int32_t v, int32_t& w)
{
    w = 0;
    if (b <= 0 || !IsBlocSlot(b) || !IsVueNumber(v)) return;
    const BlocTable& t = gBlocTable;
    int32_t m = MemberCount(b);
    // Only the first element member is read, and the whole block's view word is taken from it; an
    // invalid element number there leaves 0.
    for (int32_t k = 1; k <= m; ++k) {
        if (t.memberKind[b][k] != kMembreElem) continue;
        int32_t e = t.memberIndex[b][k];
        if (IsElemSlot(e)) w = std::as_const(gElemTable).vueWord[e][v];
        return;
    }
}

void SetBlocVueModeAt(int32_t b, int32_t v, int32_t w)
{
    if (b <= 0 || !IsBlocSlot(b) || !IsVueNumber(v)) return;
    const BlocTable& t = gBlocTable;
    int32_t m = MemberCount(b);
    for (int32_t k = 1; k <= m; ++k) {
        if (t.memberKind[b][k] != kMembreElem) continue;
        int32_t e = t.memberIndex[b][k];
        // Unlike the getter, this writes the word to every element member.
        SetElemVueWord(e, v, w);
    }
}

// Acts on the view that is current at the time of the call.
void SetBlocVueMode(int32_t b, int32_t w)
{
    SetBlocVueModeAt(b, CurrentVue(), w);
}

float GetBlocPieceClass(int32_t b)
{
    return FirstElemResult(b, GetElemPieceClass);
}
float GetBlocFamille(int32_t b)
{
    return FirstElemResult(b, GetElemFamille);
}
float GetBlocGamme(int32_t b)
{
    return FirstElemResult(b, GetElemGamme);
}

int32_t GetBlocPlane(int32_t b, int32_t plane, int32_t v)
{
    // Planes run from 1 to kBlocPlanes. Any out-of-range block, plane or view reads as 0 and is
    // ignored on write.
    if (!IsBlocSlot(b) || plane < 1 || plane > kBlocPlanes || !IsVueNumber(v)) return 0;
    return gBlocTable.plane[b][plane][v];
}

void SetBlocPlane(int32_t b, int32_t plane, int32_t v, int32_t w)
{
    if (!IsBlocSlot(b) || plane < 1 || plane > kBlocPlanes || !IsVueNumber(v)) return;
    // Plane writes mark the block, so ClearAllBlocs will reach it.
    NoteBlocWritten(b);
    gBlocTable.plane[b][plane][v] = w;
}

float GetBlocExtra(int32_t b, int32_t k, int32_t v)
{
    if (!IsBlocSlot(b) || k < 1 || k > kBlocExtraWords || !IsVueNumber(v)) return 0.0f;
    return gBlocTable.extra[b][k][v];
}

void SetBlocExtra(int32_t b, int32_t k, int32_t v, float w)
{
    if (!IsBlocSlot(b) || k < 1 || k > kBlocExtraWords || !IsVueNumber(v)) return;
    // Extra words are not part of the member index, and this write touches neither the high-water
    // mark nor the index.
    gBlocTable.extra[b][k][v] = w;
}

void AddPaire(int32_t a, int32_t b)
{
    PaireTable& t = gPaireTable;
    // A negative count is reset to 0 first; once kMaxPaires pairs are stored, further pairs are
    // dropped without notice.
    if (t.count < 0) t.count = 0;
    if (t.count >= kMaxPaires) return;
    ++t.count;
    t.first[t.count] = a;
    t.second[t.count] = b;
}

}  // namespace korvane
