/*
 * Reads and writes binary vxl models over a ByteReader holding the whole file. ParseVxl checks the
 * leading version against the one asked for. ParseRecords then reads either version 2's group
 * headers, skipping its extra records, or one main group. ReadPolygons and ReadPolygon fill each
 * group's vertex pool polygon by polygon, turning the z-up versions 1 and 3 into y-up. Every count
 * from a head is checked against the bytes left before the groups or polygons it claims are read.
 * VxlBytes writes the scene's groups back out as a version 5 file.
 */
#include "tessaro/scene/vxl_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/files/paths.h"
#include "tessaro/scene/byte_reader.h"
#include "tessaro/scene/scene.h"
#include "tessaro/scene/texture_table.h"

namespace tessaro {
namespace {

// Matches what ParseVersion2 reads per group: a 100-byte name and three ints (polygon count and
// two extras).
constexpr size_t kGroupHeaderBytes = 112;
// Extra records are skipped whole, so only their size is used.
constexpr size_t kExtraRecordBytes = 124;

// The fewest bytes a polygon record of a version takes.
size_t MinPolygonBytes(int32_t version)
{
    // Version 1 or 3 gives 32 bytes, versions 2 and 4 give 36, and version 5 adds the name field.
    // Texture fields and vertices are not counted, so this is a lower bound.
    size_t bytes = 12 + 4 + 4 + 12;                // colour, textured, vertex count, normal
    if (version == 2 || version >= 4) bytes += 4;  // opacity
    if (version >= 5) bytes += kVxlNameBytes;
    return bytes;
}

// Whether count polygon records of a version can follow in what is left.
bool HeadFits(ByteReader& in, int32_t version, int32_t count)
{
    // A negative count is refused before the cast, which would turn it into a huge unsigned value.
    return count >= 0 && in.Has(static_cast<uint32_t>(count), MinPolygonBytes(version));
}

void ReadVertex(ByteReader& in, CVertex& v, bool zUp, bool textured)
{
    const float a = in.Float(), b = in.Float(), c = in.Float();
    // (a, b, c) becomes (a, c, -b), so a file vertex (1, 2, 3) is stored as (1, 3, -2).
    if (zUp) {
        v.x = a, v.y = c, v.z = -b;
    } else {
        v.x = a, v.y = b, v.z = c;
    }
    // A textured vertex carries u and v too: 20 bytes instead of 12.
    if (textured) {
        v.u = in.Float();
        v.v = in.Float();
    }
}

// One polygon record; false when it is damaged. The first polygon with
// vertices makes room in the pool for the polygons left (left, 0 once done) as
// quadrilaterals, as far as the bytes left can hold their corners.
bool ReadPolygon(ByteReader& in, int32_t version, CPolygonGroup& group, CPolygon& p, ModelContents& model,
                 int32_t left)
{
    if (version >= 5) p.entityName = in.Text(kVxlNameBytes);
    p.red = in.Float();
    p.green = in.Float();
    p.blue = in.Float();
    p.opacity = version == 2 || version >= 4 ? in.Float() : 1.0f;
    p.textured = in.Int32() != 0 ? 1 : 0;
    if (p.textured) {
        p.textureId = in.Int32();
        // Paths appear only from version 3 on. Before version 5 each one is added; in version 5
        // only the first enters the table, and later ones just overwrite laterCustomTexturePath.
        if (version >= 3 && p.textureId == kCustomTextureId) {
            std::string path = in.Text(kTexturePathMax);
            if (version < 5) {
                model.customTextures.Add(path);
            } else if (model.customTextures.Empty()) {
                model.customTextures.Add(path, true);
            } else {
                model.laterCustomTexturePath = path;
            }
        }
    }
    const int32_t count = in.Int32();
    const bool zUp = version == 1 || version == 3;
    const float a = in.Float(), b = in.Float(), c = in.Float();
    CVertex normal;
    if (zUp) {
        // The normal maps (a, b, c) to (-a, -c, b), so (1, 2, 3) becomes (-1, -3, 2), unlike the
        // vertex mapping.
        normal.nx = -a, normal.ny = -c, normal.nz = b;
    } else {
        normal.nx = a, normal.ny = b, normal.nz = c;
    }
    // The head fields are checked, and count against the bytes its vertices need, before the pool
    // grows; a bogus count fails here.
    if (!in.Ok() || count < 0 || !in.Has(static_cast<uint32_t>(count), p.textured ? 20 : 12)) return false;
    // With 10 polygons left and 240 bytes remaining, min(40, 240 / 12 = 20) reserves 20 more
    // vertices, a 12-byte untextured vertex being the smallest.
    if (count > 0 && left > 0)
        group.ReserveVertices(group.vertexPool.size() +
                              std::min<uint64_t>(4 * static_cast<uint64_t>(left), in.Remaining() / 12));
    // This gives p.vertices its count slots from the pool; the loop below fills them from the
    // file.
    group.AppendVertices(p, static_cast<size_t>(count), normal);
    for (CVertex& v : p.vertices) ReadVertex(in, v, zUp, p.textured != 0);
    if (!in.Ok()) return false;
    model.vertexTotal += count;

    const std::span<CVertex> v = p.vertices;
    const bool billboardId = p.textured && p.textureId == kBillboardTextureId;
    // Version 2 centres a billboard on the mean of all its vertices and returns before the
    // billboard-name handling below.
    if (version == 2) {
        if (billboardId && !v.empty()) {
            for (const CVertex& q : v) {
                p.centre.x += q.x;
                p.centre.y += q.y;
                p.centre.z += q.z;
            }
            p.centre.x /= static_cast<float>(v.size());
            p.centre.y /= static_cast<float>(v.size());
            p.centre.z /= static_cast<float>(v.size());
        }
        return true;
    }
    // A record may carry the billboard name itself without the id; both paths get the half-width,
    // and all but version 4 get fixed texture coordinates.
    if (billboardId) p.entityName = kBillboardName;
    if (p.entityName == kBillboardName) {
        SetBillboardHalfWidth(p);
        if (version != 4) SetBillboardTexCoords(p);
    }
    // The centre is the midpoint of corners 0 and 2: (0, 0, 0) and (2, 4, 6) give (1, 2, 3).
    if (zUp && v.size() >= 3) {
        p.centre.x = (v[0].x + v[2].x) / 2;
        p.centre.y = (v[0].y + v[2].y) / 2;
        p.centre.z = (v[0].z + v[2].z) / 2;
    }
    return true;
}

bool ReadPolygons(ByteReader& in, int32_t version, CPolygonGroup& group, int32_t count, ModelContents& model,
                  const BytesDone& done)
{
    // The count the head claims goes to every AddPolygon call.
    const size_t expected = static_cast<size_t>(count);
    bool reserved = false;
    for (int32_t i = 0; i < count; ++i) {
        CPolygon p;
        // Until a polygon with vertices has reserved room, each call is told how many polygons
        // remain; after that it gets 0, so reserving happens at most once per group.
        if (!ReadPolygon(in, version, group, p, model, reserved ? 0 : count - i)) return false;
        reserved = reserved || !p.vertices.empty();
        group.AddPolygon(std::move(p), expected);
        // Progress is reported as a byte position after each polygon.
        if (done) done(in.Position());
    }
    return true;
}

std::optional<ModelContents> ParseVersion2(ByteReader& in, ModelContents& model, const BytesDone& done)
{
    const int32_t groupCount = in.Int32();
    const int32_t extraCount = in.Int32();
    model.polygonCount = in.Int32();
    // The group headers and extra records the head claims must be there
    // before any is read.
    if (!in.Ok() || groupCount < 0 || extraCount < 0 ||
        !in.Has(1, static_cast<size_t>(groupCount) * kGroupHeaderBytes +
                       static_cast<size_t>(extraCount) * kExtraRecordBytes)) {
        return std::nullopt;
    }
    // The groups are sized only after the headers they need were found to fit.
    model.groups.resize(static_cast<size_t>(groupCount));
    std::vector<int32_t> counts;
    // Kept in 64 bits so that summing many int32 counts cannot overflow.
    int64_t total = 0;
    for (CPolygonGroup& group : model.groups) {
        group.name = in.Text(100);
        const int32_t count = in.Int32();
        group.extra[0] = in.Int32();
        group.extra[1] = in.Int32();
        // A negative count in any group header refuses the file.
        if (count < 0) return std::nullopt;
        counts.push_back(count);
        total += count;
    }
    if (!in.Has(static_cast<uint32_t>(extraCount), kExtraRecordBytes)) return std::nullopt;
    in.Skip(static_cast<size_t>(extraCount) * kExtraRecordBytes);
    // Every claimed polygon must fit at its minimum version 2 size (36 bytes) before any is read.
    if (!in.Ok() || !in.Has(static_cast<uint64_t>(total), MinPolygonBytes(2))) return std::nullopt;
    for (size_t g = 0; g < model.groups.size(); ++g) {
        if (!ReadPolygons(in, 2, model.groups[g], counts[g], model, done)) return std::nullopt;
    }
    // The filled model is moved out of the caller's object.
    return std::move(model);
}

// The records after a version's head.
std::optional<ModelContents> ParseRecords(ByteReader& in, ModelContents& model, int32_t version,
                                          const BytesDone& done)
{
    if (version == 2) return ParseVersion2(in, model, done);

    const int32_t count = in.Int32();
    model.polygonCount = count;
    if (!in.Ok() || !HeadFits(in, version, count)) return std::nullopt;
    // Version 5 polygon names follow their own naming rules.
    if (version == 5) model.nameRules = NameRules::BinaryV5;
    // Versions other than 2 put all polygons in one group named kMainGroupName.
    model.groups.resize(1);
    model.groups[0].name = kMainGroupName;
    if (!ReadPolygons(in, version, model.groups[0], count, model, done)) return std::nullopt;
    return std::move(model);
}

void PutInt(std::string& out, int32_t v)
{
    // Writes the int's four bytes in memory order.
    out.append(reinterpret_cast<const char*>(&v), 4);
}
void PutFloat(std::string& out, float v)
{
    out.append(reinterpret_cast<const char*>(&v), 4);
}
void PutField(std::string& out, std::string_view text, size_t n)
{
    // Text is cut or zero-padded to exactly n bytes: "ab" with n 4 gives 'a', 'b', 0, 0.
    const size_t used = std::min(text.size(), n);
    out.append(text.substr(0, used));
    out.append(n - used, '\0');
}

}  // namespace

std::optional<int32_t> ReadVxlVersion(const std::string& path, ModelProblem* problem)
{
    std::string head;
    ModelProblem found = ReadModelHead(path, 4, head);
    // A file shorter than the four-byte version reads without error but is not a model.
    if (found == ModelProblem::None && head.size() < 4) found = ModelProblem::NotAModel;
    if (problem) *problem = found;
    if (found != ModelProblem::None) return std::nullopt;
    int32_t version;
    // The four bytes are taken in host byte order.
    std::memcpy(&version, head.data(), 4);
    return version;
}

int32_t CheckModelVersion(int32_t version)
{
    return version >= 1 ? 1 : 0;
}

std::optional<ModelContents> ParseVxl(std::string_view bytes, int32_t version, const BytesDone& done,
                                      ModelProblem* why)
{
    auto refuse = [why](ModelProblem problem) {
        if (why) *why = problem;
        return std::nullopt;
    };
    ByteReader in(bytes);
    ModelContents model;
    model.modelKind = 1;
    model.version = in.Int32();
    // The file's version must be at least 1, equal the one asked for, and at most 5.
    if (!in.Ok() || !CheckModelVersion(model.version) || model.version != version || version > 5)
        return refuse(ModelProblem::NotAModel);
    std::optional<ModelContents> read = ParseRecords(in, model, version, done);
    // A failure that ran past the data is CutShort; any other, such as a negative count, is
    // NotAModel.
    if (!read) return refuse(in.EndedEarly() ? ModelProblem::CutShort : ModelProblem::NotAModel);
    return read;
}

ModelParser VxlParser(int32_t version)
{
    // The version is captured by value, so the parser outlives the call that made it.
    return [version](std::string_view bytes, const BytesDone& done, ModelProblem* why) {
        return ParseVxl(bytes, version, done, why);
    };
}

int32_t ReadVxl(CScene& scene, const std::string& path, int32_t version, ModelProblem* problem)
{
    return ReadModelFile(scene, path, VxlParser(version), problem);
}

int32_t ReadVxlV1(CScene& scene, const std::string& path, ModelProblem* problem)
{
    return ReadVxl(scene, path, 1, problem);
}

int32_t ReadVxlV2(CScene& scene, const std::string& path, ModelProblem* problem)
{
    return ReadVxl(scene, path, 2, problem);
}

int32_t ReadVxlV3(CScene& scene, const std::string& path, ModelProblem* problem)
{
    return ReadVxl(scene, path, 3, problem);
}

int32_t ReadVxlV4(CScene& scene, const std::string& path, ModelProblem* problem)
{
    return ReadVxl(scene, path, 4, problem);
}

int32_t ReadVxlV5(CScene& scene, const std::string& path, ModelProblem* problem)
{
    return ReadVxl(scene, path, 5, problem);
}

std::string VxlBytes(CScene& scene)
{
    std::string out;
    int32_t total = 0;
    for (const CPolygonGroup& group : scene.groups) total += group.PolygonCount();
    PutInt(out, 5);
    PutInt(out, total);
    for (CPolygonGroup& group : scene.groups) {
        for (CPolygon& p : group.polygons) {
            // Changes the scene itself: a polygon with a texture id but no textured flag is marked
            // textured, so the id and u, v get written.
            if (!p.textured && p.textureId != 0) p.textured = 1;
            const size_t start = out.size();
            PutField(out, p.entityName, kVxlNameBytes);
            PutFloat(out, p.red);
            PutFloat(out, p.green);
            PutFloat(out, p.blue);
            PutFloat(out, p.opacity);
            PutInt(out, p.textured);
            if (p.textured) {
                PutInt(out, p.textureId);
                if (p.textureId == kCustomTextureId) {
                    // The path comes from the global texture table's custom slot, not from the
                    // polygon.
                    PutField(out, gTextureTable.paths[kCustomTextureSlot], kTexturePathMax);
                }
            }
            PutInt(out, p.VertexCount());
            // The normal is taken from the first vertex, or zero for a polygon without vertices.
            const CVertex normal = p.vertices.empty() ? CVertex{} : p.vertices[0];
            PutFloat(out, normal.nx);
            PutFloat(out, normal.ny);
            PutFloat(out, normal.nz);
            for (const CVertex& v : p.vertices) {
                PutFloat(out, v.x);
                PutFloat(out, v.y);
                PutFloat(out, v.z);
                if (p.textured) {
                    PutFloat(out, v.u);
                    PutFloat(out, v.v);
                }
            }
            // The rest of a run of polygons without vertices: the same record again.
            const size_t length = out.size() - start;
            // A polygon with repeat n is written n times; a repeat of 1 or less writes it once.
            for (int32_t k = 1; k < p.repeat; ++k) out.append(out, start, length);
        }
    }
    return out;
}

int32_t WriteVxl(CScene& scene, const std::string& path)
{
    // Gives 1 when WriteWholeFile succeeds, 0 otherwise.
    return plat::WriteWholeFile(path, VxlBytes(scene)) ? 1 : 0;
}

}  // namespace tessaro
