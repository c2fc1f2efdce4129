/*
 * Reads MilkShape 3D library models and draws them through SceneGl. Parse walks the header,
 * vertices, triangles, groups and materials with a ByteReader. Before each array it checks that
 * the bytes left can hold its count and that every index points inside its table, and it replaces
 * the model only when every check passes. Load maps the file, parses it, raises the vertices by
 * the scene's ground height and gives each material texture the next model slot of the texture
 * table. Draw sets blending and a colour or texture for each group, then sends the group's
 * triangles corner by corner.
 */
#include "tessaro/scene/ms3d_model.h"

#include <algorithm>

#include "platform/files/mapped_file.h"
#include "tessaro/scene/byte_reader.h"
#include "tessaro/scene/model_file.h"
#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/texture_table.h"

namespace tessaro {
namespace {

// Record sizes on disk: a vertex is 1 + 12 + 1 + 1 = 15 bytes, a triangle 2 + 6 + 36 + 12 + 12 + 1
// + 1 = 70, a group at least 1 + 32 + 2 + 1 = 36, and a material 32 + 64 + 8 + 1 + 256 = 361.
constexpr size_t kVertexBytes = 15;
constexpr size_t kTriangleBytes = 70;
constexpr size_t kGroupMinBytes = 36;
constexpr size_t kMaterialBytes = 361;

void Floats(ByteReader& in, float* out, int n)
{
    for (int i = 0; i < n; ++i) out[i] = in.Float();
}

}  // namespace

bool CMs3dModel::Parse(std::string_view bytes)
{
    ByteReader in(bytes);
    if (in.Text(10) != "MS3D000000") return false;
    const int32_t version = in.Int32();
    if (!in.Ok() || (version != 3 && version != 4)) return false;

    CMs3dModel model;
    const uint16_t vertexCount = in.UInt16();
    // The count is checked against the bytes left before the vector is sized for it, so a count
    // the file cannot hold is refused without a large allocation.
    if (!in.Has(vertexCount, kVertexBytes)) return false;
    model.vertices.resize(vertexCount);
    for (Ms3dVertex& v : model.vertices) {
        v.flags = in.Byte();
        Floats(in, v.position, 3);
        v.boneId = in.Byte();
        v.referenceCount = in.Byte();
    }

    const uint16_t triangleCount = in.UInt16();
    if (!in.Has(triangleCount, kTriangleBytes)) return false;
    model.triangles.resize(triangleCount);
    for (Ms3dTriangle& t : model.triangles) {
        t.flags = in.UInt16();
        for (uint16_t& index : t.vertexIndices) {
            index = in.UInt16();
            // An index past the vertex table would send Draw outside vertices, so it refuses the
            // whole model.
            if (index >= vertexCount) return false;
        }
        for (auto& normal : t.normals) Floats(in, normal, 3);
        Floats(in, t.s, 3);
        Floats(in, t.t, 3);
        t.smoothingGroup = in.Byte();
        t.groupIndex = in.Byte();
    }

    const uint16_t groupCount = in.UInt16();
    // Groups vary in length with their triangle lists, so only the smallest group size is checked
    // here, and each list is checked again below.
    if (!in.Has(groupCount, kGroupMinBytes)) return false;
    model.groups.resize(groupCount);
    for (Ms3dGroup& g : model.groups) {
        g.flags = in.Byte();
        g.name = in.Text(32);
        const uint16_t count = in.UInt16();
        if (!in.Has(count, 2)) return false;
        g.triangleIndices.resize(count);
        for (uint16_t& index : g.triangleIndices) {
            index = in.UInt16();
            if (index >= triangleCount) return false;
        }
        // Read as a signed byte, so bytes 128 to 255 become negative and mean that the group has
        // no material.
        g.materialIndex = static_cast<int8_t>(in.Byte());
    }

    const uint16_t materialCount = in.UInt16();
    if (!in.Has(materialCount, kMaterialBytes)) return false;
    model.materials.resize(materialCount);
    for (Ms3dMaterial& m : model.materials) {
        m.name = in.Text(32);
        Floats(in, m.ambient, 4);
        Floats(in, m.diffuse, 4);
        Floats(in, m.specular, 4);
        Floats(in, m.emissive, 4);
        m.shininess = in.Float();
        m.transparency = in.Float();
        m.mode = in.Byte();
        m.texture = in.Text(128);
        m.alphaMap = in.Text(128);
    }
    // Ok is checked once after the materials, so a short read anywhere in their fixed-size fields
    // refuses the model.
    if (!in.Ok()) return false;
    for (const Ms3dGroup& g : model.groups) {
        // Negative indices mean no material and pass; any other index must fall inside materials,
        // which keeps Draw's lookup inside the table.
        if (g.materialIndex >= static_cast<int32_t>(materialCount)) return false;
    }
    *this = std::move(model);
    return true;
}

int32_t CMs3dModel::Load(const std::string& path)
{
    // Mapped, not read: the animation data after the materials is never touched.
    plat::MappedFile file;
    if (!file.Open(path, kMaxModelFileBytes)) return 0;
    CMs3dModel model;
    // Changed catches a file that shrank while mapped, whose missing bytes would have read as
    // zeros.
    if (!model.Parse(file.Bytes()) || file.Changed()) return 0;
    for (Ms3dVertex& v : model.vertices) v.position[1] += gSceneEnv.groundHeight;
    for (Ms3dMaterial& m : model.materials) {
        m.textureSlot = 0;
        if (m.texture.empty()) continue;
        std::string texturePath = m.texture;
        // A path starting with '.' is taken relative to the library folder after its first two
        // characters are dropped: .\wood.bmp becomes <program folder>\data\library\wood.bmp.
        if (texturePath[0] == '.') {
            texturePath = gSceneEnv.programFolder + "\\data\\library\\" +
                          (texturePath.size() > 2 ? texturePath.substr(2) : std::string());
        }
        const int32_t slot = gSceneEnv.nextModelTextureSlot;
        // When the model slots are used up, the material keeps slot 0 and is drawn in its diffuse
        // colour.
        if (slot < kFirstModelTextureSlot || slot >= kTextureSlots) continue;
        LoadTexture(gTextureTable.names[slot], texturePath);
        m.textureSlot = slot;
        gTextureTable.paths[slot] = texturePath;
        // The shared slot counter moves on only for a material that was given a slot;
        // CScene::Adopt resets it for models that use name rules.
        ++gSceneEnv.nextModelTextureSlot;
    }
    *this = std::move(model);
    return 1;
}

void CMs3dModel::Draw(SceneGl& gl) const
{
    gl.Enable(GlCap::Blend);
    gl.Enable(GlCap::AlphaTest);
    gl.UseAlphaBlending();
    gl.Disable(GlCap::Texture2D);
    for (const Ms3dGroup& g : groups) {
        // A group with no material keeps the colour left by the group before it, and is drawn
        // untextured.
        if (g.materialIndex >= 0) {
            const Ms3dMaterial& m = materials[static_cast<size_t>(g.materialIndex)];
            // Slot 0 means no texture, so the diffuse colour is used with alpha forced to 1;
            // otherwise the colour is white and the slot's texture is bound.
            if (m.textureSlot <= 0) {
                gl.Color(m.diffuse[0], m.diffuse[1], m.diffuse[2], 1.0f);
            } else {
                gl.Enable(GlCap::Texture2D);
                gl.Color(1, 1, 1, 1);
                // A negative texture name in the table is bound as 0.
                gl.BindTexture(static_cast<uint32_t>(std::max(0, gTextureTable.names[m.textureSlot])));
            }
        }
        gl.Begin(GlPrimitive::Triangles);
        for (uint16_t index : g.triangleIndices) {
            const Ms3dTriangle& t = triangles[index];
            for (int corner = 0; corner < 3; ++corner) {
                gl.Normal(t.normals[corner][0], t.normals[corner][1], t.normals[corner][2]);
                gl.TexCoord(t.s[corner], t.t[corner]);
                const float* p = vertices[t.vertexIndices[corner]].position;
                gl.Vertex(p[0], p[1], p[2]);
            }
        }
        gl.End();
        // Texturing is switched off after each group so that a later group without a texture is
        // not drawn with this one's.
        gl.Disable(GlCap::Texture2D);
    }
    gl.Disable(GlCap::Blend);
    gl.Disable(GlCap::Texture2D);
}

}  // namespace tessaro
