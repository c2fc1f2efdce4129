#include "platform/files/recent_files.h"

#include "platform/files/ini.h"
#include "platform/files/paths.h"

namespace plat {

namespace {

constexpr const char* kSection = "Recent File List";

std::string KeyOf(size_t index)
{
    return "File" + std::to_string(index + 1);
}

}  // namespace

void RecentFileList::Load()
{
    entries_.clear();
    for (size_t i = 0; i < capacity_; ++i) {
        std::string path = GetProfileString(iniPath_, kSection, KeyOf(i), "");
        if (path.empty()) break;
        entries_.push_back(std::move(path));
    }
}

bool RecentFileList::Save() const
{
    // Every key in one rewrite: the file never holds half of the new list.
    std::vector<ProfileEntry> keys;
    for (size_t i = 0; i < capacity_; ++i) keys.push_back({KeyOf(i), i < entries_.size() ? entries_[i] : ""});
    return WriteProfileStrings(iniPath_, kSection, keys);
}

void RecentFileList::Add(std::string_view name)
{
    if (name.empty() || capacity_ == 0) return;
    std::string path = FullPath(name);
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (CompareNoCase(entries_[i], path) == 0) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    entries_.insert(entries_.begin(), std::move(path));
    if (entries_.size() > capacity_) entries_.resize(capacity_);
}

}  // namespace plat
