// Accumulation in a float framebuffer object, drawn with the fixed-function
// pipeline: each add copies the target's colour into a texture and draws it over
// the sum with additive blending; the return draws the sum back.
#include "platform/gl/accumulator.h"

namespace plat {

namespace {

// Returns a single-level texture with nearest filtering, so each texel lands on exactly one pixel
// of a quad the size of the viewport. Its storage is left unfilled, and it stays bound, so callers
// restore the earlier binding.
GLuint MakeTexture(GLint internalFormat, int32_t width, int32_t height)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    return texture;
}

}  // namespace

// Deletes only the names that exist. Zeroing the size makes the next Clear rebuild everything, and
// clearing ready_ turns Accumulate and Return into no-ops.
void GLAccumulator::Release()
{
    if (sumFbo_) glDeleteFramebuffers(1, &sumFbo_);
    if (sum_) glDeleteTextures(1, &sum_);
    if (copy_) glDeleteTextures(1, &copy_);
    sumFbo_ = sum_ = copy_ = 0;
    width_ = height_ = 0;
    ready_ = false;
}

bool GLAccumulator::Clear(int32_t width, int32_t height, GLuint framebuffer)
{
    // The target is recorded even when Clear fails. A zero or negative size leaves ready_ false
    // until a later Clear succeeds.
    target_ = framebuffer;
    if (width <= 0 || height <= 0) {
        ready_ = false;
        return false;
    }
    // The buffers are rebuilt only when the size changes or none exist; otherwise they are reused
    // and only cleared.
    if (width != width_ || height != height_ || !sumFbo_) {
        Release();
        GLint boundTexture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
        // The sum is 32-bit float so that many weighted adds keep their precision and may exceed
        // 1; the copy only holds one 8-bit frame of the target.
        sum_ = MakeTexture(GL_RGBA32F, width, height);
        copy_ = MakeTexture(GL_RGBA8, width, height);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
        glGenFramebuffers(1, &sumFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, sumFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sum_, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, target_);
        // glGetError also catches failures in the texture creation. Release then clears ready_, so
        // nothing is drawn with a half-built buffer.
        if (!complete || glGetError() != GL_NO_ERROR) {
            Release();
            return false;
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sumFbo_);
    // The scissor test and colour mask would limit the clear. Pushing them lets it cover the whole
    // sum and then gives back the caller's settings.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    ready_ = true;
    return true;
}

void GLAccumulator::DrawTexture(GLuint texture, float weight, bool add)
{
    // Saves every attribute and the three matrices, so the caller's state is unchanged after the
    // quad.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The unit square, under a viewport of width_ by height_, covers the whole bound buffer.
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glViewport(0, 0, width_, height_);
    for (GLenum cap :
         {GL_LIGHTING, GL_DEPTH_TEST, GL_CULL_FACE, GL_FOG, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST,
          GL_COLOR_MATERIAL, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q,
          GL_COLOR_LOGIC_OP, GL_POLYGON_STIPPLE, GL_TEXTURE_1D})
        glDisable(cap);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // MODULATE multiplies each texel by the current colour, so the weight scales all four
    // channels.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (add) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        // With ONE, ONE, each weighted frame is added to the sum.
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        // Return overwrites the target's pixels with the scaled sum instead of blending.
        glDisable(GL_BLEND);
    }
    // The weight may exceed 1 (a return that brightens): keep it unclamped.
    glClampColor(GL_CLAMP_VERTEX_COLOR, GL_FALSE);
    glColor4f(weight, weight, weight, weight);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(1, 0);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(0, 1);
    glEnd();
    glClampColor(GL_CLAMP_VERTEX_COLOR, GL_TRUE);

    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

void GLAccumulator::Accumulate(float weight)
{
    if (!ready_) return;
    GLint boundTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    // glCopyTexSubImage2D reads from the read framebuffer, so the target is bound for reading
    // before its pixels are copied into copy_ at the origin.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_);
    glBindTexture(GL_TEXTURE_2D, copy_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width_, height_);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    // GL_FRAMEBUFFER binds the sum for drawing; the target is bound again afterwards so the caller
    // keeps drawing into it.
    glBindFramebuffer(GL_FRAMEBUFFER, sumFbo_);
    DrawTexture(copy_, weight, true);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
}

void GLAccumulator::Return(float scale)
{
    if (!ready_) return;
    // The sum is not cleared, so Return may be repeated. For example, four adds of weight 1
    // followed by Return(0.25) give their average.
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    DrawTexture(sum_, scale, false);
}

}  // namespace plat
