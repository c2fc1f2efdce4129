// Whether a picture's data can fill the picture its headers declare, checked
// before any decoder allocates its pixels. A decoder sizes its picture from the
// header and decodes into it: a file of a few hundred bytes declaring a huge
// picture would cost the whole picture's memory, and often its decoding, before
// the data ran out. Each format's compressed data can hold at most so many
// bytes of pixels for each byte of theirs (deflate 1032, LZW about 2731,
// PackBits 64, raw pixels 1): data that could not hold the picture at that
// ratio refuse it from the headers, and so do parts of a picture (a TIFF's
// strips or tiles, an icon's pictures) that name the same bytes, which would
// have them counted again and again. A TIFF's JPEG strips are read under the
// bounds a JPEG file is read under; an old-style JPEG TIFF's data, counted
// once, must code every block of its picture; a JBIG strip must hold the
// stripes its header declares, each ended by its marker.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/image/image_impl.h"
#include "platform/image/tiff_memory.h"

namespace plat {

namespace {

// The most bytes of pixels a byte of each kind of compressed data can give.
constexpr uint64_t kDeflateMostRatio = 1032;  // a 258-byte match in two 1-bit codes
constexpr uint64_t kLzwMostRatio = 2731;      // 4096 bytes in a 12-bit code
constexpr uint64_t kPackBitsMostRatio = 64;   // 128 bytes in a 2-byte run
// Compressions whose best ratio is not known here (LZMA, Zstandard, ...): far
// beyond what they reach.
constexpr uint64_t kOtherMostRatio = uint64_t{1} << 15;

// Whether data bytes compressed at most ratio to one can hold need bytes.
constexpr bool CanHold(uint64_t data, uint64_t ratio, uint64_t need)
{
    return (data + 1) * ratio >= need;
}

// A run-length BMP of at most this many pixels is read whatever its data.
constexpr uint64_t kSmallRunLengthPicture = uint64_t{1} << 20;

uint32_t Le16(const uint8_t* p)
{
    return p[0] | (uint32_t{p[1]} << 8);
}

uint32_t Le32(const uint8_t* p)
{
    return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

uint32_t Be32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool UsualDepth(uint32_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Byte ranges of a file, each where it starts and how long it is.
using ByteRanges = std::vector<std::pair<uint64_t, uint64_t>>;

// Whether no two of the ranges share a byte. The parts of a picture a format
// lets point anywhere in the file (a TIFF's strips or tiles, an icon's
// pictures) each have data of their own in a file any writer makes: parts
// naming the same bytes would have a few bytes counted, and decoded, again
// and again as parts of a picture they could never fill.
bool RangesApart(ByteRanges ranges)
{
    std::sort(ranges.begin(), ranges.end());
    for (size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i].first < ranges[i - 1].first + ranges[i - 1].second) return false;
    return true;
}

// The bytes the ranges cover, each counted once however many name it.
uint64_t BytesCovered(ByteRanges ranges)
{
    std::sort(ranges.begin(), ranges.end());
    uint64_t covered = 0, end = 0;
    for (const auto& [start, length] : ranges) {
        const uint64_t from = std::max(start, end);
        end = std::max(end, start + length);
        if (end > from) covered += end - from;
    }
    return covered;
}

// A PNG's pixel data (its IDAT chunks, as far as the file holds them) can
// inflate to every row its header declares, each row with its filter byte.
bool PngDataCanFill(const uint8_t* p, size_t n)
{
    if (n < 33 || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
    const uint64_t width = Be32(p + 16), height = Be32(p + 20), depth = p[24];
    uint64_t samples = 0;
    switch (p[25]) {
        case 0:
        case 3:
            samples = 1;  // grey, palette
            break;
        case 4:
            samples = 2;  // grey and alpha
            break;
        case 2:
            samples = 3;
            break;
        case 6:
            samples = 4;
            break;
        default:
            return false;
    }
    if (!ImageSizeAllowed(static_cast<int64_t>(width), static_cast<int64_t>(height))) return false;
    const uint64_t need = height * (1 + (width * samples * depth + 7) / 8);
    uint64_t data = 0;
    for (uint64_t at = 8; at + 8 <= n;) {
        const uint64_t length = Be32(p + at);
        const uint8_t* type = p + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) data += std::min<uint64_t>(length, n - at - 8);
        if (std::memcmp(type, "IEND", 4) == 0) break;
        at += 12 + length;
    }
    return CanHold(data, kDeflateMostRatio, need);
}

// A GIF's first picture: its LZW data (the sub-blocks after its descriptor, as
// far as the file holds them) can give every pixel of it. The screen it lies on
// is made at the size the picture is drawn at, transparent beyond it.
bool GifDataCanFill(const uint8_t* p, size_t n)
{
    if (n < 13) return false;
    size_t at = 13;
    const auto skipPalette = [&at](uint8_t flags) {
        if (flags & 0x80) at += size_t{3} << ((flags & 7) + 1);
    };
    // Sub-blocks from at to their terminator; the bytes of data they hold.
    const auto skipBlocks = [&at, p, n] {
        uint64_t data = 0;
        while (at < n && p[at] != 0) {
            data += std::min<uint64_t>(p[at], n - at - 1);
            at += size_t{p[at]} + 1;
        }
        ++at;
        return data;
    };
    skipPalette(p[10]);
    while (at < n) {
        if (p[at] == 0x21) {  // an extension: label, then sub-blocks
            at += 2;
            skipBlocks();
            continue;
        }
        if (p[at] != 0x2C || at + 10 > n) return false;
        const uint64_t pixels = uint64_t{Le16(p + at + 5)} * Le16(p + at + 7);
        const uint8_t flags = p[at + 9];
        at += 10;
        skipPalette(flags);
        ++at;  // the first code size
        return CanHold(skipBlocks(), kLzwMostRatio, pixels);
    }
    return false;
}

// A BMP whose pixels start after its headers and palette and within the file,
// of a usual depth. GdkPixbuf's reader would otherwise buffer up to whatever
// offset, and allocate whatever palette, the header names.
bool BmpLayoutFits(const uint8_t* p, size_t n)
{
    if (n < 30) return false;
    const uint64_t offset = Le32(p + 10), infoSize = Le32(p + 14);
    if (infoSize < 12 || infoSize > 124 || offset < 14 + infoSize || offset >= n) return false;
    const uint8_t* bits = p + (infoSize == 12 ? 24 : 28);
    if (!UsualDepth(bits[0] | (uint32_t{bits[1]} << 8))) return false;
    // The palette's length: at most 256 colours, lying before the pixels.
    const uint64_t colours = infoSize >= 40 ? Le32(p + 46) : 0;
    return colours <= 256 && 14 + infoSize + colours * 4 <= offset;
}

// A BMP's pixel data can fill its picture: every row when they are stored as
// they are (the last row's padding may be missing), and a sixteenth of a
// picture of more than kSmallRunLengthPicture pixels when they are run-length
// coded (2 bytes paint at most 255 pixels). Run-length data may end the
// picture early, leaving the rest unpainted, which a drawing with wide empty
// margins does; one whose data cannot paint a sixteenth of it is taken for a
// broken file.
bool BmpDataCanFill(const uint8_t* p, size_t n)
{
    const uint64_t offset = Le32(p + 10), infoSize = Le32(p + 14), data = n - offset;
    const bool core = infoSize == 12;
    const auto signedSide = [](uint32_t v, bool sixteen) {
        const int64_t side = sixteen ? static_cast<int16_t>(v) : static_cast<int32_t>(v);
        return static_cast<uint64_t>(side < 0 ? -side : side);
    };
    const uint64_t width = signedSide(core ? Le16(p + 18) : Le32(p + 18), core),
                   height = signedSide(core ? Le16(p + 20) : Le32(p + 22), core);
    const uint64_t bits = Le16(p + (core ? 24 : 28)), compression = core ? 0 : Le32(p + 30);
    switch (compression) {
        case 0:  // rows as they are
        case 3:  // with masks for the channels
        case 6: {
            if (height == 0) return false;
            const uint64_t stride = (width * bits + 31) / 32 * 4;
            return data >= stride * (height - 1) + (width * bits + 7) / 8;
        }
        case 1:  // run-length, 8 bits a pixel
        case 2:  // run-length, 4 bits a pixel
            return width * height <= kSmallRunLengthPicture || data / 2 * 255 * 16 >= width * height;
        default:
            return true;
    }
}

// An icon file whose directory and pictures lie within the file, apart from
// each other, each picture a PNG whose data can fill it or a bitmap with a
// usual header (depth, at most 256 colours). GdkPixbuf's reader would
// otherwise size its buffers from whatever the entries claim.
bool IcoLayoutFits(const uint8_t* p, size_t n)
{
    const uint32_t count = Le16(p + 4);
    const uint64_t directoryEnd = 6 + uint64_t{16} * count;
    if (count == 0 || directoryEnd > n) return false;
    const auto entry = [p](uint32_t i) { return p + 6 + 16 * i; };
    ByteRanges ranges;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t bytes = Le32(entry(i) + 8), offset = Le32(entry(i) + 12);
        if (bytes < 40 || offset < directoryEnd || offset + bytes > n) return false;
        ranges.emplace_back(offset, bytes);
    }
    // Each picture's data are read once.
    if (!RangesApart(std::move(ranges))) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t bytes = Le32(entry(i) + 8);
        const uint8_t* picture = p + Le32(entry(i) + 12);
        if (std::memcmp(picture, "\x89PNG", 4) == 0) {
            if (!PngDataCanFill(picture, static_cast<size_t>(bytes))) return false;
            continue;
        }
        const uint32_t headerSize = Le32(picture), bits = Le16(picture + 14);
        if (headerSize != 40 || !UsualDepth(bits) || Le32(picture + 32) > 256) return false;
    }
    return true;
}

// A TGA's pixels, after its identification and palette, can fill its
// picture: every pixel stored, or run-length packets (a count byte and a
// pixel) of at most 128 pixels each.
bool TgaDataCanFill(const uint8_t* p, size_t n)
{
    const uint64_t offset = 18 + uint64_t{p[0]} + uint64_t{Le16(p + 5)} * ((p[7] + 7u) / 8);
    if (offset > n) return false;
    const uint64_t pixels = uint64_t{Le16(p + 12)} * Le16(p + 14), bytesPerPixel = (p[16] + 7u) / 8;
    const uint64_t data = n - offset;
    if (p[2] >= 9) return data * 128 >= pixels * (1 + bytesPerPixel);
    return data >= pixels * bytesPerPixel;
}

// An old-style JPEG picture's decoder reads one JPEG stream: the one its
// JPEGInterchangeFormat names (to the end of the file when its length is
// missing or runs past it), then its strips' or tiles' bytes, the tables taken
// from the stream or from the tags that name them. The stream is Huffman-coded
// in one scan, the only coding libtiff reads of it, and its end is made up
// after the last strip, so data that run out decode as empty blocks, each at
// the cost of its pixels. Whatever the layout, every block of the picture is
// coded in those bytes, each byte counted once however many ranges name it:
// the picture is refused when they cannot code two bits for each of its
// blocks, at least those of its luminance (8 x 8 pixels each, the colour
// sampled however it is), those of every plane when its planes are stored
// apart (each a scan of its own at the picture's full size).
bool OldStyleJpegCanFill(TIFF* tif, uint64_t fileSize, ByteRanges ranges, uint32_t width, uint32_t height)
{
    uint64_t stream = 0, streamLength = 0;
    if (TIFFGetField(tif, TIFFTAG_JPEGIFOFFSET, &stream) == 1 && stream > 0 && stream < fileSize) {
        if (TIFFGetField(tif, TIFFTAG_JPEGIFBYTECOUNT, &streamLength) != 1 || streamLength == 0 ||
            streamLength > fileSize - stream)
            streamLength = fileSize - stream;
        ranges.emplace_back(stream, streamLength);
    }
    uint16_t planar = PLANARCONFIG_CONTIG, samples = 1;
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    const uint64_t planes = planar == PLANARCONFIG_SEPARATE ? samples : 1;
    const uint64_t blocks = (uint64_t{width} + 7) / 8 * ((uint64_t{height} + 7) / 8) * planes;
    return HuffmanDataCanCode(BytesCovered(std::move(ranges)), blocks);
}

// JBIG's markers (an escape byte, then their code) and header options.
constexpr uint8_t kJbigEscape = 0xFF, kJbigStuffed = 0x00, kJbigStripeEnd = 0x02, kJbigStripeReset = 0x03,
                  kJbigNewLength = 0x05, kJbigTemplateMove = 0x06, kJbigComment = 0x07;
constexpr uint8_t kJbigVariableLength = 0x20, kJbigOwnPrediction = 0x06, kJbigPredictionOptions = 0x07;

// A byte with its bits in the other order.
constexpr uint8_t ReversedBits(uint8_t b)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i, b = static_cast<uint8_t>(b >> 1)) r = static_cast<uint8_t>(r << 1 | (b & 1));
    return r;
}

