// File operations on Windows-style names: tests, folders, listings, whole-file
// reads and writes and copies. Writes go to a temporary file in the target's
// folder that is renamed into place, so the target is either the old file or
// the whole new one.
#include "platform/files/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <utility>

#include "platform/files/regular_file.h"

namespace plat {

// Opens with O_NONBLOCK so that a FIFO at the path cannot block the open, then keeps the
// descriptor only if fstat shows a regular file; an empty path fails with ENOENT.
int OpenRegularForReading(const std::string& path, struct stat& st)
{
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

namespace {

bool StatNative(const std::string& path, struct stat& st)
{
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// Folder part of a native path: "a/b" gives "a", "b" gives "." and "/b" gives "/".
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Closes fd keeping errno.
void CloseKeepingErrno(int fd)
{
    const int error = errno;
    ::close(fd);
    errno = error;
}

}  // namespace

// Loops over partial writes and retries on EINTR. A write that returns 0 counts as failure without
// setting errno, so ReplacingFile::Write clears errno first and falls back to ENOSPC.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Creates names of the form ".korvane-<pid>-<counter>-<tick>.tmp" in the target's folder, and
// ClearStaleTemporariesBeside reads the pid field. O_EXCL makes each open create a new file, and
// only EEXIST leads to another try with the next counter value, for at most 100 tries.
int CreateTemporaryBeside(const std::string& target, mode_t mode, std::string& temporary)
{
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(target);
    auto tick = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[96];
        std::snprintf(name, sizeof name, "/.korvane-%d-%u-%llx.tmp", static_cast<int>(::getpid()),
                      counter.fetch_add(1), tick);
        temporary = folder + name;
        const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    temporary.clear();  // none made, nothing to remove; errno kept
    return -1;
}

// Removes temporaries that meet three tests: the pid field names no process (kill with signal 0
// gives ESRCH, while EPERM keeps the file), lstat shows a regular file, and it was modified over
// 60 seconds ago.
void ClearStaleTemporariesBeside(const std::string& target)
{
    const std::string folder = FolderOf(target);
    const time_t before = std::time(nullptr) - 60;
    for (const std::string& name : ListFiles(folder, ".korvane-*.tmp")) {
        int pid = 0;
        if (std::sscanf(name.c_str(), ".korvane-%d-", &pid) != 1 || pid <= 0) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < before)
            ::unlink(path.c_str());
    }
}

// True only when the target exists as itself (lstat does not follow a link) and holds at least one
// byte; a new or empty target is renamed over without an fsync.
bool FlushBeforeRenameOver(const std::string& nativeTarget)
{
    struct stat st {};
    return ::lstat(nativeTarget.c_str(), &st) == 0 && st.st_size > 0;
}

namespace {

// A temporary file, created new, in the folder of the native path target.
class TempFile {
   public:
    // created_ records whether a file was made, so the destructor removes only a file this object
    // created and never one it committed.
    TempFile(const std::string& target, mode_t mode)
    {
        fd_ = CreateTemporaryBeside(target, mode, path_);
        created_ = fd_ >= 0;
    }
    ~TempFile()
    {
        const int error = errno;
        if (fd_ >= 0) ::close(fd_);
        if (created_ && !committed_) ::unlink(path_.c_str());
        errno = error;
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int Fd() const { return fd_; }

    // Renames the file to target, its contents flushed to disk first when it
    // replaces a file that holds data.
    bool Commit(const std::string& target)
    {
        // fsync runs only when the target holds data. After an fsync failure the descriptor is
        // closed keeping fsync's errno, and a close failure also stops the rename.
        bool ok = !FlushBeforeRenameOver(target) || ::fsync(fd_) == 0;
        if (!ok) {
            CloseKeepingErrno(fd_);
        } else {
            ok = ::close(fd_) == 0;
        }
        fd_ = -1;
        if (ok && ::rename(path_.c_str(), target.c_str()) == 0) committed_ = true;
        return committed_;
    }

   private:
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
    bool committed_ = false;
};

// An empty native path means the current folder. For an unknown d_type or a symbolic link the type
// comes from fstatat, which follows links, so a link to a folder lists as a folder and a broken
// link is dropped.
std::vector<std::string> ListNativeEntries(const std::string& native, std::string_view pattern, bool folders)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(native.empty() ? "." : native.c_str());
    if (!dir) return names;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (!MatchesWildcard(name, pattern)) continue;
        bool isFolder = entry->d_type == DT_DIR;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            if (::fstatat(dirFd, entry->d_name, &st, 0) != 0) continue;
            isFolder = S_ISDIR(st.st_mode);
            isFile = S_ISREG(st.st_mode);
        }
        if (folders ? isFolder : isFile) names.emplace_back(name);
    }
    ::closedir(dir);
    // Ordered by CompareNoCase, with plain byte order deciding pairs it calls equal, so the result
    // does not depend on readdir's order.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int c = CompareNoCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

std::vector<std::string> ListEntries(std::string_view folder, std::string_view pattern, bool folders)
{
    return ListNativeEntries(NativePath(folder), pattern, folders);
}

}  // namespace

// Returns the path of the first regular file, in listing order, whose name CompareNoCase matches
// and that access allows to execute. An empty folder or name, or no match, gives an empty string.
std::string FindExecutableNoCase(std::string_view nativeFolder, std::string_view name)
{
    const std::string folder(nativeFolder);
    if (folder.empty() || name.empty()) return {};
    for (const std::string& entry : ListNativeEntries(folder, "*", false)) {
        if (CompareNoCase(entry, name) != 0) continue;
        const std::string path = folder.back() == '/' ? folder + entry : folder + "/" + entry;
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

bool RegularFileExists(std::string_view path)
{
    struct stat st {};
    return StatNative(NativePath(path), st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path)
{
    struct stat st {};
    return StatNative(NativePath(path), st) && S_ISDIR(st.st_mode);
}

// Compares device and inode after stat follows links, so a link and its target, or two spellings
// of one path, count as one file; a path that cannot be stat'ed gives false.
bool IsSameFile(std::string_view a, std::string_view b)
{
    struct stat sa {
    }, sb{};
    if (!StatNative(NativePath(a), sa) || !StatNative(NativePath(b), sb)) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool GetFileStamp(std::string_view path, FileStamp& stamp)
{
    stamp = FileStamp{};
    struct stat st {};
    if (!StatNative(NativePath(path), st)) return false;
    stamp.seconds = st.st_mtim.tv_sec;
    stamp.nanoseconds = st.st_mtim.tv_nsec;
    stamp.size = st.st_size;
    return true;
}

bool MakeDirectory(std::string_view path)
{
    std::string native = NativePath(path);
    if (native.empty()) return false;
    struct stat st {};
    if (::mkdir(native.c_str(), 0777) != 0 && errno != EEXIST) return false;
    // An existing entry is accepted only if this stat shows a folder, so a file of that name
    // fails.
    return StatNative(native, st) && S_ISDIR(st.st_mode);
}

bool MakeDirectories(std::string_view path, unsigned mode)
{
    const std::string native = NativePath(path);
    if (native.empty()) return false;
    struct stat st {};
    // Each folder from the top down; one that exists already is passed over.
    for (size_t slash = native.find('/', 1); slash != std::string::npos; slash = native.find('/', slash + 1))
        ::mkdir(native.substr(0, slash).c_str(), mode);
    // The loop above starts searching at index 1 to skip the root slash and ignores each result:
    // for /a/b/c it tries /a and /a/b, and only this mkdir and the stat decide.
    if (::mkdir(native.c_str(), mode) != 0 && errno != EEXIST) return false;
    return StatNative(native, st) && S_ISDIR(st.st_mode);
}

bool CopyFileReplacing(std::string_view source, std::string_view destination)
{
    std::string from = NativePath(source);
    std::string to = TargetPath(destination);
    // An empty path fails with ENOENT, a destination ending in a slash with EISDIR, and identical
    // native paths with EINVAL.
    if (from.empty() || to.empty() || to.back() == '/' || from == to) {
        errno = from.empty() || to.empty() ? ENOENT : to.back() == '/' ? EISDIR : EINVAL;
        return false;
    }

    struct stat in {};
    int fd = OpenRegularForReading(from, in);
    if (fd < 0) return false;
    // The file replaced is the one every writer replaces: through a symbolic
    // link the file it points to, the link kept.
    ReplacedFile replaced;
    int refused = ResolveReplacedFile(to, replaced);
    struct stat out {};
    // Also refused with EINVAL when the file to be replaced is the source itself by device and
    // inode, as through a link or another spelling of its path.
    if (refused == 0 && replaced.exists && StatNative(replaced.target, out) && out.st_dev == in.st_dev &&
        out.st_ino == in.st_ino)
        refused = EINVAL;
    if (refused != 0) {
        ::close(fd);
        errno = refused;
        return false;
    }

    bool ok = false;
    {
        TempFile temp(replaced.target, in.st_mode & 0777);
        if (temp.Fd() >= 0) {
            ok = true;
            char buffer[65536];
            for (;;) {
                ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) ok = false;
                if (n <= 0) break;
                if (!WriteAll(temp.Fd(), buffer, static_cast<size_t>(n))) {
                    ok = false;
                    break;
                }
            }
            // Commits only after a complete copy; otherwise TempFile's destructor removes the
            // temporary and the destination is left untouched.
            ok = ok && temp.Commit(replaced.target);
        }
    }
    CloseKeepingErrno(fd);
    return ok;
}

// Uses lstat so a symbolic link is removed itself rather than its target; folders are refused with
// EISDIR.
bool DeleteFile(std::string_view path)
{
    std::string native = NativePath(path);
    struct stat st {};
    if (native.empty()) {
        errno = ENOENT;
        return false;
    }
    if (::lstat(native.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    return ::unlink(native.c_str()) == 0;
}

std::vector<std::string> ListFiles(std::string_view folder, std::string_view pattern)
{
    return ListEntries(folder, pattern, false);
}

std::vector<std::string> ListFolders(std::string_view folder, std::string_view pattern)
{
    return ListEntries(folder, pattern, true);
}

bool ReadWholeFile(std::string_view path, std::string& contents, uint64_t maxBytes)
{
    contents.clear();
    struct stat st {};
    int fd = OpenRegularForReading(NativePath(path), st);
    if (fd < 0) return false;
    // The size is checked before any memory is reserved, and a file over maxBytes fails with
    // EFBIG.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        errno = EFBIG;
        return false;
    }
    bool ok = true;
    int error = 0;
    // reserve and append can throw bad_alloc for a large file; it is turned into ENOMEM so failure
    // is still reported through errno.
    try {
        if (st.st_size > 0) contents.reserve(static_cast<size_t>(st.st_size));
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ok = false;
                error = errno;
            }
            if (n <= 0) break;
            if (contents.size() + static_cast<size_t>(n) > maxBytes) {  // it grew meanwhile
                ok = false;
                error = EFBIG;
                break;
            }
            contents.append(buffer, static_cast<size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        ok = false;
        error = ENOMEM;
    }
    ::close(fd);
    if (!ok) {
        std::string().swap(contents);
        errno = error;
    }
    return ok;
}

// Reads up to maxBytes from the start of the file into a buffer of that size, then shrinks it to
// what arrived. A short file therefore succeeds with fewer bytes, and maxBytes 0 gives an empty
// result.
bool ReadFileHead(std::string_view path, std::string& contents, size_t maxBytes)
{
    contents.clear();
    struct stat st {};
    int fd = OpenRegularForReading(NativePath(path), st);
    if (fd < 0) return false;
    contents.resize(maxBytes);
    size_t got = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(fd, contents.data() + got, maxBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            contents.clear();
            CloseKeepingErrno(fd);
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    contents.resize(got);
    return true;
}

bool WriteWholeFile(std::string_view path, std::string_view contents)
{
    int error = 0;
    {
        ReplacingFile file(path);
        // Commit runs only after a successful Write, and either failure leaves its reason in
        // Error().
        if (file.Write(contents) && file.Commit()) return true;
        error = file.Error();
    }
    // The temporary file's removal leaves errno to the cause.
    errno = error;
    return false;
}

namespace {

ReplacingFileSeam gReplacingFileSeam = nullptr;

// The error number the seam fails a call with; 0 to make it.
int SeamError(ReplacingFileCall call, size_t bytes)
{
    // A nonzero result makes the call fail as if the system had given that error number.
    return gReplacingFileSeam != nullptr ? gReplacingFileSeam(call, bytes) : 0;
}

}  // namespace

ReplacingFileSeam SetReplacingFileSeam(ReplacingFileSeam seam)
{
    return std::exchange(gReplacingFileSeam, seam);
}

int ResolveReplacedFile(const std::string& native, ReplacedFile& file)
{
    file = {native, false, 0};
    if (native.empty() || native.back() == '/') return EINVAL;
    struct stat st {};
    // Through a symbolic link the file it points to is replaced, not the link.
    if (::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // realpath resolves the whole chain of links. If it fails, as for a link to nothing, the
        // link's own path stays the target, so a rename replaces the link itself.
        if (char* target = ::realpath(native.c_str(), nullptr)) {
            file.target = target;
            std::free(target);
        }
    }
    // A target that does not exist is a new file and succeeds with exists false. A folder gives
    // EISDIR, and any other non-regular file gives EINVAL.
    if (!StatNative(file.target, st)) return 0;
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    file.exists = true;
    file.mode = st.st_mode & 07777;
    return 0;
}

ReplacingFile::ReplacingFile(std::string_view path)
{
    ReplacedFile replaced;
    if ((error_ = ResolveReplacedFile(TargetPath(path), replaced)) != 0) return;
    if (const int error = SeamError(ReplacingFileCall::kCreate, 0)) {
        error_ = error;
        return;
    }
    fd_ = CreateTemporaryBeside(replaced.target, 0666, temp_);
    if (fd_ < 0) {
        error_ = errno != 0 ? errno : EIO;
        return;
    }
    // A replaced file keeps its permissions; a new one gets the usual ones.
    if (replaced.exists && ::fchmod(fd_, replaced.mode) != 0) error_ = errno;
    // Whether to flush is judged once here, from the target as it is now, and Write's write-behind
    // relies on that decision.
    writeBehind_ = FlushBeforeRenameOver(replaced.target);
    target_ = std::move(replaced.target);
}

ReplacingFile::~ReplacingFile()
{
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty() && !committed_) ::unlink(temp_.c_str());
}

bool ReplacingFile::Write(std::string_view bytes)
{
    if (!Ok()) return false;
    if (const int error = SeamError(ReplacingFileCall::kWrite, bytes.size())) {
        error_ = error;
        return false;
    }
    // Cleared so that a write returning 0, which sets no errno, is reported as ENOSPC.
    errno = 0;
    if (!WriteAll(fd_, bytes.data(), bytes.size())) error_ = errno != 0 ? errno : ENOSPC;
    // A large file that will be flushed goes to disk while the rest of it is
    // made, so that Commit's flush waits for its last part only. A hint:
    // Commit's flush decides.
    constexpr size_t kWriteBehindBytes = size_t{1} << 20;
    // Starts writeout of this call's bytes, [written_, written_+size), only for one call of 1 MiB
    // or more. A first 2 MiB write starts bytes 0 to 2 MiB.
    if (Ok() && writeBehind_ && bytes.size() >= kWriteBehindBytes)
        ::sync_file_range(fd_, static_cast<off_t>(written_), static_cast<off_t>(bytes.size()),
                          SYNC_FILE_RANGE_WRITE);
    written_ += bytes.size();
    return Ok();
}

// Writes at an absolute offset with pwrite, leaving written_ and the file position as they are; a
// pwrite of 0 bytes is reported as ENOSPC.
bool ReplacingFile::WriteAt(int64_t offset, std::string_view bytes)
{
    if (!Ok()) return false;
    if (const int error = SeamError(ReplacingFileCall::kWriteAt, bytes.size())) {
        error_ = error;
        return false;
    }
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Copies the other file from offset to its end using pread, which leaves the other's file position
// alone, and Write, so the write seam and write-behind still apply. The kReadBack seam is asked
// before each chunk.
bool ReplacingFile::AppendFrom(const ReplacingFile& other, int64_t offset)
{
    if (!Ok()) return false;
    if (!other.Ok()) {
        error_ = other.error_ != 0 ? other.error_ : EBADF;
        return false;
    }
    char buffer[65536];
    for (off_t at = static_cast<off_t>(offset);;) {
        if (const int error = SeamError(ReplacingFileCall::kReadBack, sizeof buffer)) {
            error_ = error;
            return false;
        }
        const ssize_t n = ::pread(other.fd_, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error_ = errno;
            return false;
        }
        if (n == 0) return true;
        if (!Write(std::string_view(buffer, static_cast<size_t>(n)))) return false;
        at += n;
    }
}

bool ReplacingFile::Commit()
{
    if (!Ok()) return false;
    // fsync runs only over a target with data. close always runs, but its error counts only if
    // none came before, and the rename happens only when no error was recorded.
    if (FlushBeforeRenameOver(target_) && ::fsync(fd_) != 0) error_ = errno;
    if (::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
    if (error_ == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) error_ = errno;
    committed_ = error_ == 0;
    return committed_;
}

bool RenameFileExclusive(std::string_view from, std::string_view to)
{
    const std::string source = NativePath(from);
    const std::string target = NativePath(to);
    if (source.empty() || target.empty()) return false;
    return RenameNativeExclusive(source.c_str(), target.c_str());
}

bool RenameNativeExclusive(const char* source, const char* target) noexcept
{
    if (::renameat2(AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0) return true;
    // Only EINVAL and ENOSYS, which mean the exclusive rename is unavailable, lead to the link
    // fallback; any other error is final.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the exclusive rename: a new link fails just the same
    // when the target exists.
    if (::link(source, target) != 0) return false;
    ::unlink(source);
    return true;
}

}  // namespace plat
