// Where GdkPixbuf falls short. Its JPEG reader keeps quiet when the data ends
// before the picture does (the decoder then makes up the missing rows), and its
// GIF reader fills a picture whose compressed pixels end early and composes the
// whole declared screen at full size (seconds and hundreds of megabytes for a
// file of a few bytes): JPEG is therefore decoded here with libjpeg and GIF
// with giflib, missing data counting as a failure, both at their drawn size,
// and a JPEG's scans bounded in the work they make.
#include "platform/image/image_impl.h"

#include <gif_lib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace plat {

namespace {

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    // The data ended before the end marker: libjpeg then makes one up.
    bool endMissing = false;
};

[[noreturn]] void JpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Warnings: a scan whose data run out or lose their place, or whose
// arithmetic-coded data decode to a code no coder writes, would be finished
// with made-up data, so the picture is refused at once, before any more of it
// is decoded. The data ending where the end marker should be is noted: it
// costs the picture nothing when every scan was read whole (JpegScans::whole).
// The others (stray bytes between markers, unknown markers) are what many
// cameras write.
void JpegWarn(j_common_ptr info, int level)
{
    if (level >= 0) return;
    const int code = info->err->msg_code;
    if (code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC || code == JWRN_ARITH_BAD_CODE) JpegFail(info);
    if (code == JWRN_JPEG_EOF) reinterpret_cast<JpegErrors*>(info->err)->endMissing = true;
}

void JpegQuiet(j_common_ptr) {}

JpegScanSeam gJpegScanSeam = nullptr;
JpegRowsSeam gJpegRowsSeam = nullptr;

// Bytes of a JPEG stream (none: size 0).
struct JpegBytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

inline uint8_t Mul255(unsigned a, unsigned b)
{
    const unsigned t = a * b + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// The blocks libjpeg keeps of a component of a picture in several scans: one
// 8 x 8 block of coefficients for each block of pixels, rounded up to whole
// sampling units. A scan of the component goes through as many, the rounding
// apart.
uint64_t JpegComponentBlocks(const jpeg_component_info& component)
{
    const auto roundUp = [](uint64_t n, uint64_t unit) { return (n + unit - 1) / unit * unit; };
    return roundUp(component.width_in_blocks, static_cast<uint64_t>(component.h_samp_factor)) *
           roundUp(component.height_in_blocks, static_cast<uint64_t>(component.v_samp_factor));
}

// The blocks of every component, from the header.
uint64_t JpegBlocks(const jpeg_decompress_struct& info)
{
    uint64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c) blocks += JpegComponentBlocks(info.comp_info[c]);
    return blocks;
}

// The scans of a picture in several scans, counted as libjpeg reads them all,
// before its first row is given, by its progress monitor: libjpeg calls it
// before each row of blocks it reads, with the number of the scan it is in.
// Each scan is counted, with the blocks it goes through, before its data are
// decoded; the one that takes the blocks gone through past blocksAllowed
// refuses the picture (kJpegMostPasses).
struct JpegScans {
    jpeg_progress_mgr monitor{};  // first: libjpeg hands its address back
    bool multipleScans = false;
    uint64_t blocksAllowed = 0;
    uint64_t blocksRead = 0;
    int scansCounted = 0;
    uint32_t componentsRead = 0;  // a bit for each component a scan held
    // The picture is whole should its data end without their end marker.
    bool whole = false;
    // The rows of blocks that data were decoded for, in the scan whose data
    // went furthest, and whether every scan has met the end of its data (the
    // one scan of a picture in one scan once it has met it, a picture in
    // several once its scans are read).
    uint64_t rowsReached = 0;
    bool dataEnded = false;
};

// The rows of blocks a picture may still have to decode once its data have
// met a marker other than a restart's, or their end: an eighth of its rows and
// two more. Huffman-coded data tell when they run out, but a decoder reads a
// little ahead of the block it decodes, and so meets the marker within the
// last row.
uint64_t JpegRowsAllowedPastTheData(const jpeg_decompress_struct& info)
{
    return info.total_iMCU_rows / 8 + 2;
}

