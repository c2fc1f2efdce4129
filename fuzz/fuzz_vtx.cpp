// libFuzzer target: text model files and their version probe.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tessaro/scene/scene.h"
#include "tessaro/scene/vtx_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static tessaro::CScene scene;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    tessaro::VtxVersion(text);
    auto model = tessaro::ParseVtx(text);
    if (model) scene.Adopt(std::move(*model));
    return 0;
}
