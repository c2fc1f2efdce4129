// libFuzzer target: the text layout of plan files.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_reset.h"
#include "korvane/model/plan_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::ResetReadState();
    int32_t ok = 0;
    korvane::ReadPlanTexteBytes(std::string_view(reinterpret_cast<const char*>(data), size), ok);
    fuzzing::CheckCounts();
    return 0;
}