bool JpegRestartMarker(int marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// Whether the data of the scan being read have met a marker that is not a
// restart's, or their end, where the source makes up an end marker.
bool JpegDataMetMarker(const jpeg_decompress_struct& info)
{
    return info.unread_marker != 0 && !JpegRestartMarker(info.unread_marker);
}

// Whether the data of the scan being read have run out with more rows of
// blocks left than JpegRowsAllowedPastTheData.
bool JpegDataRanOut(const jpeg_decompress_struct& info)
{
    return JpegDataMetMarker(info) &&
           info.total_iMCU_rows - info.input_iMCU_row > JpegRowsAllowedPastTheData(info);
}

// The first row of pixels an arithmetic-coded picture gives that must be
// blank, of one colour, the colour of the rows after it; its output height
// when none must. An arithmetic coder leaves out the zero bytes that end its
// data, and a decoder reads zeros in their place: where the rows left are
// blank, every decision of theirs is the most probable one, which zeros give,
// so a blank page ends its data within its first row and a page blank below a
// photograph just after it, and past their data both decode as the blank
// blocks their coder was given, each at two decisions (its DC coefficient the
// one before, no AC coefficient), what any picture of that size costs. A file
// of a few hundred bytes declaring a huge picture reaches its end as early,
// and past it reads zeros as whatever its decoder's contexts then favour,
// blocks of up to 63 coefficients each from no data at all: the first row
// that is not blank refuses it. The rows of blocks the data reached, the one
// a decoder may still be on and the one its colour is smoothed with come
// before that row. A picture whose data end within its last rows is not
// judged so, as Huffman-coded data are not; nor is one in several scans that
// has a scan whose data go on to its last rows (a refinement of its DC
// coefficients, a bit a block) or near them.
uint64_t JpegFirstBlankRow(const jpeg_decompress_struct& info, const JpegScans& scans)
{
    if (!info.arith_code || !scans.dataEnded ||
        info.total_iMCU_rows - std::min<uint64_t>(scans.rowsReached, info.total_iMCU_rows) <=
            JpegRowsAllowedPastTheData(info))
        return info.output_height;
    const uint64_t rowsPerBlockRow =
        static_cast<uint64_t>(info.max_v_samp_factor) * static_cast<uint64_t>(info.min_DCT_scaled_size);
    return std::min<uint64_t>((scans.rowsReached + 2) * rowsPerBlockRow, info.output_height);
}

// Whether the scan being read brings the first bits of its components' DC
// coefficients, which vary from row to row wherever the picture does: its data
// go through every row of blocks of a picture they can fill. The scans after it
// (bands of AC coefficients, refinements) hold next to nothing where the
// picture is smooth, and may end long before their last row.
bool JpegFirstDcScan(const jpeg_decompress_struct& info)
{
    return info.Ss == 0 && info.Ah == 0;
}

// libjpeg calls its progress monitor before each row of blocks it reads while
// it reads the scans of a picture in several scans, and before each row it
// gives of a picture in one scan, whose data it decodes as the rows are asked
// for. Huffman-coded data of a picture in one scan, and those of the scans
// that first bring the DC coefficients of a picture in several, are refused
// when they run out early; arithmetic-coded data are followed to their end,
// the rows past it judged as they are given (JpegFirstBlankRow).
void JpegWatchProgress(j_common_ptr common)
{
    const auto& info = *reinterpret_cast<j_decompress_ptr>(common);
    auto& scans = *reinterpret_cast<JpegScans*>(common->progress);
    if (!info.arith_code && (!scans.multipleScans || JpegFirstDcScan(info)) && JpegDataRanOut(info))
        JpegFail(common);
    if (JpegDataMetMarker(info))
        scans.dataEnded = scans.dataEnded || !scans.multipleScans;
    else
        scans.rowsReached = std::max<uint64_t>(scans.rowsReached, uint64_t{info.input_iMCU_row} + 1);
    if (!scans.multipleScans) return;
    if (info.input_scan_number == scans.scansCounted) return;
    scans.scansCounted = info.input_scan_number;
    uint64_t blocks = 0;
    for (int i = 0; i < info.comps_in_scan; ++i) {
        blocks += JpegComponentBlocks(*info.cur_comp_info[i]);
        scans.componentsRead |= 1u << info.cur_comp_info[i]->component_index;
    }
    // Arithmetic-coded data are decoded coefficient by coefficient up to each
    // block's last, where Huffman-coded data skip runs of empty blocks at once:
    // a pass over them counts twice.
    if (info.arith_code) blocks *= 2;
    scans.blocksRead += blocks;
    if (gJpegScanSeam) gJpegScanSeam(blocks);
    if (scans.blocksRead > scans.blocksAllowed) JpegFail(common);
}

// Whether the scans read hold the whole picture: every component was in a scan
// and, in a progressive picture, every coefficient of each was brought to its
// last bit. A picture whose data end where its last scan does is whole though
// its end marker is missing; one that ends between scans is not.
bool JpegScansComplete(const jpeg_decompress_struct& info, const JpegScans& scans)
{
    if (scans.componentsRead != (1u << info.num_components) - 1) return false;
    if (!info.progressive_mode) return true;
    if (!info.coef_bits) return false;
    for (int c = 0; c < info.num_components; ++c)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (info.coef_bits[c][k] != 0) return false;
    return true;
}

// libjpeg's decompressor with this module's handling of errors and warnings
// and its memory budget.
struct JpegDecompressor {
    jpeg_decompress_struct info;
    JpegErrors errors;

    JpegDecompressor()
    {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = JpegFail;
        errors.manager.emit_message = JpegWarn;
        errors.manager.output_message = JpegQuiet;
        jpeg_create_decompress(&info);
        // The library's own limit on the buffers it holds, the same budget, for
        // what the check of the header does not count: libjpeg-turbo has no
        // backing store to put the excess in, and fails, which errors.jump turns
        // into a refusal.
        info.mem->max_memory_to_use = static_cast<long>(kJpegMemoryBudget);
    }
    ~JpegDecompressor() { jpeg_destroy_decompress(&info); }
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;
};

// The picture's header, up to the start of its first scan's data. The tables,
// when given, are read first: a stream of tables alone, which the picture's
// data leave out (as a TIFF file keeps the tables its JPEG strips share).
// False when either is broken.
bool ReadJpegHeader(jpeg_decompress_struct& info, JpegErrors& errors, const JpegBytes& tables,
                    const JpegBytes& picture)
{
    if (setjmp(errors.jump)) return false;
    if (tables.size > 0) {
        jpeg_mem_src(&info, tables.data, static_cast<unsigned long>(tables.size));
        if (jpeg_read_header(&info, FALSE) != JPEG_HEADER_TABLES_ONLY) return false;
    }
    jpeg_mem_src(&info, picture.data, static_cast<unsigned long>(picture.size));
    jpeg_read_header(&info, TRUE);
    return true;
}

// The header, the size check and the start of the decompression (which
// allocates the decoder's buffers for that size), after the tables given.
bool StartJpeg(jpeg_decompress_struct& info, JpegErrors& errors, JpegScans& scans, const JpegBytes& tables,
               const JpegBytes& picture, const ImageBoundFor& boundFor, bool& cmyk)
{
    if (!ReadJpegHeader(info, errors, tables, picture)) return false;
    if (setjmp(errors.jump)) return false;
    if (!ImageSizeAllowed(info.image_width, info.image_height)) return false;
    // A picture in several scans (progressive, or one scan per component) is
    // kept whole, every coefficient of every component, until its last scan is
    // read, whatever size it is decoded at: one whose coefficients do not fit
    // the budget is refused from its header, before anything is allocated for
    // it. A picture in one scan keeps none.
    const bool multipleScans = jpeg_has_multiple_scans(&info);
    scans.multipleScans = multipleScans;
    if (multipleScans && JpegBlocks(info) * sizeof(JBLOCK) > kJpegMemoryBudget) return false;
    scans.blocksAllowed = JpegBlocks(info) * kJpegMostPasses;
    const auto width = static_cast<int32_t>(info.image_width),
               height = static_cast<int32_t>(info.image_height);
    const std::optional<ImageBound> bound = boundFor(width, height);
    if (!bound) return false;
    // The decoder reduces by 2, 4 or 8 on its own: the most that keeps the drawn size.
    const ImageBound drawn = ReducedSize(width, height, *bound);
    info.scale_num = 1;
    info.scale_denom = 1;
    for (unsigned denom : {8u, 4u, 2u}) {
        if ((info.image_width + denom - 1) / denom >= static_cast<unsigned>(drawn.width) &&
            (info.image_height + denom - 1) / denom >= static_cast<unsigned>(drawn.height)) {
            info.scale_denom = denom;
            break;
        }
    }
    cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    // Whether the picture is whole should its data end without their end
    // marker. Huffman-coded data tell when they end early, which refuses the
    // picture at once; a picture in several scans has them all read by now,
    // its rows to come from the coefficients kept, and one in one scan holds
    // every component in it. Arithmetic-coded data decode as zeros past their
    // end: only the end marker tells that they are whole.
    scans.whole = !info.arith_code && (!multipleScans || JpegScansComplete(info, scans));
    // A picture in several scans has been read; one in one scan is watched
    // while its rows are decoded.
    scans.dataEnded = scans.dataEnded || multipleScans;
    if (multipleScans) info.progress = nullptr;
    return info.output_components == (cmyk ? 4 : 3);
}

// The rows of a picture's pixels, given room as they are decoded: a picture
// whose data run out early never has the memory of its declared size. The
// room doubles, so that the rows are moved a few times at most (in place, for
// large blocks the system maps). Rows not kept are each given the room of the
// first.
class GrowingRows {
   public:
    GrowingRows(size_t stride, size_t rows, bool keep) : stride_(stride), rows_(keep ? rows : 1) {}
    ~GrowingRows() { std::free(pixels_); }
    GrowingRows(const GrowingRows&) = delete;
    GrowingRows& operator=(const GrowingRows&) = delete;

    // Row y (asked in order), null when no room can be had.
    uint8_t* Row(size_t y)
    {
        y = std::min(y, rows_ - 1);
        if (y >= room_) {
            constexpr size_t kFirstRows = 64;
            const size_t room = std::min(rows_, std::max({y + 1, 2 * room_, kFirstRows}));
            void* grown = std::realloc(pixels_, room * stride_);
            if (!grown) return nullptr;
            pixels_ = static_cast<uint8_t*>(grown);
            room_ = room;
        }
        return pixels_ + y * stride_;
    }

    // The whole picture's rows as a pixbuf (RGB), which takes them over.
    GdkPixbuf* TakePixbuf(int width)
    {
        if (room_ < rows_) return nullptr;
        GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(
            pixels_, GDK_COLORSPACE_RGB, FALSE, 8, width, static_cast<int>(rows_), static_cast<int>(stride_),
            [](guchar* pixels, gpointer) { std::free(pixels); }, nullptr);
        if (pixbuf) pixels_ = nullptr;
        return pixbuf;
    }

   private:
    size_t stride_, rows_;
    size_t room_ = 0;
    uint8_t* pixels_ = nullptr;
};

// Whether a row of the decoder's pixels of size bytes, components bytes each,
// is of the colour given: its first pixel is, and each byte after it equals
// the byte a pixel before.
bool RowOfColour(const uint8_t* row, size_t size, const uint8_t* colour, size_t components)
{
    return std::memcmp(row, colour, components) == 0 &&
           std::memcmp(row + components, row, size - components) == 0;
}

// The rows into pixels (RGB); CMYK rows go through inks (4 bytes a pixel).
// The rows an arithmetic-coded picture gives past its data must be blank
// (JpegFirstBlankRow): the first that is not refuses it.
bool ReadJpegRows(jpeg_decompress_struct& info, JpegErrors& errors, const JpegScans& scans,
                  GrowingRows& pixels, uint8_t* inks)
{
    if (setjmp(errors.jump)) return false;
    const unsigned w = info.output_width;
    const auto components = static_cast<size_t>(info.output_components);
    std::vector<uint8_t> blank;  // the colour of the blank rows, once one is given
    // Adobe's writers store the inks inverted.
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        uint8_t* row = pixels.Row(info.output_scanline);
        if (!row) return false;
        JSAMPROW target = inks ? inks : row;
        const JDIMENSION y = info.output_scanline;
        if (jpeg_read_scanlines(&info, &target, 1) != 1) return false;
        if (y >= JpegFirstBlankRow(info, scans)) {
            if (blank.empty()) blank.assign(target, target + components);
            if (!RowOfColour(target, w * components, blank.data(), components)) return false;
        }
        if (!inks) continue;
        for (unsigned x = 0; x < w; ++x) {
            unsigned c = inks[4 * x], m = inks[4 * x + 1], y = inks[4 * x + 2], k = inks[4 * x + 3];
            if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
            row[3 * x] = Mul255(c, k);
            row[3 * x + 1] = Mul255(m, k);
            row[3 * x + 2] = Mul255(y, k);
        }
    }
    jpeg_finish_decompress(&info);
    return !errors.endMissing || scans.whole;
}

