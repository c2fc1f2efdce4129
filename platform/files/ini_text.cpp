/*
 * Splits INI text into numbered lines, each marked as a section header, a key line or anything
 * else, with offsets into the text and trimmed views of its name and value. Look-ups, key and
 * section listings, and edits all work from that split. SetIniValue splices new text at the
 * recorded offsets, so every line it does not touch keeps its bytes. IniDocument keeps the text,
 * its split and a map from each section name to its first header together, so the views stay valid
 * for as long as the document lives.
 */
#include "platform/files/ini_text.h"

#include <cstddef>
#include <map>
#include <memory>
#include <unordered_set>

#include "platform/files/ini.h"
#include "platform/files/paths.h"

namespace plat {
namespace {

// Other covers blank lines, comments, a '[' with no ']', lines with no '=' and lines whose key
// trims to empty.
enum class LineKind { Other, Section, Key };

// One line of the text: [begin, end) is its content without the line break and
// up to the first NUL; next is where the following line starts.
struct IniLine {
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
    // True when the content is empty after trimming; SetIniValue uses it to place a new key and to
    // decide whether a new section needs an empty line before it.
    bool blank = true;
    LineKind kind = LineKind::Other;
    std::string_view name;   // section name or key, trimmed
    std::string_view value;  // value as written, trimmed (keys only)
};

// Only space and tab count as blanks, so other whitespace stays part of names and values.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Both sides are trimmed first, so "Key " matches "key".
bool SameName(std::string_view a, std::string_view b)
{
    return CompareNoCase(Trim(a), Trim(b)) == 0;
}

// Example: for "a=1\r\nb" the first line has begin 0, end 3 (the CR is dropped) and next 5; the
// second has begin 5 and end and next 6. A final LF produces no empty last line, because the loop
// stops when pos reaches the end.
std::vector<IniLine> SplitLines(std::string_view text)
{
    std::vector<IniLine> lines;
    size_t pos = 0;
    // A byte order mark at the very start is not part of the first line's name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos < text.size()) {
        IniLine line;
        line.begin = pos;
        size_t lf = text.find('\n', pos);
        size_t stop = lf == std::string_view::npos ? text.size() : lf;
        line.next = lf == std::string_view::npos ? text.size() : lf + 1;
        size_t end = stop;
        if (end > pos && text[end - 1] == '\r') --end;
        std::string_view content = text.substr(pos, end - pos);
        size_t nul = content.find('\0');
        if (nul != std::string_view::npos) content = content.substr(0, nul);
        line.end = pos + content.size();

        std::string_view body = Trim(content);
        line.blank = body.empty();
        if (!body.empty() && body.front() == '[') {
            // Text after the first ']' is ignored, so "[a] x" opens section "a".
            size_t close = body.find(']');
            if (close != std::string_view::npos) {
                line.kind = LineKind::Section;
                line.name = Trim(body.substr(1, close - 1));
            }
        } else if (!body.empty() && body.front() != ';') {
            // Only the first '=' splits the line, so "a = b=c" gives key "a" and value "b=c".
            size_t eq = body.find('=');
            if (eq != std::string_view::npos) {
                std::string_view key = Trim(body.substr(0, eq));
                if (!key.empty()) {
                    line.kind = LineKind::Key;
                    line.name = key;
                    line.value = Trim(body.substr(eq + 1));
                }
            }
        }
        // Every line is kept, comments and blanks included, so indexes follow the order of the
        // text and callers can splice at any line.
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

// Index of the header of the first section named section, or lines.size().
size_t FindSection(const std::vector<IniLine>& lines, std::string_view section)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == LineKind::Section && SameName(lines[i].name, section)) return i;
    return lines.size();
}

// Index of the line after the section whose header is at index header.
size_t SectionEnd(const std::vector<IniLine>& lines, size_t header)
{
    size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != LineKind::Section) ++i;
    return i;
}

// Returns the first matching key between the header and the next header, or SectionEnd when the
// key is missing; callers test the result against SectionEnd.
size_t FindKey(const std::vector<IniLine>& lines, size_t header, std::string_view key)
{
    size_t stop = SectionEnd(lines, header);
    for (size_t i = header + 1; i < stop; ++i)
        if (lines[i].kind == LineKind::Key && SameName(lines[i].name, key)) return i;
    return stop;
}

