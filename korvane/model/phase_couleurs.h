// Phase colours: the colour index and fill code of each pouring phase, so that a
// phased drawing shows each phase in its own colour. The colours come from the
// file couleursPhases.txt of the program's settings folder, from a plan's
// phase-colour section, or from built-in defaults.
#pragma once

#include <cstdint>
#include <type_traits>

namespace korvane {

inline constexpr int32_t kPhaseCouleurs = 22;

// Entries 1..22 (entry[0] unused); entry 1 = -1 means the built-in defaults apply.
struct PhaseCouleurTable {
    int32_t entry[kPhaseCouleurs + 1];
};
static_assert(std::is_trivially_default_constructible_v<PhaseCouleurTable>);

extern PhaseCouleurTable gPhaseCouleurTable;

// Reads the colour file (one colour a line, in its first two columns); lines not
// read keep their values; the built-in defaults fill the table when it is missing.
void LoadPhaseCouleurs();
// A phase above 200 is set to 0 in the caller's variable; negative phases give -2.
void GetPhaseCouleur(int32_t& phase, int32_t& colour);
void GetPhaseHachure(int32_t& phase, int32_t& fill);

}  // namespace korvane
