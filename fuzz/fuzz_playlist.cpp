// libFuzzer target: demo playlists (the private-profile file an unattended
// presentation plays): the entries read as a presentation reads them, with the
// folder and file each would show.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "korvane/shell/presentation.h"
#include "platform/files/ini.h"
#include "platform/files/ini_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    const plat::IniDocument file(std::string(reinterpret_cast<const char*>(data), size));
    std::string value;
    const int32_t count = file.Find("Global", "Nb", value) ? plat::LeadingInteger(value) : 0;
    const int32_t read = std::min(std::max(count, 0), kMaxPlaylistEntries);
    for (int32_t n = 0; n < read; ++n) {
        PlaylistEntry entry;
        if (ReadPlaylistEntry(entry, n, file) == 0) continue;
        (void)PlaylistEntryPath(entry);
    }
    return 0;
}
