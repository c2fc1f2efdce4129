// The DC's back ends: what a printed page's own back end is handed, what cairo
// strokes when that back end declines, and which DCs hold strokes back.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/immediate_back_end.h"

namespace plat {
namespace {

constexpr int kW = 64, kH = 32;

// A page back end that keeps each run it is handed, and draws it (by clearing
// cairo's path, as a real one writes it elsewhere) or declines.
class KeepingPage : public ImmediateBackEnd {
   public:
    explicit KeepingPage(bool accepts) : ImmediateBackEnd(WritesRuns{}), accepts_(accepts) {}
    bool WriteRun(cairo_t* cr, const DPoint* ends, size_t count) override
    {
        handed.emplace_back(ends, ends + count);
        if (!accepts_) return false;
        cairo_new_path(cr);
        return true;
    }
    std::vector<std::vector<DPoint>> handed;

   private:
    bool accepts_;
};

uint32_t PixelAt(cairo_surface_t* s, int x, int y)
{
    cairo_surface_flush(s);
    uint32_t p;
    std::memcpy(&p, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + 4 * x, 4);
    return p & 0xFFFFFF;
}

TEST(DcBackEnds, APrintedPageGetsEachPenRunWholeAndCairoStrokesWhatItDeclines)
{
    for (const bool accepts : {true, false}) {
        SCOPED_TRACE(accepts ? "accepted" : "declined");
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        KeepingPage page(accepts);
        {
            Dc dc(Dc::Kind::Printer, cr, kW, kH, &page);
            DcPen pen;
            dc.SetPen(pen);
            dc.Segment(10, 10, 50, 10);
            dc.Segment(50, 10, 10, 10);  // a repeat: on paper every segment is kept
            dc.Segment(10, 20, 50, 20);
            pen.colour = 0x0000FF;
            dc.SetPen(pen);
            dc.Segment(5, 2, 5, 30);
            // A fill that draws nothing still ends the run, as a fill does.
            DcBrush solid;
            solid.kind = DcBrush::Solid;
            const int32_t fillX[] = {0, 60}, fillY[] = {0, 0};
            dc.FillPolygon(fillX, fillY, 2, solid);
            dc.Segment(7, 2, 7, 30);
            EXPECT_TRUE(dc.HasPending());
            dc.Flush();
            EXPECT_FALSE(dc.HasPending());
            EXPECT_EQ(dc.Sent().commands, 3);
        }
        ASSERT_EQ(page.handed.size(), 3u);
        ASSERT_EQ(page.handed[0].size(), 6u);
        EXPECT_EQ(page.handed[0][0].x, 10.5);
        EXPECT_EQ(page.handed[0][0].y, 10.5);
        EXPECT_EQ(page.handed[0][3].x, 10.5);
        EXPECT_EQ(page.handed[1].size(), 2u);
        const uint32_t black = 0x000000, white = 0xFFFFFF, red = 0xFF0000;  // ColorRef 0x0000FF is red
        EXPECT_EQ(PixelAt(surface, 30, 10), accepts ? white : black);
        EXPECT_EQ(PixelAt(surface, 30, 20), accepts ? white : black);
        EXPECT_EQ(PixelAt(surface, 5, 15), accepts ? white : red);
        EXPECT_EQ(PixelAt(surface, 7, 15), accepts ? white : red);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
}

TEST(DcBackEnds, AWindowDrawsAtOnceWhereOtherDcsHoldStrokesAndPixelsBack)
{
    struct Case {
        Dc::Kind kind;
        bool holds;
    };
    for (const Case c : {Case{Dc::Kind::Window, false}, Case{Dc::Kind::Memory, true}}) {
        SCOPED_TRACE(c.holds ? "memory" : "window");
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
        {
            Dc dc(c.kind, surface, kW, kH);
            dc.SetPen(DcPen{});
            dc.Segment(1, 1, 40, 1);
            EXPECT_EQ(dc.HasPending(), c.holds);
            dc.Flush();
            dc.SetPixel(3, 3, 0xFFFFFF);
            EXPECT_EQ(dc.HasPending(), c.holds);
            dc.Flush();
            EXPECT_EQ(dc.Sent().commands, 2);
        }
        EXPECT_EQ(PixelAt(surface, 3, 3), 0xFFFFFFu);
        cairo_surface_destroy(surface);
    }
}

}  // namespace
}  // namespace plat
