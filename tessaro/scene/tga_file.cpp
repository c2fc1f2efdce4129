/*
 * Decodes TGA bytes held in memory into Picture values for the texture loaders. Both decoders read
 * the fixed 18-byte header, check the size through SizeAllowed, and prove the data is long enough
 * before allocating pixels. PutPixel then converts each stored pixel, in blue-green-red order or
 * as a packed 16-bit value, into red-green-blue with alpha where present. DecodeTga also skips the
 * identifier and colour map and expands run-length packets. DecodeTgaUncompressed accepts only one
 * exact 12-byte header prefix.
 */
#include "tessaro/scene/tga_file.h"

#include <cstring>

namespace tessaro {
namespace {

constexpr int kHeaderBytes = 18;

bool SizeAllowed(int64_t width, int64_t height)
{
    // The product is computed in 64 bits because the 16-bit header fields reach 65535, and its
    // square is beyond int32.
    return width > 0 && height > 0 && width * height <= kMaxTexturePixels;
}

// One stored pixel (bytes blue, green, red[, alpha], or a 16-bit value) to the
// picture's channels.
void PutPixel(const uint8_t* in, int bytesPerPixel, uint8_t* out)
{
    if (bytesPerPixel == 2) {
        // Red sits in bits 10-14, green in 5-9 and blue in 0-4, and each is moved to the top of
        // its byte. Example: 0x7FFF gives 0xF8, 0xF8, 0xF8, and bit 15 is dropped.
        const uint32_t v = static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8);
        out[0] = static_cast<uint8_t>((v >> 7) & 0xF8);
        out[1] = static_cast<uint8_t>((v >> 2) & 0xF8);
        out[2] = static_cast<uint8_t>((v << 3) & 0xFF);
        return;
    }
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
    if (bytesPerPixel == 4) out[3] = in[3];
}

}  // namespace

std::optional<Picture> DecodeTga(std::string_view bytes)
{
    if (bytes.size() < kHeaderBytes) return std::nullopt;
    const auto* h = reinterpret_cast<const uint8_t*>(bytes.data());
    const int idLength = h[0];
    const int mapType = h[1];
    const int type = h[2];
    const int mapEntries = h[5] | (h[6] << 8);
    const int mapEntryBits = h[7];
    const int width = h[12] | (h[13] << 8);
    const int height = h[14] | (h[15] << 8);
    const int bits = h[16];
    if (type != 2 && type != 10) return std::nullopt;
    if (bits != 16 && bits != 24 && bits != 32) return std::nullopt;
    if (!SizeAllowed(width, height)) return std::nullopt;
    const int bytesPerPixel = bits / 8;

    size_t pos = kHeaderBytes + static_cast<size_t>(idLength);
    // Each colour-map entry takes whole bytes, so 256 entries of 24 bits skip 768 bytes.
    if (mapType == 1) pos += static_cast<size_t>(mapEntries) * ((mapEntryBits + 7) / 8);
    if (pos > bytes.size()) return std::nullopt;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data()) + pos;
    const size_t left = bytes.size() - pos;

    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The pixels must fit the data left before any is allocated: as stored, or at
    // best one packet of a header and one pixel for every 128 pixels.
    const size_t leastData =
        type == 2 ? pixelCount * bytesPerPixel : (pixelCount + 127) / 128 * (1 + bytesPerPixel);
    if (left < leastData) return std::nullopt;

    Picture picture;
    picture.width = width;
    picture.height = height;
    // Only 32-bit files get a fourth channel, and PutPixel writes exactly that many bytes for each
    // pixel.
    picture.channels = bits == 32 ? 4 : 3;
    picture.pixels.resize(pixelCount * static_cast<size_t>(picture.channels));
    uint8_t* out = picture.pixels.data();
    const size_t channels = static_cast<size_t>(picture.channels);

    if (type == 2) {
        for (size_t i = 0; i < pixelCount; ++i)
            PutPixel(data + i * bytesPerPixel, bytesPerPixel, out + i * channels);
        return picture;
    }

    size_t in = 0;
    size_t written = 0;
    while (written < pixelCount) {
        if (in >= left) return std::nullopt;
        const int header = data[in++];
        const bool repeat = (header & 0x80) != 0;
        // Example: header 0x83 is a run of 4 copies of one pixel, and header 0x03 is 4 literal
        // pixels. Either kind covers 1 to 128 pixels.
        const size_t count = repeat ? static_cast<size_t>(header - 127) : static_cast<size_t>(header + 1);
        if (count > pixelCount - written) return std::nullopt;  // a run past the image
        const size_t need = repeat ? static_cast<size_t>(bytesPerPixel) : count * bytesPerPixel;
        // A run stores its pixel once, so it needs only one pixel's bytes; a literal packet needs
        // bytes for all of its pixels.
        if (left - in < need) return std::nullopt;
        for (size_t k = 0; k < count; ++k) {
            const uint8_t* src = data + in + (repeat ? 0 : k * bytesPerPixel);
            PutPixel(src, bytesPerPixel, out + (written + k) * channels);
        }
        in += need;
        written += count;
    }
    return picture;
}

std::optional<Picture> DecodeTgaUncompressed(std::string_view bytes)
{
    static const uint8_t kExpected[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kExpected, sizeof kExpected) != 0) {
        return std::nullopt;
    }
    const auto* h = reinterpret_cast<const uint8_t*>(bytes.data());
    const int width = h[12] | (h[13] << 8);
    const int height = h[14] | (h[15] << 8);
    const int bits = h[16];
    if (bits != 24 && bits != 32) return std::nullopt;
    if (!SizeAllowed(width, height)) return std::nullopt;
    const int bytesPerPixel = bits / 8;
    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Dividing the data left, instead of multiplying pixelCount, cannot overflow. The size is at
    // least 18 here, so the subtraction cannot wrap.
    if ((bytes.size() - kHeaderBytes) / bytesPerPixel < pixelCount) return std::nullopt;

    Picture picture;
    picture.width = width;
    picture.height = height;
    // Since only 24 or 32 bits pass, bytes per pixel equals the number of channels PutPixel
    // writes.
    picture.channels = bytesPerPixel;
    picture.pixels.resize(pixelCount * bytesPerPixel);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data()) + kHeaderBytes;
    for (size_t i = 0; i < pixelCount; ++i) {
        PutPixel(data + i * bytesPerPixel, bytesPerPixel, picture.pixels.data() + i * bytesPerPixel);
    }
    return picture;
}

}  // namespace tessaro
