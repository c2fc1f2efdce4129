// The seams between the scene code and OpenGL. The scene draws through SceneGl
// (immediate-mode calls) and makes textures through TextureGl, so that reading
// and laying out models needs no OpenGL and tests can record what is drawn.
// gl/ holds the implementations over a current OpenGL context.
#pragma once

#include <cstdint>
#include <vector>

namespace tessaro {

enum class GlCap { Texture2D, Blend, AlphaTest, Lighting };
enum class GlPrimitive { Lines, Triangles, Quads, Polygon };
enum class GlAttribs { All, LineAndLighting };

class SceneGl {
   public:
    virtual ~SceneGl() = default;
    virtual void Enable(GlCap cap) = 0;
    virtual void Disable(GlCap cap) = 0;
    // glAlphaFunc(GL_NOTEQUAL, 0) and glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA).
    virtual void UseAlphaBlending() = 0;
    virtual void BindTexture(uint32_t name) = 0;
    virtual void Color(float r, float g, float b, float a) = 0;
    virtual void Begin(GlPrimitive primitive) = 0;
    virtual void End() = 0;
    virtual void Normal(float x, float y, float z) = 0;
    virtual void TexCoord(float s, float t) = 0;
    virtual void Vertex(float x, float y, float z) = 0;
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    virtual void Translate(float x, float y, float z) = 0;
    virtual void Rotate(float degrees, float x, float y, float z) = 0;
    virtual void GetModelview(float matrix[16]) = 0;
    virtual void LoadMatrix(const float matrix[16]) = 0;
    // Turns the model-view matrix about the vertical only: its first and third
    // columns become (1, 0, 0) and (0, 0, 1), so what follows faces the camera.
    // Through GetModelview and LoadMatrix unless an implementation knows better.
    virtual void FaceCamera();
    virtual void PushAttribs(GlAttribs which) = 0;
    virtual void PopAttribs() = 0;
    virtual void PolygonModeLine() = 0;  // both faces
    virtual void LineWidth(float width) = 0;
};

// The model-view matrix turned about the vertical only, as FaceCamera sets it.
void KeepVerticalTurn(float matrix[16]);

// A picture for a texture: 8-bit channels (3 red-green-blue, 4 with alpha),
// rows bottom-up as OpenGL takes them.
struct Picture {
    int32_t channels = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
};

// How a texture is sampled: mip-mapped trilinear with repeat, or linear with its
// edges clamped (the pictures of the imaging layer).
enum class TextureFiltering { Trilinear, LinearClamped };

class TextureGl {
   public:
    virtual ~TextureGl() = default;
    // Makes a mip-mapped texture of the picture; its name, or 0 when none was made.
    virtual uint32_t MakeTexture(const Picture& picture, TextureFiltering filtering) = 0;
    virtual void DeleteTexture(uint32_t name) = 0;
};

}  // namespace tessaro
