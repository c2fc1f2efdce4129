// Strokes and pixels handed to cairo as they come.
#include "platform/gdi/immediate_back_end.h"

namespace plat {

namespace {

constexpr int64_t kMaxBatchedPixels = 4096;

}  // namespace

void ImmediateBackEnd::Stroke(const DcStrokePen& pen, DPoint a, DPoint b, DcCairoTarget& target)
{
    if (pendingPixels_ > 0) Flush(target);
    const bool batch = pen.rop == Rop2::CopyPen && !drawsAtOnce_;
    if (pendingSegments_ > 0 && !(batch && pen == pendingPen_)) Flush(target);
    if (pendingSegments_ > 0 && RepeatsLastSegment(a, b)) {
        // Counted as drawn, as it is, and as one of the batch, so that strokes
        // end where they would with the repeat: a pixel on the edge of two
        // shapes is rounded one way when both are in one stroke, another way
        // when they are not.
        ++pendingSegments_;
        if (pendingSegments_ >= kMaxSegmentsPerStroke) Flush(target);
        return;
    }
    cairo_t* cr = pendingSegments_ == 0 ? target.ClippedContext() : target.Context();
    if (pendingSegments_ == 0) {
        SetOperatorFor(cr, pen.rop, pen.colour);
        SetStrokeStyle(cr, pen.width, pen.dashDot);
        cairo_new_path(cr);
        pendingPen_ = pen;
    }
    if (writesRuns_) {
        runEnds_.insert(runEnds_.end(), {a, b});
    } else {
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
    }
    lastSegment_[0] = a;
    lastSegment_[1] = b;
    ++pendingSegments_;
    if (!batch || pendingSegments_ >= kMaxSegmentsPerStroke) Flush(target);
}

bool ImmediateBackEnd::RepeatsLastSegment(DPoint a, DPoint b) const
{
    // One stroke covers the union of its segments' shapes, and a solid segment's
    // shape is the same whichever way it runs: a repeat adds no pixel (a line
    // drawn forth and back below a pixel's width is mostly repeats). A dash
    // pattern starts at a segment's first end, and on paper every segment
    // drawn is kept as drawn.
    if (onPaper_ || pendingPen_.dashDot) return false;
    return SameSegment(a, b, lastSegment_[0], lastSegment_[1]);
}

void ImmediateBackEnd::Pixel(double x, double y, ColorRef colour, DcCairoTarget& target)
{
    // Consecutive pixels of one colour are filled as one path (a dot grid sets
    // millions), except on windows, which draw at once.
    const bool batch = !drawsAtOnce_;
    if (pendingSegments_ > 0 || (pendingPixels_ > 0 && !(batch && colour == pendingPixelColour_)))
        Flush(target);
    cairo_t* cr = pendingPixels_ == 0 ? target.ClippedContext() : target.Context();
    if (pendingPixels_ == 0) {
        SetOperatorFor(cr, Rop2::CopyPen, colour);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);  // a pixel set twice stays set
        cairo_new_path(cr);
        pendingPixelColour_ = colour;
    }
    cairo_rectangle(cr, x, y, 1.0, 1.0);
    ++pendingPixels_;
    if (!batch || pendingPixels_ >= kMaxBatchedPixels) Flush(target);
}

void ImmediateBackEnd::Flush(DcCairoTarget& target)
{
    if (pendingPixels_ > 0) {  // pixels and strokes are never pending together
        pendingPixels_ = 0;
        cairo_t* cr = target.Context();
        cairo_fill(cr);
        target.CountCommand();
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        return;
    }
    if (pendingSegments_ == 0) return;
    pendingSegments_ = 0;
    cairo_t* cr = target.Context();
    if (writesRuns_ && !runEnds_.empty()) {
        if (!WriteRun(cr, runEnds_.data(), runEnds_.size())) {
            AppendSegments(cr, runEnds_.data(), runEnds_.size());
            cairo_stroke(cr);
        }
        runEnds_.clear();
    } else {
        cairo_stroke(cr);
    }
    target.CountCommand();
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

bool ImmediateBackEnd::WriteRun(cairo_t*, const DPoint*, size_t)
{
    return false;
}

}  // namespace plat