// A TIFF's JBIG strip, which libtiff decodes whole into the picture's one strip
// of one bit a pixel: a header, and the stripes it declares, each ended by its
// marker. JBIG codes a stripe of one colour in its end marker alone, so a
// near-blank page of 8192 x 8192 pixels takes a few hundred bytes, and no
// ratio bounds what its data can paint; what bounds the decoding is the
// header, which the decoder allocates for: one plane of the picture's width
// and height (or, variable in length, the height each new-length marker
// tells), at most as many resolution layers as the decoder takes, stripes of
// some rows, every one of which the data end. Decoded, such data cost at most
// a decision a pixel of each layer. The strip is read bit-reversed when its
// fill order is the usual one, as libtiff reads it (the escape byte, all ones,
// reads the same either way).
bool JbigStripCanFill(const uint8_t* p, uint64_t n, bool reversed, uint32_t width, uint32_t height)
{
    constexpr uint64_t kHeader = 20, kOwnPredictionTable = 1728;
    if (n < kHeader) return false;
    const auto byte = [p, reversed](uint64_t at) { return reversed ? ReversedBits(p[at]) : p[at]; };
    const auto word = [&byte](uint64_t at) {
        return uint32_t{byte(at)} << 24 | uint32_t{byte(at + 1)} << 16 | uint32_t{byte(at + 2)} << 8 |
               byte(at + 3);
    };
    const uint32_t layers = byte(1), declaredRows = word(8), stripeRows = word(12);
    const uint8_t options = byte(19);
    if (byte(0) != 0 || layers > 31 || byte(2) != 1 || byte(3) != 0 || (byte(18) & 0xF0) != 0 ||
        (options & 0x80) != 0 || word(4) != width || stripeRows == 0 ||
        (uint64_t{stripeRows} << layers) > 0xFFFFFFFFu)
        return false;
    uint64_t at =
        kHeader + ((options & kJbigPredictionOptions) == kJbigOwnPrediction ? kOwnPredictionTable : 0);
    uint64_t stripeEnds = 0, segments = 0;
    bool heightTold = false;
    for (; at < n; ++segments) {
        if (n - at < 2) return false;
        if (p[at] != kJbigEscape || byte(at + 1) == kJbigStuffed) {
            // Coded data, their 0xFF bytes stuffed, up to the next marker.
            for (;;) {
                const auto* escape =
                    static_cast<const uint8_t*>(std::memchr(p + at, kJbigEscape, n - at - 1));
                if (!escape) return false;
                at = static_cast<uint64_t>(escape - p);
                if (byte(at + 1) != kJbigStuffed) break;
                at += 2;
                if (n - at < 2) return false;
            }
            continue;
        }
        switch (byte(at + 1)) {
            case kJbigStripeEnd:
            case kJbigStripeReset:
                ++stripeEnds;
                at += 2;
                break;
            case kJbigNewLength:
                if (n - at < 6 || !(options & kJbigVariableLength) || word(at + 2) != height) return false;
                // libtiff has the header's height replaced by the first one after
                // the data's first marker or coded bytes, before the decoder
                // allocates.
                heightTold = heightTold || segments > 0;
                at += 6;
                break;
            case kJbigTemplateMove:
                if (n - at < 8) return false;
                at += 8;
                break;
            case kJbigComment:
                if (n - at < 6 || n - at - 6 < word(at + 2)) return false;
                at += 6 + uint64_t{word(at + 2)};
                break;
            default:  // an abort, or a marker JBIG does not have
                return false;
        }
    }
    if (declaredRows != height && !heightTold) return false;
    // The stripes of the lowest layer, each sent once for every layer.
    const uint64_t lowestRows = (uint64_t{height} + (uint64_t{1} << layers) - 1) >> layers;
    const uint64_t stripes = (lowestRows + stripeRows - 1) / stripeRows;
    return stripeEnds >= stripes * (layers + 1);
}

