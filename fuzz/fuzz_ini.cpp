// INI text of any content: reading a key, listing a section and setting a key
// must neither crash nor lose the lines around the key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/ini.h"
#include "platform/files/ini_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first bytes name the section and the key (one byte each, a letter).
    const std::string section(1, static_cast<char>('A' + (size > 0 ? data[0] % 4 : 0)));
    const std::string key(1, static_cast<char>('a' + (size > 1 ? data[1] % 4 : 0)));

    std::string value;
    if (plat::FindIniValue(text, section, key, value) && value.size() > plat::kMaxIniValue) __builtin_trap();
    plat::IniSectionKeys(text, section);

    std::string written(text);
    if (plat::SetIniValue(written, section, key, "42")) {
        if (!plat::FindIniValue(written, section, key, value) || value != "42") __builtin_trap();
    }
    return 0;
}
