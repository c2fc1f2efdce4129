/*
 * Picks the interface language from the locale variables; French when none is set.
 */
#include "platform/app/interface_language.h"

#include <cstdlib>
#include <string_view>

namespace plat {

uint16_t InterfaceLanguageOf(const char* lcAll, const char* lcMessages, const char* lang)
{
    // Only the first non-empty value decides: LC_ALL empty, LC_MESSAGES "en_GB.UTF-8" and LANG
    // "fr_FR" give English.
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (!value || !*value) continue;
        return std::string_view(value).starts_with("en") ? kLanguageEnglish : kLanguageFrench;
    }
    return kLanguageFrench;
}

uint16_t DesktopInterfaceLanguage()
{
    return InterfaceLanguageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace plat
