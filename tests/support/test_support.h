// Helpers shared by the tests: scratch folders, a full disk, the calls on a
// replacing file counted or failed, and (from fixtures/files.h) whole files
// written and read.
#pragma once

#include <sys/resource.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "fixtures/files.h"
#include "fixtures/scoped_seam.h"
#include "platform/files/paths.h"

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

// Makes a folder the working folder for the lifetime of the object, named as a
// shell names it after "cd": $PWD holds the name as given (through links), the
// system the folder itself. Both come back when the object dies.
class WorkingFolder {
   public:
    explicit WorkingFolder(const std::filesystem::path& folder);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

   private:
    std::filesystem::path old_;
    std::string oldPwd_;
    bool hadPwd_ = false;
};

// Counts the calls that replacing files make on their temporary files for the
// lifetime of the object, and fails one of them as a full disk would.
class ReplacingFileCalls {
   public:
    using Call = plat::ReplacingFileCall;
    ReplacingFileCalls();
    ReplacingFileCalls(const ReplacingFileCalls&) = delete;
    ReplacingFileCalls& operator=(const ReplacingFileCalls&) = delete;

    // Makes the n-th call of that kind (from 1) fail with the error number.
    void Fail(Call call, int n, int error);
    // The calls of that kind made so far, the failed one included.
    int Count(Call call) const;
    // The bytes that the writes of that kind were given.
    size_t Bytes(Call call) const;

   private:
    ScopedSeam<plat::SetReplacingFileSeam> seam_;
};

// Installs a component of the build (cmake --install) into the prefix, saying
// nothing: the command's status, 0 when it worked.
int InstallComponent(const std::filesystem::path& prefix, std::string_view component);

}  // namespace fixtures