// The first picture of a TIFF (the one shown): each of its strips or tiles
// lies within the file, apart from the others, and its data can fill it, at
// most at its compression's best ratio; JPEG-compressed ones are of their
// strip's or tile's size and within the bounds of a JPEG file
// (JpegSegmentWithinBounds), which is judged last, once every strip or tile
// has passed the checks that cost nothing: their judging, decoding at worst,
// goes through the picture's blocks once. Old-style JPEG and JBIG data are
// judged whole, once their strips have passed (OldStyleJpegCanFill,
// JbigStripCanFill).
bool TiffDataCanFill(const uint8_t* p, size_t n)
{
    TiffBytes bytes{p, n};
    TIFF* tif = OpenTiff(bytes);
    if (!tif) return false;
    uint32_t width = 0, height = 0, rowsPerStrip = 0, givenRowsPerStrip = 0, tileWidth = 0, tileHeight = 0;
    uint16_t compression = COMPRESSION_NONE;
    bool fits = TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) == 1 &&
                TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) == 1 && ImageSizeAllowed(width, height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    const bool tiled = TIFFIsTiled(tif) != 0;
    if (tiled) {
        fits = fits && TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth) == 1 &&
               TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileHeight) == 1 && tileWidth > 0 && tileHeight > 0;
    } else {
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        givenRowsPerStrip = rowsPerStrip;
        rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, std::max<uint32_t>(height, 1));
    }
    const uint32_t segments = fits ? (tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif)) : 0;
    const uint32_t stripsPerPlane = tiled ? 1 : (height + rowsPerStrip - 1) / rowsPerStrip;
    const uint32_t segmentWidth = tiled ? tileWidth : width;
    // The rows of strip or tile i.
    const auto rowsOf = [&](uint32_t i) {
        return tiled ? tileHeight : std::min(rowsPerStrip, height - i % stripsPerPlane * rowsPerStrip);
    };
    fits = fits && segments > 0;
    ByteRanges ranges;
    for (uint32_t i = 0; fits && i < segments; ++i) {
        const uint64_t offset = TIFFGetStrileOffset(tif, i), size = TIFFGetStrileByteCount(tif, i);
        if (size == 0 || offset > n || size > n - offset) {
            fits = false;
            break;
        }
        ranges.emplace_back(offset, size);
        const uint64_t need =
            tiled ? static_cast<uint64_t>(TIFFTileSize64(tif)) : TIFFVStripSize64(tif, rowsOf(i));
        switch (compression) {
            case COMPRESSION_NONE:
                fits = size >= need;
                break;
            case COMPRESSION_JPEG:
            case COMPRESSION_OJPEG:
                break;  // judged below
            case COMPRESSION_JBIG:
                // One strip, into which the decoder writes its one plane.
                fits = segments == 1 && need == (uint64_t{width} + 7) / 8 * height;
                break;
            case COMPRESSION_ADOBE_DEFLATE:
            case COMPRESSION_DEFLATE:
                fits = CanHold(size, kDeflateMostRatio, need);
                break;
            case COMPRESSION_LZW:
                fits = CanHold(size, kLzwMostRatio, need);
                break;
            case COMPRESSION_PACKBITS:
                fits = CanHold(size, kPackBitsMostRatio, need);
                break;
            case COMPRESSION_CCITTRLE:
            case COMPRESSION_CCITTFAX3:
            case COMPRESSION_CCITTFAX4:
                // A fax row of one colour takes a bit.
                fits = (size + 1) * 8 >= rowsOf(i);
                break;
            default:
                fits = CanHold(size, kOtherMostRatio, need);
                break;
        }
    }
    fits = fits && RangesApart(ranges);
    if (fits && compression == COMPRESSION_JPEG) {
        uint32_t tablesSize = 0;
        void* tables = nullptr;
        if (TIFFGetField(tif, TIFFTAG_JPEGTABLES, &tablesSize, &tables) != 1) tablesSize = 0;
        // A strip's JPEG may hold the strips' rows where the picture ends
        // within them (some writers leave the last one so), as libtiff
        // allows: at most the picture's rows of 16-row blocks.
        const uint32_t mostRows =
            tiled ? tileHeight : std::min<uint64_t>(givenRowsPerStrip, (uint64_t{height} + 15) / 16 * 16);
        for (uint32_t i = 0; fits && i < segments; ++i)
            fits = JpegSegmentWithinBounds(static_cast<const uint8_t*>(tables), tablesSize,
                                           p + ranges[i].first, static_cast<size_t>(ranges[i].second),
                                           segmentWidth, rowsOf(i), mostRows);
    }
    if (fits && compression == COMPRESSION_OJPEG) fits = OldStyleJpegCanFill(tif, n, ranges, width, height);
    if (fits && compression == COMPRESSION_JBIG) {
        uint16_t fillOrder = FILLORDER_MSB2LSB;
        TIFFGetFieldDefaulted(tif, TIFFTAG_FILLORDER, &fillOrder);
        fits = JbigStripCanFill(p + ranges[0].first, ranges[0].second, fillOrder == FILLORDER_MSB2LSB, width,
                                height);
    }
    TIFFClose(tif);
    return fits;
}

}  // namespace

bool DataCanFillPicture(ImageFormat format, const uint8_t* data, size_t size)
{
    switch (format) {
        case ImageFormat::Png:
            return PngDataCanFill(data, size);
        case ImageFormat::Gif:
            return GifDataCanFill(data, size);
        case ImageFormat::Bmp:
            return BmpLayoutFits(data, size) && BmpDataCanFill(data, size);
        case ImageFormat::Ico:
            return IcoLayoutFits(data, size);
        case ImageFormat::Tga:
            return TgaDataCanFill(data, size);
        case ImageFormat::Tiff:
            return TiffDataCanFill(data, size);
        case ImageFormat::Jpeg:
            return true;  // bounded while it is decoded, as its data are read
        case ImageFormat::Unknown:
            break;
    }
    return false;
}

}  // namespace plat
