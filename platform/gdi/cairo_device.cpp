// The device layer on cairo.
#include "platform/gdi/cairo_device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "platform/app/window.h"
#include "platform/files/codepage.h"
#include "platform/gdi/hatch_tiles.h"
#include "platform/gdi/spare_surfaces.h"
#include "platform/numeric/saturate.h"

namespace plat {

namespace {

// The 22 colours that palette indices select, as ColorRef values. Entry 0 and entry 1 are also the
// two choices of ContrastColour and FillPathBackground, and entry 1 is the fallback for any index
// out of range.
constexpr ColorRef kPalette[kGdiPaletteSize] = {
    0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x004080, 0x808080, 0x0080FF, 0x800040, 0x008000, 0x800000, 0x204080, 0x400080,
    0xC0C0C0, 0x8000FF, 0x408040, 0x4080FF, 0x000080, 0x800000,
};

// Pen widths in millimetres, one per width slot. GdiPenWidthAt multiplies one of them by a
// pixels-per-millimetre factor.
constexpr float kSlotMm[kGdiWidthSlots] = {0.1f, 0.2f, 0.3f, 0.5f, 0.7f, 1.0f,
                                           1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f};

// The text's bytes read in the code page of the font's character set.
std::string TextToUtf8(const char* text, int32_t count, uint8_t charSet)
{
    // A null text or a count of zero or less gives an empty string.
    if (!text || count <= 0) return {};
    // Only the first count bytes are searched, and the text ends at the first NUL among them. A
    // buffer of count 10 holding "AB", a NUL and more bytes converts just 2 bytes.
    const void* nul = std::memchr(text, '\0', static_cast<size_t>(count));
    const size_t n =
        nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : static_cast<size_t>(count);
    // Text in the file-name character set goes through DisplayFileName instead of a code page.
    if (charSet == kGdiFileNameCharSet) return DisplayFileName(std::string_view(text, n));
    // The Russian character set reads as Cp1251, and every other character set as Cp1252.
    return ToUtf8(std::string_view(text, n),
                  charSet == kGdiRussianCharSet ? CodePage::Cp1251 : CodePage::Cp1252);
}

}  // namespace

ColorRef GdiPaletteColour(int32_t n)
{
    // An index outside the table falls back to entry 1 instead of reading past the array.
    if (n < 0 || n >= kGdiPaletteSize) return kPalette[1];
    return kPalette[n];
}

int32_t GdiPenWidthAt(int32_t slot, float factor)
{
    // Slots from 12 to 22 fold back by 11: slot 14 becomes 3 (0.5 mm). Slot 40 becomes 29 and is
    // then held at 11.
    if (slot < 0) slot = 0;
    if (slot > 11) slot -= 11;
    if (slot > 11) slot = 11;  // far out of range: the widest pen rather than outside the table
    // The product is truncated. At a factor of 3.78, slot 2 (0.3 mm) gives 1.134, which becomes 1.
    const int32_t w = TruncSaturate(static_cast<double>(factor * kSlotMm[slot]));
    // At least one pixel: 0.1 mm at a factor of 3 gives 0.3, which truncates to 0 and is raised to
    // 1.
    return std::max(w, 1);
}

int32_t GdiPenWidth(int32_t slot)
{
    // Uses the current device's pixels per millimetre, not the factor_ that fills the pen table.
    return GdiPenWidthAt(slot, CurrentGdiDevice().PixelsPerMm());
}

CairoGdiDevice::CairoGdiDevice()
{
    // Fills the table at construction with factor_'s initial value, so SelectPen has widths before
    // Init runs.
    CreatePenTable();
}

CairoGdiDevice::~CairoGdiDevice()
{
    // Term flushes, unwinds the frames and drops the printer DCs.
    Term();
    // Detaching the window flushes and destroys the window DCs and releases the device's reference
    // on the surface.
    AttachWindowSurface(nullptr, nullptr);
}

// ---- Set-up and DCs ----

void CairoGdiDevice::AttachWindowSurface(cairo_surface_t* surface, std::function<void()> invalidate)
{
    // With the source cleared, SyncWindowSurface does nothing, so this fixed surface stays bound.
    surfaceSource_ = nullptr;
    invalidate_ = std::move(invalidate);
    BindWindowSurface(surface);
}

void CairoGdiDevice::AttachWindowSurfaceSource(std::function<cairo_surface_t*()> source,
                                               std::function<void()> invalidate)
{
    surfaceSource_ = std::move(source);
    invalidate_ = std::move(invalidate);
    // The source is asked once here. Each later SyncWindowSurface asks it again.
    BindWindowSurface(surfaceSource_ ? surfaceSource_() : nullptr);
}

void CairoGdiDevice::SyncWindowSurface()
{
    if (!surfaceSource_) return;
    // Rebinds only when the source hands back a different pointer, so repeated calls on the same
    // back buffer keep the DCs and their state.
    cairo_surface_t* current = surfaceSource_();
    if (current != windowSurface_) BindWindowSurface(current);
}

void CairoGdiDevice::BindWindowSurface(cairo_surface_t* surface)
{
    // Pending drawing reaches the old surface before its reference is released.
    if (screenDc_) screenDc_->Flush();
    if (drawingDc_) drawingDc_->Flush();
    const int32_t oldWidth = clientWidth_, oldHeight = clientHeight_;
    // The old DCs stay alive until their attributes have been copied onto the new ones.
    std::unique_ptr<Dc> oldScreen = std::move(screenDc_), oldDrawing = std::move(drawingDc_);
    if (windowSurface_) cairo_surface_destroy(windowSurface_);
    // The device holds its own reference, released on the next bind or at destruction.
    windowSurface_ = surface ? cairo_surface_reference(surface) : nullptr;
    clientWidth_ = clientHeight_ = 0;
    if (windowSurface_) {
        clientWidth_ = cairo_image_surface_get_width(windowSurface_);
        clientHeight_ = cairo_image_surface_get_height(windowSurface_);
        screenDc_ = std::make_unique<Dc>(Dc::Kind::Window, windowSurface_, clientWidth_, clientHeight_);
        drawingDc_ = std::make_unique<Dc>(Dc::Kind::Window, windowSurface_, clientWidth_, clientHeight_);
        // The new DCs take over the old ones' settings, so a buffer swap does not reset pens,
        // brushes or mapping.
        if (oldScreen) screenDc_->CopyAttributesFrom(*oldScreen);
        if (oldDrawing) drawingDc_->CopyAttributesFrom(*oldDrawing);
        // A new size: the y-up mapping follows the client height.
        if ((oldScreen || oldDrawing) && (clientWidth_ != oldWidth || clientHeight_ != oldHeight)) {
            screenDc_->SetYUpMapping(clientWidth_, clientHeight_);
            drawingDc_->SetYUpMapping(clientWidth_, clientHeight_);
        }
    }
    // Frames in progress keep the DC they will give back; a new buffer replaces it.
    Dc* replaced = oldDrawing.get();
    // Each frame stores the drawing DC to restore when it ends. A pointer to the destroyed DC
    // would dangle, so it is redirected to the new one.
    for (Frame& f : frames_)
        if (f.previous == replaced) f.previous = drawingDc_.get();
    // With no frame open, the drawing slot is the window's drawing DC. Inside a frame it stays on
    // the frame's DC, unless it pointed at the replaced DC.
    if (frames_.empty() || drawingSlot_ == replaced) drawingSlot_ = drawingDc_.get();
}

void CairoGdiDevice::AttachPrinterSurface(cairo_surface_t* surface, int32_t width, int32_t height,
                                          int32_t dpiX, int32_t dpiY)
{
    // Any running job's DC is dropped along with the attached printer DC.
    idlePrinterDc_.reset();
    printerDc_.reset();
    printerWidth_ = printerHeight_ = 0;
    // A null surface leaves no printer DC, so DeviceSize then reports the window.
    if (!surface) return;
    printerDc_ = std::make_unique<Dc>(Dc::Kind::Printer, surface, width, height);
    printerWidth_ = width;
    printerHeight_ = height;
    printerDpiX_ = dpiX;
    printerDpiY_ = dpiY;
}

void CairoGdiDevice::BeginPrinterJob(cairo_t* cr, DcBackEnd* page)
{
    // A job starts only with a printer attached, no job already running (idlePrinterDc_ set marks
    // one running) and a context to draw into.
    if (!printerDc_ || idlePrinterDc_ || cr == nullptr) return;
    auto job = std::make_unique<Dc>(Dc::Kind::Printer, cr, printerWidth_, printerHeight_, page);
    // The job DC starts with the attached DC's settings. The attached DC waits in idlePrinterDc_
    // until the job ends.
    job->CopyAttributesFrom(*printerDc_);
    idlePrinterDc_ = std::move(printerDc_);
    printerDc_ = std::move(job);
}

void CairoGdiDevice::EndPrinterJob()
{
    if (!idlePrinterDc_) return;
    // The job is flushed, then its settings are copied back, so changes made during the job
    // outlive it.
    printerDc_->Flush();
    idlePrinterDc_->CopyAttributesFrom(*printerDc_);
    printerDc_ = std::move(idlePrinterDc_);
}

void CairoGdiDevice::AbandonPrinterJob() noexcept
{
    // Unlike EndPrinterJob, nothing is flushed or copied back: the job DC is simply discarded.
    if (idlePrinterDc_) printerDc_ = std::move(idlePrinterDc_);
}

Dc* CairoGdiDevice::SlotDc(GdiDcSlot slot) const
{
    // The Drawing slot returns drawingSlot_, which may be a capture or memory-frame DC rather than
    // the window's drawing DC.
    switch (slot) {
        case GdiDcSlot::Screen:
            return screenDc_.get();
        case GdiDcSlot::Drawing:
            return drawingSlot_;
        case GdiDcSlot::Printer:
            return printerDc_.get();
    }
    // Reached only for a value outside the enumerators.
    return nullptr;
}

void CairoGdiDevice::Init()
{
    // Init returns factor, pens, font, fill and output slot to their defaults, and rebuilds the
    // pen table for factor 1.
    factor_ = 1.0f;
    CreatePenTable();
    font_ = GdiFont{};
    fillCode_ = 0;
    fillSx_ = fillSy_ = 1.0f;
    output_ = GdiDcSlot::Screen;
}

void CairoGdiDevice::Term()
{
    // Flushes before the frames' DCs and surfaces are destroyed below.
    Flush();
    FreeClientBitmap();
    // Unwinds the innermost frame first, so drawingSlot_ ends at the DC the outermost frame
    // replaced.
    while (!frames_.empty()) {
        Frame& f = frames_.back();
        drawingSlot_ = f.previous;
        if (f.surface) cairo_surface_destroy(f.surface);
        frames_.pop_back();
    }
    idlePrinterDc_.reset();
    printerDc_.reset();
}

void CairoGdiDevice::CreatePenTable()
{
    // penWidths_ caches one width per slot for the indexed pens of SelectPen.
    for (int32_t s = 0; s < kGdiWidthSlots; ++s) penWidths_[s] = GdiPenWidthAt(s, factor_);
}

// Nothing is released: CreatePenTable only overwrites the widths.
void CairoGdiDevice::DeletePenTable() {}

void CairoGdiDevice::SelectOutputDC(int32_t first, int32_t second)
{
    // Picks up a replaced back buffer before the slot is chosen.
    SyncWindowSurface();
    // The screen is the default, and second wins over first: (1, 1) selects the printer.
    output_ = GdiDcSlot::Screen;
    if (first == 1) output_ = GdiDcSlot::Drawing;
    if (second == 1) output_ = GdiDcSlot::Printer;
}

void CairoGdiDevice::ResetMappings()
{
    SyncWindowSurface();
    // The output DC is included, so a printer output also gets the client-sized y-up mapping.
    for (Dc* dc : {screenDc_.get(), drawingSlot_, OutputDc()})
        if (dc) dc->SetYUpMapping(clientWidth_, clientHeight_);
}

void CairoGdiDevice::DeviceSize(int32_t code, int32_t& width, int32_t& height, int32_t& dpiX, int32_t& dpiY)
{
    SyncWindowSurface();
    // Code 2 reports the printer only when one is attached. Otherwise it reports the window at a
    // fixed 96 dpi.
    if (code == 2 && printerDc_) {
        width = printerWidth_;
        height = printerHeight_;
        dpiX = printerDpiX_;
        dpiY = printerDpiY_;
    } else {
        width = clientWidth_;
        height = clientHeight_;
        dpiX = dpiY = 96;
    }
    // A size of zero, as with no window, is reported as 1.
    if (width == 0) width = 1;
    if (height == 0) height = 1;
}

void CairoGdiDevice::SetClipMode(int32_t mode, float xMin, float yMin, float xMax, float yMax)
{
    SyncWindowSurface();
    const double w = clientWidth_, h = clientHeight_;
    if (mode == 0) {
        // Mode 0 clips the screen DC to the whole client area.
        if (screenDc_) screenDc_->SetClipRect(GdiRect{0, 0, clientWidth_, clientHeight_});
    } else if (mode == 1) {
        GdiRect r;
        // Mode 1 takes fractions of the client, with y measured up from the bottom. At 800x600, x
        // 0.1 to 0.9 and y 0.2 to 1.0 give left 80, right 720, top 0, bottom 480.
        r.left = TruncSaturate(xMin * w);
        r.right = TruncSaturate(xMax * w);
        r.top = TruncSaturate((1.0 - yMax) * h);
        r.bottom = TruncSaturate(h - yMin * h);
        // Kept in drawingArea_ even when there is no drawing DC.
        drawingArea_ = r;
        if (drawingSlot_) drawingSlot_->SetClipRect(r);
    } else if (mode == 2) {
        if (printerDc_) printerDc_->SetClipRect(GdiRect{0, 0, printerWidth_, printerHeight_ / 2});
    }
}

void CairoGdiDevice::SetRasterOp(int32_t code)
{
    Dc* dc = OutputDc();
    if (!dc) return;
    // Codes outside 1 to 4 leave the current raster op as it is.
    switch (code) {
        case 1:
            dc->SetRop2(Rop2::CopyPen);
            break;
        case 2:
            dc->SetRop2(Rop2::Not);
            break;
        case 3:
            dc->SetRop2(Rop2::XorPen);
            break;
        case 4:
            dc->SetRop2(Rop2::NotXorPen);
            break;
        default:
            break;
    }
}

int32_t CairoGdiDevice::RasterOp() const
{
    Dc* dc = OutputDc();
    // With no output DC, the copy code 1 is reported.
    if (!dc) return 1;
    switch (dc->GetRop2()) {
        case Rop2::CopyPen:
            return 1;
        case Rop2::Not:
            return 2;
        case Rop2::XorPen:
            return 3;
        case Rop2::NotXorPen:
            return 4;
    }
    return 1;
}

// ---- Pens and lines ----

ColorRef CairoGdiDevice::ContrastColour() const
{
    // Entry 0 on a nonzero background index, entry 1 on background 0.
    return GdiBackgroundIndex() != 0 ? kPalette[0] : kPalette[1];
}

void CairoGdiDevice::SelectPen(int32_t /*style*/, int32_t slot, int32_t colour)
{
    Dc* dc = OutputDc();
    if (!dc) return;
    DcPen pen;
    // Direct colours carry a 24-bit RGB value above the base. Their width is computed afresh, so
    // GdiPenWidthAt folds the slot (15 becomes 4), whereas indexed pens map any slot above 11 to
    // slot 1.
    if (colour >= kGdiDirectColourBase) {
        const int32_t rgb = colour - kGdiDirectColourBase;
        pen.colour = static_cast<ColorRef>(rgb) & 0xFFFFFF;
        pen.width = GdiPenWidthAt(slot, factor_);
    } else {
        // Indexed pens: a slot above 11 becomes 1, a negative slot becomes 0, and a colour above
        // 21 becomes 1.
        if (slot > 11) slot = 1;
        if (slot < 0) slot = 0;
        if (colour > 21) colour = 1;
        // Indices below 0 lie outside the table: the colour that contrasts with the background.
        pen.colour = colour < 0 ? ContrastColour() : kPalette[colour];
        pen.width = penWidths_[slot];
    }
    dc->SetPen(pen);
}

void CairoGdiDevice::SelectDashDotPen(int32_t index)
{
    Dc* dc = OutputDc();
    if (!dc) return;
    DcPen pen;
    pen.width = 0;  // one device pixel
    // Index -2 gives a solid pen in the contrast colour. Other out-of-range indices give a
    // dash-dot pen in the fixed colour 0x7F7F7F.
    if (index == -2) {
        pen.colour = ContrastColour();
    } else {
        pen.dashDot = true;
        pen.colour = (index >= 0 && index <= 21) ? kPalette[index] : 0x7F7F7F;
    }
    dc->SetPen(pen);
}

void CairoGdiDevice::NoteWindowDrawing(Dc* dc)
{
    // Only window DCs trigger invalidation. Printer, metafile and memory DCs do not.
    if (dc && dc->GetKind() == Dc::Kind::Window && invalidate_) invalidate_();
}

void CairoGdiDevice::MoveTo(int32_t x, int32_t y)
{
    if (Dc* dc = OutputDc()) dc->MoveTo(x, y);
}

void CairoGdiDevice::LineTo(int32_t x, int32_t y)
{
    Dc* dc = OutputDc();
    if (!dc) return;
    dc->LineTo(x, y);
    // Inside a path the line is not drawn yet, so invalidation waits for the fill.
    if (!dc->InPath()) NoteWindowDrawing(dc);
}

void CairoGdiDevice::DrawPoint(int32_t x, int32_t y, int32_t colour)
{
    Dc* dc = OutputDc();
    if (!dc) return;
    // The printer draws a dot with the current pen. Other outputs set one pixel in the palette
    // colour.
    if (output_ == GdiDcSlot::Printer)
        dc->Dot(x, y);
    else
        dc->SetPixel(x, y, GdiPaletteColour(colour));
    NoteWindowDrawing(dc);
}

void CairoGdiDevice::Ellipse(int32_t x, int32_t y, int32_t rx, int32_t ry)
{
    Dc* dc = OutputDc();
    if (!dc) return;
    // Centre and radii become a bounding box: x 100 with rx 20 spans 80 to 120.
    dc->Ellipse(x - rx, y - ry, x + rx, y + ry);
    NoteWindowDrawing(dc);
}

void CairoGdiDevice::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
                         int32_t yStart, int32_t xEnd, int32_t yEnd)
{
    Dc* dc = OutputDc();
    if (!dc) return;
    dc->Arc(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
    NoteWindowDrawing(dc);
}

void CairoGdiDevice::BeginPath()
{
    Dc* dc = OutputDc();
    if (!dc) return;
    dc->BeginPath();
    // pathFlag_ is set here and cleared by FillPathBackground, even when there is no DC.
    pathFlag_ = 1;
}

void CairoGdiDevice::FillPathBackground()
{
    Dc* dc = OutputDc();
    pathFlag_ = 0;
    if (!dc) return;
    // The printer always gets entry 1. Other outputs get entry 0 only when the background index is
    // 0.
    const bool black = output_ != GdiDcSlot::Printer && GdiBackgroundIndex() == 0;
    dc->FillPathWith(black ? kPalette[0] : kPalette[1]);
    NoteWindowDrawing(dc);
}

// ---- Fills ----

void CairoGdiDevice::SetFillModeAlternate()
{
    // Applies to all three DCs, whatever the output slot.
    for (Dc* dc : {screenDc_.get(), drawingSlot_, printerDc_.get()})
        if (dc) dc->SetEvenOddFill(true);
}

void CairoGdiDevice::SelectFill(int32_t code, float sx, float sy)
{
    // The code is kept for FillPolygon. Codes below 22 also set a solid brush now; higher codes
    // only store the scale that pattern tiles use.
    fillCode_ = code;
    if (code < 22) {
        if (Dc* dc = OutputDc()) {
            DcBrush brush;
            brush.kind = DcBrush::Solid;
            brush.colour = GdiPaletteColour(code);
            dc->SetBrush(brush);
        }
    } else {
        fillSx_ = sx;
        fillSy_ = sy;
    }
}

void CairoGdiDevice::FillPolygon(int32_t count, const int32_t* x, const int32_t* y)
{
    Dc* dc = OutputDc();
    if (!dc || count < 1) return;
    // At most kGdiMaxPolygonPoints points are used, whatever count says.
    count = std::min(count, kGdiMaxPolygonPoints);
    const int32_t code = fillCode_;
    // Palette and direct colours are filled solid. Codes from 22 up to the direct base are
    // patterns.
    if (code < 22 || code >= kGdiDirectColourBase) {
        // Culling applies only on the window and not during a capture, which records beyond the
        // window.
        if (output_ != GdiDcSlot::Printer && !GdiCapturing()) {
            // The polygon's region meets the client rectangle, or nothing is filled.
            double l = dc->DeviceX(x[0]), r = l, t = dc->DeviceY(y[0]), b = t;
            for (int32_t i = 1; i < count; ++i) {
                const double dx = dc->DeviceX(x[i]), dy = dc->DeviceY(y[i]);
                l = std::min(l, dx), r = std::max(r, dx), t = std::min(t, dy), b = std::max(b, dy);
            }
            const double ox = dc->WindowOriginX(), oy = dc->WindowOriginY();
            if (r + ox <= 0 || b + oy <= 0 || l + ox >= clientWidth_ || t + oy >= clientHeight_) return;
        }
        if (code < 22) {
            // A palette fill uses the brush SelectFill set.
            dc->FillPolygon(x, y, count, dc->Brush());
        } else {
            DcBrush brush;
            brush.kind = DcBrush::Solid;
            brush.colour = static_cast<ColorRef>(code - kGdiDirectColourBase) & 0xFFFFFF;
            dc->FillPolygon(x, y, count, brush);
        }
        NoteWindowDrawing(dc);
        return;
    }
    // Pattern fills: the tile at trunc(size x scale), anchored with its top-left
    // corner at the first point.
    cairo_surface_t* tile = HatchTile(code);
    if (!tile) return;
    // An 8-pixel tile with fillSx_ 2.5 gives tw = trunc(20.0) = 20.
    const int32_t tw = TruncSaturate(cairo_image_surface_get_width(tile) * static_cast<double>(fillSx_));
    const int32_t th = TruncSaturate(cairo_image_surface_get_height(tile) * static_cast<double>(fillSy_));
    // A scale that shrinks the tile to zero fills nothing.
    if (tw <= 0 || th <= 0) return;
    DcBrush brush;
    brush.kind = DcBrush::Pattern;
    brush.tile = tile;
    brush.originX = dc->DeviceX(x[0]);
    brush.originY = dc->DeviceY(y[0]);
    // On the window the pattern brush is in device pixels; on the printer and in a
    // capture the tiles are stretched in logical units.
    const bool stretched = output_ == GdiDcSlot::Printer || GdiCapturing();
    // With that 20-pixel tile, a printer DC of ScaleX 3 gets 60 device pixels and scaleX 7.5,
    // while the window keeps 20 and 2.5.
    const double deviceW = stretched ? tw * dc->ScaleX() : tw;
    const double deviceH = stretched ? th * dc->ScaleY() : th;
    brush.scaleX = deviceW / cairo_image_surface_get_width(tile);
    brush.scaleY = deviceH / cairo_image_surface_get_height(tile);
    // Written as negations so a NaN scale is rejected too.
    if (!(brush.scaleX > 0.0) || !(brush.scaleY > 0.0)) return;
    dc->FillPolygon(x, y, count, brush);
    NoteWindowDrawing(dc);
}

void CairoGdiDevice::BeginClipPolygon(int32_t count, const int32_t* x, const int32_t* y)
{
    Dc* dc = OutputDc();
    if (!dc) return;
    // The clip is saved even when count is 0, so each EndClipPolygon pops exactly one save.
    savedClips_.push_back(dc->SaveClip());
    if (count > 0) dc->IntersectClipPolygon(x, y, std::min(count, kGdiMaxPolygonPoints));
}

void CairoGdiDevice::EndClipPolygon()
{
    Dc* dc = OutputDc();
    // The save is popped even with no output DC. It is restored onto whichever DC is the output
    // now.
    if (savedClips_.empty()) return;
    if (dc) dc->RestoreClip(savedClips_.back());
    savedClips_.pop_back();
}

void CairoGdiDevice::InvertPolygon(int32_t count, const int32_t* x, const int32_t* y)
{
    Dc* dc = OutputDc();
    if (!dc || count < 1) return;
    dc->InvertPolygon(x, y, std::min(count, kGdiMaxPolygonPoints));
    NoteWindowDrawing(dc);
}

// ---- Text ----

void CairoGdiDevice::SetTextColour(int32_t code)
{
    Dc* dc = OutputDc();
    if (!dc) return;
    // Palette codes below 22, direct colours from the base up, and pattern codes in between fall
    // back to entry 1.
    if (code < 22)
        dc->SetTextColour(GdiPaletteColour(code));
    else if (code >= kGdiDirectColourBase)
        dc->SetTextColour(static_cast<ColorRef>(code - kGdiDirectColourBase) & 0xFFFFFF);
    else
        dc->SetTextColour(kPalette[1]);
}

void CairoGdiDevice::SetTextTransparent()
{
    // Only the screen and drawing DCs: the printer keeps its own background mode.
    for (Dc* dc : {screenDc_.get(), drawingSlot_})
        if (dc) dc->SetBkTransparent(true);
}

void CairoGdiDevice::SetTextBkColour(int32_t index)
{
    for (Dc* dc : {screenDc_.get(), drawingSlot_})
        if (dc) dc->SetBkColour(GdiPaletteColour(index));
}

void CairoGdiDevice::SetTextAlign(int32_t code)
{
    Dc* dc = OutputDc();
    if (!dc) return;
    // Code 2 and any unknown code give baseline, centred.
    uint32_t flags = kTextAlignBaseline | kTextAlignCenter;
    switch (code) {
        case 1:
            flags = kTextAlignBaseline | kTextAlignLeft;
            break;
        case 3:
            flags = kTextAlignBaseline | kTextAlignRight;
            break;
        case 4:
            flags = kTextAlignTop | kTextAlignLeft;
            break;
        case 5:
            flags = kTextAlignTop | kTextAlignCenter;
            break;
        case 6:
            flags = kTextAlignTop | kTextAlignRight;
            break;
        default:
            break;
    }
    dc->SetTextAlign(flags);
}

void CairoGdiDevice::SetFontSize(int32_t h)
{
    // Negating INT_MIN would overflow, so it maps to INT_MAX. h = -20 gives a height of 20.
    font_.height = h == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -h;
    // The width is 0.428 of the height: h = -20 gives 8.56, which becomes 8.
    font_.width = TruncSaturate(-static_cast<double>(h) * 0.428);
}

void CairoGdiDevice::SetBold()
{
    font_.weight = 700;
}

void CairoGdiDevice::SetNormalWeight()
{
    font_.weight = 400;
}

void CairoGdiDevice::SetTextAngle(float degrees)
{
    // 45 degrees gives 450 tenths, stored with the opposite sign as -450.
    const int32_t tenths = TruncSaturate(static_cast<double>(degrees) * 10.0);
    font_.escapement = font_.orientation =
        tenths == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -tenths;
}

void CairoGdiDevice::SetFontFace(int32_t code)
{
    // Unknown codes return early, leaving face and italic unchanged.
    const char* face = nullptr;
    switch (code) {
        case 1:
            face = "Arial";
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            face = "Times New Roman";
            break;
        case 6:
            face = "Courier New";
            break;
        case 7:
            face = "Code39 TT";
            break;
        default:
            return;
    }
    // snprintf truncates to the faceName buffer and always terminates it.
    std::snprintf(font_.faceName, sizeof font_.faceName, "%s", face);
    // Codes 3 and 5 are italic. Codes 2 and 4 give upright Times New Roman.
    font_.italic = (code == 3 || code == 5) ? 1 : 0;
}

void CairoGdiDevice::SetCharExtra(int32_t n)
{
    if (Dc* dc = OutputDc()) dc->SetCharExtra(n);
}

void CairoGdiDevice::TextOut(int32_t x, int32_t y, int32_t count, const char* text)
{
    Dc* dc = OutputDc();
    // A font height of 0 or an empty count draws nothing.
    if (!dc || font_.height == 0 || count <= 0) return;
    dc->TextOut(x, y, TextToUtf8(text, count, font_.charSet), font_);
    NoteWindowDrawing(dc);
}

void CairoGdiDevice::DrawTextBox(const TextBox& box)
{
    Dc* dc = OutputDc();
    if (!dc) return;
    dc->DrawTextBox(box);
    NoteWindowDrawing(dc);
}

int32_t CairoGdiDevice::TextExtent(const char* text, int32_t count)
{
    Dc* dc = OutputDc();
    if (!dc || font_.height == 0 || count <= 0) return 0;
    // The measured width is rounded. It is 0 when there is no DC, no font height or no text.
    return RoundSaturate(dc->TextWidth(TextToUtf8(text, count, font_.charSet), font_));
}

// ---- Captured drawings, memory frames, client bitmap ----

void CairoGdiDevice::BeginCapture()
{
    // Syncs only at the outermost frame. Inside one, the drawing slot belongs to the enclosing
    // frame.
    if (frames_.empty()) SyncWindowSurface();
    Frame f;
    f.kind = Frame::Capture;
    // The recording keeps what lies within one window's size around the window
    // (what a drag can bring into view). Unbounded, a zoomed-in plan of many
    // elements drawn mostly beyond the window costs gigabytes to replay.
    const auto w = static_cast<double>(clientWidth_), h = static_cast<double>(clientHeight_);
    // At 800x600 the recording spans x from -800 and y from -600, 2400 by 1800 in all.
    const cairo_rectangle_t bounds{-w, -h, 3.0 * w, 3.0 * h};
    f.surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &bounds);
    f.dc = std::make_unique<Dc>(Dc::Kind::Metafile, f.surface, clientWidth_, clientHeight_);
    f.dc->SetYUpMapping(clientWidth_, clientHeight_);
    // The same area as the recording, given as left, top, right, bottom: -800, -600, 1600, 1200.
    f.dc->SetDrawableArea(GdiRect{-clientWidth_, -clientHeight_, 2 * clientWidth_, 2 * clientHeight_});
    f.dc->SetBkTransparent(true);
    // previous is what EndCapture puts back into the drawing slot.
    f.previous = drawingSlot_;
    drawingSlot_ = f.dc.get();
    frames_.push_back(std::move(f));
}

