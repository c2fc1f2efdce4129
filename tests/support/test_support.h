// Helpers shared by the tests: scratch folders, a full disk, and (from
// fixtures/files.h) whole files written and read.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "fixtures/files.h"

namespace fixtures {

// A fresh, empty folder under the build tree, removed when the object dies.
class ScratchDir {
   public:
    explicit ScratchDir(std::string_view name);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view child) const { return path_ / child; }

   private:
    std::filesystem::path path_;
};

// Makes writes of regular files fail past a size for the lifetime of the object,
// as on a full disk: the write returns an error (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
   public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

   private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

}  // namespace fixtures
