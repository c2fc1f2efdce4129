// `CGLRenderer`, the OpenGL base of the view: it binds a rendering context to
// the view's window, keeps the projection parameters (field of view 60 degrees,
// near 0.1, far 10000), sets the viewport and projection on resize, and renders
// into an off-screen picture for printing and snapshots. It draws through the
// platform's target interface only (the window's OpenGL view, or an off-screen
// framebuffer), never through the window system.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gl/gl_view.h"
#include "platform/gl/offscreen.h"

namespace tessaro {

// A picture read back from an off-screen rendering: RGB bytes, rows from the top.
struct RenderedPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;
};

struct PictureSize {
    int32_t width = 0;
    int32_t height = 0;
};

struct PictureBox {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The off-screen picture's size for a page of pageWidth x pageHeight pixels and
// a window whose client area is clientWidth x clientHeight: the page's largest
// box of the window's shape, halved while it holds more than 20,000,000 pixels.
// A window without area (zero width or height) takes the whole page.
PictureSize OffscreenPictureSize(int32_t pageWidth, int32_t pageHeight, int32_t clientWidth,
                                 int32_t clientHeight);

// Where a picture goes on the page: stretched to the page's height (pictures at
// least as high as wide) or width, keeping its shape, centred; never beyond the
// page.
PictureBox FitPictureToPage(int32_t pictureWidth, int32_t pictureHeight, int32_t pageWidth,
                            int32_t pageHeight);

// The projection of a perspective frustum shifted by a sub-pixel offset (px, py)
// of a viewport of width x height pixels and an eye offset (ex, ey) at the focus
// distance, as the anti-aliased frame's passes use it; the model-view matrix
// becomes the identity translated by (-ex, -ey, 0).
void SetJitteredPerspective(double fieldOfView, double aspect, double nearPlane, double farPlane, double px,
                            double py, double ex, double ey, double focus, int32_t viewportWidth,
                            int32_t viewportHeight);

class CGLRenderer {
   public:
    CGLRenderer() = default;
    virtual ~CGLRenderer();
    CGLRenderer(const CGLRenderer&) = delete;
    CGLRenderer& operator=(const CGLRenderer&) = delete;

    // Binds the window's OpenGL view (its context made now), makes it current
    // and sets the state up; false when it has no compatibility context (Error()
    // says why).
    virtual bool CreateGLContext(plat::GLView* view);
    virtual void SetPerspective();
    virtual void SetOrtho(int32_t width, int32_t height);
    virtual void InitGLState();
    virtual void ClearBuffers();
    virtual void ResizeViewport(int32_t width, int32_t height);
    // Makes an off-screen context of width x height current, with the state,
    // viewport, projection and the context's resources (fonts, textures) set up;
    // false when it cannot be made (the window's context stays current).
    virtual bool BeginOffscreen(int32_t width, int32_t height);
    // Reads the picture, deletes the off-screen context and makes the window's
    // context current again with its resources rebuilt.
    virtual RenderedPicture EndOffscreen();

    // The target frames are drawn into now (the window's area, or the off-screen
    // framebuffer between BeginOffscreen and EndOffscreen); null before a context.
    plat::GLTarget* Target() const { return target_; }
    bool MakeCurrent() { return target_ && target_->MakeCurrent(); }
    const std::string& Error() const { return error_; }

    float clearColour[3] = {1, 1, 1};
    float savedClearColour[3] = {1, 1, 1};
    float lightAmbient[4] = {0.75f, 0.75f, 0.75f, 1};
    float lightDiffuse[4] = {0.55f, 0.55f, 0.55f, 1};
    double nearPlane = 0.1;
    double farPlane = 10000;
    double aspect = 1;
    float fieldOfView = 60;

   protected:
    // Builds what belongs to a context (display lists, textures) after another
    // context became current; the view fills it.
    virtual void InitContextResources() {}

   private:
    plat::GLView* view_ = nullptr;
    plat::GLTarget* target_ = nullptr;
    std::unique_ptr<plat::GLOffscreen> offscreen_;
    std::string error_;
};

}  // namespace tessaro
