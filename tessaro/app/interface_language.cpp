/*
 * Picks the menu language from the locale variables.
 */
#include "tessaro/app/interface_language.h"

#include <cstdlib>
#include <string_view>

#include "platform/app/resources.h"

namespace tessaro {

uint16_t InterfaceLanguageOf(const char* lcAll, const char* lcMessages, const char* lang)
{
    // The first non-empty one decides: LC_MESSAGES "en_GB.UTF-8" gives English whatever LANG is,
    // and "C" gives French.
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (!value || !*value) continue;
        return std::string_view(value).starts_with("en") ? plat::kLanguageEnglish : plat::kLanguageFrench;
    }
    return plat::kLanguageFrench;
}

uint16_t DesktopInterfaceLanguage()
{
    return InterfaceLanguageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace tessaro
