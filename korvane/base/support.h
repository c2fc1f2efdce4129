// The support library that the plan code calls for texts, numbers, files and
// folders, and the empty hooks that stand for an editor's prompts.
//
// Fixed-length texts are blank-padded buffers passed with their length n; they
// are never zero-terminated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

// Text and numbers.
void TrimTrailingBlanks(std::string& text);
std::string PaddedTextToString(const char* text, int32_t n);  // trailing blanks trimmed
// Fills dest with n blanks and copies min(strlen(text), n) characters; returns that count.
int32_t StringToPaddedText(std::string_view text, char* dest, int32_t n);
// Writes a zero byte at position n (counted from 0) of a text of width characters;
// a position outside the text writes nothing.
void TerminateText(char* text, int32_t width, int32_t n);
int32_t TextToInt(const char* text, int32_t n, int32_t& value);  // leading-integer rule
void IntToText(int32_t value, char* dest, int32_t destSize, int32_t& length);
void SwapWords(int32_t& a, int32_t& b);

// Files and folders (Windows-style names; see plat::NativePath).

// The largest plan or dressing file read. A full plan (50,000 elements of 200
// vertices, 4,000 texts, 12,000 dimensions, 2,000 blocks of 3,000 members) takes
// about 260 MB in the binary layout and 480 MB in the text layout; a larger file
// is no plan, and reading it whole could exhaust the memory.
inline constexpr uint64_t kMaxPlanFileBytes = 768ull << 20;

int32_t FileExists(const char* name, int32_t n);
int32_t FileExists(std::string_view name);
int32_t CopyFileByName(const char* source, int32_t ns, const char* dest, int32_t nd);
std::string FileNameExt(std::string_view path);
void StudyNumberFromName(const char* name, int32_t n, int32_t& number);
void IndexFromName(const char* name, int32_t n, int32_t& number);
void FindFirstEntry(const char* pattern, int32_t n);
void FindNextEntry(char* out, int32_t n);

// Names and paths of the plan on show, in the programs' form of a name
// (plat::TextFromFileName): draw them inside a NameTexteScope.
std::string GetPlanName();
std::string GetDossierName();
std::string GetWindowsUserName();
// Insert the picture or page-format symbol of that name from the data root's
// "TALV\IMAGES" or "TALV\FORMAT" folder; a name without a backslash inserts nothing.
void InsertImageSymbol(const char* name, int32_t n, float& x, float& y, float& scale);
void InsertFormatSymbol(const char* name, int32_t n, float& x, float& y, float& scale);
// The symbol insertion of the plan drawing (InsertSymbole), a seam that
// InstallKorvaneSeams fills; nothing is inserted before. Returns the one replaced.
using SymbolInsertion = void (*)(const char* path, int32_t length, float& x, float& y, float& scale);
SymbolInsertion SetSymbolInsertion(SymbolInsertion insert);
void CheckHabillageName(const char* name, int32_t n);

// Empty hooks: requests of the plan code that this viewer does not serve.
inline int32_t InputFilterHook(const void* /*message*/)
{
    return 0;
}
void TitleTextHook(char* text, int32_t& length);  // empties the text (length 0)
void QueryItemNameHook(const char* code, char* text20, int32_t& status, int32_t& flag);
void SnapPointHook(const void* settings, const float* point, float* out, int32_t& found);
inline void AskNumberHook(const char*, int32_t, const char*, int32_t, int32_t, float& /*number*/,
                          int32_t& /*cancel*/)
{
}
inline void AskYesNoHook(const char*, int32_t, const char*, int32_t, int32_t& /*answer*/, int32_t& /*flags*/)
{
}
inline void InputTextsHook(char*, int32_t&, char*, int32_t&, int32_t&, int32_t&) {}
inline void PlanLoadedHook() {}
inline void ExtentsHook() {}
inline void ElemHook(int32_t) {}

}  // namespace korvane
