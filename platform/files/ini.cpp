// INI files by name: the file is read whole for each request and written back
// whole through a temporary file; the line rules are in ini_text.cpp. Names are
// Windows-style and go through NativePath; texts are code-page bytes, passed on
// as they are.
#include "platform/files/ini.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <new>
#include <utility>

#include "platform/files/file_lock.h"
#include "platform/files/ini_text.h"
#include "platform/files/paths.h"
#include "platform/files/regular_file.h"

namespace plat {

std::string GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view def)
{
    std::string text;
    std::string value;
    if (ReadWholeFile(file, text) && FindIniValue(text, section, key, value)) return value;
    return std::string(def);
}

int32_t GetProfileInt(std::string_view file, std::string_view section, std::string_view key, int32_t def)
{
    std::string text;
    std::string value;
    if (!ReadWholeFile(file, text) || !FindIniValue(text, section, key, value) || value.empty()) return def;
    return LeadingInteger(value);
}

namespace {

SettingsWriteReporter gSettingsWriteReporter = nullptr;

bool ReportSettingsWrite(const std::string& native, int error)
{
    if (gSettingsWriteReporter != nullptr) gSettingsWriteReporter(native, error);
    return false;
}

}  // namespace

bool WriteProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value)
{
    const ProfileEntry entry{std::string(key), std::string(value)};
    return WriteProfileStrings(file, section, std::span(&entry, 1));
}

bool WriteProfileStrings(std::string_view file, std::string_view section,
                         std::span<const ProfileEntry> entries)
{
    size_t set = 0;
    const bool written = EditSettingsFile(file, [&](std::string& text) {
        for (const ProfileEntry& entry : entries)
            if (SetIniValue(text, section, entry.key, entry.value)) ++set;
        return set > 0;
    });
    return written && set == entries.size();
}

namespace {

// The folders above a settings file, made as the user's own (mode 0700).
void MakeSettingsFolders(const std::string& native)
{
    const size_t slash = native.rfind('/');
    if (slash != std::string::npos && slash > 0) MakeDirectories(native.substr(0, slash), 0700);
}

// Writes a settings file at its native path, whose folders are made: 0, or
// the system's error number.
int WriteSettingsUntold(const std::string& native, std::string_view contents)
{
    if (!WriteWholeFile(native, contents)) return errno != 0 ? errno : EIO;
    // Housekeeping only: the file is written whatever comes of it.
    try {
        ClearStaleTemporariesBeside(native);
    } catch (const std::bad_alloc&) {
    }
    return 0;
}

// The file that a rewrite of the native path replaces (through a symbolic
// link, the file it points to), whose edit the lock holds.
std::string EditedFile(const std::string& native)
{
    ReplacedFile replaced;
    ResolveReplacedFile(TargetPath(native), replaced);
    return replaced.target;
}

// The read, the edit and the rewrite of EditSettingsFile, one step that no
// other program enters: one that ends at the same moment edits what this one
// wrote. Declined when the edit leaves the file as it is; else 0 or the error
// number that kept the file from being read or written.
constexpr int kDeclined = -1;
int EditUnderLock(const std::string& native, const std::function<bool(std::string& contents)>& edit)
{
    MakeSettingsFolders(native);
    const FileEditLock lock(EditedFile(native), kSettingsEditWaitMs);
    if (lock.State() == FileEditLock::Hold::Overdue)
        std::fprintf(stderr, "%s: held by another program for over %d s, changed without waiting longer\n",
                     native.c_str(), kSettingsEditWaitMs / 1000);
    std::string text;
    // A file that exists but cannot be read is left alone rather than replaced
    // by one that holds none of what it held.
    if (!ReadWholeFile(native, text)) {
        const int error = errno != 0 ? errno : EIO;
        struct stat st {};
        if (::stat(native.c_str(), &st) == 0 || errno != ENOENT) return error;
    }
    if (!edit(text)) return kDeclined;
    return WriteSettingsUntold(native, text);
}

}  // namespace

bool EditSettingsFile(std::string_view file, const std::function<bool(std::string& contents)>& edit)
{
    const std::string native = NativePath(file);
    if (native.empty()) return false;
    // Told once the lock is let go: a box must not hold another program's end.
    const int error = EditUnderLock(native, edit);
    if (error == kDeclined) return false;
    return error == 0 || ReportSettingsWrite(native, error);
}

bool WriteSettingsFile(std::string_view file, std::string_view contents)
{
    const std::string native = NativePath(file);
    MakeSettingsFolders(native);
    const int error = WriteSettingsUntold(native, contents);
    return error == 0 || ReportSettingsWrite(native, error);
}

SettingsWriteReporter SetSettingsWriteReporter(SettingsWriteReporter reporter)
{
    return std::exchange(gSettingsWriteReporter, reporter);
}

std::vector<std::string> GetProfileKeys(std::string_view file, std::string_view section)
{
    std::string text;
    if (!ReadWholeFile(file, text)) return {};
    return IniSectionKeys(text, section);
}

std::string UserWinIniPath()
{
    return UserConfigFolder() + "/win.ini";
}

int32_t LeadingInteger(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The magnitude saturates at the limits of a 32-bit integer.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit) magnitude = limit;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace plat
