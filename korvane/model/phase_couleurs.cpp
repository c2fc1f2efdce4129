// Phase colours and fill codes.
#include "korvane/model/phase_couleurs.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "korvane/base/fixed_text.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "platform/files/paths.h"

namespace korvane {

// Entries start at 0 and are filled by LoadPhaseCouleurs or by a plan's phase-colour section.
PhaseCouleurTable gPhaseCouleurTable;

namespace {

// Built-in colour indices, one per phase entry 1..22.
constexpr int32_t kDefaultCouleurs[kPhaseCouleurs] = {2,  4,  3, 10, 5, 6,  8, 11, 12, 13, 14,
                                                      15, 17, 2, 4,  3, 10, 5, 6,  8,  11, 12};
constexpr int32_t kPhaseHachures[kPhaseCouleurs] = {131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141,
                                                    142, 143, 144, 124, 131, 132, 133, 134, 135, 136, 137};

// Wraps phases onto entries 1..22: phase 22 gives 22 and phase 23 gives 1 again; callers pass
// phases of 1 or more only.
int32_t PhaseEntry(int32_t phase)
{
    return (phase - 1) % kPhaseCouleurs + 1;
}

}  // namespace

void LoadPhaseCouleurs()
{
    // With no file the defaults are copied; with a file that exists but cannot be opened the table
    // is left as it was.
    std::string path = gFolderRecord.installRoot + "\\talv\\prog\\fic\\couleursPhases.txt";
    if (FileExists(path) == 0) {
        for (int32_t k = 1; k <= kPhaseCouleurs; ++k) gPhaseCouleurTable.entry[k] = kDefaultCouleurs[k - 1];
        return;
    }
    std::ifstream in(plat::NativePath(path), std::ios::binary);
    if (!in) return;
    std::string line;
    // Reads at most 22 lines; entries beyond the last line read keep their earlier values.
    for (int32_t k = 1; k <= kPhaseCouleurs && std::getline(in, line); ++k) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The colour lies in the first two columns; a line that does not read ends the file.
        line.resize(std::max<size_t>(line.size(), 2), ' ');
        int32_t value = 0;
        if (!ReadFixedInt(line.data(), 2, value)) break;
        gPhaseCouleurTable.entry[k] = value;
    }
}

// A phase of 0, or one above 200 that is reset to 0, gives colour 0.
void GetPhaseCouleur(int32_t& phase, int32_t& colour)
{
    if (phase > 200) phase = 0;
    if (phase >= 1) {
        int32_t k = PhaseEntry(phase);
        // An entry 1 of -1 switches the whole lookup to the built-in colours, whatever the other
        // entries hold.
        colour = gPhaseCouleurTable.entry[1] == -1 ? kDefaultCouleurs[k - 1] : gPhaseCouleurTable.entry[k];
    } else {
        colour = phase < 0 ? -2 : 0;
    }
    // This view filter overrides every phase colour with 0.
    if (gModeRecord.viewFamilyFilter == 1) colour = 0;
}

// Fill codes come only from the built-in table; phase 0 gives 0 and negative phases give -2.
void GetPhaseHachure(int32_t& phase, int32_t& fill)
{
    fill = 0;
    if (phase > 200) phase = 0;
    if (phase >= 1)
        fill = kPhaseHachures[PhaseEntry(phase) - 1];
    else if (phase < 0)
        fill = -2;
}

}  // namespace korvane
