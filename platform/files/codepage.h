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

// A file name as found on disk, for the screen (UTF-8): valid UTF-8 is shown as
// it is; a byte that is not part of valid UTF-8 is read as cp1252, the code page
// of names made on Windows, and one that cp1252 leaves undefined (or a control
// byte) shows as U+FFFD. Only for showing: file operations keep the bytes.
std::string DisplayFileName(std::string_view name);

// The programs' cp1252 text for a file name found on disk: a UTF-8 name whose
// characters cp1252 has is converted; any other name (bytes of no encoding,
// characters cp1252 lacks, a cp1252 text that would read as other UTF-8) keeps
// its bytes. NativePath finds the file again from the text.
std::string TextFromFileName(std::string_view name);

}  // namespace plat
