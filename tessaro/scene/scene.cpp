/*
 * Holds the scene's model-level logic. Adopt replaces the scene with parsed ModelContents and
 * loads its custom textures into the custom slot. It then runs the name rules on each polygon,
 * which hide markers and place library models, and finally computes the scene box and each group's
 * box. Library placements live in flat pools indexed by model number times 100 plus the placement
 * count, and each model is loaded at its first placement. Free helpers give billboard sizes,
 * horizontal angles and whether a polygon is transparent.
 */
#include "tessaro/scene/scene.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/texture_table.h"

namespace tessaro {
namespace {

constexpr double kDegreesPerRadian = 57.29577957855229;

// The value of an optional sign and the leading digits of chars (0 when none).
int32_t LeadingNumber(std::string_view chars)
{
    size_t i = 0;
    bool negative = false;
    // The sign is read only at the start: "-12x" gives -12, "x12" gives 0, and a lone "+" gives 0.
    if (i < chars.size() && (chars[i] == '-' || chars[i] == '+')) negative = chars[i++] == '-';
    int32_t value = 0;
    // Callers pass at most three characters, so the value stays below 1000.
    for (; i < chars.size() && chars[i] >= '0' && chars[i] <= '9'; ++i) value = value * 10 + (chars[i] - '0');
    return negative ? -value : value;
}

// Up to n characters of name from position start (fewer when the name is shorter).
std::string_view Chars(std::string_view name, size_t start, size_t n)
{
    // A start past the end gives an empty view instead of letting substr throw.
    return start >= name.size() ? std::string_view() : name.substr(start, n);
}

void SetBox(CBoundingBox& box, const float lo[3], const float hi[3], float centreY)
{
    // Corner order: the low-z face runs (lo,lo), (lo,hi), (hi,hi), (hi,lo) in x and y, then the
    // high-z face runs (hi,lo), (lo,lo), (lo,hi), (hi,hi).
    const float xs[8] = {lo[0], lo[0], hi[0], hi[0], hi[0], lo[0], lo[0], hi[0]};
    const float ys[8] = {lo[1], hi[1], hi[1], lo[1], lo[1], lo[1], hi[1], hi[1]};
    const float zs[8] = {lo[2], lo[2], lo[2], lo[2], hi[2], hi[2], hi[2], hi[2]};
    for (int i = 0; i < 8; ++i) {
        box.corners[i] = CVertex{};
        box.corners[i].x = xs[i];
        box.corners[i].y = ys[i];
        box.corners[i].z = zs[i];
    }
    box.centre = CVertex{};
    box.centre.x = (lo[0] + hi[0]) / 2;
    // centreY comes from the caller: group boxes pass the middle of their height, the scene box
    // passes 0.
    box.centre.y = centreY;
    box.centre.z = (lo[2] + hi[2]) / 2;
    box.height = hi[1] - lo[1];
    box.width = hi[0] - lo[0];
    box.depth = hi[2] - lo[2];
    box.largestExtent = std::max({box.height, box.width, box.depth});
}

// Minima and maxima over the vertices of the groups; false when there is none.
bool Extremes(const CPolygonGroup* first, const CPolygonGroup* last, float lo[3], float hi[3])
{
    bool any = false;
    for (const CPolygonGroup* g = first; g != last; ++g) {
        for (const CPolygon& polygon : g->polygons) {
            for (const CVertex& v : polygon.vertices) {
                const float p[3] = {v.x, v.y, v.z};
                for (int a = 0; a < 3; ++a) {
                    // The first vertex seeds lo and hi on every axis; later vertices only widen
                    // them.
                    if (!any || p[a] < lo[a]) lo[a] = p[a];
                    if (!any || p[a] > hi[a]) hi[a] = p[a];
                }
                any = true;
            }
        }
    }
    if (!any) {
        // With no vertex every extreme is 0, which gives a zero-sized box at the origin.
        for (int a = 0; a < 3; ++a) lo[a] = hi[a] = 0;
    }
    return any;
}

}  // namespace

float HorizontalAngle(const CVertex& from, const CVertex& to)
{
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    // The angle is atan2(dx, dz), so a step along +z gives 0 and a step along +x gives pi/2; a
    // point straight above another gives 0.
    if (dx == 0 && dz == 0) return 0;
    return std::atan2(dx, dz);
}

void SetBillboardHalfWidth(CPolygon& polygon)
{
    const std::span<const CVertex> v = polygon.vertices;
    if (v.size() < 2) return;
    const float dx = v[1].x - v[0].x, dy = v[1].y - v[0].y, dz = v[1].z - v[0].z;
    // Half the distance between the first two vertices: vertices 3 units apart give a halfWidth of
    // 1.5.
    polygon.halfWidth = 0.5f * std::sqrt(dx * dx + dy * dy + dz * dz);
}

void SetBillboardTexCoords(CPolygon& polygon)
{
    static const float kCorners[4][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    // Up to four vertices take the texture's corners in turn; any beyond the fourth keep their
    // coordinates.
    for (size_t i = 0; i < polygon.vertices.size() && i < 4; ++i) {
        polygon.vertices[i].u = kCorners[i][0];
        polygon.vertices[i].v = kCorners[i][1];
    }
}

float VectorLength(const CVertex& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

int32_t IsTransparentPolygon(const CPolygon& polygon)
{
    // Any opacity under 1 counts as transparent whatever the texture; otherwise only the listed
    // texture ids do.
    if (polygon.opacity < 1.0f) return 1;
    switch (polygon.textureId) {
        case 1002:
        case 1005:
        case 1013:
        case 1014:
        case 1015:
        case 1031:
        case 1105:
            return 1;
        default:
            return 0;
    }
}

// Each library model owns 100 entries in the placement pools; PlaceLibraryModel writes entries
// b*100 + 1 and up.
CScene::CScene()
    : libraryPaths(kLibraryModels),
      libraryModels(kLibraryModels),
      placementAngles(kLibraryModels * 100),
      placementPositions(kLibraryModels * 100)
{
}

void CScene::MarkChanged()
{
    // The counter is atomic and shared by every scene, so no two calls on any thread get the same
    // stamp.
    static std::atomic<uint64_t> stamps{0};
    changeStamp_ = ++stamps;
}

void CScene::Clear()
{
    MarkChanged();
    // Zeroed counts make the next placement of each library model load it again.
    std::fill(std::begin(placementCounts), std::end(placementCounts), 0);
    groups.clear();
    groups.shrink_to_fit();
    directionMarkerCount = 0;
    pointMarkerCount = 0;
    customTextureLoaded = 0;
}

void CScene::Adopt(ModelContents&& contents)
{
    Clear();
    groups = std::move(contents.groups);
    polygonCount = contents.polygonCount;
    vertexTotal = contents.vertexTotal;
    groupCount = static_cast<int32_t>(groups.size());
    version = contents.version;
    modelKind = contents.modelKind;
    if (modelKind == 0) {  // only text models declare these
        textureCount = contents.textureCount;
        scale = contents.scale;
    }
    drawnCount = 0;

    LoadCustomTextures(contents);
    if (contents.nameRules != NameRules::None) {
        // Model texture slots restart from kFirstModelTextureSlot for each model that uses name
        // rules, so the library models it places reuse them.
        gSceneEnv.nextModelTextureSlot = kFirstModelTextureSlot;
        for (CPolygonGroup& group : groups) {
            for (CPolygon& polygon : group.polygons) ApplyNameRules(polygon, contents.nameRules);
        }
    }
    // ComputeGroupBox also sets gSceneEnv.groundHeight on every call, so after the loop that value
    // comes from the last group.
    ComputeSceneBox();
    for (CPolygonGroup& group : groups) ComputeGroupBox(group);
}

void CScene::LoadCustomTextures(const ModelContents& contents)
{
    int32_t& name = gTextureTable.names[kCustomTextureSlot];
    std::string& path = gTextureTable.paths[kCustomTextureSlot];
    for (const CustomTextureLoad& load : contents.customTextures.InOrder()) {
        path = load.path.substr(0, kTexturePathMax);
        // customTextureLoaded is set by any load that asks for the fallback, whether or not the
        // load succeeds.
        if (load.withFallback) customTextureLoaded = 1;
        // A load that succeeds, or one without fallback, is done; a failed fallback load is tried
        // once more by file name in the program's folder.
        if (LoadTexture(name, path) || !load.withFallback) continue;
        // Not found where the model says: the picture of that name in the program's own folder.
        const size_t cut = path.find_last_of("\\/");
        // Only the part after the last backslash or slash is kept: C:\maps\brick.bmp gives
        // brick.bmp.
        const std::string file = cut == std::string::npos ? path : path.substr(cut + 1);
        path = (gSceneEnv.programFolder + "\\TALV\\IMAGES\\" + file).substr(0, kTexturePathMax);
        LoadTexture(name, path);
    }
    // The later path replaces the slot's recorded path without loading its picture.
    if (!contents.laterCustomTexturePath.empty())
        path = contents.laterCustomTexturePath.substr(0, kTexturePathMax);
}

void CScene::ApplyNameRules(CPolygon& polygon, NameRules rules)
{
    const std::string_view name = polygon.entityName;
    const std::string_view first4 = Chars(name, 0, 4);
    if (rules == NameRules::TextV4) {
        // Text models place a library model for "3D" followed by a number above 0, or for exactly
        // "3D00"; the two characters go into the file name, so "3D07" loads 0007.ms3d from the
        // library folder.
        if (Chars(name, 0, 2) != "3D") return;
        const std::string_view digits = Chars(name, 2, 2);
        if (LeadingNumber(digits) > 0 || first4 == "3D00") {
            const int32_t b = LeadingNumber(digits);
            PlaceLibraryModel(
                polygon, b, gSceneEnv.programFolder + "\\data\\library\\00" + std::string(digits) + ".ms3d");
        }
        return;
    }
    const std::span<const CVertex> v = polygon.vertices;
    // "-PVU" hides the polygon and records its first two vertices as a direction marker, "PVU-"
    // records its first vertex as a point marker, and "P-VU" only hides it; markers beyond
    // kMaxMarkers are dropped, but their polygons are still hidden.
    if (first4 == "-PVU") {
        polygon.visible = 0;
        if (v.size() >= 2 && directionMarkerCount < kMaxMarkers) {
            directionMarkers[directionMarkerCount++] = {v[0], v[1]};
        }
    } else if (first4 == "PVU-") {
        polygon.visible = 0;
        if (!v.empty() && pointMarkerCount < kMaxMarkers) pointMarkers[pointMarkerCount++] = v[0];
    } else if (first4 == "P-VU") {
        polygon.visible = 0;
    } else if (Chars(name, 0, 3) == "3DF") {
        // an ordinary polygon
    } else if (Chars(name, 0, 2) == "3D") {
        // A non-digit such as "3DAB" reads as 0 and places library model 0, while "3D-5" reads as
        // -5 and places nothing.
        const int32_t b = LeadingNumber(Chars(name, 2, 2));
        if (b >= 0) PlaceLibraryModel(polygon, b, LibraryModelPath(b));
    } else if (!name.empty() && static_cast<unsigned char>(name[0]) == 0xA4) {
        const int32_t b = LeadingNumber(Chars(name, 1, 3));
        if (b >= 0) PlaceLibraryModel(polygon, b, LibraryModelPath(b));
    }
}

void CScene::PlaceLibraryModel(CPolygon& polygon, int32_t b, const std::string& path)
{
    // The polygon is flagged as a placeholder before any check, so a refused placement still marks
    // it.
    polygon.placeholder = 1;
    if (b < 0 || b >= kLibraryModels || polygon.vertices.empty()) return;
    int32_t& count = placementCounts[b];
    if (count >= kPlacementsPerModel) return;  // the pool keeps 99 placements a model
    if (count == 0) {
        libraryPaths[static_cast<size_t>(b)] = path;
        // A model is loaded only at its first placement; if that load fails the count stays 0, so
        // the next placement tries again.
        if (!libraryModels[static_cast<size_t>(b)].Load(path)) return;
    }
    const int32_t n = ++count;
    // Placement n of model b goes to entry b*100 + n: the third placement of model 12 lands in
    // entry 1203.
    const size_t entry = static_cast<size_t>(b) * 100 + static_cast<size_t>(n);
    const CVertex& from = polygon.vertices[0];
    placementPositions[entry] = from;
    const CVertex& to = polygon.vertices.size() > 1 ? polygon.vertices[1] : from;
    // In degrees, from the first vertex toward the second; a one-vertex polygon faces angle 0.
    placementAngles[entry] = static_cast<float>(HorizontalAngle(from, to) * kDegreesPerRadian);
}

void CScene::ComputeGroupBox(CPolygonGroup& group)
{
    float lo[3], hi[3];
    const bool any = Extremes(&group, &group + 1, lo, hi);
    SetBox(group.box, lo, hi, (lo[1] + hi[1]) / 2);
    // Models before version 4 take the bottom of the group as the ground height; later versions,
    // and empty groups, take 0.
    gSceneEnv.groundHeight = any && version < 4 ? lo[1] : 0;
}

void CScene::ComputeSceneBox()
{
    float lo[3], hi[3];
    Extremes(groups.data(), groups.data() + groups.size(), lo, hi);
    for (int a = 0; a < 3; ++a) {
        // Each side is widened by 0.01, so even an empty scene has a box 0.02 across.
        lo[a] -= 0.01f;
        hi[a] += 0.01f;
    }
    SetBox(box, lo, hi, 0);
}

bool CScene::DrawsTransparentPass() const
{
    // A transparent pass is drawn from version 5 on, and for text models of version 4.
    return version >= 5 || (modelKind == 0 && version == 4);
}

}  // namespace tessaro
