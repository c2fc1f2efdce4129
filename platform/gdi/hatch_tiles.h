// The pattern bitmaps of the fills: tiles named "B" + the fill code ("B%02u"
// below 2000, "B%04u" from 2000), read once from the program's resources as PNG
// (through the imaging layer) and kept for the whole run. A code without a tile
// answers null.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace plat {

// The resource folder of the tiles, e.g. "/korvane/hatch/" (set by the program).
void GdiSetBitmapResourcePrefix(const std::string& prefix);

// The tile's name for a fill code.
std::string HatchTileName(int32_t code);

// The tile of a fill code (borrowed; null when the resource does not exist).
cairo_surface_t* HatchTile(int32_t code);

}  // namespace plat
