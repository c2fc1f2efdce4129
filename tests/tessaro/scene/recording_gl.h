// A SceneGl and a TextureGl that record what the scene asks of OpenGL, for tests.
#pragma once

#include <string>
#include <vector>

#include "tessaro/scene/scene_gl.h"

namespace scenetest {

// One recorded call: its name and up to four float arguments. Arguments the call does not take
// stay 0, and enum and texture-name arguments are stored cast to float.
struct GlCall {
    std::string what;  // "begin", "vertex", "color", "bind", "enable", ...
    float a = 0, b = 0, c = 0, d = 0;
};

// Each override other than GetModelview appends a GlCall to calls, in call order, and never
// reaches OpenGL. LoadMatrix also copies its matrix into loaded.
class RecordingGl : public tessaro::SceneGl {
   public:
    std::vector<GlCall> calls;
    // GetModelview returns this as it stands. The entries of its upper 3 x 3 all differ, so a test
    // can tell which of them a caller carries into LoadMatrix.
    float modelview[16] = {2, 3, 4, 0, 5, 6, 7, 0, 8, 9, 10, 0, 0, 0, 0, 1};

    // The vertices drawn between each begin and end, one list per primitive.
    std::vector<std::vector<GlCall>> Primitives() const
    {
        std::vector<std::vector<GlCall>> out;
        // Vertices recorded outside a begin/end pair are dropped. A second begin without an end
        // starts a new list, and a begin with no vertices yields an empty list.
        bool open = false;
        for (const GlCall& c : calls) {
            if (c.what == "begin") {
                out.emplace_back();
                open = true;
            } else if (c.what == "end") {
                open = false;
            } else if (open && c.what == "vertex") {
                // out is not empty here, because open is only set after a begin has pushed a list.
                out.back().push_back(c);
            }
        }
        return out;
    }
    // The calls of one name, in the order they were made. The result is empty when there are none.
    std::vector<GlCall> Of(const std::string& what) const
    {
        std::vector<GlCall> out;
        for (const GlCall& c : calls) {
            if (c.what == what) out.push_back(c);
        }
        return out;
    }

    // The enum's numeric value is stored, so tests compare against that number.
    void Enable(tessaro::GlCap cap) override { Add("enable", static_cast<float>(cap)); }
    void Disable(tessaro::GlCap cap) override { Add("disable", static_cast<float>(cap)); }
    void UseAlphaBlending() override { Add("alphablend"); }
    void BindTexture(uint32_t name) override { Add("bind", static_cast<float>(name)); }
    void Color(float r, float g, float b, float a) override { Add("color", r, g, b, a); }
    void Begin(tessaro::GlPrimitive p) override { Add("begin", static_cast<float>(p)); }
    void End() override { Add("end"); }
    void Normal(float x, float y, float z) override { Add("normal", x, y, z); }
    void TexCoord(float s, float t) override { Add("texcoord", s, t); }
    void Vertex(float x, float y, float z) override { Add("vertex", x, y, z); }
    void PushMatrix() override { Add("push"); }
    void PopMatrix() override { Add("pop"); }
    void Translate(float x, float y, float z) override { Add("translate", x, y, z); }
    void Rotate(float deg, float x, float y, float z) override { Add("rotate", deg, x, y, z); }
    // Records no call, so reading the matrix leaves calls unchanged.
    void GetModelview(float m[16]) override
    {
        for (int i = 0; i < 16; ++i) m[i] = modelview[i];
    }
    void LoadMatrix(const float m[16]) override
    {
        // Only the last matrix loaded is kept; each call overwrites the one before.
        for (int i = 0; i < 16; ++i) loaded[i] = m[i];
        Add("loadmatrix");
    }
    // The attribute mask is not recorded.
    void PushAttribs(tessaro::GlAttribs) override { Add("pushattrib"); }
    void PopAttribs() override { Add("popattrib"); }
    void PolygonModeLine() override { Add("polygonline"); }
    void LineWidth(float w) override { Add("linewidth", w); }

    // All zero until the first LoadMatrix.
    float loaded[16] = {};

   private:
    // Unused slots default to 0, so comparisons on a to d do not depend on which arguments a call
    // takes.
    void Add(const char* what, float a = 0, float b = 0, float c = 0, float d = 0)
    {
        calls.push_back({what, a, b, c, d});
    }
};

// Makes texture names 1, 2, 3... and remembers the pictures and deletions.
class RecordingTextures : public tessaro::TextureGl {
   public:
    std::vector<tessaro::Picture> made;
    std::vector<uint32_t> deleted;

    // The name returned is made's size after the push, so each picture's name is its 1-based index
    // in made. Names are never reused, because made never shrinks. The filtering argument is
    // ignored.
    uint32_t MakeTexture(const tessaro::Picture& picture, tessaro::TextureFiltering) override
    {
        made.push_back(picture);
        return static_cast<uint32_t>(made.size());
    }
    // Only the name is noted; the picture stays in made.
    void DeleteTexture(uint32_t name) override { deleted.push_back(name); }
};

}  // namespace scenetest
