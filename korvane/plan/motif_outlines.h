// What the plan drawing lends the motif reader of the drawing layer: the drawn
// outline of a motif element and the reader of motif files in the symbol layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "korvane/graphics/pattern_hatching.h"

namespace korvane {

// The outline of a motif element's vertex list: the vertices with their own
// kinds when the list has no curve, else the walk of its curves as chords at
// the plan's arc step.
void GetMotifElemOutline(const MotifElem& elem, std::vector<float>& x, std::vector<float>& y,
                         std::vector<int32_t>& kind);

// A motif file of the symbol layout: false when its first line is no symbol
// header; otherwise the line, dimension and group records give the motif's
// points (texts are read past), value1 and value2 are the counts line's two
// reals, and ok is 1 once the counts line was read. Every record is read into
// storage of the reader's own, never into the plan's tables.
bool ReadMotifSymbolLayout(const std::string& path, MotifPoints& motif, float& value1, float& value2,
                           int32_t& ok);

}  // namespace korvane
