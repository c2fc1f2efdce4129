// Reading pictures through GdkPixbuf, with the size checked before the pixels
// are allocated; copies, sizes and pixel access.
#include "platform/image/image.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "platform/files/paths.h"
#include "platform/image/image_impl.h"

namespace plat {

namespace {

constexpr size_t kChunk = 64 * 1024;
// No picture within the size limits needs a larger file: stored raw at 16 bits
// a sample with alpha, the most pixels take 512 MiB.
constexpr off_t kMaxFileBytes = off_t{640} << 20;

bool StartsWith(const uint8_t* p, size_t n, const char* magic, size_t m)
{
    return n >= m && std::memcmp(p, magic, m) == 0;
}

// A TGA header that a writer could have made: no or a 24-bit palette, a known
// image type, a usual pixel depth.
bool PlausibleTga(const uint8_t* p, size_t n)
{
    if (n < 18) return false;
    const uint8_t colourMapType = p[1], type = p[2], depth = p[16];
    if (colourMapType > 1) return false;
    switch (type) {
        case 1:
        case 9:  // colour-mapped
            return colourMapType == 1 && depth == 8;
        case 2:
        case 10:  // true colour
            return colourMapType == 0 && (depth == 16 || depth == 24 || depth == 32);
        case 3:
        case 11:  // grey
            return colourMapType == 0 && depth == 8;
        default:
            return false;
    }
}

const char* LoaderName(ImageFormat format)
{
    switch (format) {
        case ImageFormat::Png:
            return "png";
        case ImageFormat::Jpeg:
            return "jpeg";
        case ImageFormat::Bmp:
            return "bmp";
        case ImageFormat::Gif:
            return "gif";
        case ImageFormat::Ico:
            return "ico";
        case ImageFormat::Tga:
            return "tga";
        case ImageFormat::Tiff:  // read with libtiff (image_tiff.cpp)
        case ImageFormat::Unknown:
            break;
    }
    return nullptr;
}

// A picture decoded from bytes given in pieces. The decoder of the detected
// format reports the picture's size before it allocates the pixels; a size out
// of range, or one boundFor refuses, is answered with a size of 0 x 0, on which
// every decoder stops.
class Decoder {
   public:
    explicit Decoder(const ImageBoundFor& boundFor) : boundFor_(boundFor) {}
    ~Decoder()
    {
        if (loader_) {
            gdk_pixbuf_loader_close(loader_, nullptr);
            g_object_unref(loader_);
        }
    }

    // False once the bytes cannot be a picture.
    bool Write(const uint8_t* data, size_t size)
    {
        if (failed_) return false;
        if (!loader_) {
            // The first piece decides the format (every signature fits in 18 bytes).
            const ImageFormat format = DetectImageFormat(data, size);
            const char* name = LoaderName(format);
            if (name) loader_ = gdk_pixbuf_loader_new_with_type(name, nullptr);
            if (!loader_) return Fail();
            g_signal_connect(loader_, "size-prepared", G_CALLBACK(OnSizePrepared), this);
            g_signal_connect(loader_, "area-prepared", G_CALLBACK(OnAreaPrepared), this);
            g_signal_connect(loader_, "area-updated", G_CALLBACK(OnAreaUpdated), this);
        }
        if (size == 0) return true;
        if (!gdk_pixbuf_loader_write(loader_, data, size, nullptr) || refused_) return Fail();
        return true;
    }

    // The picture when the bytes ended where the picture does; else empty.
    Image Finish()
    {
        if (failed_ || !loader_) return Image();
        GdkPixbufLoader* loader = loader_;
        loader_ = nullptr;
        const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
        GdkPixbuf* pixbuf = closed && !refused_ ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
        Image image;
        if (pixbuf && Usable(pixbuf) && Complete(pixbuf))
            image = ImageFromPixbuf(GDK_PIXBUF(g_object_ref(pixbuf)));
        g_object_unref(loader);
        return image;
    }

   private:
    static void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer self)
    {
        auto* d = static_cast<Decoder*>(self);
        if (ImageSizeAllowed(width, height) && (d->askedBound_ || d->boundFor_(width, height))) {
            d->askedBound_ = true;
            return;
        }
        d->refused_ = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }

    // The decoders give what they could decode of a short or inconsistent file
    // (the rest of the pixels left as they were allocated): a picture counts only
    // when every row was decoded across its whole width.
    static void OnAreaPrepared(GdkPixbufLoader* loader, gpointer self)
    {
        auto* d = static_cast<Decoder*>(self);
        GdkPixbuf* p = gdk_pixbuf_loader_get_pixbuf(loader);
        d->rowsDone_.assign(p ? static_cast<size_t>(std::max(gdk_pixbuf_get_height(p), 0)) : 0, false);
        d->rowsLeft_ = d->rowsDone_.size();
    }

