/*
 * Picture sizing, projection math and the rendering context of CGLRenderer. CreateGLContext makes
 * the window's view the target. BeginOffscreen swaps in a new off-screen framebuffer, and
 * EndOffscreen reads it back and returns to the window. Each time a context becomes current,
 * InitContextResources rebuilds the display lists and textures that belong to that context.
 * ResizeViewport and SetPerspective take the projection from the shared public parameters.
 */
#include "tessaro/render/gl_renderer.h"

#include <cmath>

namespace tessaro {

PictureSize OffscreenPictureSize(int32_t pageWidth, int32_t pageHeight, int32_t clientWidth,
                                 int32_t clientHeight)
{
    // Negative page sides count as zero; 64-bit sides keep the area test from overflowing.
    int64_t w = std::max(pageWidth, 0);
    int64_t h = std::max(pageHeight, 0);
    if (clientWidth > 0 && clientHeight > 0) {
        const double r = static_cast<double>(clientHeight) / clientWidth;
        if (static_cast<double>(h) > static_cast<double>(w) * r) {
            h = static_cast<int64_t>(static_cast<double>(w) * r);
        } else {
            w = static_cast<int64_t>(static_cast<double>(h) / r);
        }
    }
    // For example, an 8000x6000 page for an 800x600 window holds 48,000,000 pixels and halves once
    // to 4000x3000.
    while (w * h > 20000000) {
        w /= 2;
        h /= 2;
    }
    return {static_cast<int32_t>(w), static_cast<int32_t>(h)};
}

PictureBox FitPictureToPage(int32_t pictureWidth, int32_t pictureHeight, int32_t pageWidth,
                            int32_t pageHeight)
{
    PictureBox box;
    // A picture without area gets an all-zero box.
    if (pictureWidth <= 0 || pictureHeight <= 0) return box;
    const double r = static_cast<double>(pictureHeight) / pictureWidth;
    // Stretched to the page's height when the picture is at least as high as
    // wide, else to its width; when the other side would then leave the page, to
    // that side instead, so that nothing of the picture is cut off.
    bool byHeight = r >= 1;
    // For example, a 400x300 picture on a 1000x1000 page: r is 0.75, and 750 fits in the height,
    // so the box is 1000x750 at (0,125).
    if (byHeight && pageHeight / r > pageWidth) byHeight = false;
    if (!byHeight && r * pageWidth > pageHeight) byHeight = true;
    if (byHeight) {
        box.height = pageHeight;
        box.width = static_cast<int32_t>(pageHeight / r);
    } else {
        box.width = pageWidth;
        box.height = static_cast<int32_t>(r * pageWidth);
    }
    box.x = (pageWidth - box.width) / 2;
    box.y = (pageHeight - box.height) / 2;
    return box;
}

void SetJitteredPerspective(double fieldOfView, double aspect, double nearPlane, double farPlane, double px,
                            double py, double ex, double ey, double focus, int32_t viewportWidth,
                            int32_t viewportHeight)
{
    const double half = fieldOfView * 3.14159265 / 180.0 / 2.0;
    // This is near times tan(half); for 60 degrees and near 0.1, top is about 0.0577.
    const double top = nearPlane / (std::cos(half) / std::sin(half));
    const double bottom = -top;
    const double right = top * aspect;
    const double left = -right;
    const double focusDistance = focus != 0 ? focus : 1.0;
    // A viewport without pixels has no sub-pixel offset.
    const double xPixel = viewportWidth > 0 ? px * (right - left) / viewportWidth : 0.0;
    const double yPixel = viewportHeight > 0 ? py * (top - bottom) / viewportHeight : 0.0;
    // Pixel offsets become near-plane units, and the eye offset is scaled by near/focus so that
    // the focus plane stays fixed while the eye moves; a focus of 0 is taken as 1.
    const double dx = -(xPixel + ex * nearPlane / focusDistance);
    const double dy = -(yPixel + ey * nearPlane / focusDistance);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(left + dx, right + dx, bottom + dy, top + dy, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(-ex, -ey, 0.0);
}

CGLRenderer::~CGLRenderer()
{
    // The off-screen context is released before it is deleted.
    if (offscreen_) offscreen_->ReleaseCurrent();
    offscreen_.reset();
}

bool CGLRenderer::CreateGLContext(plat::GLView* view)
{
    // The view is kept even on failure, but the target is set only on success, so Target() stays
    // null.
    view_ = view;
    if (!view || !view->CreateContext() || !view->MakeCurrent()) {
        error_ = view ? view->Error() : "no OpenGL view";
        return false;
    }
    target_ = view;
    InitGLState();
    return true;
}

void CGLRenderer::InitGLState()
{
    glEnable(GL_DEPTH_TEST);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], 1.0f);
    glClearDepth(1.0);
    glShadeModel(GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

void CGLRenderer::SetPerspective()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, aspect, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
}

void CGLRenderer::SetOrtho(int32_t width, int32_t height)
{
    // A window without area is drawn as a square one.
    const double w = width > 0 ? width : 1;
    const double h = height > 0 ? height : 1;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The shorter side spans -10.5 to 10.5; for example, 800x400 gives x from -21 to 21.
    if (h < w) {
        glOrtho(-10.5 * w / h, 10.5 * w / h, -10.5, 10.5, nearPlane, farPlane);
    } else {
        glOrtho(-10.5, 10.5, -10.5 * h / w, 10.5 * h / w, nearPlane, farPlane);
    }
    glMatrixMode(GL_MODELVIEW);
}

void CGLRenderer::ClearBuffers()
{
    glClearColor(clearColour[0], clearColour[1], clearColour[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // glFinish waits until the clear has completed on the GPU.
    glFinish();
}

void CGLRenderer::ResizeViewport(int32_t width, int32_t height)
{
    glViewport(0, 0, width, height);
    aspect = height != 0 ? static_cast<double>(width) / height : static_cast<double>(width);
    // A window without width would make a flat frustum, which OpenGL refuses.
    if (!(aspect > 0)) aspect = 1;
    SetJitteredPerspective(fieldOfView, aspect, nearPlane, farPlane, 0, 0, 0, 0, 1, width, height);
}

bool CGLRenderer::BeginOffscreen(int32_t width, int32_t height)
{
    auto offscreen = std::make_unique<plat::GLOffscreen>();
    // The window's context is released while the new one is made, and made current again if
    // creation fails.
    if (target_) target_->ReleaseCurrent();
    if (!offscreen->Create(width, height)) {
        error_ = offscreen->Error();
        if (target_) target_->MakeCurrent();
        return false;
    }
    offscreen_ = std::move(offscreen);
    target_ = offscreen_.get();
    // The new context shares nothing with the window's, so state and resources are set up again.
    InitGLState();
    glViewport(0, 0, width, height);
    SetPerspective();
    InitContextResources();
    return true;
}

RenderedPicture CGLRenderer::EndOffscreen()
{
    RenderedPicture picture;
    // Without an off-screen context an empty picture is returned and nothing changes.
    if (!offscreen_) return picture;
    picture.width = offscreen_->Width();
    picture.height = offscreen_->Height();
    picture.rgb = offscreen_->ReadRgb();
    offscreen_->ReleaseCurrent();
    offscreen_.reset();
    target_ = view_;
    if (target_ && target_->MakeCurrent()) InitContextResources();
    return picture;
}

}  // namespace tessaro
