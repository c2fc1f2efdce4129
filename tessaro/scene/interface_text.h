// A text of Tessaro's menus, dialogs and messages in French and in English.
#pragma once

#include "platform/app/interface_language.h"

namespace tessaro {

using plat::InterfaceText;

}  // namespace tessaro
