// Title-block labels in four languages, the ownership notice and the dates.
#include "korvane/plan/title_labels.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/locales.h"

namespace korvane {
namespace {

// Checks each label's byte length in all four languages, two exact byte strings, and that
// languages outside 1 to 4 give empty labels and are not title-block languages.
TEST(TitleLabels, FixedByteCountsInEveryLanguage)
{
    // French, English, Spanish, Russian (code page 1251 bytes).
    const struct {
        TitleLabel label;
        // Expected byte lengths indexed by language minus one, so counts[0] is language 1.
        int counts[4];
    } rows[] = {
        {TitleLabel::Etude, {8, 8, 8, 8}},       {TitleLabel::Date, {7, 7, 7, 7}},
        {TitleLabel::Echelle, {12, 10, 10, 12}}, {TitleLabel::Client, {6, 8, 9, 7}},
        {TitleLabel::Chantier, {6, 6, 7, 7}},    {TitleLabel::Dessinateur, {5, 5, 5, 5}},
        {TitleLabel::Plan, {10, 10, 10, 10}},    {TitleLabel::Proposition, {13, 10, 10, 13}},
        {TitleLabel::Indice, {9, 9, 9, 9}},
    };
    for (const auto& row : rows)
        for (int lang = 1; lang <= 4; ++lang)
            EXPECT_EQ(TitleLabelText(row.label, lang).size(), static_cast<size_t>(row.counts[lang - 1]))
                << static_cast<int>(row.label) << " language " << lang;
    EXPECT_EQ(TitleLabelText(TitleLabel::Plan, 4), "\xD7\xE5\xF0\xF2\xE5\xE6 \xB9: ");  // "Чертеж №: "
    EXPECT_EQ(TitleLabelText(TitleLabel::Etude, 4), "\xCF\xF0\xEE\xE5\xEA\xF2 :");      // "Проект :"
    // Languages 0, 5 and -1 have no labels: the text is empty rather than another language's.
    for (int lang : {0, 5, -1}) EXPECT_TRUE(TitleLabelText(TitleLabel::Date, lang).empty());
    EXPECT_EQ(IsLangueCartouche(4), 1);
    EXPECT_EQ(IsLangueCartouche(5), 0);
}

// The scale reads as "%7.1f" writes it in the C locale (width, padding, the
// rounding of halves), with a point also where the desktop's numbers take a
// decimal comma; a scale a sheet cannot be drawn at reads as 1.
TEST(TitleLabels, ScaleTextHasAPointWhateverTheLocale)
{
    // Values at or near halves check that rounding matches printf's, and 1234567 and above check
    // numbers wider than the seven-character field.
    const float scales[] = {100.0f, 50.0f,  20.0f, 0.25f,     0.05f,      1.25f,  2.35f, 12.75f,
                            0.95f,  99.95f, 0.5f,  99999.95f, 1234567.0f, 3.0e9f, 1e30f};
    // The reference strings are printed while the C locale is in force, so each carries a point.
    ASSERT_EQ(*std::localeconv()->decimal_point, '.');
    std::vector<std::string> printed;
    for (const float scale : scales) {
        char text[64];
        std::snprintf(text, sizeof text, "%7.1f", static_cast<double>(scale));
        printed.push_back(text);
    }
    // Switches the numeric locale to one with a decimal comma for the rest of the test; the test
    // is skipped where that locale is unavailable.
    fixtures::ScopedNumericLocale comma("fr_FR.UTF-8");
    if (!comma.Taken()) GTEST_SKIP() << "the locale fr_FR.UTF-8 can neither be found nor compiled";
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    // Under the comma locale ScaleText must still give the C-locale text byte for byte.
    for (size_t i = 0; i < std::size(scales); ++i) EXPECT_EQ(ScaleText(scales[i]), printed[i]) << scales[i];
    EXPECT_EQ(ScaleText(100.0f), "  100.0");
    // Zero, negative, NaN and infinite scales all read as 1, padded to the same seven characters.
    for (const float unusable : {0.0f, -5.0f, NAN, INFINITY}) EXPECT_EQ(ScaleText(unusable), "    1.0");
}

TEST(TitleLabels, OwnershipNoticeLengths)
{
    char text[300];
    // The return value is the notice's length in bytes: 220 for languages 1 to 3, 168 for language
    // 4.
    EXPECT_EQ(GetMentionPropriete(1, text, sizeof text), 220);
    EXPECT_EQ(std::string(text, 9), "Ce plan e");
    EXPECT_EQ(static_cast<unsigned char>(text[30]), 0xE9u);  // "adoptés" in code page 1252
    EXPECT_EQ(GetMentionPropriete(2, text, sizeof text), 220);
    // The last byte of the English notice is a space.
    EXPECT_EQ(text[219], ' ');
    EXPECT_EQ(GetMentionPropriete(3, text, sizeof text), 220);
    EXPECT_EQ(GetMentionPropriete(4, text, sizeof text), 168);
    EXPECT_EQ(static_cast<unsigned char>(text[0]), 0xC4u);  // "Д"
    // An unknown language gives length 0 but still writes a space into the first byte.
    EXPECT_EQ(GetMentionPropriete(5, text, sizeof text), 0);
    EXPECT_EQ(text[0], ' ');
    EXPECT_EQ(GetMentionPropriete(0, text, sizeof text), 0);
}

TEST(TitleDates, CreationDates)
{
    // Six stored bytes, DDMMYY: years 00 to 29 go to the 2000s and 30 to 99 to the 1900s; blanks
    // become zeros, and the stored field is rewritten with them.
    const struct {
        const char* stored;
        const char* shown;
        const char* after;
    } rows[] = {
        {"311299", "31/12/1999", "311299"}, {"010129", "01/01/2029", "010129"},
        {"010130", "01/01/1930", "010130"}, {"      ", "00/00/2000", "000000"},
        {" 1 2 5", "01/02/2005", "010205"},
    };
    for (const auto& row : rows) {
        char field[6], out[10];
        std::memcpy(field, row.stored, 6);
        // Ten bytes are written without a terminator, and the stored field may be rewritten, so
        // both are compared by length.
        FormatDateCreation(field, out);
        EXPECT_EQ(std::string(out, 10), row.shown) << row.stored;
        EXPECT_EQ(std::string(field, 6), row.after) << row.stored;
    }
}

TEST(TitleDates, ModificationDatesShareTheCreationCentury)
{
    // Eight stored bytes, either DD/MM/YY or DDMMYYYY, with the same 30 pivot as creation dates; a
    // four-digit year below 100 such as 0003 is taken as two digits and written back with its
    // century.
    const struct {
        const char* stored;
        const char* shown;
        const char* after;
    } rows[] = {
        {"01/02/03", "01/02/2003", "01/02/03"}, {"01/02/13", "01/02/2013", "01/02/13"},
        {"01/10/03", "01/10/2003", "01/10/03"}, {"01/02/95", "01/02/1995", "01/02/95"},
        {"01/02/30", "01/02/1930", "01/02/30"}, {"01022003", "01/02/2003", "01022003"},
        {"01020003", "01/02/2003", "01022003"}, {" 1/ 2/03", "01/02/2003", "01/02/03"},
        {"        ", "00/00/2000", "00002000"},
    };
    for (const auto& row : rows) {
        char field[8], out[10];
        std::memcpy(field, row.stored, 8);
        // As with creation dates, the output has no terminator and the field may change.
        FormatDateModif(field, out);
        EXPECT_EQ(std::string(out, 10), row.shown) << row.stored;
        EXPECT_EQ(std::string(field, 8), row.after) << row.stored;
    }
}

}  // namespace
}  // namespace korvane
