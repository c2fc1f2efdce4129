// The language of Tessaro's menus and dialogs: the desktop's. English when the
// locale that names the messages' language (the first set of LC_ALL,
// LC_MESSAGES and LANG) begins with "en", French otherwise. The texts drawn
// over the view follow the "Langue" setting instead.
#pragma once

#include <cstdint>

#include "platform/app/resources.h"

namespace tessaro {

// From the three variables' values (null or empty when unset).
uint16_t InterfaceLanguageOf(const char* lcAll, const char* lcMessages, const char* lang);
// From the environment.
uint16_t DesktopInterfaceLanguage();

// A text of the menus and dialogs in French and in English (UTF-8), the one
// shown chosen by the interface language.
struct InterfaceText {
    const char* french = nullptr;
    const char* english = nullptr;

    const char* In(uint16_t language) const { return language == plat::kLanguageEnglish ? english : french; }
};

}  // namespace tessaro
