// TIFF pictures read with libtiff: its first picture, whatever its layout
// (strips or tiles, any compression libtiff reads, grey, palette, RGB, YCbCr,
// inks, with or without alpha), turned into RGBA by libtiff's own reader.
// The data were found able to fill the picture before (image_data_bounds.cpp).
// An old-style JPEG picture whose colour planes are stored apart in strips is
// read plane after plane and made RGBA by libtiff's routine for such planes:
// libtiff's own reading would decode each plane's earlier strips again at
// every strip, at a cost growing with the square of the strips.
#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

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

TiffPlanesSeam gTiffPlanesSeam = nullptr;

// Whether what libtiff's RGBA reading decodes stays within what a JPEG file's
// scans may cost, kJpegMostPasses passes over the picture's samples. It reads
// a strip or tile of each plane in turn; the old-style JPEG decoder, made to
// change plane, starts that plane's scan again and decodes every strip or tile
// of it before the one read. With planes stored apart in n strips or tiles
// each, the k-th costs k, the picture (n + 1) / 2 passes. Any other layout is
// read in one pass.
bool RgbaReadingWithinBudget(TIFF* tif)
{
    uint16_t compression = COMPRESSION_NONE, planar = PLANARCONFIG_CONTIG, samples = 1;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    if (compression != COMPRESSION_OJPEG || planar != PLANARCONFIG_SEPARATE || samples < 2) return true;
    const uint64_t perPlane = (TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif)) / samples;
    return perPlane + 1 <= 2 * kJpegMostPasses;
}

// Whether rows top to top + count of the raster are what libtiff's own RGBA
// reading gives them.
bool RowsAsLibtiffReadsThem(TIFFRGBAImage& image, const uint32_t* raster, uint32_t top, uint32_t count)
{
    std::vector<uint32_t> rows(static_cast<size_t>(image.width) * count);
    image.row_offset = static_cast<int>(top);
    const bool read = TIFFRGBAImageGet(&image, rows.data(), image.width, count) == 1;
    image.row_offset = 0;
    return read && std::equal(rows.begin(), rows.end(), raster + static_cast<size_t>(top) * image.width);
}

// An old-style JPEG picture in colour whose planes are stored apart in strips,
// top row first, into raster: each plane's strips read in order, each decoded
// once, then the planes made RGBA at once by the routine libtiff's reading
// calls strip by strip. The result must be libtiff's own: its first and last
// rows of strips are read again libtiff's way (which costs a pass over the
// planes at most) and compared. False when the picture is of another layout, a
// strip cannot be read or the comparison fails.
bool ReadPlanesApart(TIFF* tif, uint32_t width, uint32_t height, uint32_t* raster)
{
    uint16_t compression = COMPRESSION_NONE, planar = PLANARCONFIG_CONTIG, samples = 1,
             orientation = ORIENTATION_TOPLEFT;
    uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, height);
    const uint32_t strips = (height + rowsPerStrip - 1) / rowsPerStrip;
    if (compression != COMPRESSION_OJPEG || planar != PLANARCONFIG_SEPARATE || samples != 3 ||
        TIFFIsTiled(tif) || orientation != ORIENTATION_TOPLEFT || strips < 2 ||
        TIFFNumberOfStrips(tif) != 3 * strips)
        return false;
    char message[1024];
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageBegin(&image, tif, 1, message)) return false;
    image.req_orientation = ORIENTATION_TOPLEFT;
    bool read = !image.isContig && image.alpha == 0 && image.put.separate && image.width == width &&
                image.height == height && image.bitspersample == 8;
    const size_t planeSize = static_cast<size_t>(width) * height;
    std::vector<uint8_t> planes(read ? 3 * planeSize : 0);
    for (uint32_t strip = 0; read && strip < 3 * strips; ++strip) {
        const uint32_t top = strip % strips * rowsPerStrip;
        const auto size = static_cast<tmsize_t>(std::min(rowsPerStrip, height - top)) * width;
        uint8_t* at = planes.data() + strip / strips * planeSize + static_cast<size_t>(top) * width;
        read = TIFFReadEncodedStrip(tif, strip, at, size) == size;
    }
    if (read && gTiffPlanesSeam) gTiffPlanesSeam(planes.data(), planes.size());
    if (read) {
        uint8_t* p = planes.data();
        image.put.separate(&image, raster, 0, 0, width, height, 0, 0, p, p + planeSize, p + 2 * planeSize,
                           nullptr);
        const uint32_t lastTop = (strips - 1) * rowsPerStrip;
        read = RowsAsLibtiffReadsThem(image, raster, 0, rowsPerStrip) &&
               RowsAsLibtiffReadsThem(image, raster, lastTop, height - lastTop);
    }
    TIFFRGBAImageEnd(&image);
    return read;
}

// The picture, RGBA top row first, into raster as libtiff's RGBA reading gives
// it: planes stored apart read one after another (ReadPlanesApart), else by
// libtiff's reading when its cost is within the budget.
bool ReadRgba(TIFF* tif, uint32_t width, uint32_t height, uint32_t* raster)
{
    return ReadPlanesApart(tif, width, height, raster) ||
           (RgbaReadingWithinBudget(tif) &&
            TIFFReadRGBAImageOriented(tif, width, height, raster, ORIENTATION_TOPLEFT, 1));
}

}  // namespace

TiffPlanesSeam SetTiffPlanesSeam(TiffPlanesSeam seam)
{
    return std::exchange(gTiffPlanesSeam, seam);
}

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
    if (pixbuf &&
        (gdk_pixbuf_get_rowstride(pixbuf) != static_cast<int>(width) * 4 ||
         !ReadRgba(tif, width, height, reinterpret_cast<uint32_t*>(gdk_pixbuf_get_pixels(pixbuf))))) {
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
