// The element table: every drawn line object of the plan on show (walls, slabs,
// beams, posts, openings, formwork panels, props, hatched areas...), each a
// polyline of up to 200 vertices with a four-letter family code and display
// attributes, numbered from 1.
//
// The attributes of one word or a few per element are fixed parallel arrays in
// zero-initialised static storage: their pages are only made resident when
// written. Never give the table a constructor or clear it whole.
//
// The vertex fields (X, Y, third coordinate, kind, flag) and the per-view
// display words take storage sized to each element instead: a row that grows
// when a vertex or a view word past its capacity is written, up to 200 vertices
// and 200 views. Reading past a row's capacity answers 0, as a slot that was
// never written does. t.x[e][i] reads and writes as before; see ElemRows below
// for how long a pointer into a row stays valid.
//
// Two scratch slots follow the plan's 50,000: routines that need a temporary
// element (the drawing of line types, outline work) use kScratchElem1 and
// kScratchElem2, so a full plan never loses its last elements to scratch work.
// The symbol insertion draws each line of a symbol from a slot of its own
// (kSymboleElem), and the motif reader reads each line of a motif file into one
// more (kMotifElem): no other scratch work touches either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "korvane/base/fixed_text.h"
#include "korvane/base/vues.h"  // kMaxVues
#include "platform/memory/zeroed_arena.h"

namespace korvane {

inline constexpr int32_t kMaxElems = 50000;
inline constexpr int32_t kMaxElemVertices = 200;
inline constexpr int32_t kElemParamWords = 20;
inline constexpr int32_t kScratchElem1 = kMaxElems + 1;
inline constexpr int32_t kScratchElem2 = kMaxElems + 2;
inline constexpr int32_t kSymboleElem = kMaxElems + 3;
inline constexpr int32_t kMotifElem = kMaxElems + 4;
inline constexpr int32_t kElemSlots =
    kMaxElems + 5;  // slot 0 unused, 1..50,000, the scratch pair, the symbol and motif slots

// Vertex kinds.
inline constexpr int32_t kVertexMove = 1;     // starts a new stroke
inline constexpr int32_t kVertexLine = 2;     // straight side to this vertex
inline constexpr int32_t kVertexCircle = 3;   // whole circle about this vertex through the next
inline constexpr int32_t kVertexArc = 4;      // arc about this vertex from the next to the one after
inline constexpr int32_t kVertexEllipse = 5;  // ellipse over this vertex and the two after

// Rows of per-element storage: Fields parallel arrays of 4-byte entries, each
// with entries 0..capacity, in one block per element. A row grows (and moves)
// only when an entry past its capacity is written, when Reserve asks for more,
// or when the table is emptied (ReleaseAll, by the new-plan reset); growing one
// element's row never moves another's.
//
// The blocks a row takes after the reset are carved out of a pool shared by all
// rows (reading a plan of 50,000 elements takes a few large blocks, not 50,000
// allocations), its old place in the pool staying unused until the reset when
// it grows; a row that is released takes blocks of its own from then on.
//
// So a pointer or reference into element e's row stays valid while the code
// that holds it writes only entries below the capacity of e (every vertex
// 1..n of an element read from a file or made by InitElem is below it), or
// reserves first what it will write. Code that passes a row to a routine that
// writes a range (the readers, RotateVertexList) reserves that range first.
template <int Fields, int32_t MaxIndex>
class ElemRows {
   public:
    int32_t Capacity(int32_t e) const { return IsSlot(e) ? capacity_[e] : 0; }
    // Entry 0 of field f of element e (null when the row has no storage yet).
    void* Field(int32_t e, int f) const
    {
        return block_[e] != nullptr ? block_[e] + static_cast<size_t>(f) * (capacity_[e] + 1) : nullptr;
    }
    // Makes room for entries 0..min(n, MaxIndex); new entries are 0.
    void Reserve(int32_t e, int32_t n);
    // Room for entry i, growing by at least half the capacity so that a row
    // written one entry at a time does not move at every entry.
    void Grow(int32_t e, int32_t i);
    // Frees the row of e (its entries read 0 again).
    void Release(int32_t e);
    void ReleaseAll();
    // Bytes held by all rows, the places in the pool that rows have left included.
    size_t Bytes() const;

    static bool IsSlot(int32_t e) { return e >= 0 && e < kElemSlots; }

