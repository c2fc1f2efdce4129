#include "platform/files/codepage.h"

#include <gtest/gtest.h>

using plat::CodePage;

TEST(CodePage, RoundTripsFrenchAndRussianTexts)
{
    const std::string french = "Ouverture \xE9\x74\xE9 \xE0 ma\xE7onner \x80";  // été à maçonner €
    EXPECT_EQ(plat::ToUtf8(french), "Ouverture \xC3\xA9t\xC3\xA9 \xC3\xA0 ma\xC3\xA7onner \xE2\x82\xAC");
    EXPECT_EQ(plat::FromUtf8(plat::ToUtf8(french)), french);

    const std::string russian = "\xD1\xF2\xE5\xED\xE0";  // Стена
    EXPECT_EQ(plat::ToUtf8(russian, CodePage::Cp1251), "\xD0\xA1\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0");
    EXPECT_EQ(plat::FromUtf8(plat::ToUtf8(russian, CodePage::Cp1251), CodePage::Cp1251), russian);
}

TEST(CodePage, UndefinedAndUnmappableCharacters)
{
    EXPECT_EQ(plat::ToUtf8("\x81"), "\xEF\xBF\xBD");  // undefined in cp1252
    EXPECT_EQ(plat::FromUtf8("\xE4\xB8\xAD"), "?");   // a CJK character
    EXPECT_EQ(plat::FromUtf8("a\xC3"), "a?");         // truncated sequence
    EXPECT_EQ(plat::FromUtf8("\xFF"
                             "b"),
              "?b");                                       // invalid lead byte
    EXPECT_EQ(plat::FromUtf8(plat::ToUtf8("\x81")), "?");  // U+FFFD has no byte
}
