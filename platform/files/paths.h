// Windows-style paths on Linux: backslashes, drive letters and any case.
//
// The programs build paths the Windows way ("C:\DATA\TALV\plans\B1.KRD") or mix
// separators ("/home/u/demo\talv\bib\"). NativePath maps them to this system:
// '\' becomes '/', a drive prefix "X:" maps to a folder through the drive table
// ($XDG_CONFIG_HOME/korvane/drives.ini, section "Drives", key "C" = "/some/dir";
// "/" when unset), and each component is matched against what exists: the name
// spelt exactly so when there is one, else without regard to case (the first in
// sorted order when several differ only in case). A component that does not
// exist, and everything after it, is kept as written.
// Every routine below takes such names and maps them through NativePath.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The native path for a Windows-style or native path (see above). Also:
// repeated separators collapse, "." goes and ".." takes off the component before
// it (never above the root or a drive's folder; kept at the start of a relative
// path); blanks and dots that end the last component go, as Windows ignores them
// ("B1.KRD   " is "B1.KRD"); a trailing separator stays; a relative path stays
// relative. A component that is not valid UTF-8 is the bytes of a name on disk
// when there is one so spelt (names listed from a folder act on that very file);
// else it is a cp1252 text, looked for and kept as FileNameFromText reads it
// (UTF-8, the encoding of names on this system). The name ends at a NUL byte.
std::string NativePath(std::string_view path);

// A name the file system gave (a folder's listing, a chooser's answer) names
// that file alone. While an ExactName lives, the path it was given, spelt so,
// maps on this thread to its folder (mapped as any name) and its last name as
// it stands: no separator, case or code-page reading, so every routine below
// finds that very file, or none once it has gone, never one whose name differs
// from it only in case or in the spelling of its letters. Names stored in
// files made on Windows (plans, settings, playlists) are mapped as above. An
// empty path names nothing.
class ExactName {
   public:
    explicit ExactName(std::string path);
    ~ExactName();
    ExactName(const ExactName&) = delete;
    ExactName& operator=(const ExactName&) = delete;

   private:
    std::string path_;
};

// The native path a file written under a name takes: NativePath's folders, and
// its last name as written (trailing blanks and dots gone, a cp1252 text in
// UTF-8 unless a file is spelt in its bytes), never swapped for the name of
// another file that differs from it only in case. The writers below (copies,
// ReplacingFile, whole-file writes) write there, so they replace no file they
// were not named: a program's fixed name that a Windows-made file may spell
// otherwise ("WIN.INI" for "win.ini") is mapped through NativePath first.
std::string TargetPath(std::string_view path);

// The regular file that saving under a name replaces where names are compared
// without regard to case, as on Windows: the file of that very name
// (TargetPath), else the one whose name differs from it only in case
// (NativePath's choice); empty when there is none, or when the very name is
// something else than a regular file. A save chooser asks before that file is
// replaced, and gives the writer its name.
std::string FileReplacedBy(std::string_view path);

// The whole native path of a name: NativePath, a relative path taken from the
// current folder as the system knows it (its links resolved, whatever $PWD
// says), so that it holds no "." nor ".." and names the same file from any
// folder ("../VUE3D/m.vtx" run from /d/TESSARO is "/d/VUE3D/m.vtx", also when
// /d/TESSARO was reached through a link). Empty for an empty name.
std::string FullPath(std::string_view path);

// The user's configuration folder of the programs: $XDG_CONFIG_HOME/korvane, or
// ~/.config/korvane when XDG_CONFIG_HOME is unset, empty or not absolute. It
// holds the drive table "drives.ini" and the user's "win.ini".
std::string UserConfigFolder();

// Absolute path of the running executable ("/proc/self/exe").
std::string ProgramPath();
// The folder of the running executable: ProgramPath() without its last component.
std::string ProgramFolder();

// The path of the regular file of a folder that the user may run and whose
// name equals name without regard to case (the first in sorted order when
// several do); empty when none. The folder is a native path taken as it
// stands: no drive table, no case matching, every character its own.
std::string FindExecutableNoCase(std::string_view nativeFolder, std::string_view name);

bool RegularFileExists(std::string_view path);
bool DirectoryExists(std::string_view path);

// What tells one version of a file or folder from another: its modification
// time and size. Equal stamps mean a cached copy of its contents still holds.
struct FileStamp {
    int64_t seconds = 0, nanoseconds = 0, size = -1;
    bool operator==(const FileStamp&) const = default;
};
// False when the path does not exist or cannot be reached, with errno telling why.
bool GetFileStamp(std::string_view path, FileStamp& stamp);

// Creates one folder (its parent must exist). True when it exists afterwards.
bool MakeDirectory(std::string_view path);
// Creates a folder and every missing folder above it, each with the mode (less
// the umask). True when the folder exists afterwards.
bool MakeDirectories(std::string_view path, unsigned mode = 0777);

// True when both names lead to one existing file, whatever their spelling
// (the same mapped path, or the same file through links).
bool IsSameFile(std::string_view a, std::string_view b);