struct GifSource {
    const uint8_t* data;
    size_t size;
    size_t at;
};

int GifRead(GifFileType* gif, GifByteType* out, int length)
{
    auto* s = static_cast<GifSource*>(gif->UserData);
    const size_t n = std::min(static_cast<size_t>(std::max(length, 0)), s->size - s->at);
    std::memcpy(out, s->data + s->at, n);
    s->at += n;
    return static_cast<int>(n);
}

// The first picture of a GIF file laid on its screen (transparent where the
// picture does not reach), decoded straight at its drawn size: each screen
// pixel of the result is sampled from the picture's rows as they are decoded,
// so neither the screen nor the picture is ever held at its declared size. A
// reduced picture is sampled at twice the drawn size and then smoothed down.
// Null when a row is missing or the picture has no colours.
GdkPixbuf* DecodeGifPicture(GifFileType* gif, int transparent, ImageBound bound)
{
    const GifImageDesc& d = gif->Image;
    const ColorMapObject* colours = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!colours || !colours->Colors || !ImageSizeAllowed(d.Width, d.Height)) return nullptr;
    const int64_t screenW = gif->SWidth, screenH = gif->SHeight;
    const ImageBound drawn = ReducedSize(gif->SWidth, gif->SHeight, bound);
    const ImageBound sampled = ReducedSize(gif->SWidth, gif->SHeight,
                                           ImageBound{std::min(drawn.width, kImageMaxSide / 2) * 2,
                                                      std::min(drawn.height, kImageMaxSide / 2) * 2});
    const int64_t outW = sampled.width, outH = sampled.height;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, sampled.width, sampled.height);
    if (!pixbuf) return nullptr;
    gdk_pixbuf_fill(pixbuf, 0);
    uint8_t* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const auto stride = static_cast<size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    // The result's columns that fall on the picture, with the picture's column each samples.
    std::vector<std::pair<int32_t, int32_t>> columns;
    for (int64_t x = 0; x < outW; ++x) {
        const int64_t sx = x * screenW / outW - d.Left;
        if (sx >= 0 && sx < d.Width) columns.emplace_back(static_cast<int32_t>(x), static_cast<int32_t>(sx));
    }
    std::vector<GifPixelType> line(static_cast<size_t>(d.Width));
    // Interlaced pictures come in four passes of rows.
    constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    const int passes = d.Interlace ? 4 : 1;
    bool complete = true;
    for (int pass = 0; pass < passes && complete; ++pass) {
        const int first = d.Interlace ? kStart[pass] : 0, step = d.Interlace ? kStep[pass] : 1;
        for (int row = first; row < d.Height && complete; row += step) {
            complete = DGifGetLine(gif, line.data(), d.Width) == GIF_OK;
            // The result's rows whose screen row is this one.
            const int64_t sy = int64_t{d.Top} + row;
            const int64_t y0 = (sy * outH + screenH - 1) / screenH,
                          y1 = ((sy + 1) * outH + screenH - 1) / screenH;
            for (int64_t y = std::max<int64_t>(y0, 0); complete && y < std::min(y1, outH); ++y) {
                uint8_t* out = pixels + static_cast<size_t>(y) * stride;
                for (const auto& [x, sx] : columns) {
                    const int index = line[static_cast<size_t>(sx)];
                    if (index == transparent || index >= colours->ColorCount) continue;
                    const GifColorType& c = colours->Colors[index];
                    uint8_t* p = out + static_cast<size_t>(x) * 4;
                    p[0] = c.Red, p[1] = c.Green, p[2] = c.Blue, p[3] = 255;
                }
            }
        }
    }
    if (!complete) {
        g_object_unref(pixbuf);
        return nullptr;
    }
    if (sampled.width == drawn.width && sampled.height == drawn.height) return pixbuf;
    GdkPixbuf* smoothed = gdk_pixbuf_scale_simple(pixbuf, drawn.width, drawn.height, GDK_INTERP_BILINEAR);
    g_object_unref(pixbuf);
    return smoothed;
}

