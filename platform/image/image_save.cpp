// Writing pictures: PNG, JPEG, BMP and TIFF through GdkPixbuf, TGA by our own
// writer (GdkPixbuf reads TGA but does not write it).
#include "platform/image/image.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files/paths.h"
#include "platform/image/image_impl.h"

namespace plat {

namespace {

void PutLe16(std::string& out, uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// An uncompressed true-colour TGA: 24 bits (BGR) or 32 bits (BGRA, 8 alpha
// bits), rows from the bottom as the format's default origin has them.
std::string EncodeTga(const Image& image)
{
    const int32_t w = image.Width(), h = image.Height(), channels = image.Channels();
    std::string out;
    out.reserve(18 + static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels));
    const char header[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    out.append(header, sizeof header);
    PutLe16(out, static_cast<uint32_t>(w));
    PutLe16(out, static_cast<uint32_t>(h));
    out.push_back(static_cast<char>(channels * 8));
    out.push_back(static_cast<char>(channels == 4 ? 8 : 0));
    const uint8_t* pixels = image.Pixels();
    const size_t stride = image.RowStride();
    for (int32_t y = h - 1; y >= 0; --y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * stride;
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t* p = row + static_cast<size_t>(x) * static_cast<size_t>(channels);
            out.push_back(static_cast<char>(p[2]));
            out.push_back(static_cast<char>(p[1]));
            out.push_back(static_cast<char>(p[0]));
            if (channels == 4) out.push_back(static_cast<char>(p[3]));
        }
    }
    return out;
}

bool EncodeWithPixbuf(const Image& image, const char* type, std::string& out)
{
    gchar* buffer = nullptr;
    gsize size = 0;
    if (!gdk_pixbuf_save_to_buffer(image.GetImpl()->pixbuf, &buffer, &size, type, nullptr, nullptr))
        return false;
    out.assign(buffer, size);
    g_free(buffer);
    return true;
}

}  // namespace

bool Image::Save(std::string_view path, ImageFormat format) const
{
    // An empty picture: nothing to write, no system error to tell.
    errno = 0;
    if (IsEmpty()) return false;
    std::string bytes;
    bool encoded = true;
    switch (format) {
        case ImageFormat::Png:
            encoded = EncodeWithPixbuf(*this, "png", bytes);
            break;
        case ImageFormat::Jpeg:
            // JPEG has no alpha channel.
            encoded = EncodeWithPixbuf(HasAlpha() ? static_cast<const Image&>(WithoutAlpha()) : *this, "jpeg",
                                       bytes);
            break;
        case ImageFormat::Bmp:
            encoded = EncodeWithPixbuf(*this, "bmp", bytes);
            break;
        case ImageFormat::Tiff:
            encoded = EncodeWithPixbuf(*this, "tiff", bytes);
            break;
        case ImageFormat::Tga:
            bytes = EncodeTga(*this);
            break;
        default:
            encoded = false;
            break;
    }
    if (!encoded) {
        errno = 0;
        return false;
    }
    return WriteWholeFile(path, bytes);
}

}  // namespace plat
