// The page frame and the title blocks: DrawCadrePage (plan_drawing.h) chooses,
// by the plan's title-block kind and paper format, a plain frame, the
// page-format symbol, a title-block layout or the format box. The layouts write
// through the drawing layer in the output mode current (screen, printer, DXF).
#pragma once

#include <cstdint>

namespace korvane {

// The page-format symbol of the paper format with the three frames of kind -3.
void DrawCadreFormat();
// The three frames of the page-format drawing (also those of the A4 block).
void DrawCadreFormatFrames();

// The logo of the title-block fields, and its variant (the same file when the
// logo path ends in a three-letter extension, else the path followed by "2").
void DrawLogo(float& x, float& y, float& factor);
void DrawLogoVariante(float& x, float& y, float& factor);
// Nothing in the viewer chooses a logo: the hook answers no name.
void ChooseLogo();
// A frame of two outlines along the sheet's edges, open at the lower left,
// with the two built-in logos filled there (W, H the sheet size in world units).
void DrawCartoucheLogos(float width, float height, float scale);

// Band title blocks: mode 10 whole, mode 5 frames and logo only.
void DrawCartoucheA3(int32_t& planType, int32_t study, int32_t proposalFlag, int32_t mode, int32_t language);
void DrawCartoucheA4(int32_t& planType, int32_t study, int32_t proposalFlag, int32_t mode, int32_t language);
void DrawCartoucheA2(int32_t& planType, int32_t study, int32_t mode, int32_t language);
void DrawCartoucheA4V(int32_t study, int32_t language);
void DrawCartoucheBasPage();

// Corner title blocks.
void DrawCartoucheMulti(float width, float height, int32_t cell, float scale);
void DrawCartoucheSite(float width, float height, int32_t cell, float scale);
void DrawCartoucheStandard(float width, float height, float scale);
// Writes count characters at (x, y) with the size and angle given (world
// units, radians) and underlines (mode 1) or frames (mode 2) them.
void WriteLabelCartouche(float x, float y, const char* text, int32_t width, int32_t count, float height,
                         float charWidth, float angle, int32_t mode);

}  // namespace korvane
