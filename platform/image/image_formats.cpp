// Where GdkPixbuf falls short. Its JPEG reader keeps quiet when the data ends
// before the picture does (the decoder then makes up the missing rows), and its
// GIF reader fills a picture whose compressed pixels end early: JPEG is
// therefore decoded here with libjpeg, missing data counting as a failure, and
// the first picture of a GIF is checked with giflib before GdkPixbuf reads it.
#include "platform/image/image_impl.h"

#include <gif_lib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <cstring>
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

// The header, the size check and the start of the decompression (which
// allocates the decoder's buffers for that size).
bool StartJpeg(jpeg_decompress_struct& info, JpegErrors& errors, bool& cmyk)
{
    if (setjmp(errors.jump)) return false;
    jpeg_read_header(&info, TRUE);
    if (!ImageSizeAllowed(info.image_width, info.image_height)) return false;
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

}  // namespace

GdkPixbuf* DecodeJpeg(const uint8_t* data, size_t size)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFail;
    errors.manager.emit_message = JpegWarn;
    errors.manager.output_message = JpegQuiet;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    GdkPixbuf* pixbuf = nullptr;
    bool cmyk = false;
    if (StartJpeg(info, errors, cmyk)) {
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

bool GifFirstPictureComplete(const uint8_t* data, size_t size)
{
    GifSource source{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, GifRead, &error);
    if (!gif) return false;
    bool complete = false;
    if (ImageSizeAllowed(gif->SWidth, gif->SHeight)) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        while (DGifGetRecordType(gif, &record) == GIF_OK) {
            if (record == EXTENSION_RECORD_TYPE) {
                int code = 0;
                GifByteType* block = nullptr;
                if (DGifGetExtension(gif, &code, &block) != GIF_OK) break;
                while (block && DGifGetExtensionNext(gif, &block) == GIF_OK) {
                }
                if (block) break;
                continue;
            }
            if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK) break;
            const GifImageDesc& d = gif->Image;
            if (!ImageSizeAllowed(d.Width, d.Height)) break;
            std::vector<GifPixelType> line(static_cast<size_t>(d.Width));
            complete = true;
            for (int y = 0; y < d.Height && complete; ++y)
                complete = DGifGetLine(gif, line.data(), d.Width) == GIF_OK;
            break;
        }
    }
    DGifCloseFile(gif, &error);
    return complete;
}

}  // namespace plat
