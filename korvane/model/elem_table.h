// The element table: every drawn line object of the plan on show (walls, slabs,
// beams, posts, openings, formwork panels, props, hatched areas...), each a
// polyline of up to 200 vertices with a four-letter family code and display
// attributes, in fixed parallel arrays numbered from 1.
//
// The table lives in zero-initialised static storage: its pages are only made
// resident when written, so a typical plan touches a small part of it. Never
// give it a constructor or clear it whole.
//
// Two scratch slots follow the plan's 50,000: routines that need a temporary
// element (the drawing of line types, outline work) use kScratchElem1 and
// kScratchElem2, so a full plan never loses its last elements to scratch work.
#pragma once

#include <cstdint>
#include <type_traits>

#include "korvane/shell/base/vues.h"  // kMaxVues

namespace korvane {

inline constexpr int32_t kMaxElems = 50000;
inline constexpr int32_t kMaxElemVertices = 200;
inline constexpr int32_t kElemParamWords = 20;
inline constexpr int32_t kScratchElem1 = kMaxElems + 1;
inline constexpr int32_t kScratchElem2 = kMaxElems + 2;
inline constexpr int32_t kElemSlots = kMaxElems + 3;  // slot 0 unused, then 1..50,000 and the scratch pair

// Vertex kinds.
inline constexpr int32_t kVertexMove = 1;     // starts a new stroke
inline constexpr int32_t kVertexLine = 2;     // straight side to this vertex
inline constexpr int32_t kVertexCircle = 3;   // whole circle about this vertex through the next
inline constexpr int32_t kVertexArc = 4;      // arc about this vertex from the next to the one after
inline constexpr int32_t kVertexEllipse = 5;  // ellipse over this vertex and the two after

// All arrays are indexed by element number e (1-based) and, for the vertex
// arrays, by vertex number i (1-based); index 0 is never used.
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
    float x[kElemSlots][kMaxElemVertices + 1];
    float y[kElemSlots][kMaxElemVertices + 1];
    float z[kElemSlots][kMaxElemVertices + 1];        // third coordinate (heights)
    int32_t kind[kElemSlots][kMaxElemVertices + 1];   // vertex kinds above
    int32_t flag[kElemSlots][kMaxElemVertices + 1];   // turning sense of circles and arcs
    int32_t params[kElemSlots][kElemParamWords + 1];  // generator parameters 1..20
    int32_t vueWord[kElemSlots][kMaxVues + 1];        // display word per view 1..200
    float value[kElemSlots];                          // a real read with the element from files
    char tag[kElemSlots][4];                          // ElemTag: set by the readers, kept for editing
    float drawnBox[kElemSlots][4];                    // box stored by the plan drawing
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

// Queries.
int32_t GetElemPieceClass(int32_t e);
int32_t GetElemFamille(int32_t e);
int32_t GetElemGamme(int32_t e);
void EraseElem(int32_t e);
void FindElemVertexAt(float x, float y, int32_t& e, int32_t& i);
float GetMurMidZ(int32_t e);
float GetPotoMidZ(int32_t e);

// True when the first c characters of element e's code equal text (c = 2, 3 or 4).
bool ElemCodeIs(int32_t e, const char* text, int32_t c);

}  // namespace korvane
