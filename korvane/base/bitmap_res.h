// The current resource bitmap: one bitmap of the program's resources (the
// pattern tiles "B" + code among them) loaded by name, drawn at its own size or
// stretched on the current output device context, and freed.
#pragma once

#include <cstdint>

namespace korvane {

// Frees the current bitmap, then loads the bitmap of that name (the first
// length characters); its size is 0 x 0 when the program has no such bitmap.
void LoadBitmapRes(const char* name, int32_t length);
// The same, answering loaded 1 when the bitmap exists, else 0.
void LoadBitmapResOk(const char* name, int32_t length, int32_t& loaded);
void FreeBitmapRes();
// Size in pixels of the current bitmap.
void GetBitmapResSize(int32_t& width, int32_t& height);
// The bitmap stretched into the device box (x, y) - (x + width, y + height),
// upright in the upward y axis; at its own size from (x, y). Nothing when none
// is loaded.
void StretchBitmapRes(int32_t x, int32_t y, int32_t width, int32_t height);
void DrawBitmapRes(int32_t x, int32_t y);

}  // namespace korvane
