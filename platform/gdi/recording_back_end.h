// A recording DC's back end: its solid fills and strokes are held back in shape
// batches (shape_batches.h) that cairo draws as a few large paths, and, when the
// recording paints a window-sized raster layer too (a tee surface over the
// recording and the layer), straight shapes on whole pixels are painted straight
// into the layer's pixels (straight_spans.h) while cairo records only what
// reaches beyond the layer. What it does not hold back (strokes of another
// raster operation, pixels, and everything in direct drawing) goes through an
// immediate back end of its own; held-back shapes and that back end's pending
// strokes or pixels are never kept together.
//
// Its contract with the DC that owns it (besides DcBackEnd's):
// - Before the DC draws anything else with cairo, or changes the clip, the
//   raster operation or the mapping, it flushes this back end, so that the
//   shapes held back are drawn in their turn and under the clip they were drawn
//   with.
// - Every cairo context the DC draws with comes through the DC's target, which
//   tells cairo of the layer's pixels written here (BeforeCairoDraws below).
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/cairo_paths.h"
#include "platform/gdi/dc_back_end.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/immediate_back_end.h"
#include "platform/gdi/shape_batches.h"
#include "platform/gdi/straight_spans.h"
#include "platform/numeric/saturate.h"

namespace plat {

class RecordingBackEnd final : public CairoBackEnd {
   public:
    // The recording surface, which must outlive the back end (its DC's).
    explicit RecordingBackEnd(cairo_surface_t* recording) : recording_(recording) {}
    ~RecordingBackEnd() override { Release(); }
    RecordingBackEnd(const RecordingBackEnd&) = delete;
    RecordingBackEnd& operator=(const RecordingBackEnd&) = delete;

    // The device pixels the recording's shapes can reach.
    void SetArea(const GdiRect& area) { batches_.SetArea(area); }
    // The layer (an ARGB32 image surface, referenced) painted too, at device
    // pixel (0, 0) of the window; before anything is drawn.
    void PaintLayerToo(cairo_surface_t* layer);
    bool PaintsLayer() const { return layer_ != nullptr; }
    // The surface the DC's cairo context draws on: the recording, or a tee of
    // the recording and the layer. Returns a new reference.
    cairo_surface_t* CreateTarget() const;
    // Tells cairo of the layer's pixels written here, before cairo paints the
    // layer again (it must not keep a copy of them).
    void BeforeCairoDraws();

    void Stroke(const DcStrokePen& pen, DPoint a, DPoint b, DcCairoTarget& target) override;
    void Pixel(double x, double y, ColorRef colour, DcCairoTarget& target) override;
    void Fill(const DcBrush& brush, Rop2 rop, bool evenOdd, const std::vector<DPoint>& polygon,
              DcCairoTarget& target) override;
    bool HasPending() const override { return HoldsShapes() || immediate_.HasPending(); }
    // Draws everything held back, then the immediate back end's pending strokes or pixels.
    void Flush(DcCairoTarget& target) override;
    // Lets go of the layer and of the context of the recording alone, telling
    // cairo of the layer's pixels written here; when the DC ends.
    void Release();

   private:
    // Whether shapes of that raster operation are held back (not in direct drawing).
    static bool HoldsBack(Rop2 rop);
    bool HoldsShapes() const { return !run_.empty() || !batches_.Empty(); }
    void HoldBackFill(const ShapeKey& key, const ShapeBox& box, const std::vector<DPoint>& polygon,
                      DcCairoTarget& target);
    void HoldBackStroke(const ShapeKey& key, const ShapeBox& box, DPoint a, DPoint b, DcCairoTarget& target);
    void FlushShapes(DcCairoTarget& target);
    void PlaceRun(DcCairoTarget& target);
    void BatchShape(const ShapeKey& key, const ShapeBox& box, const DPoint* points, size_t count,
                    DcCairoTarget& target);
    void PaintBatches(DcCairoTarget& target);
    // Whether a batch may be painted into the layer here rather than by cairo:
    // solid straight fills and one-pixel straight strokes on whole pixels, with
    // no clip. Cairo then only records it.
    bool PaintsIntoLayer(const ShapeKey& key, const DPoint* points, size_t count, bool clipped) const;
    // Whether a shape about to be held back may rather be painted into the
    // layer at once (it lies within the layer, and meets no shape held back).
    bool PaintsAtOnce(const ShapeKey& key, const ShapeBox& box, const DPoint* points, size_t count,
                      bool clipped) const;
    // The layer's pixels, for writing.
    PixelRows LayerPixels();
    // A fill's polygon, or segment ends of strokes.
    void PaintIntoLayer(const ShapeKey& key, const DPoint* points, size_t count);
    void PaintIntoLayer(const ShapeBatches::Batch& batch);
    // Sends a batch to cairo, or only its shapes that reach beyond the layer.
    void SendBatch(cairo_t* cr, const ShapeBatches::Batch& batch, bool beyondLayerOnly,
                   DcCairoTarget& target);
    // Whether the points, less offset, lie within the layer (and what they
    // paint with them, offset being a stroke's half width).
    bool WithinLayer(const DPoint* points, size_t count, double offset) const;
    // Strokes segment ends a-b, c-d... as one path with the key's colour and pen.
    void StrokeSegments(cairo_t* cr, const ShapeKey& key, const DPoint* pts, size_t count,
                        DcCairoTarget& target);

    cairo_surface_t* recording_;
    cairo_surface_t* layer_ = nullptr;  // see PaintLayerToo
    cairo_t* recordingCr_ = nullptr;    // the recording alone, for batches painted into the layer here
    bool layerWritten_ = false;         // the layer's pixels were written since cairo last painted it
    ShapeBatches batches_;
    ShapeKey runKey_;  // the strokes not yet placed in a batch
    ShapeBox runBox_;
    bool runStraight_ = true;
    int64_t runSegments_ = 0;  // with the repeats left out of run_
    std::vector<DPoint> run_;
    std::vector<DPoint> beyondLayer_;           // a batch's strokes that reach beyond the layer
    ImmediateBackEnd immediate_{false, false};  // what is not held back
};

}  // namespace plat
