// Slot management, attributes, vertex accessors and queries of the element table.
#include "korvane/model/elem_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "korvane/base/fixed_text.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/model/drawing_hooks.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/queries.h"
#include "korvane/model/table_overflow.h"

namespace korvane {

ElemVertexRows gElemVertexRows;
ElemVueRows gElemVueRows;
// These three globals are the single shared element store that every function below reads and
// writes.
ElemTable gElemTable;

// Each of the Fields fields holds capacity + 1 contiguous entries, so a grown row is copied field
// by field with the new stride. For example, with 5 fields, capacity 3 growing to 6 gives a block
// of 35 words, and field f moves from offset 4f to offset 7f. Rows never shrink, and n is clamped
// to 0..MaxIndex.
template <int Fields, int32_t MaxIndex>
void ElemRows<Fields, MaxIndex>::Reserve(int32_t e, int32_t n)
{
    if (!IsSlot(e)) return;
    n = std::clamp(n, 0, MaxIndex);
    // A row with no block counts as capacity -1, so Reserve(e, 0) still gives it a one-entry
    // block.
    const int32_t old = block_[e] != nullptr ? capacity_[e] : -1;
    if (n <= old) return;
    const size_t oldEntries = static_cast<size_t>(old + 1), newEntries = static_cast<size_t>(n + 1);
    // A row grows within the pool until it is released (its old place there
    // stays unused until the reset); once released, it takes blocks of its own.
    const bool pooled = poolUse_[e] != kLeftPool;
    int32_t* block = nullptr;
    if (pooled) {
        block = static_cast<int32_t*>(pool_.Take(newEntries * Fields * sizeof(int32_t), alignof(int32_t)));
    } else {
        block = static_cast<int32_t*>(std::calloc(newEntries * Fields, sizeof(int32_t)));
        // calloc starts the row at zero, and a failed allocation throws std::bad_alloc.
        if (block == nullptr) throw std::bad_alloc();
    }
    if (block_[e] != nullptr) {
        for (int f = 0; f < Fields; ++f)
            std::memcpy(block + f * newEntries, block_[e] + f * oldEntries, oldEntries * sizeof(int32_t));
        // The old block is released only after its entries are copied.
        Release(e);
    }
    // Release has just marked a pooled row as left, and this puts it back in the pool. Without
    // this step, the row's next growth would leave the pool.
    if (pooled) poolUse_[e] = kInPool;
    block_[e] = block;
    capacity_[e] = static_cast<int16_t>(n);
    // ReleaseAll walks only the slots below slotsUsed_, so this records the highest slot that has
    // ever held a block.
    slotsUsed_ = std::max(slotsUsed_, e + 1);
}

template <int Fields, int32_t MaxIndex>
void ElemRows<Fields, MaxIndex>::Grow(int32_t e, int32_t i)
{
    if (!IsSlot(e)) return;
    const int32_t capacity = block_[e] != nullptr ? capacity_[e] : 0;
    // Rows grow by at least half their capacity: capacity 8 asked for index 9 reserves 12. A row
    // with no block reserves exactly i.
    Reserve(e, std::max(i, capacity + capacity / 2));
}

template <int Fields, int32_t MaxIndex>
void ElemRows<Fields, MaxIndex>::Release(int32_t e)
{
    if (!IsSlot(e) || block_[e] == nullptr) return;
    // A pooled block is never freed on its own; its memory comes back only when the pool is
    // cleared.
    if (poolUse_[e] == kInPool) {
        poolUse_[e] = kLeftPool;  // the pool gives its place back at the reset
    } else {
        std::free(block_[e]);
    }
    block_[e] = nullptr;
    capacity_[e] = 0;
}

template <int Fields, int32_t MaxIndex>
void ElemRows<Fields, MaxIndex>::ReleaseAll()
{
    // Rows past the highest one used since the last reset have never had a
    // block: their words are left untouched (a fresh table costs nothing).
    for (int32_t e = 0; e < slotsUsed_; ++e) Release(e);
    pool_.Clear();
    // After a reset, every row counts as never pooled, so its next growth draws from the pool
    // again.
    std::fill(poolUse_, poolUse_ + slotsUsed_, kNeverPooled);
    slotsUsed_ = 0;
}

template <int Fields, int32_t MaxIndex>
size_t ElemRows<Fields, MaxIndex>::Bytes() const
{
    size_t bytes = pool_.TakenBytes();
    // Rows in the pool are already counted in the pool's taken bytes; only blocks of their own are
    // added here, at (capacity + 1) entries per field.
    for (int32_t e = 0; e < kElemSlots; ++e)
        if (block_[e] != nullptr && poolUse_[e] != kInPool)
            bytes += static_cast<size_t>(capacity_[e] + 1) * Fields * sizeof(int32_t);
    return bytes;
}

// These are the two row layouts in use: five fields per vertex up to kMaxElemVertices, and one
// view word up to kMaxVues.
template class ElemRows<5, kMaxElemVertices>;
template class ElemRows<1, kMaxVues>;

namespace {

bool ValidVertex(int32_t e, int32_t i)
{
    return IsElemSlot(e) && IsVertexNumber(i);
}

}  // namespace

int32_t NextElemSlot()
{
    // When RaiseSlotCount returns true, the overflow is reported and noted. The count it leaves is
    // returned either way.
    if (RaiseSlotCount(gElemTable.count, kMaxElems)) {
        IgnoreMessage("!Trop de lignes!", "!Too many lines!");
        NoteTableOverflow(OverflowTable::Elems);
    }
    return gElemTable.count;
}

// The slot given by the count is cleared even when an overflow was reported.
void NewElem()
{
    NextElemSlot();
    ClearElem(gElemTable.count);
}

void ClearElem(int32_t e)
{
    if (!IsElemSlot(e)) return;
    ElemTable& t = gElemTable;
    // The code is four blank characters with no terminator.
    std::memset(t.code[e], ' ', 4);
    t.vertexCount[e] = 0;
    t.lineType[e] = 0;
    t.width[e] = 0;
    t.colour[e] = 0;
    t.phase[e] = 0;
    t.hatch[e] = 0;
    t.subKind[e] = ' ';
    t.value[e] = 0.0f;
    t.view[e] = CurrentVue();
    t.status[e] = 1;
    t.kind[e][1] = kVertexMove;
    std::fill(std::begin(t.params[e]), std::end(t.params[e]), 0);
    gElemVueRows.Release(e);  // every view word reads 0
    // Every third coordinate reads 0: those past the row's capacity already do.
    float* z = t.z[e].Reserve(0);
    std::fill(z, z + gElemVertexRows.Capacity(e) + 1, 0.0f);
}

void ReleaseElemRows()
{
    gElemVertexRows.ReleaseAll();
    gElemVueRows.ReleaseAll();
}

void SetElemVueWord(int32_t e, int32_t v, int32_t word)
{
    if (!IsElemSlot(e) || v < 1 || v > kMaxVues) return;
    // Writing a zero past the row's capacity is skipped, since those words already read 0; this
    // keeps zeros from growing the row.
    if (word == 0 && v > gElemVueRows.Capacity(e)) return;
    gElemTable.vueWord[e][v] = word;
}

void DecElemCount()
{
    // The count never drops below 0.
    gElemTable.count = std::max(gElemTable.count - 1, 0);
}

void InitElem(int32_t e, int32_t colour, int32_t hatch, int32_t n, const char* code, float z)
{
    if (!IsElemSlot(e)) return;
    ElemTable& t = gElemTable;
    n = std::clamp(n, 0, kMaxElemVertices);
    t.colour[e] = colour;
    t.hatch[e] = hatch;
    t.vertexCount[e] = n;
    CopyCodeField(t.code[e], code, 4);
    t.value[e] = 0.0f;
    // Room for n vertices is reserved once before the loop. Only height, kind and flag are set
    // here; x and y are left for the caller.
    t.x[e].Reserve(n);
    for (int32_t i = 1; i <= n; ++i) {
        t.z[e][i] = z;
        t.kind[e][i] = kVertexLine;
        t.flag[e][i] = 0;
    }
    // Vertex 1 starts as a move vertex and the rest as line vertices; with n = 0, vertex 1 is
    // still marked.
    t.kind[e][1] = kVertexMove;
    t.view[e] = CurrentVue();
}

void InitElemFull(int32_t e, int32_t colour, int32_t hatch, int32_t n, const char* code, float z,
                  int32_t lineType, int32_t width, int32_t status, int32_t phase, char subKind)
{
    InitElem(e, colour, hatch, n, code, z);
    SetElemAttribs(e, lineType, width, status, phase, subKind);
}

void SetElemAttribs(int32_t e, int32_t lineType, int32_t width, int32_t status, int32_t phase, char subKind)
{
    if (!IsElemSlot(e)) return;
    ElemTable& t = gElemTable;
    t.lineType[e] = lineType;
    t.width[e] = width;
    t.status[e] = status;
    t.phase[e] = phase;
    t.subKind[e] = subKind;
}

// An invalid element or vertex number reads as (0, 0).
void GetElemVertex(float& x, float& y, int32_t i, int32_t e)
{
    if (!ValidVertex(e, i)) {
        x = y = 0.0f;
        return;
    }
    const ElemTable& t = gElemTable;
    x = t.x[e][i];
    y = t.y[e][i];
}

void GetElemVertexXYZ(float& x, float& y, float& z, int32_t i, int32_t e)
{
    GetElemVertex(x, y, i, e);
    z = ValidVertex(e, i) ? std::as_const(gElemTable).z[e][i] : 0.0f;
}

// Same as GetElemVertexXYZ with the element and vertex arguments in the other order.
void GetElemVertexCoords(int32_t e, int32_t i, float& x, float& y, float& z)
{
    GetElemVertexXYZ(x, y, z, i, e);
}

void SetElemVertexXY(float x, float y, int32_t i, int32_t e)
{
    if (!ValidVertex(e, i)) return;
    gElemTable.x[e][i] = x;
    gElemTable.y[e][i] = y;
}

void SetElemVertexXYZ(float x, float y, float z, int32_t i, int32_t e)
{
    if (!ValidVertex(e, i)) return;
    SetElemVertexXY(x, y, i, e);
    gElemTable.z[e][i] = z;
}

void SetElemVertexX(float x, int32_t i, int32_t e)
{
    if (ValidVertex(e, i)) gElemTable.x[e][i] = x;
}

void SetElemVertexY(float y, int32_t i, int32_t e)
{
    if (ValidVertex(e, i)) gElemTable.y[e][i] = y;
}

void SetElemVertexZ(float z, int32_t i, int32_t e)
{
    if (ValidVertex(e, i)) gElemTable.z[e][i] = z;
}

void SetElemVertexXYKind(int32_t i, int32_t e, float x, float y, int32_t kind)
{
    if (!ValidVertex(e, i)) return;
    SetElemVertexXY(x, y, i, e);
    gElemTable.kind[e][i] = kind;
}

// Same as SetElemVertexXYKind with the arguments in another order.
void PutElemVertexXYKind(float x, float y, int32_t kind, int32_t i, int32_t e)
{
    SetElemVertexXYKind(i, e, x, y, kind);
}

void SetElemVertexXYZKind(int32_t i, int32_t e, float x, float y, float z, int32_t kind)
{
    if (!ValidVertex(e, i)) return;
    SetElemVertexXYZ(x, y, z, i, e);
    gElemTable.kind[e][i] = kind;
}

void SetElemVertexAll(int32_t e, int32_t i, float x, float y, float z, int32_t kind, int32_t flag)
{
    if (!ValidVertex(e, i)) return;
    SetElemVertexXYZKind(i, e, x, y, z, kind);
    gElemTable.flag[e][i] = flag;
}

void CopyElemVertexXYZ(int32_t de, int32_t di, int32_t se, int32_t si)
{
    // Both ends are checked, and copying between two vertices of the same element is allowed.
    if (!ValidVertex(de, di) || !ValidVertex(se, si)) return;
    ElemTable& t = gElemTable;
    const ElemTable& source = t;
    t.x[de][di] = source.x[se][si];
    t.y[de][di] = source.y[se][si];
    t.z[de][di] = source.z[se][si];
}

void CopyElemVertexXY(int32_t de, int32_t di, int32_t se, int32_t si)
{
    if (!ValidVertex(de, di) || !ValidVertex(se, si)) return;
    ElemTable& t = gElemTable;
    const ElemTable& source = t;
    t.x[de][di] = source.x[se][si];
    t.y[de][di] = source.y[se][si];
}

void SwapElemVertices(int32_t e, int32_t i, int32_t j)
{
    if (!ValidVertex(e, i) || !ValidVertex(e, j)) return;
    ElemTable& t = gElemTable;
    t.x[e].Reserve(std::max(i, j));  // the references below stay valid
    std::swap(t.x[e][i], t.x[e][j]);
    std::swap(t.y[e][i], t.y[e][j]);
    std::swap(t.z[e][i], t.z[e][j]);
}

void PlaceElemVertex(float x0, float y0, float dx, float dy, float a, int32_t i, int32_t e)
{
    if (!ValidVertex(e, i)) return;
    // The rotated point is written straight into the vertex's x and y.
    RotatePoint(x0, y0, dx, dy, a, gElemTable.x[e][i], gElemTable.y[e][i]);
}

void PlaceElemVertexXZ(float x0, float y0, float dx, float dy, float a, int32_t i, int32_t e)
{
    if (!ValidVertex(e, i)) return;
    // The second rotated coordinate goes into z, so the turn happens in the x-z plane and y is
    // left alone.
    RotatePoint(x0, y0, dx, dy, a, gElemTable.x[e][i], gElemTable.z[e][i]);
}

void MoveElem(int32_t e, float dx, float dy)
{
    if (e <= 0 || !IsElemSlot(e)) return;
    ElemTable& t = gElemTable;
    // Only vertices 1 to the clamped count move, and heights are unchanged.
    int32_t n = std::clamp(t.vertexCount[e], 0, kMaxElemVertices);
    for (int32_t i = 1; i <= n; ++i) {
        t.x[e][i] += dx;
        t.y[e][i] += dy;
    }
}

int32_t GetElemVertexCount(int32_t e)
{
    return IsElemSlot(e) ? std::clamp(gElemTable.vertexCount[e], 0, kMaxElemVertices) : 0;
}

int32_t GetElemVertexKind(int32_t i, int32_t e)
{
    return ValidVertex(e, i) ? gElemTable.kind[e][i] : 0;
}

int32_t GetElemVertexFlag(int32_t i, int32_t e)
{
    return ValidVertex(e, i) ? gElemTable.flag[e][i] : 0;
}

int32_t GetElemParam(int32_t e, int32_t k)
{
    // Parameter words are numbered 1..kElemParamWords; any other k, or a bad slot, reads 0.
    return IsElemSlot(e) && k >= 1 && k <= kElemParamWords ? gElemTable.params[e][k] : 0;
}

int32_t GetElemVueWord(int32_t e, int32_t v)
{
    return IsElemSlot(e) && v >= 1 && v <= kMaxVues ? gElemTable.vueWord[e][v] : 0;
}

void SetElemVertexCount(int32_t e, int32_t n)
{
    if (IsElemSlot(e)) gElemTable.vertexCount[e] = std::clamp(n, 0, kMaxElemVertices);
}

int32_t GetElemPieceClass(int32_t e)
{
    // Matches the full four-letter code, and the first entry that matches wins. CPHP, CPHQ and
    // CPHR all give 7; any unlisted code gives 0.
    if (e <= 0 || !IsElemSlot(e)) return 0;
    static const struct {
        const char* code;
        int32_t value;
    } kClasses[] = {{"GCMU", 1}, {"GCBD", 2}, {"GDCT", 3}, {"GCAV", 4}, {"CP3P", 5}, {"SCPP", 6},
                    {"CPHP", 7}, {"CPHQ", 7}, {"CPHR", 7}, {"GCP1", 8}, {"GCP2", 9}};
    for (const auto& c : kClasses)
        if (ElemCodeIs(e, c.code, 4)) return c.value;
    return 0;
}

int32_t GetElemFamille(int32_t e)
{
    if (e <= 0 || !IsElemSlot(e)) return 0;
    static const char* const kFamilies[] = {"CP3", "PRM", "SCS", "CPH", "CP5", "PPF", "PR2", "P3D"};
    // The family is the position 1..8 of the code's first three letters in this list, or 0 when
    // none match.
    for (int32_t k = 0; k < 8; ++k)
        if (ElemCodeIs(e, kFamilies[k], 3)) return k + 1;
    return 0;
}

int32_t GetElemGamme(int32_t e)
{
    if (e <= 0 || !IsElemSlot(e)) return 0;
    // Codes starting with CP give 1, except CPBD, CPBG and any CP3 or CPH code, which give 0. So
    // CPAX gives 1 and CP3P gives 0.
    if (ElemCodeIs(e, "CP", 2)) {
        if (ElemCodeIs(e, "CPBD", 4) || ElemCodeIs(e, "CPBG", 4) || ElemCodeIs(e, "CP3", 3) ||
            ElemCodeIs(e, "CPH", 3))
            return 0;
        return 1;
    }
    if (ElemCodeIs(e, "PR", 2)) return 2;
    if (ElemCodeIs(e, "SC", 2)) return 3;
    if (ElemCodeIs(e, "CHA", 3) || ElemCodeIs(e, "CHB", 3) || ElemCodeIs(e, "CHC", 3)) return 4;
    return 0;
}

void EraseElem(int32_t e)
{
    // Draws the element once in line type 1, in black when the background index is 0 and in white
    // otherwise, then restores its own line type and colour. Elements with status below 1 are not
    // drawn.
    if (e < 1 || !IsElemSlot(e) || gElemTable.status[e] < 1) return;
    ElemTable& t = gElemTable;
    int32_t lineType = t.lineType[e];
    int32_t colour = t.colour[e];
    t.lineType[e] = 1;
    t.colour[e] = BackgroundIndex() == 0 ? MakeCouleurRVB(0, 0, 0) : MakeCouleurRVB(255, 255, 255);
    DrawElemThroughHook(e);
    t.lineType[e] = lineType;
    t.colour[e] = colour;
}

void FindElemVertexAt(float x, float y, int32_t& e, int32_t& i)
{
    // Both outputs stay 0 when nothing matches. The first exact match wins, in slot order and then
    // vertex order.
    e = i = 0;
    const ElemTable& t = gElemTable;
    int32_t count = std::clamp(t.count, 0, kMaxElems);
    for (int32_t k = 1; k <= count; ++k) {
        int32_t s = t.status[k];
        // Statuses below 1, above 100 and from 50 to 59 are skipped, as are elements that are not
        // visible.
        if (s < 1 || s > 100 || (s >= 50 && s <= 59)) continue;
        if (IsObjetVisible(kObjetElem, k) == 0) continue;
        int32_t n = std::clamp(t.vertexCount[k], 0, kMaxElemVertices);
        for (int32_t j = 1; j <= n; ++j) {
            if (t.x[k][j] == x && t.y[k][j] == y) {
                e = k;
                i = j;
                return;
            }
        }
    }
}

namespace {

// Midpoint of the vertices' height range: heights 0, 250 and 100 give 125. An element with no
// vertices gives 0.
float MidZ(int32_t e)
{
    const ElemTable& t = gElemTable;
    int32_t n = std::clamp(t.vertexCount[e], 0, kMaxElemVertices);
    if (n <= 0) return 0.0f;
    float lo = t.z[e][1];
    float hi = t.z[e][1];
    for (int32_t i = 1; i <= n; ++i) {
        lo = std::min(lo, t.z[e][i]);
        hi = std::max(hi, t.z[e][i]);
    }
    return (lo + hi) / 2.0f;
}

}  // namespace

float GetMurMidZ(int32_t e)
{
    // Gives 0 unless the slot is valid and its code starts with MUR.
    if (!IsElemSlot(e) || !ElemCodeIs(e, "MUR", 3)) return 0.0f;
    return MidZ(e);
}

float GetPotoMidZ(int32_t e)
{
    // Gives 0 unless the slot is valid and its code is POTO.
    if (!IsElemSlot(e) || !ElemCodeIs(e, "POTO", 4)) return 0.0f;
    return MidZ(e);
}

}  // namespace korvane
