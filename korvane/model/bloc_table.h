// Blocks: numbered groups of elements, texts, dimensions and nested blocks (a
// symbol, a generated accessory with its number text, a group read from a plan
// file), with per-view planes of words; and the pair list kept with them.
//
// Fixed arrays in zero-initialised static storage, numbered from 1. The per-view
// words of one block lie together (block-major), so clearing a block writes one
// contiguous run and a plan with few blocks touches little of the table.
#pragma once

#include <cstdint>
#include <type_traits>

#include "korvane/model/elem_table.h"

namespace korvane {

inline constexpr int32_t kMaxBlocs = 2000;
inline constexpr int32_t kMaxBlocMembres = 3000;
inline constexpr int32_t kBlocPlanes = 12;     // plane 1 visibility, 2..11 further words, 12 the last word
inline constexpr int32_t kBlocExtraWords = 4;  // extra per-view words written by the dressing reader
inline constexpr int32_t kMaxPaires = 99999;

// Member kinds.
inline constexpr int32_t kMembreElem = 1;
inline constexpr int32_t kMembreTexte = 2;
inline constexpr int32_t kMembreCote = 3;
inline constexpr int32_t kMembreBloc = 4;

struct BlocTable {
    int32_t count;
    int32_t memberCount[kMaxBlocs + 1];  // 0 = free for reuse
    int32_t memberKind[kMaxBlocs + 1][kMaxBlocMembres + 1];
    int32_t memberIndex[kMaxBlocs + 1][kMaxBlocMembres + 1];
    // X, Y, angle (radians) and a fourth word of the block's placement in each
    // view, read from dressing files for the package drawing; not cleared by ClearBloc.
    float extra[kMaxBlocs + 1][kBlocExtraWords + 1][kMaxVues + 1];
    int32_t plane[kMaxBlocs + 1][kBlocPlanes + 1][kMaxVues + 1];
    int32_t word[kMaxBlocs + 1];
};
static_assert(std::is_trivially_default_constructible_v<BlocTable>);

struct PaireTable {
    int32_t count;
    int32_t first[kMaxPaires + 1];
    int32_t second[kMaxPaires + 1];
};
static_assert(std::is_trivially_default_constructible_v<PaireTable>);

extern BlocTable gBlocTable;
extern PaireTable gPaireTable;

inline bool IsBlocSlot(int32_t b)
{
    return b >= 1 && b <= kMaxBlocs;
}

// Slot management. A full table keeps its count at 2,000 and reuses block 2,000.
int32_t NextBlocSlot();
void NewBloc();
void ClearBloc(int32_t b);
void ClearAllBlocs();
int32_t FindFreeBloc();

void AddBlocMembre(int32_t b, int32_t kind, int32_t index);
void AddBlocElem(int32_t b, int32_t n);
void AddBlocTexte(int32_t b, int32_t n);
void AddBlocCote(int32_t b, int32_t n);
void AddBlocSousBloc(int32_t b, int32_t n);
void AddBlocObjet(int32_t b, int32_t kind, int32_t n);

// The first block (lowest number, members in order) holding n as a member of that kind; 0 when none.
// The lookups go through a reverse index built on the first lookup after a
// change: the routines of this table and of the package table keep it current;
// code that writes member counts, kinds or indices, or package blocks, straight
// into the tables (the file readers) calls InvalidateBlocIndex when done.
int32_t FindBlocOfElem(int32_t n);
int32_t FindBlocOfTexte(int32_t n);
int32_t FindBlocOfCote(int32_t n);
int32_t FindBlocOfSousBloc(int32_t n);
// The lowest package (1..count) whose block holds n as a member of that kind; 0 when none.
int32_t FindColisOfMember(int32_t kind, int32_t n);
void InvalidateBlocIndex();

void GetBlocFirstElem(int32_t b, int32_t& e);
void GetBlocVueModeAt(int32_t b, int32_t v, int32_t& w);
void SetBlocVueModeAt(int32_t b, int32_t v, int32_t w);
void SetBlocVueMode(int32_t b, int32_t w);
float GetBlocPieceClass(int32_t b);
float GetBlocFamille(int32_t b);
float GetBlocGamme(int32_t b);

// Per-view words of a block: plane 1..12 or extra word 1..4 of view 1..200.
// Reads out of range answer 0; writes out of range do nothing.
int32_t GetBlocPlane(int32_t b, int32_t plane, int32_t v);
void SetBlocPlane(int32_t b, int32_t plane, int32_t v, int32_t w);
float GetBlocExtra(int32_t b, int32_t k, int32_t v);
void SetBlocExtra(int32_t b, int32_t k, int32_t v, float w);

// Appends a pair; pairs beyond the capacity are dropped.
void AddPaire(int32_t a, int32_t b);

}  // namespace korvane
