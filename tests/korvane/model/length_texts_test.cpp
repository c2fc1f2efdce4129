// Length texts in millimetres, centimetres, metres and feet and inches, read
// back, with the rounding routines and the block lookups.
#include "korvane/model/length_texts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

#include "fixtures/model_builders.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/records.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/imperial_lengths.h"

using namespace korvane;

namespace {

// SetUp saves the plan's two-character unit and the cote block precision, then sets the precision
// to 0. TearDown restores both, so the global settings one test changes cannot leak into the next.
class LengthTexts : public ::testing::Test {
   protected:
    void SetUp() override
    {
        savedUnit_[0] = gPlanSettings.unit[0], savedUnit_[1] = gPlanSettings.unit[1];
        savedPrecision_ = gCoteBlock.precision;
        gCoteBlock.precision = 0;
    }
    void TearDown() override
    {
        gPlanSettings.unit[0] = savedUnit_[0], gPlanSettings.unit[1] = savedUnit_[1];
        gCoteBlock.precision = savedPrecision_;
    }
    // The unit is exactly two characters with no terminator, so exactly 2 bytes are copied.
    static void Unit(const char* u) { std::memcpy(gPlanSettings.unit, u, 2); }
    // FormatLongueur's text, checked for its blank padding to 15 characters.
    static std::string Format(int32_t value)
    {
        char text[kLongueurTextChars + 1];
        // The buffer is one character longer than the field and filled with '#', so any write past
        // kLongueurTextChars shows up.
        std::memset(text, '#', sizeof text);
        int32_t n = -1;
        FormatLongueur(value, text, n);
        EXPECT_EQ(text[kLongueurTextChars], '#');  // nothing past the field
        // Every character from the returned length to the end of the field must be a blank. A
        // negative length is treated as 0.
        for (int32_t k = std::max(n, 0); k < kLongueurTextChars; ++k) EXPECT_EQ(text[k], ' ');
        return std::string(text, static_cast<size_t>(std::max(n, 0)));
    }
    // Inches applies the same field check to the feet-and-inches writers at a chosen width. The
    // 32-character buffer allows widths up to 31.
    static std::string Inches(float mm, bool fine, int32_t width = 15)
    {
        char text[32];
        std::memset(text, '#', sizeof text);
        int32_t n = -1;
        if (fine)
            FormatLengthFeetInchesFine(mm, text, width, n);
        else
            FormatLengthFeetInches(mm, text, width, n);
        EXPECT_EQ(text[width], '#');
        return std::string(text, static_cast<size_t>(std::max(n, 0)));
    }

    char savedUnit_[2];
    int32_t savedPrecision_ = 0;
};

}  // namespace

// In metres and centimetres, trailing zeros and the leading zero are dropped: 250 in metres gives
// ".25" and 5 in centimetres gives ".5". A value too large for the unit gives eight stars, and an
// unknown unit gives empty text.
TEST_F(LengthTexts, MetricUnits)
{
    struct Case {
        const char* unit;
        int32_t value;
        const char* text;
    } cases[] = {
        {"MM", 2500, "2500"},
        {"MM", 0, "0"},
        {"MM", -40, "-40"},
        {"MM", 123456789, "********"},
        {"CM", 2500, "250"},
        {"CM", 2505, "250.5"},
        {"CM", 5, ".5"},
        {"CM", -5, "-.5"},
        {"ME", 2500, "2.5"},
        {"ME", 2550, "2.55"},
        {"ME", 2555, "2.555"},
        {"ME", 3000, "3"},
        {"ME", 2000500, "2000.5"},
        {"ME", 250, ".25"},
        {"ME", 5, ".005"},
        {"ME", -250, "-.25"},
        {"ME", 12345678, "********"},
        {"XX", 2500, ""},
    };
    // Numbers do not follow the locale: a French one would write "2,5".
    const char* locale = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    for (const Case& c : cases) {
        Unit(c.unit);
        EXPECT_EQ(Format(c.value), c.text) << c.unit << " " << c.value;
    }
    // The locale is reset only if the French one was set. Without it, the loop simply ran in the
    // current locale.
    if (locale) std::setlocale(LC_NUMERIC, "C");
}

