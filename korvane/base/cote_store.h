// The dimension store: the growable array of dimension records of the plan on
// show, indexed by the dimension number (entry 0 unused), and the dimension
// block with the count, the dimension settings and the current record through
// which the plan code reads and writes one dimension at a time.
#pragma once

#include <cstdint>

#include "korvane/base/cote_record.h"

namespace korvane {

inline constexpr int32_t kMaxCotes = 12000;
// A store index past the plan's dimensions for routines that need a scratch
// dimension, so a full plan never loses dimension 12,000 to scratch work.
inline constexpr int32_t kScratchCote = kMaxCotes + 1;
// The index from which the symbol insertion draws each dimension of a symbol.
inline constexpr int32_t kSymboleCote = kMaxCotes + 2;
// The index into which the motif reader reads the dimensions of a motif file.
inline constexpr int32_t kMotifCote = kMaxCotes + 3;
// The highest index the store holds: the plan's dimensions and the scratch ones.
inline constexpr int32_t kLastCoteSlot = kMotifCote;

struct CoteBlock {
    int32_t count;           // 0..12,000
    int32_t endStyle;        // CotesExtremites: style word of every reset record
    float textHeight;        // dimension text height in paper millimetres
    int32_t associative;     // CotesAssociatives
    int32_t extensionLines;  // 1: associative forms draw extension lines (tested by the readers)
    int32_t defaultStyle;    // default dimension style
    int32_t precision;       // CotesPrecision
    int32_t zeroTrim;        // CotesSupprimeZero
    char secondUnit[2];      // "  ", "MM", "CM", "ME", "I8", "I6"
    CoteRecord current;
};

extern CoteBlock gCoteBlock;

// Loads entry n into the current record (1); otherwise sets its status to 0 (0).
int32_t GetCote(int32_t n);
// Stores the current record as entry n, growing the store; returns 1 (0 for n < 0).
int32_t PutCote(int32_t n);
// Count 0, the store emptied and the current record cleared.
void ClearCotes();
// Raises the count (capped at 12,000) and initialises dimension count.
void AddCote();
void IncCoteCount();
void DecCoteCount();

// Number of entries in use (the highest stored index plus one) and the room reserved.
int32_t CoteStoreSize();
int32_t CoteStoreCapacity();

}  // namespace korvane
