// The language of the menus and dialogs from the desktop's locale variables:
// the first one set of LC_ALL, LC_MESSAGES and LANG decides.
#include "platform/app/interface_language.h"

#include <gtest/gtest.h>

#include "platform/app/resources.h"

namespace {

TEST(InterfaceLanguage, FirstSetLocaleVariableDecides)
{
    constexpr uint16_t en = plat::kLanguageEnglish;
    constexpr uint16_t fr = plat::kLanguageFrench;
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        uint16_t language;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, fr},
        {nullptr, nullptr, "en_US.UTF-8", en},
        {nullptr, nullptr, "fr_FR.UTF-8", fr},
        {nullptr, "en_GB.UTF-8", "fr_FR.UTF-8", en},
        {nullptr, "fr_CA.UTF-8", "en_US.UTF-8", fr},
        {"fr_FR.UTF-8", "en_US.UTF-8", "en_US.UTF-8", fr},
        {"en", "fr_FR.UTF-8", nullptr, en},
        {"", "", "en_AU", en},              // empty counts as unset
        {"C.UTF-8", nullptr, "en_US", fr},  // C is no English locale
        {"de_DE.UTF-8", nullptr, nullptr, fr},
        {"EN_us", nullptr, nullptr, fr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        EXPECT_EQ(plat::InterfaceLanguageOf(c.lcAll, c.lcMessages, c.lang), c.language);
    }
}

}  // namespace
