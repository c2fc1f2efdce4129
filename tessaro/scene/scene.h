// The one 3D model on show: polygon groups, the library models placed by its
// placeholder polygons, its viewpoint markers and its boxes. The file readers
// (vxl_file.h, vtx_file.h) fill it; the view draws it through SceneGl.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tessaro/scene/model_contents.h"
#include "tessaro/scene/ms3d_model.h"
#include "tessaro/scene/scene_gl.h"
#include "tessaro/scene/scene_types.h"

namespace tessaro {

constexpr int32_t kLibraryModels = 1000;
constexpr int32_t kPlacementsPerModel = 99;
constexpr int32_t kMaxMarkers = 100;

// Display modes of the view.
constexpr int32_t kDisplayPoints = 1;
constexpr int32_t kDisplayWireFrame = 2;
constexpr int32_t kDisplayFilled = 3;
constexpr int32_t kDisplayTextured = 4;

struct DirectionMarker {
    CVertex from;
    CVertex to;
};

// atan2(to.x - from.x, to.z - from.z) in radians; 0 when both differences are 0.
float HorizontalAngle(const CVertex& from, const CVertex& to);
float VectorLength(const CVertex& v);

// 1 for a polygon drawn in the transparent pass: opacity below 1, or one of the
// texture ids of transparent pictures (the id alone decides).
int32_t IsTransparentPolygon(const CPolygon& polygon);

// How DrawPolygon draws a polygon: the TextureTable slot of its texture (-1
// none), whether 2D texturing is on with that slot's texture bound, and the
// colour it is given.
struct PolygonLook {
    int32_t textureSlot = -1;
    bool textured = false;
    float colour[4] = {0, 0, 0, 0};
};

// Whether DrawPolygon draws the polygon as a camera-facing square in displayMode
// (a "BILLBOARD" polygon of four vertices or more, textured display only).
bool IsDrawnBillboard(const CPolygon& polygon, int32_t displayMode);

class CScene {
   public:
    CScene();
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;

    // Empties the model: no groups, placement counts and markers 0, custom texture
    // not loaded. Library models stay loaded.
    void Clear();
    // Puts a model read from a file on show (Clear first): custom textures,
    // library placements and markers by its name rules, then the boxes.
    void Adopt(ModelContents&& contents);

    bool HasModel() const { return !groups.empty(); }

    // A number that changes whenever the model changes (a new model, Clear, or
    // MarkChanged after an edit of its polygons): a picture prepared from the
    // model is stale once it differs. Unique across scenes.
    uint64_t ChangeStamp() const { return changeStamp_; }
    void MarkChanged();

    void ComputeSceneBox();
    void ComputeGroupBox(CPolygonGroup& group);

    // Draws the model (display mode of the view); empty groups are skipped. 1.
    int32_t DrawModel(SceneGl& gl, int32_t displayMode);
    // What DrawModel draws, in its order: step(polygon, its group) for each
    // polygon it draws, and step(nullptr, nullptr) where it draws the placed
    // library models.
    void ForEachDrawStep(const std::function<void(const CPolygon*, const CPolygonGroup*)>& step) const;
    void DrawLibraryModels(SceneGl& gl) const;
    bool HasPlacements() const;
    // The texture and colour DrawPolygon gives the polygon (texturing flag of now).
    PolygonLook LookOf(const CPolygon& polygon) const;
    // 0 for a "BILLBOARD" polygon outside display mode 4 or with fewer than four
    // vertices (not drawn), else 1.
    int32_t DrawPolygon(SceneGl& gl, const CPolygon& polygon, int32_t displayMode) const;
    void DrawBoundingBoxes(SceneGl& gl) const;
    void DrawEdges(SceneGl& gl) const;
    void DrawNormals(SceneGl& gl) const;

    // Whether the transparent pass is drawn, and with the polygons' opacity.
    bool DrawsTransparentPass() const;

    CBoundingBox box;
    float scale = 0;
    std::vector<CPolygonGroup> groups;
    int32_t polygonCount = 0;
    int32_t vertexTotal = 0;
    int32_t groupCount = 0;
    int32_t version = 0;
    int32_t modelKind = 0;
    int32_t textureCount = 0;
    int32_t drawnCount = 0;

    int32_t placementCounts[kLibraryModels] = {};
    std::vector<std::string> libraryPaths;
    std::vector<CMs3dModel> libraryModels;
    // Entry b x 100 + n holds placement n (1 to 99) of library model b.
    std::vector<float> placementAngles;
    std::vector<CVertex> placementPositions;

    int32_t directionMarkerCount = 0;
    DirectionMarker directionMarkers[kMaxMarkers];
    int32_t pointMarkerCount = 0;
    CVertex pointMarkers[kMaxMarkers];

    int32_t customTextureLoaded = 0;

   private:
    uint64_t changeStamp_ = 0;

    void ApplyNameRules(CPolygon& polygon, NameRules rules);
    void PlaceLibraryModel(CPolygon& polygon, int32_t b, const std::string& path);
    void LoadCustomTextures(const ModelContents& contents);
};

}  // namespace tessaro
