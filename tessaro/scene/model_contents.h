// A model as a file reader found it, before it is put on show: the readers are
// free of side effects, so a file that fails part-way changes nothing, and
// CScene::Adopt applies the textures, placements and markers of a good one.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tessaro/scene/scene_types.h"

namespace tessaro {

// How the entity names of a model's polygons place library models and markers.
enum class NameRules {
    None,      // only "BILLBOARD", which the readers apply
    BinaryV5,  // markers, "P-VU", "3DF", "3D" + two digits, byte 0xA4 + three digits
    TextV4,    // "3D" + two characters, and "3D00"
};

// A load of the model's custom texture into its slot.
struct CustomTextureLoad {
    std::string path;
    bool withFallback = false;  // try "<program folder>\TALV\IMAGES\<name>" when it fails
};

// The loads of the model's custom texture that its polygons ask for. The same
// path gives the same picture in the same slot, so each path is read once per
// model: a path named again moves after the others, and making the loads in
// order leaves the slot as the last polygon that names one leaves it.
class CustomTextureLoads {
   public:
    // A polygon names path (the flag as the last polygon naming it asks).
    void Add(const std::string& path, bool withFallback = false);
    bool Empty() const { return loads_.empty(); }
    // Each path once, in the order of the last polygon naming each.
    std::vector<CustomTextureLoad> InOrder() const;

   private:
    std::vector<CustomTextureLoad> loads_;  // in the order first named
    std::vector<uint64_t> lastNamed_;       // the Add that last named each
    std::unordered_map<std::string, size_t> index_;
    uint64_t added_ = 0;
};

struct ModelContents {
    std::vector<CPolygonGroup> groups;
    int32_t polygonCount = 0;  // as the file declares it
    int32_t vertexTotal = 0;
    int32_t version = 0;
    int32_t modelKind = 1;  // 1 binary, 0 text
    int32_t textureCount = 0;
    float scale = 0;
    NameRules nameRules = NameRules::None;
    CustomTextureLoads customTextures;
    // Version 5 loads the custom texture of the first polygon only but keeps the
    // path of every later one as the slot's path: the last such path, if any.
    std::string laterCustomTexturePath;
};

}  // namespace tessaro
