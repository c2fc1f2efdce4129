/*
 * Sets the paper format and the scale of the plan on show, and the part of the window the sheet is
 * drawn in. ApplyFormat and ChangeEchelle follow the same order. They take the page-bound texts
 * back out of the old sheet and recompute the sheet size. They then keep the device size, set the
 * drawing area and scale the texts into the new sheet. Both write the result to the vue table and
 * calque table entries of the view on show. SetFormat always redraws, SetFormatWhereShown only
 * when the main window is visible, and ChangeEchelle draws the page frame itself and may recentre
 * the plan.
 */
#include "korvane/shell/paper_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "korvane/base/calques.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/extents.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/shell/plan_centring.h"
#include "korvane/view/plan_pick_access.h"
#include "korvane/view/printer_setup.h"
#include "korvane/view/zone_texte_draw.h"
#include "platform/app/window.h"
#include "platform/gdi/gdi.h"

namespace korvane {

namespace {

// The window's size in pixels, as the device layer gives it.
void DeviceSize(float& width, float& height)
{
    int32_t w = 0;
    int32_t h = 0;
    int32_t dpiX = 0;
    int32_t dpiY = 0;
    plat::GdiDeviceSize(1, w, h, dpiX, dpiY);
    width = static_cast<float>(w);
    height = static_cast<float>(h);
}

void KeepDeviceSize()
{
    DeviceSize(gPeripheriqueBlock.deviceWidth, gPeripheriqueBlock.deviceHeight);
    // Mirrored into the transformation table so both hold the same screen size.
    gTransfoTable.screenWidth = gPeripheriqueBlock.deviceWidth;
    gTransfoTable.screenHeight = gPeripheriqueBlock.deviceHeight;
}

int32_t TexteCount()
{
    return std::clamp(gTexteTable.count, 0, kMaxTextes);
}

// Texts bound to the page (status 5 or 105): their positions scaled, to hold
// them as fractions of the sheet and back.
void ScalePageTexts(float fx, float fy)
{
    for (int32_t t = 1; t <= TexteCount(); ++t) {
        if (gTexteTable.status[t] != 5 && gTexteTable.status[t] != 105) continue;
        gTexteTable.x[t] *= fx;
        gTexteTable.y[t] *= fy;
    }
}

// Height and width of the texts that follow the scale ("O" as first flag
// letter): all below status 100 while a proposal is on show, else those of the
// view on show.
void ScaleObjectTexts(float factor)
{
    const bool proposal = gPlanIdentity.proposalNumber != 0;
    for (int32_t t = 1; t <= TexteCount(); ++t) {
        if (gTexteTable.flag1[t] != 'O') continue;
        if (proposal ? gTexteTable.status[t] >= 100 : gTexteTable.view[t] != gCurrentCalque.current) continue;
        gTexteTable.height[t] *= factor;
        gTexteTable.width[t] *= factor;
    }
}

bool IsCalqueOnShow()
{
    const int32_t n = gCurrentCalque.current;
    // current is 0-based in the calque table; callers write entry current + 1.
    return n >= 0 && n < std::min(gCalqueTable.capacity, kMaxCalques);
}

bool IsVueOnShow()
{
    const int32_t n = gCurrentCalque.current;
    return n >= 1 && n <= kMaxVues;
}

float Inverse(float v)
{
    // A zero, infinite or NaN size gives 1, so the first page-text rescale leaves positions as
    // they are instead of dividing by zero.
    return v != 0.0f && std::isfinite(v) ? 1.0f / v : 1.0f;
}

}  // namespace

// The area is 1 wide and 1 high in presentation mode, else 0.95 high. The viewport keeps the
// sheet's w/h aspect in device pixels, filling the height unless that overflows the width, and is
// centred. Sheet 420x297, device 1000x500: vw = 500*0.95*1.414/1000 ≈ 0.672, vh 0.95, xMin ≈
// 0.164, yMin 0.
DrawingArea ComputeDrawingArea(float w, float h, float deviceWidth, float deviceHeight, int32_t programMode)
{
    DrawingArea a;
    a.areaWidth = 1.0f;
    a.areaHeight = programMode == kModePresentation ? 1.0f : 0.95f;
    float vw = a.areaWidth;
    float vh = a.areaHeight;
    // Any non-positive size keeps the whole area as the viewport.
    if (w > 0.0f && h > 0.0f && deviceWidth > 0.0f && deviceHeight > 0.0f) {
        const float aspect = w / h;
        vw = (deviceHeight * a.areaHeight * aspect) / deviceWidth;
        vh = a.areaHeight;
        // Too wide: device 500x1000 with the same sheet gives vw ≈ 2.69, so vw becomes 1, vh =
        // 500/1.414/1000 ≈ 0.354, yMin ≈ 0.298.
        if (vw > a.areaWidth) {
            vw = a.areaWidth;
            vh = (deviceWidth * a.areaWidth / aspect) / deviceHeight;
        }
    }
    a.xMin = (a.areaWidth - vw) / 2.0f;
    a.xMax = a.xMin + vw;
    a.yMin = (a.areaHeight - vh) / 2.0f;
    a.yMax = a.yMin + vh;
    return a;
}

void SetDrawingArea(float w, float h)
{
    SetFenetre(1, 0.0f, w, 0.0f, h);
    PeripheriqueBlock& device = gPeripheriqueBlock;
    const DrawingArea a =
        ComputeDrawingArea(w, h, device.deviceWidth, device.deviceHeight, gModeRecord.programMode);
    SetCloture(1, a.xMin, a.xMax, a.yMin, a.yMax);
    TransfoTable& t = gTransfoTable;
    t.areaXMin = 0.0f;
    t.areaXMax = a.areaWidth;
    t.areaYMin = 0.0f;
    t.areaYMax = a.areaHeight;
    // The device size is read again after the cloture is set; the scales are pixels per sheet
    // unit, zero for an empty sheet.
    DeviceSize(device.deviceWidth, device.deviceHeight);
    device.deviceScaleX = w > 0.0f ? device.deviceWidth / w : 0.0f;
    device.deviceScaleY = h > 0.0f ? device.deviceHeight / h : 0.0f;
    SetDecoupeMode(1, 0.0f, 0.0f, a.areaWidth, a.areaHeight);
}

void SetSheetSize(int32_t format, float scale)
{
    CalcFormatSize(format, scale, gPlanFlags.usPaper, gPlanFlags.sheetWidth, gPlanFlags.sheetHeight);
    // The transformation table holds the sheet in plan units: the sheet size divided by the scale.
    gTransfoTable.sheetWidth = gPlanFlags.sheetWidth / scale;
    gTransfoTable.sheetHeight = gPlanFlags.sheetHeight / scale;
    gPlanSettings.scaleFactor = 0.1f / scale;
}

namespace {

// The format set without the redraw; false where none was set (a cancelled
// question, a code without a sheet).
bool ApplyFormat(int32_t format)
{
    const float s = UsableScale(gPlanSettings.currentScale);
    // A negative format asks the user; cancelling returns false with nothing changed.
    if (format < 0) {
        float answer = 0.0f;
        int32_t cancel = 0;
        static constexpr char kPrompt[] = " Format 0,1,2,3,4, ? : ....";
        AskNumberHook(kPrompt, static_cast<int32_t>(sizeof kPrompt - 1), kPrompt,
                      static_cast<int32_t>(sizeof kPrompt - 1), 0, answer, cancel);
        if (cancel != 0) return false;
        format = static_cast<int32_t>(answer);
    }
    // Negative answers and formats 5 to 9 are refused before anything is written.
    if (format < 0 || (format >= 5 && format <= 9)) return false;
    gPlanSettings.paperFormat = format;

    // Positions are divided by the old sheet size, then multiplied by the new one, so a text keeps
    // its place on the sheet. x 210 on width 420 gives 0.5, then 148.5 on width 297.
    ScalePageTexts(Inverse(gPlanFlags.sheetWidth), Inverse(gPlanFlags.sheetHeight));
    PreparePrinter(format, gPlanFlags.usPaper);
    SetSheetSize(format, s);
    KeepDeviceSize();
    SetDrawingArea(gPlanFlags.sheetWidth, gPlanFlags.sheetHeight);
    ScalePageTexts(gPlanFlags.sheetWidth, gPlanFlags.sheetHeight);
    // The same view is entry current in the vue table and current + 1 in the calque table.
    if (IsVueOnShow()) gVueTable.paperFormat[gCurrentCalque.current] = format;
    if (IsCalqueOnShow()) {
        gCalqueTable.paperFormat[gCurrentCalque.current + 1] = format;
        gCalqueTable.titleBlockType[gCurrentCalque.current + 1] = gPlanSettings.titleBlockType;
    }
    return true;
}

// Whether the main window is on show: a hidden window or a window buffer
// without a window shows nothing until its first paint, which draws the plan.
bool MainWindowShown()
{
    return plat::IsWindowVisible(MainWindow());
}

}  // namespace

void SetFormat(int32_t format)
{
    if (ApplyFormat(format)) RefreshPlan();
}

void SetFormatWhereShown(int32_t format)
{
    if (ApplyFormat(format) && MainWindowShown()) RefreshPlan();
}

void ChangeEchelle(float newScale, int32_t redrawMode)
{
    const float r = UsableScale(gPlanSettings.currentScale);
    float s = newScale;
    // A non-positive, NaN or infinite scale asks for one. The answer is clamped to kMinScale and
    // kMaxScale, and 0 keeps the current scale. An answer equal to the current scale, or a cancel,
    // returns with nothing changed.
    if (!(s > 0.0f) || !std::isfinite(s)) {
        char prompt[55];
        std::snprintf(prompt, sizeof prompt, "Echelle en cours 1/%-8.0f NOUVELLE ECHELLE ?  1/...", r);
        char english[55];
        std::snprintf(english, sizeof english, "Current scale    1/%-8.0f NEW SCALE        ?  1/...", r);
        float answer = 0.0f;
        int32_t cancel = 0;
        AskNumberHook(prompt, 54, english, 54, 0, answer, cancel);
        if (cancel != 0) return;
        if (answer > kMaxScale) answer = kMaxScale;
        if (answer == 0.0f) answer = r;
        if (answer < kMinScale) answer = kMinScale;
        if (answer == r) return;
        s = answer;
    }

    // Page texts go through scale 1 and back: positions end multiplied by s/r around the sheet
    // resize.
    ScalePageTexts(1.0f / r, 1.0f / r);
    gPlanSettings.currentScale = s;
    gPlanSettings.currentScaleCopy = s;
    gPlanSettings.scale = static_cast<int32_t>(s);
    gPlanSettings.textSize1 = 2.0f;
    gPlanSettings.textSize2 = 2.5f;
    gPlanSettings.scaleRatio1 = 1.0f;

    SetSheetSize(gPlanSettings.paperFormat, s);
    KeepDeviceSize();
    SetDrawingArea(gPlanFlags.sheetWidth, gPlanFlags.sheetHeight);
    ScalePageTexts(s, s);

    // Object texts grow by r/s: going from 1/100 to 1/50 doubles their height and width.
    ScaleObjectTexts(r / s);
    ScaleZonesTexte(r / s);
    // The calque scale is stored only while no proposal is on show.
    if (gPlanIdentity.proposalNumber == 0 && gCurrentCalque.current >= 0 &&
        gCurrentCalque.current < kMaxCalques)
        gCalqueTable.scale[gCurrentCalque.current + 1] = s;
    // The vue table keeps the integer scale set above.
    if (IsVueOnShow()) gVueTable.scale[gCurrentCalque.current] = gPlanSettings.scale;

    PaintClotureFond(1);
    DrawCadrePage(gPlanFlags.sheetWidth, gPlanFlags.sheetHeight, s, gPlanSettings.paperFormat,
                  gPlanSettings.titleBlockType, gPlanIdentity.planKind, gPlanIdentity.studyNumber, 1,
                  gPlanSettings.drawingLanguage);
    // Only redrawMode 1 recentres the plan on the new sheet.
    if (redrawMode == 1) CenterPlanOnSheet(0);
}

}  // namespace korvane
