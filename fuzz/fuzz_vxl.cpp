// libFuzzer target: binary model files of every version, put on show, then
// written as version 5 and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "tessaro/scene/scene.h"
#include "tessaro/scene/vxl_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static tessaro::CScene scene;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int32_t version = 0;
    if (size >= 4) std::memcpy(&version, data, 4);
    auto model = tessaro::ParseVxl(bytes, version);
    if (!model) return 0;
    scene.Adopt(std::move(*model));
    if (scene.placementCounts[0] > tessaro::kPlacementsPerModel ||
        scene.pointMarkerCount > tessaro::kMaxMarkers) {
        std::abort();
    }
    if (!tessaro::ParseVxl(tessaro::VxlBytes(scene), 5)) std::abort();
    return 0;
}
