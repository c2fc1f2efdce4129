// Off-screen OpenGL: an EGL context without any window or display server (Mesa's
// surfaceless platform), with the compatibility profile that fixed-function
// drawing needs, drawing into a framebuffer object of a chosen size (8-bit RGBA
// colour, 24-bit depth, 8-bit stencil). Used for the window's view (gl_view.h),
// snapshots, printing and render tests; it needs no X display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/target.h"

namespace plat {

class GLOffscreen final : public GLTarget {
   public:
    GLOffscreen() = default;
    ~GLOffscreen() override;
    GLOffscreen(const GLOffscreen&) = delete;
    GLOffscreen& operator=(const GLOffscreen&) = delete;

    // Creates the context and the framebuffer and leaves them current. False,
    // with Error() telling why, when EGL, a compatibility context or the
    // framebuffer cannot be had, or the size is not positive.
    bool Create(int32_t width, int32_t height);
    // Gives the framebuffer a new size, keeping the context and what belongs
    // to it (display lists, textures); leaves it current. Without a context,
    // as Create. False, with Error() telling why, when the size is not positive
    // (nothing changes) or the framebuffer cannot be had (the context is gone).
    bool Resize(int32_t width, int32_t height);
    bool Created() const { return context_ != nullptr; }
    const std::string& Error() const { return error_; }

    bool MakeCurrent() override;
    void ReleaseCurrent() override;
    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    GLuint Framebuffer() const override { return framebuffer_; }

    // The frame's pixels as RGB bytes, rows from top to bottom (3 x width x
    // height bytes); empty when there is no context.
    std::vector<uint8_t> ReadRgb();
    // Reads the frame into pixels, rows from top to bottom stride bytes apart,
    // each pixel a 32-bit word 0xAARRGGBB in the machine's byte order (cairo's
    // RGB24 and ARGB32 layout). False when there is no context.
    bool ReadArgb32(uint8_t* pixels, size_t stride);

   private:
    void Destroy();
    bool MakeBuffers(int32_t width, int32_t height);
    // Reads the frame as format/type pixels of bytesPerPixel bytes into rows
    // from top to bottom, stride bytes apart.
    void ReadTopDown(GLenum format, GLenum type, size_t bytesPerPixel, uint8_t* pixels, size_t stride);

    void* context_ = nullptr;  // EGLContext
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::string error_;
    bool packInvert_ = false;        // the context reads rows top down itself (GL_MESA_pack_invert)
    std::vector<uint8_t> bottomUp_;  // the rows as read, where the context cannot turn them
};

}  // namespace plat
