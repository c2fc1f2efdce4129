// libFuzzer target: the two TGA readers of textures.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tessaro/scene/tga_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Both readers get the same bytes, so one rejecting the input still lets the other run.
    for (auto decode : {tessaro::DecodeTga, tessaro::DecodeTgaUncompressed}) {
        auto picture = decode(bytes);
        // A returned picture must hold exactly width × height × channels bytes, multiplied in
        // size_t.
        if (picture && picture->pixels.size() !=
                           size_t(picture->width) * size_t(picture->height) * size_t(picture->channels)) {
            std::abort();
        }
    }
    return 0;
}
