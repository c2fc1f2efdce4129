#include "platform/memory/large_page_mapping.h"

#include <sys/mman.h>

#include <cstdint>

namespace plat {

void* MapOnLargePages(size_t bytes)
{
    // Mapped one large page longer; the bytes before and after the aligned
    // stretch are given back.
    const size_t mapped = bytes + kLargePageBytes;
    void* data = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t aligned = RoundUpTo(start, kLargePageBytes);
    if (aligned > start) ::munmap(data, aligned - start);
    const uintptr_t end = start + mapped, used = aligned + bytes;
    if (end > used) ::munmap(reinterpret_cast<void*>(used), end - used);
    void* block = reinterpret_cast<void*>(aligned);
    ::madvise(block, bytes, MADV_HUGEPAGE);  // only a hint: small pages serve as well
    return block;
}

}  // namespace plat
