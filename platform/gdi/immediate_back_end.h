// The back end that hands a DC's strokes and pixels to cairo as they come: on a
// window at once, elsewhere consecutive strokes of one pen as one cairo path
// and consecutive pixels of one colour as one fill. On a print job's page with
// a back end of its own (DcPageBackEnd) the pending strokes go to that back end.
//
// Its contract with the DC that owns it:
// - The DC hands it strokes and pixels in device pixels, clipped to the safe
//   box, only while the recording's back end holds no shape back.
// - Before the DC draws anything else with cairo, or changes the clip, the
//   raster operation or the mapping, it flushes this back end: a pending path
//   is drawn with the clip, operator and pen it was begun with.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/cairo_paths.h"
#include "platform/gdi/gdi.h"
#include "platform/numeric/saturate.h"

namespace plat {

// A print job's page drawn by a back end of its own (platform/print's PDF page,
// which writes the page's long strokes itself): a printer DC hands it each
// batched stroke of segments.
class DcPageBackEnd {
   public:
    virtual ~DcPageBackEnd() = default;
    // Strokes the segments ends[0]-ends[1], ends[2]-ends[3]... (count ends, in
    // cr's user space) as cairo_stroke would, with cr's source, pen and clip, and
    // clears cr's path. False, having drawn nothing, when cairo must stroke them.
    virtual bool Stroke(cairo_t* cr, const DPoint* ends, size_t count) = 0;
};

class ImmediateBackEnd {
   public:
    // A window's strokes and pixels are drawn at once: the window copies its
    // buffer as soon as a paint ends. On paper every stroke is kept as drawn.
    // page is the print job's page back end, or null.
    ImmediateBackEnd(bool drawsAtOnce, bool onPaper, DcPageBackEnd* page)
        : drawsAtOnce_(drawsAtOnce), onPaper_(onPaper), page_(page)
    {
    }

    struct StrokeKey {
        ColorRef colour = 0;
        int32_t width = 0;  // device pixels
        bool dashDot = false;
        bool operator==(const StrokeKey&) const = default;
    };

    bool HasPending() const { return pendingSegments_ > 0 || pendingPixels_ > 0; }
    bool HasPendingStrokes() const { return pendingSegments_ > 0; }
    // The segment a-b with the pen key and raster operation.
    void Stroke(const StrokeKey& key, Rop2 rop, DPoint a, DPoint b, DcCairoTarget& target);
    // The device pixel whose top-left corner is (x, y).
    void Pixel(double x, double y, ColorRef colour, DcCairoTarget& target);
    // Draws the pending strokes or pixels.
    void Flush(DcCairoTarget& target);

   private:
    // Whether segment a-b, about to join the pending strokes under their key,
    // repeats the segment added last, either way round, and adds no pixel.
    bool RepeatsLastSegment(DPoint a, DPoint b) const;

    bool drawsAtOnce_, onPaper_;
    int64_t pendingSegments_ = 0;
    StrokeKey pendingKey_;
    DPoint lastSegment_[2] = {};  // the segment last added to the pending strokes
    // A print job's page back end, which writes the page's long strokes; the
    // pending strokes' ends are then kept here.
    DcPageBackEnd* page_ = nullptr;
    std::vector<DPoint> pageEnds_;
    int64_t pendingPixels_ = 0;
    ColorRef pendingPixelColour_ = 0;
};

}  // namespace plat
