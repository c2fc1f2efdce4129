// The fixed-width number writer of the program: numbers written into texts and
// files by edit rules (a width and a count of decimals), without the locale.
//
// A number is right-adjusted in its field, rounded half up in its last decimal
// (halves go away from zero: 0.125 is .13 and -0.125 is -.13), and written
// without a 0 before the decimal point when it is below 1 in size (".25",
// "-.50"). A value that rounds to zero carries no sign. A real is rounded from
// its shortest decimal form, so a value read as "0.005" rounds to ".01" although
// its binary value lies a little below. A value too wide for its field widens
// the field (all its digits, no padding) instead of filling it with asterisks,
// which would lose the number and make a file unreadable. NaN and infinite
// values are written as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvane {

// Appends the value in a field of width characters with the given count of
// decimals (0: no decimal point).
void AppendFixed(std::string& out, float value, int32_t width, int32_t decimals);
void AppendFixed(std::string& out, double value, int32_t width, int32_t decimals);
// The same for an integer, right-adjusted.
void AppendFixedInt(std::string& out, int64_t value, int32_t width);
// The most characters WriteFixedInt writes: it pads to widths up to this only.
inline constexpr int32_t kFixedIntChars = 24;
// Writes the integer right-adjusted in width characters (more when it needs
// them) into out (kFixedIntChars characters at least); answers their count.
size_t WriteFixedInt(char* out, int64_t value, int32_t width);

// The most characters of a number without its padding.
inline constexpr size_t kFixedNumberChars = 400;
// Writes the characters of the value with the given count of decimals, without
// padding, into out (kFixedNumberChars characters at least); answers their count.
size_t WriteFixedNumber(char* out, float value, int32_t decimals);

// Writes the value right-adjusted into exactly width characters of out (no
// terminator), as the plan's own texts show numbers: a value too wide for the
// field fills it with width asterisks instead, and the answer is false.
bool WriteFixedField(char* out, int32_t width, float value, int32_t decimals);
bool WriteFixedIntField(char* out, int32_t width, int64_t value);

std::string FormatFixed(float value, int32_t width, int32_t decimals);
std::string FormatFixed(double value, int32_t width, int32_t decimals);
std::string FormatFixedInt(int64_t value, int32_t width);

}  // namespace korvane
