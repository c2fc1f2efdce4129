// Text utilities of the plan code, which keeps its texts in fixed-width,
// blank-padded fields without terminator: blanking, case conversion, used
// lengths, the file-name part of a path, today's date, and the lookup of a
// study's record in the studies list.
#pragma once

#include <cstdint>

namespace korvane {

// Blanks characters 1..n; nothing when n is outside 0..255.
void BlankString(char* text, int32_t n);
void BlankStrings3(char* text1, char* text2, char* text3, int32_t n);
void UpperCase(char* text, int32_t n);
void LowerCase(char* text, int32_t n);
// Position (1-based) of the last character above the blank in a field of width n; 0 when none.
int32_t LastNonBlank(const char* text, int32_t width);
// Used length of a field: trailing blanks and control characters not counted
// (the same count as LastNonBlank).
int32_t GetLongueurChamp(const char* text, int32_t width);
void GetLongueurUtile(const char* text, int32_t length, int32_t& used);
inline int32_t GetLongueurUtile(const char* text, int32_t length)
{
    int32_t used = 0;
    GetLongueurUtile(text, length, used);
    return used;
}
// Characters before the first carriage return; the width when there is none.
int32_t CountBeforeCR(const char* text, int32_t width);
// "dd/mm/yy" of today's local date into 8 characters.
void FormatDateJour(char* out8);

// The part of path (width pathWidth) after its last '\' or '/' into out (width
// outWidth, at least 80), blank padded; the whole field when there is no separator.
void FileNameFromPath(const char* path, int32_t pathWidth, char* out, int32_t outWidth);

// Looks study `study` up in the studies list (data root + name(1..n)): the last
// valid matching record gives out1 and out2 (40 characters each) and the drawer
// of the plan identity; found 1 then.
void LookupEtude(const char* name, int32_t n, int32_t study, char* out1, char* out2, int32_t& found);

}  // namespace korvane
