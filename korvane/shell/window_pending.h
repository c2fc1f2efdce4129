// Routines of other modules that the main window's commands, the plan lists and
// the sheet routines call, declared under their final names while those
// modules are being built; their temporary bodies are in window_pending.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "korvane/graphics/printer_setup.h"
#include "korvane/graphics/printing.h"
#include "korvane/model/pending.h"  // GdiMessage
#include "korvane/shell/dxf_export.h"
#include "korvane/shell/pending.h"  // PreparePrinter, the drawing layer, the plan drawing

namespace korvane {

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

}  // namespace korvane
