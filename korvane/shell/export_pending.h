// Routines that the DXF export driver calls and that another part of the
// program is building: the plan list. Each is declared under the
// name it will have; its temporary body lives in export_pending.cpp and goes
// away when the real one lands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

// Drawing layer: the DXF layer and colour of the following entities.
void SetDxfCalqueCouleur(const char* layer, int32_t colour);

// Plan drawing: the page frame and title block, and the plan's objects.
void DrawCadrePage(float sheetWidth, float sheetHeight, float scale, int32_t paperFormat,
                   int32_t titleBlockType, int32_t planKind, int32_t studyNumber, int32_t frameColour,
                   int32_t language);
void DrawPlanObjets(int32_t kind, int32_t index);

// The plan list: opens entry n (from 0; -1 the selection), the selection (-1
// when none), the part of a path after its last separator without extension.
void OpenListEntry(int32_t n);
int32_t ListSelection();
void BaseName(std::string_view path, std::string& name);
// The plan list's entry count, its mode ('P' plans, 'H' cells and phases) and
// the file of the plan on show (fields of the plan list's FileList).
int32_t PlanListEntryCount();
char PlanListMode();
std::string PlanListCurrentFile();

}  // namespace korvane
