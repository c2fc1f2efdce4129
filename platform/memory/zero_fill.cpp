#include "platform/memory/zero_fill.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace plat {

namespace {

// Below this a plain write is cheaper than a call to the system.
constexpr size_t kReturnedBytes = size_t{64} << 10;

}  // namespace

void ZeroFill(void* data, size_t bytes)
{
    if (bytes < kReturnedBytes) {
        std::memset(data, 0, bytes);
        return;
    }
    const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(data);
    const uintptr_t end = begin + bytes;
    const uintptr_t first = (begin + page - 1) / page * page;  // the whole pages inside the range
    const uintptr_t last = end / page * page;
    std::memset(data, 0, first - begin);
    std::memset(reinterpret_cast<void*>(last), 0, end - last);
    if (::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) != 0)
        std::memset(reinterpret_cast<void*>(first), 0, last - first);
}

}  // namespace plat
