// The registered drawing routines of the plan model.
#include "korvane/model/drawing_hooks.h"

namespace korvane {

namespace {
ModelDrawingHooks gHooks;
}

void SetModelDrawingHooks(const ModelDrawingHooks& hooks)
{
    gHooks = hooks;
}

void DrawElemThroughHook(int32_t e)
{
    if (gHooks.drawElem) gHooks.drawElem(e);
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
    if (gHooks.drawTexte) gHooks.drawTexte(t);
}

void DrawCoteThroughHook(int32_t d)
{
    if (gHooks.drawCote) gHooks.drawCote(d);
}

}  // namespace korvane
