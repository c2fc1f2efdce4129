#include "platform/files/codepage.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <fstream>

#include "fixtures/file_names.h"
#include "platform/files/paths.h"
#include "support/test_support.h"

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

// File names as found on disk: shown in UTF-8 with a visible replacement for
// what cannot be shown, and turned into the programs' texts without losing the
// bytes of names that have no cp1252 form.
TEST(CodePage, FileNamesForTheScreenAndForThePrograms)
{
    struct Case {
        std::string onDisk, shown, text;
    };
    const Case cases[] = {
        {"B010042_01.KRD", "B010042_01.KRD", "B010042_01.KRD"},
        {"B010042_\xC3\xA9.KRD", "B010042_\xC3\xA9.KRD", "B010042_\xE9.KRD"},  // UTF-8 é
        {"B010042_\xE9.KRD", "B010042_\xC3\xA9.KRD", "B010042_\xE9.KRD"},      // cp1252 é
        {"\xFF\xFE.KRD", "\xC3\xBF\xC3\xBE.KRD", "\xFF\xFE.KRD"},              // bytes of no encoding
        {"a\x81z", "a\xEF\xBF\xBDz", "a\x81z"},                                // undefined in cp1252
        {"\xC3\xA9t\xE9", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xE9"},               // UTF-8 and a byte mixed
        {"tab\tname", "tab\xEF\xBF\xBDname", "tab\tname"},                     // a control byte
        {"\xE4\xB8\xAD.KRD", "\xE4\xB8\xAD.KRD", "\xE4\xB8\xAD.KRD"},          // not in cp1252: kept
        {"\xC3\x94\xC5\xB8", "\xC3\x94\xC5\xB8",
         "\xC3\x94\xC5\xB8"},  // its cp1252 text reads as UTF-8 (a fuzz find)
        {"\xC3\x83\xC2\xA9\xC3\xA9", "\xC3\x83\xC2\xA9\xC3\xA9",
         "\xC3\x83\xC2\xA9\xC3\xA9"},  // "Ã©é": part of its cp1252 text reads as UTF-8
        {"a\xEF\xBF\xBD", "a\xEF\xBF\xBD", "a\xEF\xBF\xBD"},  // a replacement character of its own
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::DisplayFileName(c.onDisk), c.shown) << c.onDisk;
        EXPECT_EQ(plat::TextFromFileName(c.onDisk), c.text) << c.onDisk;
        if (g_utf8_validate(c.onDisk.data(), static_cast<gssize>(c.onDisk.size()), nullptr))
            EXPECT_EQ(plat::FileNameFromText(c.text), c.onDisk);
    }
}

// Every kind of name, made in a folder: its text shows the name's letters, reads
// back as the name (UTF-8 names) and finds the file again; a text that is
// turned into a text again stays as it is.
TEST(CodePage, EveryNameRoundTripsThroughItsText)
{
    const fixtures::ScratchDir dir("codepage_names");
    for (const fixtures::FileNameCase& c : fixtures::FileNameCases()) {
        SCOPED_TRACE(c.shown);
        std::ofstream(dir.Path() / c.onDisk) << c.shown;
        const std::string text = plat::TextFromFileName(c.onDisk);
        EXPECT_EQ(plat::DisplayFileName(c.onDisk), c.shown);
        EXPECT_EQ(plat::DisplayFileName(text), c.shown);
        EXPECT_EQ(plat::TextFromFileName(text), text);
        if (c.onDisk == c.shown) EXPECT_EQ(plat::FileNameFromText(text), c.onDisk);
        EXPECT_TRUE(plat::RegularFileExists(dir.Path().string() + "/" + text));
        // cp1252 where cp1252 spells the name, the name's own bytes otherwise.
        const std::string cp1252 = plat::FromUtf8(c.shown);
        EXPECT_EQ(text, plat::ToUtf8(cp1252) == c.shown ? cp1252 : c.onDisk);
    }
}
