// FreeType glyphs compiled into glBitmap display lists.
#include "platform/gl/bitmap_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/fonts.h"

namespace plat {

namespace {

// The Unicode character of a code-page byte; 0 when the code page leaves it undefined.
uint32_t CharacterOf(uint8_t code, CodePage codePage)
{
    // The byte goes through ToUtf8 for the code page, and the UTF-8 that comes back is decoded by
    // hand; the number of bytes it has picks the branch below.
    const char byte = static_cast<char>(code);
    const std::string utf8 = ToUtf8(std::string_view(&byte, 1), codePage);
    const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
    uint32_t c = 0;
    // One byte is taken as it is, and two or three bytes follow the UTF-8 bit layout; for example,
    // C3 A9 gives ((0xC3 & 0x1F) << 6) | (0xA9 & 0x3F) = 0xE9. An empty or longer result leaves c
    // at 0, which gives no glyph.
    if (utf8.size() == 1) {
        c = u[0];
    } else if (utf8.size() == 2) {
        c = ((u[0] & 0x1Fu) << 6) | (u[1] & 0x3Fu);
    } else if (utf8.size() == 3) {
        c = ((u[0] & 0x0Fu) << 12) | ((u[1] & 0x3Fu) << 6) | (u[2] & 0x3Fu);
    }
    // U+FFFD, the replacement character, counts as undefined, so that code compiles an empty list.
    return c == 0xFFFD ? 0 : c;
}

// One glyph as a glBitmap call in the list being compiled.
void CompileGlyph(FT_Face face, uint32_t character)
{
    if (character < 0x20) return;  // control codes draw nothing
    const FT_UInt index = FT_Get_Char_Index(face, character);
    // Index 0 means the face has no glyph for the character, so nothing is drawn for it instead of
    // a missing-glyph box.
    if (index == 0) return;
    // A monochrome render gives one bit a pixel, which is the form glBitmap reads. When loading
    // fails, the list is left empty.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int32_t width = static_cast<int32_t>(bitmap.width);
    const int32_t rows = static_cast<int32_t>(bitmap.rows);
    // Each row is packed into whole bytes with no padding, to match GL_UNPACK_ALIGNMENT 1 set by
    // the caller; for example, a glyph 10 pixels wide takes (10 + 7) / 8 = 2 bytes a row.
    const int32_t rowBytes = (width + 7) / 8;
    // glBitmap takes rows from the bottom up, bits from the most significant.
    std::vector<GLubyte> bits(static_cast<size_t>(rowBytes) * static_cast<size_t>(std::max(rows, 1)), 0);
    // With any other pixel mode the bits stay zero, so the glyph draws nothing but still moves the
    // raster position on. At least one row is allocated so that bits.data() has storage even for a
    // glyph with no rows.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO && bitmap.buffer) {
        // A negative pitch means FreeType's rows already run bottom up. The absolute pitch is the
        // byte distance between rows and can be larger than rowBytes, so only rowBytes of each row
        // are copied.
        const int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
        for (int32_t y = 0; y < rows; ++y) {
            const int32_t sourceRow = bitmap.pitch < 0 ? y : rows - 1 - y;  // y counts from the bottom
            const unsigned char* source = bitmap.buffer + static_cast<size_t>(sourceRow) * pitch;
            std::copy(source, source + rowBytes, bits.begin() + static_cast<size_t>(y) * rowBytes);
        }
    }
    // The advance is in 26.6 fixed point; for example, 640 / 64 moves 10 pixels.
    const float xMove = static_cast<float>(slot->advance.x) / 64.0f;
    // glBitmap places the bitmap's origin at the raster position minus (xorig, yorig). With rows
    // 12 and bitmap_top 10, yorig is 2, so the glyph reaches 2 rows below the baseline and 10 rows
    // above it.
    glBitmap(width, rows, static_cast<GLfloat>(-slot->bitmap_left),
             static_cast<GLfloat>(rows - slot->bitmap_top), xMove, 0.0f, bits.data());
}

}  // namespace

bool BuildBitmapFontLists(GLuint base, int32_t first, int32_t count, const BitmapFontSpec& spec)
{
    // glGenLists returns 0 when it fails. Every refusal here comes before any GL call, so the
    // lists stay as they were.
    if (base == 0 || count <= 0 || spec.cellHeight <= 0) return false;
    const std::string file = FontFilePath(spec.face, false, spec.bold);
    if (file.empty()) return false;
    FT_Library library = nullptr;
    // The FreeType library is started and ended within this call, so nothing outlives it.
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face face = nullptr;
    bool ok = FT_New_Face(library, file.c_str(), 0, &face) == 0;
    if (ok) {
        // A Windows font of positive height h has a cell (ascent + descent) of h pixels.
        FT_Size_RequestRec request{};
        request.type = FT_SIZE_REQUEST_TYPE_CELL;
        // The height is in 26.6 units, so cellHeight 20 asks for 1280. The zeroed width stands for
        // the same size as the height.
        request.height = static_cast<FT_Long>(spec.cellHeight) * 64;
        ok = FT_Request_Size(face, &request) == 0;
    }
    if (ok) {
        // glBitmap takes its bytes under the unpack state at compile time. That state is saved,
        // set to tightly packed rows read from the most significant bit, and restored at
        // glPopClientAttrib whatever the caller had.
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
        glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
        // Every list in the range is recompiled. A code outside 0..255 still gets an empty list.
        for (int32_t i = 0; i < count; ++i) {
            const int32_t code = first + i;
            glNewList(base + static_cast<GLuint>(code), GL_COMPILE);
            if (code >= 0 && code <= 255)
                CompileGlyph(face, CharacterOf(static_cast<uint8_t>(code), spec.codePage));
            glEndList();
        }
        glPopClientAttrib();
    }
    // face is null when FT_New_Face failed, so only a loaded face is freed.
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}

}  // namespace plat
