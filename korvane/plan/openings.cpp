// Openings of walls and slabs, their index during a drawing pass, and the
// point-in-polygon test.
#include "korvane/plan/openings.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "korvane/model/elem_geometry.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"
#include "korvane/plan/elem_outlines.h"

namespace korvane {

namespace {

struct Box {
    float x0 = 1.0e30f, y0 = 1.0e30f, x1 = -1.0e30f, y1 = -1.0e30f;
    void Add(float x, float y)
    {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    bool Empty() const { return x0 > x1; }
    bool Meets(const Box& b) const { return !(b.x0 > x1 || b.x1 < x0 || b.y0 > y1 || b.y1 < y0); }
    // Room for the boundary tolerance of LocatePointPolygone: a point a little
    // off a long edge still reads as lying on it.
    Box Widened() const
    {
        const float m = 0.001f * ((x1 - x0) + (y1 - y0)) + 1.0f;
        return Box{x0 - m, y0 - m, x1 + m, y1 + m};
    }
};

int32_t VertexCount(int32_t e)
{
    return std::clamp(gElemTable.vertexCount[e], 0, kMaxElemVertices);
}

Box VertexBox(int32_t e)
{
    Box b;
    const int32_t n = VertexCount(e);
    for (int32_t i = 1; i <= n; ++i) b.Add(gElemTable.x[e][i], gElemTable.y[e][i]);
    return b;
}

int32_t ElemCount()
{
    return std::clamp(gElemTable.count, 0, kMaxElems);
}

// A grid over the boxes of the openings of one code.
class OpeningGrid {
   public:
    // The elements whose code begins with the first c letters of code; hosts
    // are indexed by their boxes widened by the point test's tolerance.
    void Build(const char* code, int32_t c, bool widen, int32_t count)
    {
        Box all;
        for (int32_t e = 1; e <= count; ++e) {
            if (!ElemCodeIs(e, code, c)) continue;
            const Box b = widen ? VertexBox(e).Widened() : VertexBox(e);
            if (b.Empty()) continue;
            ids_.push_back(e);
            boxes_.push_back(b);
            all.Add(b.x0, b.y0);
            all.Add(b.x1, b.y1);
        }
        if (ids_.empty()) return;
        origin_ = all;
        const int32_t side =
            std::clamp(static_cast<int32_t>(std::sqrt(static_cast<double>(ids_.size()))), 1, 512);
        cellW_ = std::max((all.x1 - all.x0) / static_cast<float>(side), 1.0f);
        cellH_ = std::max((all.y1 - all.y0) / static_cast<float>(side), 1.0f);
        nx_ = std::clamp(static_cast<int32_t>((all.x1 - all.x0) / cellW_) + 1, 1, 513);
        ny_ = std::clamp(static_cast<int32_t>((all.y1 - all.y0) / cellH_) + 1, 1, 513);
        cells_.assign(static_cast<size_t>(nx_) * static_cast<size_t>(ny_), {});
        for (size_t k = 0; k < ids_.size(); ++k) {
            int32_t cx0, cy0, cx1, cy1;
            Range(boxes_[k], cx0, cy0, cx1, cy1);
            if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 64) {
                wide_.push_back(static_cast<int32_t>(k));
                continue;
            }
            for (int32_t cy = cy0; cy <= cy1; ++cy)
                for (int32_t cx = cx0; cx <= cx1; ++cx)
                    cells_[Cell(cx, cy)].push_back(static_cast<int32_t>(k));
        }
    }

