// Drawing the scene and its overlays through the SceneGl seam.
#include "tessaro/scene/scene.h"

#include <algorithm>
#include <iterator>

#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/texture_table.h"

namespace tessaro {
namespace {

bool IsBillboard(const CPolygon& polygon)
{
    return polygon.entityName == kBillboardName;
}

// Slots whose texture is tinted by the polygon's colour rather than white: 1 and 12 to 14 always,
// plus 6 below version 5 or 36 from version 5.
bool TintedSlot(int32_t slot, int32_t version)
{
    if (slot == 1 || slot == 12 || slot == 13 || slot == 14) return true;
    return version < 5 ? slot == 6 : slot == 36;
}

void DrawBox(SceneGl& gl, const CBoundingBox& box)
{
    // Each row is one face by index into CBoundingBox::corners; e.g. {0, 1, 2, 3} are the four
    // min-z corners and {4, 5, 6, 7} the four max-z ones.
    static const int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 3, 4, 5},
                                     {1, 6, 7, 2}, {0, 5, 6, 1}, {3, 2, 7, 4}};
    // PopAttribs at the end undoes all of this, so the caller's blend, lighting, polygon mode and
    // width survive.
    gl.PushAttribs(GlAttribs::All);
    gl.Enable(GlCap::Blend);
    gl.Enable(GlCap::AlphaTest);
    gl.Disable(GlCap::Lighting);
    gl.Color(1, 1, 1, 1);
    gl.PolygonModeLine();
    gl.LineWidth(1.3f);
    gl.Begin(GlPrimitive::Quads);
    for (const auto& face : kFaces) {
        for (int corner : face)
            gl.Vertex(box.corners[corner].x, box.corners[corner].y, box.corners[corner].z);
    }
    gl.End();
    gl.Disable(GlCap::Blend);
    const CVertex& c = box.centre;
    gl.Begin(GlPrimitive::Lines);
    gl.Color(1, 0, 0, 1);
    gl.Vertex(c.x, c.y, c.z);
    gl.Vertex(c.x + 5, c.y, c.z);
    gl.Color(0, 1, 0, 1);
    gl.Vertex(c.x, c.y, c.z);
    gl.Vertex(c.x, c.y + 5, c.z);
    gl.Color(0, 0, 1, 1);
    gl.Vertex(c.x, c.y, c.z);
    gl.Vertex(c.x, c.y, c.z + 5);
    gl.End();
    gl.PopAttribs();
}

}  // namespace

// Column-major: m[0..2] and m[8..10] are the first and third columns; the second column and the
// translation in m[12..14] are kept.
void KeepVerticalTurn(float m[16])
{
    m[0] = 1, m[1] = 0, m[2] = 0;
    m[8] = 0, m[9] = 0, m[10] = 1;
}

void SceneGl::FaceCamera()
{
    float m[16];
    GetModelview(m);
    KeepVerticalTurn(m);
    LoadMatrix(m);
}

void CScene::ForEachDrawStep(const std::function<void(const CPolygon*, const CPolygonGroup*)>& step) const
{
    auto pass = [&](int32_t transparent) {
        for (const CPolygonGroup& group : groups) {
            for (const CPolygon& polygon : group.polygons) {
                // Text models of version 4 draw only their id-1030 polygons in the
                // transparent pass: the one kind that format gives an opacity.
                const bool drawn = transparent == 0 || version >= 5 || polygon.textureId == 1030;
                // Invisible and placeholder polygons are never stepped, and each polygon goes only
                // to the pass of its own transparency.
                if (polygon.visible == 1 && polygon.placeholder == 0 &&
                    IsTransparentPolygon(polygon) == transparent && drawn)
                    step(&polygon, &group);
            }
        }
    };
    pass(0);
    // Library models are drawn between the passes, so transparent polygons come after them.
    step(nullptr, nullptr);
    // When this is false, polygons IsTransparentPolygon marks are skipped entirely rather than
    // drawn opaque.
    if (DrawsTransparentPass()) pass(1);
}

int32_t CScene::DrawModel(SceneGl& gl, int32_t displayMode)
{
    drawnCount = 0;
    ForEachDrawStep([&](const CPolygon* polygon, const CPolygonGroup*) {
        if (!polygon) {
            DrawLibraryModels(gl);
            return;
        }
        DrawPolygon(gl, *polygon, displayMode);
        // Counts the run, not the record: repeat 5 adds 5 even without vertices, and a billboard
        // DrawPolygon declines still counts.
        drawnCount += polygon->repeat;
    });
    return 1;
}

void CScene::DrawLibraryModels(SceneGl& gl) const
{
    for (int32_t b = 0; b < kLibraryModels; ++b) {
        for (int32_t n = 1; n <= placementCounts[b]; ++n) {
            // E.g. model 3, placement 2 reads entry 302; the arrays must reach that entry and
            // libraryModels must hold model b.
            const size_t entry = static_cast<size_t>(b) * 100 + static_cast<size_t>(n);
            const CVertex& at = placementPositions[entry];
            gl.PushMatrix();
            // Translate before Rotate, so each model turns about the vertical through its own
            // placement point, by placementAngles in degrees.
            gl.Translate(at.x, at.y, at.z);
            gl.Rotate(placementAngles[entry], 0, 1, 0);
            libraryModels[static_cast<size_t>(b)].Draw(gl);
            gl.PopMatrix();
        }
    }
}

