/*
 * Each language's string file is parsed once into a map from number to text and kept, keyed by its
 * path, so a resource is read only on the first lookup in that language. LoadStringResource tries
 * the asked language, then English, then French, and returns the first text found for the number.
 */
#include "platform/ui/string_table.h"

#include <charconv>
#include <map>
#include <string_view>

#include "platform/app/resources.h"

namespace plat {
namespace {

using Table = std::map<int32_t, std::string>;

Table ParseTable(std::string_view text)
{
    Table table;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // When the last line has no newline, npos empties what is left, so the loop ends after
        // that line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // A carriage return is dropped so CRLF files read like LF files.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        int32_t id = 0;
        const auto [ptr, error] = std::from_chars(line.data(), line.data() + tab, id);
        // A line is skipped unless everything before the tab is a number: "12a<TAB>x" and "<TAB>x"
        // give no entry.
        if (error != std::errc() || ptr != line.data() + tab) continue;
        std::string value;
        const std::string_view raw = line.substr(tab + 1);
        for (size_t i = 0; i < raw.size(); ++i) {
            // Only a backslash followed by n becomes a line break; any other backslash, including
            // one that ends the text, is kept as written.
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                value += '\n';
                ++i;
            } else {
                value += raw[i];
            }
        }
        // emplace keeps the first text when a number appears twice in a file.
        table.emplace(id, std::move(value));
    }
    return table;
}

const Table& TableFor(uint16_t language)
{
    static std::map<std::string, Table> tables;
    const std::string path = ResourceRoot() + "/strings/" + LanguageTag(language) + ".txt";
    auto found = tables.find(path);
    if (found == tables.end()) {
        const std::optional<std::string> text = LoadResource(path);
        // A missing resource stores an empty table, so it is not loaded again and the lookup falls
        // through to the next language.
        found = tables.emplace(path, text ? ParseTable(*text) : Table()).first;
    }
    return found->second;
}

}  // namespace

std::optional<std::string> LoadStringResource(int32_t id, uint16_t language)
{
    for (uint16_t lang : {language, kLanguageEnglish, kLanguageFrench}) {
        const Table& table = TableFor(lang);
        if (const auto it = table.find(id); it != table.end()) return it->second;
    }
    return std::nullopt;
}

}  // namespace plat
