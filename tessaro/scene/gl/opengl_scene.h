// The scene's drawing and texture seams over the OpenGL context that is current
// on this thread (fixed-function calls, mip-maps built with GLU).
#pragma once

#include <cstdint>

#include "tessaro/scene/scene_gl.h"

namespace tessaro {

// The OpenGL names (GLenum) of the scene's switches and primitives.
uint32_t GlCapOf(GlCap cap);
uint32_t GlPrimitiveOf(GlPrimitive primitive);

class OpenGlScene : public SceneGl {
   public:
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
    void PushAttribs(GlAttribs which) override;
    void PopAttribs() override;
    void PolygonModeLine() override;
    void LineWidth(float width) override;
};

class OpenGlTextures : public TextureGl {
   public:
    uint32_t MakeTexture(const Picture& picture, TextureFiltering filtering) override;
    void DeleteTexture(uint32_t name) override;
};

}  // namespace tessaro
