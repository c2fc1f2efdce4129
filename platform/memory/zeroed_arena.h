// Zeroed storage for many small rows that live and die together (the vertex
// rows of a plan): carved out of large blocks mapped from the system, so that
// filling a large plan takes a few mappings instead of one allocation per row,
// and the system may back the blocks with large pages (one page fault where
// small pages take five hundred). The pages of a block are only made resident
// when written. Everything is given back at once by Clear().
#pragma once

#include <cstddef>

namespace plat {

class ZeroedArena {
   public:
    ZeroedArena() = default;
    ~ZeroedArena() { Clear(); }
    ZeroedArena(const ZeroedArena&) = delete;
    ZeroedArena& operator=(const ZeroedArena&) = delete;

    // bytes of zeros, aligned to align (a power of two up to 64); throws
    // std::bad_alloc when the system has no memory to give.
    void* Take(size_t bytes, size_t align);
    // Gives every block back: what Take answered is no longer valid.
    void Clear();
    // The bytes answered by Take since the last Clear, alignment included.
    size_t TakenBytes() const { return taken_; }

   private:
    struct Block {
        Block* next;
        size_t size;
    };
    Block* blocks_ = nullptr;
    char* next_ = nullptr;
    size_t left_ = 0;
    size_t taken_ = 0;
};

}  // namespace plat
