// The whole-plan redraw and the pick feedback.
#include "korvane/view/plan_view.h"

#include <algorithm>

#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/graphics/drawing_start.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/queries.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/view/plan_pick_access.h"
#include "korvane/view/zone_texte_draw.h"
#include "platform/gdi/gdi.h"

namespace korvane {

namespace {

PlanPickAccess* gPickAccess = nullptr;

}  // namespace

// Answers the installed pick access, or the model's own access when none is installed, so callers
// always get a reference to use.
PlanPickAccess& CurrentPlanPickAccess()
{
    return gPickAccess ? *gPickAccess : ModelPlanPickAccess();
}

// The previous access is never null: when none was installed, the model's access is answered.
// Passing nullptr here goes back to the model's access.
PlanPickAccess* SetPlanPickAccess(PlanPickAccess* access)
{
    PlanPickAccess* previous = gPickAccess ? gPickAccess : &ModelPlanPickAccess();
    gPickAccess = access;
    return previous;
}

void RedrawPlan()
{
    IgnoreMessage();
    ResetDrawingState();
    // The frame and title block come first, sized from the plan's current sheet, scale, paper
    // format and title-block type; the objects and then the text zones are drawn after it.
    DrawCadrePage(gPlanFlags.sheetWidth, gPlanFlags.sheetHeight, gPlanSettings.currentScale,
                  gPlanSettings.paperFormat, gPlanSettings.titleBlockType, gPlanIdentity.planKind,
                  gPlanIdentity.studyNumber, 10, gPlanSettings.drawingLanguage);
    DrawPlanObjets(0, 0);
    DrawZonesTexte();
}

void RedrawPlanPrecis()
{
    // The arc factor is lowered to 0.1 only for this redraw and set back afterwards, so later
    // redraws keep the plan's own setting.
    PaintClotureFond(1);
    const float saved = gPlanSettings.arcFactor;
    gPlanSettings.arcFactor = 0.1f;
    RedrawPlan();
    gPlanSettings.arcFactor = saved;
    // Pushes the finished drawing to the window at once.
    plat::CurrentGdiDevice().Flush();
}

void HighlightObjet(int32_t pick)
{
    // DXF output gets no pick feedback.
    if (gSortieMode == kSortieDxf) return;
    PlanPickAccess& plan = CurrentPlanPickAccess();
    // The highlight flag is set for the draws below and cleared before the flush, whichever branch
    // runs.
    gPlumeState.highlight = 1;
    const int32_t background = BackgroundIndex();
    // The three pick ranges are tried in turn and each is bounded by its table's count. With 10
    // elements, pick 205 gives element 5, while pick 211 matches no range, so nothing is drawn but
    // the device is still flushed.
    if (pick > kPickElemBase && pick <= kPickElemBase + plan.ElemCount()) {
        const int32_t e = pick - kPickElemBase;
        int32_t colour = 0, status = 0;
        // The element is drawn in the background colour with status 1 and then erased. Its own
        // colour and status are put back, so the model is left unchanged.
        plan.GetElemColourStatus(e, colour, status);
        plan.SetElemColourStatus(e, background, 1);
        plan.DrawElem(e);
        plan.EraseElem(e);
        plan.SetElemColourStatus(e, colour, status);
    } else if (pick > kPickTexteBase && pick <= kPickTexteBase + plan.TexteCount()) {
        const int32_t t = pick - kPickTexteBase;
        int32_t status = 0, colour = 0, view = 0;
        plan.GetTexteState(t, status, colour, view);
        // For the draw, the text takes status 1, the background colour and view 0. Its saved state
        // is restored right after.
        plan.SetTexteState(t, 1, background, 0);
        plan.DrawTexte(t);
        plan.SetTexteState(t, status, colour, view);
    } else if (pick > kPickCoteBase && pick <= kPickCoteBase + plan.CoteCount()) {
        const int32_t d = pick - kPickCoteBase;
        const int32_t status = plan.GetCoteStatus(d);
        // Only the status of a dimension changes for the draw; it has no colour to swap.
        plan.SetCoteStatus(d, 1);
        plan.DrawCote(d);
        plan.SetCoteStatus(d, status);
    }
    gPlumeState.highlight = 0;
    plat::CurrentGdiDevice().Flush();
}

void HighlightBloc(int32_t b)
{
    if (!IsBlocSlot(b)) return;
    PlanPickAccess& plan = CurrentPlanPickAccess();
    const bool hide = GetViewerMode() == 1;
    // The count is clamped so that a count out of range cannot read past the member rows. A
    // negative count gives no members.
    const int32_t members = std::clamp(gBlocTable.memberCount[b], 0, kMaxBlocMembres);
    // Statuses of 100 and above already mark a hidden member, so a second pass does not add 100
    // again: status 3 becomes 103, and 103 stays 103.
    auto shown = [](int32_t status) { return status >= 1 && status <= 99; };
    for (int32_t k = 1; k <= members; ++k) {
        // Members are numbered from 1.
        const int32_t n = gBlocTable.memberIndex[b][k];
        switch (gBlocTable.memberKind[b][k]) {
            case kMembreElem: {
                // The feedback is drawn before the member is hidden. HighlightObjet ignores an
                // index out of range, but the state is only read after the member's own range
                // check.
                HighlightObjet(kPickElemBase + n);
                if (!hide || n < 1 || n > plan.ElemCount()) break;
                int32_t colour = 0, status = 0;
                plan.GetElemColourStatus(n, colour, status);
                if (shown(status)) plan.SetElemColourStatus(n, colour, status + 100);
                break;
            }
            case kMembreTexte: {
                HighlightObjet(kPickTexteBase + n);
                if (!hide || n < 1 || n > plan.TexteCount()) break;
                int32_t status = 0, colour = 0, view = 0;
                plan.GetTexteState(n, status, colour, view);
                if (shown(status)) plan.SetTexteState(n, status + 100, colour, view);
                break;
            }
            case kMembreCote: {
                HighlightObjet(kPickCoteBase + n);
                if (!hide || n < 1 || n > plan.CoteCount()) break;
                const int32_t status = plan.GetCoteStatus(n);
                if (shown(status)) plan.SetCoteStatus(n, status + 100);
                break;
            }
            // Other member kinds, such as nested blocks, are skipped.
            default:
                break;
        }
    }
}

}  // namespace korvane
