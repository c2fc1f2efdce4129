// The device layer on cairo: the palette, the pen table, the brushes, the logical
// font, the four DC slots (printer, drawing, screen, current output) and the fill
// state, drawing into the window's back buffer, memory DCs, captured drawings and
// printer surfaces.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"

namespace plat {

class CairoGdiDevice : public GdiDevice {
   public:
    CairoGdiDevice();
    ~CairoGdiDevice() override;

    // The window's back buffer (an RGB24 image surface of the client size) and the
    // call that shows what was drawn on it. The screen and drawing DCs draw on it;
    // calling again moves them to the new buffer and keeps their attributes. Null
    // detaches.
    void AttachWindowSurface(cairo_surface_t* surface, std::function<void()> invalidate);
    // The same with a buffer that the window replaces when its size changes: the
    // device asks for the current one whenever it selects a DC or sizes the client.
    void AttachWindowSurfaceSource(std::function<cairo_surface_t*()> source,
                                   std::function<void()> invalidate);
    // The printer DC: a surface of the printable area in pixels, with its
    // resolution. Null removes the printer DC.
    void AttachPrinterSurface(cairo_surface_t* surface, int32_t width, int32_t height, int32_t dpiX,
                              int32_t dpiY);
    // While a print job draws its page: the printer DC draws straight into the
    // job's context (in printer pixels, the size of the attached printer
    // surface), keeping the attributes it had, through the page's back end when
    // the job has one (PrinterPage::backEnd). EndPrinterJob gives the attached
    // surface back once the page's drawing is flushed; it must come before the
    // job's context is destroyed. AbandonPrinterJob gives it back at once, the
    // drawing not yet flushed dropped, for a page whose drawing failed (an
    // exception on its way through).
    void BeginPrinterJob(cairo_t* cr, DcBackEnd* page = nullptr);
    void EndPrinterJob();
    void AbandonPrinterJob() noexcept;

    // The DC a slot holds (null when none) and the current output DC.
    Dc* SlotDc(GdiDcSlot slot) const;
    Dc* OutputDc() const { return SlotDc(output_); }
    int32_t ClientWidth() const { return clientWidth_; }
    int32_t ClientHeight() const { return clientHeight_; }

    // GdiDevice.
    void Init() override;
    void Term() override;
    void CreatePenTable() override;
    void DeletePenTable() override;
    void SetPixelsPerMm(float factor) override { factor_ = factor; }
    float PixelsPerMm() const override { return factor_; }
    void SelectOutputDC(int32_t first, int32_t second) override;
    GdiDcSlot OutputSlot() const override { return output_; }
    bool HasPrinterDC() const override { return printerDc_ != nullptr; }
    void ResetMappings() override;
    void DeviceSize(int32_t code, int32_t& width, int32_t& height, int32_t& dpiX, int32_t& dpiY) override;
    void SetClipMode(int32_t mode, float xMin, float yMin, float xMax, float yMax) override;
    GdiRect DrawingAreaRect() const override { return drawingArea_; }
    void SetRasterOp(int32_t code) override;
    int32_t RasterOp() const override;

    void SelectPen(int32_t style, int32_t slot, int32_t colour) override;
    void SelectDashDotPen(int32_t index) override;
    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;
    void DrawPoint(int32_t x, int32_t y, int32_t colour) override;
    void Ellipse(int32_t x, int32_t y, int32_t rx, int32_t ry) override;
    void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
             int32_t xEnd, int32_t yEnd) override;
    void BeginPath() override;
    void FillPathBackground() override;

    void SetFillModeAlternate() override;
    void SelectFill(int32_t code, float sx, float sy) override;
    void FillPolygon(int32_t count, const int32_t* x, const int32_t* y) override;
    void BeginClipPolygon(int32_t count, const int32_t* x, const int32_t* y) override;
    void EndClipPolygon() override;
    void InvertPolygon(int32_t count, const int32_t* x, const int32_t* y) override;

    void SetTextColour(int32_t code) override;
    void SetTextTransparent() override;
    void SetTextBkColour(int32_t index) override;
    void SetTextAlign(int32_t code) override;
    void SetFontSize(int32_t h) override;
    void SetBold() override;
    void SetNormalWeight() override;
    void SetTextAngle(float degrees) override;
    void SetFontFace(int32_t code) override;
    void SetFontCharSet(uint8_t charSet) override { font_.charSet = charSet; }
    void SetCharExtra(int32_t n) override;
    void TextOut(int32_t x, int32_t y, int32_t count, const char* text) override;
    int32_t TextExtent(const char* text, int32_t count) override;
    void DrawTextBox(const TextBox& box) override;
    const GdiFont& Font() const override { return font_; }

    void BeginCapture() override;
    void BeginCaptureWithLayer() override;
    GdiMetafileHandle EndCapture() override;
    void BeginMemoryFrame(bool clipBoxOnly) override;
    void EndMemoryFrame() override;
    void PlayMetafile(const GdiMetafileHandle& metafile, int32_t dx, int32_t dy) override;
    void SaveClientBitmap() override;
    void DrawClientBitmap() override;
    void RestoreClientBitmap() override;
    void FreeClientBitmap() override;
    bool HasClientBitmap() const override { return clientBitmap_ != nullptr; }

    void StretchImage(const Image& image, int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SaveDcState() override;
    void RestoreDcState() override;
    void ResetOutputAttributes() override;

    void Flush() override;
    bool MayReach(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t margin) const override;

    // Fill state, for tests.
    int32_t FillCode() const { return fillCode_; }
    float FillScaleX() const { return fillSx_; }
    float FillScaleY() const { return fillSy_; }

   private:
    struct Frame {  // a DC that stands in the drawing slot for a while
        enum Kind { Capture, Memory } kind;
        std::unique_ptr<Dc> dc;
        cairo_surface_t* surface = nullptr;  // owned reference
        cairo_surface_t* layer = nullptr;    // a capture's raster layer, owned
        Dc* previous = nullptr;
        GdiRect box;
    };

    void NoteWindowDrawing(Dc* dc);
    void SyncWindowSurface();
    void BindWindowSurface(cairo_surface_t* surface);
    ColorRef ContrastColour() const;

    float factor_ = 1.0f;
    int32_t penWidths_[kGdiWidthSlots] = {};
    GdiFont font_;

    cairo_surface_t* windowSurface_ = nullptr;
    std::function<cairo_surface_t*()> surfaceSource_;
    std::function<void()> invalidate_;
    int32_t clientWidth_ = 0, clientHeight_ = 0;
    std::unique_ptr<Dc> screenDc_, drawingDc_, printerDc_;
    std::unique_ptr<Dc> idlePrinterDc_;  // the attached printer DC while a job's DC stands in for it
    int32_t printerWidth_ = 0, printerHeight_ = 0, printerDpiX_ = 0, printerDpiY_ = 0;
    Dc* drawingSlot_ = nullptr;
    std::vector<Frame> frames_;
    GdiDcSlot output_ = GdiDcSlot::Screen;

    int32_t fillCode_ = 0;
    float fillSx_ = 1.0f, fillSy_ = 1.0f;
    int32_t pathFlag_ = 0;
    std::vector<Dc::ClipState> savedClips_;
    GdiRect drawingArea_;

    cairo_surface_t* clientBitmap_ = nullptr;

    struct SavedDcState {
        Dc* dc = nullptr;
        Dc::DrawState state;
        GdiFont font;
    };
    std::vector<SavedDcState> savedDcStates_;
};

// The device that serves the Gdi calls unless a test puts another in place.
CairoGdiDevice& TheCairoGdiDevice();

}  // namespace plat
