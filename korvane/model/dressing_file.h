// The dressing file reader: a dressing proposal (".HAB") read on top of the plan
// on show. Its elements, texts and dimensions are appended after the plan's own,
// hidden (status raised by 100) until a view shows them; its blocks, packages,
// pictures and the views' cell, phase, placement and title data replace the
// plan's. Two layouts: the tagged byte stream ("HABI1", or "HABE1" with one
// byte before each object record) and an older fixed-column one.
//
// What a dressing leaves in the model, for the view commands and the generators:
// - CurrentCalque: the view count V (1..200) and, per view, cell, phase, title
//   lines, title-block option word and (folder mode) the cell-file name;
// - VueTable: per view, origin, scale, paper format and redraw word;
// - ColisTable: P packages (1..500), each with its block (a block of this file,
//   or 0), per-view presence flag, variant word and placement (X, Y, angle in
//   radians), generated flag and 20-character text;
// - BlocTable: B blocks (1..2,000); each member is (kind, number) with kind 1 an
//   element, 2 a text, 3 a dimension (numbers of the model's tables, as read),
//   4 a nested block of this file; nesting never forms a cycle. Per view:
//   plane 1 the visibility flag, planes 2..11 the ten further words, plane 12
//   the last word, and the four placement words (BlocTable::extra);
// - gDressingSettings and the homes of its words; CompositionTable.
//
// Every count is checked against its table's capacity and the bytes or lines
// left before it is used. On a read error one message names the file and the
// cause, and the counts are those of the whole objects read.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvane {

// A reading that fails says so in one box naming the file and the cause.
inline constexpr char kDressingReadError[] = "Une erreur est survenue lors de la lecture";

void ReadHabillage(const char* name, int32_t length);
// The tagged layout of file name(1:length); ok 1 after a complete read.
void ReadHabillageTags(const char* name, int32_t length, int32_t& ok);

// The same readers over the bytes of a whole file (ok as above).
void ReadHabillageBytes(std::string_view bytes);
void ReadHabillageTagsBytes(std::string_view bytes, int32_t& ok);
void ReadHabillageOldBytes(std::string_view bytes, int32_t& ok);

// The size of the settings group of the tagged layout that a file uses: the 42
// bytes of its fields, or 46 with a further word after them (see the reader).
int32_t HabillageSettingsBytes(std::string_view bytes);

// What the reader does when a file cannot be shown (an unknown signature, a
// folder-mode mismatch): start a new empty drawing, the shell's NewDrawing, a
// seam that InstallKorvaneSeams fills. Returns the routine replaced.
using NewDrawingRoutine = void (*)();
NewDrawingRoutine SetHabillageNewDrawing(NewDrawingRoutine newDrawing);

}  // namespace korvane