// Whether the picture is decoded, its rows into a pixbuf that kept takes
// (RGB), or dropped as they come when kept is null.
bool DecodeJpegAfterTables(const JpegBytes& tables, const JpegBytes& picture, const ImageBoundFor& boundFor,
                           GdkPixbuf** kept)
{
    JpegDecompressor decompressor;
    jpeg_decompress_struct& info = decompressor.info;
    JpegErrors& errors = decompressor.errors;
    JpegScans scans;
    scans.monitor.progress_monitor = JpegWatchProgress;
    info.progress = &scans.monitor;
    bool decoded = false;
    bool cmyk = false;
    if (StartJpeg(info, errors, scans, tables, picture, boundFor, cmyk)) {
        const int w = static_cast<int>(info.output_width);
        // Rows of whole 4-byte words, as a pixbuf's.
        GrowingRows rows((static_cast<size_t>(w) * 3 + 3) / 4 * 4, info.output_height, kept != nullptr);
        std::vector<uint8_t> inks(cmyk ? static_cast<size_t>(w) * 4 : 0);
        decoded = ReadJpegRows(info, errors, scans, rows, cmyk ? inks.data() : nullptr);
        if (decoded && kept) {
            *kept = rows.TakePixbuf(w);
            decoded = *kept != nullptr;
        }
    }
    if (gJpegRowsSeam && info.total_iMCU_rows > 0) gJpegRowsSeam(info.input_iMCU_row, info.total_iMCU_rows);
    return decoded;
}

