// libFuzzer target: the text-zone trailer of plan and dressing files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "korvane/base/zone_texte.h"
#include "platform/app/message_box.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static plat::ScriptedBoxes boxes;  // the reader's messages are answered, not shown
    boxes.Clear();
    korvane::ClearZonesTexte();
    korvane::ReadZonesTexteBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    // Each zone needs at least a "ZD2" head and two one-byte strings.
    if (static_cast<size_t>(korvane::ZoneTexteCount()) > size / 54 + 1) std::abort();
    return 0;
}
