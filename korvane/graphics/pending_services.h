// Services that the drawing layer calls and that other parts of the program
// provide: the page-format routine, the text zones and the pictures placed in
// plans (from their own headers), the model's point rotation and pi. Their
// temporary bodies are in pending_stubs.cpp until those parts are in place.
#pragma once

#include <cstdint>

#include "korvane/model/elem_geometry.h"
#include "korvane/model/numbers.h"
#include "korvane/shell/bitmap_res.h"   // LoadBitmapResOk, DrawBitmapRes
#include "korvane/shell/image_files.h"  // DrawImageFile
#include "korvane/shell/image_store.h"
#include "korvane/shell/paper_format.h"     // SetFormat
#include "korvane/shell/zone_texte_draw.h"  // DrawZonesTexte

namespace korvane {

// A message box with a text of n characters followed by an integer.
void ShowMessageEntier(const char* text, int32_t n, int32_t value);

}  // namespace korvane