// Copies source to destination through a temporary file in the destination's
// folder, renamed into place; an existing destination (TargetPath) is replaced.
// Through a symbolic link the file it points to is written, in its own folder,
// and the link stays, as ReplacingFile does (a link that points nowhere is
// replaced itself). The copy has the source's permissions.
// Refuses (false) a copy of a file onto itself, whatever the spelling of their
// folders, and through links (EINVAL).
// On failure errno tells why and the destination is as it was.
bool CopyFileReplacing(std::string_view source, std::string_view destination);

// False with errno on failure (EISDIR for a folder, which is never deleted).
bool DeleteFile(std::string_view path);

// Renames a file to a name that must not exist yet: false, and nothing changed,
// when the target exists (the check and the rename are one step, so a reader
// that waits for the target never sees it half made or replaced).
bool RenameFileExclusive(std::string_view from, std::string_view to);
// The same on native paths, allocating nothing (for an end that must not).
bool RenameNativeExclusive(const char* source, const char* target) noexcept;

// The names (not paths) of the regular files of a folder whose names match a
// Windows wildcard pattern ('*' and '?', without regard to case), sorted without
// regard to case as the Windows file system lists them (names equal but for case
// in byte order). Empty when the folder is missing.
std::vector<std::string> ListFiles(std::string_view folder, std::string_view pattern = "*");

// The same for sub-folders (without "." and "..").
std::vector<std::string> ListFolders(std::string_view folder, std::string_view pattern = "*");

// Whole contents of a file; false when it cannot be read, with errno telling
// why: the system's reason, EISDIR or EINVAL for what is not a regular file,
// EFBIG for a file larger than maxBytes (refused before anything is read), and
// ENOMEM when there is no memory for it (never an exception).
bool ReadWholeFile(std::string_view path, std::string& contents, uint64_t maxBytes = UINT64_MAX);

// The first bytes of a file, at most maxBytes of them (fewer when it is
// shorter); false with errno as ReadWholeFile sets it. The rest is not read.
bool ReadFileHead(std::string_view path, std::string& contents, size_t maxBytes);

// Writes a whole file (TargetPath) through a temporary file renamed into place, so that a
// failed write never leaves a half-written file under the final name. False
// with errno telling why.
bool WriteWholeFile(std::string_view path, std::string_view contents);

// Whether a temporary file's contents must be flushed to disk before it is
// renamed over the native path: only when the rename replaces a file that
// holds data, so that a crash just after can never leave that file replaced by
// an empty one. A new file (or one that was empty) is renamed at once, its
// data left to the system's write-back: the wait for a slow disk goes, and
// the file is still never half-written under its name while the system runs.
bool FlushBeforeRenameOver(const std::string& nativeTarget);

// Writes all size bytes to fd, again after an interruption; false when a
// write fails (errno tells why, or stays as it was when nothing could be
// written).
bool WriteAll(int fd, const char* data, size_t size);

// A file written piece by piece into a temporary file in its folder, which
// replaces the file (TargetPath) only when committed: until then, and after any failure,
// the file keeps its old contents (or stays missing) and the temporary file is
// removed. A replaced file keeps its permissions; through a symbolic link the
// file it points to is replaced.
class ReplacingFile {
   public:
    explicit ReplacingFile(std::string_view path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False once anything failed (the temporary file could not be made, a write
    // failed); Error() then holds the system's error number.
    bool Ok() const { return fd_ >= 0 && error_ == 0; }
    int Error() const { return error_; }
    bool Write(std::string_view bytes);
    // Writes bytes over what the file holds from byte offset on (within what
    // Write has written, or past it).
    bool WriteAt(int64_t offset, std::string_view bytes);
    // Appends what another file of this kind holds from byte offset on.
    bool AppendFrom(const ReplacingFile& other, int64_t offset);
    // Renames the temporary file to the path, its contents flushed to disk
    // first when FlushBeforeRenameOver says so.
    bool Commit();
    // The file that the temporary file replaces (the native path).
    const std::string& Target() const { return target_; }

   private:
    std::string target_, temp_;
    int fd_ = -1;
    int error_ = 0;
    size_t written_ = 0;        // bytes written by Write
    bool writeBehind_ = false;  // the file replaces one with data: Commit will flush it
    bool committed_ = false;
};

// The calls a ReplacingFile makes on its temporary file, told to a seam before
// each is made so that a test can count them, or fail one as a full disk
// would: a seam's answer other than 0 is the error number the call then fails
// with, nothing done.
enum class ReplacingFileCall { kCreate, kWrite, kWriteAt, kReadBack };
using ReplacingFileSeam = int (*)(ReplacingFileCall call, size_t bytes);
// Installs the seam (nullptr for none) and answers the one it replaces.
ReplacingFileSeam SetReplacingFileSeam(ReplacingFileSeam seam);

// Caseless comparison of two names as the Windows file system orders them
// (letters compared as capitals, other bytes by value): <0, 0 or >0.
int CompareNoCase(std::string_view a, std::string_view b);

// Whether name matches a Windows wildcard pattern: '*' any run of characters,
// '?' any one character, letters without regard to case; a pattern ending in
// ".*" also matches the name without extension ("*.*" matches every name), and
// one ending in '.' matches names without a dot ("*." lists those without extension).
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace plat
