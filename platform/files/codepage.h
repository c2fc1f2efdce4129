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

// Decodes one UTF-8 sequence at text[i], advancing i past it; invalid input
// gives U+FFFD and advances by one byte.
char32_t NextCodePoint(std::string_view text, size_t& i);

// A file or folder name between the file system and the programs' texts follows
// one rule. TextFromFileName makes the text: cp1252 where cp1252 spells the name
// and its bytes read back as the name, the name's own bytes otherwise (UTF-8 of
// letters cp1252 lacks, bytes of no encoding). Such a text, whichever of the two
// it is, is read by DisplayFileName for the screen and the page and by
// FileNameFromText for the file system: each run of valid UTF-8 as it is, every
// other byte as cp1252. A cp1252 text cannot tell a UTF-8 name that cp1252
// spells from a name whose bytes are that cp1252 (one made on Windows): a text
// that names a file or folder is therefore handed to the file routines as it
// is, and NativePath finds the name's own bytes first, FileNameFromText's
// reading of them after; the name taken from there is what the programs show,
// print and propose for that file.

// A file name for this system from a text of the programs (see above), as a
// name to make: a byte that cp1252 leaves undefined stays the byte it is. For
// a file that may exist, NativePath.
std::string FileNameFromText(std::string_view text);

// A file name as found on disk, or the programs' text of one, for the screen or
// the page (UTF-8): valid UTF-8 is shown as it is; a byte that is not part of
// valid UTF-8 is read as cp1252, the code page of names made on Windows, and one
// that cp1252 leaves undefined (or a control byte) shows as U+FFFD. Only for
// showing: file operations keep the bytes.
std::string DisplayFileName(std::string_view name);

// A message of the programs for the screen (UTF-8): cp1252 text that may name
// files by their text (TextFromFileName), read as DisplayFileName reads a name
// but with its line breaks and tabs kept. A plain cp1252 message reads as
// ToUtf8 reads it, but for byte pairs that would spell a UTF-8 letter, which no
// message of the programs holds.
std::string DisplayMessageText(std::string_view text);

// The programs' text for a file name found on disk (see above): a UTF-8 name
// whose letters cp1252 has is converted unless its cp1252 bytes would read as
// other UTF-8; any other name keeps its bytes. DisplayFileName of the text shows
// what DisplayFileName of the name shows, and NativePath finds the file again
// from it.
std::string TextFromFileName(std::string_view name);

}  // namespace plat
