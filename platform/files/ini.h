// Windows private-profile (INI) files, read and written with Windows semantics:
// sections and keys are matched without regard to case, the first of duplicate
// sections or keys wins, leading and trailing blanks of values are removed and one
// pair of enclosing quotes ('...' or "...") is taken off, values are cut to
// kMaxIniValue characters, and ';' starts a comment line; lines end with CRLF or
// LF. Writing a key keeps every other line of the file as it was (order,
// comments, case, line breaks) and creates the file, the section or the key when
// missing; the file is replaced whole through a temporary file, one program's
// edit at a time (EditSettingsFile). File names are Windows-style (see
// NativePath); texts are code-page bytes, never converted. A file that is
// missing, unreadable or not a file reads as empty.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

inline constexpr size_t kMaxIniValue = 259;

// The value of key in section, or def when the file, section or key is missing.
std::string GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view def);

// The value read with the leading-integer rule (blanks skipped, optional sign,
// digits up to the first other character; no digits gives 0), def when missing
// or empty.
int32_t GetProfileInt(std::string_view file, std::string_view section, std::string_view key, int32_t def);

// Writes key = value in section, through WriteSettingsFile. False when the file
// cannot be read or written, and when a name or the value holds a line break or
// a NUL byte, the key is empty or holds '=', or the section name holds ']' (they
// would not read back). A file that cannot be read or written is reported as
// WriteSettingsFile reports it.
bool WriteProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value);

// Writes several keys of one section in a single rewrite of the file, so that
// no reader (nor a program stopped half-way) ever sees some of them changed and
// the others not: the file ends as WriteProfileString of each pair in turn
// would leave it. A pair WriteProfileString would refuse is left out, the
// others are written, and the answer is false; nothing is written when every
// pair is refused or none is given.
struct ProfileEntry {
    std::string key;
    std::string value;
};
bool WriteProfileStrings(std::string_view file, std::string_view section,
                         std::span<const ProfileEntry> entries);

// Rewrites a settings file from what it holds now, in one write: edit is given
// the file's contents (empty when the file is missing) and changes them,
// answering false to leave the file as it is; the result is written through
// WriteSettingsFile. A file that exists but cannot be read is left alone and
// reported as WriteSettingsFile reports a file it cannot write: what it holds
// is not replaced unseen. False when nothing was written.
// The read, the edit and the rewrite are one step for every program editing
// the file (FileEditLock, file_lock.h; its missing folders are made first): an
// edit waits for another's to end, then edits what it wrote, so that programs
// ending at the same moment each keep their changes. An edit held by another
// past kSettingsEditWaitMs (stuck) is made without waiting longer, and said so
// on the standard error; where the system refuses the locks, each edit is
// made at once, alone, as it was without them.
bool EditSettingsFile(std::string_view file, const std::function<bool(std::string& contents)>& edit);

// How long an edit of a settings file waits for another's: an edit takes
// milliseconds, a tenth of a second on a loaded disk.
inline constexpr int kSettingsEditWaitMs = 5000;

// Writes a whole settings file (see WriteWholeFile), first creating the missing
// folders above it, which are the user's own (mode 0700): settings are kept on
// an account where none were written yet. A file that cannot be written is
// reported to the settings reporter.
bool WriteSettingsFile(std::string_view file, std::string_view contents);

// Told of each settings file that could not be written, at the moment it fails:
// the file's native path and the system's error number. The layer that tells
// the user sets it; none is set at first.
using SettingsWriteReporter = void (*)(const std::string& nativePath, int error);
// Installs the reporter (nullptr for none) and answers the one it replaces.
SettingsWriteReporter SetSettingsWriteReporter(SettingsWriteReporter reporter);

// The keys of a section in file order (the first of duplicates only).
std::vector<std::string> GetProfileKeys(std::string_view file, std::string_view section);

// The user's WIN.INI: win.ini in UserConfigFolder() ($XDG_CONFIG_HOME/korvane,
// ~/.config when unset); writing a key creates its folder when missing.
std::string UserWinIniPath();

// The leading-integer rule on a text (see GetProfileInt); saturates at the
// limits of int32_t.
int32_t LeadingInteger(std::string_view text);

}  // namespace plat