    static void OnAreaUpdated(GdkPixbufLoader* loader, gint x, gint y, gint width, gint height, gpointer self)
    {
        auto* d = static_cast<Decoder*>(self);
        GdkPixbuf* p = gdk_pixbuf_loader_get_pixbuf(loader);
        if (!p || x > 0 || x + width < gdk_pixbuf_get_width(p)) return;
        const int64_t rows = static_cast<int64_t>(d->rowsDone_.size());
        for (int64_t r = std::max<int64_t>(y, 0); r < std::min<int64_t>(int64_t{y} + height, rows); ++r)
            if (!d->rowsDone_[static_cast<size_t>(r)]) {
                d->rowsDone_[static_cast<size_t>(r)] = true;
                --d->rowsLeft_;
            }
    }

    bool Complete(GdkPixbuf* p) const
    {
        return rowsLeft_ == 0 && rowsDone_.size() == static_cast<size_t>(gdk_pixbuf_get_height(p));
    }

    static bool Usable(GdkPixbuf* p)
    {
        const int channels = gdk_pixbuf_get_n_channels(p);
        return ImageSizeAllowed(gdk_pixbuf_get_width(p), gdk_pixbuf_get_height(p)) &&
               gdk_pixbuf_get_colorspace(p) == GDK_COLORSPACE_RGB && gdk_pixbuf_get_bits_per_sample(p) == 8 &&
               (channels == 3 || channels == 4) && gdk_pixbuf_get_has_alpha(p) == (channels == 4);
    }

    bool Fail()
    {
        failed_ = true;
        return false;
    }

    const ImageBoundFor& boundFor_;
    bool askedBound_ = false;
    GdkPixbufLoader* loader_ = nullptr;
    std::vector<bool> rowsDone_;
    size_t rowsLeft_ = 0;
    bool refused_ = false;
    bool failed_ = false;
};

// The picture brought down to the bound (bilinear), when it is larger.
Image Reduced(Image image, ImageBound bound)
{
    const ImageBound size = ReducedSize(image.Width(), image.Height(), bound);
    if (image.IsEmpty() || (size.width == image.Width() && size.height == image.Height())) return image;
    return image.Resampled(size.width, size.height);
}

Image DecodeBytes(const uint8_t* data, size_t size, const ImageBoundFor& boundFor)
{
    if (!data || size == 0) return Image();
    // The bound chosen, for the reduction after the decoders that do not reduce
    // while they decode.
    ImageBound bound;
    const ImageBoundFor noted = [&](int32_t width, int32_t height) {
        const std::optional<ImageBound> chosen = boundFor(width, height);
        if (chosen) bound = *chosen;
        return chosen;
    };
    // Every picture, in every format, is refused before anything is decoded or
    // allocated for it when its data cannot fill what its headers declare.
    const ImageFormat format = DetectImageFormat(data, size);
    if (!DataCanFillPicture(format, data, size)) return Image();
    switch (format) {
        case ImageFormat::Jpeg:
            return Reduced(ImageFromPixbuf(DecodeJpeg(data, size, noted)), bound);
        case ImageFormat::Gif:
            return ImageFromPixbuf(DecodeGif(data, size, noted));
        case ImageFormat::Tiff:
            return Reduced(ImageFromPixbuf(DecodeTiff(data, size, noted)), bound);
        default:
            break;
    }
    // The other formats are decoded whole (within the size limits) and reduced.
    Decoder decoder(noted);
    for (size_t at = 0; at < size; at += kChunk)
        if (!decoder.Write(data + at, std::min(kChunk, size - at))) return Image();
    return Reduced(decoder.Finish(), bound);
}

ImageBoundFor Fixed(ImageBound bound)
{
    return [bound](int32_t, int32_t) { return std::optional<ImageBound>(bound); };
}

}  // namespace

ImageFormat DetectImageFormat(const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    if (!p) return ImageFormat::Unknown;
    if (StartsWith(p, size, "\x89PNG\r\n\x1a\n", 8)) return ImageFormat::Png;
    if (StartsWith(p, size, "\xFF\xD8\xFF", 3)) return ImageFormat::Jpeg;
    if (StartsWith(p, size, "GIF87a", 6) || StartsWith(p, size, "GIF89a", 6)) return ImageFormat::Gif;
    if (StartsWith(p, size, "BM", 2) && size >= 18) return ImageFormat::Bmp;
    if (StartsWith(p, size, "II*\0", 4) || StartsWith(p, size, "MM\0*", 4)) return ImageFormat::Tiff;
    // Icons and cursors: reserved 0, type 1 or 2, at least one picture.
    if (size >= 6 && p[0] == 0 && p[1] == 0 && (p[2] == 1 || p[2] == 2) && p[3] == 0 && (p[4] | p[5]) != 0)
        return ImageFormat::Ico;
    if (PlausibleTga(p, size)) return ImageFormat::Tga;
    return ImageFormat::Unknown;
}

