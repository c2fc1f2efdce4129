// The string table of a program: numbered texts by language, compiled into the
// program as "<root>/strings/<LANG>.txt" (UTF-8, one "number<TAB>text" a line;
// "\n" in a text stands for a line break). A string is looked up in the asked
// language, then in English, then in French.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plat {

std::optional<std::string> LoadStringResource(int32_t id, uint16_t language);

}  // namespace plat
