// Transformations and output modes.
#include "korvane/graphics/transformations.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "korvane/base/gdi_boxes.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/texts.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/hatch_tiles.h"
#include "platform/numeric/saturate.h"

namespace korvane {

namespace {
// An optional routine, installed by SetFormatRoutine. InitTransformations calls it with the plan's
// paper format before it lays out the panels.
FormatRoutine gSetFormat = nullptr;
}

FormatRoutine SetFormatRoutine(FormatRoutine setFormat)
{
    // The previous routine is returned so the caller can put it back.
    return std::exchange(gSetFormat, setFormat);
}

namespace {

constexpr int16_t kDefaultZoomSteps = 80;

bool ValidNumber(int32_t n)
{
    // Transformations are numbered from 1 to kCapacity, and the table arrays are indexed by that
    // number directly.
    return n >= 1 && n <= TransfoTable::kCapacity;
}

// Stores the world window of n; a number beyond the count takes the next free
// number (the table holds 20). Answers the number used, 0 when none.
int32_t SetFenetreNumber(int32_t n, float xMin, float xMax, float yMin, float yMax)
{
    TransfoTable& t = gTransfoTable;
    if (n <= 0) return 0;
    // A number at or below the count overwrites in place. One above it takes count + 1 instead:
    // with count 13, n 17 is stored as 14. A full table stores nothing.
    if (n > t.count) {
        if (t.count >= TransfoTable::kCapacity) return 0;
        n = ++t.count;
    }
    t.windowXMin[n] = xMin;
    t.windowXMax[n] = xMax;
    t.windowYMin[n] = yMin;
    t.windowYMax[n] = yMax;
    return n;
}

}  // namespace

// World point to device point of transformation n; false (outputs untouched) when
// the transformation cannot map.
bool WorldToDevice(int32_t n, float x, float y, int32_t& ix, int32_t& iy)
{
    const TransfoTable& t = gTransfoTable;
    if (!ValidNumber(n) || t.count < 1) return false;
    const PeripheriqueBlock& p = gPeripheriqueBlock;
    // Printer mode ignores the table: one scale and offset from gPeripheriqueBlock, with n only
    // checked.
    if (gSortieMode == kSortieImprimante) {
        ix = plat::TruncSaturate(x * p.deviceScaleX + static_cast<float>(p.deviceOffsetX));
        iy = plat::TruncSaturate(y * p.deviceScaleY + static_cast<float>(p.deviceOffsetY));
        return true;
    }
    const float ww = t.windowXMax[n] - t.windowXMin[n];
    const float wh = t.windowYMax[n] - t.windowYMin[n];
    if (ww == 0.0f || wh == 0.0f) return false;
    const float vw = p.deviceWidth * (t.viewportXMax[n] - t.viewportXMin[n]);
    const float vh = p.deviceHeight * (t.viewportYMax[n] - t.viewportYMin[n]);
    // This is a linear map from window to viewport, the viewport being a fraction of the device.
    // With window x 0..100, viewport 0.25..0.75 and an 800-px device, x = 50 gives 200 + 0.5 × 400
    // = 400.
    ix = plat::TruncSaturate(p.deviceWidth * t.viewportXMin[n] + (x - t.windowXMin[n]) / ww * vw);
    iy = plat::TruncSaturate(p.deviceHeight * t.viewportYMin[n] + (y - t.windowYMin[n]) / wh * vh);
    return true;
}

bool WorldBoxMayShow(float xMin, float yMin, float xMax, float yMax, float margin, int32_t pixels)
{
    // Only screen output is culled; printer and DXF output always draw.
    if (gSortieMode != kSortieEcran) return true;
    // A non-finite box, or a corner that cannot be mapped, answers true, so the element is drawn
    // rather than dropped.
    if (!std::isfinite(xMin) || !std::isfinite(yMin) || !std::isfinite(xMax) || !std::isfinite(yMax))
        return true;
    int32_t x0, y0, x1, y1;
    const int32_t n = gTransfoTable.current;
    if (!WorldToDevice(n, xMin - margin, yMin - margin, x0, y0) ||
        !WorldToDevice(n, xMax + margin, yMax + margin, x1, y1))
        return true;
    return plat::CurrentGdiDevice().MayReach(x0, y0, x1, y1, pixels);
}

void InitGraphics()
{
    InitTransformations();
    InitPens();
}

void InitTransformations()
{
    TransfoTable& t = gTransfoTable;
    // Resetting the count makes the next stored windows renumber from 1.
    gSortieMode = kSortieEcran;
    t.count = 0;
    t.current = 1;
    plat::GdiBindStateWords(&gPlanSettings.backgroundColour, &gPlanMetafile.capturing);
    plat::GdiSetBitmapResourcePrefix("/korvane/hatch/");
    gPlumeState.highlight = 0;
    gColourOutputFlag = 1;

    int32_t w, h, dpiX, dpiY;
    plat::GdiDeviceSize(1, w, h, dpiX, dpiY);
    // Later screen mappings scale viewport fractions by this device size.
    gPeripheriqueBlock.deviceWidth = static_cast<float>(w);
    gPeripheriqueBlock.deviceHeight = static_cast<float>(h);

    t.backgroundFill[1] = gPlanSettings.backgroundColour;
    // Transformation 1 takes the plan background colour, 2 to 13 take fill 16, and 8 is then set
    // to 2.
    for (int32_t n = 2; n <= 13; ++n) t.backgroundFill[n] = 16;
    t.backgroundFill[8] = 2;

    // SetFenetreNumber gives any number above the count the next free one. A panel keeps its
    // intended number only if the count is one below it when the panel is stored, so window 1 must
    // be in the table before the loop runs. Viewports, by contrast, are stored under the number as
    // given.
    if (gSetFormat) gSetFormat(gPlanSettings.paperFormat);

    // Panels right of s form a column from 0.875 to 1. Transformations 7 and 13 split that column
    // at s + (1 − s)/2 = 0.9375. Transformation 8 is all zero, so WorldToDevice cannot map it.
    const float s = 0.875f;
    struct Panel {
        float window[4];  // x min, x max, y min, y max
        float viewport[4];
    };
    const Panel panels[12] = {
        {{0, 30, 0, 2}, {0, s - 0.058f, 0.92f, 1}},
        {{0, 10, 0, 3}, {0, s - 0.275f, 0, 0.07f}},
        {{0, 2, 0, 25}, {s, 1, 0.1f, 0.735f}},
        {{0, 3, 0, 3}, {s, 1, 0.84f, 1}},
        {{0, 5, 0, 2}, {s, 1, 0, 0.07f}},
        {{0, 1, 0, 1}, {s, s + (1 - s) / 2, 0.07f, 0.099f}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{0, 15, 0, 2}, {s - 0.275f, s, 0, 0.07f}},
        {{0, 5, 0, 1}, {s, 1, 0.735f, 0.77f}},
        {{0, 5, 0, 2}, {s, 1, 0.77f, 0.84f}},
        {{0, 2, 0, 2}, {s - 0.058f, s, 0.92f, 1}},
        {{0, 1, 0, 1}, {s + (1 - s) / 2, 1, 0.07f, 0.099f}},
    };
    // Panel i becomes transformation i + 2, that is 2 to 13.
    for (int32_t i = 0; i < 12; ++i) {
        const Panel& p = panels[i];
        const int32_t n = i + 2;
        SetFenetre(n, p.window[0], p.window[1], p.window[2], p.window[3]);
        SetCloture(n, p.viewport[0], p.viewport[1], p.viewport[2], p.viewport[3]);
    }
    plat::GdiResetMappings();
}

void InitPens()
{
    if (gModeRecord.programMode == 0 || gModeRecord.programMode == 99)
        for (int32_t n = 2; n <= 12; ++n) PaintClotureFond(n);
    SetCouleurTexte(2);
    SetTexteFondMode(1);
    SetTexteFondCouleur(3);
    plat::GdiSetTextAlign(2);
    // SelectTransfo also rebinds the output DC and resets the pen thickness, so transformation 1
    // is current when the hook runs.
    SelectTransfo(1);
    plat::GdiSetTextAlign(1);
    PlanLoadedHook();
}

void SetFenetreSimple(int32_t n, float xMin, float xMax, float yMin, float yMax)
{
    SetFenetreNumber(n, xMin, xMax, yMin, yMax);
}

void SetFenetre(int32_t n, float xMin, float xMax, float yMin, float yMax)
{
    // The extension is recomputed only when the window actually stored is number 1. This is the
    // number SetFenetreNumber answers, which may differ from n.
    if (SetFenetreNumber(n, xMin, xMax, yMin, yMax) == 1) CalcExtensionPlan();
}

void SetCloture(int32_t n, float xMin, float xMax, float yMin, float yMax)
{
    if (!ValidNumber(n)) return;
    TransfoTable& t = gTransfoTable;
    t.viewportXMin[n] = xMin;
    t.viewportXMax[n] = xMax;
    t.viewportYMin[n] = yMin;
    t.viewportYMax[n] = yMax;
    // Changing viewport 1 also recomputes the extension, so it always matches the current window
    // and viewport 1.
    if (n == 1) CalcExtensionPlan();
}

void CalcExtensionPlan()
{
    TransfoTable& t = gTransfoTable;
    // A zero viewport 1 right edge means viewport 1 is not set yet; the extension keeps its old
    // values.
    if (t.viewportXMax[1] == 0.0f) return;
    const float vw = t.viewportXMax[1] - t.viewportXMin[1];
    const float vh = t.viewportYMax[1] - t.viewportYMin[1];
    if (vw == 0.0f || vh == 0.0f) return;
    const float sx = (t.windowXMax[1] - t.windowXMin[1]) / vw;
    const float sy = (t.windowYMax[1] - t.windowYMin[1]) / vh;
    // Window 1 is stretched at its own scale out to the whole area rectangle. With window x 0..100
    // on viewport 0.1..0.6 and area 0..1: sx = 200, so the minimum becomes −20 and the maximum 100
    // + 0.4 × 200 = 180.
    t.extensionXMin = t.windowXMin[1] - (t.viewportXMin[1] - t.areaXMin) * sx;
    t.extensionXMax = t.windowXMax[1] + (t.areaXMax - t.viewportXMax[1]) * sx;
    t.extensionYMin = t.windowYMin[1] - (t.viewportYMin[1] - t.areaYMin) * sy;
    t.extensionYMax = t.windowYMax[1] + (t.areaYMax - t.viewportYMax[1]) * sy;
}

void SelectTransfo(int32_t n)
{
    // n is not checked here. Each selection rebinds the output DC for the current output mode and
    // resets the pen thickness to 0.
    gTransfoTable.current = n;
    plat::GdiSelectOutputDC(n, gSortieMode);
    SetEpaisseur(0);
}

void GetFenetre(FenetreRecord& record)
{
    const TransfoTable& t = gTransfoTable;
    const int32_t n = t.current;
    // An invalid current number leaves the record as it was.
    if (!ValidNumber(n)) return;
    record.xMin = t.windowXMin[n];
    record.yMin = t.windowYMin[n];
    record.xMax = t.windowXMax[n];
    record.yMax = t.windowYMax[n];
}

void SetPlanFenetre(FenetreRecord& record)
{
    const TransfoTable& t = gTransfoTable;
    const float ratio = t.sheetHeight != 0.0f ? t.sheetWidth / t.sheetHeight : 0.0f;
    // yMax is recomputed so the window keeps the sheet's aspect. A 400 × 282.8 sheet gives ratio
    // 1.414, so x 0..1000 gives a height of about 707. A zero or non-finite ratio keeps the
    // caller's yMax.
    if (ratio != 0.0f && std::isfinite(ratio))
        record.yMax = record.yMin + (record.xMax - record.xMin) / ratio;
    SetFenetre(1, record.xMin, record.xMax, record.yMin, record.yMax);
    if (gZoomState.stepCount <= 0) gZoomState.stepCount = kDefaultZoomSteps;
    // The pan step is the window height over the step count, which defaults to 80 when it is not
    // positive.
    gZoomState.panStep = (record.yMax - record.yMin) / static_cast<float>(gZoomState.stepCount);
}

void GetPlanCentrePas(float& x, float& y, float& step)
{
    // As a side effect this leaves transformation 1 selected.
    SelectTransfo(1);
    const TransfoTable& t = gTransfoTable;
    if (gZoomState.stepCount <= 0) gZoomState.stepCount = kDefaultZoomSteps;
    x = (t.windowXMin[1] + t.windowXMax[1]) / 2.0f;
    y = (t.windowYMin[1] + t.windowYMax[1]) / 2.0f;
    step = (t.windowYMax[1] - t.windowYMin[1]) / static_cast<float>(gZoomState.stepCount);
    gZoomState.panStep = step;
}

void SetZoomPas(int16_t count)
{
    gZoomState.stepCount = count;
    float x, y, step;
    // The new count takes effect at once: GetPlanCentrePas recomputes panStep and selects
    // transformation 1.
    GetPlanCentrePas(x, y, step);
}

void GetZoomPas(int16_t& count)
{
    if (gZoomState.stepCount <= 0) gZoomState.stepCount = kDefaultZoomSteps;
    // The count is clamped to the int16 range before it is narrowed.
    count = static_cast<int16_t>(std::min<int32_t>(gZoomState.stepCount, INT16_MAX));
}

void SetCommandeMenu(int32_t id)
{
    gZoomState.menuCommand = id;
}

void FindTransfoAtPoint(int32_t x, int32_t y, int32_t& n)
{
    int32_t w, h, dpiX, dpiY;
    plat::GdiDeviceSize(1, w, h, dpiX, dpiY);
    const TransfoTable& t = gTransfoTable;
    const int32_t count = std::min(t.count, TransfoTable::kCapacity);
    // The first match wins, so where rectangles overlap the lower number takes the point. When
    // nothing matches, n is left unchanged.
    for (int32_t i = 1; i <= count; ++i) {
        float bx0, bx1, by0, by1;
        if (i == 1) {
            // Transformation 1 is hit-tested over the whole area rectangle, not its own viewport.
            bx0 = t.areaXMin, bx1 = t.areaXMax, by0 = t.areaYMin, by1 = t.areaYMax;
        } else {
            bx0 = t.viewportXMin[i], bx1 = t.viewportXMax[i], by0 = t.viewportYMin[i],
            by1 = t.viewportYMax[i];
        }
        // Fractions are scaled by the size GdiDeviceSize answers now, not by the size stored in
        // gPeripheriqueBlock.
        const int32_t xMin = plat::TruncSaturate(bx0 * static_cast<float>(w));
        const int32_t xMax = plat::TruncSaturate(bx1 * static_cast<float>(w));
        const int32_t yMin = plat::TruncSaturate(by0 * static_cast<float>(h));
        const int32_t yMax = plat::TruncSaturate(by1 * static_cast<float>(h));
        if (xMin <= x && x <= xMax && yMin <= y && y <= yMax) {
            n = i;
            return;
        }
    }
}

void ConvertEcranToMonde(int32_t n, float x, float y, float& wx, float& wy)
{
    if (!ValidNumber(n)) return;
    const TransfoTable& t = gTransfoTable;
    const PeripheriqueBlock& p = gPeripheriqueBlock;
    // There is no printer branch. The offset into the viewport is truncated to whole pixels before
    // the linear map back to world units. An invalid n or zero viewport leaves wx and wy
    // unchanged.
    const float dx = static_cast<float>(plat::TruncSaturate(x - t.viewportXMin[n] * p.deviceWidth));
    const float dy = static_cast<float>(plat::TruncSaturate(y - t.viewportYMin[n] * p.deviceHeight));
    const float vw = p.deviceWidth * (t.viewportXMax[n] - t.viewportXMin[n]);
    const float vh = p.deviceHeight * (t.viewportYMax[n] - t.viewportYMin[n]);
    if (vw == 0.0f || vh == 0.0f) return;
    wx = (t.windowXMax[n] - t.windowXMin[n]) * dx / vw + t.windowXMin[n];
    wy = (t.windowYMax[n] - t.windowYMin[n]) * dy / vh + t.windowYMin[n];
}

void ConvertMondeToEcran(int32_t n, const float* xs, const float* ys, int32_t* ix, int32_t* iy, int32_t count)
{
    // The loop stops at the first point that cannot be mapped; later entries keep their old
    // values.
    for (int32_t i = 0; i < count; ++i)
        if (!WorldToDevice(n, xs[i], ys[i], ix[i], iy[i])) return;
}

void ConvertLongueurToEcran(int32_t n, float length, int32_t& dx, int32_t& dy)
{
    if (!ValidNumber(n)) return;
    const PeripheriqueBlock& p = gPeripheriqueBlock;
    if (gSortieMode == kSortieImprimante) {
        // Printer: fixed device scales. The window of n is not consulted.
        dx = plat::TruncSaturate(length * p.deviceScaleX);
        dy = plat::TruncSaturate(length * p.deviceScaleY);
        return;
    }
    const TransfoTable& t = gTransfoTable;
    const float ww = t.windowXMax[n] - t.windowXMin[n];
    const float wh = t.windowYMax[n] - t.windowYMin[n];
    if (ww == 0.0f || wh == 0.0f) return;
    const float vw = p.deviceWidth * (t.viewportXMax[n] - t.viewportXMin[n]);
    const float vh = p.deviceHeight * (t.viewportYMax[n] - t.viewportYMin[n]);
    // Screen: with a window 200 wide over a 500-px viewport, a length of 10 becomes 10 × 500 / 200
    // = 25 px.
    dx = plat::TruncSaturate(length * vw / ww);
    dy = plat::TruncSaturate(length * vh / wh);
}

void ConvertLongueurPapierToEcran(int32_t n, float length, int32_t& dx, int32_t& dy)
{
    // The paper length is multiplied by gPlanSettings.currentScale before the world-to-screen
    // conversion.
    ConvertLongueurToEcran(n, length * gPlanSettings.currentScale, dx, dy);
}

void ConvertEcranToLongueur(int32_t n, float dx, float dy, float& wx, float& wy)
{
    if (!ValidNumber(n)) return;
    const PeripheriqueBlock& p = gPeripheriqueBlock;
    if (gSortieMode == kSortieImprimante) {
        // This is the inverse of ConvertLongueurToEcran. A zero scale or zero viewport leaves the
        // outputs unchanged.
        if (p.deviceScaleX == 0.0f || p.deviceScaleY == 0.0f) return;
        wx = dx / p.deviceScaleX;
        wy = dy / p.deviceScaleY;
        return;
    }
    const TransfoTable& t = gTransfoTable;
    const float vw = p.deviceWidth * (t.viewportXMax[n] - t.viewportXMin[n]);
    const float vh = p.deviceHeight * (t.viewportYMax[n] - t.viewportYMin[n]);
    if (vw == 0.0f || vh == 0.0f) return;
    wx = dx / vw * (t.windowXMax[n] - t.windowXMin[n]);
    wy = dy / vh * (t.windowYMax[n] - t.windowYMin[n]);
}

void ConvertEcranToLongueurX(int32_t n, float dx, float& wx)
{
    if (!ValidNumber(n)) return;
    const PeripheriqueBlock& p = gPeripheriqueBlock;
    if (gSortieMode == kSortieImprimante) {
        if (p.deviceScaleX == 0.0f) return;
        wx = dx / p.deviceScaleX;
        return;
    }
    const TransfoTable& t = gTransfoTable;
    const float vw = p.deviceWidth * (t.viewportXMax[n] - t.viewportXMin[n]);
    if (vw == 0.0f) return;
    wx = dx / vw * (t.windowXMax[n] - t.windowXMin[n]);
}

void PaintClotureFond(int32_t n)
{
    if (n == 3) return;
    // For 4 nothing is painted. ShowMessageMuet with empty texts also leaves transformation 1
    // selected.
    if (n == 4) {
        ShowMessageMuet("", "");
        return;
    }
    if (!ValidNumber(n)) return;
    // n stays the current transformation after painting.
    SelectTransfo(n);
    const TransfoTable& t = gTransfoTable;
    float x0, x1, y0, y1;
    if (n == 1) {
        // Transformation 1 paints its extension, which covers the whole area rather than just its
        // viewport.
        x0 = t.extensionXMin, x1 = t.extensionXMax, y0 = t.extensionYMin, y1 = t.extensionYMax;
    } else {
        x0 = t.windowXMin[n], x1 = t.windowXMax[n], y0 = t.windowYMin[n], y1 = t.windowYMax[n];
    }
    const float xs[4] = {x0, x1, x1, x0};
    const float ys[4] = {y0, y0, y1, y1};
    plat::GdiSetRasterOp(1);
    SetRemplissage(t.backgroundFill[n]);
    FillPolygonMonde(4, xs, ys);
}

void FillPolygonMonde(int32_t count, const float* xs, const float* ys)
{
    if (count < 1) return;
    count = std::min(count, plat::kGdiMaxPolygonPoints);
    // The buffers are static and reused across calls. Points beyond kGdiMaxPolygonPoints are
    // dropped.
    static std::vector<int32_t> ix, iy;
    ix.assign(count, 0);
    iy.assign(count, 0);
    const int32_t n = gTransfoTable.current;
    for (int32_t i = 0; i < count; ++i)
        if (!WorldToDevice(n, xs[i], ys[i], ix[i], iy[i])) return;
    plat::GdiFillPolygon(count, ix.data(), iy.data());
}

void DrawClotureCadre(int32_t n)
{
    if (!ValidNumber(n)) return;
    const TransfoTable& t = gTransfoTable;
    // The outline is closed by repeating the first corner as a fifth point.
    const float xs[5] = {t.windowXMin[n], t.windowXMax[n], t.windowXMax[n], t.windowXMin[n], t.windowXMin[n]};
    const float ys[5] = {t.windowYMin[n], t.windowYMin[n], t.windowYMax[n], t.windowYMax[n], t.windowYMin[n]};
    DrawPolyligne(5, xs, ys);
}

void SetDecoupeMode(int32_t mode, float xMin, float yMin, float xMax, float yMax)
{
    plat::GdiSetClipMode(mode, xMin, yMin, xMax, yMax);
}

void SetModeTrace(int32_t code)
{
    plat::GdiSetRasterOp(code);
}

void SetTitreFenetre(const char* text, int32_t length)
{
    GdiSetWindowTitle(text, length);
}

void SetTitreFenetreLangue(const char* french, const char* english)
{
    const char* text = gPlanSettings.interfaceLanguage == 2 ? english : french;
    // Only language 2 picks English. A null pick passes a null pointer with length 0.
    SetTitreFenetre(text, text ? static_cast<int32_t>(std::char_traits<char>::length(text)) : 0);
}

void ShowMessageMuet(const char* french, const char* english)
{
    IgnoreMessage(french, english);
    // After the message, transformation 1 is selected again.
    SelectTransfo(1);
}

void ShowMessageMuet(const char* text)
{
    ShowMessageMuet(text, text);
}

void MovePlumeEcranStub(int32_t /*n*/, int32_t /*i*/, int32_t /*j*/) {}

}  // namespace korvane
