// libFuzzer target: the text layout of cell files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_reset.h"
#include "korvane/model/cell_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // This clears what earlier inputs left in the tables before each read, so that counts from one
    // input never carry into the next.
    fuzzing::ResetReadState();
    std::string bytes = std::string();
    bytes.append(reinterpret_cast<const char*>(data), size);
    korvane::ReadCelluleBytes(bytes);
    // The table counts are checked after the read.
    fuzzing::CheckCounts();
    return 0;
}
