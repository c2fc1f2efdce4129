// Pen moves, polylines and fill areas.
#include "korvane/graphics/pen_moves.h"

#include <cmath>

#include "korvane/base/bitmap_res.h"
#include "korvane/base/image_store.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/graphics/dxf_output.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/line_hatches.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/transformations.h"
#include "platform/gdi/gdi.h"
#include "platform/numeric/saturate.h"

namespace korvane {

// Read only by the two cross-marker routines below; while it is 0 both return before drawing
// anything.
int32_t gMarqueCroixFlag = 0;

// Code 1 lifts the pen and moves to (x, y), and code 2 draws from the current pen position to (x,
// y); any other code does nothing. Screen and printer use the GDI current position. DXF output
// keeps its own pen position in gTexteAttribs. Any other output mode draws nothing.
void MovePlume(int32_t code, float x, float y)
{
    if (code != 1 && code != 2) return;
    if (gSortieMode == kSortieEcran || gSortieMode == kSortieImprimante) {
        int32_t ix, iy;
        // A point that fails the world-to-device conversion is dropped, so the GDI position stays
        // where the previous call left it and the next code 2 starts from there.
        if (!WorldToDevice(gTransfoTable.current, x, y, ix, iy)) return;
        if (code == 1)
            plat::GdiMoveTo(ix, iy);
        else
            plat::GdiLineTo(ix, iy);
    } else if (gSortieMode == kSortieDxf) {
        // Only a pen-down move writes a DXF segment, from the stored pen position to (x, y), using
        // the layer and the colour that SetCouleur last set.
        if (code == 2) {
            if (DxfOutput* out = CurrentDxfOutput())
                out->WriteLine(DxfLayerName(), gDxfCalqueState.colour, gTexteAttribs.dxfPenX,
                               gTexteAttribs.dxfPenY, x, y);
        }
        // This is updated for both codes, so a code 1 sets the start of the next DXF segment
        // without writing anything.
        gTexteAttribs.dxfPenX = x;
        gTexteAttribs.dxfPenY = y;
    }
}

// The polyline is not closed; to close a figure, repeat its first point as the last. With n of 1
// only the pen moves.
void DrawPolyligne(int32_t n, const float* x, const float* y)
{
    if (n < 1) return;
    MovePlume(1, x[0], y[0]);
    for (int32_t i = 1; i < n; ++i) MovePlume(2, x[i], y[i]);
}

void FillZone(int32_t n, const float* x, const float* y, int32_t code, float angle)
{
    int32_t c = code;
    // A non-zero angle turns codes 2001 and 2002 into 2007 and 2008 before any other test, so the
    // printer tests and SetRemplissage both see the new code.
    if (c == 2001 && angle != 0.0f) c = 2007;
    if (c == 2002 && angle != 0.0f) c = 2008;
    const bool printer = gSortieMode == kSortieImprimante;
    // On the printer, codes above 22 are skipped altogether while printMotifs is 0.
    if (printer && c > 22 && gPlanSettings.printMotifs == 0) return;
    const int32_t format = gPlanSettings.paperFormat;
    // On a printer with paper format 0, 1 or 2, codes below 22 (including -1 and -2) are hatched
    // with lines as in DXF instead of filled.
    const bool largePrinter = printer && (format == 0 || format == 1 || format == 2) && c < 22;
    if (gSortieMode == kSortieDxf || largePrinter) {
        // DXF hatches only codes 0 to 15 and codes -2 and below; -1 and codes above 15 leave the
        // area empty.
        if (gSortieMode == kSortieDxf && (c == -1 || c > 15)) return;
        const float f = gPlanSettings.scaleFactor;
        if (f == 0.0f) return;
        const float spacing = 0.015f / f;
        // The fill code becomes the pen colour of the hatch lines and the previous colour is
        // restored afterwards. SetCouleur folds the local copy c, so codes 23 to 10000 hatch in
        // black.
        const int32_t saved = gPlumeState.colour;
        SetCouleur(c);
        HatchLignes(x, y, n, angle, spacing, 0);
        SetCouleur(saved);
        return;
    }
    plat::GdiSetFillModeAlternate();
    if (gSortieMode == kSortieEcran) {
        // Highlight replaces the code with the background. Code -1 always ends as the background.
        // Code -2 becomes 1 on background 0 and otherwise stays -2, which SetRemplissage turns
        // into fill 0.
        int32_t f = c;
        if (gPlumeState.highlight == 1) f = BackgroundIndex();
        if (c == -2 && BackgroundIndex() == 0) f = 1;
        if (c == -1) f = BackgroundIndex();
        SetRemplissage(f);
    } else if (printer) {
        // Output modes other than screen and printer select no fill before the polygon is drawn.
        SetRemplissage(c);
    }
    FillPolygonMonde(n, x, y);
}

// Code -1 on the printer selects fill 1, and -2 selects fill 0. Any other code below 22, or from
// 10000 up, passes through with scale 1. Only codes 22 to 9999 get a scale from the sheet and
// device sizes.
void SetRemplissage(int32_t code)
{
    const bool printer = gSortieMode == kSortieImprimante;
    if (code == -1 && printer) {
        plat::GdiSelectFill(1, 1.0f, 1.0f);
        return;
    }
    if (code == -2) {
        plat::GdiSelectFill(0, 1.0f, 1.0f);
        return;
    }
    if (code < 22 || code >= 10000) {
        plat::GdiSelectFill(code, 1.0f, 1.0f);
        return;
    }
    const TransfoTable& t = gTransfoTable;
    const float w1 = t.windowXMax[1] - t.windowXMin[1];
    const float h1 = t.windowYMax[1] - t.windowYMin[1];
    const float v1w = t.viewportXMax[1] - t.viewportXMin[1];
    const float v1h = t.viewportYMax[1] - t.viewportYMin[1];
    // The sheet size is taken from window 1 the first time it is zero and kept afterwards, so
    // later changes of window 1 leave refW and refH as they were.
    if (gPlanFlags.sheetWidth == 0.0f) gPlanFlags.sheetWidth = w1;
    if (gPlanFlags.sheetHeight == 0.0f) gPlanFlags.sheetHeight = h1;
    const float refW = gPlanFlags.sheetWidth, refH = gPlanFlags.sheetHeight;
    float sx = 0.5f, sy = 0.5f;
    int32_t w, h, dpiX, dpiY;
    plat::GdiDeviceSize(printer ? 2 : 1, w, h, dpiX, dpiY);
    // Codes 2000 to 2999 scale with the plan. For example, viewport width 1, device width 1000 and
    // sheet width 100 give sx = 1 * 1000 / 100 * 10 = 100. Other pattern codes keep 0.5 on screen.
    // On the printer they use currentScale: with the same sizes and s = 2, sx = 1 * 1000 * 0.5 /
    // 100 * 2 / 2 = 5.
    if (code >= 2000 && code <= 2999) {
        sx = v1w * static_cast<float>(w) / refW * 10.0f;
        sy = v1h * static_cast<float>(h) / refH * 10.0f;
    } else if (printer) {
        const float s = gPlanSettings.currentScale;
        sx = v1w * static_cast<float>(w) * 0.5f / refW * s / 2.0f;
        sy = v1h * static_cast<float>(h) * 0.5f / refH * s / 2.0f;
    }
    // On screen the scale is multiplied by sheet size over current window size, so a smaller
    // window 1 enlarges the pattern. The factor is 1 while window 1 equals the stored sheet size.
    if (!printer) {
        sx *= refW / w1;
        sy *= refH / h1;
    }
    // A zero size anywhere leaves no usable scale: the pattern then fills nothing.
    if (!std::isfinite(sx) || !std::isfinite(sy)) sx = sy = 0.0f;
    plat::GdiSelectFill(code, sx, sy);
}

// Counts the leading bytes above 32 as unsigned values, so bytes from 128 up count as well. It
// stops at the first space or control byte, or at length; a length of 0 or less gives 0.
void GetLongueurMot(const char* text, int32_t length, int32_t& count)
{
    count = 0;
    while (count<length&& static_cast<unsigned char>(text[count])> 32) ++count;
}

void DrawPointMonde(float x, float y, int32_t colour)
{
    int32_t ix, iy;
    if (!WorldToDevice(gTransfoTable.current, x, y, ix, iy)) return;
    plat::GdiDrawPoint(ix, iy, colour);
}

// The arm size is 1/200 of the window 1 width: a width of 400 gives d = 2. Both diagonals are
// drawn with the current pen.
void DrawMarqueCroix(float x, float y)
{
    if (gMarqueCroixFlag == 0) return;
    const float d = (gTransfoTable.windowXMax[1] - gTransfoTable.windowXMin[1]) / 200.0f;
    MovePlume(1, x - d, y - d);
    MovePlume(2, x + d, y + d);
    MovePlume(1, x - d, y + d);
    MovePlume(2, x + d, y - d);
}

// Only the colour is put back afterwards; the width set here stays in effect for later drawing.
void DrawMarqueCroixCouleur(float x, float y, int32_t widthCode, int32_t colour)
{
    if (gMarqueCroixFlag == 0) return;
    const int32_t saved = gPlumeState.colour;
    SetCouleur(colour);
    SetEpaisseur(widthCode);
    DrawMarqueCroix(x, y);
    SetCouleur(saved);
}

void DrawCercleEcran(float x, float y, float r)
{
    int32_t ix, iy, rx = 0, ry = 0;
    if (!WorldToDevice(gTransfoTable.current, x, y, ix, iy)) return;
    // The radius is converted to separate device lengths on x and y, so the ellipse follows any
    // difference between the two axis scales.
    ConvertLongueurToEcran(gTransfoTable.current, r, rx, ry);
    plat::GdiEllipse(ix, iy, rx, ry);
}

void DrawArcEcran(float x, float y, float r, float start, float sweep)
{
    int32_t ix, iy, rx = 0, ry = 0;
    if (!WorldToDevice(gTransfoTable.current, x, y, ix, iy)) return;
    ConvertLongueurToEcran(gTransfoTable.current, r, rx, ry);
    // Angles are in radians. The end angle is summed in double, and each end point on the device
    // ellipse is turned into an integer with TruncSaturate.
    const double a0 = start, a1 = static_cast<double>(start) + sweep;
    plat::GdiArc(ix - rx, iy + ry, ix + rx, iy - ry, plat::TruncSaturate(ix + rx * std::cos(a0)),
                 plat::TruncSaturate(iy + ry * std::sin(a0)), plat::TruncSaturate(ix + rx * std::cos(a1)),
                 plat::TruncSaturate(iy + ry * std::sin(a1)));
}

void DrawBitmapMonde(const char* name, int32_t length, float x, float y)
{
    int32_t ix, iy, loaded = 0;
    if (!WorldToDevice(gTransfoTable.current, x, y, ix, iy)) return;
    // The bitmap is drawn at the device point of (x, y) only when LoadBitmapResOk reports that it
    // loaded.
    LoadBitmapResOk(name, length, loaded);
    if (loaded) DrawBitmapRes(ix, iy);
}

void TerminerTexte(char* text, int32_t length)
{
    int32_t used = 0;
    GetLongueurUtile(text, length, used);
    // The terminator is written only when the used length is below both 255 and length. The text
    // is then passed to IgnoreMessage as both of its arguments.
    if (used < 255 && used < length) text[used] = '\0';
    IgnoreMessage(text, text);
}

}  // namespace korvane
