// What a picture holds: the decoded pixels as a GdkPixbuf (8 bits per sample,
// RGB or RGBA, not premultiplied) and, once it has been drawn, the same pixels
// as a cairo image surface, with the halved copies made for reduced draws.
#pragma once

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <vector>

#include "platform/image/image.h"

namespace plat {

struct Image::Impl {
    GdkPixbuf* pixbuf = nullptr;                 // owned reference
    mutable cairo_surface_t* surface = nullptr;  // owned; made on the first draw
    // Owned; level k (from 1) is the surface halved k times, made when a draw
    // reduces the picture that much.
    mutable std::vector<cairo_surface_t*> halves;

    explicit Impl(GdkPixbuf* p) : pixbuf(p) {}
    ~Impl()
    {
        if (surface) cairo_surface_destroy(surface);
        for (cairo_surface_t* half : halves) cairo_surface_destroy(half);
        if (pixbuf) g_object_unref(pixbuf);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
};

// A JPEG decoded with libjpeg, reduced by the decoder towards the bound that
// boundFor chooses from its header's size (the caller brings it to the exact
// size); null when it is not one, its size is out of range or refused, or its
// data end before the picture does. The caller owns the result.
GdkPixbuf* DecodeJpeg(const uint8_t* data, size_t size, const ImageBoundFor& boundFor);

// The first picture of a TIFF file, whole (RGBA); null when libtiff cannot
// read it, its size is out of range or boundFor refuses it. The caller owns
// the result.
GdkPixbuf* DecodeTiff(const uint8_t* data, size_t size, const ImageBoundFor& boundFor);

// Whether the JPEG data of a strip or tile of width x rows pixels, after the
// tables given (none: size 0), declare a picture of its width and of rows to
// mostRows rows (what libtiff decodes) that can be decoded whole at the cost
// of their data: Huffman-coded data in one scan that hold at least two bits a
// block and end with their end marker, judged from their header; any other,
// decoded within the bounds of a JPEG file, their scans, memory and data (read
// at an eighth of their size, arithmetic-coded ones at their full size, the
// pixels not kept).
bool JpegSegmentWithinBounds(const uint8_t* tables, size_t tablesSize, const uint8_t* data, size_t size,
                             uint32_t width, uint32_t rows, uint32_t mostRows);

// Whether Huffman-coded JPEG data of bytes can code blocks 8 x 8 blocks: each
// takes at least two bits, a code for its DC coefficient and one for its AC
// ones.
constexpr bool HuffmanDataCanCode(uint64_t bytes, uint64_t blocks)
{
    return bytes * 4 >= blocks;
}

// Whether a picture's data, in the format detected, can fill the picture its
// headers declare (image_data_bounds.cpp); false for an unknown format.
bool DataCanFillPicture(ImageFormat format, const uint8_t* data, size_t size);

// The first picture of a GIF file on its screen, at the size the bound that
// boundFor chooses from the screen's size gives (RGBA); null when the screen's
// size is out of range or refused, or the picture's pixels end early. The
// caller owns the result.
GdkPixbuf* DecodeGif(const uint8_t* data, size_t size, const ImageBoundFor& boundFor);

// A picture that takes over a pixbuf reference (empty for null).
inline Image ImageFromPixbuf(GdkPixbuf* pixbuf)
{
    return pixbuf ? Image(std::make_unique<Image::Impl>(pixbuf)) : Image();
}

}  // namespace plat
