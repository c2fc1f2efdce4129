// A lock file that the running instances of a program share, to tell whether
// another instance runs beside this one: each instance holds the file's lock
// shared for as long as it runs; the one that can take it exclusively is alone.
// The system drops a process's lock when the process ends, however it ends (a
// crash included), so no instance is ever counted that no longer runs; the file
// itself stays, empty.
#pragma once

#include <string>
#include <string_view>

namespace plat {

class InstanceLock {
   public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Joins the instances of the lock file (made when missing; its folder must
    // exist): true when no other instance holds it, so this one is the first.
    // A file that cannot be opened counts this instance alone.
    bool Join(std::string_view path);
    // Leaves them: true when no other instance holds the file, so this one is
    // the last. The last keeps the file locked exclusively until Release, so
    // that what it does as the last one is done before another joins. Without
    // a Join (or when Join could not open the file), the lock file at path is
    // tried as Join tries it.
    bool Leave(std::string_view path);
    // Lets the file go (also done when the object ends).
    void Release();

   private:
    bool Open(std::string_view path);
    int fd_ = -1;
};

}  // namespace plat
