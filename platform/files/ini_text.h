// The text side of INI files: finding and replacing keys in the contents of a
// file held in memory, with the profile rules of ini.h. The file side (names,
// reading, atomic writing) is in ini.cpp; the drive table of paths.cpp reads
// its file with these routines too.
//
// Lines end with LF or CRLF. A line whose first non-blank character is ';' is a
// comment; "[name]" opens a section; "key=value" sets a key. Other lines, lines
// before the first section and lines with an empty key are ignored when reading
// and kept as they are when writing. A line is read up to its first NUL byte.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The value of key in section of text, trimmed, with one pair of enclosing
// quotes removed and cut to kMaxIniValue characters. False when missing.
bool FindIniValue(std::string_view text, std::string_view section, std::string_view key, std::string& value);

// The keys of section in text, in order, as written (the first of duplicates).
std::vector<std::string> IniSectionKeys(std::string_view text, std::string_view section);

// The names of the sections of text, in order, as written (duplicates too).
std::vector<std::string> IniSectionNames(std::string_view text);

// Sets key = value in section of text: replaces the line of the first matching
// key, or adds the key after the last non-blank line of the first matching
// section, or adds the section at the end. Every other line is kept as it was;
// new lines end like the first line of the text (CRLF or LF). False, and text
// unchanged, when a name or the value would not read back as written (line
// breaks or NUL bytes, an empty key, '=' in a key, ']' in a section name).
bool SetIniValue(std::string& text, std::string_view section, std::string_view key, std::string_view value);

// A text split once for many look-ups (a playlist of thousands of sections):
// Find gives the answers of FindIniValue on the same text.
class IniDocument {
   public:
    explicit IniDocument(std::string text);
    ~IniDocument();
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;
    bool Find(std::string_view section, std::string_view key, std::string& value) const;

    struct NameLess {
        bool operator()(std::string_view a, std::string_view b) const;
    };

   private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
