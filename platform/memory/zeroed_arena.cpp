/*
 * Hands out zeroed memory by advancing a cursor through blocks mapped with MapOnLargePages; each
 * block opens with a Block header that links it to the block mapped before it, and Clear walks
 * that chain to unmap them.
 */
#include "platform/memory/zeroed_arena.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "platform/memory/large_page_mapping.h"

namespace plat {

namespace {

// Blocks of 32 MiB: sixteen large pages, or a few small plans' rows.
constexpr size_t kBlockBytes = size_t{32} << 20;
constexpr size_t kHeaderBytes = 64;

}  // namespace

void* ZeroedArena::Take(size_t bytes, size_t align)
{
    // The padding to the next multiple of align: a cursor 4 bytes past a multiple of 16 gives (16
    // - 4) % 16 = 12 for align 16, and an aligned cursor gives 0.
    size_t pad = next_ != nullptr ? (align - reinterpret_cast<uintptr_t>(next_) % align) % align : 0;
    // bytes > left_ is tested first so that left_ - bytes cannot wrap; a new block leaves the old
    // block's remaining bytes unused.
    if (next_ == nullptr || bytes > left_ || pad > left_ - bytes) {
        if (bytes > SIZE_MAX - kHeaderBytes - 2 * kLargePageBytes) throw std::bad_alloc();
        // An oversized request gets a block of its own: 40 MiB plus the 64-byte header rounds up
        // to 42 MiB.
        const size_t size = bytes + kHeaderBytes > kBlockBytes
                                ? RoundUpTo(bytes + kHeaderBytes, kLargePageBytes)
                                : kBlockBytes;
        void* data = MapOnLargePages(size);
        if (data == nullptr) throw std::bad_alloc();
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
