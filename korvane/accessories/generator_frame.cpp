// The generator frame and the block routines the accessory generators share.
#include "korvane/accessories/generator_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/messages.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/drawing_hooks.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/numbers.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"

namespace korvane {

// Both settings start at 0, which VariantFromSetting turns into variant 0.
GeneratorSettings gGeneratorSettings;

namespace {

// The table count is kept within 0..kMaxElems, so it can bound every element index check here
// without reaching past the arrays.
int32_t ElemCount()
{
    return std::clamp(gElemTable.count, 0, kMaxElems);
}

int32_t TexteCount()
{
    return std::clamp(gTexteTable.count, 0, kMaxTextes);
}

// Block numbers are 1-based, and 0 fails this test, so callers can use 0 to mean no block.
bool IsLiveBloc(int32_t b)
{
    return b >= 1 && b <= std::clamp(gBlocTable.count, 0, kMaxBlocs);
}

// The text member k of block b when it is a text of the table, else 0.
int32_t BlocMemberTexte(int32_t b, int32_t k)
{
    // Three checks: k against the checked member count, the member kind, and the stored index
    // against the text count. Any failure gives 0, which callers skip.
    if (k < 1 || k > BlocMemberCountChecked(b) || gBlocTable.memberKind[b][k] != kMembreTexte) return 0;
    int32_t t = gBlocTable.memberIndex[b][k];
    return t >= 1 && t <= TexteCount() ? t : 0;
}

// The view index of the per-view words of generated objects: the current view,
// or 0 when none is selected.
int32_t VueIndex()
{
    // Slot 0 is a real array index: with no view selected, the per-view words of slot 0 are the
    // ones read and written.
    return std::clamp(CurrentVue(), 0, kMaxVues);
}

}  // namespace

int32_t BlocMemberCountChecked(int32_t b)
{
    return IsLiveBloc(b) ? std::clamp(gBlocTable.memberCount[b], 0, kMaxBlocMembres) : 0;
}

int32_t BlocMemberElem(int32_t b, int32_t k)
{
    if (k < 1 || k > BlocMemberCountChecked(b) || gBlocTable.memberKind[b][k] != kMembreElem) return 0;
    int32_t e = gBlocTable.memberIndex[b][k];
    return e >= 1 && e <= ElemCount() ? e : 0;
}

int32_t BlocFirstElem(int32_t b)
{
    // Stops at the first member of element kind: when that member's index is out of range the
    // answer is 0, and later element members are not tried.
    int32_t m = BlocMemberCountChecked(b);
    for (int32_t k = 1; k <= m; ++k)
        if (gBlocTable.memberKind[b][k] == kMembreElem) return BlocMemberElem(b, k);
    return 0;
}

int32_t ColisBlocChecked(int32_t p)
{
    // A package number outside the clamped count, or one whose block is not in use, gives 0.
    // Callers that then loop over the members of block 0 do nothing.
    if (p < 1 || p > std::clamp(gColisTable.count, 0, kMaxColis)) return 0;
    int32_t b = gColisTable.block[p];
    return IsLiveBloc(b) ? b : 0;
}

void ClearBlocMembres(int32_t b)
{
    // A block that is not in use has a checked count of 0, so it leaves here untouched.
    int32_t m = BlocMemberCountChecked(b);
    if (m == 0) return;
    const PickNumberBases& pick = gPickNumberBases;
    std::vector<int32_t> elems;
    const int32_t coteCount = std::clamp(gCoteBlock.count, 0, kMaxCotes);
    // GetCote loads a dimension into the shared current record, which PutCote writes back. The
    // caller's record is saved here and restored at the end.
    const CoteRecord saved = gCoteBlock.current;
    // Elements and texts are zeroed directly in their tables. A dimension is zeroed only when
    // GetCote answers 1, through the current record and PutCote.
    for (int32_t k = 1; k <= m; ++k) {
        int32_t kind = gBlocTable.memberKind[b][k];
        int32_t n = gBlocTable.memberIndex[b][k];
        if (kind == kMembreElem && n >= 1 && n <= ElemCount()) {
            HighlightObjetThroughHook(pick.elem + n);
            gElemTable.status[n] = 0;
            elems.push_back(n);
        } else if (kind == kMembreTexte && n >= 1 && n <= TexteCount()) {
            HighlightObjetThroughHook(pick.texte + n);
            gTexteTable.status[n] = 0;
        } else if (kind == kMembreCote && n >= 1 && n <= coteCount && GetCote(n) == 1) {
            HighlightObjetThroughHook(pick.cote + n);
            gCoteBlock.current.status = 0;
            PutCote(n);
        }
    }
    // The marker dimensions attached to a member element go with it: one pass
    // over the dimensions rather than one per element.
    if (!elems.empty()) {
        // Sorting allows a binary search per dimension. For example, with elements 7 and 12
        // cleared, a kind-11 dimension attached to 12 is zeroed and one attached to 9 stays.
        std::sort(elems.begin(), elems.end());
        for (int32_t d = 1; d <= coteCount; ++d) {
            if (GetCote(d) != 1 || gCoteBlock.current.kind != 11) continue;
            if (!std::binary_search(elems.begin(), elems.end(), gCoteBlock.current.attach1Elem)) continue;
            HighlightObjetThroughHook(pick.cote + d);
            gCoteBlock.current.status = 0;
            PutCote(d);
        }
    }
    gCoteBlock.current = saved;
    gBlocTable.memberCount[b] = 0;
}

float FindBlocMembreCode(int32_t b, const char* code)
{
    int32_t m = BlocMemberCountChecked(b);
    for (int32_t k = 1; k <= m; ++k) {
        int32_t e = BlocMemberElem(b, k);
        if (e != 0 && FieldEquals(gElemTable.code[e], code, 4)) return static_cast<float>(e);
    }
    return -1.0f;
}

void PointProlonge(float x1, float y1, float x2, float y2, float& x, float& y, float t)
{
    // The point beyond (x2, y2) along the segment: from (0,0) and (10,0), t = 0.5 gives (15,0),
    // and t = 0 gives (x2, y2) itself.
    x = x2 + t * (x2 - x1);
    y = y2 + t * (y2 - y1);
}

void SetColisVertexZ(int32_t p, float z)
{
    int32_t b = ColisBlocChecked(p);
    int32_t m = BlocMemberCountChecked(b);
    for (int32_t k = 1; k <= m; ++k) {
        int32_t e = BlocMemberElem(b, k);
        int32_t n = GetElemVertexCount(e);
        for (int32_t i = 1; i <= n; ++i) gElemTable.z[e][i] = z;
    }
}

void SetColisVueMode(int32_t p, int32_t value)
{
    int32_t b = ColisBlocChecked(p);
    // A view index of 0 means no view is selected, and then no element word is written.
    int32_t v = VueIndex();
    int32_t m = BlocMemberCountChecked(b);
    for (int32_t k = 1; k <= m; ++k) {
        int32_t e = BlocMemberElem(b, k);
        if (e != 0 && v >= 1) SetElemVueWord(e, v, value);
    }
}

int32_t VariantFromSetting(int32_t setting)
{
    // For example, setting 0 gives 0, setting 2 gives 31, and 1 or 7 give 15.
    return setting == 0 ? 0 : setting == 2 ? 31 : 15;
}

void GetTextSizesOfBloc(int32_t b, TextSizes& sizes)
{
    // Reset to -1.0 first, so a block without such texts reports none instead of keeping old
    // sizes.
    sizes = TextSizes{};
    int32_t m = BlocMemberCountChecked(b);
    for (int32_t k = 1; k <= m; ++k) {
        int32_t t = BlocMemberTexte(b, k);
        if (t == 0) continue;
        // The label test comes first: a label text whose code is also NUMC fills the label sizes
        // only.
        if (IsTexteLabel(t) == 1) {
            sizes.labelHeight = gTexteTable.height[t];
            sizes.labelWidth = gTexteTable.width[t];
        } else if (FieldEquals(gTexteTable.code[t], "NUMC", 4)) {
            sizes.numcHeight = gTexteTable.height[t];
            sizes.numcWidth = gTexteTable.width[t];
        }
    }
}

int32_t GenTexteAngle(float angle, float add)
{
    // Radians to degrees plus add: angle pi/2 with add 0.5 gives 90.5, truncated to 90. The clamp
    // comes before the cast because converting an out-of-range float to int is undefined; NaN and
    // infinity give 0.
    float d = angle * 180.0f / Pi() + add;
    if (!std::isfinite(d)) return 0;
    return static_cast<int32_t>(std::clamp(d, -1.0e6f, 1.0e6f));
}

bool GeneratorFrame::Open(int32_t p, int32_t bOld, float x0, float y0, float angle)
{
    // The frame is stored even when Open then fails.
    x0_ = x0, y0_ = y0, angle_ = angle;
    int32_t b = 0;
    // All the refusals come before any clearing, so a failed Open leaves bOld and its members as
    // they were.
    if (p != 0) {
        b = ColisBlocChecked(p);
        if (b == 0) return false;
    } else {
        // A new object needs a block and a package: with either table full,
        // nothing is made (no other object's slot is reused).
        if (gBlocTable.count >= kMaxBlocs) {
            IgnoreMessage("!Trop de blocs!", "!Too many blocks!");
            return false;
        }
        if (gColisTable.count >= kMaxColis) {
            ShowErrorText("Trop de colis!", 14);
            return false;
        }
    }
    // The template is read before ClearBlocMembres sets the member count to 0; after that,
    // BlocMemberElem would answer 0.
    template_ = 0;
    if (bOld != 0 && IsLiveBloc(bOld)) {
        if (BlocMemberCountChecked(bOld) >= 1) template_ = BlocMemberElem(bOld, 1);
        ClearBlocMembres(bOld);
    }
    if (p == 0) {
        // The new block and package are taken as the table counts after NewBloc and NewColis.
        NewBloc();
        b = gBlocTable.count;
        NewColis();
        p = gColisTable.count;
        int32_t status = 0, flag = 1;
        QueryItemNameHook("10000", name_, status, flag);
    } else {
        // When bOld is p's own block, it was already cleared above.
        if (b != bOld) ClearBlocMembres(b);
        std::memcpy(name_, gColisTable.text[p], sizeof name_);
    }
    package_ = p;
    bloc_ = b;
    // Visibility sits in plane 1, and BlocWord k uses plane k + 1, so the object's words never
    // overwrite it.
    gBlocTable.memberCount[b] = 0;
    int32_t v = VueIndex();
    gBlocTable.plane[b][1][v] = 1;
    gColisTable.presence[v][p] = 1;
    std::memcpy(gColisTable.text[p], name_, sizeof name_);
    gColisTable.block[p] = b;
    return true;
}

bool GeneratorFrame::Attach(int32_t b, float x0, float y0, float angle)
{
    x0_ = x0, y0_ = y0, angle_ = angle;
    bloc_ = IsLiveBloc(b) ? b : 0;
    return bloc_ != 0;
}

void GeneratorFrame::StartPhase()
{
    // PhaseCourante is a reference, so a phase of 0 is set to 1 in the shared state itself, not
    // only here.
    int32_t& phase = PhaseCourante();
    if (phase == 0) phase = 1;
    int32_t ph = phase;
    GetPhaseCouleur(ph, colour_);
    phase_ = phase;
}

int32_t GeneratorFrame::Vue() const
{
    return VueIndex();
}

int32_t GeneratorFrame::Variant() const
{
    return gColisTable.variant[VueIndex()][package_];
}

void GeneratorFrame::SetVariant(int32_t v)
{
    gColisTable.variant[VueIndex()][package_] = v;
}

void GeneratorFrame::SetVariantAllVues(int32_t v)
{
    // The loop covers views 1..kMaxVues. The last line also writes slot 0 when no view is
    // selected.
    for (int32_t k = 1; k <= kMaxVues; ++k) gColisTable.variant[k][package_] = v;
    gColisTable.variant[VueIndex()][package_] = v;
}

void GeneratorFrame::SetGenerated()
{
    gColisTable.generated[package_] = 1;
}

void GeneratorFrame::SetFamilyVariant(int32_t v, bool rebuild)
{
    // A new object gets the variant in every view; a rebuild changes only the current view and
    // marks the package generated.
    if (!rebuild) {
        SetVariantAllVues(v);
        return;
    }
    SetVariant(v);
    SetGenerated();
}

int32_t GeneratorFrame::BlocWord(int32_t k) const
{
    // Words 1..kBlocPlanes-2 map to planes 2..kBlocPlanes-1. Out of range, reads answer 0 and
    // writes are dropped.
    return k >= 1 && k <= kBlocPlanes - 2 ? gBlocTable.plane[bloc_][k + 1][VueIndex()] : 0;
}

void GeneratorFrame::SetBlocWord(int32_t k, int32_t value)
{
    if (k >= 1 && k <= kBlocPlanes - 2) gBlocTable.plane[bloc_][k + 1][VueIndex()] = value;
}

void GeneratorFrame::SetFirstWord(int32_t k, int32_t value)
{
    // Can be called before or after the first element exists: the array always changes, and the
    // element too once made.
    if (k < 1 || k > kElemParamWords) return;
    firstWords[k] = value;
    if (first_ != 0) gElemTable.params[first_][k] = value;
}

bool GeneratorFrame::HasMemberRoom() const
{
    return bloc_ != 0 && gBlocTable.memberCount[bloc_] < kMaxBlocMembres;
}

int32_t GeneratorFrame::AddElem(const char* code, const GenPoints& points, const GenElemStyle& style,
                                bool world)
{
    // Both capacities are checked before a slot is taken, so a refusal leaves the tables
    // unchanged.
    if (gElemTable.count >= kMaxElems || !HasMemberRoom()) {
        IgnoreMessage("!Trop de lignes!", "!Too many lines!");
        return 0;
    }
    int32_t e = NextElemSlot();
    ClearElem(e);
    // Only the first two elements made receive parameter words. firstWords and secondWords must
    // therefore be set before those AddElem calls, or changed later through SetFirstWord.
    if (first_ == 0) {
        first_ = e;
        std::copy(std::begin(firstWords), std::end(firstWords), gElemTable.params[e]);
    } else if (second_ == 0) {
        second_ = e;
        std::copy(std::begin(secondWords), std::end(secondWords), gElemTable.params[e]);
    }
    // Colour and phase are taken as they are now, so StartPhase or SetColourPhase must come before
    // the first AddElem.
    InitElem(e, colour_, style.hatch, points.n, code, 0.0f);
    SetElemAttribs(e, style.lineType, style.width, 15, phase_, style.subKind);
    for (int32_t i = 1; i <= points.n; ++i) {
        if (world)
            SetElemVertexXY(points.x[i], points.y[i], i, e);
        else
            PlaceElemVertex(x0_, y0_, points.x[i], points.y[i], angle_, i, e);
        gElemTable.kind[e][i] = points.kind[i];
        gElemTable.flag[e][i] = style.vertexFlag;
    }
    // The element is drawn before it joins the block; callers that change attributes afterwards
    // call Redraw.
    DrawElemThroughHook(e);
    AddBlocMembre(bloc_, kMembreElem, e);
    return e;
}

void GeneratorFrame::Redraw(int32_t e)
{
    DrawElemThroughHook(e);
}

void GeneratorFrame::AddExisting(int32_t e)
{
    if (e < 1 || e > ElemCount() || !HasMemberRoom()) return;
    DrawElemThroughHook(e);
    AddBlocMembre(bloc_, kMembreElem, e);
}

int32_t GeneratorFrame::NewTexte()
{
    if (gTexteTable.count >= kMaxTextes || !HasMemberRoom()) {
        IgnoreMessage("!Trop de textes!", "!Too many texts!");
        return 0;
    }
    // The room check happens here, but the text joins the block only in PlaceAndAddTexte.
    int32_t t = NextTexteSlot();
    ClearTexte(t);
    return t;
}

void GeneratorFrame::PlaceAndAddTexte(int32_t t, float x, float y)
{
    // A 0 from NewTexte is passed through and ignored here, so callers need no check of their own.
    if (t == 0) return;
    PlaceTexte(x0_, y0_, x, y, angle_, t);
    DrawTexteThroughHook(t);
    AddBlocMembre(bloc_, kMembreTexte, t);
    lastTexte_ = t;
}

void GeneratorFrame::SizeLabelTexte(int32_t t, const TextSizes& sizes)
{
    // Both sizes are needed: a height of 250 with a width of -1.0 falls back to sizing by scale.
    if (sizes.labelHeight != -1.0f && sizes.labelWidth != -1.0f) {
        gTexteTable.height[t] = sizes.labelHeight;
        gTexteTable.width[t] = sizes.labelWidth;
    } else {
        SetTexteSizeByScale(t);
    }
}

int32_t GeneratorFrame::SetTexteNumber(int32_t t, int32_t v, float angleReal, int32_t angle)
{
    char digits[16];
    int32_t count = 0;
    IntToText(v, digits, sizeof digits, count);
    // The string alone: the style, size and frame set before stay.
    const int32_t frame = gTexteTable.frame[t];
    const float height = gTexteTable.height[t], width = gTexteTable.width[t];
    SetTexteChaine(t, digits, count, angleReal, angle, frame, height, 0);
    gTexteTable.width[t] = width;
    return count;
}

int32_t GeneratorFrame::AddNumero(float x, float y, const TextSizes& sizes, int32_t frame)
{
    if (gTexteTable.count >= kMaxTextes || !HasMemberRoom()) {
        IgnoreMessage("!Trop de textes!", "!Too many texts!");
        return 0;
    }
    int32_t t = static_cast<int32_t>(AddTexteNumero(name_, kColisTextChars, 15));
    if (sizes.numcHeight != -1.0f && sizes.numcWidth != -1.0f) {
        gTexteTable.height[t] = sizes.numcHeight;
        gTexteTable.width[t] = sizes.numcWidth;
    }
    PlaceTexte(x0_, y0_, x, y, angle_, t);
    // Frame kind 0 leaves the frame that AddTexteNumero gave the label.
    if (frame != 0) gTexteTable.frame[t] = frame;
    DrawTexteThroughHook(t);
    AddBlocMembre(bloc_, kMembreTexte, t);
    lastTexte_ = t;
    return t;
}

void GeneratorFrame::Finish()
{
    // Without a template, the third coordinate becomes 0.0 and the per-view words are left alone.
    if (template_ == 0) {
        SetColisVertexZ(package_, 0.0f);
        return;
    }
    // The template's first vertex gives the third coordinate, and its per-view words are copied
    // for views 1..vueCount of the current layer.
    SetColisVertexZ(package_, std::as_const(gElemTable).z[template_][1]);
    int32_t vues = std::clamp(gCurrentCalque.vueCount, 0, kMaxVues);
    for (int32_t v = 1; v <= vues; ++v)
        SetColisVueModeAt(package_, v, std::as_const(gElemTable).vueWord[template_][v]);
}

}  // namespace korvane
