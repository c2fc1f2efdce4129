// Helpers for the model's fixed-width, blank-padded texts (codes, names,
// strings): comparing a field with a literal, storing a literal into a field.
#pragma once

#include <cstdint>
#include <cstring>

namespace korvane {

// True when the first n characters of field equal text, text being taken as
// padded with blanks when it is shorter than n.
inline bool FieldEquals(const char* field, const char* text, int32_t n)
{
    size_t len = std::strlen(text);
    for (int32_t k = 0; k < n; ++k) {
        char c = static_cast<size_t>(k) < len ? text[k] : ' ';
        if (field[k] != c) return false;
    }
    return true;
}

// Fills field (width n) with text, blank padded and cut to n.
inline void SetField(char* field, int32_t n, const char* text)
{
    size_t len = text ? std::strlen(text) : 0;
    for (int32_t k = 0; k < n; ++k) field[k] = static_cast<size_t>(k) < len ? text[k] : ' ';
}

// Fills field (width n) with the first m characters of text, blank padded.
inline void SetField(char* field, int32_t n, const char* text, int32_t m)
{
    for (int32_t k = 0; k < n; ++k) field[k] = (k < m && text) ? text[k] : ' ';
}

template <size_t N>
inline void SetField(char (&field)[N], const char* text)
{
    SetField(field, static_cast<int32_t>(N), text);
}

template <size_t N>
inline void BlankField(char (&field)[N])
{
    std::memset(field, ' ', N);
}

}  // namespace korvane
