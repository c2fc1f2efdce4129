#include "platform/memory/large_page_image.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace plat {

namespace {

constexpr size_t kLargePage = size_t{2} << 20;

size_t RoundUp(size_t n, size_t to)
{
    return (n + to - 1) / to * to;
}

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

// bytes of zeros aligned to a large page, or null.
void* MapAligned(size_t bytes)
{
    const size_t room = bytes + kLargePage;
    void* map = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(map);
    const uintptr_t aligned = RoundUp(start, kLargePage);
    // Only the aligned part stays mapped.
    if (aligned > start) ::munmap(map, aligned - start);
    const uintptr_t end = start + room, used = aligned + bytes;
    if (end > used) ::munmap(reinterpret_cast<void*>(used), end - used);
    ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);  // a hint: small pages serve as well
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

cairo_surface_t* CreateLargeImageSurface(cairo_format_t format, int width, int height)
{
    const int stride = cairo_format_stride_for_width(format, width);
    if (width <= 0 || height <= 0 || stride <= 0) return cairo_image_surface_create(format, width, height);
    const size_t pixels = static_cast<size_t>(stride) * static_cast<size_t>(height);
    if (pixels < kLargePage) return cairo_image_surface_create(format, width, height);
    const size_t bytes = RoundUp(pixels, kLargePage);
    void* data = MapAligned(bytes);
    if (data == nullptr) return cairo_image_surface_create(format, width, height);
    auto* mapping = new Mapping{data, bytes};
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
