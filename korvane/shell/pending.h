// Routines of other parts of the program that the plan model calls but that are
// not written yet. Each is declared under the name it will have; its temporary
// body lives in pending_stubs.cpp and goes away when the real one lands.
#pragma once

#include <cstdint>

#include "korvane/shell/image_store.h"
#include "korvane/shell/zone_texte.h"

namespace korvane {

// Drawing layer.
void RefreshPlan();
void SetTitreFenetreLangue(const char* french, const char* english);
void PaintClotureFond(int32_t transfo);
void InvalidatePlanMetafile();
void ShowMessageMuet(const char* french, const char* english);
int32_t MakeCouleurRVB(int32_t r, int32_t g, int32_t b);
int32_t PlumeBackgroundIndex();  // background colour index of the pen state
// Used length of a fixed field: its width less trailing blanks and control characters.
int32_t GetLongueurUtile(const char* text, int32_t n);

// Plan drawing.
void DrawElem(int32_t e);

// Geometry library.
float DistPointLine(float ax, float ay, float bx, float by, float cx, float cy);
float GetProjectionLength(float ax, float ay, float bx, float by, float cx, float cy);

// Drawing extents and the paper format.
void GetStructureExtents(float& xmin, float& ymin, float& xmax, float& ymax);
void SetFormat(int32_t paperFormat);

// Moving the text zones with the plan.
void MoveZonesTexte(float dx, float dy);

// New-plan state of the zoom, the cell display and the point input.
void ResetZoomState();         // window-stack depth 0, the stack's base word 1
void ResetCellState();         // the three cell words 0
void ResetPointInputState();   // pending word 0, both one-character answers "0"
void RaisePointReferenceLength();  // the reference length becomes 150.0 when below 1.0
void ResetMotifState();        // motif state word of the pattern hatching 0

}  // namespace korvane
