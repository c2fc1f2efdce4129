// Mapping of Windows-style names to native paths, the drive table, and the
// caseless name order and wildcards of the Windows file system.
#include "platform/files/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/files/codepage.h"
#include "platform/files/ini_text.h"

namespace plat {
namespace {

unsigned char Upper(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

bool IsAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool IsUtf8(std::string_view s)
{
    return g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr);
}

// The key under which names equal but for case meet: ASCII letters as capitals,
// and in UTF-8 names every letter as its capital.
std::string FoldName(std::string_view name)
{
    std::string folded;
    if (IsAscii(name) || !IsUtf8(name)) {
        folded.assign(name);
        for (char& c : folded) c = static_cast<char>(Upper(static_cast<unsigned char>(c)));
        return folded;
    }
    folded.reserve(name.size());
    for (const char* p = name.data(); p < name.data() + name.size(); p = g_utf8_next_char(p)) {
        char utf8[6];
        gint n = g_unichar_to_utf8(g_unichar_toupper(g_utf8_get_char(p)), utf8);
        folded.append(utf8, static_cast<size_t>(n));
    }
    return folded;
}

// The order of listings: caseless, then by bytes so that the order is total.
bool NameBefore(std::string_view a, std::string_view b)
{
    int c = CompareNoCase(a, b);
    return c != 0 ? c < 0 : a < b;
}

// The names of a folder: each name as it is, and by its folded name the first in
// name order of the names that fold alike.
struct FolderNames {
    std::unordered_set<std::string> exact;
    std::unordered_map<std::string, std::string> folded;
};

bool ReadFolder(const std::string& folder, FolderNames& names)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.exact.emplace(name);
        auto [it, added] = names.folded.try_emplace(FoldName(name), name);
        if (!added && NameBefore(name, it->second)) it->second = name;
    }
    ::closedir(dir);
    return true;
}

// Folder contents seen before, so that names of one folder do not read it again
// and again. A folder is known by its device and inode and is read again when
// its modification or change time differs. A folder changed in the last seconds
// is not kept: the times of some file systems are coarser than the changes.
class FolderCache {
   public:
    std::optional<std::string> Find(const std::string& folder, std::string_view name)
    {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
        if (std::time(nullptr) - st.st_mtim.tv_sec < kSettleSeconds ||
            std::time(nullptr) - st.st_ctim.tv_sec < kSettleSeconds)
            return Scan(folder, name);

        std::lock_guard<std::mutex> lock(mutex_);
        const std::pair<dev_t, ino_t> key(st.st_dev, st.st_ino);
        if (entries_.size() >= kMaxFolders && entries_.find(key) == entries_.end()) entries_.clear();
        Entry& entry = entries_[key];
        if (!entry.valid || !SameTime(entry.modified, st.st_mtim) || !SameTime(entry.changed, st.st_ctim)) {
            entry = Entry();
            if (!ReadFolder(folder, entry.names)) return std::nullopt;
            entry.modified = st.st_mtim;
            entry.changed = st.st_ctim;
            entry.valid = true;
        }
        return Lookup(entry.names, name);
    }

   private:
    static constexpr time_t kSettleSeconds = 3;
    static constexpr size_t kMaxFolders = 256;

    struct Entry {
        bool valid = false;
        timespec modified{};
        timespec changed{};
        FolderNames names;
    };

    static bool SameTime(const timespec& a, const timespec& b)
    {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }

    // One pass over a folder without keeping it.
    static std::optional<std::string> Scan(const std::string& folder, std::string_view wanted)
    {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return std::nullopt;
        const std::string folded = FoldName(wanted);
        std::optional<std::string> best;
        while (const dirent* entry = ::readdir(dir)) {
            std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            if (name == wanted) {
                best = std::string(name);
                break;
            }
            if (FoldName(name) != folded) continue;
            if (!best || NameBefore(name, *best)) best = std::string(name);
        }
        ::closedir(dir);
        return best;
    }

    static std::optional<std::string> Lookup(const FolderNames& names, std::string_view wanted)
    {
        const std::string name(wanted);
        if (names.exact.count(name) != 0) return name;
        auto it = names.folded.find(FoldName(wanted));
        if (it == names.folded.end()) return std::nullopt;
        return it->second;
    }

