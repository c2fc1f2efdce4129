// The textures of Tessaro: the program-wide table of 1,000 slots (an OpenGL
// texture name and the picture's path each) with the six sky-box names, the
// mapping from the texture ids of polygons to slots, and the loaders that turn
// picture files into textures.
//
// Slot 0 is the floor, slots 1 to 299 the numbered textures of the texture folder
// (slot 6 the model's custom texture), slots 300 to 999 the textures of library
// models. Textures are made through the TextureGl seam that the application
// installs with its OpenGL context; without one, pictures are read and checked
// but no texture is made.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tessaro/scene/scene_gl.h"

namespace tessaro {

constexpr int32_t kTextureSlots = 1000;
constexpr int32_t kCustomTextureSlot = 6;
constexpr int32_t kFirstModelTextureSlot = 300;
constexpr int32_t kCustomTextureId = 1006;
constexpr int32_t kBillboardTextureId = 1003;
constexpr size_t kTexturePathMax = 255;

struct TextureTableData {
    int32_t names[kTextureSlots] = {};  // 0 or -1: no texture
    std::string paths[kTextureSlots];
    int32_t sky[6] = {};  // left, front, right, back, up, down
};

extern TextureTableData gTextureTable;

// The slot of a polygon's texture id: ids 1000 to 1999 use slot id - 1000, ids
// 2000 to 2499 slot id - 1500; any other id names no slot (-1).
int32_t TextureSlotForId(int32_t id);

void SetTextureGl(TextureGl* gl);

// Decodes a picture file through the imaging layer: kind is "bmp", "jpeg", "png",
// "gif" or "tiff"; fit receives the size the picture declares, before its
// pixels are decoded, and sets the size to make (the picture is decoded no
// larger); the result has 3 channels red-green-blue at that size, rows bottom-up.
using ImageDecoder = std::function<std::optional<Picture>(
    const std::string& path, const std::string& kind, const std::function<void(int32_t&, int32_t&)>& fit)>;
void SetImageDecoder(ImageDecoder decoder);
// The decoder over the imaging layer (platform/image), installed at start.
ImageDecoder DefaultImageDecoder();

// The size a texture is made at from a picture of width x height: kept when both
// are multiples of 64; a square picture wider than 128 becomes 128 x 128; any
// other picture that is not square gets 128 on its longer side and the other
// side in proportion, truncated (never below 1).
void TextureSizeFor(int32_t& width, int32_t& height);

// Loads the picture at path into a new texture whose name goes into name (the
// name it held before is deleted). 1 when a texture was made, else 0. A path
// containing ".tga" is read by ReadTGAFile; any other goes through
// LoadImageTexture (name -1 when that fails).
int32_t LoadTexture(int32_t& name, const std::string& path);

// The TGA reader: types 2 and 10 at 16, 24 or 32 bits (see DecodeTga).
std::optional<Picture> ReadTGAFile(const std::string& path);

// Pictures through the imaging layer, and ".tga" in any other case than lower
// through LoadTGAMipmaps. A new texture name, or -1.
int32_t LoadImageTexture(const std::string& path);

// Uncompressed 24- and 32-bit TGA files; a new texture name, or 0.
uint32_t LoadTGAMipmaps(const std::string& path);

// The texture id (1000 + slot) of the first slot whose path, after the texture
// folder, is exactly path; -1 when none.
int32_t FindTextureByPath(const std::string& path);

// Deletes every texture of the table and of the sky box (names become 0).
void DeleteAllTextures();

}  // namespace tessaro
