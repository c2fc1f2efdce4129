/*
 * Implements the shared test helpers: a scratch folder per test and process, a working folder and
 * $PWD swapped for a scope, a file-size limit that makes writes fail instead of ending the
 * process, and counts of replacing-file calls. ReplacingFileCalls installs LogCall through a
 * scoped seam. LogCall and the accessors share one file-level record, so any two live objects see
 * the same counts.
 */
#include "support/test_support.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace fixtures {

ScratchDir::ScratchDir(std::string_view name)
    : path_(std::filesystem::path(KORVANE_BINARY_DIR) / "scratch" /
            (std::string(name) + "-" + std::to_string(::getpid())))
{
    // Clears a folder left by an earlier run with the same name and pid, so the test starts empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

WorkingFolder::WorkingFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path())
{
    if (const char* pwd = std::getenv("PWD")) {
        oldPwd_ = pwd;
        hadPwd_ = true;
    }
    std::filesystem::current_path(folder);
    ::setenv("PWD", folder.c_str(), 1);
}

WorkingFolder::~WorkingFolder()
{
    std::filesystem::current_path(old_);
    if (hadPwd_)
        ::setenv("PWD", oldPwd_.c_str(), 1);
    else
        ::unsetenv("PWD");
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // With SIGXFSZ ignored, a write past the limit returns EFBIG instead of ending the process.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered; the hard limit stays.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

namespace {

struct CallLog {
    std::array<int, 4> counts{};
    std::array<size_t, 4> bytes{};
    int failCall = -1, failAt = 0, failError = 0;
};
CallLog gCalls;

int LogCall(plat::ReplacingFileCall call, size_t bytes)
{
    const auto kind = static_cast<size_t>(call);
    ++gCalls.counts[kind];
    gCalls.bytes[kind] += bytes;
    // With failAt 2, the first call of that kind returns 0, the second returns failError, and the
    // third returns 0 again.
    return static_cast<int>(kind) == gCalls.failCall && gCalls.counts[kind] == gCalls.failAt
               ? gCalls.failError
               : 0;
}

}  // namespace

ReplacingFileCalls::ReplacingFileCalls() : seam_(LogCall)
{
    // The record outlives each object, so earlier counts and failures are cleared here.
    gCalls = {};
}

void ReplacingFileCalls::Fail(Call call, int n, int error)
{
    gCalls.failCall = static_cast<int>(call);
    gCalls.failAt = n;
    gCalls.failError = error;
}

int ReplacingFileCalls::Count(Call call) const
{
    return gCalls.counts[static_cast<size_t>(call)];
}

size_t ReplacingFileCalls::Bytes(Call call) const
{
    return gCalls.bytes[static_cast<size_t>(call)];
}

int InstallComponent(const std::filesystem::path& prefix, std::string_view component)
{
    // Single quotes keep blanks in the paths as one shell word.
    const std::string command = "cmake --install '" + std::string(KORVANE_BINARY_DIR) + "' --prefix '" +
                                prefix.string() + "' --component " + std::string(component) + " >/dev/null";
    return std::system(command.c_str());
}

}  // namespace fixtures