    std::mutex mutex_;
    std::map<std::pair<dev_t, ino_t>, Entry> entries_;
};

// The entry of folder named name: that very name when it exists, else the one
// equal to it but for case (the first in name order when there are several).
std::optional<std::string> FindNoCase(const std::string& folder, std::string_view name)
{
    // The very name, when it is there, spares the reading of the folder: a
    // listed plan of a folder of thousands opens without it, even just after
    // the folder changed.
    std::string path = folder;
    if (path.back() != '/') path += '/';
    path.append(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return std::string(name);
    static FolderCache cache;
    return cache.Find(folder, name);
}

std::string ReadSmallNativeFile(const std::string& path)
{
    std::string text;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return text;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char buffer[4096];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return text;
}

// The folder of drive letter from the drive table ("/" when unset), without a
// trailing separator unless it is the root.
std::string DriveFolder(char letter)
{
    std::string folder;
    std::string table = ReadSmallNativeFile(UserConfigFolder() + "/drives.ini");
    const char key[1] = {letter};
    if (!FindIniValue(table, "Drives", std::string_view(key, 1), folder) || folder.empty()) folder = "/";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/";
}

void AppendComponent(std::string& path, std::string_view name)
{
    if (!path.empty() && path.back() != '/') path += '/';
    path.append(name);
}

}  // namespace

std::string UserConfigFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder = config && config[0] == '/' ? std::string(config) : HomeFolder() + "/.config";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    AppendComponent(folder, "korvane");
    return folder;
}

namespace {

// The names of the ExactNames alive on this thread.
thread_local std::vector<const std::string*> tExactNames;

bool IsExactName(std::string_view path)
{
    for (const std::string* exact : tExactNames)
        if (*exact == path) return true;
    return false;
}

}  // namespace

ExactName::ExactName(std::string path) : path_(std::move(path))
{
    if (!path_.empty()) tExactNames.push_back(&path_);
}

ExactName::~ExactName()
{
    const auto found = std::find(tExactNames.rbegin(), tExactNames.rend(), &path_);
    if (found != tExactNames.rend()) tExactNames.erase(std::next(found).base());
}

namespace {

std::string MapPath(std::string_view path, bool lastAsGiven);

// An exact name: its folder mapped as any name, its last name as it stands.
std::string MapExactName(std::string_view path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return std::string(path);
    std::string folder = slash == 0 ? std::string("/") : MapPath(path.substr(0, slash), false);
    AppendComponent(folder, path.substr(slash + 1));
    return folder;
}

// NativePath, or with lastAsGiven its folders only: the last name then stays as
// written (its bytes when a file is so spelt, else its UTF-8 text), never
// another file's name that differs from it in case.
std::string MapPath(std::string_view path, bool lastAsGiven)
{
    path = path.substr(0, path.find('\0'));
    if (IsExactName(path)) return MapExactName(path);
    std::string text(path);
    for (char& c : text)
        if (c == '\\') c = '/';

    // The fixed start of the path: a drive's folder, the root or nothing.
    std::string base;
    bool absolute = false;
    size_t pos = 0;
    unsigned char first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    if (text.size() >= 2 && text[1] == ':' && Upper(first) >= 'A' && Upper(first) <= 'Z') {
        base = DriveFolder(static_cast<char>(Upper(first)));
        absolute = true;
        pos = 2;
    } else if (!text.empty() && text[0] == '/') {
        base = "/";
        absolute = true;
    }
    const bool trailingSeparator = text.size() > pos && text.back() == '/';

    std::vector<std::string_view> raw;
    std::string_view rest = std::string_view(text).substr(pos);
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (!part.empty()) raw.push_back(part);
        rest = slash == rest.npos ? std::string_view() : rest.substr(slash + 1);
    }
    std::vector<std::string_view> parts;
    size_t leadingUp = 0;  // ".." kept at the start of a relative path
    bool sawDot = false;
    for (std::string_view part : raw) {
        if (part == ".") {
            sawDot = true;
        } else if (part == "..") {
            if (parts.size() > leadingUp) {
                parts.pop_back();
            } else if (!absolute) {
                parts.push_back(part);
                ++leadingUp;
            }
            sawDot = true;
        } else {
            parts.push_back(part);
        }
    }
    // The name that ends the path, once "." and ".." are gone ("B1.KRD./." too);
    // a name of blanks and dots goes whole, and the one before it ends the path.
    while (!trailingSeparator && parts.size() > leadingUp) {
        std::string_view& last = parts.back();
        while (!last.empty() && (last.back() == ' ' || last.back() == '.')) last.remove_suffix(1);
        if (!last.empty()) break;
        parts.pop_back();
    }

