// Bitmap fonts for OpenGL texts, as display lists of glBitmap glyphs: list
// base + c draws the glyph of character code c at the raster position and moves
// the raster position on by the glyph's advance, so that glCallLists with the
// bytes of a text writes it. Glyphs are rendered by FreeType from the font file
// that fontconfig gives for a Windows face (Arial is Liberation Sans), one bit a
// pixel; codes are characters of a Windows code page.
#pragma once

#include <cstdint>

#include "platform/files/codepage.h"
#include "platform/gl/gl_api.h"

namespace plat {

struct BitmapFontSpec {
    const char* face = "Arial";
    bool bold = false;
    // Height of the character cell (ascent plus descent) in pixels, as a Windows
    // logical font of that positive height asks.
    int32_t cellHeight = 20;
    CodePage codePage = CodePage::Cp1252;
};

// Compiles the lists base + first .. base + first + count - 1 (they must have
// been reserved with glGenLists) in the current context. A code the code page
// leaves undefined, or the font lacks, compiles an empty list. False when the
// font cannot be loaded (the lists are then left as they were).
bool BuildBitmapFontLists(GLuint base, int32_t first, int32_t count, const BitmapFontSpec& spec);

}  // namespace plat
