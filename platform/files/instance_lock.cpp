#include "platform/files/instance_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/file_lock.h"
#include "platform/files/paths.h"

namespace plat {
namespace {

constexpr off_t kGate = 0;
constexpr off_t kMembership = 1;

using Got = FileLockAnswer;

Got Lock(int fd, off_t byte, short type)
{
    return LockFileBytes(fd, byte, 1, type);
}

void Unlock(int fd, off_t byte)
{
    Lock(fd, byte, F_UNLCK);
}

// The gate, once the instance that holds it has ended its step.
Got WaitForGate(int fd)
{
    return WaitForFileBytes(fd, kGate, 1, F_WRLCK, InstanceLock::kGateWaitMs);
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

bool InstanceLock::TakeGate()
{
    const Got gate = WaitForGate(fd_);
    if (gate == Got::Refused) alone_ = true;
    return gate == Got::Taken;
}

bool InstanceLock::Join(std::string_view path)
{
    firstAtJoin_ = true;
    if (!Open(path)) {
        alone_ = true;
        return true;
    }
    const bool gated = TakeGate();
    if (alone_) return true;
    // Alone when the membership can be held exclusively; held shared from now
    // on either way (a change of one's own lock is made at once, in one step).
    const Got only = Lock(fd_, kMembership, F_WRLCK);
    if (only == Got::Refused) {
        alone_ = true;
        if (gated) LetGateGo();
        return true;
    }
    if (Lock(fd_, kMembership, F_RDLCK) == Got::Refused) alone_ = true;
    // A gate not had in time: another is stuck in its step; this one keeps
    // what it finds rather than take it for its own.
    firstAtJoin_ = alone_ || (gated && only == Got::Taken);
    if (gated) LetGateGo();
    return firstAtJoin_;
}

bool InstanceLock::HoldIfFirst()
{
    if (alone_) return firstAtJoin_;
    if (fd_ < 0 || !firstAtJoin_) return false;
    return TakeGate() || alone_;
}

void InstanceLock::LetGateGo()
{
    if (fd_ >= 0 && !alone_) Unlock(fd_, kGate);
}

bool InstanceLock::Leave(std::string_view path)
{
    if (alone_) return true;
    if (!Open(path)) return true;
    if (!TakeGate()) {
        // Refused: alone. Not had in time: another may still run; no end is told.
        return alone_;
    }
    // Let this instance's own share go first: only the others' remain.
    Unlock(fd_, kMembership);
    const Got only = Lock(fd_, kMembership, F_WRLCK);
    if (only == Got::Refused) return alone_ = true;
    Unlock(fd_, kMembership);
    if (only == Got::Held) LetGateGo();
    return only == Got::Taken;
}

void InstanceLock::Release()
{
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    alone_ = false;
    firstAtJoin_ = false;
}

}  // namespace plat
