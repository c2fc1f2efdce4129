// libFuzzer target: the studies table ("\talv\etudes" under the data root) that
// gives a plan its client and site names. The first four bytes are the study
// number looked up, the rest the table.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    gModeRecord.programMode = kModeInteractive;
    gModeRecord.folderMode = 0;
    gFolderRecord.dataRoot = fuzzing::Scratch().string();
    int32_t study = 0;
    if (size >= 4) std::memcpy(&study, data, 4);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzzing::WriteInput(fuzzing::Scratch() / "TALV" / "etudes", bytes.substr(size >= 4 ? 4 : 0));
    char client[41] = {};
    char site[41] = {};
    int32_t found = 0;
    LookupEtude("\\talv\\etudes", 12, study, client, site, found);
    if (found != 0 && found != 1) __builtin_trap();
    if (client[40] != 0 || site[40] != 0) __builtin_trap();  // 40 characters written, no more
    return 0;
}
