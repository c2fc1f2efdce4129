// The logical device context on cairo.
#include "platform/gdi/dc.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/gdi/cairo_paths.h"
#include "platform/gdi/direct_drawing.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/immediate_back_end.h"
#include "platform/gdi/recording_back_end.h"
#include "platform/gdi/text_box.h"

namespace plat {

namespace {

// Glyphs above this em size (device pixels) are filled as outlines: cairo would
// otherwise rasterise each into a mask of that size.
constexpr double kGlyphPathEm = 400.0;
// Upper bound on the em size in device pixels; PrepareFont clamps any larger size to it, so a huge
// logical height under a large scale still gives cairo a finite font.
constexpr double kMaxEm = 200000.0;

}  // namespace

// Holds its own reference to the surface, released in the destructor; the drawable area starts as
// the whole surface, and the cairo context is only made later, on the first call to Cr.
Dc::Dc(Kind kind, cairo_surface_t* surface, int32_t width, int32_t height)
    : kind_(kind),
      surface_(cairo_surface_reference(surface)),
      width_(width),
      height_(height),
      drawable_{0, 0, width, height}
{
    // Called in the body, after drawable_ is set, because a metafile's recording back end takes
    // that area.
    MakeOwnBackEnd();
}

// Draws on a context that someone else made: the DC holds references to both the context and its
// target, and external_ keeps the destructor from flushing that surface.
Dc::Dc(Kind kind, cairo_t* cr, int32_t width, int32_t height, DcBackEnd* page)
    : kind_(kind),
      surface_(cairo_surface_reference(cairo_get_target(cr))),
      cr_(cairo_reference(cr)),
      external_(true),
      width_(width),
      height_(height)
{
    // A printer DC given a page back end borrows it and owns none; every other DC makes its own.
    if (kind == Kind::Printer && page)
        backEnd_ = page;
    else
        MakeOwnBackEnd();
    // The same antialias and fill rule that Cr sets on a context it makes, so DCs on external
    // contexts draw the same pixels.
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
}

// Metafile DCs record through a RecordingBackEnd, whose raw pointer is kept in recording_ for Cr,
// PaintLayerToo, SetDrawableArea and the destructor; every other kind draws immediately, told
// whether it is a window or a printer DC.
void Dc::MakeOwnBackEnd()
{
    if (kind_ == Kind::Metafile) {
        auto recording = std::make_unique<RecordingBackEnd>(surface_);
        recording_ = recording.get();
        recording_->SetArea(drawable_);
        ownBackEnd_ = std::move(recording);
    } else {
        ownBackEnd_ = std::make_unique<ImmediateBackEnd>(kind_ == Kind::Window, kind_ == Kind::Printer);
    }
    backEnd_ = ownBackEnd_.get();
}

Dc::~Dc()
{
    // A DC that goes while memory runs out (an exception on its way through)
    // drops what it had not drawn yet.
    try {
        Flush();
    } catch (const std::bad_alloc&) {
    }
    // Gives back the tile reference that SetBrush took.
    if (brush_.tile) cairo_surface_destroy(brush_.tile);
    if (cr_) cairo_destroy(cr_);
    // The recording is released only after the context that draws on its target has been
    // destroyed.
    if (recording_) recording_->Release();
    if (!external_) cairo_surface_flush(surface_);  // a job's page is finished by its job
    cairo_surface_destroy(surface_);
}

// Lets the recording prepare on every call, then makes the context lazily; cairo_create takes its
// own reference to the target, so the local one is dropped at once.
cairo_t* Dc::Cr()
{
    if (recording_) recording_->BeforeCairoDraws();
    if (!cr_) {
        cairo_surface_t* target = recording_ ? recording_->CreateTarget() : cairo_surface_reference(surface_);
        cr_ = cairo_create(target);
        cairo_surface_destroy(target);
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    }
    return cr_;
}

cairo_t* Dc::Context()
{
    return Cr();
}

// ApplyClip does nothing when the clip has not changed since it was last applied, so asking for
// this repeatedly is cheap.
cairo_t* Dc::ClippedContext()
{
    cairo_t* cr = Cr();
    ApplyClip();
    return cr;
}

bool Dc::Clipped() const
{
    return clip_.hasRect || !clip_.polygons.empty();
}

void Dc::CountCommand()
{
    ++sent_.commands;
}

// Only forwarded while a recording DC has no cairo context yet; once Cr has run, the call is
// ignored.
void Dc::PaintLayerToo(cairo_surface_t* layer)
{
    if (cr_ || !recording_) return;
    recording_->PaintLayerToo(layer);
}

// ---- Mapping ----

void Dc::SetYUpMapping(int32_t clientWidth, int32_t clientHeight)
{
    // Flushes first, so that pending drawing is finished under the old mapping. For an 800x600
    // client, DeviceY(ly) = ly * 600 / -600 + 600 = 600 - ly, so logical y grows upwards from the
    // bottom edge; zero sizes are raised to 1 so the extents never divide by zero.
    Flush();
    GdiMapping m;
    m.viewportExtX = std::max(clientWidth, 1);
    m.viewportExtY = std::max(clientHeight, 1);
    m.windowExtX = std::max(clientWidth, 1);
    m.windowExtY = -std::max(clientHeight, 1);
    m.viewportOrgX = 0;
    m.viewportOrgY = clientHeight;
    m.windowOrgX = 0;
    m.windowOrgY = 0;
    mapping_ = m;
}

void Dc::SetMapping(const GdiMapping& m)
{
    Flush();
    mapping_ = m;
    // Only the window extents are divisors in DeviceX and DeviceY, so a zero one becomes 1; a zero
    // viewport extent is left alone, and LogicalX and LogicalY return 0 for it.
    if (mapping_.windowExtX == 0) mapping_.windowExtX = 1;
    if (mapping_.windowExtY == 0) mapping_.windowExtY = 1;
}

double Dc::DeviceX(double lx) const
{
    // Example: windowOrgX 100, viewportExtX 800, windowExtX 400 and viewportOrgX 0 map logical x
    // 150 to device x (150 - 100) * 2 = 100.
    return (lx - mapping_.windowOrgX) * mapping_.viewportExtX / mapping_.windowExtX + mapping_.viewportOrgX;
}

double Dc::DeviceY(double ly) const
{
    return (ly - mapping_.windowOrgY) * mapping_.viewportExtY / mapping_.windowExtY + mapping_.viewportOrgY;
}

double Dc::LogicalX(double dx) const
{
    if (mapping_.viewportExtX == 0) return 0.0;
    return (dx - mapping_.viewportOrgX) * mapping_.windowExtX / mapping_.viewportExtX + mapping_.windowOrgX;
}

double Dc::LogicalY(double dy) const
{
    if (mapping_.viewportExtY == 0) return 0.0;
    return (dy - mapping_.viewportOrgY) * mapping_.windowExtY / mapping_.viewportExtY + mapping_.windowOrgY;
}

double Dc::ScaleX() const
{
    // Absolute value, so that a flipped axis still gives a positive scale for pen widths and font
    // sizes.
    return std::fabs(static_cast<double>(mapping_.viewportExtX) / mapping_.windowExtX);
}

double Dc::ScaleY() const
{
    return std::fabs(static_cast<double>(mapping_.viewportExtY) / mapping_.windowExtY);
}

// ---- Attributes ----

void Dc::CopyAttributesFrom(const Dc& other)
{
    // The pen and brush go through their setters so the brush tile gains a reference here. The
    // clip version is bumped so that ApplyClip rebuilds the copied clip on this DC's own context.
    // The current position and any path stay as they were.
    Flush();
    SetPen(other.pen_);
    SetBrush(other.brush_);
    rop_ = other.rop_;
    textColour_ = other.textColour_;
    bkColour_ = other.bkColour_;
    bkTransparent_ = other.bkTransparent_;
    textAlign_ = other.textAlign_;
    charExtra_ = other.charExtra_;
    evenOdd_ = other.evenOdd_;
    mapping_ = other.mapping_;
    clip_ = other.clip_;
    ++clipVersion_;
}

void Dc::ResetAttributes()
{
    // The background colour, background transparency, mapping and clip are left unchanged.
    Flush();
    SetPen(DcPen{});
    SetBrush(DcBrush{});
    rop_ = Rop2::CopyPen;
    textColour_ = 0;
    textAlign_ = kNewTextAlign;
    charExtra_ = 0;
    evenOdd_ = true;
    curX_ = curY_ = 0;
}

void Dc::SetPen(const DcPen& pen)
{
    pen_ = pen;  // a pending batch is flushed when its key no longer matches
}

// The new tile is referenced before the old one is released, so setting the brush that is already
// selected never drops its tile to zero references.
void Dc::SetBrush(const DcBrush& brush)
{
    if (brush.tile) cairo_surface_reference(brush.tile);
    if (brush_.tile) cairo_surface_destroy(brush_.tile);
    brush_ = brush;
}

void Dc::SetRop2(Rop2 rop)
{
    // A pending batch is drawn with the raster operation it was gathered under.
    if (rop != rop_) Flush();
    rop_ = rop;
}

// ---- Clip ----

void Dc::SetClipRect(const GdiRect& r)
{
    Flush();
    clip_.hasRect = true;
    clip_.rect = r;
    // A clip rect replaces every clip polygon as well.
    clip_.polygons.clear();
    ++clipVersion_;
}

void Dc::ResetClip()
{
    Flush();
    clip_ = ClipState{};
    ++clipVersion_;
}

void Dc::RestoreClip(const ClipState& s)
{
    Flush();
    clip_ = s;
    ++clipVersion_;
}

// The mapped points go into the member scratch vector devicePoints_, reused across calls to save
// allocations, so out must never be that same vector.
void Dc::DevicePolygon(const int32_t* x, const int32_t* y, int32_t count, std::vector<DPoint>& out) const
{
    std::vector<DPoint>& pts = const_cast<Dc*>(this)->devicePoints_;
    pts.clear();
    for (int32_t i = 0; i < count; ++i) pts.push_back({DeviceX(x[i]), DeviceY(y[i])});
    ClipPolygonToSafeBox(pts, out);
}

std::vector<DPoint> Dc::DevicePolygon(const int32_t* x, const int32_t* y, int32_t count) const
{
    std::vector<DPoint> clipped;
    DevicePolygon(x, y, count, clipped);
    return clipped;
}

void Dc::SetDrawableArea(const GdiRect& area)
{
    Flush();
    drawable_ = area;
    // The recording back end is told the new area as well.
    if (recording_) recording_->SetArea(area);
}

bool Dc::OffDrawable(double x0, double y0, double x1, double y1) const
{
    // Printer DCs, and drawing while GdiDirectDrawing is on, are never culled. Example: with a
    // drawable right edge of 100, a shape starting at x 101.5 is culled, while one starting at
    // 100.8 is not.
    if (kind_ == Kind::Printer || GdiDirectDrawing()) return false;
    // A pixel is drawn when its centre lies in the shape; a pixel of margin
    // leaves room for cairo's rounding.
    return x1 < drawable_.left - 1.0 || x0 > drawable_.right + 1.0 || y1 < drawable_.top - 1.0 ||
           y0 > drawable_.bottom + 1.0;
}

bool Dc::MayReach(double x0, double y0, double x1, double y1, double margin) const
{
    // The corners are mapped first and then ordered, since a flipped mapping can swap them; the
    // margin is in device pixels.
    const double dx0 = DeviceX(x0), dx1 = DeviceX(x1), dy0 = DeviceY(y0), dy1 = DeviceY(y1);
    return !OffDrawable(std::min(dx0, dx1) - margin, std::min(dy0, dy1) - margin, std::max(dx0, dx1) + margin,
                        std::max(dy0, dy1) + margin);
}

void Dc::IntersectClipPolygon(const int32_t* x, const int32_t* y, int32_t count)
{
    Flush();
    // Stored in device coordinates as they stand now, so later changes to the mapping do not move
    // this clip; each polygon further narrows the clip left by those before it.
    clip_.polygons.push_back(DevicePolygon(x, y, count));
    ++clipVersion_;
}

// Intersects the surface bounds, the clip rect and the bounding box of each clip polygon, rounded
// outwards, so the result can be larger than the true clip; an empty polygon clips everything away
// and gives an empty rect.
GdiRect Dc::ClipBox() const
{
    GdiRect box{0, 0, width_, height_};
    if (clip_.hasRect) {
        box.left = std::max(box.left, clip_.rect.left);
        box.top = std::max(box.top, clip_.rect.top);
        box.right = std::min(box.right, clip_.rect.right);
        box.bottom = std::min(box.bottom, clip_.rect.bottom);
    }
    for (const auto& poly : clip_.polygons) {
        if (poly.empty()) return GdiRect{};
        double l = poly[0].x, r = l, t = poly[0].y, b = t;
        for (const DPoint& p : poly) {
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            t = std::min(t, p.y);
            b = std::max(b, p.y);
        }
        box.left = std::max(box.left, TruncSaturate(std::floor(l)));
        box.top = std::max(box.top, TruncSaturate(std::floor(t)));
        box.right = std::min(box.right, TruncSaturate(std::ceil(r)));
        box.bottom = std::min(box.bottom, TruncSaturate(std::ceil(b)));
    }
    if (box.Empty()) return GdiRect{};
    return box;
}

void Dc::ApplyClip()
{
    // The versions are compared so the clip is rebuilt only after it has changed.
    if (appliedClipVersion_ == clipVersion_) return;
    cairo_t* cr = Cr();
    cairo_reset_clip(cr);
    if (clip_.hasRect) {
        const GdiRect& r = clip_.rect;
        cairo_new_path(cr);
        // A rect with right before left becomes zero width, which clips away everything.
        cairo_rectangle(cr, r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
        cairo_clip(cr);
    }
    for (const auto& poly : clip_.polygons) {
        cairo_new_path(cr);
        AppendPolygon(cr, poly);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
    }
    // Clears the clip path so it cannot leak into the next thing drawn.
    cairo_new_path(cr);
    appliedClipVersion_ = clipVersion_;
}

// ---- Strokes ----

int32_t Dc::DeviceStrokeWidth() const
{
    // Cached on pen width and the x extents, the only inputs. Example: pen width 3 with
    // viewportExtX 800 and windowExtX 400 gives 6 pixels; a width of 0 or less gives 1; results
    // are clamped to 1..4096.
    StrokeWidthCache& c = strokeWidth_;
    if (c.penWidth != pen_.width || c.viewportExtX != mapping_.viewportExtX ||
        c.windowExtX != mapping_.windowExtX) {
        const double w = pen_.width <= 0 ? 1.0 : pen_.width * ScaleX();
        c = {pen_.width, mapping_.viewportExtX, mapping_.windowExtX, std::clamp(RoundSaturate(w), 1, 4096)};
    }
    return c.pixels;
}

void Dc::StrokeDevice(DPoint a, DPoint b)
{
    // Dash-dot pens are always one pixel wide. Example: a 1-pixel segment from (10,5) to (20,5)
    // becomes (10.5,5.5)-(20.5,5.5) and covers exactly row 5.
    const int32_t w = pen_.dashDot ? 1 : DeviceStrokeWidth();
    if (w % 2 == 1) {  // odd widths are centred on pixel centres
        a.x += 0.5;
        a.y += 0.5;
        b.x += 0.5;
        b.y += 0.5;
    }
    // With butt caps (width 1) a segment of no length draws nothing, as cairo
    // would leave it out: counted as drawn, it goes no further.
    if (w == 1 && a.x == b.x && a.y == b.y) {
        sent_.pathPoints += 2;
        return;
    }
    // A segment that cannot be clipped into the safe box is dropped and is not counted.
    if (!ClipSegmentToSafeBox(a, b)) return;
    sent_.pathPoints += 2;     // counted as drawn also off the drawable area: the size of the drawing stays
    const double h = w / 2.0;  // caps and sides reach half the width in any direction
    if (OffDrawable(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h,
                    std::max(a.y, b.y) + h))
        return;
    // The key is colour, width, dash and raster operation; while it matches, the back end may hold
    // strokes together.
    backEnd_->Stroke({pen_.colour, w, pen_.dashDot, rop_}, a, b, *this);
}

void Dc::Flush()
{
    backEnd_->Flush(*this);
}

void Dc::MoveTo(int32_t x, int32_t y)
{
    curX_ = x;
    curY_ = y;
    // In a path, each MoveTo begins a new subpath in device coordinates.
    if (inPath_) path_.push_back({{DeviceX(x), DeviceY(y)}});
}

void Dc::LineTo(int32_t x, int32_t y)
{
    if (inPath_) {
        // A LineTo with no subpath yet starts one at the current position. Outside a path it draws
        // with the pen unless that pen is null; either way, the current position moves.
        if (path_.empty()) path_.push_back({{DeviceX(curX_), DeviceY(curY_)}});
        path_.back().push_back({DeviceX(x), DeviceY(y)});
    } else if (!pen_.null) {
        StrokeDevice({DeviceX(curX_), DeviceY(curY_)}, {DeviceX(x), DeviceY(y)});
    }
    curX_ = x;
    curY_ = y;
}

void Dc::Segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Unlike LineTo, this leaves the current position alone.
    if (pen_.null) return;
    StrokeDevice({DeviceX(x1), DeviceY(y1)}, {DeviceX(x2), DeviceY(y2)});
}

// ---- Fills ----

void Dc::FillPolygon(const int32_t* x, const int32_t* y, int32_t count, const DcBrush& brush)
{
    // A null brush, or a pattern brush with no tile, draws nothing and reaches no back end.
    if (count < 1 || brush.kind == DcBrush::Null) return;
    if (brush.kind == DcBrush::Pattern && !brush.tile) return;
    // Reuses the member vector clippedPoints_ to save an allocation on each fill.
    std::vector<DPoint>& clipped = clippedPoints_;
    DevicePolygon(x, y, count, clipped);
    if (clipped.size() < 3) {  // draws nothing, but the back end may end what it holds
        backEnd_->Fill(brush, rop_, evenOdd_, clipped, *this);
        return;
    }
    sent_.pathPoints += static_cast<int64_t>(clipped.size());
    // Bounding box of the clipped polygon in device pixels, used for culling.
    double l = clipped[0].x, r = l, t = clipped[0].y, b = t;
    for (const DPoint& p : clipped) {
        l = std::min(l, p.x), r = std::max(r, p.x);
        t = std::min(t, p.y), b = std::max(b, p.y);
    }
    if (OffDrawable(l, t, r, b)) {
        ++sent_.commands;  // counted as drawn: the size of the drawing stays what was asked
        return;
    }
    backEnd_->Fill(brush, rop_, evenOdd_, clipped, *this);
}

void Dc::InvertPolygon(const int32_t* x, const int32_t* y, int32_t count)
{
    const Rop2 saved = rop_;
    // Raster operation Not inverts each pixel under the polygon whatever the brush colour; rop_ is
    // put back afterwards, so the DC's own operation is unchanged.
    rop_ = Rop2::Not;
    DcBrush white;
    white.kind = DcBrush::Solid;
    white.colour = 0xFFFFFF;
    FillPolygon(x, y, count, white);
    rop_ = saved;
}

void Dc::SetPixel(int32_t x, int32_t y, ColorRef c)
{
    // Floored to the pixel that holds the point; neither the pen nor the drawable area is checked,
    // only the safe coordinate range.
    const double dx = std::floor(DeviceX(x)), dy = std::floor(DeviceY(y));
    if (std::fabs(dx) > kSafeCoordinate || std::fabs(dy) > kSafeCoordinate) return;
    backEnd_->Pixel(dx, dy, c, *this);
}

void Dc::Dot(int32_t x, int32_t y)
{
    if (pen_.null) return;
    Flush();  // ends the pending strokes also when it draws nothing, as a fill does
    const int32_t w = DeviceStrokeWidth();
    // Draws a square of the pen width, centred on the point. Example: w 3 at device (10,10) gives
    // x 9 with width 3, so columns 9 to 11; for even w, (w - 1) / 2 is integer division, so w 4
    // also starts at 9.
    const double dx = std::floor(DeviceX(x)) - (w - 1) / 2, dy = std::floor(DeviceY(y)) - (w - 1) / 2;
    if (std::fabs(dx) > kSafeCoordinate || std::fabs(dy) > kSafeCoordinate) return;
    backEnd_->FillRect(dx, dy, w, w, pen_.colour, rop_, *this);
}

void Dc::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Equal start and end points make Arc draw the whole ellipse.
    Arc(left, top, right, bottom, 0, 0, 0, 0);
}