void CairoGdiDevice::BeginCaptureWithLayer()
{
    BeginCapture();
    // Goes on only if BeginCapture pushed a capture frame and the client area is not empty.
    if (frames_.empty() || frames_.back().kind != Frame::Capture || clientWidth_ < 1 || clientHeight_ < 1)
        return;
    Frame& f = frames_.back();
    // The layer is a client-sized image that the capture DC paints into as well as the recording.
    f.layer = TakeImageSurface(CAIRO_FORMAT_ARGB32, clientWidth_, clientHeight_, true);
    f.dc->PaintLayerToo(f.layer);
}

GdiMetafileHandle CairoGdiDevice::EndCapture()
{
    // Only a capture on top of the stack is ended. With a memory frame on top it returns null and
    // changes nothing.
    if (frames_.empty() || frames_.back().kind != Frame::Capture) return nullptr;
    Frame f = std::move(frames_.back());
    frames_.pop_back();
    drawingSlot_ = f.previous;
    f.dc->Flush();
    // The counts are read before the DC is destroyed.
    const Dc::Counts sent = f.dc->Sent();
    f.dc.reset();
    cairo_surface_flush(f.surface);
    auto metafile = std::make_shared<GdiMetafile>(f.surface, clientWidth_, clientHeight_, sent.commands,
                                                  sent.pathPoints, sent.glyphs);
    // The metafile takes the layer along with the recording.
    if (f.layer) {
        cairo_surface_flush(f.layer);
        metafile->AdoptLayer(f.layer);
    }
    return metafile;
}

