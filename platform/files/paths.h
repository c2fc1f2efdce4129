// Windows-style paths on Linux: backslashes, drive letters and any case.
//
// The programs build paths the Windows way ("C:\DATA\TALV\plans\B1.KRD") or mix
// separators ("/home/u/demo\talv\bib\"). NativePath maps them to this system:
// '\' becomes '/', a drive prefix "X:" maps to a folder through the drive table
// ($XDG_CONFIG_HOME/korvane/drives.ini, section "Drives", key "C" = "/some/dir";
// "/" when unset), and each component is matched without regard to case against
// what exists (the first in sorted order when several differ only in case). A
// component that does not exist, and everything after it, is kept as written.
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
// relative. A component that is not valid UTF-8 is a cp1252 text and becomes
// UTF-8, the encoding of names on this system. The name ends at a NUL byte.
std::string NativePath(std::string_view path);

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

// Creates one folder (its parent must exist). True when it exists afterwards.
bool MakeDirectory(std::string_view path);

// Copies source to destination through a temporary file in the destination's
// folder, renamed into place; an existing destination is replaced. Refuses (false)
// a copy of a file onto itself, whatever the spelling of the two names.
bool CopyFileReplacing(std::string_view source, std::string_view destination);

bool DeleteFile(std::string_view path);

// Renames a file to a name that must not exist yet: false, and nothing changed,
// when the target exists (the check and the rename are one step, so a reader
// that waits for the target never sees it half made or replaced).
bool RenameFileExclusive(std::string_view from, std::string_view to);

// The names (not paths) of the regular files of a folder whose names match a
// Windows wildcard pattern ('*' and '?', without regard to case), sorted without
// regard to case as the Windows file system lists them (names equal but for case
// in byte order). Empty when the folder is missing.
std::vector<std::string> ListFiles(std::string_view folder, std::string_view pattern = "*");

// The same for sub-folders (without "." and "..").
std::vector<std::string> ListFolders(std::string_view folder, std::string_view pattern = "*");

// Whole contents of a file; false when it cannot be read.
bool ReadWholeFile(std::string_view path, std::string& contents);

// Writes a whole file through a temporary file renamed into place, so that a
// failed write never leaves a half-written file under the final name.
bool WriteWholeFile(std::string_view path, std::string_view contents);

// Caseless comparison of two names as the Windows file system orders them
// (letters compared as capitals, other bytes by value): <0, 0 or >0.
int CompareNoCase(std::string_view a, std::string_view b);

// Whether name matches a Windows wildcard pattern: '*' any run of characters,
// '?' any one character, letters without regard to case; a pattern ending in
// ".*" also matches the name without extension ("*.*" matches every name), and
// one ending in '.' matches names without a dot ("*." lists those without extension).
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace plat
