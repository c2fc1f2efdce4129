// libFuzzer target: the binary layout of plan files, then the text-zone trailer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_reset.h"
#include "korvane/base/byte_cursor.h"
#include "korvane/base/zone_texte.h"
#include "korvane/model/plan_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::ResetReadState();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    korvane::ByteCursor file(bytes);
    file.Skip(7);
    int32_t ok = 0;
    korvane::ReadPlanBinaire(file, ok);
    if (ok) korvane::ReadZonesTexteBytes(bytes);
    fuzzing::CheckCounts();
    return 0;
}
