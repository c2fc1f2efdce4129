// EGL surfaceless contexts with a framebuffer object.
#include "platform/gl/offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace plat {

namespace {

// The surfaceless display, initialised once for the whole run (EGL keeps it).
EGLDisplay SurfacelessDisplay(std::string& error)
{
    // The statics make the attempt once per run. Later calls give the same display, or the same
    // reason, without retrying.
    static EGLDisplay display = EGL_NO_DISPLAY;
    static bool tried = false;
    static std::string why;
    if (!tried) {
        tried = true;
        // Client extensions are asked for with EGL_NO_DISPLAY; the query gives null where EGL has
        // none.
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        // The platform-display entry point is an extension function, so it is looked up at run
        // time.
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless") ||
            !getPlatformDisplay) {
            why = "EGL has no surfaceless platform";
        } else {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            EGLint major = 0, minor = 0;
            if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
                why = "the EGL display cannot be initialised";
            } else {
                display = d;
            }
        }
    }
    // error is overwritten on every call and is empty once a display exists.
    error = why;
    return display;
}

}  // namespace

GLOffscreen::~GLOffscreen()
{
    Destroy();
}

void GLOffscreen::Destroy()
{
    if (!context_) return;
    std::string ignored;
    EGLDisplay display = SurfacelessDisplay(ignored);
    // The GL names belong to this context and can be deleted only while it is current. If it
    // cannot be made current, they go with the context.
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_))) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    }
    // No context is current afterwards, even if another one was current before.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(context_));
    context_ = nullptr;
    // With everything zeroed, Created() is false and Resize falls back to Create.
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool GLOffscreen::Create(int32_t width, int32_t height)
{
    // Create always starts afresh, so any earlier context is lost with its lists and textures.
    Destroy();
    error_.clear();
    if (width <= 0 || height <= 0) {
        error_ = "the picture has no pixels";
        return false;
    }
    EGLDisplay display = SurfacelessDisplay(error_);
    if (display == EGL_NO_DISPLAY) return false;
    // eglBindAPI applies to the calling thread; desktop OpenGL must be the bound API for the
    // context below.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error_ = "EGL offers no desktop OpenGL";
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // When no config matches, the context is asked for with EGL_NO_CONFIG_KHR instead of failing
    // here.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &found) || found < 1) config = nullptr;
    // Asking for the compatibility profile does not guarantee it, so the context is checked after
    // it is made current.
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context =
        eglCreateContext(display, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error_ = "no OpenGL compatibility context can be created";
        return false;
    }
    // context_ is stored before the context is made current, so that Destroy can free it on each
    // failure path below.
    context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error_ = "the OpenGL context cannot be made current";
        Destroy();
        return false;
    }
    if (!CurrentContextIsCompatible()) {
        error_ = "the OpenGL context is not a compatibility context (" + CurrentContextDescription() + ")";
        Destroy();
        return false;
    }
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // When the extension is present, ReadTopDown lets the context turn rows while copying instead
    // of copying them through bottomUp_.
    packInvert_ = extensions && std::strstr(extensions, "GL_MESA_pack_invert");
    // MakeBuffers leaves the new framebuffer bound and the viewport set. It destroys the context
    // if it fails.
    return MakeBuffers(width, height);
}

bool GLOffscreen::Resize(int32_t width, int32_t height)
{
    if (!context_) return Create(width, height);
    // At the same size only MakeCurrent runs: the buffers are kept and error_ is not cleared.
    if (width == width_ && height == height_) return MakeCurrent();
    error_.clear();
    // A non-positive size returns before anything is touched, so the old buffers and size remain.
    if (width <= 0 || height <= 0) {
        error_ = "the picture has no pixels";
        return false;
    }
    if (!MakeCurrent()) {
        error_ = "the OpenGL context cannot be made current";
        Destroy();
        return false;
    }
    // The framebuffer is unbound before its attachments are deleted. Display lists and textures in
    // the context survive, because only these three names are remade.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    return MakeBuffers(width, height);
}

