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
    bool ok = true;
    for (size_t i = 0; i < capacity_; ++i)
        ok = WriteProfileString(iniPath_, kSection, KeyOf(i), i < entries_.size() ? entries_[i] : "") && ok;
    return ok;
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