// 1000 mm is 39.37 inches, which is 3 feet 3.37 inches and rounds to 3 3/8. At 1.5 mm there are no
// eighths, so the text is "0\"". Zero and negative lengths give empty text.
TEST_F(LengthTexts, FeetInchesAndEighths)
{
    struct Case {
        float mm;
        const char* text;
    } cases[] = {
        {1000.0f, "3'-3 3/8\""}, {25.4f, "1\""},      {3.175f, "0 1/8\""},  {1.5f, "0\""}, {609.6f, "2'-0\""},
        {12.7f, "0 1/2\""},      {19.05f, "0 3/4\""}, {15.875f, "0 5/8\""}, {0.0f, ""},    {-5.0f, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Inches(c.mm, false), c.text) << c.mm;
    // With the unit "IN", FormatLongueur writes feet and inches.
    Unit("IN");
    EXPECT_EQ(Format(1000), "3'-3 3/8\"");
}

TEST_F(LengthTexts, FeetInchesAnd32nds)
{
    struct Case {
        float mm;
        const char* text;
    } cases[] = {
        {1000.0f, "3'-3 3/8\""}, {304.5f, "1'-0\""}, {0.5f, "0\""},       {1.0f, "0 1/32\""},
        {48.0f, "1 7/8\""},      {50.0f, "2\""},     {913.5f, "2'-12\""}, {0.0f, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Inches(c.mm, true), c.text) << c.mm;
    // The precision word 1 selects the fine form for the plain writer too.
    gCoteBlock.precision = 1;
    EXPECT_EQ(Inches(1.0f, false), "0 1/32\"");
}

TEST_F(LengthTexts, LongImperialTextsStayInTheirField)
{
    // 10,000 feet 10 15/32 inches is 16 characters: one more than the length field.
    EXPECT_EQ(Inches(3048266.0f, true, 20), "10000'-10 15/32\"");
    // At width 15 the same 16-character text does not fit, so the whole field is filled with
    // stars.
    EXPECT_EQ(Inches(3048266.0f, true, 15), std::string(15, '*'));
    gCoteBlock.precision = 1;
    Unit("IN");
    EXPECT_EQ(Format(3048266), std::string(15, '*'));
    // Feet of more than five digits, and huge or endless values, are marked too.
    EXPECT_EQ(Inches(200000.0f * 304.8f, false), std::string(15, '*'));
    EXPECT_EQ(Inches(1.0e30f, false), std::string(15, '*'));
    EXPECT_EQ(Inches(INFINITY, true), std::string(15, '*'));
    // A NaN gives empty text, whereas infinity fills the field with stars.
    EXPECT_EQ(Inches(NAN, true), "");
}

// Reading "3'-3 3/8\"" gives 39.375 inches times 25.4, which is 1000.125 mm. Text that cannot be
// read gives 0. An unreadable inch part leaves only the feet (3 feet is 914.4 mm). A zero
// denominator gives 0.
TEST_F(LengthTexts, FeetInchesReadBack)
{
    struct Case {
        const char* text;
        float mm;
    } cases[] = {
        {"3'-3 3/8\"", 1000.125f}, {"-1'-0\"", -304.8f}, {"0 1/2\"", 12.7f}, {"6\"", 152.4f}, {"abc", 0.0f},
        {"3'-x\"", 914.4f},        {"0 1/0\"", 0.0f},
    };
    for (const Case& c : cases) {
        char text[32];
        std::strcpy(text, c.text);
        int32_t n = static_cast<int32_t>(std::strlen(text));
        // The output starts at -1, so the cases that expect 0 prove the parser wrote it.
        float mm = -1;
        ParseLengthFeetInches(text, n, mm);
        EXPECT_NEAR(mm, c.mm, 1e-3) << c.text;
    }
    // Through the plan's unit: the text is left-adjusted afterwards.
    Unit("IN");
    char text[16] = "  0 1/2\"";
    int32_t n = 8;
    float value = -1;
    ParseLongueur(value, text, n);
    EXPECT_NEAR(value, 12.7f, 1e-3);
    Unit("ME");
    std::strcpy(text, "  2.55");
    n = 6;
    ParseLongueur(value, text, n);
    EXPECT_NEAR(value, 2550.0f, 1e-2);
    // After left-adjusting, "  2.55" becomes "2.55", and its length becomes 4.
    EXPECT_EQ(n, 4);
    Unit("MM");
    std::strcpy(text, "12x");
    n = 3;
    ParseLongueur(value, text, n);  // does not read: unchanged
    EXPECT_NEAR(value, 2550.0f, 1e-2);
}

TEST_F(LengthTexts, DigitsAndRounding)
{
    const std::pair<int32_t, int32_t> digits[] = {{0, 1},  {99, 2},       {100, 3},
                                                  {-5, 1}, {10000000, 8}, {INT32_MAX, 8}};
    // The minus sign is not counted, zero has one digit, and the test expects at most 8 digits,
    // even for INT32_MAX.
    for (auto [v, d] : digits) EXPECT_EQ(CountDigits(v), d) << v;
    struct Step {
        float x;
        int32_t step, r;
    } steps[] = {
        {1262.0f, 25, 1250}, {1263.0f, 25, 1275}, {1262.4f, 0, 1262}, {1.0e20f, 25, INT32_MAX}, {NAN, 25, 0}};
    for (const Step& s : steps) {
        int32_t r = -1;
        RoundToStep(s.x, r, s.step);
        EXPECT_EQ(r, s.r) << s.x << " by " << s.step;
    }
    struct Round {
        float x;
        int32_t keep;
        float r;
    } rounds[] = {{2.5f, 0, 3.0f}, {2.49f, 0, 2.0f}, {-2.5f, 0, -2.0f}, {2.7f, 1, 2.7f}, {3.0e9f, 0, 3.0e9f}};
    for (const Round& c : rounds) {
        float x = c.x;
        RoundValue(x, c.keep);
        EXPECT_EQ(x, c.r);
    }
}

TEST_F(LengthTexts, LengthsInTheUnitWithPrecision)
{
    struct Case {
        const char* unit;
        int32_t precision;
        float mm;
        const char* text;
    } cases[] = {
        {"MM", 0, 2500, "2500"},  {"CM", 0, 2505, "250.5"},  {"CM", 0, 2500, "250"},
        {"ME", 0, 2555, "2.555"}, {"ME", 1, 2555, "2.5550"}, {"MM", 0, -5, "*"},
        {"IN", 0, 25.4f, "1\""},
    };
    // FormatLongueurUnite takes a float length in millimetres. Precision 1 adds a digit in metres,
    // so 2555 gives "2.5550". A negative value in millimetres gives "*". The flag is expected to
    // be 0 in every case.
    for (const Case& c : cases) {
        Unit(c.unit);
        gCoteBlock.precision = c.precision;
        char text[16];
        int32_t n = -1, flag = -1;
        FormatLongueurUnite(c.mm, text, 15, n, flag);
        EXPECT_EQ(std::string(text, static_cast<size_t>(n)), c.text) << c.unit << " " << c.mm;
        EXPECT_EQ(flag, 0);
    }
}

TEST_F(LengthTexts, TrimAndBlockLookups)
{
    char text[] = "   12";
    int32_t n = 5;
    // The text is shifted left over its blanks and n becomes the remaining length. An all-blank
    // text leaves n at 0.
    TrimLeadingBlanks(text, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(std::string(text, 2), "12");
    char blanks[] = "     ";
    n = 5;
    TrimLeadingBlanks(blanks, n);
    EXPECT_EQ(n, 0);

    fixtures::ResetModel(1);
    const int32_t wall = fixtures::AddTestElem("MUR ", {{0, 0}, {100, 0}});
    const int32_t free = fixtures::AddTestElem("PLAT", {{0, 0}, {100, 0}});
    const int32_t t1 = fixtures::AddTestTexte("TNUM", 0, 0);
    const int32_t t2 = fixtures::AddTestTexte("TFRE", 0, 0);
    NewBloc();
    // NewBloc adds a block, so the count is the number of the new block.
    const int32_t b = gBlocTable.count;
    AddBlocElem(b, wall);
    AddBlocTexte(b, t1);
    // found starts at 7 to show that each lookup writes it. Note that the two lookups report "not
    // found" differently: an element outside any block gives 0, but a text outside any block gives
    // -1.
    int32_t found = 7;
    GetBlocOfElem(found, wall);
    EXPECT_EQ(found, b);
    GetBlocOfElem(found, free);
    EXPECT_EQ(found, 0);
    GetBlocOfTexte(found, t1);
    EXPECT_EQ(found, b);
    GetBlocOfTexte(found, t2);
    EXPECT_EQ(found, -1);
}
