// A recording DC's shape batches and raster layer.
#include "platform/gdi/recording_back_end.h"

#include <cairo-tee.h>

#include <algorithm>

#include "platform/gdi/cairo_paths.h"
#include "platform/gdi/direct_drawing.h"

namespace plat {

// Only the first layer is kept and a null one is ignored; the reference taken here is dropped in
// Release.
void RecordingBackEnd::PaintLayerToo(cairo_surface_t* layer)
{
    if (layer_ || !layer) return;
    layer_ = cairo_surface_reference(layer);
}

cairo_surface_t* RecordingBackEnd::CreateTarget() const
{
    // Without a layer cairo draws on the recording alone; with one, the tee sends every drawing to
    // the recording and repeats it on the layer, so both get the same picture.
    if (!layer_) return cairo_surface_reference(recording_);
    cairo_surface_t* both = cairo_tee_surface_create(recording_);
    cairo_tee_surface_add(both, layer_);
    return both;
}

void RecordingBackEnd::BeforeCairoDraws()
{
    // The flag is cleared so that the next write through LayerPixels flushes the surface again
    // before touching its pixels.
    if (!layerWritten_) return;
    cairo_surface_mark_dirty(layer_);
    layerWritten_ = false;
}

void RecordingBackEnd::Release()
{
    // Both pointers are nulled, so a second call (the destructor after an explicit Release) does
    // nothing more.
    if (recordingCr_) cairo_destroy(recordingCr_);
    recordingCr_ = nullptr;
    if (layerWritten_) cairo_surface_mark_dirty(layer_);
    layerWritten_ = false;
    if (layer_) cairo_surface_destroy(layer_);
    layer_ = nullptr;
}

void RecordingBackEnd::BatchShape(const ShapeKey& key, const ShapeBox& box, const DPoint* points,
                                  size_t count, DcCairoTarget& target)
{
    // Place answers -1 when the batches are full; painting them empties the store, so the second
    // Place finds room.
    int32_t batch = batches_.Place(key, box, count);
    if (batch < 0) {
        PaintBatches(target);
        batch = batches_.Place(key, box, count);
    }
    batches_.Add(batch, points, count);
}

namespace {

// Whether every edge of the closed polygon is horizontal or vertical.
bool Straight(const std::vector<DPoint>& pts)
{
    // j trails i and starts at the last point, so the closing edge back to the first point is
    // checked too; a triangle always fails, an upright square passes.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        if (pts[i].x != pts[j].x && pts[i].y != pts[j].y) return false;
    return true;
}

}  // namespace

bool RecordingBackEnd::HoldsBack(Rop2 rop)
{
    // Only copy-pen shapes outside direct drawing are held back; the others are drawn in call
    // order through the immediate back end or the base class.
    return rop == Rop2::CopyPen && !GdiDirectDrawing();
}

void RecordingBackEnd::Stroke(const DcStrokePen& pen, DPoint a, DPoint b, DcCairoTarget& target)
{
    // A stroke that is not held back first draws the held-back shapes, so it lands above them as
    // it was called.
    if (!HoldsBack(pen.rop)) {
        if (HoldsShapes()) FlushShapes(target);
        immediate_.Stroke(pen, a, b, target);
        return;
    }
    // The reverse: pending immediate strokes or pixels go out before anything is held back, so the
    // two never wait together.
    if (immediate_.HasPending()) immediate_.Flush(target);
    const double h = pen.width / 2.0;  // caps and sides reach half the width in any direction
    // A 3-wide pen from (10,10) to (20,10) gives edges 8.5..21.5 by 8.5..11.5, which Covering
    // turns into pixels 8..21 by 8..11.
    const ShapeBox box = ShapeBox::Covering(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h,
                                            std::max(a.x, b.x) + h, std::max(a.y, b.y) + h);
    HoldBackStroke({true, pen.colour, pen.width, pen.dashDot}, box, a, b, target);
}

void RecordingBackEnd::Pixel(double x, double y, ColorRef colour, DcCairoTarget& target)
{
    // Pixels are never held back, so the held shapes are drawn first and the pixel lands above
    // them.
    if (HoldsShapes()) FlushShapes(target);
    immediate_.Pixel(x, y, colour, target);
}

void RecordingBackEnd::Fill(const DcBrush& brush, Rop2 rop, bool evenOdd, const std::vector<DPoint>& polygon,
                            DcCairoTarget& target)
{
    if (brush.kind != DcBrush::Solid || !HoldsBack(rop)) {
        CairoBackEnd::Fill(brush, rop, evenOdd, polygon, target);
        return;
    }
    if (polygon.size() < 3) return;
    if (immediate_.HasPending()) immediate_.Flush(target);
    // The polygon's bounding box orders it against the other held shapes.
    double l = polygon[0].x, r = l, t = polygon[0].y, b = t;
    for (const DPoint& p : polygon) {
        l = std::min(l, p.x), r = std::max(r, p.x);
        t = std::min(t, p.y), b = std::max(b, p.y);
    }
    HoldBackFill({false, brush.colour, 0, false, evenOdd, Straight(polygon)}, ShapeBox::Covering(l, t, r, b),
                 polygon, target);
}

void RecordingBackEnd::HoldBackFill(const ShapeKey& key, const ShapeBox& box,
                                    const std::vector<DPoint>& polygon, DcCairoTarget& target)
{
    // The run's strokes were called before this fill, so the run is placed first to keep its turn.
    PlaceRun(target);
    if (PaintsAtOnce(key, box, polygon.data(), polygon.size(), target.Clipped())) {
        PaintIntoLayer(key, polygon.data(), polygon.size());
        return;
    }
    BatchShape(key, box, polygon.data(), polygon.size(), target);
}

bool RecordingBackEnd::PaintsAtOnce(const ShapeKey& key, const ShapeBox& box, const DPoint* points,
                                    size_t count, bool clipped) const
{
    // Within the layer it needs no recording; meeting no shape held back, it
    // may be painted before them.
    const double offset = key.stroke ? 0.5 : 0.0;
    // A stroke's points are pixel centres, hence the half-pixel offset. Painting into the layer
    // now would put the shape beneath any met shape still waiting, though that one was called
    // earlier.
    return PaintsIntoLayer(key, points, count, clipped) && WithinLayer(points, count, offset) &&
           !batches_.MeetsAny(box);
}

void RecordingBackEnd::HoldBackStroke(const ShapeKey& key, const ShapeBox& box, DPoint a, DPoint b,
                                      DcCairoTarget& target)
{
    // A run of segments of one pen is stroked as one path, as it is when sent
    // at once: cairo's stroke of a path is not the union of its segments' (two
    // slanted or wide segments that cross leave holes), so a run keeps its own
    // path unless all its segments are one-pixel, upright or level ones.
    if (!run_.empty() && (!(key == runKey_) || runSegments_ >= kMaxSegmentsPerStroke)) PlaceRun(target);
    // A repeat of the last segment is counted in the run, as it is when sent
    // at once, and adds nothing to it.
    if (!run_.empty() && !key.dashDot && SameSegment(a, b, run_[run_.size() - 2], run_.back())) {
        // Repeats count toward kMaxSegmentsPerStroke without growing run_.
        ++runSegments_;
        return;
    }
    if (run_.empty()) {
        runKey_ = key;
        runBox_ = box;
        runStraight_ = true;
        runSegments_ = 0;
    }
    ++runSegments_;
    runBox_ = {std::min(runBox_.x0, box.x0), std::min(runBox_.y0, box.y0), std::max(runBox_.x1, box.x1),
               std::max(runBox_.y1, box.y1)};
    // Any slanted segment makes the whole run not straight.
    runStraight_ = runStraight_ && (a.x == b.x || a.y == b.y);
    run_.push_back(a);
    run_.push_back(b);
}

void RecordingBackEnd::PlaceRun(DcCairoTarget& target)
{
    if (run_.empty()) return;
    ShapeKey key = runKey_;
    // A run counts as straight only if every segment is level or upright and the pen is one pixel
    // wide; any other run is alone, and Place always gives it a new batch so its path is never
    // merged with another.
    key.straight = runStraight_ && key.width == 1;
    key.alone = !key.straight;
    if (PaintsAtOnce(key, runBox_, run_.data(), run_.size(), target.Clipped())) {
        PaintIntoLayer(key, run_.data(), run_.size());
    } else if (key.alone && batches_.Empty()) {
        // Nothing held back can be painted before it: it goes at once.
        cairo_t* cr = target.ClippedContext();
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        StrokeSegments(cr, key, run_.data(), run_.size(), target);
    } else {
        BatchShape(key, runBox_, run_.data(), run_.size(), target);
    }
    // runSegments_ is reset by the next run's first segment, not here.
    run_.clear();
}

void RecordingBackEnd::StrokeSegments(cairo_t* cr, const ShapeKey& key, const DPoint* pts, size_t count,
                                      DcCairoTarget& target)
{
    // A fresh path keeps anything left on the context out of the stroke; each call counts as one
    // command, however many segments it strokes.
    cairo_new_path(cr);
    SetSourceColour(cr, key.colour);
    SetStrokeStyle(cr, key.width, key.dashDot);
    AppendSegments(cr, pts, count);
    cairo_stroke(cr);
    target.CountCommand();
}

bool RecordingBackEnd::WithinLayer(const DPoint* points, size_t count, double offset) const
{
    // With offset 0.5 on a 100-pixel-wide layer, right is 99, so x may run from 0.5 to 99.5, the
    // centres of columns 0 to 99; fills (offset 0) may reach edges 0 and 100. The negated test
    // also rejects NaN.
    const double right = cairo_image_surface_get_width(layer_) - 2 * offset;
    const double bottom = cairo_image_surface_get_height(layer_) - 2 * offset;
    for (size_t i = 0; i < count; ++i) {
        const double x = points[i].x - offset, y = points[i].y - offset;
        if (!(x >= 0.0 && x <= right && y >= 0.0 && y <= bottom)) return false;
    }
    return true;
}

void RecordingBackEnd::SendBatch(cairo_t* cr, const ShapeBatches::Batch& batch, bool beyondLayerOnly,
                                 DcCairoTarget& target)
{
    const std::vector<DPoint>& pts = batch.points;
    if (batch.key.stroke) {
        if (!beyondLayerOnly) {
            StrokeSegments(cr, batch.key, pts.data(), pts.size(), target);
            return;
        }
        // beyondLayer_ is reused to keep its capacity. A segment is kept when either end lies
        // outside the layer, the part a replay cannot take from the layer.
        std::vector<DPoint>& beyond = beyondLayer_;
        beyond.clear();
        for (size_t i = 0; i + 1 < pts.size(); i += 2)
            if (!WithinLayer(&pts[i], 2, 0.5)) beyond.insert(beyond.end(), {pts[i], pts[i + 1]});
        if (beyond.empty())
            target.CountCommand();  // counted as drawn, as in the layer
        else
            StrokeSegments(cr, batch.key, beyond.data(), beyond.size(), target);
        return;
    }
    // A fill batch is one path of all its polygons, split by corner counts. Place never puts a
    // fill in a batch holding a shape whose box meets it, so polygons in one path share no pixel
    // centre and the fill rule treats each as if filled alone.
    cairo_new_path(cr);
    SetSourceColour(cr, batch.key.colour);
    size_t at = 0;
    for (const uint32_t n : batch.corners) {
        // In beyondLayerOnly mode, polygons wholly within the layer are left out; their pixels are
        // written into the layer directly.
        if (!beyondLayerOnly || !WithinLayer(pts.data() + at, n, 0.0)) AppendPolygon(cr, pts.data() + at, n);
        at += n;
    }
    cairo_set_fill_rule(cr, batch.key.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    target.CountCommand();
}

bool RecordingBackEnd::PaintsIntoLayer(const ShapeKey& key, const DPoint* points, size_t count,
                                       bool clipped) const
{
    if (!layer_ || clipped || !key.straight || key.dashDot) return false;
    if (key.stroke && key.width != 1) return false;
    // Strokes one pixel wide lie on pixel centres.
    return OnWholePixels(points, count, key.stroke ? 0.5 : 0.0);
}

PixelRows RecordingBackEnd::LayerPixels()
{
    // Cairo's pending drawing is flushed into the pixels before the first direct write;
    // layerWritten_ then has BeforeCairoDraws or Release mark the surface dirty.
    if (!layerWritten_) {
        cairo_surface_flush(layer_);
        layerWritten_ = true;
    }
    return {cairo_image_surface_get_data(layer_), cairo_image_surface_get_stride(layer_),
            cairo_image_surface_get_width(layer_), cairo_image_surface_get_height(layer_)};
}

void RecordingBackEnd::PaintIntoLayer(const ShapeKey& key, const DPoint* points, size_t count)
{
    const PixelRows rows = LayerPixels();
    const uint32_t pixel = OpaquePixel(key.colour);
    if (key.stroke) {
        // Points are taken as end pairs; a fill's points are one polygon of count corners.
        for (size_t i = 0; i + 1 < count; i += 2)
            StrokeStraightSegment(rows, points[i], points[i + 1], pixel);
    } else {
        FillStraightPolygon(rows, points, count, key.evenOdd, pixel);
    }
}

void RecordingBackEnd::PaintIntoLayer(const ShapeBatches::Batch& batch)
{
    if (batch.key.stroke) {
        PaintIntoLayer(batch.key, batch.points.data(), batch.points.size());
        return;
    }
    const DPoint* pts = batch.points.data();
    for (const uint32_t n : batch.corners) {
        PaintIntoLayer(batch.key, pts, n);
        pts += n;
    }
}

void RecordingBackEnd::PaintBatches(DcCairoTarget& target)
{
    cairo_set_operator(target.ClippedContext(), CAIRO_OPERATOR_OVER);
    const bool clipped = target.Clipped();
    for (const ShapeBatches::Batch& batch : batches_) {
        // Batches go out in order, whichever way each is painted, so a later batch still lands
        // above an earlier one.
        if (!PaintsIntoLayer(batch.key, batch.points.data(), batch.points.size(), clipped)) {
            // The target's context tells cairo of what was written into the layer.
            SendBatch(target.Context(), batch, false, target);
            continue;
        }
        // The layer gets its pixels here, in turn with the other batches; the
        // recording keeps what reaches beyond the layer, the part that a
        // replay takes from it.
        if (!recordingCr_) {
            // A context on the recording alone, made on first need and kept until Release, records
            // the batch without painting the layer through the tee.
            recordingCr_ = cairo_create(recording_);
            cairo_set_antialias(recordingCr_, CAIRO_ANTIALIAS_NONE);
            cairo_set_operator(recordingCr_, CAIRO_OPERATOR_OVER);
        }
        SendBatch(recordingCr_, batch, true, target);
        PaintIntoLayer(batch);
    }
    batches_.Clear();
}

void RecordingBackEnd::FlushShapes(DcCairoTarget& target)
{
    PlaceRun(target);
    // Placing the run may add a batch, so the check for batches comes after it.
    if (!batches_.Empty()) PaintBatches(target);
}

void RecordingBackEnd::Flush(DcCairoTarget& target)
{
    FlushShapes(target);
    immediate_.Flush(target);
}

}  // namespace plat
