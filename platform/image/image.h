// The imaging layer: raster pictures read from PNG, JPEG, BMP, GIF, TIFF, ICO
// and TGA files (the format is found from the content, not from the name),
// copied, measured, resampled, saved, and drawn stretched into a box of any
// device context (gdi.h, GdiDevice::StretchImage).
//
// Decoding goes through GdkPixbuf, JPEG through libjpeg, GIF through giflib and
// TIFF through libtiff.
// Sizes are never trusted: the picture's size is read from its header and
// checked before any pixel is allocated, and a width or height of 0 or above
// kImageMaxSide, more than kImageMaxPixels in all, a JPEG that would need more
// than kJpegMemoryBudget or whose scans would take more than kJpegMostPasses, a
// truncated file or a header that does not match its data leaves the picture
// empty. A Huffman-coded JPEG whose data end where its last scan does, its end
// marker missing, is read.
//
// Nor is a picture decoded, or its pixels allocated, before its data show they
// can fill it: a file whose compressed data could not hold the picture it
// declares even at its format's best ratio (PNG, GIF, TIFF strips and tiles,
// BMP, TGA) is refused from its headers; a TIFF's JPEG strips meet the bounds
// of a JPEG file, an old-style JPEG TIFF's data must hold two bits for each
// block of its picture (of each plane when its colour planes are stored apart),
// and a JBIG strip the stripes its header declares, of the picture's size; a
// run-length BMP is refused when its data could paint less than a sixteenth of
// a picture of more than a million pixels; a Huffman-coded JPEG in one scan
// whose data run out while more than an eighth of its rows remain is refused
// then, and so is a picture in several scans whose scan bringing the first bits
// of its DC coefficients does. Arithmetic-coded data, which their coder ends
// early where the rows left are blank, are read past their end as the decoder
// reads them, zeros: the rows given there must be blank, the first that is not
// refusing the picture, as does a code no coder writes.
//
// An old-style JPEG TIFF whose colour planes are stored apart in strips is
// read a plane after another, each strip decoded once; libtiff's own reading,
// which decodes each plane's earlier strips again at every strip, is used for
// such a picture only within kJpegMostPasses passes over it.
//
// This header includes no GTK, GdkPixbuf or cairo header, so that plan code may
// include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The largest width or height of a picture that is read or made, and the most
// pixels in all (256 MiB of RGBA pixels).
inline constexpr int32_t kImageMaxSide = 16384;
inline constexpr int64_t kImageMaxPixels = int64_t{64} << 20;

// Whether a picture of that size may be read or made.
inline constexpr bool ImageSizeAllowed(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kImageMaxSide && height <= kImageMaxSide &&
           width * height <= kImageMaxPixels;
}

// The most libjpeg may hold while it decodes one JPEG picture. A picture in
// several scans (progressive, or one scan per component) is kept whole, every
// coefficient of it (128 bytes for each 8 x 8 block of each component), whatever
// size it is decoded at: one that needs more than this is refused from its
// header. The budget is what a 6000 x 4000 CMYK photo in several scans needs
// (183.1 MiB of coefficients) with the rows libjpeg works in; of the pictures
// in several scans it refuses those of more than 64.3 million pixels with the
// colour halved both ways (8191 x 8191 needs 192 MiB), 48.2 million with the
// colour halved across, 32.1 million with the colour at full resolution and
// 24.1 million in CMYK. Grey pictures within the pixel limit always fit (128
// MiB at most), and a picture in one scan keeps a few rows whatever its size.
inline constexpr uint64_t kJpegMemoryBudget = uint64_t{184} << 20;

// The most a JPEG's scans may go through its blocks, in passes over all of
// them. Each scan goes through every block of the components it holds, data or
// not: a file of a few kilobytes can declare a large picture and follow it
// with thousands of scans that cost a pass each, so decoding stops at the scan
// that would take the picture past this many passes, before its data are
// decoded. A pass of arithmetic-coded data, several times dearer, counts
// twice. Real encoders make far fewer: libjpeg's progression goes through a
// component's blocks at most 6 times (12 counted arithmetic-coded), the
// optimisers' at most about 8, a picture in one scan or one scan per component
// once; 16 is twice what any of them needs. A crafted file of the largest
// picture the budget admits is then refused in about a second, two and a half
// arithmetic-coded.
inline constexpr uint64_t kJpegMostPasses = 16;

// Each scan of a JPEG in several scans told before its data are decoded, with
// the blocks it counts for against kJpegMostPasses, so that a test can count
// the decoder's work. Installs the seam (nullptr for none) and answers the one
// it replaces.
using JpegScanSeam = void (*)(uint64_t blocks);
JpegScanSeam SetJpegScanSeam(JpegScanSeam seam);

