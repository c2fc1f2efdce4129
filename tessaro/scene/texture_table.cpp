/*
 * Keeps the program-wide texture table and turns picture files into OpenGL textures through two
 * replaceable seams: the TextureGl pointer that makes and deletes names, and the image decoder for
 * formats other than TGA. LoadTexture is the entry point. A path containing ".tga" goes to the
 * general TGA decoder; any other goes to LoadImageTexture, which sends an upper-case TGA extension
 * to the strict uncompressed decoder. Until SetTextureGl installs a seam, pictures are still read,
 * but Make yields 0.
 */
#include "tessaro/scene/texture_table.h"

#include <algorithm>

#include "platform/files/paths.h"
#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/tga_file.h"

namespace tessaro {

TextureTableData gTextureTable;

namespace {

TextureGl* gTextureGl = nullptr;
ImageDecoder gImageDecoder = DefaultImageDecoder();

uint32_t Make(const Picture& picture, TextureFiltering filtering)
{
    // Without an installed seam the result is 0, which the table reads as no texture.
    return gTextureGl ? gTextureGl->MakeTexture(picture, filtering) : 0;
}

std::optional<Picture> ReadTgaWith(const std::string& path,
                                   std::optional<Picture> (*decode)(std::string_view))
{
    std::string bytes;
    if (!plat::ReadWholeFile(path, bytes)) return std::nullopt;
    return decode(bytes);
}

std::string LowerCase(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

int32_t TextureSlotForId(int32_t id)
{
    // Example: id 1250 gives slot 250 and id 2100 gives slot 600. The second range stops at 2500,
    // so its slots run from 500 to 999, the same slots that ids 1500 to 1999 reach.
    if (id >= 1000 && id < 2000) return id - 1000;
    if (id >= 2000 && id < 2000 + kTextureSlots - 500) return id - 1500;
    return -1;
}

void SetTextureGl(TextureGl* gl)
{
    gTextureGl = gl;
}

void SetImageDecoder(ImageDecoder decoder)
{
    gImageDecoder = std::move(decoder);
}

void TextureSizeFor(int32_t& width, int32_t& height)
{
    // Example: 256 x 192 is kept because both sides are multiples of 64, and 100 x 100 is kept
    // because it is a square of 128 or less.
    if (width % 64 == 0 && height % 64 == 0) return;
    if (width == height) {
        if (width > 128) width = height = 128;
        return;
    }
    // The multiplication is done in 64 bits, so no int32 side overflows when multiplied by 128.
    // Example: 300 x 200 gives 200 * 128 / 300 = 85, so 128 x 85; 1000 x 3 gives 0, which is
    // raised to 1.
    const int64_t longer = std::max(width, height);
    const int32_t shorter =
        static_cast<int32_t>(std::max<int64_t>(1, std::min(width, height) * int64_t{128} / longer));
    if (width > height) {
        width = 128;
        height = shorter;
    } else {
        height = 128;
        width = shorter;
    }
}

int32_t LoadTexture(int32_t& name, const std::string& path)
{
    if (path.empty()) return 0;
    // The old name is released before anything is read, so a failed load leaves 0 or -1 in name
    // rather than the previous texture.
    if (name > 0 && gTextureGl) gTextureGl->DeleteTexture(static_cast<uint32_t>(name));
    name = 0;
    if (path.find(".tga") != std::string::npos) {
        std::optional<Picture> picture = ReadTGAFile(path);
        if (!picture) return 0;
        name = static_cast<int32_t>(Make(*picture, TextureFiltering::Trilinear));
        return 1;
    }
    name = LoadImageTexture(path);
    return name == -1 ? 0 : 1;
}

std::optional<Picture> ReadTGAFile(const std::string& path)
{
    return ReadTgaWith(path, DecodeTga);
}

int32_t LoadImageTexture(const std::string& path)
{
    const size_t dot = path.rfind('.');
    // Only the text after the last dot is compared, and it is lower-cased, so "photo.JPG" counts
    // as jpeg. A path with no dot has no extension and is refused.
    const std::string extension = dot == std::string::npos ? std::string() : LowerCase(path.substr(dot + 1));
    if (extension == "tga") {
        const uint32_t name = LoadTGAMipmaps(path);
        return name == 0 ? -1 : static_cast<int32_t>(name);
    }
    std::string kind;
    if (extension == "bmp" || extension == "png" || extension == "gif") {
        kind = extension;
    } else if (extension == "jpg" || extension == "jpeg") {
        kind = "jpeg";
    } else if (extension == "tif" || extension == "tiff") {
        kind = "tiff";
    } else {
        return -1;
    }
    if (!gImageDecoder) return -1;
    // A declared size that is not positive is passed back unfitted, and the check after decoding
    // refuses it.
    auto fit = [](int32_t& width, int32_t& height) {
        if (width <= 0 || height <= 0) return;
        TextureSizeFor(width, height);
    };
    std::optional<Picture> picture = gImageDecoder(path, kind, fit);
    // The picture must match what Make is given: three channels, a positive size within the pixel
    // cap, and exactly width * height * 3 bytes.
    if (!picture || picture->channels != 3 || picture->width <= 0 || picture->height <= 0 ||
        int64_t{picture->width} * picture->height > kMaxTexturePixels ||
        picture->pixels.size() != size_t(picture->width) * size_t(picture->height) * 3) {
        return -1;
    }
    const uint32_t name = Make(*picture, TextureFiltering::LinearClamped);
    return name == 0 ? -1 : static_cast<int32_t>(name);
}

uint32_t LoadTGAMipmaps(const std::string& path)
{
    std::optional<Picture> picture = ReadTgaWith(path, DecodeTgaUncompressed);
    return picture ? Make(*picture, TextureFiltering::Trilinear) : 0;
}

int32_t FindTextureByPath(const std::string& path)
{
    const std::string folder = TextureFolder();
    for (int32_t slot = 0; slot < kTextureSlots; ++slot) {
        if (path == folder + gTextureTable.paths[slot]) return 1000 + slot;
    }
    return -1;
}

void DeleteAllTextures()
{
    auto drop = [](int32_t& name) {
        // Names of 0 or -1 are never passed to DeleteTexture, and every entry is zeroed even
        // without a seam.
        if (name > 0 && gTextureGl) gTextureGl->DeleteTexture(static_cast<uint32_t>(name));
        name = 0;
    };
    for (int32_t& name : gTextureTable.names) drop(name);
    for (int32_t& name : gTextureTable.sky) drop(name);
}

}  // namespace tessaro
