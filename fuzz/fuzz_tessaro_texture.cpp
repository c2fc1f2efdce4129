// libFuzzer target: texture loading as a model's polygons load their textures:
// the input written as a picture file under one of the names a model may give
// (TGA in either case, BMP, JPEG, PNG, GIF, TIFF; the first byte chooses) and
// loaded into a texture, whose picture must be whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "tessaro/scene/scene_gl.h"
#include "tessaro/scene/texture_table.h"

namespace {

// Stands for the OpenGL textures: checks what would be uploaded.
class CheckedTextures : public tessaro::TextureGl {
   public:
    uint32_t MakeTexture(const tessaro::Picture& picture, tessaro::TextureFiltering) override
    {
        if (picture.width <= 0 || picture.height <= 0 || picture.channels < 3 || picture.channels > 4 ||
            picture.pixels.size() !=
                size_t(picture.width) * size_t(picture.height) * size_t(picture.channels))
            __builtin_trap();
        return ++last_;
    }
    void DeleteTexture(uint32_t) override {}

   private:
    uint32_t last_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CheckedTextures textures;
    static const bool installed = [] {
        tessaro::SetTextureGl(&textures);
        tessaro::SetImageDecoder(tessaro::DefaultImageDecoder());
        return true;
    }();
    (void)installed;
    if (size < 1) return 0;
    static const char* const kNames[] = {"t.tga", "T.TGA", "t.bmp", "t.jpg", "t.png", "t.gif", "t.tif"};
    const std::filesystem::path path = fuzzing::Scratch() / kNames[data[0] % 7];
    fuzzing::WriteInput(path, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    int32_t name = 0;
    tessaro::LoadTexture(name, path.string());
    std::filesystem::remove(path);
    return 0;
}
