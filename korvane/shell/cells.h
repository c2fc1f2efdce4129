// Cells, phases and views of a study's plan: showing one view of a dressing
// proposal means reading the cell's structure, reading the proposal again,
// placing the structure at the view's origin, showing it in its state at the
// view's phase (later parts hidden or drawn differently), and un-hiding the
// equipment, texts, dimensions and pictures of the view.
#pragma once

#include <cstdint>
#include <string>

namespace korvane {

// Makes the proposal at path the one whose views are shown: the plan identity's
// file name takes its text, and every view reads the file again. exact: the
// file system gave the path (the proposal chooser's answer), so every view
// reads that very file, or tells it missing once it has gone, never another
// whose name differs from it only in case or in the spelling of its letters;
// else (a name built from the proposal's number, or stored in a playlist) it
// is looked up as every stored name is.
void TakeProposalFile(const std::string& path, bool exact);

// code 0: the first view of the proposal; 3: the view of the requested cell and
// phase of VueTable; in folder mode 1000 + v: view v. keepZoom not 0 keeps the
// zoom window when the new view has the scale, format and cell of the one on show.
// False only when a view was asked of a proposal whose file is missing: "Ce
// fichier n existe pas" names it, and the sheet is left empty (the proposal's
// views stay listed, to be asked again).
bool ShowCellPhase(int32_t code, int32_t keepZoom);
// New-plan state: the three cell words 0.
void ResetCellState();
// The objects of view v shown again (hidden ones of the view that belong to no
// block), the structure's texts placed at the view's origin from the
// structure's lower-left corner (xmin, ymin).
void ShowVueObjets(int32_t v, float xmin, float ymin);
// Asks the cell number (this viewer has no answer to give: found = 0).
void AskCellule(int32_t& found);
// Titles the view on show: a new text "PHASE" and the view's phase ("NPHA"),
// 20 mm (27 mm on paper format 3) in from the sheet's lower-right corner.
void DrawPhaseTitle();

// The three words of the cell state: the phase shown, and the cell and study of
// the cell file last read for a view.
struct CellState {
    int32_t phase;
    int32_t cell;
    int32_t study;
};
extern CellState gCellState;

}  // namespace korvane
