/*
 * Tests the message layer that turns cp1252 texts into message boxes. The language setting picks
 * the French or English text and caption, and the resource language used for dialogs. Warning
 * codes pick buttons and icons, and held messages are collected instead of shown. Every box goes
 * through a ScriptedBoxes fixture, which records it and gives back queued answers. SetUp marks the
 * plan model registered and selects French, and TearDown selects French again, so a test that
 * switches to English does not affect the next one.
 */
#include "korvane/base/messages.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "fixtures/file_names.h"
#include "korvane/base/gdi_boxes.h"
#include "korvane/base/records.h"
#include "platform/app/message_box.h"
#include "platform/files/codepage.h"
#include "support/locales.h"

namespace korvane {
namespace {

using plat::BoxButtons;
using plat::BoxIcon;

class Messages : public ::testing::Test {
   protected:
    void SetUp() override
    {
        // Registration decides whether SetLanguage also stores the code in gPlanSettings, as the
        // first test shows.
        MarkCommonsRegistered(true);
        SetLanguage(kLangueFrancais);
    }
    void TearDown() override { SetLanguage(kLangueFrancais); }

    // Last is valid only after at least one box was shown, so the tests check the count first.
    const plat::ShownBox& Last() const { return boxes.Shown().back(); }

    plat::ScriptedBoxes boxes;
};

TEST_F(Messages, SetLanguageSetsResourceLanguageAndStoresCodeOnceRegistered)
{
    struct Case {
        int32_t code;
        uint16_t resource;
    } cases[] = {{1, 0x040C}, {2, 0x0409}, {5, 0x0419}, {0, 0x040C}, {3, 0x040C}, {-1, 0x040C}};
    for (const Case& c : cases) {
        SetLanguage(c.code);
        EXPECT_EQ(GetResourceLanguage(), c.resource) << c.code;
        EXPECT_EQ(gPlanSettings.interfaceLanguage, c.code);
    }

    // Before registration the resource language still changes, but interfaceLanguage keeps -1, the
    // value left by the last case above.
    MarkCommonsRegistered(false);
    SetLanguage(2);
    EXPECT_EQ(GetResourceLanguage(), 0x0409);
    EXPECT_EQ(gPlanSettings.interfaceLanguage, -1) << "not stored before the plan model is registered";
    MarkCommonsRegistered(true);
}

TEST_F(Messages, ErrorAndInformationChooseTextAndCaptionByLanguage)
{
    struct Case {
        int32_t language;
        const char* english;
        const char* text;
        const char* errorCaption;
    } cases[] = {
        {1, "Cannot", "Impossible", "Erreur!"}, {2, "Cannot", "Cannot", "Error!"},
        {5, "Cannot", "Impossible", "Erreur!"},  // Russian shows the French texts
        {2, nullptr, "Impossible", "Erreur!"},   // no English text: French under the French caption
        {2, "", "Impossible", "Erreur!"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        boxes.Clear();
        // With no English text, whether null or empty, the French text is shown under the French
        // caption even when the language is English.
        ShowError(nullptr, "Impossible", c.english);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(Last().text, c.text) << c.language;
        EXPECT_EQ(Last().caption, c.errorCaption) << c.language;
        EXPECT_EQ(Last().icon, BoxIcon::Error);
        EXPECT_EQ(Last().buttons, BoxButtons::Ok);

        // The information caption is the same word in both languages.
        ShowInformation("Impossible", c.english);
        EXPECT_EQ(Last().text, c.text) << c.language;
        EXPECT_EQ(Last().caption, "Information");
        EXPECT_EQ(Last().icon, BoxIcon::Information);
    }
}

TEST_F(Messages, TextsAreConvertedFromCp1252)
{
    // The cp1252 letters above 0x7F come out as their two- and three-byte UTF-8 sequences.
    ShowError("Cr\xE9\x61tion impossible \x80", nullptr);
    EXPECT_EQ(Last().text,
              "Cr\xC3\xA9"
              "ation impossible \xE2\x82\xAC");
}

// A message naming a file shows the name's letters, whatever its kind, beside
// the message's own cp1252 letters: in Korvane's boxes and in the drawing
// layer's.
TEST_F(Messages, AFileNamedInAMessageShowsAsSpelt)
{
    for (const fixtures::FileNameCase& name : fixtures::FileNameCases()) {
        SCOPED_TRACE(name.shown);
        // Each name is tried both as its bytes on disk and as the text converted from them, and
        // the box must show the same letters either way.
        for (const std::string& form : {name.onDisk, plat::TextFromFileName(name.onDisk)}) {
            // As the expected text shows, NamedMessage puts the name between the converted head
            // and tail, with a blank line on each side.
            const std::string message = NamedMessage("Fichier cr\xE9\xE9 :", form, "Cause\tconnue");
            const std::string shown = "Fichier cr\xC3\xA9\xC3\xA9 :\n\n" + name.shown + "\n\nCause\tconnue";
            const auto length = static_cast<int32_t>(message.size());
            int32_t answer = -1;
            boxes.Clear();
            ShowError(message.c_str(), nullptr);
            // The same message also goes through the drawing layer's three boxes, so four boxes
            // are recorded in all.
            GdiMessage(message.c_str(), length);
            GdiAskYesNo(message.c_str(), length, 1, answer);
            GdiAskYesNoCancel(message.c_str(), length, 1, answer);
            ASSERT_EQ(boxes.Shown().size(), 4u);
            for (const plat::ShownBox& box : boxes.Shown()) EXPECT_EQ(box.text, shown);
        }
    }
}

TEST_F(Messages, WarningCodesGiveButtonsAndIcons)
{
    struct Case {
        int32_t code;
        BoxButtons buttons;
        BoxIcon icon;
    } cases[] = {
        {0, BoxButtons::Ok, BoxIcon::None},        {1, BoxButtons::Ok, BoxIcon::Warning},
        {2, BoxButtons::Ok, BoxIcon::Error},       {3, BoxButtons::Ok, BoxIcon::Warning},
        {4, BoxButtons::Ok, BoxIcon::Information}, {5, BoxButtons::Ok, BoxIcon::Question},
        {6, BoxButtons::YesNo, BoxIcon::None},     {7, BoxButtons::YesNoCancel, BoxIcon::None},
        {8, BoxButtons::Ok, BoxIcon::Warning},     {9, BoxButtons::OkCancel, BoxIcon::None},
        {10, BoxButtons::Ok, BoxIcon::None},       {-1, BoxButtons::Ok, BoxIcon::None},
        {1000, BoxButtons::Ok, BoxIcon::None},
    };
    // Codes 6, 7 and 9 are the only ones with more than one button, and codes outside 0..9 fall
    // back to OK with no icon.
    for (const Case& c : cases) {
        boxes.Clear();
        ShowWarning(nullptr, "Attention au plan", "Mind the plan", c.code);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(Last().buttons, c.buttons) << c.code;
        EXPECT_EQ(Last().icon, c.icon) << c.code;
        // In French the caption is "Attention" for every code and the French text is shown; the
        // English pair is checked after switching language.
        EXPECT_EQ(Last().caption, "Attention");
        EXPECT_EQ(Last().text, "Attention au plan");
    }
    SetLanguage(2);
    ShowWarning(nullptr, "Attention au plan", "Mind the plan", 1);
    EXPECT_EQ(Last().caption, "Warning");
    EXPECT_EQ(Last().text, "Mind the plan");
}

TEST_F(Messages, WarningReturnsTheButtonPressed)
{
    // Answers are queued and used in order, one per box shown.
    boxes.Answer(kAnswerNo);
    boxes.Answer(kAnswerYes);
    boxes.Answer(kAnswerCancel);
    EXPECT_EQ(ShowWarning(nullptr, "Continuer ?", "Go on?", 6), kAnswerNo);
    EXPECT_EQ(ShowWarning(nullptr, "Continuer ?", "Go on?", 6), kAnswerYes);
    EXPECT_EQ(ShowWarning(nullptr, "Continuer ?", "Go on?", 7), kAnswerCancel);
    // No scripted answer left: the default (first) button.
    EXPECT_EQ(ShowWarning(nullptr, "Continuer ?", "Go on?", 6), kAnswerYes);
}

// Held messages show nothing: the texts are kept by the innermost holder, and
// each box answers as one closed without a button.
TEST_F(Messages, HeldMessagesShowNothingAndKeepTheTexts)
{
    {
        // While a HeldMessages holder lives, no box is shown.
        HeldMessages outer;
        ShowErrorText("Erreur lecture Datas", 20);
        {
            HeldMessages inner;
            // A held yes/no box answers kAnswerNo, the answer of a box closed without a button.
            EXPECT_EQ(ShowWarning(nullptr, "Continuer ?", "Go on?", 6), kAnswerNo);
            // The inner holder takes this text, so the outer list keeps only the error given
            // before the inner holder existed.
            EXPECT_EQ(inner.Texts(), std::vector<std::string>{"Continuer ?"});
        }
        EXPECT_EQ(outer.Texts(), std::vector<std::string>{"Erreur lecture Datas"});
        EXPECT_TRUE(boxes.Shown().empty());
    }
    // Once both holders are gone, boxes are shown again.
    ShowErrorText("Erreur", 6);
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(Messages, ErrorTextIsCutTo255CharactersAndShownInFrenchEverywhere)
{
    SetLanguage(2);
    const std::string longText(300, 'x');
    // 300 characters are cut to 255, and the caption is French although the language is English.
    ShowErrorText(longText.c_str(), static_cast<int32_t>(longText.size()));
    EXPECT_EQ(Last().text, std::string(255, 'x'));
    EXPECT_EQ(Last().caption, "Erreur!");

    // The length cuts the text: 14 characters end right after "colis!".
    ShowErrorText("Trop de colis!  et la suite", 14);
    EXPECT_EQ(Last().text, "Trop de colis!");
    // An embedded NUL ends the text before the given length of 19.
    ShowErrorText("CALCUL\0NON FAISABLE", 19);
    EXPECT_EQ(Last().text, "CALCUL");
    // A zero or negative length, or a null text, gives an empty box instead of failing.
    ShowErrorText("rien", 0);
    EXPECT_EQ(Last().text, "");
    ShowErrorText("rien", -4);
    EXPECT_EQ(Last().text, "");
    ShowErrorText(nullptr, 10);
    EXPECT_EQ(Last().text, "");
}

TEST_F(Messages, FindResourceLangFallsBackToEnglishThenFrench)
{
    struct Case {
        int32_t language;
        int32_t id;
        const char* path;
    } cases[] = {
        {5, 9003, "/korvane/dialogs/9003.0419.ui"}, {5, 9002, "/korvane/dialogs/9002.0409.ui"},
        {5, 9001, "/korvane/dialogs/9001.040C.ui"}, {2, 9003, "/korvane/dialogs/9003.0409.ui"},
        {2, 9001, "/korvane/dialogs/9001.040C.ui"}, {1, 9003, "/korvane/dialogs/9003.040C.ui"},
    };
    // Russian looks for 0419, then 0409, then 040C, and English goes to 040C when 0409 is absent.
    // The expected paths show that dialog 9003 has a Russian form, 9002 has an English form but no
    // Russian one, and 9001 has neither.
    for (const Case& c : cases) {
        SetLanguage(c.language);
        const auto path = FindResourceLang(plat::ResourceKind::Dialog, c.id);
        ASSERT_TRUE(path.has_value()) << c.id;
        EXPECT_EQ(*path, c.path);
    }
    // An id with no form in any language gives no path.
    EXPECT_FALSE(FindResourceLang(plat::ResourceKind::Dialog, 9999).has_value());
}

TEST_F(Messages, MissingDialogTemplateWarnsAndGivesMinusOne)
{
    // The -1 comes with a warning box worded in the current language.
    EXPECT_EQ(DialogBoxLang(9999, nullptr, plat::DefWindowProc), -1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(Last().text, "Impossible de charger la boite de dialogue");
    EXPECT_EQ(Last().caption, "Attention");
    EXPECT_EQ(Last().icon, BoxIcon::Warning);

    SetLanguage(2);
    EXPECT_EQ(DialogBoxLang(9999, nullptr, plat::DefWindowProc), -1);
    EXPECT_EQ(Last().text, "It is unable to charge Dialog Box");
    EXPECT_EQ(Last().caption, "Warning");
}

TEST(AppendSystemError, AddsTheSystemTextAfterABlankLine)
{
    // The system text is taken first, before errno is set, to compare against.
    const std::string system = g_strerror(ENOENT);
    std::string message;
    errno = ENOENT;
    // An empty message gets the system text alone, with no blank line before it.
    AppendSystemError(message);
    EXPECT_EQ(message, system);

    message = "Erreur inconnue! (-7)";
    errno = ENOENT;
    AppendSystemError(message);
    EXPECT_EQ(message, "Erreur inconnue! (-7)\n\n" + system);

    message.clear();
    errno = 98765;
    AppendSystemError(message);
    // For 98765 the message is a cp1252 text carrying the number, not the system's words.
    EXPECT_EQ(message, "Erreur \xE9tendue 98765");
}

// Under a Russian desktop the system's reason added to a message reads in
// Russian in the box, where cp1252 made it question marks.
TEST_F(Messages, TheSystemsReasonReadsInTheDesktopsLanguage)
{
    const std::string locale = "ru_RU.UTF-8";
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* language = std::getenv("LANGUAGE");
    const std::string savedLanguage = language ? language : "";
    // LANGUAGE is unset because, when it is set, it overrides the locale in choosing gettext
    // message catalogs.
    unsetenv("LANGUAGE");
    bool taken = std::setlocale(LC_ALL, locale.c_str()) != nullptr;
    // If the Russian locale is missing, it is compiled into a test folder, and LOCPATH points
    // there before the second try.
    if (!taken && fixtures::CompileLocale(fixtures::CompiledLocaleFolder(), locale)) {
        setenv("LOCPATH", fixtures::CompiledLocaleFolder().c_str(), 1);
        taken = std::setlocale(LC_ALL, locale.c_str()) != nullptr;
    }
    // EXDEV, which nothing else in this program asks the system's words for
    // (GLib keeps them from the first time they are asked).
    std::string message = "Copie impossible";
    std::string reason;
    if (taken) {
        // The reason is read under the Russian locale, before the locale is restored.
        reason = g_strerror(EXDEV);
        errno = EXDEV;
        AppendSystemError(message);
    }
    // The locale and LANGUAGE are restored before any skip, so a skipped test still puts the
    // process settings back.
    std::setlocale(LC_ALL, saved.c_str());
    if (!savedLanguage.empty()) setenv("LANGUAGE", savedLanguage.c_str(), 1);
    if (!taken) GTEST_SKIP() << locale << " cannot be had here";
    // A first byte below 0x80 means the system answered in ASCII, so there is nothing Russian to
    // check.
    if (reason.empty() || static_cast<unsigned char>(reason[0]) < 0x80)
        GTEST_SKIP() << "no Russian texts of the system here: " << reason;
    EXPECT_EQ(static_cast<unsigned char>(reason[0]), 0xD0u) << reason;  // a Cyrillic capital
    EXPECT_EQ(message, "Copie impossible\n\n" + reason);
    ShowError(message.c_str(), nullptr);
    // The box shows the UTF-8 reason unchanged, while the cp1252 head is already plain ASCII.
    EXPECT_EQ(Last().text, "Copie impossible\n\n" + reason);
}

}  // namespace
}  // namespace korvane
