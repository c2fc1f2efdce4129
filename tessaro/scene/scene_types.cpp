// The vertex pool of a polygon group: every polygon's vertices are a stretch
// of one array, which moves as a whole and takes its stretches with it.
#include "tessaro/scene/scene_types.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>

namespace tessaro {
namespace {

// Whether the stretch lies in the pool (an empty stretch lies nowhere).
bool InPool(std::span<const CVertex> stretch, const std::vector<CVertex>& pool)
{
    if (stretch.empty()) return false;
    const std::less<const CVertex*> before;
    return !before(stretch.data(), pool.data()) && before(stretch.data(), pool.data() + pool.size());
}

// The stretch of `to` that sits where stretch sits in `from`.
std::span<CVertex> Follow(std::span<CVertex> stretch, const std::vector<CVertex>& from,
                          std::vector<CVertex>& to)
{
    return {to.data() + (stretch.data() - from.data()), stretch.size()};
}

bool SameBits(float a, float b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Whether b, a polygon without vertices, is one more of a's run.
bool ExtendsRun(const CPolygon& a, const CPolygon& b)
{
    return a.vertices.empty() && b.vertices.empty() && a.repeat < std::numeric_limits<int32_t>::max() &&
           SameBits(a.red, b.red) && SameBits(a.green, b.green) && SameBits(a.blue, b.blue) &&
           SameBits(a.opacity, b.opacity) && a.visible == b.visible && a.placeholder == b.placeholder &&
           a.textured == b.textured && a.textureId == b.textureId && a.entityName == b.entityName.View() &&
           SameBits(a.halfWidth, b.halfWidth) && SameBits(a.centre.x, b.centre.x) &&
           SameBits(a.centre.y, b.centre.y) && SameBits(a.centre.z, b.centre.z);
}

}  // namespace

void AppendPolygon(std::vector<CPolygon>& polygons, CPolygon&& polygon, size_t expected)
{
    if (!polygons.empty() && ExtendsRun(polygons.back(), polygon)) {
        polygons.back().repeat += polygon.repeat;
        return;
    }
    if (polygons.size() == polygons.capacity()) {
        // Doubling, but never beyond what the file claims: a head that claims
        // more than follows costs only what does follow.
        const size_t doubled = std::max<size_t>(2 * polygons.capacity(), 16);
        polygons.reserve(std::max(polygons.size() + 1, std::min(doubled, expected)));
    }
    polygons.push_back(std::move(polygon));
}

int32_t CPolygonGroup::PolygonCount() const
{
    int64_t count = 0;
    for (const CPolygon& polygon : polygons) count += polygon.repeat;
    return static_cast<int32_t>(std::min<int64_t>(count, std::numeric_limits<int32_t>::max()));
}

void CPolygonGroup::AddPolygon(CPolygon&& polygon, size_t expected)
{
    AppendPolygon(polygons, std::move(polygon), expected);
}

CPolygonGroup::CPolygonGroup(const CPolygonGroup& other)
    : name(other.name), box(other.box), polygons(other.polygons), vertexPool(other.vertexPool)
{
    std::copy(std::begin(other.extra), std::end(other.extra), extra);
    for (CPolygon& polygon : polygons) {
        if (InPool(polygon.vertices, other.vertexPool))
            polygon.vertices = Follow(polygon.vertices, other.vertexPool, vertexPool);
    }
}

CPolygonGroup& CPolygonGroup::operator=(const CPolygonGroup& other)
{
    if (this != &other) *this = CPolygonGroup(other);
    return *this;
}

void CPolygonGroup::MovePool(size_t capacity, CPolygon* polygon)
{
    std::vector<CVertex> moved;
    moved.reserve(capacity);
    moved.assign(vertexPool.begin(), vertexPool.end());
    for (CPolygon& p : polygons) {
        if (InPool(p.vertices, vertexPool)) p.vertices = Follow(p.vertices, vertexPool, moved);
    }
    if (polygon && InPool(polygon->vertices, vertexPool))
        polygon->vertices = Follow(polygon->vertices, vertexPool, moved);
    vertexPool.swap(moved);
}

void CPolygonGroup::ReserveVertices(size_t count)
{
    if (count > vertexPool.capacity()) MovePool(count, nullptr);
}

void CPolygonGroup::AppendVertices(CPolygon& polygon, size_t count, const CVertex& fill)
{
    const std::span<CVertex> kept = polygon.vertices;
    const bool atEnd =
        InPool(kept, vertexPool) && kept.data() + kept.size() == vertexPool.data() + vertexPool.size();
    // A stretch that is not the pool's last is copied to the end first.
    const size_t needed = vertexPool.size() + count + (atEnd ? 0 : kept.size());
    if (needed > vertexPool.capacity()) {
        // The polygon may be one of polygons, or not yet: it follows the pool
        // once either way.
        const std::less<const CPolygon*> before;
        const bool listed = !polygons.empty() && !before(&polygon, polygons.data()) &&
                            before(&polygon, polygons.data() + polygons.size());
        MovePool(std::max(needed, 2 * vertexPool.capacity()), listed ? nullptr : &polygon);
    }
    size_t first = vertexPool.size();
    if (atEnd) {
        first = FirstVertexOf(polygon);
    } else if (InPool(polygon.vertices, vertexPool)) {
        const size_t from = FirstVertexOf(polygon);
        for (size_t i = 0; i < kept.size(); ++i) vertexPool.push_back(vertexPool[from + i]);
    } else {
        vertexPool.insert(vertexPool.end(), polygon.vertices.begin(), polygon.vertices.end());
    }
    vertexPool.insert(vertexPool.end(), count, fill);
    polygon.vertices = {vertexPool.data() + first, vertexPool.size() - first};
}

void CPolygonGroup::AppendVertices(CPolygon& polygon, std::initializer_list<CVertex> vertices)
{
    const size_t start = polygon.vertices.size();
    AppendVertices(polygon, vertices.size(), CVertex{});
    std::copy(vertices.begin(), vertices.end(),
              polygon.vertices.begin() + static_cast<std::ptrdiff_t>(start));
}

}  // namespace tessaro