void Dc::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
             int32_t xEnd, int32_t yEnd)
{
    if (pen_.null) return;
    Flush();  // ends the pending strokes also when it draws nothing, as a fill does
    const double l = DeviceX(left), r = DeviceX(right), t = DeviceY(top), b = DeviceY(bottom);
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    const double rx = std::fabs(r - l) / 2.0, ry = std::fabs(b - t) / 2.0;
    // Radii under half a pixel draw nothing, as do centres or radii beyond the safe coordinate
    // range.
    if (rx < 0.5 || ry < 0.5 || std::fabs(cx) > kSafeCoordinate || std::fabs(cy) > kSafeCoordinate ||
        rx > kSafeCoordinate || ry > kSafeCoordinate)
        return;
    double a0 = 0.0, a1 = 2.0 * M_PI;
    const bool whole = xStart == xEnd && yStart == yEnd;
    if (!whole) {
        // The angles are taken on coordinates scaled by each radius, so they follow the ray
        // through each point. Example: device box 0..20 by 0..10 with the start at (20,5) gives
        // centre (10,5), rx 10, ry 5 and a0 = atan2(0,1) = 0.
        a0 = std::atan2((DeviceY(yStart) - cy) / ry, (DeviceX(xStart) - cx) / rx);
        a1 = std::atan2((DeviceY(yEnd) - cy) / ry, (DeviceX(xEnd) - cx) / rx);
    }
    backEnd_->StrokeArc({pen_.colour, DeviceStrokeWidth(), false, rop_}, {cx, cy, rx, ry, a0, a1, whole},
                        *this);
}

