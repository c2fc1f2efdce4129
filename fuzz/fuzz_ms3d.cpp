// libFuzzer target: library models (MilkShape 3D), read and drawn.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tessaro/scene/ms3d_model.h"

namespace {

// Takes every call and draws nothing.
class NullGl : public tessaro::SceneGl {
   public:
    // Each override leaves the call with no effect, so drawing runs through the model's own loops
    // without a GL context.
    void Enable(tessaro::GlCap) override {}
    void Disable(tessaro::GlCap) override {}
    void UseAlphaBlending() override {}
    void BindTexture(uint32_t) override {}
    void Color(float, float, float, float) override {}
    void Begin(tessaro::GlPrimitive) override {}
    void End() override {}
    void Normal(float, float, float) override {}
    void TexCoord(float, float) override {}
    void Vertex(float, float, float) override {}
    void PushMatrix() override {}
    void PopMatrix() override {}
    void Translate(float, float, float) override {}
    void Rotate(float, float, float, float) override {}
    // Writes zeros into all sixteen entries, so a caller that reads the modelview back gets
    // defined values rather than whatever its buffer held.
    void GetModelview(float m[16]) override
    {
        for (int i = 0; i < 16; ++i) m[i] = 0;
    }
    void LoadMatrix(const float[16]) override {}
    void PushAttribs(tessaro::GlAttribs) override {}
    void PopAttribs() override {}
    void PolygonModeLine() override {}
    void LineWidth(float) override {}
};

}  // namespace

// Parses the input bytes as a model and draws only what parses; a failed parse ends the run with
// nothing drawn.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tessaro::CMs3dModel model;
    if (model.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
        NullGl gl;
        // The sink is created per input and takes every draw call, so only parsing and the draw
        // walk are exercised.
        model.Draw(gl);
    }
    return 0;
}
