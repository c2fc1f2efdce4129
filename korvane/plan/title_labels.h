// The pieces of text shared by the title blocks: the labels in the title-block
// language (1 French, 2 English, 3 Spanish, 4 Russian; Russian in code page
// 1251 bytes, the others in code page 1252), the ownership notice, the two date
// converters and the date stamps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

// Each label routine writes its label with its fixed character count at the
// current text attributes; a language outside 1 to 4 writes nothing.
void WriteLabelEtude(const int32_t& language);
void WriteLabelDate(const int32_t& language);
void WriteLabelEchelle(const int32_t& language);
void WriteLabelClient(const int32_t& language);
void WriteLabelChantier(const int32_t& language);
void WriteLabelDessinateur(const int32_t& language);
void WriteLabelPlan(const int32_t& language);
void WriteLabelProposition(const int32_t& language);
void WriteLabelIndice(const int32_t& language);

// The label of a routine above in a language (empty outside 1 to 4).
enum class TitleLabel { Etude, Date, Echelle, Client, Chantier, Dessinateur, Plan, Proposition, Indice };
std::string_view TitleLabelText(TitleLabel label, int32_t language);

// The scale denominator a sheet is drawn at, with one decimal and a point
// whatever the locale, right-aligned in kScaleWidth characters (more for a
// wider number): a plan without a usable scale is drawn, and so shown, at 1.
inline constexpr size_t kScaleWidth = 7;
std::string ScaleText(float scale);

// 1 for the languages 1 to 4, else 0.
int32_t IsLangueCartouche(int32_t language);

// Fills text (capacity bytes, blank-padded) with the ownership notice of the
// language and answers its length (0 and all blanks outside 1 to 4).
int32_t GetMentionPropriete(int32_t language, char* text, int32_t capacity);
std::string_view MentionPropriete(int32_t language);

// Creation date (ddmmyy, 6 characters) to dd/mm/yyyy: blanks become "0" in the
// field; years "30" and above are of the 1900s, the others of the 2000s.
void FormatDateCreation(char* date6, char* out10);
// Modification date (dd/mm/yy or ddmmyyyy, 8 characters) to 10 characters:
// blanks become "0" in the field; a year yyyy beginning with "0" gets "2" there.
void FormatDateModif(char* date8, char* out10);

// Date stamps of the title-block fields: the creation date (when the named
// file does not exist or has none) and the modification date, to today.
void StampDateCreation(const char* name, int32_t length);
void StampDateModif();

}  // namespace korvane
