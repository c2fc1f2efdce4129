#include "platform/memory/large_page_image.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>

#include "platform/memory/large_page_mapping.h"

namespace plat {

namespace {

struct Mapping {
    void* data;
    size_t bytes;
};

const cairo_user_data_key_t kMappingKey{};

void Unmap(void* mapping)
{
    auto* m = static_cast<Mapping*>(mapping);
    ::munmap(m->data, m->bytes);
    delete m;
}

}  // namespace

cairo_surface_t* CreateLargeImageSurface(cairo_format_t format, int width, int height)
{
    const int stride = cairo_format_stride_for_width(format, width);
    if (width <= 0 || height <= 0 || stride <= 0) return cairo_image_surface_create(format, width, height);
    const size_t pixels = static_cast<size_t>(stride) * static_cast<size_t>(height);
    if (pixels < kLargePageBytes) return cairo_image_surface_create(format, width, height);
    // Whole large pages hold the pixels up to the last one the picture fills;
    // the rest lies on small pages, so that the picture takes no more memory
    // than cairo's own would.
    const size_t bytes = RoundUpTo(pixels, static_cast<size_t>(::sysconf(_SC_PAGESIZE)));
    void* data = MapOnLargePages(bytes);
    if (data == nullptr) return cairo_image_surface_create(format, width, height);
    // The small pages past the last large one are all drawn on: they are
    // mapped in one call instead of a page fault each (a hint, where the
    // system knows it).
    const size_t large = bytes / kLargePageBytes * kLargePageBytes;
    if (bytes > large)
        ::madvise(static_cast<unsigned char*>(data) + large, bytes - large, MADV_POPULATE_WRITE);
    // Without memory for its record (a window drawn while the memory runs
    // out), the mapping goes and cairo's own picture serves: no exception
    // leaves a drawing.
    auto* mapping = new (std::nothrow) Mapping{data, bytes};
    if (mapping == nullptr) {
        ::munmap(data, bytes);
        return cairo_image_surface_create(format, width, height);
    }
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(data), format, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kMappingKey, mapping, Unmap) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        Unmap(mapping);
        return cairo_image_surface_create(format, width, height);
    }
    return surface;
}

}  // namespace plat
