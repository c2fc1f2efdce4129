// The plan drawing's part of the motif reader, registered with the drawing layer.
#include "korvane/plan/motif_outlines.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "korvane/base/cote_store.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/elem_outlines.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/plan/symbole_file.h"

namespace korvane {

void GetMotifElemOutline(const MotifElem& elem, std::vector<float>& x, std::vector<float>& y,
                         std::vector<int32_t>& kind)
{
    const bool curved =
        std::any_of(elem.kind.begin(), elem.kind.end(), [](int32_t k) { return k >= kVertexCircle; });
    if (!curved) {
        x = elem.x, y = elem.y, kind = elem.kind;
        return;
    }
    ElemPointList in, out;
    const size_t n = std::min({elem.x.size(), elem.y.size(), elem.kind.size(), elem.flag.size()});
    for (size_t i = 0; i < n; ++i) in.Add(elem.x[i], elem.y[i], elem.kind[i], elem.flag[i]);
    FlattenVertexList(in, out);
    x = std::move(out.x), y = std::move(out.y), kind = std::move(out.kind);
}

namespace {

// The motif element of element slot e.
MotifElem SlotMotifElem(int32_t e)
{
    MotifElem m;
    std::memcpy(m.code, gElemTable.code[e], 4);
    const int32_t n = GetElemVertexCount(e);
    m.x.resize(static_cast<size_t>(n)), m.y.resize(static_cast<size_t>(n));
    m.kind.resize(static_cast<size_t>(n)), m.flag.resize(static_cast<size_t>(n));
    for (int32_t i = 1; i <= n; ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        GetElemVertex(m.x[k], m.y[k], i, e);
        m.kind[k] = GetElemVertexKind(i, e);
        m.flag[k] = GetElemVertexFlag(i, e);
    }
    return m;
}

// The records after the counts line, in the order line, text, dimension and
// group records; a failing record ends the reading with what was read before it.
void ReadMotifRecords(TextLines& file, int32_t version, const SymboleCounts& counts, MotifPoints& motif)
{
    for (int32_t n = 0; n < counts.lines && !motif.Full(); ++n) {
        if (ReadSymboleElem(kMotifElem, version, file) == 0) return;
        AddMotifElemOutline(SlotMotifElem(kMotifElem), motif);
    }
    for (int32_t n = 0; n < counts.textes && !motif.Full(); ++n)
        if (ReadSymboleTexte(kMotifTexte, version, file) == 0) return;
    // Each dimension adds the corners of the area it covers, as invisible points.
    for (int32_t n = 0; n < counts.cotes && !motif.Full(); ++n) {
        if (ReadSymboleCote(file, kMotifCote, version) == 0) return;
        int32_t count = 0;
        float x[kCoteContourPoints], y[kCoteContourPoints];
        GetCoteContour(kMotifCote, count, x, y);
        for (int32_t k = 0; k < std::clamp(count, 0, kCoteContourPoints); ++k)
            if (std::isfinite(x[k]) && std::isfinite(y[k])) motif.Add(x[k], y[k], 1);
    }
    // The line members of groups give their outlines whatever their code but
    // "MOTF", which still makes them invisible.
    const std::function<void(int32_t)> onElem = [&motif](int32_t e) {
        MotifElem elem = SlotMotifElem(e);
        if (std::memcmp(elem.code, "GROU", 4) == 0) std::memcpy(elem.code, "    ", 4);
        AddMotifElemOutline(elem, motif);
    };
    for (int32_t n = 0; n < counts.groupes && !motif.Full(); ++n)
        if (ReadSymboleGroupeApart(file, version, kMotifElem, kMotifTexte, onElem) == 0) return;
}

}  // namespace

bool ReadMotifSymbolLayout(const std::string& path, MotifPoints& motif, float& value1, float& value2,
                           int32_t& ok)
{
    SymboleSource source;
    if (!source.Open(path)) return false;
    TextLines& file = source.Lines();
    int32_t header = 0;
    const int32_t version = ReadSymboleEntete(file, header);
    if (header == 0) return false;
    motif.Clear();
    ok = 0;
    SymboleCounts counts;
    if (!ReadSymboleCounts(file, counts)) return true;
    value1 = counts.baseX, value2 = counts.baseY;
    ok = 1;
    // The records are read into slots of the reader's own; the dimension
    // records pass through the current dimension record, which is put back.
    const CoteRecord current = gCoteBlock.current;
    ReadMotifRecords(file, version, counts, motif);
    gCoteBlock.current = current;
    return true;
}

}  // namespace korvane
