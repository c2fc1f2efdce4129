// Formwork piece counts, lengths and areas (see piece_counts.h).
#include "korvane/model/piece_counts.h"

#include <algorithm>
#include <cmath>

#include "korvane/base/generator_state.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"
#include "korvane/model/plan_records.h"

namespace korvane {

namespace {

// Clamped so that loops over the plan never index past the element table.
int32_t ElemCount()
{
    return std::clamp(gElemTable.count, 0, kMaxElems);
}

// Only elements with a positive status count as live; zero and negative status are skipped.
bool Live(int32_t e)
{
    return e >= 1 && e <= kMaxElems && gElemTable.status[e] > 0;
}

// Compares the full four-character code.
bool Is(int32_t e, const char* code)
{
    return ElemCodeIs(e, code, 4);
}

bool Begins(int32_t e, const char* prefix, int32_t c)
{
    return ElemCodeIs(e, prefix, c);
}

// A blank stands for elements outside the table, so it never matches 'M'.
char SubKind(int32_t e)
{
    return IsElemSlot(e) ? gElemTable.subKind[e] : ' ';
}

// Rounded and snapped side length between vertices i and j of element e.
int32_t L(int32_t e, int32_t i, int32_t j)
{
    return GetElemSideLength(e, i, j);
}

int32_t BlocMemberCount(int32_t b)
{
    return IsBlocSlot(b) ? std::clamp(gBlocTable.memberCount[b], 0, kMaxBlocMembres) : 0;
}

// Maps a colis to its block; an out-of-range colis gives block 0, which has no members.
int32_t ColisBloc(int32_t p)
{
    return p >= 1 && p <= std::clamp(gColisTable.count, 0, kMaxColis) ? gColisTable.block[p] : 0;
}

// Calls visit(e) for each live element member of block b, in member order; stops when it answers true.
template <typename Visit>
void ForBlocMembers(int32_t b, Visit visit)
{
    // Members of another kind and dead elements are skipped without ending the walk.
    for (int32_t k = 1; k <= BlocMemberCount(b); ++k) {
        if (gBlocTable.memberKind[b][k] != kMembreElem) continue;
        const int32_t e = gBlocTable.memberIndex[b][k];
        if (Live(e) && visit(e)) return;
    }
}

template <typename Visit>
void ForMembers(int32_t p, Visit visit)
{
    ForBlocMembers(ColisBloc(p), visit);
}

template <typename Pred>
int32_t CountMembers(int32_t p, Pred pred)
{
    int32_t n = 0;
    ForMembers(p, [&](int32_t e) {
        n += pred(e) ? 1 : 0;
        return false;
    });
    return n;
}

// Stops the walk at the first member that matches; 0 when none does.
template <typename Pred>
int32_t FirstMember(int32_t p, Pred pred)
{
    int32_t found = 0;
    ForMembers(p, [&](int32_t e) {
        if (pred(e)) found = e;
        return found != 0;
    });
    return found;
}

// Walks every member, so the last match in member order wins.
template <typename Pred>
int32_t LastMember(int32_t p, Pred pred)
{
    int32_t found = 0;
    ForMembers(p, [&](int32_t e) {
        if (pred(e)) found = e;
        return false;
    });
    return found;
}

template <typename Pred>
int32_t CountPlan(Pred pred)
{
    int32_t n = 0;
    for (int32_t e = 1; e <= ElemCount(); ++e) n += Live(e) && pred(e) ? 1 : 0;
    return n;
}

bool IsComposition(int32_t c)
{
    return c >= 1 && c <= kMaxCompositions;
}

int32_t CompositionCount(int32_t c)
{
    return IsComposition(c) ? std::clamp(gCompositionTable.wordCount[c], 0, kCompositionWords) : 0;
}

// Sum of the composition's heights over its words, as a float; an invalid composition gives 0.
float H(int32_t c)
{
    int32_t h = 0;
    for (int32_t k = 1; k <= CompositionCount(c); ++k) h += gCompositionTable.heights[c][k];
    return static_cast<float>(h);
}

int32_t HasColisMember(int32_t p, const char* code)
{
    return ColisBloc(p) != 0 && FirstMember(p, [&](int32_t e) { return Is(e, code); }) != 0 ? 1 : 0;
}

int32_t CountColisWith(const char* code)
{
    int32_t n = 0;
    for (int32_t p = 1; p <= std::clamp(gColisTable.count, 0, kMaxColis); ++p) n += HasColisMember(p, code);
    return n;
}

// Direction of element e from vertex 1 to vertex 2 in whole degrees, 0..360.
int32_t DirectionDegres(int32_t e)
{
    // Vertex 1 to vertex 2 angle in degrees; a special-case answer of 3pi/2 gives 270, which drops
    // to 90.
    int32_t d = TruncateReal(GetElemVertexAngle(2, e, 1, e) * 180.0f / 3.14159f);
    if (d > 180) d -= 180;
    if (d < 0) d += 360;
    return d;
}

// For each colis, collects the 1-2 lengths of its members with code, in member order, and applies
// rule when there are at least two; the array cannot overflow because the member count is clamped
// to kMaxBlocMembres.
template <typename Rule>
int32_t CountColisChains(const char* code, Rule rule)
{
    int32_t total = 0;
    for (int32_t p = 1; p <= std::clamp(gColisTable.count, 0, kMaxColis); ++p) {
        int32_t lengths[kMaxBlocMembres];
        int32_t n = 0;
        ForMembers(p, [&](int32_t e) {
            if (Is(e, code)) lengths[n++] = L(e, 1, 2);
            return false;
        });
        if (n >= 2) total += rule(lengths, n);
    }
    return total;
}

// x is only reset to 0; the answer is whether any live element has code.
int32_t HasPlanCode(int32_t& x, const char* code)
{
    x = 0;
    return HasElemCode(code);
}

}  // namespace

int32_t CountColisElemCode(int32_t p, const char* code)
{
    return CountMembers(p, [&](int32_t e) { return ElemCodeIs(e, code, 4); });
}

// Element families are told apart by code prefix; any other prefix gives 0.
int32_t GetElemFamilleParam(int32_t n)
{
    if (Begins(n, "BCH", 3)) return gGeneratorState.familyWord1;
    if (Begins(n, "1/2", 3) || Begins(n, "FON", 3) || Begins(n, "BIE", 3)) return gGeneratorState.familyWord2;
    return 0;
}

// Only codes whose fourth character is a digit 1 to 9 get a number; PRA is ruled out before the
// broader PR prefix is tested.
int32_t GetElemGammeChiffre(int32_t n)
{
    if (!IsElemSlot(n)) return 0;
    const char fourth = gElemTable.code[n][3];
    if (fourth < '1' || fourth > '9') return 0;
    if (Begins(n, "PRA", 3)) return 0;
    if (Begins(n, "CP", 2)) return 1;
    if (Begins(n, "PR", 2)) return 2;
    if (Begins(n, "SC", 2)) return 3;
    return 0;
}

// Looks at most 10 elements ahead of n for a PHCL code.
int32_t FindNextPhcl(int32_t n)
{
    for (int32_t e = n + 1; e <= std::min(n + 10, ElemCount()); ++e)
        if (e >= 1 && Is(e, "PHCL")) return e;
    return 0;
}

// Scans up to 10 elements ahead but gives up at the first element whose sub-kind is 'M'.
int32_t FindNextPasElem(int32_t n)
{
    for (int32_t e = std::max(n + 1, 1); e <= std::min(n + 10, ElemCount()); ++e) {
        if (Begins(e, "PAS", 3) || Is(e, "PSTL") || Is(e, "P2MP") || Is(e, "PSMO")) return e;
        if (SubKind(e) == 'M') return 0;
    }
    return 0;
}

// Counts FER elements after n up to the next 'M' element or 10 elements, whichever comes first.
int32_t CountNextFerElems(int32_t n)
{
    int32_t count = 0;
    for (int32_t e = std::max(n + 1, 1); e <= std::min(n + 10, ElemCount()); ++e) {
        if (SubKind(e) == 'M') break;
        if (Begins(e, "FER", 3)) ++count;
    }
    return count;
}

// A non-zero plane word 6 of the element's block in the current view wins; otherwise a block 'M'
// member 1 to 10 places before n with no other 'M' in between supplies its parameter 2; failing
// both, n's own parameter 2 is used.
int32_t GetElemComposition(int32_t n)
{
    const int32_t b = FindBlocOfElem(n);
    const int32_t word = GetBlocPlane(b, 6, CurrentVue());
    if (word != 0) return word;
    for (int32_t k = 1; k <= BlocMemberCount(b); ++k) {
        if (gBlocTable.memberKind[b][k] != kMembreElem) continue;
        const int32_t e = gBlocTable.memberIndex[b][k];
        if (SubKind(e) != 'M' || n < e + 1 || n > e + 10) continue;
        bool clear = true;
        // Checks up to and including n, so an element n that is itself 'M' never takes a preceding
        // member's composition.
        for (int32_t j = e + 1; j <= n && clear; ++j) clear = SubKind(j) != 'M';
        if (clear) return GetElemParam(e, 2);
    }
    return GetElemParam(n, 2);
}

int32_t HasElemCode(const char* code)
{
    return CountPlan([&](int32_t e) { return ElemCodeIs(e, code, 4); }) > 0 ? 1 : 0;
}

int32_t HasElemDemiB(int32_t& x)
{
    return HasPlanCode(x, "1/2B");
}
int32_t HasElemDemiC(int32_t& x)
{
    return HasPlanCode(x, "1/2C");
}
int32_t HasElemFond(int32_t& x)
{
    return HasPlanCode(x, "FOND");
}
int32_t HasElemFonm(int32_t& x)
{
    return HasPlanCode(x, "FONM");
}
int32_t HasElemDemiM(int32_t& x)
{
    return HasPlanCode(x, "1/2M");
}

// Unlike the live-element counts, this counts any non-zero status, negative ones included.
int32_t CountElemCode(const char* code)
{
    int32_t n = 0;
    for (int32_t e = 1; e <= ElemCount(); ++e)
        n += gElemTable.status[e] != 0 && ElemCodeIs(e, code, 4) ? 1 : 0;
    return n;
}

namespace {

// Counts live elements with code whose parameter 2 is above 1 and whose 1-2 length passes
// lengthOk.
template <typename Pred>
int32_t CountStandard(const char* code, Pred lengthOk)
{
    return CountPlan(
        [&](int32_t e) { return Is(e, code) && GetElemParam(e, 2) > 1 && lengthOk(L(e, 1, 2)); });
}

}  // namespace

int32_t CountDemiM2500()
{
    return CountStandard("1/2M", [](int32_t l) { return l == 2500; });
}
int32_t CountDemiB2500()
{
    return CountStandard("1/2B", [](int32_t l) { return l == 2500; });
}
int32_t CountDemiC2500()
{
    return CountStandard("1/2C", [](int32_t l) { return l == 2500; });
}
int32_t CountDemiM1250()
{
    return CountStandard("1/2M", [](int32_t l) { return l == 1250; });
}
// Lengths 625 to 1249, i.e. shorter than the 1250 that CountDemiM1250 counts.
int32_t CountDemiM625()
{
    return CountStandard("1/2M", [](int32_t l) { return l >= 625 && l <= 1249; });
}
int32_t CountFonm()
{
    return CountStandard("FONM", [](int32_t) { return true; });
}
int32_t CountFondFonb()
{
    return CountStandard("FOND", [](int32_t) { return true; }) +
           CountStandard("FONB", [](int32_t) { return true; });
}

int32_t GetCompositionHauteur(int32_t c)
{
    return static_cast<int32_t>(H(c));
}

namespace {

// Sums length times composition height, both in millimetres, as square metres: 2500 by 2700 adds
// 6.75; elements with an empty composition are left out.
float SurfaceOfCode(const char* code)
{
    double sum = 0.0;
    for (int32_t e = 1; e <= ElemCount(); ++e) {
        if (!Live(e) || !Is(e, code)) continue;
        const int32_t c = GetElemParam(e, 2);
        if (CompositionCount(c) < 1) continue;
        sum += L(e, 1, 2) / 1000.0 * H(c) / 1000.0;
    }
    return static_cast<float>(sum);
}

}  // namespace

float GetSurfaceDemiC()
{
    return SurfaceOfCode("1/2C");
}

float GetSurfaceDemiM()
{
    return SurfaceOfCode("1/2M");
}

// An element can add several terms: a 1/2 element adds its side area and also the area of sides
// 1-2 by 2-3; ANG adds sides 1-2 and 6-1 times height.
float GetSurfaceCoffrage()
{
    double sum = 0.0;
    for (int32_t e = 1; e <= ElemCount(); ++e) {
        if (!Live(e)) continue;
        const int32_t c = GetElemParam(e, 2);
        // Elements without a valid composition contribute zero height but still add their 1-2 by
        // 2-3 area.
        const double h = CompositionCount(c) >= 1 ? H(c) : 0.0;
        if (Begins(e, "1/2", 3) || Begins(e, "BC", 2) || Begins(e, "FON", 3) || Begins(e, "FDA", 3))
            sum += L(e, 1, 2) * h / 1.0e6;
        if (Begins(e, "ANG", 3)) sum += (L(e, 1, 2) + L(e, 6, 1)) * h / 1.0e6;
        if (Begins(e, "1/2", 3) || Begins(e, "BAV", 3) || Begins(e, "PHC", 3) || Begins(e, "PHA", 3))
            sum += double(L(e, 1, 2)) * L(e, 2, 3) / 1.0e6;
    }
    return static_cast<float>(sum);
}

int32_t GetLongueurBC()
{
    int64_t sum = 0;
    for (int32_t e = 1; e <= ElemCount(); ++e)
        if (Live(e) && Begins(e, "BC", 2)) sum += L(e, 1, 2);
    // Summed in 64 bits and clamped to the int32 range.
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t CountColisElems(int32_t p)
{
    return CountMembers(p, [](int32_t) { return true; });
}

int32_t CountColisDemiC()
{
    return CountColisWith("1/2C");
}
int32_t CountColisDemiM()
{
    return CountColisWith("1/2M");
}
int32_t CountColisDemiB()
{
    return CountColisWith("1/2B");
}

int32_t CountColisElemPrefix(int32_t p, const char* text, int32_t c)
{
    return CountBlocElemPrefix(ColisBloc(p), text, c);
}

// The prefix length is clamped to 0..4, the length of a code.
int32_t CountBlocElemPrefix(int32_t b, const char* text, int32_t c)
{
    c = std::clamp(c, 0, 4);
    int32_t n = 0;
    ForBlocMembers(b, [&](int32_t e) {
        n += ElemCodeIs(e, text, c) ? 1 : 0;
        return false;
    });
    return n;
}

int32_t ColisHasElemCode(int32_t p, const char* code)
{
    return HasColisMember(p, code);
}
int32_t ColisHasDemiC(int32_t p)
{
    return HasColisMember(p, "1/2C");
}
int32_t ColisHasPsh(int32_t p)
{
    return ColisBloc(p) != 0 && FirstMember(p, [](int32_t e) { return Begins(e, "PSH", 3); }) != 0 ? 1 : 0;
}
int32_t ColisHasDemiM(int32_t p)
{
    return HasColisMember(p, "1/2M");
}
int32_t ColisHasDemiB(int32_t p)
{
    return HasColisMember(p, "1/2B");
}

// The checks run C, M, B, so a colis with several kinds gets TUNB over TUNM over TUNC; exactly
// four characters are written, with no terminator.
void GetColisTunCode(int32_t p, char* code)
{
    const char* tun = "    ";
    if (ColisHasDemiC(p)) tun = "TUNC";
    if (ColisHasDemiM(p)) tun = "TUNM";
    if (ColisHasDemiB(p)) tun = "TUNB";
    std::copy(tun, tun + 4, code);
}

int32_t FindColisLastPhcl(int32_t p)
{
    return LastMember(p, [](int32_t e) { return Is(e, "PHCL"); });
}

int32_t FindColisLastDemi(int32_t p)
{
    return LastMember(p, [](int32_t e) { return Begins(e, "1/2", 3); });
}

// Side 4-1 of the first 1/2M member, or 0 without one.
int32_t GetColisDemiMLength(int32_t p)
{
    const int32_t e = FirstMember(p, [](int32_t m) { return Is(m, "1/2M"); });
    return e == 0 ? 0 : L(e, 4, 1);
}

int32_t GetColisBavcLength(int32_t p)
{
    const int32_t e = LastMember(p, [](int32_t m) { return Is(m, "BAVC"); });
    return e == 0 ? 0 : L(e, 2, 3);
}

// Sums the 1-2 lengths of the 1/2 members whose sub-kind is 'M'; a colis with no 1/2 member
// answers 0 at once.
int32_t GetColisLongueurDemiM(int32_t p)
{
    if (FirstMember(p, [](int32_t e) { return Begins(e, "1/2", 3); }) == 0) return 0;
    int64_t sum = 0;
    ForMembers(p, [&](int32_t e) {
        if (Begins(e, "1/2", 3) && SubKind(e) == 'M') sum += L(e, 1, 2);
        return false;
    });
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Adds up the 'M' members; without any AN member the first 'M' member's direction is the
// reference, members opposite to it are skipped, and the first member turned more than 0.1 from it
// ends the sum.
int32_t GetColisLongueur(int32_t p)
{
    const bool hasAngle = FirstMember(p, [](int32_t e) { return Begins(e, "AN", 2); }) != 0;
    const float twoPi = 2.0f * Pi();
    int64_t sum = 0;
    bool first = true;
    float reference = 0.0f;
    ForMembers(p, [&](int32_t e) {
        if (SubKind(e) != 'M') return false;
        const float a = GetElemVertexAngle(2, e, 1, e);
        if (!hasAngle) {
            if (first) {
                reference = a;
            } else {
                float d = std::fabs(a - reference);
                // Brings a difference of 2pi or more back by one turn before comparing.
                if (d >= twoPi) d -= twoPi;
                if (std::fabs(std::fabs(d) - Pi()) < 0.2f) return false;
                // Returning true stops ForMembers, so no later member is added.
                if (d > 0.1f) return true;
            }
        }
        first = false;
        int64_t part = L(e, 1, 2);
        if (Is(e, "PR20")) part += GetElemParam(e, 3) + GetElemParam(e, 4);
        if (Begins(e, "AN", 2)) {
            const int32_t kind = GetElemParam(e, 1);
            // The AN side used depends on parameter 1: 10 to 12 take side 1-10, 16 and 17 side
            // 1-12, others side 1-6.
            const int32_t w = (kind >= 10 && kind <= 12) ? 10 : (kind == 16 || kind == 17) ? 12 : 6;
            part += L(e, 1, w);
        }
        // A FON part of exactly 93 is replaced by 90 plus the plan offset word when that word is
        // set.
        if (Begins(e, "FON", 3) && part == 93 && gPlanIdentity.offsetWord != 0)
            part = 90 + gPlanIdentity.offsetWord;
        sum += part;
        return false;
    });
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t GetColisAngleLongueur(int32_t p)
{
    // The direction of the last AN member is the reference for the BCH members.
    const int32_t last = LastMember(p, [](int32_t e) { return Begins(e, "AN", 2); });
    if (last == 0) return 0;
    const int32_t d = DirectionDegres(last);
    int64_t sum = 0;
    ForMembers(p, [&](int32_t e) {
        if (Begins(e, "AN", 2)) sum += L(e, 1, 2);
        if (Begins(e, "BCH", 3)) {
            const int32_t a = DirectionDegres(e);
            // Only BCH members within one degree of the reference direction, d-1 to d+1, are
            // added.
            if (a > d - 2 && a < d + 2) sum += L(e, 1, 2);
        }
        return false;
    });
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Distance from vertex 2 of the last 1/2, TAB or CAG member to a far corner, rounded half up; the
// corner is overridden in order by the last PHCL, then the last BAV member, then the 1/2B and 1/2V
// rules.
int32_t GetColisPieceSpan(int32_t p)
{
    const int32_t b = ColisBloc(p);
    if (BlocMemberCount(b) < 1) return 0;
    // Member 1 is read without checking its kind or status.
    const int32_t head = gBlocTable.memberIndex[b][1];
    if (!(Begins(head, "FON", 3) || Begins(head, "1/2", 3) || Begins(head, "BAV", 3) ||
          Begins(head, "TAB", 3) || Begins(head, "CAG", 3) || Is(head, "PHCL") || Is(head, "PHAM")))
        return 0;
    const int32_t q = LastMember(
        p, [](int32_t e) { return Begins(e, "1/2", 3) || Begins(e, "TAB", 3) || Begins(e, "CAG", 3); });
    if (q == 0) return 0;
    const int32_t r = LastMember(p, [](int32_t e) { return Is(e, "PHCL"); });
    const int32_t s = LastMember(p, [](int32_t e) { return Begins(e, "BAV", 3); });
    float bx, by, cx, cy;
    GetElemVertex(bx, by, 2, q);
    GetElemVertex(cx, cy, 3, q);
    if (r != 0) GetElemVertex(cx, cy, 3, r);
    if (s != 0) GetElemVertex(cx, cy, 3, s);
    // These rules use element q - 1, the element just before q in the table.
    if (Is(q, "1/2B")) GetElemVertex(cx, cy, 2, q - 1);
    if (Is(q, "1/2V")) {
        GetElemVertex(bx, by, 1, q - 1);
        GetElemVertex(cx, cy, 6, q - 1);
    }
    return TruncateReal(GetDistance(bx, by, cx, cy) + 0.5f);
}

int32_t GetColisPieceSide(int32_t p)
{
    const int32_t e = FirstMember(p, [](int32_t m) {
        return Begins(m, "1/2", 3) || Begins(m, "TAB", 3) || Begins(m, "PPV", 3) || Begins(m, "PTC", 3) ||
               Is(m, "BCOU") || Is(m, "PLAT");
    });
    // The side of vertex 3 of the first matching member, by the reversed test.
    return e == 0 ? 0 : GetElemVertex3SideRev(e);
}

// Counts lengths below 250 in each chain; the last one counts only when the one before it is 250
// or more: lengths 200, 300, 100 give 2, while 200, 100 give 1.
int32_t CountColisShortPieces(const char* code)
{
    return CountColisChains(code, [](const int32_t* l, int32_t n) {
        int32_t count = 0;
        for (int32_t k = 2; k <= n; ++k) {
            if (l[k - 2] < 250) ++count;
            if (k == n && l[k - 2] >= 250 && l[k - 1] < 250) ++count;
        }
        return count;
    });
}

// Counts adjacent pairs where the first length is 250 or more and the second is above 250.
int32_t CountColisLongPairs(const char* code)
{
    return CountColisChains(code, [](const int32_t* l, int32_t n) {
        int32_t count = 0;
        for (int32_t k = 2; k <= n; ++k)
            if (l[k - 2] >= 250 && l[k - 1] > 250) ++count;
        return count;
    });
}

}  // namespace korvane
