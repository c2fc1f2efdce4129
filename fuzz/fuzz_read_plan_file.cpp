// libFuzzer target: ReadPlanFile itself on a real file: the layout dispatch,
// tiny files, the text zones and the study and cell numbers taken from the
// file name. The first byte gives the length of the name, the bytes after it the
// name (any bytes but '/' and NUL), the rest the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_reset.h"
#include "korvane/model/plan_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    fuzzing::ResetReadState();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t n = size > 0 ? std::min<size_t>(data[0] % 48, size - 1) : 0;
    std::string name(bytes.substr(size > 0 ? 1 : 0, n));
    for (char& c : name)
        if (c == '/' || c == '\0') c = '_';
    if (name.empty() || name == "." || name == "..") name = "b123456_07.krd";
    const std::filesystem::path path = fuzzing::Scratch() / "plans" / name;
    fuzzing::WriteInput(path, bytes.substr(size > 0 ? 1 + n : 0));
    gModeRecord.folderMode = size > 1 ? data[size - 1] % 2 : 0;
    const std::string text = path.string();
    ReadPlanFile(text.c_str(), static_cast<int32_t>(text.size()));
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    fuzzing::CheckCounts();
    return 0;
}
