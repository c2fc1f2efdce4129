// Window-sized surfaces kept for the next redraw.
#include "platform/gdi/spare_surfaces.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

bool AllZero(cairo_surface_t* s)
{
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const size_t bytes =
        static_cast<size_t>(cairo_image_surface_get_stride(s)) * cairo_image_surface_get_height(s);
    for (size_t i = 0; i < bytes; ++i)
        if (data[i] != 0) return false;
    return true;
}

// A fresh window-sized surface starts zeroed on a large-page boundary; handed
// back and taken again it is the same surface, cleared when asked, and a
// surface of another size is made afresh.
TEST(SpareSurfaces, FreshOnesLieOnLargePagesAndComeBackCleared)
{
    cairo_surface_t* s = plat::TakeImageSurface(CAIRO_FORMAT_ARGB32, 1280, 1024, false);
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(cairo_image_surface_get_data(s)) % (2u << 20), 0u);
    EXPECT_TRUE(AllZero(s));
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.0, 0.5, 1.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    plat::GiveBackImageSurface(s);

    cairo_surface_t* again = plat::TakeImageSurface(CAIRO_FORMAT_ARGB32, 1280, 1024, true);
    EXPECT_EQ(again, s);
    EXPECT_TRUE(AllZero(again));
    plat::GiveBackImageSurface(again);

    cairo_surface_t* other = plat::TakeImageSurface(CAIRO_FORMAT_ARGB32, 640, 480, false);
    EXPECT_EQ(cairo_image_surface_get_width(other), 640);
    EXPECT_TRUE(AllZero(other));
    cairo_surface_destroy(other);
}

}  // namespace
