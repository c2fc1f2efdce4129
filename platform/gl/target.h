// Where a renderer draws a frame: the window's OpenGL view (gl_view.h) or an
// off-screen framebuffer (offscreen.h). A renderer draws through this interface
// only, so that the same drawing serves the screen, snapshots and printing and
// never calls the window system.
#pragma once

#include <cstdint>

#include "platform/gl/gl_api.h"

namespace plat {

class GLTarget {
   public:
    virtual ~GLTarget() = default;
    // Makes the target's context current and binds its framebuffer; false when
    // it has no usable context.
    virtual bool MakeCurrent() = 0;
    // Leaves no context current (before another kind of context is made current).
    virtual void ReleaseCurrent() = 0;
    // Size of the frame in pixels.
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    // The framebuffer object the frame is drawn into (0 for a window's own).
    virtual GLuint Framebuffer() const = 0;
};

}  // namespace plat
