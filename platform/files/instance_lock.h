// A lock file that the running instances of a program share, to tell whether
// another instance runs beside this one. The file holds two locks (byte-range
// locks of the open file, which the system drops when the process ends,
// however it ends: a crash or a kill included, so no instance is ever counted
// that no longer runs); it stays, empty:
// - the gate (byte 0), held exclusively for the moment an instance joins,
//   clears what earlier runs left, or leaves: these steps happen one at a
//   time, so an instance that decides it is first or last stays so until it
//   has done what the first or the last does;
// - the membership (byte 1), held shared by every instance from its join to
//   its leave: an instance that could hold it exclusively is alone.
// A system that refuses the locks for any other reason than another holder (a
// network file system whose lock service cannot be reached, a file system
// without locks) leaves each instance alone, as a lock file that cannot be
// opened does: nothing waits then.
#pragma once

#include <string_view>

namespace plat {

class InstanceLock {
   public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Joins the instances of the lock file (made when missing; its folder must
    // exist): true when no other instance runs, so this one is the first. An
    // instance that is joining or leaving at that moment is waited for (at
    // most kGateWaitMs; past that, this one counts as not first).
    bool Join(std::string_view path);

    // True when this instance was the first at its join; the gate is then
    // held, until LetGateGo, so that what the first one does then (clear what
    // earlier runs left) is done before another joins or leaves. False
    // (nothing held) otherwise.
    bool HoldIfFirst();
    void LetGateGo();

    // Leaves them: true when no other instance runs, so this one is the last.
    // The last holds the gate until Release, so that what it does as the last
    // one is done before another joins. Without a Join (or when Join could not
    // open the file), the lock file at path is tried as Join tries it. Once
    // joined it makes no allocation and only async-signal-safe calls (a signal
    // handler may leave).
    bool Leave(std::string_view path);
    // Lets the file go (also done when the object ends).
    void Release();

    // How long a join or a leave waits for another's step to end.
    static constexpr int kGateWaitMs = 10000;

   private:
    bool Open(std::string_view path);
    bool TakeGate();
    bool alone_ = false;  // the system refuses the locks: alone
    bool firstAtJoin_ = false;
    int fd_ = -1;
};

}  // namespace plat