// What the header of a TIFF's JPEG strip or tile tells of it.
enum class JpegSegment {
    Refused,       // broken, or not of the strip's or tile's size
    Sound,         // its data can fill it, and cost what they hold
    ToDecode,      // only decoding its data tells
    ToDecodeWhole  // the same, at its full size
};

// A strip's or tile's JPEG of width x rows pixels (a strip's picture may run
// on to mostRows, as some writers leave the last strip's), judged from its
// header: libtiff decodes no other size. Huffman-coded data in one scan take
// at least two bits a block (a code for its DC coefficient, one for its AC
// ones), so data ending with their end marker that hold that much are decoded
// at the cost of what they hold, whatever they are; data that hold less
// cannot fill the picture. Arithmetic-coded data (which decode as zeros past
// their end) and pictures in several scans are to be decoded under a JPEG
// file's bounds, as is data missing its end marker (a strip cut short); the
// arithmetic-coded at their full size, where the rows given past their data
// show every coefficient decoded there (JpegFirstBlankRow).
JpegSegment JudgeJpegSegment(const JpegBytes& tables, const JpegBytes& picture, uint32_t width, uint32_t rows,
                             uint32_t mostRows)
{
    JpegDecompressor decompressor;
    jpeg_decompress_struct& info = decompressor.info;
    if (!ReadJpegHeader(info, decompressor.errors, tables, picture)) return JpegSegment::Refused;
    if (info.image_width != width || info.image_height < rows || info.image_height > std::max(rows, mostRows))
        return JpegSegment::Refused;
    if (info.arith_code) return JpegSegment::ToDecodeWhole;
    if (jpeg_has_multiple_scans(&info)) return JpegSegment::ToDecode;
    const size_t left = info.src->bytes_in_buffer;
    const uint8_t* data = info.src->next_input_byte;
    if (left < 2 || data[left - 2] != 0xFF || data[left - 1] != JPEG_EOI) return JpegSegment::ToDecode;
    uint64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += uint64_t{info.comp_info[c].width_in_blocks} * info.comp_info[c].height_in_blocks;
    return HuffmanDataCanCode(left - 2, blocks) ? JpegSegment::Sound : JpegSegment::Refused;
}

}  // namespace

