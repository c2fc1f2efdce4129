// Motif tiling and dot grids.
#include "korvane/graphics/pattern_hatching.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>

#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/stroke_budget.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "platform/files/paths.h"
#include "platform/gdi/gdi.h"

namespace korvane {

namespace {

// A motif file larger than this is no motif: 100,000 points of the binary
// layout take under 4 MB.
constexpr uint64_t kMaxMotifFileBytes = 64ull << 20;
// Work bounds of one fill: tiles times motif points, and grid nodes. Larger
// fills draw nothing rather than run for minutes; a whole A0 sheet at the
// densest dot grid has about 4 million nodes.
constexpr double kMaxTileMoves = 8.0e6;
// In DXF each motif segment is tested against the area's sides: segments
// times sides.
constexpr double kMaxDxfCutWork = 4.0e8;
constexpr double kMaxGridNodes = 8.0e6;
// A dot sets one pixel: this many dots count as one generated stroke, so that a
// whole sheet's dot grid stays within an element's strokes.
constexpr int64_t kDotsPerStroke = 32;

MotifReaderHooks gHooks;

struct CachedMotif {
    plat::FileStamp stamp;
    MotifPoints motif;
    float value1 = 0.0f, value2 = 0.0f;
    int32_t ok = 0;
};
std::map<std::string, CachedMotif> gMotifCache;

struct FolderListing {
    std::string folder;
    plat::FileStamp stamp;
    std::vector<std::string> names;
    bool valid = false;
};
FolderListing gListing;

// Little-endian fields of the binary layout, each checked against the bytes left.
class ByteReader {
   public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    bool Int(int32_t& v)
    {
        uint32_t bits = 0;
        if (!Take(4)) return false;
        for (int b = 3; b >= 0; --b) bits = (bits << 8) | static_cast<unsigned char>(bytes_[at_ - 4 + b]);
        v = static_cast<int32_t>(bits);
        return true;
    }
    bool Real(float& v)
    {
        int32_t bits;
        if (!Int(bits)) return false;
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }
    bool Chars(char* out, size_t n)
    {
        if (!Take(n)) return false;
        std::memcpy(out, bytes_.data() + at_ - n, n);
        return true;
    }
    bool Skip(size_t n) { return Take(n); }
    size_t Left() const { return bytes_.size() - at_; }