void CairoGdiDevice::BeginMemoryFrame(bool clipBoxOnly)
{
    if (frames_.empty()) SyncWindowSurface();
    Dc* real = drawingSlot_;
    Frame f;
    f.kind = Frame::Memory;
    f.previous = real;
    // With no drawing DC the frame is still pushed, without a DC, so EndMemoryFrame still pairs
    // with it.
    if (real) {
        f.box = clipBoxOnly ? real->ClipBox() : GdiRect{0, 0, real->Width(), real->Height()};
        // Width and height are at least 1, even for an empty clip box.
        const int32_t w = std::max(f.box.right - f.box.left, 1), h = std::max(f.box.bottom - f.box.top, 1);
        f.surface = TakeImageSurface(CAIRO_FORMAT_RGB24, w, h, false);
        f.dc = std::make_unique<Dc>(Dc::Kind::Memory, f.surface, w, h);
        GdiMapping m = real->Mapping();
        // With the box's left at 50, the viewport origin moves 50 left, so what landed at device x
        // 50 lands at 0 on the memory surface.
        m.viewportOrgX -= f.box.left;
        m.viewportOrgY -= f.box.top;
        f.dc->SetMapping(m);
        f.dc->SetWindowOrigin(real->WindowOriginX() + f.box.left, real->WindowOriginY() + f.box.top);
        f.dc->CopyAttributesFrom(*real);
        // Set again after CopyAttributesFrom, so the shifted mapping is the one in force.
        f.dc->SetMapping(m);
        f.dc->ResetClip();
        // The memory surface is cleared to entry 1 before drawing starts.
        f.dc->FillDeviceRect(GdiRect{0, 0, w, h}, kPalette[1]);
        drawingSlot_ = f.dc.get();
    }
    frames_.push_back(std::move(f));
}

