// The GDI device layer: the only code that owns device contexts for drawing.
// The drawing layer calls it with device coordinates (pixels, origin at the
// lower-left corner of the client area, y upward), palette indices, width slots
// and fill codes. It keeps the 22-colour palette, the 22 x 12 pen table, the
// solid brushes, one logical font description, the four DC slots and the fill
// state.
//
// Every call goes through one interface, GdiDevice: the cairo device draws for
// real (window back buffer, memory DCs, captured drawings, printer surfaces); a
// test can put a recording device in its place. This header includes no cairo
// or GTK header, so that plan code may include it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace plat {

struct TextBox;
class Image;

// A colour as 0x00BBGGRR.
using ColorRef = uint32_t;
inline constexpr ColorRef MakeColorRef(int r, int g, int b)
{
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline constexpr int ColorRefRed(ColorRef c)
{
    return static_cast<int>(c & 0xFF);
}
inline constexpr int ColorRefGreen(ColorRef c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
inline constexpr int ColorRefBlue(ColorRef c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

inline constexpr int kGdiPaletteSize = 22;
inline constexpr int kGdiWidthSlots = 12;
inline constexpr int kGdiMaxPolygonPoints = 10000;
inline constexpr int32_t kGdiDirectColourBase = 10000;
inline constexpr uint8_t kGdiDefaultCharSet = 1;
inline constexpr uint8_t kGdiRussianCharSet = 204;
// Not a code page: texts that are file or folder names in the programs' form
// (cp1252 where cp1252 spells the name, its own bytes otherwise), read as the
// letters they hold (DisplayFileName).
inline constexpr uint8_t kGdiFileNameCharSet = 250;

// Colour n of the palette; any index outside 0..21 gives colour 1 (white).
ColorRef GdiPaletteColour(int32_t n);

// Pen width in pixels of a width slot at a pixels-per-mm factor: trunc(factor x w),
// at least 1; a slot below 0 is taken as 0, one above 11 has 11 subtracted.
int32_t GdiPenWidthAt(int32_t slot, float factor);
// The same at the current factor of the device layer.
int32_t GdiPenWidth(int32_t slot);

// The logical font description.
struct GdiFont {
    int32_t height = 0;       // negative: character height in logical units; 0 = no font set yet
    int32_t width = 0;        // negative: average character width
    int32_t escapement = 0;   // tenths of a degree
    int32_t orientation = 0;  // tenths of a degree
    int32_t weight = 0;       // 400 normal, 700 bold
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 1;
    uint8_t outPrecision = 4;
    uint8_t clipPrecision = 0x30;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char faceName[32] = "Times New Roman";
};

// The resource path of the program's bitmap of that name (the pattern tiles
// among them), a PNG in the folder set by GdiSetBitmapResourcePrefix.
std::string GdiBitmapResourcePath(std::string_view name);

// The DC slots.
enum class GdiDcSlot : int32_t { Screen = 0, Drawing = 1, Printer = 2 };

// A captured drawing (recording of device calls), replayed 1:1.
class GdiMetafile;
using GdiMetafileHandle = std::shared_ptr<GdiMetafile>;

// Pixel bounds in device pixels (y down), right and bottom exclusive.
struct GdiRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
};

// The device interface under the drawing layer.
class GdiDevice {
   public:
    virtual ~GdiDevice() = default;

    // Set-up and DCs.
    virtual void Init() = 0;
    virtual void Term() = 0;
    virtual void CreatePenTable() = 0;
    virtual void DeletePenTable() = 0;
    virtual void SetPixelsPerMm(float factor) = 0;
    virtual float PixelsPerMm() const = 0;
    virtual void SelectOutputDC(int32_t first, int32_t second) = 0;
    virtual GdiDcSlot OutputSlot() const = 0;
    virtual bool HasPrinterDC() const = 0;
    virtual void ResetMappings() = 0;
    virtual void DeviceSize(int32_t code, int32_t& width, int32_t& height, int32_t& dpiX, int32_t& dpiY) = 0;
    virtual void SetClipMode(int32_t mode, float xMin, float yMin, float xMax, float yMax) = 0;
    virtual GdiRect DrawingAreaRect() const = 0;
    virtual void SetRasterOp(int32_t code) = 0;
    virtual int32_t RasterOp() const = 0;

    // Pens and lines.
    virtual void SelectPen(int32_t style, int32_t slot, int32_t colour) = 0;
    virtual void SelectDashDotPen(int32_t index) = 0;
    virtual void MoveTo(int32_t x, int32_t y) = 0;
    virtual void LineTo(int32_t x, int32_t y) = 0;
    virtual void DrawPoint(int32_t x, int32_t y, int32_t colour) = 0;
    virtual void Ellipse(int32_t x, int32_t y, int32_t rx, int32_t ry) = 0;
    virtual void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
                     int32_t xEnd, int32_t yEnd) = 0;
    virtual void BeginPath() = 0;
    virtual void FillPathBackground() = 0;

    // Fills.
    virtual void SetFillModeAlternate() = 0;
    virtual void SelectFill(int32_t code, float sx, float sy) = 0;
    virtual void FillPolygon(int32_t count, const int32_t* x, const int32_t* y) = 0;
    virtual void BeginClipPolygon(int32_t count, const int32_t* x, const int32_t* y) = 0;
    virtual void EndClipPolygon() = 0;
    virtual void InvertPolygon(int32_t count, const int32_t* x, const int32_t* y) = 0;

    // Text.
    virtual void SetTextColour(int32_t code) = 0;
    virtual void SetTextTransparent() = 0;
    virtual void SetTextBkColour(int32_t index) = 0;
    virtual void SetTextAlign(int32_t code) = 0;
    virtual void SetFontSize(int32_t h) = 0;
    virtual void SetBold() = 0;
    virtual void SetNormalWeight() = 0;
    virtual void SetTextAngle(float degrees) = 0;
    virtual void SetFontFace(int32_t code) = 0;
    // The character set of the texts that follow: kGdiRussianCharSet reads their
    // bytes as code page 1251, kGdiFileNameCharSet as a file name's text, any
    // other as code page 1252.
    virtual void SetFontCharSet(uint8_t charSet) = 0;
    virtual void SetCharExtra(int32_t n) = 0;
    virtual void TextOut(int32_t x, int32_t y, int32_t count, const char* text) = 0;
    virtual int32_t TextExtent(const char* text, int32_t count) = 0;
    // A text box (text_box.h) whose rectangle and font height are in logical units.
    virtual void DrawTextBox(const TextBox& box) = 0;
    virtual const GdiFont& Font() const = 0;

    // Captured drawings, memory frames and the client bitmap.
    // BeginCapture puts a recording DC in the drawing slot (y-up mapping,
    // transparent text background); EndCapture gives the real drawing DC back and
    // answers the recording.
    virtual void BeginCapture() = 0;
    virtual GdiMetafileHandle EndCapture() = 0;
    // The same for a drawing that is then shown in the window: the recording
    // also paints its raster layer as it goes (metafile.h), where the device
    // has one to paint.
    virtual void BeginCaptureWithLayer() { BeginCapture(); }
    // A memory DC over the drawing DC (its clip box when clipBoxOnly), filled white,
    // takes the drawing slot; EndMemoryFrame copies it onto the real drawing DC.
    virtual void BeginMemoryFrame(bool clipBoxOnly) = 0;
    virtual void EndMemoryFrame() = 0;
    // Plays a captured drawing 1:1 into the DC of the drawing slot, moved by (dx, dy)
    // device pixels (y down).
    virtual void PlayMetafile(const GdiMetafileHandle& metafile, int32_t dx, int32_t dy) = 0;
    virtual void SaveClientBitmap() = 0;
    virtual void DrawClientBitmap() = 0;     // into the drawing slot, 1:1
    virtual void RestoreClientBitmap() = 0;  // onto the window, 1:1
    virtual void FreeClientBitmap() = 0;
    virtual bool HasClientBitmap() const = 0;

    // Pictures (platform/image): the picture stretched so that its top-left corner
    // lands on the logical point (x, y) and its bottom-right corner on
    // (x + width, y + height), on the current output DC; a negative width or height
    // flips it. Alpha is blended over what is there.
    virtual void StretchImage(const Image& image, int32_t x, int32_t y, int32_t width, int32_t height) = 0;

    // Saves the current output DC's pen, raster operation, text colour, text
    // alignment and current position, and the logical font; the restore puts the
    // last saved state back (nothing when none is saved).
    virtual void SaveDcState() = 0;
    virtual void RestoreDcState() = 0;
    // Gives the current output DC the drawing attributes of a new DC (see
    // Dc::ResetAttributes: its mapping, clip and text background stay), and the
    // device layer a new logical font and no fill selected: a whole drawing
    // starts from them, not from what an earlier drawing left.
    virtual void ResetOutputAttributes() = 0;

    // Ends pending drawing: batched strokes reach their surface.
    virtual void Flush() = 0;

    // Whether a shape within the box from (x0, y0) to (x1, y1) (device
    // coordinates), widened by margin pixels, may touch a pixel that the current
    // output keeps; a drawing may leave out what cannot.
    virtual bool MayReach(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t margin) const
    {
        (void)x0, (void)y0, (void)x1, (void)y1, (void)margin;
        return true;
    }
};

// The window hook-up of the cairo device: its screen and drawing DCs draw on the
// window's back buffer (taken anew when the window replaces it) and show what
// they drew. Null detaches.
struct Window;
void GdiAttachWindow(Window* window);

// The device every Gdi call goes to (the cairo device unless a test set another).
GdiDevice& CurrentGdiDevice();
// Puts a device in place (null gives the cairo device back); answers the previous one.
GdiDevice* SetGdiDevice(GdiDevice* device);

// Words of the drawing layer that the device layer reads: the background index
// (0 black, 1 white) and the capturing flag of the captured drawing.
void GdiBindStateWords(const int32_t* backgroundIndex, const int32_t* capturing);
int32_t GdiBackgroundIndex();
bool GdiCapturing();

// The calls of the device layer, by their names.
inline void GdiInit()
{
    CurrentGdiDevice().Init();
}
inline void GdiTerm()
{
    CurrentGdiDevice().Term();
}
inline void CreatePenTable()
{
    CurrentGdiDevice().CreatePenTable();
}
inline void DeletePenTable()
{
    CurrentGdiDevice().DeletePenTable();
}
inline void GdiSelectOutputDC(int32_t first, int32_t second)
{
    CurrentGdiDevice().SelectOutputDC(first, second);
}
inline void GdiResetMappings()
{
    CurrentGdiDevice().ResetMappings();
}
inline void GdiDeviceSize(int32_t code, int32_t& width, int32_t& height, int32_t& dpiX, int32_t& dpiY)
{
    CurrentGdiDevice().DeviceSize(code, width, height, dpiX, dpiY);
}
inline void GdiSetClipMode(int32_t mode, float xMin, float yMin, float xMax, float yMax)
{
    CurrentGdiDevice().SetClipMode(mode, xMin, yMin, xMax, yMax);
}
inline void GdiSetRasterOp(int32_t code)
{
    CurrentGdiDevice().SetRasterOp(code);
}
inline void GdiSelectPen(int32_t style, int32_t slot, int32_t colour)
{
    CurrentGdiDevice().SelectPen(style, slot, colour);
}
inline void GdiSelectDashDotPen(int32_t index)
{
    CurrentGdiDevice().SelectDashDotPen(index);
}
inline void GdiMoveTo(int32_t x, int32_t y)
{
    CurrentGdiDevice().MoveTo(x, y);
}
inline void GdiLineTo(int32_t x, int32_t y)
{
    CurrentGdiDevice().LineTo(x, y);
}
inline void GdiDrawPoint(int32_t x, int32_t y, int32_t colour)
{
    CurrentGdiDevice().DrawPoint(x, y, colour);
}
inline void GdiEllipse(int32_t x, int32_t y, int32_t rx, int32_t ry)
{
    CurrentGdiDevice().Ellipse(x, y, rx, ry);
}
inline void GdiArc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
                   int32_t xEnd, int32_t yEnd)
{
    CurrentGdiDevice().Arc(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}
inline void GdiBeginPath()
{
    CurrentGdiDevice().BeginPath();
}
inline void GdiFillPathBackground()
{
    CurrentGdiDevice().FillPathBackground();
}
inline void GdiSetFillModeAlternate()
{
    CurrentGdiDevice().SetFillModeAlternate();
}
inline void GdiSelectFill(int32_t code, float sx, float sy)
{
    CurrentGdiDevice().SelectFill(code, sx, sy);
}
inline void GdiFillPolygon(int32_t count, const int32_t* x, const int32_t* y)
{
    CurrentGdiDevice().FillPolygon(count, x, y);
}
inline void GdiBeginClipPolygon(int32_t count, const int32_t* x, const int32_t* y)
{
    CurrentGdiDevice().BeginClipPolygon(count, x, y);
}
inline void GdiEndClipPolygon()
{
    CurrentGdiDevice().EndClipPolygon();
}
inline void GdiInvertPolygon(int32_t count, const int32_t* x, const int32_t* y)
{
    CurrentGdiDevice().InvertPolygon(count, x, y);
}
inline void GdiSetTextColour(int32_t code)
{
    CurrentGdiDevice().SetTextColour(code);
}
inline void GdiSetTextTransparent()
{
    CurrentGdiDevice().SetTextTransparent();
}
inline void GdiSetTextBkColour(int32_t index)
{
    CurrentGdiDevice().SetTextBkColour(index);
}
inline void GdiSetTextAlign(int32_t code)
{
    CurrentGdiDevice().SetTextAlign(code);
}
inline void GdiSetFontSize(int32_t h)
{
    CurrentGdiDevice().SetFontSize(h);
}
inline void GdiSetBold()
{
    CurrentGdiDevice().SetBold();
}
inline void GdiSetNormalWeight()
{
    CurrentGdiDevice().SetNormalWeight();
}
inline void GdiSetTextAngle(float degrees)
{
    CurrentGdiDevice().SetTextAngle(degrees);
}
inline void GdiSetFontFace(int32_t code)
{
    CurrentGdiDevice().SetFontFace(code);
}
inline void GdiSetFontCharSet(uint8_t charSet)
{
    CurrentGdiDevice().SetFontCharSet(charSet);
}
inline void GdiSetCharExtra(int32_t n)
{
    CurrentGdiDevice().SetCharExtra(n);
}
inline void GdiTextOut(int32_t x, int32_t y, int32_t count, const char* text)
{
    CurrentGdiDevice().TextOut(x, y, count, text);
}
inline void GdiTextExtent(const char* text, int32_t count, int32_t& width)
{
    width = CurrentGdiDevice().TextExtent(text, count);
}
inline void GdiStretchImage(const Image& image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    CurrentGdiDevice().StretchImage(image, x, y, width, height);
}

}  // namespace plat