// A picture told once it is decoded or refused: the rows of blocks (8 or 16
// pixels high) its data were decoded for, in the scan it ended in, and the rows
// it declares, so that a test can count the decoder's work. Installs the seam
// (nullptr for none) and answers the one it replaces.
using JpegRowsSeam = void (*)(uint64_t rowsDecoded, uint64_t rowsDeclared);
JpegRowsSeam SetJpegRowsSeam(JpegRowsSeam seam);

// An old-style JPEG TIFF's colour planes stored apart, told once they are read
// one after another (each plane's samples, top row first, the planes one after
// another) and before the picture made of them is compared with libtiff's own
// reading, so that a test can spoil them. Installs the seam (nullptr for none)
// and answers the one it replaces.
using TiffPlanesSeam = void (*)(uint8_t* samples, size_t size);
TiffPlanesSeam SetTiffPlanesSeam(TiffPlanesSeam seam);

// The largest size a picture is wanted at, each side on its own (0: that side
// unbounded). A picture larger than its bound is reduced while it is decoded, so
// that it costs what the size it is drawn at costs, whatever its file declares.
struct ImageBound {
    int32_t width = 0;
    int32_t height = 0;
};

// The size a picture of width x height is decoded at under the bound.
inline constexpr ImageBound ReducedSize(int32_t width, int32_t height, ImageBound bound)
{
    return {bound.width > 0 && bound.width < width ? bound.width : width,
            bound.height > 0 && bound.height < height ? bound.height : height};
}

// The bound of a picture chosen from the size its header declares (a size
// within the limits), asked once before any pixel is decoded; no bound refuses
// the picture before its pixels are read. For the callers whose drawn size
// follows from the picture's own, such as a texture's.
using ImageBoundFor = std::function<std::optional<ImageBound>(int32_t width, int32_t height)>;

enum class ImageFormat { Unknown, Png, Jpeg, Bmp, Gif, Tiff, Ico, Tga };

// The format of a picture from its first bytes (Unknown when none fits; a TGA
// file, which has no signature, is recognised by a plausible header).
ImageFormat DetectImageFormat(const void* data, size_t size);

class Image {
   public:
    Image();
    ~Image();
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Reads a picture file (a Windows-style or native name, mapped by NativePath),
    // reduced to the bound, or to the one boundFor chooses from the picture's
    // declared size. True when the picture now holds it; false leaves it empty.
    bool Load(std::string_view path, ImageBound bound = {});
    bool Load(std::string_view path, const ImageBoundFor& boundFor);
    // The same from bytes in memory, and from a resource compiled into the program
    // (its full GResource path).
    bool LoadFromMemory(const void* data, size_t size, ImageBound bound = {});
    bool LoadFromMemory(const void* data, size_t size, const ImageBoundFor& boundFor);
    bool LoadResource(const std::string& resourcePath);

    // A picture of width x height pixels from rows of RGB (3 channels) or RGBA
    // (4 channels) bytes, top row first, rows stride bytes apart. Empty when a size
    // is out of range or the channels are neither.
    static Image FromPixels(int32_t width, int32_t height, int32_t channels, const uint8_t* rows,
                            size_t stride);

    void Empty();
    bool IsEmpty() const;
    int32_t Width() const;   // pixels; 0 when empty
    int32_t Height() const;  // pixels; 0 when empty

    // A deep copy: its own pixels, alpha channel included.
    Image Copy() const;

    // The pixels: Channels() bytes per pixel (3 RGB or 4 RGBA, not premultiplied),
    // rows from the top, RowStride() bytes apart. Null when empty.
    const uint8_t* Pixels() const;
    int32_t Channels() const;
    bool HasAlpha() const { return Channels() == 4; }
    size_t RowStride() const;

    // A copy resampled to width x height (bilinear); empty when this picture is
    // empty or a size is out of range.
    Image Resampled(int32_t width, int32_t height) const;
    // A copy without alpha channel (alpha dropped, colours kept).
    Image WithoutAlpha() const;

    // Writes the picture to a file (mapped by NativePath) in one of PNG, JPEG, BMP,
    // TIFF or TGA (uncompressed, 24 or 32 bits), through a temporary file renamed
    // into place. False when the picture is empty, the format is another or the
    // file cannot be written (nothing is left under the name then); errno then
    // tells why the file could not be written, and is 0 when there was nothing
    // to write (an empty picture, another format, or one the encoder refused).
    bool Save(std::string_view path, ImageFormat format) const;

    // The implementation, for the imaging layer's own modules.
    struct Impl;
    explicit Image(std::unique_ptr<Impl> impl);
    const Impl* GetImpl() const { return impl_.get(); }

   private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
