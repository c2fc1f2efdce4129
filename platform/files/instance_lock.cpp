#include "platform/files/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/paths.h"

namespace plat {
namespace {

int Flock(int fd, int operation)
{
    int result;
    do result = flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

// Whether the lock can be taken exclusively at once: no other holds it.
bool TakeAlone(int fd)
{
    return Flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Holds the lock shared, once an instance that holds it exclusively for a
// moment (while it ends) has let it go; false when none came within about
// half a second (the lock is then not held).
bool HoldShared(int fd)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (Flock(fd, LOCK_SH | LOCK_NB) == 0) return true;
        usleep(10000);
    }
    return false;
}

}  // namespace

InstanceLock::~InstanceLock()
{
    Release();
}

bool InstanceLock::Open(std::string_view path)
{
    if (fd_ >= 0) return true;
    const std::string native = NativePath(path);
    do fd_ = open(native.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    while (fd_ < 0 && errno == EINTR);
    return fd_ >= 0;
}

bool InstanceLock::Join(std::string_view path)
{
    if (!Open(path)) return true;
    bool alone = TakeAlone(fd_);
    // Another holds it: shared by running instances, or for a moment
    // exclusively by one that ends. Once that moment has passed, look again,
    // so that an instance that has just ended is not counted.
    if (!alone && HoldShared(fd_)) alone = TakeAlone(fd_);
    // Held shared from now on (a conversion that failed has let the lock go).
    HoldShared(fd_);
    return alone;
}

bool InstanceLock::Leave(std::string_view path)
{
    if (!Open(path)) return true;
    // Let this instance's own share go first: only the others' remain.
    Flock(fd_, LOCK_UN);
    return TakeAlone(fd_);
}

void InstanceLock::Release()
{
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
}

}  // namespace plat
