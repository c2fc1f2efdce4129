// Pictures on cairo surfaces.
#include "platform/image/image_cairo.h"

#include <algorithm>
#include <cmath>

#include "platform/image/image_impl.h"
#include "platform/numeric/saturate.h"

namespace plat {

namespace {

inline uint8_t Premultiply(uint8_t c, uint8_t a)
{
    // The product c × a divided by 255 and rounded, without a division: for c = 255 and a = 128, t
    // = 32768, and (32768 + 128) >> 8 gives 128; for c = a = 255, t = 65153, and (65153 + 254) >>
    // 8 gives 255.
    const unsigned t = static_cast<unsigned>(c) * a + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// Builds a new surface that the caller owns, null when cairo cannot make it. Each pixel becomes
// one native 32-bit word, alpha in its top byte, then red, green and blue. Without alpha the top
// byte is 0xFF.
cairo_surface_t* MakeSurface(const Image& image)
{
    const int32_t w = image.Width(), h = image.Height();
    const bool alpha = image.HasAlpha();
    cairo_surface_t* surface =
        cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Flushed before its bytes are written directly, and marked dirty afterwards, so that cairo
    // keeps no stale copy of them.
    cairo_surface_flush(surface);
    const uint8_t* in = image.Pixels();
    const size_t inStride = image.RowStride();
    const int channels = image.Channels();
    uint8_t* out = cairo_image_surface_get_data(surface);
    const auto outStride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* src = in + static_cast<size_t>(y) * inStride;
        // Rows are addressed by cairo's own stride, which can exceed four bytes times the width.
        auto* dst = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * outStride);
        for (int32_t x = 0; x < w; ++x, src += channels) {
            uint8_t r = src[0], g = src[1], b = src[2], a = 0xFF;
            if (alpha) {
                a = src[3];
                r = Premultiply(r, a), g = Premultiply(g, a), b = Premultiply(b, a);
            }
            dst[x] = (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
                     (static_cast<uint32_t>(g) << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// The surface halved: each pixel the mean of (up to) four, premultiplied
// channels averaged; an odd last column or row stands alone.
cairo_surface_t* Halved(cairo_surface_t* source)
{
    const int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
    const int hw = (w + 1) / 2, hh = (h + 1) / 2;
    const cairo_format_t format = cairo_image_surface_get_format(source);
    cairo_surface_t* half = cairo_image_surface_create(format, hw, hh);
    if (cairo_surface_status(half) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(half);
        return nullptr;
    }
    cairo_surface_flush(source);
    cairo_surface_flush(half);
    const uint8_t* in = cairo_image_surface_get_data(source);
    const auto inStride = static_cast<size_t>(cairo_image_surface_get_stride(source));
    uint8_t* out = cairo_image_surface_get_data(half);
    const auto outStride = static_cast<size_t>(cairo_image_surface_get_stride(half));
    for (int y = 0; y < hh; ++y) {
        const auto* r0 = reinterpret_cast<const uint32_t*>(in + static_cast<size_t>(2 * y) * inStride);
        const auto* r1 = reinterpret_cast<const uint32_t*>(
            in + static_cast<size_t>(std::min(2 * y + 1, h - 1)) * inStride);
        auto* dst = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * outStride);
        for (int x = 0; x < hw; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, w - 1);
            const uint32_t p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
            uint32_t mean = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // Each byte of the word, alpha included, is averaged on its own, so a
                // premultiplied channel stays within its alpha. Starting at 2 rounds to nearest:
                // 1, 2, 2, 2 give (7 + 2) / 4 = 2.
                uint32_t sum = 2;
                for (uint32_t v : p) sum += (v >> shift) & 0xFF;
                mean |= (sum / 4) << shift;
            }
            dst[x] = mean;
        }
    }
    cairo_surface_mark_dirty(half);
    return half;
}

}  // namespace

// The surface is made on the first call and kept in the picture's implementation; later calls
// answer the same one.
cairo_surface_t* ImageSurface(const Image& image)
{
    const Image::Impl* impl = image.GetImpl();
    if (!impl) return nullptr;
    if (!impl->surface) impl->surface = MakeSurface(image);
    return impl->surface;
}

void PaintImage(cairo_t* cr, const Image& image, double x, double y, double width, double height)
{
    if (!cr || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height) ||
        width == 0.0 || height == 0.0)
        return;
    cairo_surface_t* surface = ImageSurface(image);
    if (!surface) return;
    // A picture reduced more than twice is drawn from its halved copy that is still
    // at least the box's size: the filter then reads a few pixels per screen pixel,
    // not hundreds.
    double pixelsX = image.Width(), pixelsY = image.Height();
    const Image::Impl* impl = image.GetImpl();
    // Halves while the current level is still at least twice the box on both sides. A 4000 x 3000
    // picture into 500 x 375 goes through 2000 x 1500 and 1000 x 750 to 500 x 375, then stops at
    // 250 < 500. Each half is made from the previous one once and cached; a failed halving keeps
    // the last level reached.
    for (size_t level = 0; pixelsX / 2.0 >= std::fabs(width) && pixelsY / 2.0 >= std::fabs(height); ++level) {
        if (level == impl->halves.size()) {
            cairo_surface_t* half = Halved(level == 0 ? surface : impl->halves.back());
            if (!half) break;
            impl->halves.push_back(half);
        }
        surface = impl->halves[level];
        pixelsX /= 2.0;
        pixelsY /= 2.0;
    }
    // Only the filled rectangle is clamped; the pattern matrix below uses the unclamped x and y,
    // so the scale is kept. A box whose bounded sides meet, such as one lying wholly beyond one
    // edge, draws nothing.
    const auto bound = [](double v) { return std::clamp(v, -kSafeCoordinate, kSafeCoordinate); };
    const double left = bound(std::min(x, x + width)), right = bound(std::max(x, x + width));
    const double top = bound(std::min(y, y + height)), bottom = bound(std::max(y, y + height));
    if (!(right > left && bottom > top)) return;

    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t m;  // user space to picture pixels
    // Maps user space onto the level's pixels: x goes to 0 and x + width to pixelsX. With x = 10,
    // width = 100 and pixelsX = 50, user 110 reads pixel 50. A negative width reverses the scale.
    cairo_matrix_init_scale(&m, pixelsX / width, pixelsY / height);
    cairo_matrix_translate(&m, -x, -y);
    cairo_pattern_set_matrix(pattern, &m);
    // Padding repeats the edge pixels, so the filter does not fade the border toward transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // Enlarged, pixels stay sharp squares; reduced, each screen pixel averages the
    // picture's pixels under it.
    const bool enlarged = std::fabs(width) >= pixelsX && std::fabs(height) >= pixelsY;
    cairo_pattern_set_filter(pattern, enlarged ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    // The restore puts back the caller's source. New_path drops any path left on cr, so that only
    // the box is filled.
    cairo_save(cr);
    cairo_set_source(cr, pattern);
    cairo_new_path(cr);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

}  // namespace plat
