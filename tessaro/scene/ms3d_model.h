// Library models: ready-made objects in the MilkShape 3D binary format (versions
// 3 and 4) that model files place with placeholder polygons. Only the geometry,
// the groups and the materials are read; the animation data after them is not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tessaro/scene/scene_gl.h"
#include "tessaro/scene/scene_types.h"

namespace tessaro {

struct Ms3dVertex {
    uint8_t flags = 0;
    uint8_t referenceCount = 0;
    uint8_t boneId = 0;
    float position[3] = {0, 0, 0};
};

struct Ms3dTriangle {
    uint16_t flags = 0;
    uint16_t vertexIndices[3] = {0, 0, 0};
    float normals[3][3] = {};
    float s[3] = {0, 0, 0};
    float t[3] = {0, 0, 0};
    uint8_t smoothingGroup = 0;
    uint8_t groupIndex = 0;
};

struct Ms3dGroup {
    uint8_t flags = 0;
    std::string name;
    std::vector<uint16_t> triangleIndices;
    int8_t materialIndex = -1;  // negative: none
};

struct Ms3dMaterial {
    std::string name;
    float ambient[4] = {}, diffuse[4] = {}, specular[4] = {}, emissive[4] = {};
    float shininess = 0;
    float transparency = 0;
    uint8_t mode = 0;
    std::string texture;
    std::string alphaMap;
    int32_t textureSlot = 0;  // slot of the texture table, 0 = none
};

class CMs3dModel {
   public:
    // Reads the file; 1 when read (the model in this slot is then replaced), 0
    // when it is missing, not a version 3 or 4 file, or damaged (the slot keeps
    // what it held). Heights are raised by the ground height as they are read;
    // material textures go into the texture table from the next model slot on.
    int32_t Load(const std::string& path);

    // The geometry only, without the ground height or textures; false when the
    // bytes are not a usable model.
    bool Parse(std::string_view bytes);

    // Draws the model filled and textured at the current model-view matrix.
    void Draw(SceneGl& gl) const;

    CBoundingBox box;  // not filled by the reader
    std::vector<Ms3dVertex> vertices;
    std::vector<Ms3dTriangle> triangles;
    std::vector<Ms3dGroup> groups;
    std::vector<Ms3dMaterial> materials;
};

}  // namespace tessaro