// Only the first LF is checked: CRLF when a CR precedes it, otherwise LF, which is also the answer
// for text with no LF at all.
std::string_view LineBreakOf(std::string_view text)
{
    size_t lf = text.find('\n');
    return lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

bool HasLineBreakOrNul(std::string_view s)
{
    // The explicit length 3 keeps the NUL in the set; without it the view would end at the NUL.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

// The value of key in the section whose header is at index header.
bool ValueInSection(const std::vector<IniLine>& lines, size_t header, std::string_view key,
                    std::string& value)
{
    size_t at = FindKey(lines, header, key);
    if (at == SectionEnd(lines, header)) return false;

    std::string_view v = lines[at].value;
    // One pair of matching quotes is removed: 'a' gives a, but "a' is kept as written. A lone
    // quote stays, because two characters are needed.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    // The cut comes after the quotes are removed, so a quoted value of 261 characters gives 259
    // and is not shortened.
    if (v.size() > kMaxIniValue) v = v.substr(0, kMaxIniValue);
    value.assign(v);
    return true;
}

}  // namespace

// Splits the whole text on each call; IniDocument serves repeated look-ups on one text.
bool FindIniValue(std::string_view text, std::string_view section, std::string_view key, std::string& value)
{
    std::vector<IniLine> lines = SplitLines(text);
    size_t header = FindSection(lines, section);
    if (header == lines.size()) return false;
    return ValueInSection(lines, header, key, value);
}

struct IniDocument::Impl {
    std::string text;
    std::vector<IniLine> lines;
    std::map<std::string_view, size_t, NameLess> sections;  // the first header of each name
};

// Orders trimmed names by CompareNoCase, the same test SameName uses, so a map look-up matches as
// FindSection does.
bool IniDocument::NameLess::operator()(std::string_view a, std::string_view b) const
{
    return CompareNoCase(Trim(a), Trim(b)) < 0;
}

// The text is moved in before it is split, so the views in lines and sections point into
// impl_->text. emplace does not replace an existing entry, so the first header of a duplicate name
// is kept.
IniDocument::IniDocument(std::string text) : impl_(std::make_unique<Impl>())
{
    impl_->text = std::move(text);
    impl_->lines = SplitLines(impl_->text);
    for (size_t i = 0; i < impl_->lines.size(); ++i)
        if (impl_->lines[i].kind == LineKind::Section) impl_->sections.emplace(impl_->lines[i].name, i);
}

IniDocument::~IniDocument() = default;

bool IniDocument::Find(std::string_view section, std::string_view key, std::string& value) const
{
    const auto found = impl_->sections.find(section);
    if (found == impl_->sections.end()) return false;
    return ValueInSection(impl_->lines, found->second, key, value);
}

std::vector<std::string> IniSectionKeys(std::string_view text, std::string_view section)
{
    std::vector<std::string> keys;
    std::vector<IniLine> lines = SplitLines(text);
    size_t header = FindSection(lines, section);
    if (header == lines.size()) return keys;
    size_t stop = SectionEnd(lines, header);
    std::unordered_set<std::string> seen;
    for (size_t i = header + 1; i < stop; ++i) {
        if (lines[i].kind != LineKind::Key) continue;
        // Duplicates are detected after folding ASCII letters to upper case; the spelling of the
        // first occurrence is the one returned.
        std::string folded(lines[i].name);
        for (char& c : folded)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (seen.insert(std::move(folded)).second) keys.emplace_back(lines[i].name);
    }
    return keys;
}

std::vector<std::string> IniSectionNames(std::string_view text)
{
    std::vector<std::string> names;
    for (const IniLine& line : SplitLines(text))
        if (line.kind == LineKind::Section) names.emplace_back(line.name);
    return names;
}

bool SetIniValue(std::string& text, std::string_view section, std::string_view key, std::string_view value)
{
    section = Trim(section);
    key = Trim(key);
    // A key starting with '[' would read back as a header, and one starting with ';' as a comment.
    if (key.empty() || key.front() == '[' || key.front() == ';' || key.find('=') != key.npos) return false;
    if (section.find(']') != section.npos) return false;
    if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value)) return false;

    const std::string_view eol = LineBreakOf(text);
    std::vector<IniLine> lines = SplitLines(text);
    size_t header = FindSection(lines, section);

    // Example: for "a=1" with no final break, added is "\n\n[s]\nk=v\n". The first LF ends the
    // last line, and the second leaves an empty line because that last line was not blank.
    if (header == lines.size()) {
        std::string added;
        if (!text.empty()) {
            if (text.back() != '\n') added += eol;
            if (!lines.empty() && !lines.back().blank) added += eol;
        }
        added.append("[").append(section).append("]").append(eol);
        added.append(key).append("=").append(value).append(eol);
        text += added;
        return true;
    }

    size_t at = FindKey(lines, header, key);
    size_t stop = SectionEnd(lines, header);
    if (at != stop) {
        const IniLine& line = lines[at];
        // Replaces the content up to the line break (a NUL and what follows it
        // on the line go too); the key keeps the spelling of the file.
        size_t contentEnd = line.next;
        // The LF and then the CR are stepped over, so the line keeps the break it had.
        if (contentEnd > line.begin && text[contentEnd - 1] == '\n') --contentEnd;
        if (contentEnd > line.begin && text[contentEnd - 1] == '\r') --contentEnd;
        std::string replaced = std::string(line.name) + "=" + std::string(value);
        text.replace(line.begin, contentEnd - line.begin, replaced);
        return true;
    }

    // The key goes after the last non-blank line, ahead of any blank lines that separate this
    // section from the next; in an empty section it goes right after the header.
    size_t last = header;
    for (size_t i = header + 1; i < stop; ++i)
        if (!lines[i].blank) last = i;
    size_t insertAt = lines[last].next;
    std::string added;
    // When the section ends the file without a final break, one is added first so the new key
    // starts on its own line.
    if (insertAt == 0 || text[insertAt - 1] != '\n') added += eol;
    added.append(key).append("=").append(value).append(eol);
    text.insert(insertAt, added);
    return true;
}

}  // namespace plat
