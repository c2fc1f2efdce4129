// Routines of other modules that the main window's commands, the plan lists and
// the sheet routines call, declared under their final names while those
// modules are being built; their temporary bodies are in window_pending.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "korvane/model/pending.h"  // GdiMessage
#include "korvane/shell/pending.h"  // PreparePrinter, RefreshPlan, PaintClotureFond

namespace korvane {

// Printing.
void ShowPrinterSetup();
void PrintPlan(int32_t colourOutput, int32_t pageNumber);

// DXF export.
void ExportDxfCurrent();
void ExportDxfList();

// Presentation: the playlist, its paging and its list dialog.
void LoadPlaylist(const std::string& path);
void NextPlan();
void PreviousPlan();
void OpenPlaylistEntry(int32_t entry);
void PrintPlaylist();
// The page number of the current playlist entry, 0 when no entry is current.
int32_t CurrentPlaylistPage();
// Runs the playlist dialog modally: 1 "Ouvrir" (entry set), 2 "Imprimer", else 0.
int32_t RunListePlanDlg(int32_t& entry);

// Zoom and pan.
void ViewCommand(int32_t code);
void ZoomCommand(int32_t code, int32_t x, int32_t y);

// Cells and phases.
void ShowCellPhase(int32_t code, int32_t flag);

// Dressing proposals.
void ReadHabillage(const char* name, int32_t length);

// Captured drawing and the screen refresh.
int32_t IsMetafileCaptureOn();
void BeginPlanDrag(int32_t x, int32_t y);
void EndPlanDrag(int32_t x, int32_t y);
int32_t DragPlanMetafile(int32_t x, int32_t y);
int32_t PlanDragActive();

// Transformations of the drawing layer; the drawing layer's real after its
// cursor-size word becomes 1.0 with ResetCursorScaleReal.
void SetFenetre(int32_t n, float xMin, float xMax, float yMin, float yMax);
void SetCloture(int32_t n, float xMin, float xMax, float yMin, float yMax);
void SetDecoupeMode(int32_t mode, float xMin, float yMin, float xMax, float yMax);
void SetTitreFenetre(const char* text, int32_t length);
void ResetCursorScaleReal();

// Page frame and re-centring.
void DrawCadrePage(float sheetWidth, float sheetHeight, float scale, int32_t paperFormat, int32_t titleBlockType,
                   int32_t planKind, int32_t studyNumber, int32_t frameColour, int32_t language);
void CenterPlanOnSheet(int32_t mode);

}  // namespace korvane
