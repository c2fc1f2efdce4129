// The model drawn from geometry prepared once: the polygons the scene draws,
// in its order, cut into runs of polygons drawn with the same state, one draw
// call a run. Filled polygons are drawn straight from their group's vertex
// pool (position, normal, texture coordinates) by index fans of 16 bits, each
// run within a window of 65,536 vertices of the pool; points and lines from
// arrays of their own, where each fan triangle flags its outline sides. The
// drawing is handed to the renderer in parts of so many triangles, so that a
// software renderer never holds a whole large model's triangles at once.
// Where the colour changes seldom along the order, each run carries its one
// colour; otherwise a colour array holds each vertex's colour, as floats, as
// the polygons give them. The runs are made again only when the model or what
// its picture depends on changes (the display mode, the texturing flag). They
// belong to no OpenGL context: the window and the off-screen pictures draw from
// the same runs. Camera-facing squares and the placed library models are drawn
// by the scene code at each frame in their place in the order (they turn or
// move with the camera), as are the rare polygons too large for a window.
#pragma once

#include <cstdint>
#include <vector>

#include "tessaro/scene/gl/opengl_scene.h"
#include "tessaro/scene/scene.h"

namespace tessaro {

class PreparedModel {
   public:
    // Draws the scene's model in displayMode, as CScene::DrawModel through gl
    // would, from the arrays (made first when the picture changed).
    void Draw(CScene& scene, int32_t displayMode, OpenGlScene& gl);
    // Frees the arrays; the next Draw makes them again.
    void Release();

    // Times the arrays were made so far (tests and benchmarks).
    int64_t preparations = 0;
    // The most changes of colour along the drawing order for which runs carry
    // their colour; beyond it the vertices carry theirs (each run is a draw
    // call, so many colours cost fewer calls this way).
    size_t colourChangeLimit = 1024;
    // Bytes the arrays hold.
    size_t Bytes() const;

   private:
    struct Key {
        const CScene* scene = nullptr;
        uint64_t sceneStamp = 0;
        int32_t displayMode = 0;
        int32_t texturingFlag = 0;
        bool operator==(const Key&) const = default;
    };
    struct LineVertex {
        float position[3];
        float normal[3];
        float tex[2];
    };
    struct Colour {
        float rgba[4];
        bool operator==(const Colour&) const = default;
    };
    enum class RunKind : uint8_t { Plain, Textured, ByScene, LibraryModels };
    // Polygons drawn alike. Plain and textured runs: indices [first, first +
    // count) of indices_ into the window of the vertex pool of group that
    // starts at vertex window (filled display), or vertices of lines_ (points
    // and lines, group -1); polygons the scene code draws: entries of byScene_.
    struct Run {
        RunKind kind = RunKind::Plain;
        bool blended = true;  // some colour's alpha is below 1: blending and the alpha test on
        int32_t textureSlot = -1;
        int32_t group = -1;
        size_t window = 0;
        Colour colour{};  // without colour arrays: the colour of all its polygons
        size_t first = 0;
        size_t count = 0;
    };

    void Prepare(CScene& scene, int32_t displayMode);
    void AddPolygon(const CPolygonGroup& group, int32_t groupIndex, const CPolygon& polygon,
                    const PolygonLook& look);
    // The last run when the polygon joins it, else a new one from first; a
    // filled polygon over vertices [base, base + n) of the pool joins only a
    // run whose window holds them (a new run's window starts at base).
    Run& RunFor(RunKind kind, int32_t textureSlot, bool blended, int32_t group, const Colour& colour,
                size_t first, size_t base = 0, size_t n = 0);
    void PointArrays(const CScene& scene, const Run& run) const;

    Key key_;
    bool filled_ = true;
    bool drawsPolygons_ = false;    // DrawModel draws some polygon
    bool endsWithPolygon_ = false;  // ... and ends with one, not the library models
    // The arrays could not be made (no memory): the model is drawn as it comes.
    bool unprepared_ = false;
    std::vector<Run> runs_;
    std::vector<uint16_t> indices_;  // filled display: each polygon's fan, from its run's window
    std::vector<LineVertex> lines_;  // points and lines: the corners of each fan triangle
    std::vector<uint8_t> edges_;     // ... and whether each corner starts one of the polygon's sides
    // With colour arrays, the colour of each vertex: of the pools one after the
    // other (group g's from colourStarts_[g]), or of lines_.
    bool colourArrays_ = false;
    std::vector<Colour> colours_;
    std::vector<size_t> colourStarts_;
    std::vector<const CPolygon*> byScene_;
};

}  // namespace tessaro
