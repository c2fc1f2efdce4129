// The current resource bitmap.
#include "korvane/base/bitmap_res.h"

#include <cstring>
#include <string>

#include "korvane/base/image_files.h"
#include "platform/gdi/gdi.h"
#include "platform/image/image.h"

namespace korvane {

namespace {

// Created on first use and never deleted, so every function here shares one image whatever the
// order of static initialisation and destruction.
plat::Image& Bitmap()
{
    static auto* bitmap = new plat::Image;
    return *bitmap;
}

}  // namespace

void LoadBitmapRes(const char* name, int32_t length)
{
    // The previous bitmap is freed first, so a null name or a length of 0 or less leaves no bitmap
    // loaded, with size 0 x 0.
    FreeBitmapRes();
    if (!name || length <= 0) return;
    const size_t n = static_cast<size_t>(length);
    // The name ends at its first NUL within length characters: "B12\0\0" with length 5 gives the
    // id "B12". Without a NUL, all length characters are taken.
    const void* zero = std::memchr(name, '\0', n);
    const std::string id(name, zero ? static_cast<size_t>(static_cast<const char*>(zero) - name) : n);
    Bitmap().LoadResource(plat::GdiBitmapResourcePath(id));
}

void LoadBitmapResOk(const char* name, int32_t length, int32_t& loaded)
{
    LoadBitmapRes(name, length);
    // Answers by whether the image is empty after the load, so a failed load also reports 0.
    loaded = Bitmap().IsEmpty() ? 0 : 1;
}

void FreeBitmapRes()
{
    Bitmap().Empty();
}

void GetBitmapResSize(int32_t& width, int32_t& height)
{
    width = Bitmap().Width();
    height = Bitmap().Height();
}

void StretchBitmapRes(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!Bitmap().IsEmpty()) StretchUpright(Bitmap(), x, y, width, height);
}

void DrawBitmapRes(int32_t x, int32_t y)
{
    // Drawing at its own size stretches to its own width and height; on an empty bitmap
    // StretchBitmapRes draws nothing.
    StretchBitmapRes(x, y, Bitmap().Width(), Bitmap().Height());
}

}  // namespace korvane
