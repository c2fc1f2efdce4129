// libFuzzer target: the older fixed-column layout of dressing files.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_reset.h"
#include "korvane/model/dressing_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::ReadDressing(korvane::ReadHabillageOldBytes, data, size);
    return 0;
}