Image::Image() = default;
Image::Image(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Image::~Image() = default;
Image::Image(Image&& other) noexcept = default;
Image& Image::operator=(Image&& other) noexcept = default;

bool Image::Load(std::string_view path, ImageBound bound)
{
    return Load(path, Fixed(bound));
}

bool Image::Load(std::string_view path, const ImageBoundFor& boundFor)
{
    Empty();
    const std::string native = NativePath(path);
    // Only a regular file: a fifo or a device would block or never end.
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    std::vector<uint8_t> bytes;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= kMaxFileBytes;
    if (ok) {
        // The first bytes say whether it is a picture at all before the rest is read.
        try {
            bytes.resize(static_cast<size_t>(st.st_size));
        } catch (const std::bad_alloc&) {
            ok = false;
        }
        const size_t signature = std::min<size_t>(18, bytes.size());
        size_t filled = 0;
        bool detected = false;
        while (ok && filled < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + filled, std::min(kChunk, bytes.size() - filled));
            if (n <= 0) break;
            filled += static_cast<size_t>(n);
            if (!detected && filled >= signature) {
                detected = true;
                ok = DetectImageFormat(bytes.data(), filled) != ImageFormat::Unknown;
            }
        }
        bytes.resize(filled);
    }
    ::close(fd);
    if (!ok) return false;
    *this = DecodeBytes(bytes.data(), bytes.size(), boundFor);
    return !IsEmpty();
}

bool Image::LoadFromMemory(const void* data, size_t size, ImageBound bound)
{
    return LoadFromMemory(data, size, Fixed(bound));
}

bool Image::LoadFromMemory(const void* data, size_t size, const ImageBoundFor& boundFor)
{
    *this = DecodeBytes(static_cast<const uint8_t*>(data), size, boundFor);
    return !IsEmpty();
}

bool Image::LoadResource(const std::string& resourcePath)
{
    Empty();
    GBytes* bytes = g_resources_lookup_data(resourcePath.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (!bytes) return false;
    gsize size = 0;
    const void* data = g_bytes_get_data(bytes, &size);
    *this = DecodeBytes(static_cast<const uint8_t*>(data), size, Fixed({}));
    g_bytes_unref(bytes);
    return !IsEmpty();
}

Image Image::FromPixels(int32_t width, int32_t height, int32_t channels, const uint8_t* rows, size_t stride)
{
    if (!rows || !ImageSizeAllowed(width, height) || (channels != 3 && channels != 4)) return Image();
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    if (stride < rowBytes) return Image();
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, channels == 4, 8, width, height);
    if (!pixbuf) return Image();
    uint8_t* out = gdk_pixbuf_get_pixels(pixbuf);
    const auto outStride = static_cast<size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(out + y * outStride, rows + static_cast<size_t>(y) * stride, rowBytes);
    return ImageFromPixbuf(pixbuf);
}

void Image::Empty()
{
    impl_.reset();
}

bool Image::IsEmpty() const
{
    return !impl_;
}

int32_t Image::Width() const
{
    return impl_ ? gdk_pixbuf_get_width(impl_->pixbuf) : 0;
}

int32_t Image::Height() const
{
    return impl_ ? gdk_pixbuf_get_height(impl_->pixbuf) : 0;
}

Image Image::Copy() const
{
    if (!impl_) return Image();
    return ImageFromPixbuf(gdk_pixbuf_copy(impl_->pixbuf));
}

const uint8_t* Image::Pixels() const
{
    return impl_ ? gdk_pixbuf_read_pixels(impl_->pixbuf) : nullptr;
}

int32_t Image::Channels() const
{
    return impl_ ? gdk_pixbuf_get_n_channels(impl_->pixbuf) : 0;
}

size_t Image::RowStride() const
{
    return impl_ ? static_cast<size_t>(gdk_pixbuf_get_rowstride(impl_->pixbuf)) : 0;
}

Image Image::Resampled(int32_t width, int32_t height) const
{
    if (!impl_ || !ImageSizeAllowed(width, height)) return Image();
    return ImageFromPixbuf(gdk_pixbuf_scale_simple(impl_->pixbuf, width, height, GDK_INTERP_BILINEAR));
}

Image Image::WithoutAlpha() const
{
    if (!impl_) return Image();
    if (!HasAlpha()) return Copy();
    const int32_t w = Width(), h = Height();
    GdkPixbuf* rgb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
    if (!rgb) return Image();
    const uint8_t* in = Pixels();
    const size_t inStride = RowStride();
    uint8_t* out = gdk_pixbuf_get_pixels(rgb);
    const auto outStride = static_cast<size_t>(gdk_pixbuf_get_rowstride(rgb));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            std::memcpy(out + y * outStride + x * 3, in + y * inStride + x * 4, 3);
    return ImageFromPixbuf(rgb);
}

}  // namespace plat
