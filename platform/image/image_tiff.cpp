// TIFF pictures read with libtiff: its first picture, whatever its layout
// (strips or tiles, any compression libtiff reads, grey, palette, RGB, YCbCr,
// inks, with or without alpha), turned into RGBA by libtiff's own reader.
// The data were found able to fill the picture before (image_data_bounds.cpp).
#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/image/image_impl.h"
#include "platform/image/tiff_memory.h"

namespace plat {

namespace {

tmsize_t TiffRead(thandle_t handle, void* out, tmsize_t n)
{
    auto& t = *static_cast<TiffBytes*>(handle);
    const uint64_t count = t.at < t.size ? std::min<uint64_t>(static_cast<uint64_t>(n), t.size - t.at) : 0;
    std::memcpy(out, t.data + t.at, count);
    t.at += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t TiffWrite(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t TiffSeek(thandle_t handle, toff_t offset, int whence)
{
    auto& t = *static_cast<TiffBytes*>(handle);
    const uint64_t from = whence == SEEK_CUR ? t.at : whence == SEEK_END ? t.size : 0;
    t.at = from + offset;
    return t.at;
}

int TiffClose(thandle_t)
{
    return 0;
}

toff_t TiffSize(thandle_t handle)
{
    return static_cast<TiffBytes*>(handle)->size;
}

// The bytes are handed to libtiff as a file mapped in memory, which it reads
// its strips and tiles from in place (it never writes a file opened to read).
// Read in pieces instead, libtiff 4.5 refuses uncompressed tiles.
int TiffMap(thandle_t handle, void** base, toff_t* size)
{
    auto& t = *static_cast<TiffBytes*>(handle);
    *base = const_cast<uint8_t*>(t.data);
    *size = t.size;
    return 1;
}

void TiffUnmap(thandle_t, void*, toff_t) {}

int TiffQuiet(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// The most libtiff may allocate at once: a strip of the largest picture
// within the pixel limit, at 16 bits a sample with alpha.
constexpr tmsize_t kTiffMostAllocation = static_cast<tmsize_t>(kImageMaxPixels * 8);

// The colours libtiff gives premultiplied by their alpha, brought back.
void Unpremultiply(uint8_t* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        uint8_t* p = pixels + 4 * i;
        const unsigned a = p[3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::min(255u, (p[c] * 255u + a / 2) / a));
    }
}

}  // namespace

TIFF* OpenTiff(TiffBytes& bytes)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, TiffQuiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, TiffQuiet, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kTiffMostAllocation);
    TIFF* tif = TIFFClientOpenExt("picture", "r", &bytes, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize,
                                  TiffMap, TiffUnmap, options);
    TIFFOpenOptionsFree(options);
    return tif;
}

GdkPixbuf* DecodeTiff(const uint8_t* data, size_t size, const ImageBoundFor& boundFor)
{
    TiffBytes bytes{data, size};
    TIFF* tif = OpenTiff(bytes);
    if (!tif) return nullptr;
    uint32_t width = 0, height = 0;
    uint16_t extraCount = 0;
    uint16_t* extra = nullptr;
    char message[1024];
    GdkPixbuf* pixbuf = nullptr;
    if (TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) == 1 &&
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) == 1 && ImageSizeAllowed(width, height) &&
        TIFFRGBAImageOK(tif, message) && boundFor(static_cast<int32_t>(width), static_cast<int32_t>(height)))
        pixbuf =
            gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(width), static_cast<int>(height));
    // libtiff's reader writes packed pixels, red in the lowest byte, rows
    // side by side: a pixbuf's rows of 4 bytes a pixel are so.
    if (pixbuf && (gdk_pixbuf_get_rowstride(pixbuf) != static_cast<int>(width) * 4 ||
                   !TIFFReadRGBAImageOriented(tif, width, height,
                                              reinterpret_cast<uint32_t*>(gdk_pixbuf_get_pixels(pixbuf)),
                                              ORIENTATION_TOPLEFT, 1))) {
        g_object_unref(pixbuf);
        pixbuf = nullptr;
    }
    if (pixbuf) {
        uint8_t* pixels = gdk_pixbuf_get_pixels(pixbuf);
        const size_t count = static_cast<size_t>(width) * height;
        if constexpr (std::endian::native == std::endian::big)
            for (size_t i = 0; i < count; ++i) std::reverse(pixels + 4 * i, pixels + 4 * i + 4);
        // Colours stored apart from their alpha come back as they were.
        TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
        if (extraCount > 0 && extra && extra[0] == EXTRASAMPLE_UNASSALPHA) Unpremultiply(pixels, count);
    }
    TIFFClose(tif);
    return pixbuf;
}

}  // namespace plat
