// The language of Tessaro's menus and dialogs: the desktop's. English when the
// locale that names the messages' language (the first set of LC_ALL,
// LC_MESSAGES and LANG) begins with "en", French otherwise. The texts drawn
// over the view follow the "Langue" setting instead.
#pragma once

#include <cstdint>

#include "platform/app/resources.h"
#include "tessaro/scene/interface_text.h"

namespace tessaro {

// From the three variables' values (null or empty when unset).
uint16_t InterfaceLanguageOf(const char* lcAll, const char* lcMessages, const char* lang);
// From the environment.
uint16_t DesktopInterfaceLanguage();

}  // namespace tessaro
