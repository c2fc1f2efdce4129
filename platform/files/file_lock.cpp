#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace plat {

int64_t MonotonicMs() noexcept
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

FileLockAnswer LockFileBytes(int fd, off_t start, off_t length, short type) noexcept
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    int result;
    do result = fcntl(fd, F_OFD_SETLK, &lock);
    while (result != 0 && errno == EINTR);
    if (result == 0) return FileLockAnswer::Taken;
    return errno == EAGAIN || errno == EACCES ? FileLockAnswer::Held : FileLockAnswer::Refused;
}

FileLockAnswer WaitForFileBytes(int fd, off_t start, off_t length, short type, int waitMs) noexcept
{
    const int64_t until = MonotonicMs() + waitMs;
    for (;;) {
        const FileLockAnswer got = LockFileBytes(fd, start, length, type);
        if (got != FileLockAnswer::Held || MonotonicMs() >= until) return got;
        const timespec pause{0, 5'000'000};
        nanosleep(&pause, nullptr);
    }
}

namespace {

// Whether the open file is the one the path names now.
bool StillNamed(int fd, const std::string& path)
{
    struct stat opened {
    }, named{};
    return fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace

FileEditLock::FileEditLock(const std::string& nativeFile, int waitMs) : lockPath_(nativeFile + ".lock")
{
    const int64_t until = MonotonicMs() + waitMs;
    for (;;) {
        do fd_ = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) {
            hold_ = Hold::Alone;
            return;
        }
        const int64_t left = until - MonotonicMs();
        const FileLockAnswer got =
            WaitForFileBytes(fd_, 0, 0, F_WRLCK, left > 0 ? static_cast<int>(left) : 0);
        // The lock file is taken while it still has its name: the holder it was
        // waited for removes it as its edit ends, and the next one makes it anew.
        if (got == FileLockAnswer::Taken && StillNamed(fd_, lockPath_)) {
            hold_ = Hold::Held;
            return;
        }
        if (got == FileLockAnswer::Refused) {
            // No program takes a lock here: the lock file goes with the edit.
            hold_ = Hold::Alone;
            unlink_ = true;
            return;
        }
        close(fd_);
        fd_ = -1;
        if (got == FileLockAnswer::Held || MonotonicMs() >= until) {
            hold_ = Hold::Overdue;
            return;
        }
    }
}

FileEditLock::~FileEditLock()
{
    const int error = errno;
    // Removed while still held (no other can take it between the two), or
    // where no program can hold it.
    if (hold_ == Hold::Held || unlink_) unlink(lockPath_.c_str());
    if (fd_ >= 0) close(fd_);
    errno = error;
}

}  // namespace plat
