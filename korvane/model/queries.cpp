// Plan-object queries and visibility.
#include "korvane/model/queries.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/image_store.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"

namespace korvane {

// The table's slots are numbered from 1, so index 0 of every array is never read by the three line
// routines.
LigneTable gLigneTable;

namespace {

// Clamped so that a damaged count can never drive a loop past the presence rows.
int32_t VueCount()
{
    return std::clamp(gCurrentCalque.vueCount, 0, kMaxVues);
}
int32_t ColisCount()
{
    return std::clamp(gColisTable.count, 0, kMaxColis);
}

// The first package whose block holds member n of that kind with a live object.
float FindColisHolding(int32_t kind, int32_t n)
{
    // 0 means "no package" for every caller, so an empty member number gives 0 without a search.
    if (n == 0) return 0.0f;
    int32_t status = 0;
    // A kind other than element or text leaves status at 0, so it always answers 0.
    if (kind == kMembreElem && IsElemSlot(n)) status = gElemTable.status[n];
    if (kind == kMembreTexte && IsTexteSlot(n)) status = gTexteTable.status[n];
    if (status <= 0) return 0.0f;
    return static_cast<float>(FindColisOfMember(kind, n));
}

// Depth is the deepest level reached below b, counting b itself as level. For example, block 1
// holding block 2, where block 2 has two members and no sub-blocks, gives 2. A sub-block with one
// member or none is not descended and does not add a level.
int32_t NestingDepth(int32_t b, int32_t level)
{
    int32_t deepest = level;
    if (!IsBlocSlot(b)) return deepest;
    int32_t m = std::clamp(gBlocTable.memberCount[b], 0, kMaxBlocMembres);
    for (int32_t k = 1; k <= m; ++k) {
        if (gBlocTable.memberKind[b][k] != kMembreBloc) continue;
        // Any sub-block met at level 4 or deeper gives 5 at once, which bounds the recursion even
        // when the table's blocks hold each other.
        if (level >= 4) return 5;
        int32_t c = gBlocTable.memberIndex[b][k];
        if (IsBlocSlot(c) && gBlocTable.memberCount[c] > 1)
            deepest = std::max(deepest, NestingDepth(c, level + 1));
    }
    return deepest;
}

}  // namespace

// Returns 1 for an element whose code matches one of the listed codes over the given number of
// characters, or for a text coded TBET or TFIL. Any other kind, or a slot number out of range,
// gives 0.
int32_t IsBetonObjet(int32_t kind, int32_t n)
{
    if (kind == kObjetElem) {
        if (!IsElemSlot(n)) return 0;
        static const struct {
            const char* code;
            int32_t chars;
        } kBeton[] = {{"MUR", 3},  {"POTO", 4}, {"DAL", 3},  {"OUVM", 4}, {"OUVD", 4}, {"POUT", 4},
                      {"LBET", 4}, {"LB3D", 4}, {"TFIL", 4}, {"SEUI", 4}, {"LINT", 4}, {"ESC", 3}};
        for (const auto& b : kBeton)
            if (ElemCodeIs(n, b.code, b.chars)) return 1;
        return 0;
    }
    if (kind == kObjetTexte) {
        if (!IsTexteSlot(n)) return 0;
        return (TexteCodeIs(n, "TBET", 4) || TexteCodeIs(n, "TFIL", 4)) ? 1 : 0;
    }
    return 0;
}

// The order matters: a dead or missing object is hidden even while a proposal is shown. A live
// object then shows if a proposal is shown, or if it is concrete, or if its view equals the
// current view.
int32_t IsObjetVisible(int32_t kind, int32_t n)
{
    int32_t view = 0;
    switch (kind) {
        case kObjetElem:
            if (!IsElemSlot(n) || gElemTable.status[n] == 0) return 0;
            view = gElemTable.view[n];
            break;
        case kObjetTexte:
            if (!IsTexteSlot(n) || gTexteTable.status[n] == 0) return 0;
            view = gTexteTable.view[n];
            break;
        case kObjetCote:
            // Loading the dimension replaces whatever record gCoteBlock.current held before, and
            // the same goes for images below.
            GetCote(n);
            if (gCoteBlock.current.status == 0) return 0;
            view = gCoteBlock.current.view;
            break;
        case kObjetImage:
            GetImage(n);
            if (gImageArea.current.state == 0) return 0;
            view = gImageArea.current.calque;
            break;
        default:
            // Blocks and any other kind have no view of their own, so only a shown proposal makes
            // them visible.
            return gPlanIdentity.proposalNumber > 0 ? 1 : 0;
    }
    if (gPlanIdentity.proposalNumber > 0) return 1;
    if (IsBetonObjet(kind, n) == 1) return 1;
    return view == CurrentVue() ? 1 : 0;
}

int32_t GetViewerMode()
{
    // The filter is tested first, so it wins over a shown proposal.
    if (gModeRecord.viewFamilyFilter == 1) return 2;
    if (gPlanIdentity.proposalNumber > 0) return 1;
    return 0;
}

int32_t IsElemCurved(int32_t n)
{
    if (!IsElemSlot(n)) return 0;
    int32_t count = std::clamp(gElemTable.vertexCount[n], 0, kMaxElemVertices);
    for (int32_t i = 1; i <= count; ++i)
        if (std::as_const(gElemTable).kind[n][i] >= kVertexCircle) return 1;
    return 0;
}

int32_t HasElemArc(int32_t n)
{
    if (!IsElemSlot(n)) return 0;
    int32_t count = std::clamp(gElemTable.vertexCount[n], 0, kMaxElemVertices);
    for (int32_t i = 1; i <= count; ++i)
        if (std::as_const(gElemTable).kind[n][i] == kVertexCircle) return 1;
    return 0;
}

float FindBlocOfElemReal(int32_t n)
{
    return static_cast<float>(FindBlocOfElem(n));
}
float FindBlocOfTexteReal(int32_t n)
{
    return static_cast<float>(FindBlocOfTexte(n));
}
float FindBlocOfCoteReal(int32_t n)
{
    return static_cast<float>(FindBlocOfCote(n));
}
float FindBlocOfSousBlocReal(int32_t n)
{
    return static_cast<float>(FindBlocOfSousBloc(n));
}

float FindColisOfTexte(int32_t n)
{
    return FindColisHolding(kMembreTexte, n);
}
float FindColisHoldingElem(int32_t n)
{
    return FindColisHolding(kMembreElem, n);
}

int32_t FindColisByTexte(const char* text, int32_t len)
{
    // The first package whose used text length equals len and whose first len bytes match is
    // returned. A negative len becomes 0, which matches only packages with no used text.
    int32_t count = ColisCount();
    len = std::max(len, 0);
    for (int32_t p = 1; p <= count; ++p) {
        int32_t used = GetLongueurUtile(gColisTable.text[p], kColisTextChars);
        if (used == len && std::memcmp(gColisTable.text[p], text, static_cast<size_t>(len)) == 0) return p;
    }
    return 0;
}

float FindColisByTexteReal(const char* text, int32_t len)
{
    char field[kColisTextChars];
    // The text is padded into a full-width field and compared over the whole width. A text longer
    // than the field gives 0 even though its first kColisTextChars characters were copied.
    SetField(field, kColisTextChars, text, std::clamp(len, 0, kColisTextChars));
    if (len > kColisTextChars) return 0.0f;
    int32_t count = ColisCount();
    for (int32_t p = 1; p <= count; ++p)
        if (std::memcmp(gColisTable.text[p], field, kColisTextChars) == 0) return static_cast<float>(p);
    return 0.0f;
}

int32_t GetBlocNestingDepth(int32_t b)
{
    // With blocks present the count starts at 1, so a block without sub-blocks, or an invalid b,
    // gives 1.
    if (gBlocTable.count <= 0) return 0;
    return NestingDepth(b, 1);
}

int32_t IsVueSansColis(int32_t v)
{
    // A view number out of range counts as having no packages.
    if (!IsVueNumber(v)) return 1;
    int32_t count = ColisCount();
    for (int32_t p = 1; p <= count; ++p)
        if (gColisTable.presence[v][p] != 0) return 0;
    return 1;
}

int32_t IsColisInAnyVue(int32_t p)
{
    if (!IsColisSlot(p)) return 0;
    int32_t vues = VueCount();
    for (int32_t v = 1; v <= vues; ++v)
        if (gColisTable.presence[v][p] != 0) return 1;
    return 0;
}

int32_t IsColisOnlyInVue(int32_t p, int32_t v)
{
    // The package must be marked exactly 1 in view v and 0 in every other view.
    if (!IsColisSlot(p) || !IsVueNumber(v) || gColisTable.presence[v][p] != 1) return 0;
    int32_t vues = VueCount();
    for (int32_t k = 1; k <= vues; ++k)
        if (k != v && gColisTable.presence[k][p] != 0) return 0;
    return 1;
}

// View v is stored on objects as v - 1, so v = 1 checks objects with view 0. View 3 is never empty
// while plan word 7 is set. Concrete elements and texts are ignored, while dimensions and images
// count whatever their kind, and each one is loaded as the current record in turn.
int32_t IsVueVide(int32_t v)
{
    if (v == 3 && gPlanState.word[7] != 0) return 0;
    int32_t view = v - 1;
    int32_t elems = std::clamp(gElemTable.count, 0, kMaxElems);
    for (int32_t e = 1; e <= elems; ++e)
        if (gElemTable.status[e] != 0 && IsBetonObjet(kObjetElem, e) == 0 && gElemTable.view[e] == view)
            return 0;
    int32_t textes = std::clamp(gTexteTable.count, 0, kMaxTextes);
    for (int32_t t = 1; t <= textes; ++t)
        if (gTexteTable.status[t] != 0 && IsBetonObjet(kObjetTexte, t) == 0 && gTexteTable.view[t] == view)
            return 0;
    int32_t cotes = std::clamp(gCoteBlock.count, 0, kMaxCotes);
    for (int32_t d = 1; d <= cotes; ++d) {
        GetCote(d);
        if (gCoteBlock.current.status != 0 && gCoteBlock.current.view == view) return 0;
    }
    int32_t images = std::max(gImageArea.count, 0);
    for (int32_t i = 1; i <= images; ++i) {
        GetImage(i);
        if (gImageArea.current.state != 0 && gImageArea.current.calque == view) return 0;
    }
    return 1;
}

int32_t IsCommandeName(char* name, int32_t n, const char* text)
{
    if (name == nullptr || n <= 0) return 0;
    LowerCase(name, n);
    static const char kWord[] = "commande";
    const int32_t w = 8;
    int32_t k = 0;
    // k keeps the 1-based position of the first "commande", so 0 means it was not found.
    for (int32_t s = 0; s + w <= n; ++s) {
        if (std::memcmp(name + s, kWord, w) == 0) {
            k = s + 1;
            break;
        }
    }
    if (k == 0) return 0;
    int32_t answer = 0;
    // n >= 8 keeps name[n - 8] inside the name. The study number comes from the first 6 characters
    // of text and the cell number from characters 7 to 9.
    if (n - 7 >= 1 && name[n - 8] == '_' && text != nullptr) {
        int32_t study = 0, cell = 0;
        ReadFixedInt(text, 6, study);
        ReadFixedInt(text + 7, 3, cell);
        gPlanIdentity.studyNumberFromName = study;
        gPlanIdentity.cellNumber = cell;
        gPlanIdentity.titleBlockWord = 2;
        answer = 1;
    }
    // "commande", one separator, two digits, one separator, four digits.
    if (k + 15 <= n) {
        int32_t aa = 0, eeee = 0;
        if (ReadFixedInt(name + k + 8, 2, aa) && ReadFixedInt(name + k + 11, 4, eeee)) {
            gPlanIdentity.studyNumberFromName = aa * 10000 + eeee;
            gPlanIdentity.titleBlockWord = 2;
            answer = 1;
        }
    }
    return answer;
}

int32_t FindLigneById(int32_t id)
{
    int32_t count = std::clamp(gLigneTable.count, 0, kMaxLignes);
    int32_t found = 0;
    // There is no early exit, so the last slot with the id wins, and 0 means none.
    for (int32_t l = 1; l <= count; ++l)
        if (gLigneTable.id[l] == id) found = l;
    return found;
}

void GetLigneLongueur(int32_t id, float& length)
{
    length = 0.0f;
    const LigneTable& t = gLigneTable;
    int32_t count = std::clamp(t.count, 0, kMaxLignes);
    // For each line with the id, the length is that of its first segment flagged exactly 1. A
    // later matching line overwrites it, and a match with no such segment keeps the earlier value.
    for (int32_t l = 1; l <= count; ++l) {
        if (t.id[l] != id) continue;
        for (int32_t k = 1; k <= kLigneSegments; ++k) {
            if (t.flag[l][k] == 1) {
                length = GetDistance(t.x1[l][k], t.y1[l][k], t.x2[l][k], t.y2[l][k]);
                break;
            }
        }
    }
}

int32_t HasLigneFlag(int32_t l, int32_t n)
{
    if (l < 1 || l > kMaxLignes) return 0;
    // Only segments 1 to n - 1 are checked, capped at kLigneSegments, so n <= 1 always gives 0.
    int32_t last = std::min(n - 1, kLigneSegments);
    for (int32_t k = 1; k <= last; ++k)
        if (gLigneTable.flag[l][k] != 0) return 1;
    return 0;
}

}  // namespace korvane
