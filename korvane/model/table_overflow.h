// What the plan's tables could not hold. Each table keeps its capacity (50,000
// elements, 4,000 texts, 12,000 dimensions, 2,000 blocks, 500 packages) and
// the objects past it are dropped: the readers and the slot routines count
// them here, so that the program can say once, for the plan it opened, what is
// not shown. ResetPlan clears the counts before each plan is read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

enum class OverflowTable : int32_t { Elems, Textes, Cotes, Blocs, Colis };
inline constexpr int32_t kOverflowTables = 5;

struct TableOverflows {
    int64_t dropped[kOverflowTables] = {};
    bool told = false;  // the program has said it for the plan on show
};
extern TableOverflows gTableOverflows;

void NoteTableOverflow(OverflowTable table, int64_t dropped = 1);
// The record number n of a plan's table of that capacity is read: read counts
// the records the table keeps, whole every record read, and one past the
// capacity is counted as left out.
void NoteRecordRead(OverflowTable table, int32_t n, int32_t capacity, int32_t& read, int32_t& whole);
void ClearTableOverflows();
bool AnyTableOverflow();

// Table by table, "200000 éléments, 50000 affichés" (or "200000 elements, 50000
// shown"), joined by separator (cp1252); empty when nothing overflowed.
std::string TableOverflowCounts(bool english, std::string_view separator);
// The notice of a plan whose file held more than its tables, naming the file
// and, for each table that overflowed, how many objects the file held and how
// many are shown; French, or English when english is set (cp1252). Empty when
// nothing overflowed.
std::string TableOverflowText(std::string_view fileName, bool english);

}  // namespace korvane
