#include "platform/memory/large_page_image.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

// Whether the page holding p is mapped.
bool Mapped(const void* p)
{
    const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    unsigned char resident = 0;
    return ::mincore(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(p) / page * page), page,
                     &resident) == 0;
}

// A window-sized surface is an ordinary image surface of that size, zero at
// first, drawn on like any other, its pixels on a large-page boundary and
// unmapped once it is destroyed; small sizes and sizes cairo refuses come as
// cairo makes them.
TEST(LargeImageSurface, IsAnOrdinaryZeroedImageThatGivesItsMemoryBack)
{
    struct Case {
        cairo_format_t format;
        int width, height;
        bool large;
    } cases[] = {{CAIRO_FORMAT_RGB24, 1280, 1024, true},
                 {CAIRO_FORMAT_ARGB32, 1913, 1111, true},
                 {CAIRO_FORMAT_RGB24, 64, 48, false}};
    for (const Case& c : cases) {
        cairo_surface_t* s = plat::CreateLargeImageSurface(c.format, c.width, c.height);
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_format(s), c.format);
        EXPECT_EQ(cairo_image_surface_get_width(s), c.width);
        EXPECT_EQ(cairo_image_surface_get_height(s), c.height);
        const int stride = cairo_image_surface_get_stride(s);
        EXPECT_EQ(stride, cairo_format_stride_for_width(c.format, c.width));
        const unsigned char* data = cairo_image_surface_get_data(s);
        if (c.large) EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % (2u << 20), 0u) << c.width;
        const unsigned char* last = data + static_cast<size_t>(stride) * c.height - 1;
        EXPECT_EQ(data[0], 0);
        EXPECT_EQ(*last, 0);

        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1.0, 0.0, 0.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        EXPECT_EQ(reinterpret_cast<const uint32_t*>(last - 3)[0] & 0xFFFFFF, 0xFF0000u);

        cairo_surface_destroy(s);
        if (c.large) EXPECT_FALSE(Mapped(data)) << c.width;
    }
    cairo_surface_t* refused = plat::CreateLargeImageSurface(CAIRO_FORMAT_RGB24, -5, 10);
    EXPECT_NE(cairo_surface_status(refused), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(refused);
}

}  // namespace