   private:
    bool Take(size_t n)
    {
        if (Left() < n) return false;
        at_ += n;
        return true;
    }
    std::string_view bytes_;
    size_t at_ = 0;
};

// One element of the binary layout into the reader's storage: its attribute
// group, five parameter words, then X, Y, kinds and flags of its vertices.
bool ReadBinaryElem(ByteReader& in, MotifElem& elem)
{
    int32_t words[7];
    for (int32_t& w : words)
        if (!in.Int(w)) return false;
    char subKind;
    if (!in.Chars(elem.code, 4) || !in.Chars(&subKind, 1) || !in.Skip(20)) return false;
    const int32_t n = std::max(words[1], 0);
    // A vertex count beyond an element's capacity, or beyond the bytes left, is no element.
    if (n > kMaxElemVertices || static_cast<size_t>(n) * 16 > in.Left()) return false;
    elem.x.resize(n), elem.y.resize(n), elem.kind.resize(n), elem.flag.resize(n);
    for (float& v : elem.x) in.Real(v);
    for (float& v : elem.y) in.Real(v);
    for (int32_t& v : elem.kind) in.Int(v);
    for (int32_t& v : elem.flag) in.Int(v);
    return true;
}

// The older binary layout: ok 1 when every element was read.
void ReadBinaryLayout(const std::string& bytes, MotifPoints& motif, float& value1, float& value2, int32_t& ok)
{
    ByteReader in(bytes);
    int32_t elems, textes, third, fourth;
    if (!in.Int(elems) || !in.Int(textes) || !in.Int(third) || !in.Real(value1) || !in.Real(value2) ||
        !in.Int(fourth) || !in.Skip(40))
        return;
    if (elems < 0 || elems > kMaxElems || textes < 0 || textes > 2000 || third < 0 || third > 1000 ||
        fourth < 0 || fourth > 1000)
        return;
    MotifElem elem;
    for (int32_t e = 0; e < elems; ++e) {
        if (!ReadBinaryElem(in, elem)) return;
        AddMotifElemOutline(elem, motif);
    }
    ok = 1;
}

// The library's motif folder.
std::string MotifFolder()
{
    return gFolderPaths.entry[8] + "motifs/";
}

// The sorted names of the motif folder, listed again only when the folder changed.
const std::vector<std::string>& MotifFolderNames()
{
    const std::string folder = MotifFolder();
    plat::FileStamp stamp;
    plat::GetFileStamp(folder, stamp);
    if (!gListing.valid || gListing.folder != folder || !(gListing.stamp == stamp)) {
        gListing.folder = folder;
        gListing.stamp = stamp;
        gListing.names = plat::ListFiles(folder, "*.*");
        gListing.valid = true;
    }
    return gListing.names;
}

// The motif of a file, from the cache while the file is unchanged.
const CachedMotif& LoadMotif(const std::string& path)
{
    plat::FileStamp stamp;
    plat::GetFileStamp(path, stamp);
    auto found = gMotifCache.find(path);
    if (found != gMotifCache.end() && found->second.stamp == stamp) return found->second;
    CachedMotif& entry = gMotifCache[path];
    entry = CachedMotif{};
    entry.stamp = stamp;
    ReadMotifFile(path.data(), static_cast<int32_t>(path.size()), entry.motif, entry.value1, entry.value2,
                  entry.ok);
    return entry;
}

// Areas and motif elements with a coordinate that is no number draw nothing.
bool AllFinite(const float* x, const float* y, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return false;
    return true;
}

float BoxMin(const float* v, int32_t n)
{
    return *std::min_element(v, v + n);
}
float BoxMax(const float* v, int32_t n)
{
    return *std::max_element(v, v + n);
}

// The DXF cut of one motif segment against the area: drawn whole with both ends
// inside, from the inside end to the first side it crosses with one end inside,
// dropped with both outside.
void DrawCutSegment(const float* x, const float* y, int32_t n, float ax, float ay, float bx, float by)
{
    auto inside = [&](float px, float py) {
        int32_t count = n, result = -1;
        const float p[2] = {px, py};
        LocatePointPolygone(x, y, count, p, result);
        return result == 1;
    };
    const bool aIn = inside(ax, ay), bIn = inside(bx, by);
    if (!aIn && !bIn) return;
    if (aIn && bIn) {
        MovePlume(1, ax, ay);
        MovePlume(2, bx, by);
        return;
    }
    const float ix = aIn ? ax : bx, iy = aIn ? ay : by;
    for (int32_t j = 0; j + 1 < n; ++j) {
        int32_t flag = 0;
        float cx = 0.0f, cy = 0.0f;
        IntersectSegments(ax, ay, bx, by, x[j], y[j], x[j + 1], y[j + 1], flag, cx, cy);
        if (flag == 1) {
            MovePlume(1, ix, iy);
            MovePlume(2, cx, cy);
            return;
        }
    }
}

}  // namespace

void SetMotifReaderHooks(const MotifReaderHooks& hooks)
{
    gHooks = hooks;
}

void AddMotifElemOutline(const MotifElem& elem, MotifPoints& motif)
{
    const std::string_view code(elem.code, 4);
    if (code == "GROU") return;
    const bool frame = code == "MOTF";
    std::vector<float> x, y;
    std::vector<int32_t> kind;
    if (gHooks.elemOutline != nullptr) {
        gHooks.elemOutline(elem, x, y, kind);
    } else {
        x = elem.x, y = elem.y, kind = elem.kind;
    }
    // An element outline holds at most 10,000 points.
    const size_t n = std::min({x.size(), y.size(), kind.size(), size_t{10000}});
    if (!AllFinite(x.data(), y.data(), n)) return;
    for (size_t i = 0; i < n; ++i)
        if (!motif.Add(x[i], y[i], frame ? 1 : kind[i])) return;
}

void ReadMotifFile(const char* name, int32_t length, MotifPoints& motif, float& value1, float& value2,
                   int32_t& ok)
{
    motif.Clear();
    ok = 0;
    std::string path = PaddedTextToString(name, std::max(length, 0));
    if (path.empty() || !plat::RegularFileExists(path)) return;
    if (gHooks.readSymbolLayout != nullptr && gHooks.readSymbolLayout(path, motif, value1, value2, ok))
        return;
    motif.Clear();
    ok = 0;
    std::string bytes;
    if (!plat::ReadWholeFile(path, bytes, kMaxMotifFileBytes)) return;
    ReadBinaryLayout(bytes, motif, value1, value2, ok);
}

void FillMotif(const float* x, const float* y, int32_t n, float /*angle*/, int32_t code, int32_t scaleFlag)
{
    SetEpaisseur(3);
    // A code of more than three characters names no file.
    if (n < 3 || code < -99 || code > 999 || !AllFinite(x, y, static_cast<size_t>(n))) return;
    char codeText[4];
    std::snprintf(codeText, sizeof codeText, "%3d", static_cast<int>(code));
    std::string fileName;
    for (const std::string& entry : MotifFolderNames()) {
        if (entry.size() >= 3 && entry.compare(0, 3, codeText, 3) == 0) {
            fileName = entry;
            break;
        }
    }
    if (fileName.empty()) return;
    const CachedMotif& cached = LoadMotif(MotifFolder() + fileName);
    const MotifPoints& motif = cached.motif;
    const int32_t points = motif.Count();
    if (points < 1) return;

    const float scale = scaleFlag == 1 ? gPlanSettings.currentScale : 1.0f;
    const float mx0 = BoxMin(motif.x.data(), points) * scale, mx1 = BoxMax(motif.x.data(), points) * scale;
    const float my0 = BoxMin(motif.y.data(), points) * scale, my1 = BoxMax(motif.y.data(), points) * scale;
    const float w = mx1 - mx0, h = my1 - my0;
    if (!(w > 0.0f) || !(h > 0.0f) || !std::isfinite(w) || !std::isfinite(h)) return;
    const float px0 = BoxMin(x, n), px1 = BoxMax(x, n), py0 = BoxMin(y, n), py1 = BoxMax(y, n);
    const double columns = std::floor((static_cast<double>(px1) - px0) / w + 1.0);
    const double rows = std::floor((static_cast<double>(py1) - py0) / h + 1.0);
    if (!std::isfinite(columns) || !std::isfinite(rows) || columns * rows * points > kMaxTileMoves) return;

    // The motif moved so that its box's lower-left corner lies at the area's.
    std::vector<float> tx(points), ty(points);
    for (int32_t i = 0; i < points; ++i) {
        tx[i] = motif.x[i] * scale - mx0 + px0;
        ty[i] = motif.y[i] * scale - my0 + py0;
    }
    const int32_t nc = static_cast<int32_t>(columns), nr = static_cast<int32_t>(rows);
    if (gSortieMode == kSortieDxf) {
        if (columns * rows * points * std::min(n, 1000) > kMaxDxfCutWork) return;
        for (int32_t r = 0; r < nr; ++r) {
            for (int32_t c = 0; c < nc; ++c) {
                if (!TakeStrokes(points)) return;
                const float dx = static_cast<float>(c) * w, dy = static_cast<float>(r) * h;
                for (int32_t i = 0; i + 1 < points; ++i)
                    if (motif.flag[i + 1] != 1)
                        DrawCutSegment(x, y, n, tx[i] + dx, ty[i] + dy, tx[i + 1] + dx, ty[i + 1] + dy);
            }
        }
        return;
    }
    if (gSortieMode < 0 || gSortieMode > 2) return;
    const int32_t clipCount = std::min(n, plat::kGdiMaxPolygonPoints);
    std::vector<int32_t> ix(clipCount), iy(clipCount);
    ConvertMondeToEcran(1, x, y, ix.data(), iy.data(), clipCount);
    plat::GdiBeginClipPolygon(clipCount, ix.data(), iy.data());
    for (int32_t r = 0; r < nr && StrokesLeft(); ++r) {
        for (int32_t c = 0; c < nc && TakeStrokes(points); ++c) {
            const float dx = static_cast<float>(c) * w, dy = static_cast<float>(r) * h;
            MovePlume(1, tx[0] + dx, ty[0] + dy);
            for (int32_t i = 1; i < points; ++i) MovePlume(motif.flag[i], tx[i] + dx, ty[i] + dy);
        }
    }
    plat::GdiEndClipPolygon();
}

void HatchPoints(const float* x, const float* y, int32_t n, float /*angle*/, int32_t code)
{
    if (n < 3 || !AllFinite(x, y, static_cast<size_t>(n))) return;
    const float f = gPlanSettings.scaleFactor;
    const float paper = code >= 401 && code <= 406 ? static_cast<float>(code - 400) / 10.0f : 0.05f;
    const double s = static_cast<double>(paper) / f;
    if (!(f > 0.0f) || !std::isfinite(s) || !(s > 0.0)) return;
    const double xmin = BoxMin(x, n), xmax = BoxMax(x, n), ymin = BoxMin(y, n), ymax = BoxMax(y, n);
    const double columns = std::floor((xmax - xmin) / s + 1.0), rows = std::floor((ymax - ymin) / s + 1.0);
    if (!std::isfinite(columns) || !std::isfinite(rows) || columns * rows > kMaxGridNodes) return;
    const int32_t nr = static_cast<int32_t>(rows);
    const int32_t colour = gPlumeState.colour;
    const int32_t transfo = gTransfoTable.current;
    const bool device = gSortieMode == kSortieEcran || gSortieMode == kSortieImprimante;

    // Each row is cut by the sides it crosses (a side counts from its lower end up
    // to, not including, its upper end); nodes between the 1st and 2nd, 3rd and
    // 4th crossing ... are inside. Nodes that fall on the device pixel of the
    // node before them, or on a cut shared by two pieces, are set once.
    std::vector<double> cuts;
    int32_t lastRowPixel = INT32_MIN;
    int64_t dots = 0;
    for (int32_t j = 1; j <= nr; ++j) {
        const double yj = ymin - s / 2.0 + j * s;
        int32_t rowPixel = 0, unusedX = 0;
        if (device &&
            WorldToDevice(transfo, static_cast<float>(xmin), static_cast<float>(yj), unusedX, rowPixel)) {
            if (rowPixel == lastRowPixel) continue;
            lastRowPixel = rowPixel;
        }
        cuts.clear();
        for (int32_t i = 0; i < n; ++i) {
            const int32_t k = i + 1 == n ? 0 : i + 1;
            const double y1 = y[i], y2 = y[k];
            if ((y1 <= yj && yj < y2) || (y2 <= yj && yj < y1))
                cuts.push_back(x[i] + (yj - y1) * (static_cast<double>(x[k]) - x[i]) / (y2 - y1));
        }
        std::sort(cuts.begin(), cuts.end());
        int32_t lastPixel = INT32_MIN, lastNode = 0;
        for (size_t c = 0; c + 1 < cuts.size(); c += 2) {
            const double first = std::ceil((cuts[c] - xmin + s / 2.0) / s);
            const double last = std::floor((cuts[c + 1] - xmin + s / 2.0) / s);
            const int32_t i0 = std::max(static_cast<int32_t>(std::max(first, 1.0)), lastNode + 1);
            const int32_t i1 = static_cast<int32_t>(std::min(last, columns));
            for (int32_t i = i0; i <= i1; ++i) {
                lastNode = i;
                const float xi = static_cast<float>(xmin - s / 2.0 + i * s);
                if (device) {
                    int32_t px = 0, py = 0;
                    if (!WorldToDevice(transfo, xi, static_cast<float>(yj), px, py)) continue;
                    if (px == lastPixel) continue;
                    lastPixel = px;
                }
                if (dots++ % kDotsPerStroke == 0 && !TakeStrokes()) return;
                DrawPointMonde(xi, static_cast<float>(yj), colour);
            }
        }
    }
}

void ResetMotifState()
{
    gMotifCache.clear();
    gListing = FolderListing{};
}

}  // namespace korvane
