// The installed drawing routines of the plan model.
#include "korvane/model/drawing_hooks.h"

#include <utility>

namespace korvane {

namespace {
ModelDrawingHooks gHooks;
// Counts the live HookDrawingPause objects, so pauses may nest and drawing resumes only when the
// last one ends.
int32_t gPauses = 0;
}  // namespace

HookDrawingPause::HookDrawingPause()
{
    ++gPauses;
}

HookDrawingPause::~HookDrawingPause()
{
    --gPauses;
}

ModelDrawingHooks SetModelDrawingHooks(const ModelDrawingHooks& hooks)
{
    // Gives back the hooks that were installed before, so a caller can put them back.
    return std::exchange(gHooks, hooks);
}

void DrawElemThroughHook(int32_t e)
{
    // Element, text and dimension drawing is skipped while a pause lives; the refresh and the
    // highlight always run.
    if (gHooks.drawElem && gPauses == 0) gHooks.drawElem(e);
}

void RefreshPlanThroughHook()
{
    if (gHooks.refreshPlan) gHooks.refreshPlan();
}

void HighlightObjetThroughHook(int32_t pick)
{
    if (gHooks.highlightObjet) gHooks.highlightObjet(pick);
}

void DrawTexteThroughHook(int32_t t)
{
    if (gHooks.drawTexte && gPauses == 0) gHooks.drawTexte(t);
}

void DrawCoteThroughHook(int32_t d)
{
    if (gHooks.drawCote && gPauses == 0) gHooks.drawCote(d);
}

}  // namespace korvane
