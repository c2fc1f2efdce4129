// Questions about the current OpenGL context.
#include "platform/gl/gl_api.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace plat {

bool CurrentContextVersion(int& major, int& minor)
{
    // Without a current context glGetString gives null, and an ES context's version begins "OpenGL
    // ES", so both give false. Otherwise the leading "major.minor" is read; for example, "4.6
    // (Compatibility Profile)" gives 4 and 6.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && !std::strstr(version, "OpenGL ES") &&
           std::sscanf(version, "%d.%d", &major, &minor) == 2;
}

bool CurrentContextIsCompatible()
{
    int major = 0, minor = 0;
    if (!CurrentContextVersion(major, minor)) return false;
    // The pairs compare element by element, so 3.1 counts as before profiles and 3.3 does not.
    if (std::pair(major, minor) < std::pair(3, 2)) return true;  // before profiles
    GLint mask = 0;
    // The profile mask exists only from 3.2, which is why the version is checked first.
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    return (mask & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) != 0;
}

std::string CurrentContextDescription()
{
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + " | " + (version ? version : "?");
}

}  // namespace plat