GdkPixbuf* DecodeJpeg(const uint8_t* data, size_t size, const ImageBoundFor& boundFor)
{
    GdkPixbuf* pixbuf = nullptr;
    DecodeJpegAfterTables({}, {data, size}, boundFor, &pixbuf);
    return pixbuf;
}

bool JpegSegmentWithinBounds(const uint8_t* tables, size_t tablesSize, const uint8_t* data, size_t size,
                             uint32_t width, uint32_t rows, uint32_t mostRows)
{
    ImageBound decodedAt;  // its full size
    switch (JudgeJpegSegment({tables, tablesSize}, {data, size}, width, rows, mostRows)) {
        case JpegSegment::Refused:
            return false;
        case JpegSegment::Sound:
            return true;
        case JpegSegment::ToDecode:
            // At an eighth of its size, which costs the reading of every block
            // of its data and little else.
            decodedAt = ImageBound{1, 1};
            break;
        case JpegSegment::ToDecodeWhole:
            break;
    }
    // The pixels are not kept. Its size was checked with its header.
    const ImageBoundFor anySize = [decodedAt](int32_t, int32_t) {
        return std::optional<ImageBound>(decodedAt);
    };
    return DecodeJpegAfterTables({tables, tablesSize}, {data, size}, anySize, nullptr);
}

