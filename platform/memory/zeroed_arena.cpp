#include "platform/memory/zeroed_arena.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace plat {

namespace {

// Blocks of 32 MiB: sixteen large pages, or a few small plans' rows.
constexpr size_t kBlockBytes = size_t{32} << 20;
constexpr size_t kLargePage = size_t{2} << 20;
constexpr size_t kHeaderBytes = 64;

size_t RoundUp(size_t n, size_t to)
{
    return (n + to - 1) / to * to;
}

// size bytes of zeros (a multiple of a large page) starting on a large page, so
// that every page of it may be a large one: mapped one large page longer, the
// bytes before and after are given back.
void* MapAlignedToLargePages(size_t size)
{
    const size_t mapped = size + kLargePage;
    void* data = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t aligned = RoundUp(start, kLargePage);
    if (aligned > start) ::munmap(data, aligned - start);
    if (start + mapped > aligned + size)
        ::munmap(reinterpret_cast<void*>(aligned + size), start + mapped - (aligned + size));
    void* block = reinterpret_cast<void*>(aligned);
    ::madvise(block, size, MADV_HUGEPAGE);  // only a hint: small pages serve as well
    return block;
}

}  // namespace

void* ZeroedArena::Take(size_t bytes, size_t align)
{
    size_t pad = next_ != nullptr ? (align - reinterpret_cast<uintptr_t>(next_) % align) % align : 0;
    if (next_ == nullptr || bytes > left_ || pad > left_ - bytes) {
        if (bytes > SIZE_MAX - kHeaderBytes - 2 * kLargePage) throw std::bad_alloc();
        const size_t size =
            bytes + kHeaderBytes > kBlockBytes ? RoundUp(bytes + kHeaderBytes, kLargePage) : kBlockBytes;
        void* data = MapAlignedToLargePages(size);
        auto* block = static_cast<Block*>(data);
        block->next = blocks_;
        block->size = size;
        blocks_ = block;
        next_ = static_cast<char*>(data) + kHeaderBytes;  // aligned to 64, as the mapping is to a page
        left_ = size - kHeaderBytes;
        pad = 0;
    }
    void* answer = next_ + pad;
    next_ += pad + bytes;
    left_ -= pad + bytes;
    taken_ += pad + bytes;
    return answer;
}

void ZeroedArena::Clear()
{
    while (blocks_ != nullptr) {
        Block* next = blocks_->next;
        ::munmap(blocks_, blocks_->size);
        blocks_ = next;
    }
    next_ = nullptr;
    left_ = 0;
    taken_ = 0;
}

}  // namespace plat