void CairoGdiDevice::EndMemoryFrame()
{
    // Only a memory frame on top of the stack is ended.
    if (frames_.empty() || frames_.back().kind != Frame::Memory) return;
    Frame f = std::move(frames_.back());
    frames_.pop_back();
    drawingSlot_ = f.previous;
    if (!f.dc) return;
    f.dc->Flush();
    cairo_surface_flush(f.surface);
    if (Dc* real = f.previous) {
        // The surface is copied back at the box position, then returned to the spare surfaces.
        real->CopySurface(f.surface, f.box.left, f.box.top, f.box);
        NoteWindowDrawing(real);
    }
    f.dc.reset();
    GiveBackImageSurface(f.surface);
}

void CairoGdiDevice::PlayMetafile(const GdiMetafileHandle& metafile, int32_t dx, int32_t dy)
{
    Dc* dc = drawingSlot_;
    if (!dc || !metafile) return;
    // Offsets are relative to the window origin of the drawing DC.
    const int32_t ox = dx - dc->WindowOriginX(), oy = dy - dc->WindowOriginY();
    // Without a layer, the whole recording is painted once.
    if (!metafile->UsesLayer()) {
        dc->PaintSurface(metafile->Recording(), ox, oy);
        NoteWindowDrawing(dc);
        return;
    }
    // With the client 800x600 and the layer at 100, 50, the strips are top (0,0)-(800,50) and left
    // (0,50)-(100,600). The bottom and right strips are empty and skipped.
    dc->PaintSurface(metafile->Layer(), ox, oy);
    // Around the layer (a drag shows what lay outside the window), the recording.
    const GdiRect area{0, 0, dc->Width(), dc->Height()};
    const GdiRect layer{ox, oy, ox + metafile->Width(), oy + metafile->Height()};
    const GdiRect strips[4] = {
        {area.left, area.top, area.right, std::min(area.bottom, layer.top)},
        {area.left, std::max(area.top, layer.bottom), area.right, area.bottom},
        {area.left, std::max(area.top, layer.top), std::min(area.right, layer.left),
         std::min(area.bottom, layer.bottom)},
        {std::max(area.left, layer.right), std::max(area.top, layer.top), area.right,
         std::min(area.bottom, layer.bottom)},
    };
    for (const GdiRect& strip : strips)
        if (!strip.Empty()) dc->PaintSurface(metafile->Recording(), ox, oy, &strip);
    NoteWindowDrawing(dc);
}

