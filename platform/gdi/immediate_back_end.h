// The back end that hands a DC's strokes and pixels to cairo as they come: on a
// window at once, elsewhere consecutive strokes of one pen as one cairo path
// and consecutive pixels of one colour as one fill. A back end that writes a
// pen's run of strokes itself (a print job's PDF page) derives from it and is
// handed each run whole (WriteRun).
//
// Its contract with the DC that owns it (besides DcBackEnd's): a pending path
// is drawn with the clip, operator and pen it was begun with, so the DC flushes
// before it changes the clip, the raster operation or the mapping.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/cairo_paths.h"
#include "platform/gdi/dc_back_end.h"
#include "platform/gdi/gdi.h"
#include "platform/numeric/saturate.h"

namespace plat {

class ImmediateBackEnd : public CairoBackEnd {
   public:
    // A window's strokes and pixels are drawn at once: the window copies its
    // buffer as soon as a paint ends. On paper every stroke is kept as drawn.
    ImmediateBackEnd(bool drawsAtOnce, bool onPaper) : drawsAtOnce_(drawsAtOnce), onPaper_(onPaper) {}

    void Stroke(const DcStrokePen& pen, DPoint a, DPoint b, DcCairoTarget& target) override;
    void Pixel(double x, double y, ColorRef colour, DcCairoTarget& target) override;
    bool HasPending() const override { return pendingSegments_ > 0 || pendingPixels_ > 0; }
    void Flush(DcCairoTarget& target) override;

   protected:
    // A back end on paper that writes each run of one pen's strokes itself.
    struct WritesRuns {};
    explicit ImmediateBackEnd(WritesRuns) : drawsAtOnce_(false), onPaper_(true), writesRuns_(true) {}
    // Strokes the segments ends[0]-ends[1], ends[2]-ends[3]... (count ends, in
    // cr's user space) as cairo_stroke would, with cr's source, pen and clip, and
    // clears cr's path. False, having drawn nothing, when cairo must stroke them.
    virtual bool WriteRun(cairo_t* cr, const DPoint* ends, size_t count);

   private:
    // Whether segment a-b, about to join the pending strokes under their pen,
    // repeats the segment added last, either way round, and adds no pixel.
    bool RepeatsLastSegment(DPoint a, DPoint b) const;

    bool drawsAtOnce_, onPaper_;
    bool writesRuns_ = false;  // the pending strokes' ends are kept in runEnds_ for WriteRun
    int64_t pendingSegments_ = 0;
    DcStrokePen pendingPen_;
    DPoint lastSegment_[2] = {};  // the segment last added to the pending strokes
    std::vector<DPoint> runEnds_;
    int64_t pendingPixels_ = 0;
    ColorRef pendingPixelColour_ = 0;
};

}  // namespace plat