    // The openings whose boxes meet the given box, in table order.
    void Query(const Box& box, std::vector<int32_t>& out)
    {
        if (ids_.empty() || !box.Meets(origin_)) return;
        std::vector<int32_t>& found = found_;
        found.assign(wide_.begin(), wide_.end());
        int32_t cx0, cy0, cx1, cy1;
        Range(box, cx0, cy0, cx1, cy1);
        for (int32_t cy = cy0; cy <= cy1; ++cy)
            for (int32_t cx = cx0; cx <= cx1; ++cx) {
                const std::vector<int32_t>& cell = cells_[Cell(cx, cy)];
                found.insert(found.end(), cell.begin(), cell.end());
            }
        if (found.size() > 1) {
            std::sort(found.begin(), found.end());
            found.erase(std::unique(found.begin(), found.end()), found.end());
        }
        for (int32_t k : found)
            if (boxes_[k].Meets(box)) out.push_back(ids_[k]);
    }

   private:
    size_t Cell(int32_t cx, int32_t cy) const { return static_cast<size_t>(cy) * nx_ + cx; }
    void Range(const Box& b, int32_t& cx0, int32_t& cy0, int32_t& cx1, int32_t& cy1) const
    {
        auto clampCell = [](float v, int32_t n) {
            if (!(v > 0.0f)) return 0;
            if (v >= static_cast<float>(n - 1)) return n - 1;
            return static_cast<int32_t>(v);
        };
        cx0 = clampCell((b.x0 - origin_.x0) / cellW_, nx_);
        cx1 = clampCell((b.x1 - origin_.x0) / cellW_, nx_);
        cy0 = clampCell((b.y0 - origin_.y0) / cellH_, ny_);
        cy1 = clampCell((b.y1 - origin_.y0) / cellH_, ny_);
    }