void CairoGdiDevice::SaveClientBitmap()
{
    SyncWindowSurface();
    // Any earlier copy is freed first, so at most one is held.
    FreeClientBitmap();
    if (!windowSurface_) return;
    // Flushes so pending drawing is in the copy.
    Flush();
    clientBitmap_ =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(clientWidth_, 1), std::max(clientHeight_, 1));
    cairo_t* cr = cairo_create(clientBitmap_);
    // SOURCE replaces the pixels rather than blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, windowSurface_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

void CairoGdiDevice::DrawClientBitmap()
{
    Dc* dc = drawingSlot_;
    if (!dc || !clientBitmap_) return;
    // Placed at minus the window origin, so the copy lines up with the client area.
    dc->CopySurface(clientBitmap_, -dc->WindowOriginX(), -dc->WindowOriginY(),
                    GdiRect{0, 0, dc->Width(), dc->Height()});
}

void CairoGdiDevice::RestoreClientBitmap()
{
    SyncWindowSurface();
    if (!clientBitmap_ || !screenDc_) return;
    screenDc_->CopySurface(clientBitmap_, 0, 0, GdiRect{0, 0, clientWidth_, clientHeight_});
    NoteWindowDrawing(screenDc_.get());
}

void CairoGdiDevice::FreeClientBitmap()
{
    if (clientBitmap_) cairo_surface_destroy(clientBitmap_);
    clientBitmap_ = nullptr;
}