JpegRowsSeam SetJpegRowsSeam(JpegRowsSeam seam)
{
    return std::exchange(gJpegRowsSeam, seam);
}

JpegScanSeam SetJpegScanSeam(JpegScanSeam seam)
{
    return std::exchange(gJpegScanSeam, seam);
}

GdkPixbuf* DecodeGif(const uint8_t* data, size_t size, const ImageBoundFor& boundFor)
{
    GifSource source{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, GifRead, &error);
    if (!gif) return nullptr;
    GdkPixbuf* pixbuf = nullptr;
    int transparent = -1;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    const std::optional<ImageBound> bound =
        ImageSizeAllowed(gif->SWidth, gif->SHeight) ? boundFor(gif->SWidth, gif->SHeight) : std::nullopt;
    while (bound && DGifGetRecordType(gif, &record) == GIF_OK) {
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) break;
            // The graphic control block before the picture names its transparent colour.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
                transparent = block[1] & 1 ? block[4] : -1;
            while (block && DGifGetExtensionNext(gif, &block) == GIF_OK) {
            }
            if (block) break;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK) break;
        pixbuf = DecodeGifPicture(gif, transparent, *bound);
        break;
    }
    DGifCloseFile(gif, &error);
    return pixbuf;
}

}  // namespace plat
