// TGA pictures for textures: the general reader (uncompressed and run-length
// encoded true colour at 16, 24 and 32 bits) and the strict reader of
// uncompressed 24- and 32-bit files that the upper-case ".TGA" route takes.
// Both give red-green-blue(-alpha) pixels with the rows in file order.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "tessaro/scene/scene_gl.h"

namespace tessaro {

// The largest picture a texture is made of (width x height); larger ones are refused.
constexpr int64_t kMaxTexturePixels = 4096 * 4096;

// Types 2 (uncompressed) and 10 (run-length encoded); 16-bit pixels give three
// channels with each 5-bit channel shifted up (low bits 0). Nothing for any other
// type or depth, a size of 0 or above the cap, or data that ends early or runs
// past the image.
std::optional<Picture> DecodeTga(std::string_view bytes);

// Only files whose first 12 bytes are those of an uncompressed true-colour file
// without identifier, colour map or origin, at 24 or 32 bits.
std::optional<Picture> DecodeTgaUncompressed(std::string_view bytes);

}  // namespace tessaro
