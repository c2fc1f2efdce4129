// A text of Tessaro's menus, dialogs and messages in French and in English.
#pragma once

#include <cstdint>

#include "platform/app/resources.h"

namespace tessaro {

// Both texts are UTF-8; the one shown is chosen by the interface language.
struct InterfaceText {
    const char* french = nullptr;
    const char* english = nullptr;

    const char* In(uint16_t language) const { return language == plat::kLanguageEnglish ? english : french; }
};

}  // namespace tessaro