bool GLOffscreen::MakeBuffers(int32_t width, int32_t height)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // The limit applies to each side; for example, a maximum of 16384 refuses a picture 20000
    // pixels wide.
    if (width > maxSize || height > maxSize) {
        error_ = "the picture is larger than OpenGL allows";
        Destroy();
        return false;
    }
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // A pending GL error also fails the buffers, such as storage that could not be allocated.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE || glGetError() != GL_NO_ERROR) {
        error_ = "the off-screen framebuffer cannot be made (out of memory?)";
        Destroy();
        return false;
    }
    // The size is recorded only on success; on failure Destroy has zeroed it.
    width_ = width;
    height_ = height;
    // The viewport is set only here; MakeCurrent does not reset it, so drawing code that changes
    // it must set it back.
    glViewport(0, 0, width, height);
    return true;
}

bool GLOffscreen::MakeCurrent()
{
    if (!context_) return false;
    std::string ignored;
    EGLDisplay display = SurfacelessDisplay(ignored);
    // The API is bound again because the thread may have bound another API since. Framebuffer 0
    // has no surface in a surfaceless context, so the object must be bound for drawing to land
    // anywhere.
    if (!eglBindAPI(EGL_OPENGL_API) ||
        !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_)))
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void GLOffscreen::ReleaseCurrent()
{
    if (!context_) return;
    std::string ignored;
    eglMakeCurrent(SurfacelessDisplay(ignored), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void GLOffscreen::ReadTopDown(GLenum format, GLenum type, size_t bytesPerPixel, uint8_t* pixels,
                              size_t stride)
{
    const size_t row = static_cast<size_t>(width_) * bytesPerPixel;
    // glFinish makes every queued drawing command complete before the read.
    glFinish();
    // The pack state is saved and restored, so the caller's settings survive the read.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // GL_PACK_ROW_LENGTH counts pixels, so the stride must be whole pixels. For example, a stride
    // of 3200 with 4-byte pixels gives 800; a stride of 3202 takes the copy path.
    if (packInvert_ && stride % bytesPerPixel == 0) {
        // OpenGL's rows run bottom up; the context turns them while it copies.
        glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(stride / bytesPerPixel));
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
        glReadPixels(0, 0, width_, height_, format, type, pixels);
    } else {
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        // bottomUp_ stays between reads, so its memory is reused for frames of the same size.
        bottomUp_.resize(row * static_cast<size_t>(height_));
        glReadPixels(0, 0, width_, height_, format, type, bottomUp_.data());
        // Output row y takes read row height - 1 - y; with height 600, row 0 comes from row 599.
        for (int32_t y = 0; y < height_; ++y)
            std::memcpy(pixels + static_cast<size_t>(y) * stride,
                        bottomUp_.data() + static_cast<size_t>(height_ - 1 - y) * row, row);
    }
    glPopClientAttrib();
}

std::vector<uint8_t> GLOffscreen::ReadRgb()
{
    std::vector<uint8_t> rgb;
    if (!MakeCurrent()) return rgb;
    // The rows are tightly packed with stride equal to row. This is valid for any width because
    // ReadTopDown sets pack alignment 1, even when 3 x width is not a multiple of 4.
    const size_t row = static_cast<size_t>(width_) * 3;
    rgb.resize(row * static_cast<size_t>(height_));
    ReadTopDown(GL_RGB, GL_UNSIGNED_BYTE, 3, rgb.data(), row);
    return rgb;
}

bool GLOffscreen::ReadArgb32(uint8_t* pixels, size_t stride)
{
    if (!MakeCurrent()) return false;
    // BGRA with the reversed packed type puts blue in the lowest byte and alpha in the highest
    // byte of each native-order word. That is cairo's layout on either byte order.
    ReadTopDown(GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4, pixels, stride);
    return true;
}

}  // namespace plat
