// Fills and strokes held back and sent to cairo as a few large paths: each
// shape joins the earliest batch of its kind, colour, pen and fill rule where
// that changes no pixel. A shape moves back to its batch past the shapes of the
// batches after it, so it must touch none of them; a fill must also touch no
// other fill of its own batch (the even-odd rule would cut holes where two
// overlap). Where no batch will do, it opens a new one. Painted in batch order, every
// pixel then ends with the colour that drawing each shape in turn gives it:
// shapes are opaque, aliased and drawn over, so only the last shape over a pixel
// counts, and the order of any two that share a pixel is kept.
//
// Shapes are compared by the pixels their boxes can paint, through a grid of
// cells over the area that is kept.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/numeric/saturate.h"

namespace plat {

// What one cairo fill or stroke shares: a batch holds shapes of one key only.
// Straight shapes (every edge horizontal or vertical) take a path of their own
// through cairo's rasteriser, so they are kept apart from slanted ones. A shape
// alone keeps a batch to itself (cairo's stroke of several segments is their
// union only for one-pixel straight ones).
struct ShapeKey {
    bool stroke = false;
    ColorRef colour = 0;
    int32_t width = 0;  // strokes: device pixels
    bool dashDot = false;
    bool evenOdd = true;  // fills
    bool straight = false;
    bool alone = false;
    bool operator==(const ShapeKey&) const = default;
};

// The pixels a shape may paint: the columns x0..x1 and rows y0..y1.
struct ShapeBox {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    // Aliased, a shape paints the pixels whose centres it covers: those of a
    // shape spanning left..right and top..bottom (device pixels), give or take
    // cairo's rounding to 1/256 of a pixel.
    static ShapeBox Covering(double left, double top, double right, double bottom);
};

class ShapeBatches {
   public:
    struct Batch {
        ShapeKey key;
        std::vector<DPoint> points;     // fills: the polygons one after another; strokes: segment ends
        std::vector<uint32_t> corners;  // fills: the point count of each polygon
    };

    ShapeBatches() = default;
    ~ShapeBatches();
    ShapeBatches(const ShapeBatches&) = delete;
    ShapeBatches& operator=(const ShapeBatches&) = delete;

    // The device pixels that are kept; shapes reaching beyond are still drawn,
    // but where they meet only beyond it their order does not matter.
    void SetArea(const GdiRect& area);

    bool Empty() const { return used_ == 0; }
    // The batches in the order they are painted.
    const Batch* begin() const;
    const Batch* end() const { return begin() + used_; }
    // Forgets every batch, keeping their storage.
    void Clear();

    // The batch a shape of that key and box joins (opened if need be), or -1
    // when a new one is needed and there is no room: the caller paints and
    // clears the batches, then asks again.
    int32_t Place(const ShapeKey& key, const ShapeBox& box, size_t points);
    // Adds a polygon to a fill's batch, or segment ends to a stroke's.
    void Add(int32_t batch, const DPoint* points, size_t count);
    // Whether a shape held back may share a pixel with one of that box.
    bool MeetsAny(const ShapeBox& box) const;

   private:
    struct Entry {
        float x0, y0, x1, y1;
        int32_t batch;
    };
    struct Node {
        int32_t entry, next;
    };
    // The lists, kept from one recording to the next (a redraw then touches no
    // fresh memory).
    struct Store {
        std::vector<Batch> batches;
        std::vector<Entry> entries;
        std::vector<Entry> wide;  // shapes over many cells, compared with every shape
        std::vector<Node> nodes;
        std::vector<int32_t> heads;     // first node of each cell, valid in the current generation
        std::vector<uint32_t> headGen;  // the generation each head was set in
        uint32_t generation = 1;
    };
    Store& Storage();
    static std::vector<std::unique_ptr<Store>>& Spares();
    // The last batch holding a shape whose pixels may meet the box's, or -1.
    int32_t LastMet(const Entry& box) const;
    void Register(const Entry& entry);
    // The cell range a box covers, clamped to the grid.
    void Cells(const Entry& box, int32_t& cx0, int32_t& cy0, int32_t& cx1, int32_t& cy1) const;

    Store* store_ = nullptr;  // taken from the spares at the first shape
    int32_t used_ = 0;
    double originX_ = 0.0, originY_ = 0.0;
    int32_t columns_ = 1, rows_ = 1;
};

}  // namespace plat