// ---- Pictures and saved states ----

void CairoGdiDevice::StretchImage(const Image& image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    Dc* dc = OutputDc();
    // An empty image is skipped.
    if (!dc || image.IsEmpty()) return;
    dc->StretchImage(image, x, y, width, height);
    NoteWindowDrawing(dc);
}

void CairoGdiDevice::SaveDcState()
{
    Dc* dc = OutputDc();
    // Pushed even with no DC, so each RestoreDcState pops exactly one. The font is saved too.
    savedDcStates_.push_back({dc, dc ? dc->SaveDrawState() : Dc::DrawState{}, font_});
}

void CairoGdiDevice::RestoreDcState()
{
    if (savedDcStates_.empty()) return;
    const SavedDcState saved = savedDcStates_.back();
    savedDcStates_.pop_back();
    font_ = saved.font;
    // Only onto the DC it came from (a DC replaced since is gone).
    Dc* dc = OutputDc();
    // The font is restored whatever the DC; the drawing state only onto the same DC.
    if (dc && dc == saved.dc) dc->RestoreDrawState(saved.state);
}

void CairoGdiDevice::ResetOutputAttributes()
{
    if (Dc* dc = OutputDc()) dc->ResetAttributes();
    font_ = GdiFont{};
    fillCode_ = 0;
    fillSx_ = fillSy_ = 1.0f;
}

