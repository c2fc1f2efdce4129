// Placing the plan and single elements on the sheet (see plan_centring.h).
#include "korvane/shell/plan_centring.h"

#include <cmath>
#include <iterator>

#include "korvane/accessories/copy_move.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/image_store.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/drawing_extents.h"
#include "korvane/shell/paper_format.h"

namespace korvane {

namespace {

// Sheet size in plan units for the current paper format and scale, with the US-paper flag;
// FitElemOnSheet calls it again after each scale change.
void SheetSize(float& width, float& height)
{
    CalcFormatSize(gPlanSettings.paperFormat, gPlanSettings.currentScale, gPlanFlags.usPaper, width, height);
}

// Rejects an inverted box, such as the 1e7/-1e7 start values left unchanged when nothing widens
// them, and any non-finite bound.
bool UsableBox(float xmin, float xmax, float ymin, float ymax)
{
    return xmin <= xmax && ymin <= ymax && std::isfinite(xmin) && std::isfinite(xmax) &&
           std::isfinite(ymin) && std::isfinite(ymax);
}

}  // namespace

void CenterPlanOnSheet(int32_t mode)
{
    float xmin = 1.0e7f, xmax = -1.0e7f, ymin = 1.0e7f, ymax = -1.0e7f;
    // Elements decide the box whenever there is at least one; only without them do texts, pictures
    // and dimensions give it.
    if (gElemTable.count < 1) {
        if (gTexteTable.count <= 0 && gImageArea.count <= 0 && gCoteBlock.count <= 0) {
            IgnoreMessage("Pas de lignes...", "Nothing to move...");
            return;
        }
        GetDrawingExtents(xmin, xmax, ymin, ymax);
    } else {
        float zmin, zmax;
        GetElemsExtents(xmin, xmax, ymin, ymax, zmin, zmax);
    }
    if (UsableBox(xmin, xmax, ymin, ymax)) {
        const float w = xmax - xmin, h = ymax - ymin;
        float sheetWidth = 0.0f, sheetHeight = 0.0f;
        SheetSize(sheetWidth, sheetHeight);
        // The A3 title block takes some room at the foot of the sheet.
        float allowance = 0.0f;
        // At scale 50 the size factor is 0.1/50 = 0.002, so the allowance is 2/0.002 = 1000 plan
        // units, added to dy to raise the plan.
        if (gPlanSettings.titleBlockType != -1 && gPlanSettings.paperFormat == 3 &&
            gPlanSettings.scaleFactor != 0.0f)
            allowance = 2.0f / gPlanSettings.scaleFactor;
        // Example: a sheet 4200 wide and a box from 1000 to 3000 (w = 2000) give dx = (4200 -
        // 2000)/2 - 1000 = 100, leaving 1100 on each side.
        float dx = (sheetWidth - w) / 2.0f - xmin;
        float dy = (sheetHeight - h) / 2.0f - ymin + allowance;
        if (mode == 1) dy = 0.0f;
        if (mode == 2) dx = 0.0f;
        // A zero or non-finite shift moves nothing, but the window is refreshed either way.
        if ((dx != 0.0f || dy != 0.0f) && std::isfinite(dx) && std::isfinite(dy)) MovePlan(dx, dy, 0);
    }
    RefreshPlan();
}

void CenterElemOnSheet(int32_t e)
{
    float xmin, xmax, ymin, ymax;
    GetElemContourBox(e, xmin, xmax, ymin, ymax);
    if (!UsableBox(xmin, xmax, ymin, ymax)) return;
    float sheetWidth = 0.0f, sheetHeight = 0.0f;
    SheetSize(sheetWidth, sheetHeight);
    MoveElem(e, (sheetWidth - (xmax - xmin)) / 2.0f - xmin, (sheetHeight - (ymax - ymin)) / 2.0f - ymin);
}

void FitElemOnSheet(int32_t e)
{
    static constexpr float kScales[] = {1,   2,   5,   10,  15,  20,  25,  33,  50,  75,
                                        100, 125, 150, 200, 250, 300, 400, 500, 1000};
    // k counts the listed scales at or below the current one, so kScales[k] is the next larger
    // one; at scale 30, k = 7 and 33 is tried first.
    int32_t k = 0;
    for (float s : kScales) k += s <= gPlanSettings.currentScale ? 1 : 0;
    float xmin, xmax, ymin, ymax;
    GetElemContourBox(e, xmin, xmax, ymin, ymax);
    if (!UsableBox(xmin, xmax, ymin, ymax)) return;
    float sheetWidth = 0.0f, sheetHeight = 0.0f;
    SheetSize(sheetWidth, sheetHeight);
    // Stops once the outline fits or the list runs out; the element is centred even if it still
    // overflows at 1000.
    while ((sheetWidth < xmax - xmin || sheetHeight < ymax - ymin) &&
           k < static_cast<int32_t>(std::size(kScales))) {
        ChangeEchelle(kScales[k++], 2);
        SheetSize(sheetWidth, sheetHeight);
    }
    CenterElemOnSheet(e);
}

}  // namespace korvane
