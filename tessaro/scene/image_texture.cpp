// Picture files for textures through the imaging layer: the decoder that the
// texture loaders use unless the application installs another.
#include "tessaro/scene/texture_table.h"

#include <cstring>

#include "platform/files/paths.h"
#include "platform/image/image.h"
#include "tessaro/scene/tga_file.h"

namespace tessaro {
namespace {

plat::ImageFormat FormatOfKind(const std::string& kind)
{
    if (kind == "bmp") return plat::ImageFormat::Bmp;
    if (kind == "jpeg") return plat::ImageFormat::Jpeg;
    if (kind == "png") return plat::ImageFormat::Png;
    if (kind == "gif") return plat::ImageFormat::Gif;
    if (kind == "tiff") return plat::ImageFormat::Tiff;
    return plat::ImageFormat::Unknown;
}

// Reads the picture as the kind its name gives (a picture of another format is
// refused), sizes it by fit and gives red-green-blue rows bottom-up. fit is
// asked with the size the picture's header declares, before its pixels are
// decoded, and the picture is decoded no larger than the size fit sets: a small
// file declaring a huge picture costs what its texture costs.
std::optional<Picture> DecodeImageTexture(const std::string& path, const std::string& kind,
                                          const std::function<void(int32_t&, int32_t&)>& fit)
{
    std::string bytes;
    if (!plat::ReadWholeFile(path, bytes)) return std::nullopt;
    if (plat::DetectImageFormat(bytes.data(), bytes.size()) != FormatOfKind(kind)) return std::nullopt;
    int32_t width = 0;
    int32_t height = 0;
    const plat::ImageBoundFor textureSize = [&](int32_t declaredWidth, int32_t declaredHeight) {
        width = declaredWidth;
        height = declaredHeight;
        fit(width, height);
        if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxTexturePixels)
            return std::optional<plat::ImageBound>();
        return std::optional<plat::ImageBound>(plat::ImageBound{width, height});
    };
    plat::Image image;
    if (!image.LoadFromMemory(bytes.data(), bytes.size(), textureSize)) return std::nullopt;
    // A picture smaller than its texture is decoded whole and enlarged here.
    if (width != image.Width() || height != image.Height()) image = image.Resampled(width, height);
    if (image.IsEmpty()) return std::nullopt;

    Picture picture;
    picture.channels = 3;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(size_t(width) * size_t(height) * 3);
    const int32_t channels = image.Channels();
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* in = image.Pixels() + size_t(height - 1 - row) * image.RowStride();
        uint8_t* out = picture.pixels.data() + size_t(row) * size_t(width) * 3;
        for (int32_t x = 0; x < width; ++x) std::memcpy(out + x * 3, in + size_t(x) * channels, 3);
    }
    return picture;
}

}  // namespace

ImageDecoder DefaultImageDecoder()
{
    return DecodeImageTexture;
}

}  // namespace tessaro
