// A recording holds its fills and strokes back in batches and sends them to
// cairo as a few large paths: replayed, it must paint every pixel as sending
// each shape in turn does (direct drawing), whether the shapes overlap, touch,
// share edges or lie apart, at whole and at half pixels. A recording that
// paints its raster layer as it goes (its straight shapes painted there
// without cairo) must leave in the layer the pixels of the replay.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/direct_drawing.h"

namespace plat {
namespace {

constexpr int kW = 320, kH = 240;

struct Shape {
    bool fill = false;
    ColorRef colour = 0;
    int32_t width = 0;  // strokes, logical units
    bool dashDot = false;
    bool evenOdd = true;
    std::vector<int32_t> x, y;
};

struct Replay {
    std::vector<uint32_t> pixels;
    int64_t commands = 0;
    std::vector<uint32_t> layer;  // the layer painted while recording, when asked
    // The recording moved by a third of the width and a quarter of the
    // height, where it shows around the layer's place.
    std::vector<uint32_t> aroundLayer;
};

std::vector<uint32_t> Pixels(cairo_surface_t* picture)
{
    cairo_surface_flush(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
    for (int row = 0; row < kH; ++row)
        std::memcpy(&pixels[static_cast<size_t>(row) * kW], data + static_cast<ptrdiff_t>(row) * stride,
                    kW * 4);
    return pixels;
}

// The shapes recorded as the plan capture records them (within a clip
// inside the window, or painting a layer as they are recorded), then replayed
// onto a transparent window-sized picture. A mapping of 3 device pixels for 2
// logical units puts half of the points between pixels.
Replay RecordAndReplay(const std::vector<Shape>& shapes, bool direct, bool halfPixels, bool layer = false)
{
    GdiSetDirectDrawing(direct);
    const cairo_rectangle_t bounds{-kW, -kH, 3.0 * kW, 3.0 * kH};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &bounds);
    Replay out;
    cairo_surface_t* painted = layer ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH) : nullptr;
    {
        Dc dc(Dc::Kind::Metafile, recording, kW, kH);
        if (painted) dc.PaintLayerToo(painted);
        if (halfPixels) {
            GdiMapping m;
            m.viewportExtX = m.viewportExtY = 3;
            m.windowExtX = m.windowExtY = 2;
            dc.SetMapping(m);
        }
        dc.SetDrawableArea(GdiRect{-kW, -kH, 2 * kW, 2 * kH});
        if (!painted) dc.SetClipRect(GdiRect{5, 5, kW - 5, kH - 5});
        for (const Shape& s : shapes) {
            const auto n = static_cast<int32_t>(s.x.size());
            if (s.fill) {
                DcBrush brush;
                brush.kind = DcBrush::Solid;
                brush.colour = s.colour;
                dc.SetEvenOddFill(s.evenOdd);
                dc.FillPolygon(s.x.data(), s.y.data(), n, brush);
            } else {
                dc.SetPen(DcPen{s.colour, s.width, s.dashDot, false});
                dc.MoveTo(s.x[0], s.y[0]);
                for (int32_t i = 1; i < n; ++i) dc.LineTo(s.x[i], s.y[i]);
            }
        }
        dc.Flush();
        out.commands = dc.Sent().commands;
    }
    GdiSetDirectDrawing(false);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    out.pixels = Pixels(picture);
    // Moved as a drag moves it, the recording around the layer's place.
    constexpr int kDx = kW / 3, kDy = -kH / 4;
    cr = cairo_create(picture);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, recording, kDx, kDy);
    cairo_paint(cr);
    cairo_destroy(cr);
    out.aroundLayer = Pixels(picture);
    for (int y = std::max(kDy, 0); y < std::min(kDy + kH, kH); ++y)
        std::fill_n(&out.aroundLayer[static_cast<size_t>(y) * kW + kDx], kW - kDx, 0u);
    if (painted) {
        out.layer = Pixels(painted);
        cairo_surface_destroy(painted);
    }
    cairo_surface_destroy(picture);
    cairo_surface_destroy(recording);
    return out;
}

std::string FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    int64_t count = 0;
    std::string first;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && count++ == 0)
            first = "pixel " + std::to_string(i % kW) + "," + std::to_string(i / kW) + ": " +
                    std::to_string(a[i]) + " vs " + std::to_string(b[i]);
    return count == 0 ? "" : first + " and " + std::to_string(count - 1) + " more";
}

Shape Rect(ColorRef colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool fill, int32_t width = 0)
{
    Shape s;
    s.fill = fill;
    s.colour = colour;
    s.width = width;
    s.x = {x0, x1, x1, x0};
    s.y = {y0, y0, y1, y1};
    if (!fill) {  // an outline closes on its first corner
        s.x.push_back(x0);
        s.y.push_back(y0);
    }
    return s;
}

