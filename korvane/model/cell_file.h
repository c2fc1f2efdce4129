// Cell files: the structure of one cell of a study (walls, posts, slabs,
// openings, beams, stairs, concrete lines and their texts) under the study's
// "BETON" folder, read into the plan model before a view of a dressing proposal
// is shown. Two layouts: the binary one of plan files (header "BINAI...") and an
// older fixed-column one; a file whose header begins "TEXTE" is not read.
//
// Only the structure stays: elements coded "MUR...", "DAL...", "ESC...",
// "POTO", "OUVM", "OUVD", "POUT", "LBET", "LB3D" or "TFIL" and texts coded
// "TBET" or "TFIL", packed from number 1 in file order; the rest is dropped.
// Counts and lengths read from the file are checked before use; a damaged file
// keeps what was read whole before the damage.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvane {

// Reads cell file name(1:length): elements, texts and dimensions are replaced.
void ReadCellule(const char* name, int32_t length);
// The same over the bytes of a whole file.
void ReadCelluleBytes(std::string_view bytes);
// found = 1 when the cell file of (study, cell) exists (the 2-digit name, then
// the 3-digit one, each matched without regard to case) and was read; with the
// view-family filter word at 1, found = 1 without reading.
void FindCelluleFile(int32_t study, int32_t cell, int32_t& found);
// Folder mode: "<study folder>\BETON\" + the cell-file name of view v.
void ReadCelluleFromDossier(int32_t v);

// True for the element codes that a cell keeps.
bool IsCelluleElemCode(const char* code);

}  // namespace korvane
