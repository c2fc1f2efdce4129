// The records of a Tessaro scene: vertices, boxes, flat polygons and the groups
// that hold them. All coordinates are viewer coordinates (right-handed, y up).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "tessaro/scene/entity_name.h"

namespace tessaro {

// A vertex with its normal and texture coordinates; also serves as a plain point.
struct CVertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float u = 0, v = 0;

    void Copy(const CVertex& other) { *this = other; }
};

// A plain 3D point where a full vertex would only carry zeros along.
struct CPoint3 {
    float x = 0, y = 0, z = 0;
};

// An axis-aligned box. Corners in this order: (min x, min y, min z), (min x, max y,
// min z), (max x, max y, min z), (max x, min y, min z), (max x, min y, max z),
// (min x, min y, max z), (min x, max y, max z), (max x, max y, max z).
struct CBoundingBox {
    CVertex corners[8];
    CVertex centre;
    float height = 0;
    float width = 0;
    float depth = 0;
    float largestExtent = 0;
};

// The longest entity name a polygon keeps; the binary files of version 5 store 9.
constexpr size_t kEntityNameMax = 99;
constexpr size_t kVxlNameBytes = 9;

// One flat face. Its vertices are a stretch of its group's vertex pool (given
// by CPolygonGroup::AppendVertices): a copy of a polygon shares them. A model
// holds hundreds of thousands of these, so the record stays small (80 bytes).
// A polygon without vertices draws nothing but still counts (the group's
// polygon count, the drawn count, its entity name, a saved file): a run of
// identical ones is kept as one record that stands for all of them.
struct CPolygon {
    float red = 0, green = 0, blue = 0;
    float opacity = 0;
    int16_t visible = 1;
    int16_t placeholder = 0;
    int32_t repeat = 1;           // the polygons the record stands for: more than 1 only without vertices
    std::span<CVertex> vertices;  // in drawing order; each carries the polygon's normal
    int32_t textured = 0;
    int32_t textureId = 0;
    EntityName entityName;  // bytes of the model's code page, at most kEntityNameMax
    float halfWidth = 0;    // half the side of a camera-facing square
    CPoint3 centre;         // middle of a camera-facing square

    int32_t VertexCount() const { return static_cast<int32_t>(vertices.size()); }
};
static_assert(sizeof(CPolygon) <= 80, "a polygon record grows every large model by its size");

struct CPolygonGroup {
    std::string name;  // "groupe principal" unless the file names its groups
    int32_t extra[2] = {0, 0};
    CBoundingBox box;
    std::vector<CPolygon> polygons;
    // The vertices of all its polygons, each polygon's in one stretch: one
    // block for the group instead of one a polygon, and the array the prepared
    // model draws from.
    std::vector<CVertex> vertexPool;

    CPolygonGroup() = default;
    // A copy's polygons have their stretches in the copy's own pool.
    CPolygonGroup(const CPolygonGroup& other);
    CPolygonGroup& operator=(const CPolygonGroup& other);
    CPolygonGroup(CPolygonGroup&&) noexcept = default;
    CPolygonGroup& operator=(CPolygonGroup&&) noexcept = default;

    // The polygons of the group, each record counted as the run it stands for.
    int32_t PolygonCount() const;
    // Appends a polygon read from a file (its vertices already appended to the
    // pool): one without vertices that is the same as the last record, also
    // without vertices, lengthens that record's run instead. The array grows as
    // polygons come, never beyond expected records (the count the file claims).
    void AddPolygon(CPolygon&& polygon, size_t expected);

    // Appends vertices to the pool as the end of polygon's (one of polygons, or
    // one about to join them); vertices it has elsewhere than at the pool's end
    // are copied there first. When the pool moves, every stretch follows it.
    void AppendVertices(CPolygon& polygon, size_t count, const CVertex& fill);
    void AppendVertices(CPolygon& polygon, std::initializer_list<CVertex> vertices);
    // Room in the pool for count vertices in all, so that it need not move.
    void ReserveVertices(size_t count);
    // The index in the pool of the polygon's first vertex.
    size_t FirstVertexOf(const CPolygon& polygon) const
    {
        return polygon.vertices.empty() ? 0
                                        : static_cast<size_t>(polygon.vertices.data() - vertexPool.data());
    }

   private:
    // Moves the pool into room for capacity vertices; polygon's stretch
    // follows too when it is not one of polygons.
    void MovePool(size_t capacity, CPolygon* polygon);
};

// Adds polygon to the end of polygons as CPolygonGroup::AddPolygon does.
void AppendPolygon(std::vector<CPolygon>& polygons, CPolygon&& polygon, size_t expected);

// A camera-facing square: half the distance between its first two vertices (0
// with fewer), and its own texture corners (1, 1), (0, 1), (0, 0), (1, 0) on the
// vertices it has of the first four.
void SetBillboardHalfWidth(CPolygon& polygon);
void SetBillboardTexCoords(CPolygon& polygon);

inline constexpr const char* kMainGroupName = "groupe principal";
inline constexpr const char* kBillboardName = "BILLBOARD";

}  // namespace tessaro