   private:
    // Where the block of a row lies, since the last reset.
    enum PoolUse : uint8_t { kNeverPooled = 0, kInPool, kLeftPool };

    int32_t* block_[kElemSlots];
    int16_t capacity_[kElemSlots];
    PoolUse poolUse_[kElemSlots];
    int32_t slotsUsed_ = 0;  // rows 0..slotsUsed_ - 1 may have had a block since the reset
    plat::ZeroedArena pool_;
};

using ElemVertexRows = ElemRows<5, kMaxElemVertices>;  // X, Y, third coordinate, kind, flag
using ElemVueRows = ElemRows<1, kMaxVues>;             // the display word of each view
extern ElemVertexRows gElemVertexRows;
extern ElemVueRows gElemVueRows;

// One field of the rows, indexed like a two-dimensional array: column[e][i].
// Through a non-const table, column[e][i] is a reference to the entry, the row
// growing first when i lies past its capacity; through a const table it is the
// value, 0 past the capacity. Numbers outside the table and the row limits read
// 0 and write into a sink, never into another element.
template <typename T, auto& Rows, int FieldIndex, int32_t MaxIndex>
class ElemRowColumn {
   public:
    class Row {
       public:
        T& operator[](int32_t i) const
        {
            if (!Rows.IsSlot(e_) || i < 0 || i > MaxIndex) return Sink();
            if (i > Rows.Capacity(e_) || Rows.Field(e_, FieldIndex) == nullptr) Rows.Grow(e_, i);
            return static_cast<T*>(Rows.Field(e_, FieldIndex))[i];
        }
        // Entry 0 of the row after making room for entries 0..n (n is cut to the
        // row's limit): for routines that fill a range of entries.
        T* Reserve(int32_t n) const
        {
            if (!Rows.IsSlot(e_)) return nullptr;
            Rows.Reserve(e_, n);
            return static_cast<T*>(Rows.Field(e_, FieldIndex));
        }

       private:
        friend class ElemRowColumn;
        explicit Row(int32_t e) : e_(e) {}
        int32_t e_;
    };
    class ConstRow {
       public:
        T operator[](int32_t i) const
        {
            if (!Rows.IsSlot(e_) || i < 0 || i > Rows.Capacity(e_)) return T{};
            const void* field = Rows.Field(e_, FieldIndex);
            return field != nullptr ? static_cast<const T*>(field)[i] : T{};
        }

       private:
        friend class ElemRowColumn;
        explicit ConstRow(int32_t e) : e_(e) {}
        int32_t e_;
    };

    Row operator[](int32_t e) { return Row(e); }
    ConstRow operator[](int32_t e) const { return ConstRow(e); }

