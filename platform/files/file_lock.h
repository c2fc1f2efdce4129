// Locks of open files, and the edit of a file that one program at a time may
// make. The locks are those of an open file (each opening holds its own: two
// openings in one process are two holders), which the system drops when the
// file is closed or the process ends, however it ends (a crash or a kill
// included), so that a program that no longer runs never holds one.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace plat {

enum class FileLockAnswer {
    Taken,    // the lock is this opening's
    Held,     // another holds one that conflicts
    Refused,  // the system refuses it for another reason: no lock service (a
              // network file system's), no locks on the file system
};

// The milliseconds of the system's monotonic clock, which bound the waits
// below (and those of signal handlers). Async-signal-safe.
int64_t MonotonicMs() noexcept;

// Locks (F_RDLCK shared, F_WRLCK exclusive) or unlocks (F_UNLCK) length bytes
// of the open file from byte start (a length of 0: to its end, however it
// grows), without waiting. Allocates nothing and is async-signal-safe.
FileLockAnswer LockFileBytes(int fd, off_t start, off_t length, short type) noexcept;

// The same, tried again every few milliseconds while another holds it, for at
// most waitMs (Held past that). Allocates nothing and is async-signal-safe.
FileLockAnswer WaitForFileBytes(int fd, off_t start, off_t length, short type, int waitMs) noexcept;

// The edit of a file (its read, its change and its replacement) held by one
// program at a time, from the making of the object to its end: another that
// edits the file meanwhile waits, then reads what this one wrote. The lock is
// held on a lock file beside the file, its name followed by ".lock" (never on
// the file itself, which a replacement puts another file in place of); it is
// made for the edit and goes when the edit ends (also where the system refuses
// the locks). One left behind by a program that died during its edit holds no
// lock and is taken as it is.
class FileEditLock {
   public:
    enum class Hold {
        Held,     // no other program edits the file until this object ends
        Alone,    // the system refuses the locks, or the lock file cannot be
                  // made: the edit is made alone, as without a lock, at once
        Overdue,  // another program held it past the wait (it is stuck): the
                  // edit is made without waiting for it longer
    };

    // Takes the edit of the file at the native path (the file a replacement is
    // renamed onto), waiting at most waitMs for another's edit to end; its
    // folder must exist.
    FileEditLock(const std::string& nativeFile, int waitMs);
    ~FileEditLock();
    FileEditLock(const FileEditLock&) = delete;
    FileEditLock& operator=(const FileEditLock&) = delete;

    Hold State() const { return hold_; }
    const std::string& LockPath() const { return lockPath_; }

   private:
    std::string lockPath_;
    int fd_ = -1;
    Hold hold_ = Hold::Alone;
    bool unlink_ = false;  // locks refused: the lock file made for the edit goes with it
};

}  // namespace plat
