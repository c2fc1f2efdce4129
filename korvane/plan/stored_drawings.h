// Stored drawings: files of lines, texts, dimensions and groups in the symbol
// file layout, placed at a point with a factor, added to the plan and drawn;
// and the extents of a motif file.
#pragma once

#include <cstdint>

namespace korvane {

// 1 keeps ReadDessinFile from drawing the dimensions it adds (they are still
// placed and stored); InsertDessin clears it before and after its reading.
extern int32_t gCotesDessinSupprimees;

// Reads the stored drawing of the first length characters of name, places it
// at (x0, y0) with factor (symbol millimetres times the plan's scale), adds its
// objects to the plan (in a new block when it has no groups and fewer than
// 1,000 objects) and draws each, its dimensions in their plain form. A missing
// or unrecognised file adds nothing.
void ReadDessinFile(const char* name, int32_t length, float x0, float y0, float factor);
// Draws a stored drawing without keeping it: the plan's counts and dimension
// settings are as before afterwards.
void InsertDessin(const char* name, int32_t length, float x0, float y0, float factor);
// The extents of a motif file's points and the offsets of its reference point
// from (xmin, ymin); ok 1 when the motif was read.
void GetMotifExtents(const char* name, int32_t length, float& xmin, float& xmax, float& ymin, float& ymax,
                     float& dx, float& dy, int32_t& ok);

}  // namespace korvane