    std::vector<int32_t> ids_;  // element numbers in table order
    std::vector<Box> boxes_;
    std::vector<int32_t> wide_;  // positions of openings too large for the cells
    std::vector<std::vector<int32_t>> cells_;
    std::vector<int32_t> found_;  // a query's working list, kept between queries
    Box origin_;
    float cellW_ = 1.0f, cellH_ = 1.0f;
    int32_t nx_ = 1, ny_ = 1;
};

struct OpeningIndex {
    int32_t indexedCount = 0;
    bool built[4] = {false, false, false, false};
    OpeningGrid grid[4];  // 0 wall openings, 1 slab openings, 2 walls, 3 slabs
};

int32_t gPassDepth = 0;
std::unique_ptr<OpeningIndex> gIndex;

// The elements of the code whose vertex boxes meet the host's box, in table order.
// The elements coded code (its first c letters) whose boxes meet box, in
// table order: grid g of the pass's index, then the elements added since.
void Indexed(int32_t g, const char* code, int32_t c, bool widen, const Box& box, std::vector<int32_t>& out)
{
    out.clear();
    const int32_t count = ElemCount();
    int32_t from = 1;
    if (gPassDepth > 0) {
        if (!gIndex) {
            gIndex = std::make_unique<OpeningIndex>();
            gIndex->indexedCount = count;
        }
        if (!gIndex->built[g]) {
            gIndex->grid[g].Build(code, c, widen, gIndex->indexedCount);
            gIndex->built[g] = true;
        }
        gIndex->grid[g].Query(box, out);
        from = gIndex->indexedCount + 1;
    }
    for (int32_t e = from; e <= count; ++e) {
        if (!ElemCodeIs(e, code, c)) continue;
        if ((widen ? VertexBox(e).Widened() : VertexBox(e)).Meets(box)) out.push_back(e);
    }
}

// The elements of the code whose vertex boxes meet the host's box, in table order.
void Candidates(const char* code, const Box& hostBox, std::vector<int32_t>& out)
{
    Indexed(code[3] == 'M' ? 0 : 1, code, 4, false, hostBox.Widened(), out);
}

// The walls (slabs) that may hold opening o: those whose boxes, widened by the
// point test's tolerance, meet the opening's box; in table order.
void HostCandidates(bool wall, int32_t o, std::vector<int32_t>& out)
{
    Indexed(wall ? 2 : 3, wall ? "MUR" : "DAL", 3, true, VertexBox(o), out);
}

// 1 when the first m vertices of element o lie inside or on the polygon.
bool VerticesInside(int32_t o, int32_t m, const ElemPointList& polygon)
{
    int32_t n = polygon.Count();
    for (int32_t i = 1; i <= m; ++i) {
        const float p[2] = {gElemTable.x[o][i], gElemTable.y[o][i]};
        int32_t result = -1;
        LocatePointPolygone(polygon.x.data(), polygon.y.data(), n, p, result);
        if (result < 1) return false;
    }
    return true;
}

Box PolygonBox(const ElemPointList& polygon)
{
    Box b;
    const int32_t n = std::min(polygon.Count(), kMaxPolygonePoints);
    for (int32_t i = 0; i < n; ++i) b.Add(polygon.x[i], polygon.y[i]);
    return b;
}

// The four corners tested of a wall opening (fewer when it has fewer vertices).
int32_t WallOpeningCorners(int32_t o)
{
    return std::min(4, VertexCount(o));
}

}  // namespace

OuverturePass::OuverturePass()
{
    ++gPassDepth;
}

OuverturePass::~OuverturePass()
{
    if (--gPassDepth == 0) gIndex.reset();
}

namespace {

// What tells the openings of walls from those of slabs.
struct OuvertureKind {
    const char* host;     // "MUR" or "DAL" (three letters)
    const char* opening;  // "OUVM" or "OUVD"
    int32_t maxOpenings;
    bool wall;  // walls: live from status 1 to 499, openings by their corners, the
                // host's own vertices; slabs: live above 0, a circle counts, openings
                // by all their vertices, the host's flat outline (in mode 1)
};

const OuvertureKind kWallOpenings = {"MUR", "OUVM", kMaxOuverturesMur, true};
const OuvertureKind kSlabOpenings = {"DAL", "OUVD", kMaxOuverturesDalle, false};

bool Live(const OuvertureKind& kind, int32_t status)
{
    return kind.wall ? status >= 1 && status <= 499 : status > 0;
}

// A polygon of more than two vertices, or for slabs also a circle.
bool HasArea(const OuvertureKind& kind, int32_t e)
{
    const int32_t n = VertexCount(e);
    return n > 2 || (!kind.wall && n >= 1 && gElemTable.kind[e][1] == kVertexCircle);
}

int32_t OpeningCorners(const OuvertureKind& kind, int32_t o)
{
    return kind.wall ? WallOpeningCorners(o) : VertexCount(o);
}

// The working lists of a search, kept between searches (a redraw searches the
// openings of every wall and slab); a search never starts another.
struct SearchLists {
    ElemPointList polygon;
    std::vector<int32_t> candidates;
};

SearchLists& Lists()
{
    static SearchLists lists;
    lists.polygon.Clear();
    return lists;
}

void FindOuvertures(const OuvertureKind& kind, int32_t e, std::vector<int32_t>& list, int32_t mode, int32_t o,
                    int32_t& host)
{
    list.clear();
    host = 0;
    const ElemTable& t = gElemTable;
    if (ElemCount() < 1) return;
    SearchLists& lists = Lists();
    ElemPointList& polygon = lists.polygon;
    if (mode == 2) {
        if (!IsElemSlot(o) || t.status[o] == 0 || VertexCount(o) <= 2 || !ElemCodeIs(o, kind.opening, 4))
            return;
        std::vector<int32_t>& hosts = lists.candidates;
        HostCandidates(kind.wall, o, hosts);
        for (int32_t h : hosts) {
            if (h == o || !ElemCodeIs(h, kind.host, 3) || !Live(kind, t.status[h]) || VertexCount(h) <= 2)
                continue;
            polygon.Clear();
            polygon.AddElemVertices(h);
            if (VerticesInside(o, OpeningCorners(kind, o), polygon)) {
                host = h;
                return;
            }
        }
        return;
    }
    if (!IsElemSlot(e) || t.status[e] == 0 || !ElemCodeIs(e, kind.host, 3) || !HasArea(kind, e)) return;
    if (kind.wall)
        polygon.AddElemVertices(e);
    else
        GetElemPolyligne(e, polygon);
    std::vector<int32_t>& candidates = lists.candidates;
    Candidates(kind.opening, PolygonBox(polygon), candidates);
    for (int32_t c : candidates) {
        if (c == e || !Live(kind, t.status[c]) || !HasArea(kind, c)) continue;
        if (!VerticesInside(c, OpeningCorners(kind, c), polygon)) continue;
        list.push_back(c);
        if (static_cast<int32_t>(list.size()) >= kind.maxOpenings) return;
    }
}

}  // namespace

void FindOuverturesMur(int32_t e, std::vector<int32_t>& list, int32_t mode, int32_t o, int32_t& host)
{
    FindOuvertures(kWallOpenings, e, list, mode, o, host);
}

void FindOuverturesDalle(int32_t e, std::vector<int32_t>& list, int32_t mode, int32_t o, int32_t& host)
{
    FindOuvertures(kSlabOpenings, e, list, mode, o, host);
}

void TakeOuvertureHostPhase(int32_t o)
{
    ElemTable& t = gElemTable;
    std::vector<int32_t> none;
    int32_t host = 0;
    if (ElemCodeIs(o, "OUVM", 4)) {
        FindOuverturesMur(0, none, 2, o, host);
        t.phase[o] = host > 0 ? t.phase[host] : 0;
    } else if (ElemCodeIs(o, "OUVD", 4)) {
        FindOuverturesDalle(0, none, 2, o, host);
        t.phase[o] = host > 0 ? t.phase[host] : 0;
        t.hatch[o] = 0;
    }
}

void FindOuverturesMurNiveau(int32_t e, std::vector<int32_t>& list, int32_t mode, int32_t o, int32_t& host)
{
    FindOuverturesMur(e, list, mode, o, host);
    if (mode != 1 || list.empty()) return;
    const ElemTable& t = gElemTable;
    const int32_t* w = t.params[e];
    const int32_t level = w[19];
    int32_t height = w[20];
    if (w[18] == 1) {
        float zmax = 0.0f;
        for (int32_t i = 1; i <= VertexCount(e); ++i) zmax = std::max(zmax, t.z[e][i]);
        height = static_cast<int32_t>(zmax);
    } else if (w[18] > 2) {
        height = std::max(w[20], w[17]);
        if (w[18] == 5) height = std::max(w[14], height);
    }
    const int64_t top = static_cast<int64_t>(level) + height;
    std::erase_if(list, [&](int32_t c) {
        const int64_t sill = static_cast<int64_t>(level) + t.params[c][3];
        const int64_t head = sill + t.params[c][2];
        return t.params[c][1] == 0 || head <= level || sill >= top;
    });
}

void RotateOuvertureCorners(int32_t o, int32_t n)
{
    if (!IsElemSlot(o) || n < 3 || n >= kMaxElemVertices || VertexCount(o) > n + 1) return;
    ElemTable& t = gElemTable;
    const bool closed = VertexCount(o) > n && t.x[o][n + 1] == t.x[o][1] && t.y[o][n + 1] == t.y[o][1];
    // The list is turned in place and needs room for n + 1 entries: the row holds
    // them before the pointers are taken.
    RotateVertexList(n, t.x[o].Reserve(n + 1) + 1, t.y[o].Reserve(n + 1) + 1);
    if (closed) {
        t.x[o][n + 1] = t.x[o][1];
        t.y[o][n + 1] = t.y[o][1];
    }
}

void RemoveListeItem(int32_t i, int32_t* list, int32_t& n)
{
    if (i < 1 || i > n) return;
    for (int32_t k = i; k < n; ++k) list[k - 1] = list[k];
    --n;
}

}  // namespace korvane
