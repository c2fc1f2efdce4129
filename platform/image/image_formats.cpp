// Where GdkPixbuf falls short. Its JPEG reader keeps quiet when the data ends
// before the picture does (the decoder then makes up the missing rows), and its
// GIF reader fills a picture whose compressed pixels end early and composes the
// whole declared screen at full size (seconds and hundreds of megabytes for a
// file of a few bytes): JPEG is therefore decoded here with libjpeg and GIF
// with giflib, missing data counting as a failure, both at their drawn size.
#include "platform/image/image_impl.h"

#include <gif_lib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <cstring>
#include <optional>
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
    bool dataMissing = false;
};

[[noreturn]] void JpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Warnings: the ones that mean made-up data fail the picture; the others (stray
// bytes between markers, unknown markers) are what many cameras write.
void JpegWarn(j_common_ptr info, int level)
{
    if (level >= 0) return;
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC)
        reinterpret_cast<JpegErrors*>(info->err)->dataMissing = true;
}

void JpegQuiet(j_common_ptr) {}

inline uint8_t Mul255(unsigned a, unsigned b)
{
    const unsigned t = a * b + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// The bytes libjpeg keeps of the whole picture, from its header: a picture in
// several scans (progressive, or one scan per component) keeps every
// coefficient of every component (one 8 x 8 block of 2-byte coefficients for
// each block of pixels, rounded up to whole sampling units) until its last scan
// is read, whatever size it is decoded at; a picture in one scan keeps none.
uint64_t JpegCoefficientBytes(jpeg_decompress_struct& info)
{
    if (!jpeg_has_multiple_scans(&info) || info.num_components <= 0) return 0;
    int maxH = 1, maxV = 1;
    for (int c = 0; c < info.num_components; ++c) {
        maxH = std::max(maxH, info.comp_info[c].h_samp_factor);
        maxV = std::max(maxV, info.comp_info[c].v_samp_factor);
    }
    const auto blocks = [](uint64_t pixels, uint64_t samples, uint64_t maxSamples) {
        const uint64_t n = (pixels * samples + maxSamples * DCTSIZE - 1) / (maxSamples * DCTSIZE);
        return (n + samples - 1) / samples * samples;
    };
    uint64_t bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        bytes += blocks(info.image_width, component.h_samp_factor, maxH) *
                 blocks(info.image_height, component.v_samp_factor, maxV) * sizeof(JBLOCK);
    }
    return bytes;
}

// The header, the size check and the start of the decompression (which
// allocates the decoder's buffers for that size).
bool StartJpeg(jpeg_decompress_struct& info, JpegErrors& errors, const ImageBoundFor& boundFor, bool& cmyk)
{
    if (setjmp(errors.jump)) return false;
    jpeg_read_header(&info, TRUE);
    if (!ImageSizeAllowed(info.image_width, info.image_height)) return false;
    // A picture whose coefficients do not fit the budget is refused from its
    // header, before anything is allocated for it.
    if (JpegCoefficientBytes(info) > kJpegMemoryBudget) return false;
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
    return info.output_components == (cmyk ? 4 : 3);
}

// The rows into pixels (RGB); CMYK rows go through inks (4 bytes a pixel).
bool ReadJpegRows(jpeg_decompress_struct& info, JpegErrors& errors, uint8_t* pixels, size_t stride,
                  uint8_t* inks)
{
    if (setjmp(errors.jump)) return false;
    const unsigned w = info.output_width;
    // Adobe's writers store the inks inverted.
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        uint8_t* row = pixels + static_cast<size_t>(info.output_scanline) * stride;
        JSAMPROW target = inks ? inks : row;
        if (jpeg_read_scanlines(&info, &target, 1) != 1) return false;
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
    return !errors.dataMissing;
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

}  // namespace

GdkPixbuf* DecodeJpeg(const uint8_t* data, size_t size, const ImageBoundFor& boundFor)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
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
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    GdkPixbuf* pixbuf = nullptr;
    bool cmyk = false;
    if (StartJpeg(info, errors, boundFor, cmyk)) {
        const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
        pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
        std::vector<uint8_t> inks(cmyk ? static_cast<size_t>(w) * 4 : 0);
        if (pixbuf && !ReadJpegRows(info, errors, gdk_pixbuf_get_pixels(pixbuf),
                                    static_cast<size_t>(gdk_pixbuf_get_rowstride(pixbuf)),
                                    cmyk ? inks.data() : nullptr)) {
            g_object_unref(pixbuf);
            pixbuf = nullptr;
        }
    }
    jpeg_destroy_decompress(&info);
    return pixbuf;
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
