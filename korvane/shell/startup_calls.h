// Routines of other modules that the start-up, the shutdown and the main
// window's procedure call, gathered while those modules are being built.
#pragma once

#include <cstdint>

#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/transformations.h"
#include "korvane/shell/bitmap_res.h"  // FreeBitmapRes
#include "korvane/shell/commons.h"
#include "korvane/shell/image_files.h"  // FreeImage
#include "korvane/shell/image_store.h"  // ClearImages
#include "platform/gdi/gdi.h"

namespace plat {
struct Window;
}

namespace korvane {

// Drawing layer and device layer (EnableMetafileCapture, GdiInit, GdiTerm,
// GetZoomPas and InitGraphics come from the drawing layer's headers).
void SetCursorSizeWord(int16_t count);

// Presentation.
int32_t ShowOptionsDialog();
void ClearPlaylist();

}  // namespace korvane
