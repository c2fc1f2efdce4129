// Batches of fills and strokes that keep the picture of drawing them in turn.
#include "platform/gdi/shape_batches.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace plat {

namespace {

constexpr double kCell = 16.0;       // device pixels
// Place answers -1 once this many batches are used or kMaxWide wide shapes are registered; the
// caller then paints and clears them.
constexpr int32_t kMaxBatches = 32;  // more are painted first
// A batch takes no more points than this; a shape that would push it past joins or opens another.
constexpr size_t kMaxBatchPoints = 1 << 13;
// A box over more cells than this, such as 9 by 8 cells (72), goes to the wide list, scanned on
// every query, instead of into each cell.
constexpr int64_t kWideCells = 64;  // a shape over more cells is compared with every shape
constexpr size_t kMaxWide = 64;
constexpr double kGridMargin = 2.0;

// std::floor and std::ceil without a call into the maths library (a shape's
// box is taken for every fill and stroke of a redraw).
double Floor(double v)
{
    // Beyond 1e15, or for NaN, the library call is used, which also keeps the cast to int64_t in
    // range. Truncation rounds toward zero, so a negative fraction steps down: -2.3 truncates to
    // -2, above it, giving -3.
    if (!(std::fabs(v) < 1.0e15)) return std::floor(v);
    const auto t = static_cast<double>(static_cast<int64_t>(v));
    return t > v ? t - 1.0 : t;
}

double Ceil(double v)
{
    if (!(std::fabs(v) < 1.0e15)) return std::ceil(v);
    const auto t = static_cast<double>(static_cast<int64_t>(v));
    return t < v ? t + 1.0 : t;
}

}  // namespace

ShapeBox ShapeBox::Covering(double left, double top, double right, double bottom)
{
    constexpr double kRounding = 1.0 / 256.0;
    // The pixels whose centres (i + 0.5) lie in the box, with 1/256 of slack: edges 8.5 and 21.5
    // give Ceil(7.996) = 8 and Floor(21.004) = 21, pixels 8 to 21 inclusive.
    return {Ceil(left - 0.5 - kRounding), Ceil(top - 0.5 - kRounding), Floor(right - 0.5 + kRounding),
            Floor(bottom - 0.5 + kRounding)};
}

// The stores of recordings that ended, for the next ones.
std::vector<std::unique_ptr<ShapeBatches::Store>>& ShapeBatches::Spares()
{
    static std::vector<std::unique_ptr<Store>> spares;
    return spares;
}

ShapeBatches::~ShapeBatches()
{
    // A taken store is cleared and pooled, keeping its vectors' capacity for the next recording.
    if (!store_) return;
    Clear();
    Spares().emplace_back(store_);
}

ShapeBatches::Store& ShapeBatches::Storage()
{
    if (!store_) {
        std::vector<std::unique_ptr<Store>>& spares = Spares();
        if (spares.empty()) {
            store_ = new Store;
        } else {
            store_ = spares.back().release();
            spares.pop_back();
        }
        Clear();
    }
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    // The cell lists are resized only when the grid's size changed; assign leaves every head
    // stale.
    if (store_->heads.size() != cells) {
        store_->heads.assign(cells, -1);
        store_->headGen.assign(cells, 0u);
    }
    return *store_;
}

const ShapeBatches::Batch* ShapeBatches::begin() const
{
    return store_ ? store_->batches.data() : nullptr;
}

void ShapeBatches::SetArea(const GdiRect& area)
{
    // Cell indices change with the grid, so held shapes are dropped first. An area of 0..800 by
    // 0..600 gives ceil(804 / 16) = 51 columns and ceil(604 / 16) = 38 rows.
    Clear();
    originX_ = area.left - kGridMargin;
    originY_ = area.top - kGridMargin;
    columns_ =
        std::max(1, static_cast<int32_t>(std::ceil((area.right - area.left + 2 * kGridMargin) / kCell)));
    rows_ = std::max(1, static_cast<int32_t>(std::ceil((area.bottom - area.top + 2 * kGridMargin) / kCell)));
}

void ShapeBatches::Clear()
{
    used_ = 0;
    if (!store_) return;
    Store& s = *store_;
    s.entries.clear();
    s.wide.clear();
    s.nodes.clear();
    // A new generation makes every cell head stale at once; after a wrap, stamps go back to 0 and
    // the generation restarts at 1, so no old stamp can match.
    if (++s.generation == 0) {  // the generations wrapped: every head is stale
        std::fill(s.headGen.begin(), s.headGen.end(), 0u);
        s.generation = 1;
    }
}

void ShapeBatches::Cells(const Entry& box, int32_t& cx0, int32_t& cy0, int32_t& cx1, int32_t& cy1) const
{
    const auto cell = [](double v, double origin, int32_t count) {
        const double c = (v - origin) * (1.0 / kCell);
        // Coordinates outside the grid clamp to its edge cells: with origin -2, x = 30 gives (30 +
        // 2) / 16 = 2, cell 2.
        return c < 0.0 ? 0 : c >= count ? count - 1 : static_cast<int32_t>(c);
    };
    cx0 = cell(box.x0, originX_, columns_);
    cx1 = cell(box.x1, originX_, columns_);
    cy0 = cell(box.y0, originY_, rows_);
    cy1 = cell(box.y1, originY_, rows_);
}

