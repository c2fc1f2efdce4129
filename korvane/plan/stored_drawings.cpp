// Stored drawings read through the symbol-file readers.
#include "korvane/plan/stored_drawings.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "korvane/base/cote_store.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/pattern_hatching.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/cote_decimales.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/plan/symbole_file.h"

namespace korvane {

// While nonzero, dimensions read from a drawing are stored but not drawn; InsertDessin sets it to
// 0 before and after each read.
int32_t gCotesDessinSupprimees = 0;

namespace {

// Maps a file point from the base point (bx, by) to the insertion point: x' = x0 + ks (x - bx).
// Example: base (10, 0), ks 100 (factor 2 at scale 50), x0 100 send a file x of 12 to 300. Text
// sizes scale by factor alone.
struct Placement {
    float x0, y0, ks, bx, by, factor;
    void Point(float& x, float& y) const { x = x0 + ks * (x - bx), y = y0 + ks * (y - by); }
};

void PlaceElem(const Placement& p, int32_t e)
{
    ElemTable& t = gElemTable;
    // Only x and y move; vertex heights are kept.
    for (int32_t i = 1; i <= t.vertexCount[e]; ++i) {
        float x = t.x[e][i], y = t.y[e][i];
        p.Point(x, y);
        t.x[e][i] = x, t.y[e][i] = y;
    }
}

void PlaceTexte(const Placement& p, int32_t t)
{
    TexteTable& tt = gTexteTable;
    p.Point(tt.x[t], tt.y[t]);
    tt.height[t] *= p.factor;
    tt.width[t] *= p.factor;
    // A text without a view joins the current one.
    if (tt.view[t] < 1) tt.view[t] = CurrentVue();
}

// How a dimension of the drawing is placed: one of the drawing's own list gets
// its decimals and a fixed value from its points, and is drawn only when that
// leaves no positive value; one made by a group is placed and drawn as read.
enum class CoteOrigin { List, Groupe };

// Places dimension d (loaded in the current record), stores and draws it.
void PlaceCote(const Placement& p, int32_t d, CoteOrigin origin)
{
    CoteRecord& c = gCoteBlock.current;
    const bool listed = origin == CoteOrigin::List;
    // A listed dimension with a positive value gets decimals from its first two points; kinds 1
    // and 2 then take minus their horizontal or vertical span, measured before the points are
    // placed. Example: kind 1 from x 0 to 350 gets -350 and is drawn; another kind keeps its
    // positive value and is stored undrawn.
    if (listed && c.value > 0.0f) {
        ChooseCoteDecimales(c.kind, c.x[0], c.y[0], c.x[1], c.y[1], c.decimals);
        if (c.kind == 1) c.value = -std::abs(c.x[1] - c.x[0]);
        if (c.kind == 2) c.value = -std::abs(c.y[1] - c.y[0]);
    }
    for (int k = 0; k < 4; ++k) p.Point(c.x[k], c.y[k]);
    if (c.view < 1) c.view = CurrentVue();
    PutCote(d);
    if (gCotesDessinSupprimees == 0 && (!listed || !(c.value > 0.0f))) DrawCoteSimple(d);
}

}  // namespace

void ReadDessinFile(const char* name, int32_t length, float x0, float y0, float factor)
{
    if (name == nullptr || length <= 0) return;
    std::string path(name, static_cast<size_t>(length));
    while (!path.empty() && (path.back() == ' ' || path.back() == '\0')) path.pop_back();
    SymboleSource source;
    if (path.empty() || !source.Open(path)) return;
    TextLines& file = source.Lines();
    int32_t ok = 0;
    const int32_t version = ReadSymboleEntete(file, ok);
    // Only the symbol-file layout is read: an older positional file adds nothing.
    if (ok == 0) return;
    SymboleCounts counts;
    if (!ReadSymboleCounts(file, counts)) return;
    // The current plan scale, or 50 when it is not positive, times factor scales the coordinates.
    const float s = gPlanSettings.currentScale > 0.0f ? gPlanSettings.currentScale : 50.0f;
    const Placement p{x0, y0, factor * s, counts.baseX, counts.baseY, factor};
    int32_t bloc = 0;
    // The objects form a new block only when the file has no groups and fewer than 1000 lines,
    // texts and dimensions together; the sum is taken in 64 bits so large counts cannot overflow
    // it.
    if (counts.groupes == 0 && int64_t{counts.lines} + counts.textes + counts.cotes < 1000) {
        NewBloc();
        bloc = gBlocTable.count;
    }
    // A read that fails gives back its slot and ends the whole read; objects read before it stay
    // placed and drawn.
    for (int32_t n = 0; n < counts.lines; ++n) {
        const int32_t before = gElemTable.count;
        const int32_t e = NextElemSlot();
        if (ReadSymboleElem(e, version, file) == 0) {
            gElemTable.count = before;
            return;
        }
        // A "GROU" line gives its slot back and is not made a member.
        if (std::memcmp(gElemTable.code[e], "GROU", 4) == 0) {
            gElemTable.count = before;
            continue;
        }
        if (bloc > 0) AddBlocElem(bloc, e);
        PlaceElem(p, e);
        DrawElem(e);
    }
    for (int32_t n = 0; n < counts.textes; ++n) {
        const int32_t before = gTexteTable.count;
        const int32_t t = NextTexteSlot();
        if (ReadSymboleTexte(t, version, file) == 0) {
            gTexteTable.count = before;
            return;
        }
        TexteTable& tt = gTexteTable;
        tt.flag2[t] = 'O';
        // Text beyond its length, up to 80 characters, is filled with spaces.
        const int32_t keep = std::clamp(tt.length[t], 0, 80);
        std::memset(tt.text[t] + keep, ' ', static_cast<size_t>(80 - keep));
        if (bloc > 0) AddBlocTexte(bloc, t);
        PlaceTexte(p, t);
        DrawTexte(t);
    }
    for (int32_t n = 0; n < counts.cotes; ++n) {
        const int32_t before = gCoteBlock.count;
        // AddCote appends the slot the file fills; GetCote then loads it into the current record
        // that PlaceCote works on.
        AddCote();
        const int32_t d = gCoteBlock.count;
        if (ReadSymboleCote(file, d, version) == 0) {
            gCoteBlock.count = before;
            return;
        }
        GetCote(d);
        if (bloc > 0) AddBlocCote(bloc, d);
        PlaceCote(p, d, CoteOrigin::List);
    }
    // Groups append their objects to the tables; everything past these counts is placed and drawn
    // once the groups are read, dimensions only when GetCote answers 1.
    const int32_t elems = gElemTable.count, textes = gTexteTable.count, cotes = gCoteBlock.count;
    for (int32_t n = 0; n < counts.groupes; ++n)
        if (ReadSymboleGroupe(1, 1.0f, file, version) == 0) break;
    for (int32_t e = elems + 1; e <= gElemTable.count; ++e) PlaceElem(p, e), DrawElem(e);
    for (int32_t t = textes + 1; t <= gTexteTable.count; ++t) PlaceTexte(p, t), DrawTexte(t);
    for (int32_t d = cotes + 1; d <= gCoteBlock.count; ++d)
        if (GetCote(d) == 1) PlaceCote(p, d, CoteOrigin::Groupe);
}

void InsertDessin(const char* name, int32_t length, float x0, float y0, float factor)
{
    const int32_t elems = gElemTable.count, textes = gTexteTable.count, cotes = gCoteBlock.count;
    const int32_t blocs = gBlocTable.count;
    // The drawing is read with non-associative dimensions and a text height of 4; both settings
    // are restored afterwards.
    const int32_t option = gCoteBlock.associative;
    const float height = gCoteBlock.textHeight;
    gCoteBlock.associative = 0;
    gCoteBlock.textHeight = 4.0f;
    gCotesDessinSupprimees = 0;
    ReadDessinFile(name, length, x0, y0, factor);
    gCotesDessinSupprimees = 0;
    // Restoring the counts gives back every slot the read took, so the inserted drawing remains
    // only as drawn output.
    gElemTable.count = elems, gTexteTable.count = textes, gCoteBlock.count = cotes;
    gBlocTable.count = blocs;
    gCoteBlock.associative = option;
    gCoteBlock.textHeight = height;
}

void GetMotifExtents(const char* name, int32_t length, float& xmin, float& xmax, float& ymin, float& ymax,
                     float& dx, float& dy, int32_t& ok)
{
    // All outputs stay 0 when the motif file fails or holds no points.
    xmin = xmax = ymin = ymax = dx = dy = 0.0f;
    MotifPoints motif;
    float referenceX = 0.0f, referenceY = 0.0f;
    ReadMotifFile(name, length, motif, referenceX, referenceY, ok);
    if (ok != 1 || motif.Count() == 0) return;
    const auto [xLow, xHigh] = std::minmax_element(motif.x.begin(), motif.x.end());
    const auto [yLow, yHigh] = std::minmax_element(motif.y.begin(), motif.y.end());
    xmin = *xLow, xmax = *xHigh, ymin = *yLow, ymax = *yHigh;
    // The reference point is the base point of the motif's counts line or header.
    dx = referenceX - xmin;
    dy = referenceY - ymin;
}

}  // namespace korvane
