// The accumulation buffer that neither the window's OpenGL view nor the
// off-screen framebuffer has: a floating-point framebuffer object that sums
// weighted copies of a target's colour buffer, as glAccum(GL_ACCUM, weight) and
// glAccum(GL_RETURN, scale) do. An anti-aliased frame clears it, draws its
// jittered passes into the target adding each with weight 1/n, and returns the
// sum into the target.
//
// The GL objects belong to the context current when Clear first ran; call
// Release with that context current before it goes (the destructor cannot know).
#pragma once

#include <cstdint>

#include "platform/gl/gl_api.h"

namespace plat {

class GLAccumulator {
   public:
    GLAccumulator() = default;
    GLAccumulator(const GLAccumulator&) = delete;
    GLAccumulator& operator=(const GLAccumulator&) = delete;

    // Sets the sum to 0 (the accumulation clear colour 0, 0, 0, 0) for frames of
    // width x height pixels drawn into framebuffer (0 for a window's own); makes
    // or resizes the float buffer. False when the context has no float
    // framebuffers or the size is not positive: Accumulate and Return then do
    // nothing.
    bool Clear(int32_t width, int32_t height, GLuint framebuffer);
    // sum += weight x the colour now in the target's framebuffer.
    void Accumulate(float weight);
    // The target's colour = scale x sum (clamped to 0..1 as it is stored).
    void Return(float scale);
    // Deletes the GL objects (their context must be current).
    void Release();

   private:
    void DrawTexture(GLuint texture, float weight, bool add);

    GLuint sum_ = 0;     // float texture holding the sum
    GLuint sumFbo_ = 0;  // framebuffer over it
    GLuint copy_ = 0;    // texture receiving the target's colour before each add
    GLuint target_ = 0;  // the frame's framebuffer
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool ready_ = false;
};

}  // namespace plat
