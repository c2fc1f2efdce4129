// The language of Tessaro's menus and dialogs: the desktop's, as every
// program's (platform/app/interface_language.h). The texts drawn over the view
// follow the "Langue" setting instead.
#pragma once

#include "platform/app/interface_language.h"
#include "tessaro/scene/interface_text.h"

namespace tessaro {

using plat::DesktopInterfaceLanguage;
using plat::InterfaceLanguageOf;

}  // namespace tessaro