bool CScene::HasPlacements() const
{
    return std::any_of(std::begin(placementCounts), std::end(placementCounts),
                       [](int32_t n) { return n > 0; });
}

PolygonLook CScene::LookOf(const CPolygon& polygon) const
{
    PolygonLook look;
    if (polygon.textured) {
        look.textureSlot = TextureSlotForId(polygon.textureId);
        look.textured = look.textureSlot >= 0 && gSceneEnv.texturingFlag == 4;
    }
    // Opacity applies only when the transparent pass is drawn; otherwise every polygon is fully
    // opaque.
    const float alpha = DrawsTransparentPass() ? polygon.opacity : 1.0f;
    // A found, untinted slot with texturing flag other than 3 is drawn white so the texture shows
    // its own colours; slot 12 keeps the polygon's colour.
    const bool plainTexture =
        look.textureSlot >= 0 && !TintedSlot(look.textureSlot, version) && gSceneEnv.texturingFlag != 3;
    look.colour[0] = plainTexture ? 1 : polygon.red;
    look.colour[1] = plainTexture ? 1 : polygon.green;
    look.colour[2] = plainTexture ? 1 : polygon.blue;
    look.colour[3] = alpha;
    return look;
}

bool IsDrawnBillboard(const CPolygon& polygon, int32_t displayMode)
{
    return IsBillboard(polygon) && displayMode == kDisplayTextured && polygon.vertices.size() >= 4;
}

int32_t CScene::DrawPolygon(SceneGl& gl, const CPolygon& polygon, int32_t displayMode) const
{
    gl.UseAlphaBlending();
    gl.Disable(GlCap::Texture2D);
    const PolygonLook look = LookOf(polygon);
    if (look.textured) {
        gl.Enable(GlCap::Texture2D);
        gl.BindTexture(static_cast<uint32_t>(std::max(0, gTextureTable.names[look.textureSlot])));
    }
    gl.Color(look.colour[0], look.colour[1], look.colour[2], look.colour[3]);
    gl.Enable(GlCap::AlphaTest);
    gl.Enable(GlCap::Blend);

    const std::span<const CVertex> v = polygon.vertices;
    int32_t result = 1;
    if (IsBillboard(polygon)) {
        if (!IsDrawnBillboard(polygon, displayMode)) {
            result = 0;
        } else {
            gl.PushMatrix();
            // Midpoint of vertices 0 and 2: (0, 0, 0) and (2, 2, 0) give (1, 1, 0); halfWidth 1
            // then spans -1 to 1.
            gl.Translate((v[0].x + v[2].x) / 2, (v[0].y + v[2].y) / 2, (v[0].z + v[2].z) / 2);
            gl.PushMatrix();
            gl.FaceCamera();
            const float w = polygon.halfWidth;
            const float corners[4][2] = {{-w, -w}, {w, -w}, {w, w}, {-w, w}};
            gl.Begin(GlPrimitive::Quads);
            for (int i = 0; i < 4; ++i) {
                // Normals and texture coordinates come from the first four vertices; only the
                // positions are replaced by the square's corners.
                gl.Normal(v[i].nx, v[i].ny, v[i].nz);
                gl.TexCoord(v[i].u, v[i].v);
                gl.Vertex(corners[i][0], corners[i][1], 0);
            }
            gl.End();
            gl.PopMatrix();
            gl.PopMatrix();
        }
    } else {
        gl.Begin(GlPrimitive::Polygon);
        for (const CVertex& p : v) {
            gl.Normal(p.nx, p.ny, p.nz);
            gl.TexCoord(p.u, p.v);
            gl.Vertex(p.x, p.y, p.z);
        }
        gl.End();
    }
    // Texture, blend and alpha test are turned off after every polygon, including a billboard that
    // was not drawn.
    gl.Disable(GlCap::Texture2D);
    gl.Disable(GlCap::Blend);
    gl.Disable(GlCap::AlphaTest);
    return result;
}

void CScene::DrawBoundingBoxes(SceneGl& gl) const
{
    for (const CPolygonGroup& group : groups) DrawBox(gl, group.box);
    DrawBox(gl, box);
}

void CScene::DrawEdges(SceneGl& gl) const
{
    gl.PushAttribs(GlAttribs::LineAndLighting);
    gl.Disable(GlCap::Lighting);
    gl.PolygonModeLine();
    gl.LineWidth(1.7f);
    gl.Color(1, 1, 1, 1);
    // Every polygon is outlined, including invisible and placeholder ones, and billboards by their
    // stored vertices rather than as squares.
    for (const CPolygonGroup& group : groups) {
        for (const CPolygon& polygon : group.polygons) {
            gl.Begin(GlPrimitive::Polygon);
            for (const CVertex& p : polygon.vertices) gl.Vertex(p.x, p.y, p.z);
            gl.End();
        }
    }
    gl.PopAttribs();
}

void CScene::DrawNormals(SceneGl& gl) const
{
    // No attributes are pushed, so white stays current afterwards; each line runs from the vertex
    // along its normal, as long as the normal.
    gl.Color(1, 1, 1, 1);
    for (const CPolygonGroup& group : groups) {
        for (const CPolygon& polygon : group.polygons) {
            for (const CVertex& p : polygon.vertices) {
                gl.Begin(GlPrimitive::Lines);
                gl.Vertex(p.x, p.y, p.z);
                gl.Vertex(p.x + p.nx, p.y + p.ny, p.z + p.nz);
                gl.End();
            }
        }
    }
}

}  // namespace tessaro
