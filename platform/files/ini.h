// Windows private-profile (INI) files, read and written with Windows semantics:
// sections and keys are matched without regard to case, the first of duplicate
// sections or keys wins, leading and trailing blanks of values are removed and one
// pair of enclosing quotes ('...' or "...") is taken off, values are cut to
// kMaxValue characters, and ';' starts a comment line. Writing a key keeps every
// other line of the file as it was (order, comments, case) and creates the file,
// the section or the key when missing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

inline constexpr size_t kMaxIniValue = 259;

// The value of key in section, or def when the file, section or key is missing.
std::string GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view def);

// The value read with the leading-integer rule (blanks skipped, optional sign,
// digits up to the first other character; no digits gives 0), def when missing.
int32_t GetProfileInt(std::string_view file, std::string_view section, std::string_view key,
                      int32_t def);

// Writes key = value in section. False when the file cannot be written.
bool WriteProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value);

// The keys of a section in file order (the first of duplicates only).
std::vector<std::string> GetProfileKeys(std::string_view file, std::string_view section);

// The user's WIN.INI: $XDG_CONFIG_HOME/korvane/win.ini (~/.config when unset).
std::string UserWinIniPath();

// The leading-integer rule on a text (see GetProfileInt).
int32_t LeadingInteger(std::string_view text);

}  // namespace plat
