// A regular file's bytes mapped read-only into memory, for readers that walk a
// file by the counts it holds: the system reads from disk, and the process holds,
// only the pages the reader looks at, so a reader's time and memory follow what
// it reads, never the file's length, and nothing is copied.
//
// A file cut short by another program while it is mapped does not end the
// process: the pages past its new end read as zeros and Changed() turns true,
// so that the reader refuses what it read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace plat {

class MappedFile {
   public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the file; false when it cannot be, with errno telling why, as
    // ReadWholeFile does (EFBIG for a file larger than maxBytes, refused before
    // anything is read). An empty file maps to no bytes.
    bool Open(std::string_view path, uint64_t maxBytes = UINT64_MAX);

    std::string_view Bytes() const { return std::string_view(static_cast<const char*>(data_), size_); }
    // For a reader that walks the whole file: its pages are mapped in one call
    // (read from disk when they must be) instead of a page fault every few
    // pages as the reader reaches them. A hint: the reader works without it.
    void WillReadWhole() const;
    // For a reader that walks the file once from its start: the pages wholly
    // before offset are let go, so that a file walked whole is not held whole
    // (looked at again, they are read again from the file).
    void LetGoBefore(size_t offset) const;
    // True once a page of the file was found cut off while it was read.
    bool Changed() const;

   private:
    void Close();

    void* data_ = nullptr;
    size_t size_ = 0;
    int slot_ = -1;  // the entry that lets a cut file's pages read as zeros
};

}  // namespace plat