   private:
    static T& Sink()
    {
        static T sink;
        sink = T{};
        return sink;
    }
};

// All columns are indexed by element number e (1-based) and, for the vertex
// fields, by vertex number i (1-based); index 0 is never used.
struct ElemTable {
    int32_t count;  // element numbers 1..count are valid
    int32_t lineType[kElemSlots];
    int32_t vertexCount[kElemSlots];  // 0..200
    int32_t phase[kElemSlots];
    int32_t width[kElemSlots];   // line-width code
    int32_t colour[kElemSlots];  // -1 leaves the element out of the extents
    int32_t status[kElemSlots];  // 0 free; 1..100 live; 50..59 not drawn; >100 hidden
    int32_t hatch[kElemSlots];   // fill code, 0 none
    char code[kElemSlots][4];    // family code, blank padded
    char subKind[kElemSlots];    // variant letter
    int32_t view[kElemSlots];    // view or calque the element belongs to
    ElemRowColumn<float, gElemVertexRows, 0, kMaxElemVertices> x;
    ElemRowColumn<float, gElemVertexRows, 1, kMaxElemVertices> y;
    ElemRowColumn<float, gElemVertexRows, 2, kMaxElemVertices> z;       // third coordinate (heights)
    ElemRowColumn<int32_t, gElemVertexRows, 3, kMaxElemVertices> kind;  // vertex kinds above
    ElemRowColumn<int32_t, gElemVertexRows, 4, kMaxElemVertices> flag;  // turning sense of circles and arcs
    int32_t params[kElemSlots][kElemParamWords + 1];                    // generator parameters 1..20
    ElemRowColumn<int32_t, gElemVueRows, 0, kMaxVues> vueWord;          // display word per view 1..200
    float value[kElemSlots];        // a real read with the element from files
    char tag[kElemSlots][4];        // ElemTag: set by the readers, kept for editing
    float drawnBox[kElemSlots][4];  // box stored by the plan drawing
};
static_assert(std::is_trivially_default_constructible_v<ElemTable>);

extern ElemTable gElemTable;

// True for 1..50,000 and the two scratch slots.
inline bool IsElemSlot(int32_t e)
{
    return e >= 1 && e < kElemSlots;
}
inline bool IsVertexNumber(int32_t i)
{
    return i >= 1 && i <= kMaxElemVertices;
}

// Slot management. A full table keeps its count at 50,000 and reuses the last slot.
int32_t NextElemSlot();
void NewElem();
void ClearElem(int32_t e);
void DecElemCount();
// Frees the vertex rows and view words of every element (the new-plan reset).
void ReleaseElemRows();
// n is cut to 0..200 (never writes past an element's own vertex slots).
void InitElem(int32_t e, int32_t colour, int32_t hatch, int32_t n, const char* code, float z);
void InitElemFull(int32_t e, int32_t colour, int32_t hatch, int32_t n, const char* code, float z,
                  int32_t lineType, int32_t width, int32_t status, int32_t phase, char subKind);
void SetElemAttribs(int32_t e, int32_t lineType, int32_t width, int32_t status, int32_t phase, char subKind);

// Vertex accessors. Numbers out of range read zeros and write nothing.
void GetElemVertex(float& x, float& y, int32_t i, int32_t e);
void GetElemVertexXYZ(float& x, float& y, float& z, int32_t i, int32_t e);
void GetElemVertexCoords(int32_t e, int32_t i, float& x, float& y, float& z);
void SetElemVertexXY(float x, float y, int32_t i, int32_t e);
void SetElemVertexXYZ(float x, float y, float z, int32_t i, int32_t e);
void SetElemVertexX(float x, int32_t i, int32_t e);
void SetElemVertexY(float y, int32_t i, int32_t e);
void SetElemVertexZ(float z, int32_t i, int32_t e);
void SetElemVertexXYKind(int32_t i, int32_t e, float x, float y, int32_t kind);
void PutElemVertexXYKind(float x, float y, int32_t kind, int32_t i, int32_t e);
void SetElemVertexXYZKind(int32_t i, int32_t e, float x, float y, float z, int32_t kind);
void SetElemVertexAll(int32_t e, int32_t i, float x, float y, float z, int32_t kind, int32_t flag);
void CopyElemVertexXYZ(int32_t de, int32_t di, int32_t se, int32_t si);
void CopyElemVertexXY(int32_t de, int32_t di, int32_t se, int32_t si);
void SwapElemVertices(int32_t e, int32_t i, int32_t j);
void PlaceElemVertex(float x0, float y0, float dx, float dy, float a, int32_t i, int32_t e);
void PlaceElemVertexXZ(float x0, float y0, float dx, float dy, float a, int32_t i, int32_t e);
void MoveElem(int32_t e, float dx, float dy);

// Single fields read through the table's accessors; numbers out of range read 0.
int32_t GetElemVertexCount(int32_t e);  // cut to 0..200
int32_t GetElemVertexKind(int32_t i, int32_t e);
int32_t GetElemVertexFlag(int32_t i, int32_t e);
int32_t GetElemParam(int32_t e, int32_t k);     // parameter word k = 1..20
int32_t GetElemVueWord(int32_t e, int32_t v);   // display word of view v = 1..200
void SetElemVertexCount(int32_t e, int32_t n);  // n cut to 0..200

// Queries.
int32_t GetElemPieceClass(int32_t e);
int32_t GetElemFamille(int32_t e);
int32_t GetElemGamme(int32_t e);
void EraseElem(int32_t e);
void FindElemVertexAt(float x, float y, int32_t& e, int32_t& i);
float GetMurMidZ(int32_t e);
float GetPotoMidZ(int32_t e);

// The display word of view v (1..200) of element e: a word of 0 past the row's
// capacity takes no storage.
void SetElemVueWord(int32_t e, int32_t v, int32_t word);

// True when the first c characters of element e's code equal text (c = 2, 3 or 4).
// Inline: a redraw asks it many times of every element.
inline bool ElemCodeIs(int32_t e, const char* text, int32_t c)
{
    return IsElemSlot(e) && FieldEquals(gElemTable.code[e], text, c);
}

}  // namespace korvane