void CairoGdiDevice::Flush()
{
    bool window = false;
    // drawingSlot_ is listed besides drawingDc_ because inside a frame it is the frame's DC.
    for (Dc* dc : {screenDc_.get(), drawingDc_.get(), drawingSlot_, printerDc_.get()}) {
        if (!dc) continue;
        if (dc->HasPending() && dc->GetKind() == Dc::Kind::Window) window = true;
        dc->Flush();
    }
    for (Frame& f : frames_)
        if (f.dc) f.dc->Flush();
    if (windowSurface_) cairo_surface_flush(windowSurface_);
    // Invalidates at most once, and only when a window DC had pending drawing.
    if (window && invalidate_) invalidate_();
}

bool CairoGdiDevice::MayReach(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t margin) const
{
    const Dc* dc = OutputDc();
    // With no output DC, everything counts as reachable.
    return !dc || dc->MayReach(x0, y0, x1, y1, margin);
}

// ---- The current device ----

CairoGdiDevice& TheCairoGdiDevice()
{
    // Created on first use and shared by every caller.
    static CairoGdiDevice device;
    return device;
}

void GdiAttachWindow(Window* window)
{
    if (!window) {
        TheCairoGdiDevice().AttachWindowSurface(nullptr, nullptr);
        return;
    }
    TheCairoGdiDevice().AttachWindowSurfaceSource(
        [window]() { return IsWindow(window) ? WindowBackBuffer(window) : nullptr; },
        [window]() {
            if (IsWindow(window)) PresentBackBuffer(window);
        });
}

}  // namespace plat