    std::string result = base;
    bool resolving = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        // A name that is not UTF-8 is either bytes found on disk (a listing gives
        // them) or a cp1252 text of the programs: the bytes are looked for first,
        // then the name the text reads as (FileNameFromText).
        const bool utf8 = IsUtf8(parts[i]);
        std::string name = utf8 ? std::string(parts[i]) : FileNameFromText(parts[i]);
        const bool last = i + 1 == parts.size() && !trailingSeparator;
        if (resolving && i >= leadingUp && lastAsGiven && last) {
            struct stat st {};
            std::string spelt = result;
            AppendComponent(spelt, parts[i]);
            if (!utf8 && ::lstat(spelt.c_str(), &st) == 0) name = std::string(parts[i]);
        } else if (resolving && i >= leadingUp) {
            const std::string folder = result.empty() ? std::string(".") : result;
            std::optional<std::string> found;
            if (!utf8) found = FindNoCase(folder, parts[i]);
            if (!found) found = FindNoCase(folder, name);
            if (found)
                name = std::move(*found);
            else
                resolving = false;
        }
        AppendComponent(result, name);
    }
    if (result.empty()) return sawDot ? "." : "";
    // A relative path whose first name reads as a drive ("C:x" of the current
    // folder) keeps a "./" before it, so that mapping it again finds the same file.
    if (!absolute && result.size() >= 2 && result[1] == ':' &&
        Upper(static_cast<unsigned char>(result[0])) >= 'A' &&
        Upper(static_cast<unsigned char>(result[0])) <= 'Z')
        result.insert(0, "./");
    if (trailingSeparator && result.back() != '/') result += '/';
    return result;
}

}  // namespace

std::string NativePath(std::string_view path)
{
    return MapPath(path, false);
}

std::string TargetPath(std::string_view path)
{
    return MapPath(path, true);
}

std::string FileReplacedBy(std::string_view path)
{
    struct stat st {};
    const std::string exact = TargetPath(path);
    if (!exact.empty() && ::stat(exact.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? exact : std::string();
    const std::string alike = NativePath(path);
    if (alike != exact && !alike.empty() && ::stat(alike.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return alike;
    return {};
}

std::string FullPath(std::string_view path)
{
    std::string native = NativePath(path);
    if (native.empty() || native.front() == '/') return native;
    // The folder the system resolves relative names from, its links resolved
    // (not $PWD, which may name it through a link): "../x" is then the file an
    // open of "../x" finds.
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) return native;
    return NativePath(here.string() + '/' + native);
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = Upper(static_cast<unsigned char>(a[i]));
        unsigned char cb = Upper(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// '*' and '?' matching in linear space and O(name * pattern) time: on a
// mismatch the last '*' takes one more character.
bool MatchPlain(std::string_view name, std::string_view pattern)
{
    size_t n = 0, p = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || Upper(static_cast<unsigned char>(pattern[p])) ==
                                             Upper(static_cast<unsigned char>(name[n])))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern)
{
    if (MatchPlain(name, pattern)) return true;
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*")
        return MatchPlain(name, pattern.substr(0, pattern.size() - 2));
    if (!pattern.empty() && pattern.back() == '.' && name.find('.') == name.npos)
        return MatchPlain(name, pattern.substr(0, pattern.size() - 1));
    return false;
}

std::string ProgramFolder()
{
    const std::string path = ProgramPath();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string ProgramPath()
{
    std::string buffer(256, '\0');
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return std::string();
        if (static_cast<size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<size_t>(n));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace plat
