#include "platform/files/recent_files.h"

#include "platform/files/ini.h"
#include "platform/files/ini_text.h"
#include "platform/files/paths.h"

namespace plat {

namespace {

constexpr const char* kSection = "Recent File List";

std::string KeyOf(size_t index)
{
    return "File" + std::to_string(index + 1);
}

// The list held in a file's text, up to capacity entries (a missing or empty
// key ends it).
std::vector<std::string> ListIn(std::string_view text, size_t capacity)
{
    std::vector<std::string> list;
    std::string path;
    while (list.size() < capacity && FindIniValue(text, kSection, KeyOf(list.size()), path) && !path.empty())
        list.push_back(path);
    return list;
}

}  // namespace

void RecentFileList::Load()
{
    std::string text;
    ReadWholeFile(iniPath_, text);
    entries_ = ListIn(text, capacity_);
}

bool RecentFileList::Save() const
{
    // Read, merged and written in one rewrite: another program may have saved
    // its list since this one was read, and the file never holds half a list.
    bool everyKey = true;
    const bool written = EditSettingsFile(iniPath_, [&](std::string& text) {
        std::vector<std::string> list = ListIn(text, capacity_);
        for (auto added = added_.rbegin(); added != added_.rend(); ++added) PutFirst(list, *added);
        for (size_t i = 0; i < capacity_; ++i)
            if (!SetIniValue(text, kSection, KeyOf(i), i < list.size() ? list[i] : "")) everyKey = false;
        return true;
    });
    return written && everyKey;
}

void RecentFileList::Add(std::string_view name)
{
    if (name.empty() || capacity_ == 0) return;
    std::string path = FullPath(name);
    PutFirst(entries_, path);
    PutFirst(added_, std::move(path));
}

void RecentFileList::PutFirst(std::vector<std::string>& list, std::string path) const
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (CompareNoCase(list[i], path) == 0) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    list.insert(list.begin(), std::move(path));
    if (list.size() > capacity_) list.resize(capacity_);
}

}  // namespace plat