void Dc::BeginPath()
{
    Flush();
    // From here until FillPathWith, MoveTo and LineTo gather subpaths and draw nothing.
    inPath_ = true;
    path_.clear();
}

void Dc::FillPathWith(ColorRef c)
{
    // Ends path mode. Each subpath is clipped into the scratch vector and swapped back into place,
    // then all subpaths are filled together under the DC's fill rule.
    inPath_ = false;
    std::vector<DPoint> clipped;
    for (std::vector<DPoint>& sub : path_) {
        ClipPolygonToSafeBox(sub, clipped);
        sub.swap(clipped);
    }
    backEnd_->FillPath(path_, c, evenOdd_, *this);
    path_.clear();
}

// ---- Text ----

namespace {

struct TextLayout {
    // Owns both scaled font references, released in the destructor, also when PrepareFont returns
    // false after making them.
    cairo_scaled_font_t* upright = nullptr;  // owned references
    cairo_scaled_font_t* turned = nullptr;
    double em = 0.0, angle = 0.0, extraDevice = 0.0, xScale = 1.0;
    cairo_font_face_t* face = nullptr;  // borrowed from the face cache
    ~TextLayout()
    {
        if (upright) cairo_scaled_font_destroy(upright);
        if (turned) cairo_scaled_font_destroy(turned);
    }
};

// Returns false, and nothing is drawn, for height 0, for an em under half a pixel, for a NaN em,
// or when either scaled font fails. Weight 600 or more selects bold.
bool PrepareFont(const GdiFont& font, double scaleX, double scaleY, bool yFlipped, TextLayout& out)
{
    if (font.height == 0) return false;
    double em = std::fabs(static_cast<double>(font.height)) * scaleY;
    // Example: height 23 at scaleY 1 gives em 20, while height -20 gives em 20 directly.
    if (font.height > 0) em /= 1.15;  // a cell height holds the internal leading as well
    if (!(em >= 0.5)) return false;
    em = std::min(em, kMaxEm);
    double xScale = 1.0;
    const double average = FaceAverageWidthEm(font.faceName);
    if (font.width != 0 && average > 0.0) {
        // Example: width 10, em 20 and an average width of 0.5 em give xScale 10 / (20 * 0.5) = 1.
        xScale = std::fabs(static_cast<double>(font.width)) * scaleX / (em * average);
        xScale = std::clamp(xScale, 0.01, 100.0);
    }
    // Escapement runs counter-clockwise in the logical space's own orientation.
    const double tenths = yFlipped ? -font.escapement : font.escapement;
    // Escapement is in tenths of a degree: 900 gives pi/2. Under a y-flipped mapping its sign is
    // turned so that it stays counter-clockwise as the logical space sees it.
    out.angle = tenths / 10.0 * M_PI / 180.0;
    out.em = em;
    out.xScale = xScale;
    cairo_font_face_t* face = CachedFontFace(font.faceName, font.italic != 0, font.weight >= 600);
    out.face = face;
    out.upright = CachedScaledFont(face, em, xScale, 0.0);
    out.turned = out.angle == 0.0 ? cairo_scaled_font_reference(out.upright)
                                  : CachedScaledFont(face, em, xScale, out.angle);
    return cairo_scaled_font_status(out.upright) == CAIRO_STATUS_SUCCESS &&
           cairo_scaled_font_status(out.turned) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Logical width, found as the device advance plus charExtra for each UTF-8 character, divided by
// ScaleX. Example: advance 50, charExtra 2, ScaleX 2 and 5 characters give 50 + 20 = 70 device
// pixels, or 35 logical.
double Dc::TextWidth(std::string_view utf8, const GdiFont& font)
{
    TextLayout layout;
    const bool flipped = (mapping_.windowExtY < 0) != (mapping_.viewportExtY < 0);
    if (utf8.empty() || !PrepareFont(font, ScaleX(), ScaleY(), flipped, layout)) return 0.0;
    std::string text(utf8);
    const double advance = CachedTextAdvance(layout.face, layout.em, layout.xScale, layout.upright, text);
    const long chars = g_utf8_strlen(text.c_str(), -1);
    const double device = advance + static_cast<double>(charExtra_) * ScaleX() * chars;
    return device / ScaleX();
}

Dc::TextMetrics Dc::GetTextMetrics(const GdiFont& font)
{
    TextMetrics metrics;
    TextLayout layout;
    const bool flipped = (mapping_.windowExtY < 0) != (mapping_.viewportExtY < 0);
    // When the font cannot be prepared, the metrics are returned as default-constructed.
    if (!PrepareFont(font, ScaleX(), ScaleY(), flipped, layout)) return metrics;
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(layout.upright, &fe);
    metrics.ascent = fe.ascent / ScaleY();
    metrics.descent = fe.descent / ScaleY();
    return metrics;
}

// Glyphs are laid out on the upright font from the origin, placed in the upright frame by the
// alignment, then turned by the escapement around the mapped reference point and drawn with the
// turned font.
void Dc::TextOut(int32_t x, int32_t y, std::string_view utf8, const GdiFont& font)
{
    if (utf8.empty()) return;
    Flush();  // ends the pending strokes also when it draws nothing, as a fill does
    TextLayout layout;
    const bool flipped = (mapping_.windowExtY < 0) != (mapping_.viewportExtY < 0);
    if (!PrepareFont(font, ScaleX(), ScaleY(), flipped, layout)) return;
    const double ox = DeviceX(x), oy = DeviceY(y);
    if (std::fabs(ox) > kSafeCoordinate || std::fabs(oy) > kSafeCoordinate) return;

    std::string text(utf8);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(layout.upright, 0.0, 0.0, text.c_str(), -1, &glyphs, &count, nullptr,
                                         nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_text_extents_t te;
    cairo_scaled_font_text_extents(layout.upright, text.c_str(), &te);
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(layout.upright, &fe);
    const double extra = static_cast<double>(charExtra_) * ScaleX();
    // Extra spacing is added once per glyph to the width used for alignment and background.
    const double width = te.x_advance + extra * count;

    // Reference point in the upright frame (baseline along +x, y down).
    double ax = 0.0, ay = 0.0;
    // Horizontal alignment lies in bits 1-2 (mask 6) and vertical in bits 3-4 (mask 24); left is
    // the default. For top alignment, ay = ascent moves the baseline down so the top of the cell
    // sits at y.
    const uint32_t horizontal = textAlign_ & 6u;
    if (horizontal == kTextAlignCenter)
        ax = -width / 2.0;
    else if (horizontal == kTextAlignRight)
        ax = -width;
    const uint32_t vertical = textAlign_ & 24u;
    if (vertical == kTextAlignBaseline)
        ay = 0.0;
    else if (vertical == kTextAlignBottom)
        ay = -fe.descent;
    else  // top
        ay = fe.ascent;

    const double c = std::cos(layout.angle), s = std::sin(layout.angle);
    auto place = [&](double ux, double uy, double& dx, double& dy) {
        // Example: angle pi/2 (c 0, s 1) sends upright (10,0) to (ox, oy - 10), so the text runs
        // up the screen in y-down device space.
        dx = ox + ux * c + uy * s;
        dy = oy - ux * s + uy * c;
    };
    for (int i = 0; i < count; ++i) {
        double dx, dy;
        // Glyph i is shifted by extra * i, spreading the glyphs by charExtra.
        place(glyphs[i].x + ax + extra * i, glyphs[i].y + ay, dx, dy);
        glyphs[i].x = dx;
        glyphs[i].y = dy;
    }

    DcGlyphRun run;
    run.glyphs = glyphs;
    run.count = count;
    run.font = layout.turned;
    run.colour = textColour_;
    run.outlines = layout.em > kGlyphPathEm;
    // The background quad reaches from ascent above the baseline to descent below it, over the
    // full width, turned like the glyphs; it lives on the stack, so it is only valid during the
    // Text call.
    DPoint background[4];
    if (!bkTransparent_) {
        place(ax, ay - fe.ascent, background[0].x, background[0].y);
        place(ax + width, ay - fe.ascent, background[1].x, background[1].y);
        place(ax + width, ay + fe.descent, background[2].x, background[2].y);
        place(ax, ay + fe.descent, background[3].x, background[3].y);
        run.background = background;
        run.backgroundColour = bkColour_;
    }
    ++sent_.commands;
    sent_.glyphs += count;
    backEnd_->Text(run, *this);
    // The glyph array is freed as soon as the back end returns.
    cairo_glyph_free(glyphs);
}

void Dc::DrawTextBox(const TextBox& box)
{
    // Edges are mapped to device space and clamped to the safe range; the height is scaled by
    // ScaleY and rounded.
    const auto device = [](double v) { return std::clamp(v, -kSafeCoordinate, kSafeCoordinate); };
    TextBox painted = box;
    painted.left = device(DeviceX(box.left));
    painted.right = device(DeviceX(box.right));
    painted.top = device(DeviceY(box.top));
    painted.bottom = device(DeviceY(box.bottom));
    painted.height = RoundSaturate(static_cast<double>(box.height) * ScaleY());
    ++sent_.commands;
    backEnd_->Text(painted, *this);
}

void Dc::StretchImage(const Image& image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (image.IsEmpty() || width == 0 || height == 0) return;
    const double x0 = DeviceX(x), y0 = DeviceY(y);
    // The far corner is summed in double, so x + width cannot overflow int32; under a flipped
    // mapping the device width or height passed on can be negative.
    const double x1 = DeviceX(static_cast<double>(x) + width), y1 = DeviceY(static_cast<double>(y) + height);
    ++sent_.commands;
    backEnd_->Picture(image, x0, y0, x1 - x0, y1 - y0, *this);
}

void Dc::RestoreDrawState(const DrawState& s)
{
    SetPen(s.pen);
    // Goes through SetRop2, so a change of raster operation draws the pending batch first.
    SetRop2(s.rop);
    textColour_ = s.textColour;
    textAlign_ = s.textAlign;
    curX_ = s.x;
    curY_ = s.y;
}

// ---- Device-space operations ----

void Dc::FillDeviceRect(const GdiRect& r, ColorRef c)
{
    if (r.Empty()) return;
    // Device coordinates, with no mapping and no culling, and always raster operation CopyPen.
    backEnd_->FillRect(r.left, r.top, r.right - r.left, r.bottom - r.top, c, Rop2::CopyPen, *this);
}

void Dc::PaintSurface(cairo_surface_t* source, double dx, double dy, const GdiRect* within)
{
    // An empty within rect paints nothing; a null one is passed on as it is.
    if (within && within->Empty()) return;
    backEnd_->PaintSurface(source, dx, dy, within, *this);
}

void Dc::CopySurface(cairo_surface_t* source, double dx, double dy, const GdiRect& r)
{
    // An empty rect copies nothing and never reaches the back end.
    if (r.Empty()) return;
    backEnd_->CopySurface(source, dx, dy, r, *this);
}

}  // namespace plat
