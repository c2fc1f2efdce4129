// libFuzzer target: the tagged layout of dressing files ("HABI1", "HABE1").
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_reset.h"
#include "korvane/model/dressing_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::ReadDressing(korvane::ReadHabillageTagsBytes, data, size);
    return 0;
}
