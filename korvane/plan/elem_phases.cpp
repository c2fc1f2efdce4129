// The phase rules of the element drawing.
#include "korvane/plan/elem_phases.h"

#include <algorithm>
#include <cstdlib>

#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pens.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/queries.h"

namespace korvane {

namespace {

// c is the count of leading code characters compared, so Is(e, "MUR", 3) takes every code that
// begins with MUR, while the default of 4 needs the whole code.
bool Is(int32_t e, const char* code, int32_t c = 4)
{
    return ElemCodeIs(e, code, c);
}

// The colour comes back through GetPhaseCouleur's out argument; 0 is returned if the call leaves
// it unwritten.
int32_t PhaseColour(int32_t phase)
{
    int32_t colour = 0;
    GetPhaseCouleur(phase, colour);
    return colour;
}

int32_t PhaseFill(int32_t phase)
{
    int32_t fill = 0;
    GetPhaseHachure(phase, fill);
    return fill;
}

// The slab-stage word of the view on show (1 turns on the slab-stage patterns).
int32_t ViewSlabStageWord()
{
    // The guard keeps the index of gVueTable.redraw within 1..kMaxVues; any other view gives 0,
    // which keeps the slab-stage patterns off.
    const int32_t v = CurrentVue();
    return v >= 1 && v <= kMaxVues ? gVueTable.redraw[v] : 0;
}

bool PrintingWithoutColour()
{
    return gSortieMode == kSortieImprimante && gColourOutputFlag == 0;
}

// The tens of a phase 1..200 (0 for 1-10, 1 for 11-20, ...); -1 outside.
int32_t PhaseTens(int32_t ph)
{
    // Example: ph 10 gives 0, ph 11 gives 1, ph 25 gives (24)/10 = 2, and ph 0 or 201 gives -1.
    return ph >= 1 && ph <= 200 ? (ph - 1) / 10 : -1;
}

// Walls in folder mode under the phased display: bands of ten phases alternate
// between the two banded wall fills.
void PhasedWallFill(int32_t ph, int32_t& h)
{
    // tens % 4 == 1 covers phases 11-20, 51-60, 91-100 and so on (fill 150), and tens % 4 == 3
    // covers 31-40, 71-80 and so on (fill 151). Phases 1-10, 21-30 and those outside 1..200 keep
    // the h the caller set, which is the phase colour.
    const int32_t tens = PhaseTens(ph);
    if (tens < 0) return;
    if (tens % 4 == 1) h = 150;
    if (tens % 4 == 3) h = 151;
}

// Walls of the current phase in folder mode under the cell display.
void CellWallFill(int32_t ph, int32_t& h)
{
    // Example: ph 45 has tens 4 and gets 150, and ph 25 has tens 2 and gets 151. Tens 0, 3 and 6,
    // and phases outside 1..200, leave h as the caller set it.
    switch (PhaseTens(ph)) {
        case 1:
        case 4:
        case 7:
        case 9:
        case 11:
        case 13:
        case 15:
        case 17:
        case 19:
            h = 150;
            break;
        case 2:
        case 5:
        case 8:
        case 10:
        case 12:
        case 14:
        case 16:
        case 18:
            h = 151;
            break;
        default:
            break;
    }
}

// The cell display's rules; false when the element is not drawn.
bool ApplyCellRules(int32_t e, int32_t ph, int32_t& c, int32_t& h)
{
    const ElemTable& t = gElemTable;
    // Viewer mode 2 takes only the table's fill and leaves the colour alone, and the element is
    // always drawn.
    if (GetViewerMode() == 2) {
        h = t.hatch[e];
        return true;
    }
    const int32_t p = CurrentVuePhase();
    const int32_t phase = t.phase[e];
    // Only walls of the view's own phase change. Without colour on the printer they get fixed
    // fills, with the MURB and MURP codes overriding 102. In folder mode the phase colour doubles
    // as the fill before the banding.
    if (Is(e, "MUR", 3) && phase == p) {
        if (PrintingWithoutColour()) {
            c = PhaseColour(ph);
            SetCouleur(c);
            h = 102;
            if (Is(e, "MURB")) h = 142;
            if (Is(e, "MURP")) h = 141;
        } else if (gModeRecord.folderMode == 1) {
            c = h = PhaseColour(ph);
            SetCouleur(c);
            CellWallFill(ph, h);
        }
    }
    if (Is(e, "POUT")) {
        // A beam of a later phase than the view is hidden. A beam of the view's phase takes the
        // phase colour and fill, and earlier beams keep what they had.
        if (phase > p) return false;
        if (phase == p) {
            h = PhaseFill(ph);
            c = PhaseColour(ph);
            SetCouleur(c);
        }
    }
    if (Is(e, "ESC", 3) || Is(e, "LB3D")) {
        if (phase > p) return false;
        if (phase == p) {
            h = PhaseFill(ph);
            c = PhaseColour(ph);
        } else {
            c = t.colour[e];
            h = Is(e, "LB3D") ? -2 : 0;
        }
        SetCouleur(c);
    }
    if (Is(e, "DAL", 3) && ph != 0) {
        // Any incoming fill is cleared, so a slab shows a stage pattern only when the view's
        // slab-stage word is 1.
        h = 0;
        if (ViewSlabStageWord() == 1) {
            // A slab of an earlier phase (DALF aside) is patterned by its params word 2: 1 gives
            // 403, 0 gives 401, and any other value leaves 0.
            if (ph < p && !Is(e, "DALF")) {
                const int32_t word2 = t.params[e][2];
                if (word2 == 1) h = 403;
                if (word2 == 0) h = 401;
            } else {
                int32_t state = 0;
                GetDalleHachure(e, p, h, state);
                // Negating INT32_MIN would overflow, so it maps to INT32_MAX; every other negative
                // code turns positive.
                if (h < 0) h = h == INT32_MIN ? INT32_MAX : -h;
                // Stage codes are moved up by 2000 for the cell display, so 1201 becomes 3201.
                if (h >= 1001 && h <= 1999) h += 2000;
            }
        }
    }
    return true;
}

}  // namespace

void GetElemPhaseCouleur(int32_t e, int32_t ph, int32_t& c, int32_t& h)
{
    // With ph 0 or an invalid slot, c and h keep the values the caller passed in.
    if (ph == 0 || !IsElemSlot(e)) return;
    const ElemTable& t = gElemTable;
    if (Is(e, "MUR", 3) || Is(e, "LPHA")) {
        // For walls the phase colour is also the fill. The MURB and MURP fills override the folder
        // banding, and printing without colour overrides both because it is checked last.
        c = h = PhaseColour(ph);
        if (gModeRecord.folderMode == 1) PhasedWallFill(ph, h);
        if (Is(e, "MURB")) h = 142;
        if (Is(e, "MURP")) h = 141;
        if (PrintingWithoutColour()) h = PhaseFill(ph);
    } else if (Is(e, "POTO")) {
        c = h = PhaseColour(ph);
        if (PrintingWithoutColour()) h = PhaseFill(ph);
    } else if (Is(e, "POUT") || Is(e, "SEUI") || Is(e, "LINT")) {
        c = PhaseColour(ph);
        h = PhaseFill(ph);
    } else if (Is(e, "DAL", 3)) {
        c = PhaseColour(ph);
        // A slab fill of 700 or more is kept, and a lower one is replaced by the phase fill.
        h = t.hatch[e] < 700 ? PhaseFill(ph) : t.hatch[e];
    } else if (Is(e, "ESC", 3) || (Is(e, "LB3D") && t.phase[e] != 0)) {
        c = PhaseColour(ph);
        h = PhaseFill(ph);
    }
}

void GetDalleHachure(int32_t e, int32_t p, int32_t& h, int32_t& state)
{
    // These are set before the slot check, so an invalid element returns h 0 and state 2.
    h = 0;
    state = 2;
    if (!IsElemSlot(e)) return;
    const ElemTable& t = gElemTable;
    const int32_t phase = t.phase[e];
    // Params 3 to 9 hold stage phases: a and b, a range c1..c2, a flag f and stageE. The range
    // d1..d2 runs from the slab's own phase up to params 7, and never below that phase.
    int32_t a = t.params[e][3], b = t.params[e][4], c1 = t.params[e][5], c2 = t.params[e][6];
    int32_t d1 = phase, d2 = std::max(t.params[e][7], phase);
    const int32_t f = t.params[e][8];
    int32_t stageE = t.params[e][9];
    const bool dalp = Is(e, "DALP"), dalf = Is(e, "DALF");
    if (dalf && phase != 0) {
        // A DALF with its own phase collapses every stage onto that phase and zeroes the two
        // ranges.
        a = b = stageE = phase;
        c1 = c2 = d1 = d2 = 0;
    }
    const int32_t stages[] = {a, b, c1, c2, d1, d2, stageE};
    int32_t lo = 1000, hi = 0;
    bool any = false;
    for (const int32_t v : stages) {
        // This is a comma expression, so lo takes the first nonzero stage and then the least of
        // the rest. Example: stages {0,3,5,0,2,4,0} give lo 2 and hi 5.
        if (v != 0) lo = any ? std::min(lo, v) : v, any = true;
    }
    if (!any) lo = 1000;
    hi = *std::max_element(std::begin(stages), std::end(stages));
    // When p is below the first stage, state stays 2; when p is past the last one, state is 1 with
    // h still 0.
    if (lo == 1000 || p < lo) return;
    if (p > hi) {
        state = 1;
        return;
    }
    // f1 and f2 differ only by the flag f, so at most one of them is true. f6 and f7 mark the gaps
    // after a, b and stageE: before the c range, or between the c and d ranges.
    const bool f1 = f != 1 && (p == a || p == b);
    const bool f2 = f == 1 && (p == a || p == b);
    const bool f3 = p == stageE;
    const bool f4 = c1 <= p && p <= c2;
    const bool f5 = d1 <= p && p <= d2;
    const bool f6 = b < p && stageE < p && p < c1;
    const bool f7 = b < p && stageE < p && c2 < p && p < d1;
    if (!dalp && !dalf) {
        // These checks are not exclusive, and later lines win, so f6 and f7 override the rest.
        // Example: f1 with f5 gives 1018 whatever f4 is.
        if (f1 && !f4 && !f5) h = 1009;
        if (f1 && f4 && !f5) h = 1017;
        if (f1 && f5) h = 1018;
        if (!f1 && f4 && !f5) h = 1008;
        if (!f1 && f4 && f5) h = 1052;
        if (!f1 && !f4 && f5) h = 1007;
        if (f6) h = 1040;
        if (f7) h = 1039;
    } else {
        // Rows of (f1, f2, f3, f4, f5) and their "DALP" code; "DALF" adds 100.
        static constexpr struct {
            int8_t f1, f2, f3, f4, f5;
            int32_t code;
        } kRows[] = {
            {1, -1, 0, 0, 0, 1201}, {1, -1, 1, 0, 0, 1202}, {1, -1, 1, 1, 0, 1203}, {1, -1, 1, 1, 1, 1204},
            {-1, 1, 0, 0, 0, 1211}, {-1, 1, 1, 0, 0, 1212}, {-1, 1, 1, 1, 0, 1213}, {-1, 1, 1, 1, 1, 1214},
            {0, 0, 1, 0, 0, 1221},  {0, 0, 1, 1, 0, 1222},  {0, 0, 1, 1, 1, 1223},  {0, 0, 0, 1, 0, 1231},
            {0, 0, 0, 1, 1, 1232},  {0, 0, 0, 0, 1, 1233},
        };
        // -1 means either value is accepted. The first matching row wins, so the order matters.
        // Example: DALP with f1 and f3 true and f4 and f5 false fails row one on f3 and takes
        // 1202; a DALF would take 1302.
        const auto matches = [](int8_t want, bool have) { return want < 0 || (want == 1) == have; };
        for (const auto& row : kRows) {
            if (matches(row.f1, f1) && matches(row.f2, f2) && matches(row.f3, f3) && matches(row.f4, f4) &&
                matches(row.f5, f5)) {
                h = dalf ? row.code + 100 : row.code;
                break;
            }
        }
        // Only DALP lets the two gap patterns override the table; DALF keeps the row's code.
        if (dalp && f6) h = 1040;
        if (dalp && f7) h = 1039;
    }
    state = h != 0 ? 1 : 0;
}

bool ApplyElemPhaseRules(int32_t e, int32_t ph, int32_t& c, int32_t& h)
{
    // An invalid slot is drawn with c and h unchanged.
    if (!IsElemSlot(e)) return true;
    const bool phased = gPlanFlags.phasedDisplay == 1;
    if (phased && ph != 0) {
        GetElemPhaseCouleur(e, ph, c, h);
        SetCouleur(c);
    }
    // Cell rules run after the phased colours, so they can overwrite them or hide the element.
    if (GetViewerMode() > 0 && !ApplyCellRules(e, ph, c, h)) return false;
    // Under the phased display, elements of status 2 whose fill is not one of the marked values
    // 99, -99 or -2 and is at most 100 take the phase colour as their fill. Slabs keep theirs, and
    // the OUV family is set to 0.
    if (phased && h != 99 && h != -99 && h != -2 && h <= 100 && gElemTable.status[e] == 2) {
        if (!Is(e, "DAL", 3)) h = PhaseColour(ph);
        if (Is(e, "OUV", 3)) h = 0;
    }
    return true;
}

}  // namespace korvane
