// Helpers for the model's fixed-width, blank-padded texts (codes, names,
// strings): comparing a field with a literal, storing a literal into a field,
// reading an integer field; and the capped counter of the model's tables.
#pragma once

#include <cstdint>
#include <cstring>

namespace korvane {

// True when the first n characters of field equal text, text being taken as
// padded with blanks when it is shorter than n.
inline bool FieldEquals(const char* field, const char* text, int32_t n)
{
    // One walk of text: past its end every character compared is a blank.
    bool ended = false;
    for (int32_t k = 0; k < n; ++k) {
        if (!ended && text[k] == '\0') ended = true;
        if (field[k] != (ended ? ' ' : text[k])) return false;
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

// Copies an n-character field given either as a field or as a shorter
// zero-terminated literal (blank padded after its end).
inline void CopyCodeField(char* dest, const char* src, int32_t n)
{
    bool ended = src == nullptr;
    for (int32_t k = 0; k < n; ++k) {
        if (!ended && src[k] == '\0') ended = true;
        dest[k] = ended ? ' ' : src[k];
    }
}

// Reads an integer from a fixed-width field: blanks are ignored, then an
// optional sign and digits (an all-blank field reads 0). False, and value
// unchanged, for any other character: the field does not read.
inline bool ReadFixedInt(const char* field, int32_t width, int32_t& value)
{
    int64_t v = 0;
    int sign = 1;
    bool digit = false, signSeen = false;
    for (int32_t k = 0; k < width; ++k) {
        char c = field[k];
        if (c == ' ') continue;
        if ((c == '+' || c == '-') && !digit && !signSeen) {
            signSeen = true;
            sign = c == '-' ? -1 : 1;
        } else if (c >= '0' && c <= '9') {
            digit = true;
            v = v * 10 + (c - '0');
            if (v > INT32_MAX) v = INT32_MAX;
        } else {
            return false;
        }
    }
    value = static_cast<int32_t>(sign * v);
    return true;
}

// Raises a table's count by one; a full table keeps its count at capacity.
// True when the table was full (the caller passes on its notice).
inline bool RaiseSlotCount(int32_t& count, int32_t capacity)
{
    count = (count < 0 ? 0 : count) + 1;
    if (count <= capacity) return false;
    count = capacity;
    return true;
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
