// Services that the drawing layer calls and that other parts of the program
// provide: the page-format routine and the text zones (from their own headers),
// the pictures placed in plans, the model's point rotation and pi. Their
// temporary bodies are in pending_stubs.cpp until those parts are in place.
#pragma once

#include <cstdint>

#include "korvane/model/elem_geometry.h"
#include "korvane/model/numbers.h"
#include "korvane/shell/image_store.h"
#include "korvane/shell/paper_format.h"     // SetFormat
#include "korvane/shell/zone_texte_draw.h"  // DrawZonesTexte

namespace korvane {

// A message box with a text of n characters followed by an integer.
void ShowMessageEntier(const char* text, int32_t n, int32_t value);

// Pictures placed in plans: the drawing of a picture file into a device box and
// the resource bitmaps (the picture store is korvane/shell/image_store.h).
void DrawImageFile(const char* name, int32_t length, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t& loaded);
void LoadBitmapResOk(const char* name, int32_t length, int32_t& loaded);
void DrawBitmapRes(int32_t x, int32_t y);

}  // namespace korvane