namespace {

bool Meets(float ax0, float ay0, float ax1, float ay1, float bx0, float by0, float bx1, float by1)
{
    // Boxes are inclusive pixel ranges, so sharing one row or column counts as meeting.
    return ax0 <= bx1 && bx0 <= ax1 && ay0 <= by1 && by0 <= ay1;
}

}  // namespace

int32_t ShapeBatches::LastMet(const Entry& box) const
{
    const Store& s = *store_;
    int32_t last = -1;
    // The answer is the highest batch among the met shapes, -1 when none; a shape over several
    // cells is met once per cell, which the maximum absorbs.
    for (const Entry& e : s.wide)
        if (e.batch > last && Meets(e.x0, e.y0, e.x1, e.y1, box.x0, box.y0, box.x1, box.y1)) last = e.batch;
    int32_t cx0, cy0, cx1, cy1;
    Cells(box, cx0, cy0, cx1, cy1);
    for (int32_t cy = cy0; cy <= cy1; ++cy)
        for (int32_t cx = cx0; cx <= cx1; ++cx) {
            const size_t c =
                static_cast<size_t>(cy) * static_cast<size_t>(columns_) + static_cast<size_t>(cx);
            if (s.headGen[c] != s.generation) continue;
            for (int32_t n = s.heads[c]; n >= 0; n = s.nodes[static_cast<size_t>(n)].next) {
                const Entry& e = s.entries[static_cast<size_t>(s.nodes[static_cast<size_t>(n)].entry)];
                if (e.batch > last && Meets(e.x0, e.y0, e.x1, e.y1, box.x0, box.y0, box.x1, box.y1))
                    last = e.batch;
            }
        }
    return last;
}

void ShapeBatches::Register(const Entry& entry)
{
    Store& s = *store_;
    int32_t cx0, cy0, cx1, cy1;
    Cells(entry, cx0, cy0, cx1, cy1);
    // A small box gets a node in each cell it covers, prepended to that cell's list; a wide one
    // goes to the wide list once.
    if (static_cast<int64_t>(cx1 - cx0 + 1) * (cy1 - cy0 + 1) > kWideCells) {
        s.wide.push_back(entry);
        return;
    }
    const auto index = static_cast<int32_t>(s.entries.size());
    s.entries.push_back(entry);
    for (int32_t cy = cy0; cy <= cy1; ++cy)
        for (int32_t cx = cx0; cx <= cx1; ++cx) {
            const size_t c =
                static_cast<size_t>(cy) * static_cast<size_t>(columns_) + static_cast<size_t>(cx);
            const int32_t next = s.headGen[c] == s.generation ? s.heads[c] : -1;
            s.heads[c] = static_cast<int32_t>(s.nodes.size());
            s.headGen[c] = s.generation;
            s.nodes.push_back({index, next});
        }
}

int32_t ShapeBatches::Place(const ShapeKey& key, const ShapeBox& box, size_t points)
{
    Store& s = Storage();
    // Both failures return before anything is registered, so a failed Place changes nothing.
    if (s.wide.size() >= kMaxWide) return -1;
    // Pixel boxes are whole numbers: as floats they stay exact well beyond the
    // device's safe coordinates.
    Entry entry{static_cast<float>(box.x0), static_cast<float>(box.y0), static_cast<float>(box.x1),
                static_cast<float>(box.y1), 0};
    // The earliest batch of the key that every shape it meets is painted
    // before (or with, for a stroke): putting it there leaves the later
    // batches free for the shapes that follow.
    const int32_t last = LastMet(entry);
    // An alone key always opens a new batch. A fill searches from just past the last batch it
    // meets, so it is painted after all of them; a stroke may join that batch itself. A fill
    // meeting batches 0 and 2 with four used tries batch 3, else opens batch 4.
    int32_t batch = key.alone ? used_ : key.stroke ? std::max(last, 0) : last + 1;
    for (; batch < used_; ++batch) {
        const Batch& b = s.batches[static_cast<size_t>(batch)];
        if (b.key == key && b.points.size() + points <= kMaxBatchPoints) break;
    }
    if (batch == used_) {
        if (used_ == kMaxBatches) return -1;
        ++used_;
        if (s.batches.size() < static_cast<size_t>(used_)) s.batches.emplace_back();
        Batch& b = s.batches[static_cast<size_t>(batch)];
        b.key = key;
        b.points.clear();
        b.corners.clear();
    }
    entry.batch = batch;
    Register(entry);
    return batch;
}

bool ShapeBatches::MeetsAny(const ShapeBox& box) const
{
    if (used_ == 0) return false;
    const Entry entry{static_cast<float>(box.x0), static_cast<float>(box.y0), static_cast<float>(box.x1),
                      static_cast<float>(box.y1), 0};
    return LastMet(entry) >= 0;
}

void ShapeBatches::Add(int32_t batch, const DPoint* points, size_t count)
{
    Batch& b = store_->batches[static_cast<size_t>(batch)];
    b.points.insert(b.points.end(), points, points + count);
    // A fill's corner count is kept so its polygon can be split out of the batch again; strokes
    // are end pairs.
    if (!b.key.stroke) b.corners.push_back(static_cast<uint32_t>(count));
}

}  // namespace plat
