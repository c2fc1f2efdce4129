// Private zeroed memory mapped from the system so that it starts on a large
// page and the system may back every page of it with large ones (one page
// fault where small pages take five hundred). Used for the blocks of plan rows
// and for window-sized pictures.
#pragma once

#include <cstddef>

namespace plat {

inline constexpr size_t kLargePageBytes = size_t{2} << 20;

// n rounded up to a multiple of to.
constexpr size_t RoundUpTo(size_t n, size_t to)
{
    return (n + to - 1) / to * to;
}

// bytes of zeros starting on a large page (bytes a multiple of the system's
// page; a stretch past the last whole large page takes small pages), to be
// given back with munmap; null when the system has no room.
void* MapOnLargePages(size_t bytes);

}  // namespace plat
