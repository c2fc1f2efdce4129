// Lengths in feet and inches for plans whose drawing unit is "IN": a length in
// millimetres written as feet, inches and eighths (or 32nds in the fine form),
// such a text read back, and the rounding routines of the dimension texts.
//
// The text form is, left to right: the feet and "'-" when there are feet; the
// inches (always, 0 included); one blank and a reduced fraction when there is
// one; the inch mark ("). So 3 feet 3 3/8 inches is 3'-3 3/8", half an inch is
// 0 1/2" and two feet 2'-0".
//
// The writers write from the start of the caller's text and never past width
// characters: a text that would not fit (feet of more than five digits, or a
// long fine form in a short field) is written as width asterisks. All
// arithmetic is in single precision and locale-free.
#pragma once

#include <cstdint>

namespace korvane {

inline constexpr float kMmPerFoot = 304.8f;
inline constexpr float kMmPerInch = 25.4f;

// Feet, inches and eighths; n = characters written (0, and the text untouched,
// for a length of 0 or below). When the dimension precision word is 1 it writes
// the fine form instead.
void FormatLengthFeetInches(float length, char* text, int32_t width, int32_t& n);
// Feet, inches and 32nds, a remainder within 0.8 mm of a foot or 1.4 mm of an
// inch snapped onto it (which can write 12 inches).
void FormatLengthFeetInchesFine(float length, char* text, int32_t width, int32_t& n);
// Reads a text of n characters in the writers' form, possibly preceded by "-",
// into millimetres. A leading "-" is taken off the text in place (n drops by
// one). Reading stops at the first field that does not read, L keeping what it
// had (without the sign).
void ParseLengthFeetInches(char* text, int32_t& n, float& length);

// Decimal digits of v: 1 below 10 (0 and negative values too), ..., 8 from 10,000,000 on.
int32_t CountDigits(int32_t v);
// r = step x trunc(x / step + 0.5), saturated; a step of 0 gives x rounded to a whole number.
void RoundToStep(float x, int32_t& r, int32_t step);
// keep = 0: x := trunc(x + 0.5); otherwise x keeps its value.
void RoundValue(float& x, int32_t keep);
// The length in the plan's unit ("IN" as feet and inches; "CM", "ME", "MM" with
// the decimals of the dimension precision) into text(1..n); flag is set to 0.
void FormatLongueurUnite(float length, char* text, int32_t width, int32_t& n, int32_t& flag);

}  // namespace korvane
