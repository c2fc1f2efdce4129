// The language of a program's menus, dialogs and messages: the desktop's.
// English when the locale that names the messages' language (the first set of
// LC_ALL, LC_MESSAGES and LANG) begins with "en", French otherwise; and the
// texts that come in both.
#pragma once

#include <cstdint>

#include "platform/app/resources.h"

namespace plat {

// From the three variables' values (null or empty when unset).
uint16_t InterfaceLanguageOf(const char* lcAll, const char* lcMessages, const char* lang);
// From the environment.
uint16_t DesktopInterfaceLanguage();

// A text in French and in English, both UTF-8; the one shown is chosen by the
// interface language.
struct InterfaceText {
    const char* french = nullptr;
    const char* english = nullptr;

    const char* In(uint16_t language) const { return language == kLanguageEnglish ? english : french; }
};

}  // namespace plat