// Many small shapes in few colours and pens: rectangles that touch, overlap or
// stand a pixel apart, slanted triangles and polylines, wide and dashed pens,
// some of them running beyond the window.
std::vector<Shape> RandomShapes(uint32_t seed, int count)
{
    std::mt19937 rng(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const ColorRef colours[] = {0x000000, 0xC0C0C0, 0x0000FF, 0xFF00FF};
    std::vector<Shape> shapes;
    for (int i = 0; i < count; ++i) {
        const ColorRef colour = colours[pick(0, 3)];
        const int32_t x = pick(-40, kW + 20), y = pick(-40, kH + 20);
        switch (pick(0, 6)) {
            case 0:
            case 1: {  // a wall: its fill, then its outline, sometimes a neighbour at 0 to 2 pixels
                const int32_t w = pick(1, 24), h = pick(1, 8);
                shapes.push_back(Rect(colour, x, y, x + w, y + h, true));
                shapes.push_back(Rect(colours[pick(0, 1)], x, y, x + w, y + h, false, pick(0, 1) * 3));
                if (pick(0, 1) == 1) {
                    const int32_t gap = pick(0, 2);
                    shapes.push_back(Rect(colour, x + w + gap, y, x + 2 * w + gap, y + h, true));
                }
                break;
            }
            case 2: {  // an opening over the last wall, filled and outlined
                const int32_t w = pick(1, 10), h = pick(1, 10);
                shapes.push_back(Rect(colours[3], x, y, x + w, y + h, true));
                shapes.push_back(Rect(colours[0], x, y, x + w, y + h, false));
                break;
            }
            case 3: {  // a slanted triangle, either fill rule
                Shape s;
                s.fill = true;
                s.colour = colour;
                s.evenOdd = pick(0, 1) == 1;
                s.x = {x, x + pick(-20, 20), x + pick(-20, 20)};
                s.y = {y, y + pick(-20, 20), y + pick(-20, 20)};
                shapes.push_back(s);
                break;
            }
            case 6: {  // a wall with an opening on its first row joined in, either fill rule
                const int32_t w = pick(4, 24), h = pick(2, 8), ox = x + pick(1, w - 3), ow = pick(1, 2);
                const int32_t oh = pick(1, h);
                Shape s;
                s.fill = true;
                s.colour = colour;
                s.evenOdd = pick(0, 1) == 1;
                s.x = {x, x + w, x + w, x, x, ox, ox + ow, ox + ow, ox, ox};
                s.y = {y, y, y + h, y + h, y, y, y, y + oh, y + oh, y};
                shapes.push_back(s);
                break;
            }
            default: {  // a polyline, thin, wide or dashed
                Shape s;
                s.colour = colour;
                s.width = pick(0, 2) == 2 ? 3 : 0;
                s.dashDot = pick(0, 4) == 0;
                int32_t px = x, py = y;
                for (int k = pick(2, 6); k > 0; --k) {
                    s.x.push_back(px);
                    s.y.push_back(py);
                    px += pick(0, 1) == 1 ? pick(-30, 30) : 0;
                    py += pick(0, 1) == 1 ? pick(-30, 30) : 0;
                }
                shapes.push_back(s);
                break;
            }
        }
    }
    return shapes;
}

TEST(ShapeBatches, BatchedRecordingsPaintTheSamePixelsAsShapeByShape)
{
    for (const bool halfPixels : {false, true})
        for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (halfPixels ? ", half pixels" : ""));
            const std::vector<Shape> shapes = RandomShapes(seed, 1500);
            const Replay direct = RecordAndReplay(shapes, true, halfPixels);
            const Replay batched = RecordAndReplay(shapes, false, halfPixels);
            EXPECT_EQ(FirstDifference(direct.pixels, batched.pixels), "");
            EXPECT_LT(batched.commands, direct.commands);
        }
}

TEST(ShapeBatches, ALayerPaintedWhileRecordingHasTheReplaysPixels)
{
    for (const bool halfPixels : {false, true})
        for (const uint32_t seed : {5u, 6u, 7u}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (halfPixels ? ", half pixels" : ""));
            const std::vector<Shape> shapes = RandomShapes(seed, 1500);
            const Replay direct = RecordAndReplay(shapes, true, halfPixels, true);
            const Replay batched = RecordAndReplay(shapes, false, halfPixels, true);
            EXPECT_EQ(FirstDifference(direct.pixels, batched.layer), "") << "the layer";
            EXPECT_EQ(FirstDifference(direct.pixels, direct.layer), "") << "shape by shape";
            // The recording keeps what reaches beyond the layer.
            EXPECT_EQ(FirstDifference(direct.aroundLayer, batched.aroundLayer), "") << "moved";
            EXPECT_NE(FirstDifference(direct.pixels, batched.pixels), "")
                << "the recording is not the picture";
        }
}

TEST(ShapeBatches, OverlappingFillsOfOneColourLeaveNoHole)
{
    // Drawn one by one, the even-odd rule fills each; in one path it would
    // leave their overlap empty.
    const std::vector<Shape> shapes = {Rect(0x0000FF, 20, 20, 60, 60, true),
                                       Rect(0x0000FF, 40, 40, 80, 80, true)};
    const Replay batched = RecordAndReplay(shapes, false, false);
    EXPECT_EQ(FirstDifference(RecordAndReplay(shapes, true, false).pixels, batched.pixels), "");
    EXPECT_EQ(batched.pixels[50 * kW + 50], 0xFFFF0000u);
}

TEST(ShapeBatches, AGridOfSeparateWallsIsSentAsAFewPaths)
{
    // Walls a pixel or more apart, each filled, outlined and every fifth with
    // an opening filled and outlined over it: four batches however many walls.
    std::vector<Shape> shapes;
    for (int32_t row = 0; row < 20; ++row)
        for (int32_t col = 0; col < 30; ++col) {
            const int32_t x = 8 + col * 10, y = 8 + row * 11;
            shapes.push_back(Rect(0xC0C0C0, x, y, x + 8, y + 3, true));
            shapes.push_back(Rect(0x000000, x, y, x + 8, y + 3, false));
            if ((row * 30 + col) % 5 == 1) {
                shapes.push_back(Rect(0xFF00FF, x + 3, y, x + 5, y + 3, true));
                shapes.push_back(Rect(0x000000, x + 3, y, x + 5, y + 3, false));
            }
        }
    const Replay direct = RecordAndReplay(shapes, true, false);
    const Replay batched = RecordAndReplay(shapes, false, false);
    EXPECT_EQ(FirstDifference(direct.pixels, batched.pixels), "");
    EXPECT_LE(batched.commands, 4);
    EXPECT_GE(direct.commands, 1200);
}

}  // namespace
}  // namespace plat
