// The OpenGL headers of the programs: the fixed-function API of OpenGL 1.x with
// the entry points of later versions (framebuffer objects, float textures) and
// GLU. The library is glvnd's libOpenGL, which dispatches to whichever context
// is current (EGL contexts: the window's view and the off-screen pictures).
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <string>

namespace plat {

// The current context's OpenGL version. False without a current context, for
// OpenGL ES and for a version that cannot be read.
bool CurrentContextVersion(int& major, int& minor);

// Whether the current context draws with the fixed-function pipeline: a
// compatibility profile, or a version before profiles existed. False without a
// current context and for OpenGL ES.
bool CurrentContextIsCompatible();

// "renderer | version" of the current context, for messages.
std::string CurrentContextDescription();

}  // namespace plat
