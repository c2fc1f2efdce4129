/*
 * Works out the size a picture file is previewed at and shows it in a GtkImage. PreviewSize
 * applies the rule to the file's declared size. ShowPicturePreview passes that size to the imaging
 * layer as the decode bound, resamples when the decoded picture still differs, and hands the
 * pixels to GTK as a pixbuf.
 */
#include "tessaro/frame/picture_preview.h"

#include <gtk/gtk.h>

#include "platform/image/image.h"

namespace tessaro {

namespace {
constexpr int32_t kSide = 128;
}

void PreviewSize(PreviewRule rule, int32_t width, int32_t height, int32_t& shownWidth, int32_t& shownHeight)
{
    shownWidth = width, shownHeight = height;
    if (width <= 0 || height <= 0) return;
    if (width == height) {
        if (rule == PreviewRule::SquareTo128 || width > kSide) shownWidth = shownHeight = kSide;
        return;
    }
    if (rule == PreviewRule::SquareTo128) return;
    if (width > height) {
        shownWidth = kSide;
        // The product is widened to 64 bits so that height * 128 cannot overflow; a 300 x 200
        // picture gives 128 x 85 (25600 / 300, truncated).
        shownHeight = static_cast<int32_t>(static_cast<int64_t>(height) * kSide / width);
    } else {
        shownHeight = kSide;
        shownWidth = static_cast<int32_t>(static_cast<int64_t>(width) * kSide / height);
    }
    // A very thin picture such as 1000 x 1 would get a height of 0, so it is raised to 1.
    if (shownWidth < 1) shownWidth = 1;
    if (shownHeight < 1) shownHeight = 1;
}

std::optional<PictureInfo> ShowPicturePreview(GtkWidget* image, const std::string& path, PreviewRule rule)
{
    if (image) gtk_image_clear(GTK_IMAGE(image));
    // The picture is decoded no larger than it is shown; its info keeps the size it declares.
    PictureInfo info{};
    int32_t w = 0, h = 0;
    // Load calls this with the size the file declares. It keeps that size in info and answers the
    // bound w x h, which the resampling below also compares against.
    const plat::ImageBoundFor shownSize = [&](int32_t width, int32_t height) {
        info.width = width, info.height = height;
        PreviewSize(rule, width, height, w, h);
        return std::optional<plat::ImageBound>(plat::ImageBound{w, h});
    };
    plat::Image picture;
    if (!picture.Load(path, shownSize)) return std::nullopt;
    info.bitsPerPixel = picture.Channels() * 8;
    plat::Image shown =
        (w == picture.Width() && h == picture.Height()) ? std::move(picture) : picture.Resampled(w, h);
    if (shown.IsEmpty() || !image) return info;
    // g_bytes_new copies the pixels, so the pixbuf does not depend on shown, which is freed on
    // return.
    GBytes* bytes = g_bytes_new(shown.Pixels(), shown.RowStride() * static_cast<size_t>(shown.Height()));
    GdkPixbuf* pixbuf =
        gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, shown.HasAlpha(), 8, shown.Width(),
                                  shown.Height(), static_cast<int>(shown.RowStride()));
    // The pixbuf keeps its own reference on the bytes, and the image keeps one on the pixbuf, so
    // both local references can be dropped here.
    g_bytes_unref(bytes);
    gtk_image_set_from_pixbuf(GTK_IMAGE(image), pixbuf);
    g_object_unref(pixbuf);
    return info;
}

}  // namespace tessaro
