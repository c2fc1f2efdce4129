// Length texts: a length in millimetres written as the plan shows it in its
// drawing unit ("MM", "CM", "ME" for metres, "IN" for feet and inches), such a
// text read back, and the lookups of the block that holds an element or text.
//
// A length text is built in a working field of 15 characters and handed back
// left-adjusted, blank-padded to 15, with the count of characters that matter.
// Numbers use the fixed-width edit rules: right-adjusted, rounded half up, no 0
// before the decimal point (".25"), and a field of asterisks when too wide.
#pragma once

#include <cstdint>

namespace korvane {

inline constexpr int32_t kLongueurTextChars = 15;

// The value in the plan's drawing unit into text (15 characters), left-adjusted;
// length = the characters that matter (0 and a blank text for an unknown unit).
void FormatLongueur(int32_t value, char* text, int32_t& length);
// Left-adjusts the first n characters in place; n becomes their number after the
// shift (0 when all were blanks). Characters after the new n keep what they held.
void TrimLeadingBlanks(char* text, int32_t& n);
// b = the first block that holds element n; 0 when none.
void GetBlocOfElem(int32_t& b, int32_t n);
// b = the first block that holds text t; -1 when none.
void GetBlocOfTexte(int32_t& b, int32_t t);

// Reads a length text of n characters in the plan's drawing unit into
// millimetres; value unchanged when it does not read. A text that reads is
// left-adjusted in place (n updated).
void ParseLongueur(float& value, char* text, int32_t& n);
// The first side i (vertex i to i + 1) of element n on which the point lies,
// within the current scale / 500: found 1 and the distance from the point to
// vertex i; found, i and distance 0 when none.
void PickElemSegment(float px, float py, int32_t& found, int32_t& i, float& distance, int32_t n);
// The elements and texts of block b (and of the blocks it holds, one level
// deep) whose code begins with the used part of code, in member order, into
// list (at most capacity entries).
void GetBlocMembresByCode(int32_t b, const char* code, int32_t codeLength, int32_t& count, int32_t* list,
                          int32_t capacity);

}  // namespace korvane
