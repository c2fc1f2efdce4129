// The scene's drawing and texture seams over the OpenGL context that is current
// on this thread (fixed-function calls, mip-maps built with GLU).
//
// Polygons drawn one after the other with the same state (texture, switches) go
// to OpenGL as one array of triangles instead of one glBegin/glEnd each, which a
// software renderer draws many times faster. The pixels are those of the
// polygons: each polygon becomes the fan of triangles OpenGL makes of it, and in
// point and line modes only its own outline edges are flagged. Filled polygons
// share their vertices between their triangles (indexed drawing). Other
// primitives (boxes, lines, library models) go through immediate mode as they
// come. Between BeginFrame and EndFrame the drawing may be compiled into a
// display list: a camera-facing square then asks the list's owner to end the
// list there (the turn depends on the camera of each frame).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tessaro/scene/scene_gl.h"

namespace tessaro {

// The OpenGL names (GLenum) of the scene's switches and primitives.
uint32_t GlCapOf(GlCap cap);
uint32_t GlPrimitiveOf(GlPrimitive primitive);

// FaceCamera on the current model-view matrix of OpenGL.
void FaceCameraNow();

class OpenGlScene : public SceneGl {
   public:
    // The switches of the scene (bit per GlCap) and the bound texture.
    struct State {
        uint32_t caps = 0;
        uint32_t texture = 0;
        bool operator==(const State&) const = default;
    };
    // The context's switches and bound texture as they are now.
    static State CurrentState();

    // Takes the context's switches and bound texture as they are; polygonsFilled
    // false while polygons are drawn as points or lines.
    void BeginFrame(bool polygonsFilled);
    // Draws what is still batched and leaves OpenGL in the state asked for.
    void EndFrame();
    // Called at each FaceCamera while a display list is compiled (empty: the
    // turn is made at once).
    std::function<void()> onFaceCamera;

    void Enable(GlCap cap) override;
    void Disable(GlCap cap) override;
    void UseAlphaBlending() override;
    void BindTexture(uint32_t name) override;
    void Color(float r, float g, float b, float a) override;
    void Begin(GlPrimitive primitive) override;
    void End() override;
    void Normal(float x, float y, float z) override;
    void TexCoord(float s, float t) override;
    void Vertex(float x, float y, float z) override;
    void PushMatrix() override;
    void PopMatrix() override;
    void Translate(float x, float y, float z) override;
    void Rotate(float degrees, float x, float y, float z) override;
    void GetModelview(float matrix[16]) override;
    void LoadMatrix(const float matrix[16]) override;
    void FaceCamera() override;
    void PushAttribs(GlAttribs which) override;
    void PopAttribs() override;
    void PolygonModeLine() override;
    void LineWidth(float width) override;

    // Draw calls of batches made since BeginFrame (for benchmarks).
    int64_t drawCalls = 0;

   private:
    struct BatchVertex {
        float position[3];
        float normal[3];
        float tex[2];
        float colour[4];
    };
    struct Saved {
        GlAttribs which;
        State state;
        bool alphaBlendingSet;
        bool polygonsFilled;
    };

    void Flush();
    void Sync();  // the desired state into OpenGL (after a flush when it differs)
    void SetCap(GlCap cap, bool on);

    State desired_;
    State applied_;
    bool alphaBlendingSet_ = false;
    bool polygonsFilled_ = true;
    bool inPolygon_ = false;
    bool immediate_ = false;
    float colour_[4] = {1, 1, 1, 1};
    float normal_[3] = {0, 0, 1};
    float tex_[2] = {0, 0};
    size_t polygonStart_ = 0;  // first vertex of the polygon being built in batch_
    std::vector<BatchVertex> polygon_;
    std::vector<BatchVertex> batch_;
    std::vector<uint32_t> indices_;  // filled polygons: each polygon's vertices once
    std::vector<uint8_t> edges_;     // points and lines: the fans' vertices, flagged
    std::vector<Saved> saved_;
};

// The texture bound to GL_TEXTURE_2D gives fragments an alpha below 1
// somewhere (its pictures have an alpha channel). Without one, an opaque
// colour stays opaque, and blending and the alpha test change no pixel.
bool BoundTextureHasAlpha();

// Turns an OpenGL switch (a GLenum of glEnable) on or off.
void SetGlSwitch(uint32_t cap, bool on);

class OpenGlTextures : public TextureGl {
   public:
    uint32_t MakeTexture(const Picture& picture, TextureFiltering filtering) override;
    void DeleteTexture(uint32_t name) override;
};

}  // namespace tessaro
