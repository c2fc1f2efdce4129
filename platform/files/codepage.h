// Code-page texts at the boundary with GTK, cairo and file names: texts of plan
// files and of the model are bytes of a Windows code page, one byte a character.
#pragma once

#include <string>
#include <string_view>

namespace plat {

enum class CodePage { Cp1252, Cp1251 };

// Bytes of the code page to UTF-8. Bytes that the code page leaves undefined
// become U+FFFD.
std::string ToUtf8(std::string_view bytes, CodePage cp = CodePage::Cp1252);

// UTF-8 to bytes of the code page; characters it lacks (and invalid UTF-8)
// become '?'.
std::string FromUtf8(std::string_view utf8, CodePage cp = CodePage::Cp1252);

// A file name for this system from a text of the programs: kept as it is when it
// is valid UTF-8 (ASCII names, names from the file system), else read as cp1252.
std::string FileNameFromText(std::string_view text);

}  // namespace plat
