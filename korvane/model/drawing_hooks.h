// What the plan model asks of the drawing above it, a seam that
// InstallKorvaneSeams fills: the drawing of one element (the model erases an element by drawing
// it in the background colour), the refresh of the plan after the model moved it,
// the highlight of an object by its pick number, and the drawing of one text (the
// accessory generators draw each text they make). Until they are installed,
// they do nothing.
#pragma once

#include <cstdint>

namespace korvane {

struct ModelDrawingHooks {
    void (*drawElem)(int32_t e) = nullptr;
    void (*refreshPlan)() = nullptr;
    void (*highlightObjet)(int32_t pick) = nullptr;
    void (*drawTexte)(int32_t t) = nullptr;
    void (*drawCote)(int32_t d) = nullptr;
};

// Installs the hooks and returns the ones they replace.
ModelDrawingHooks SetModelDrawingHooks(const ModelDrawingHooks& hooks);
void DrawElemThroughHook(int32_t e);
void RefreshPlanThroughHook();
void HighlightObjetThroughHook(int32_t pick);
void DrawTexteThroughHook(int32_t t);
void DrawCoteThroughHook(int32_t d);

// While one lives, the drawing of elements, texts and dimensions through the
// hooks is left out: for routines that change many objects and leave the
// repaint to their caller.
class HookDrawingPause {
   public:
    HookDrawingPause();
    ~HookDrawingPause();
    HookDrawingPause(const HookDrawingPause&) = delete;
    HookDrawingPause& operator=(const HookDrawingPause&) = delete;
};

}  // namespace korvane
