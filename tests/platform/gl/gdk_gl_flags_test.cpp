// The GDK_GL flags a program that draws with the fixed-function pipeline asks
// for before GTK starts: added to what the environment holds, never twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gl/gl_view.h"

namespace {

TEST(GdkGlFlags, LegacyAndSoftwareDrawSurfaceAddedOnce)
{
    const char* saved = std::getenv("GDK_GL");
    const std::string before = saved ? saved : "";
    const struct {
        const char* environment;  // null: unset
        const char* expected;
    } cases[] = {
        {nullptr, "legacy,software-draw-surface"},
        {"", "legacy,software-draw-surface"},
        {"gles", "gles,legacy,software-draw-surface"},
        {"legacy", "legacy,software-draw-surface"},
        {"software-draw-surface,legacy", "software-draw-surface,legacy"},
    };
    for (const auto& c : cases) {
        if (c.environment)
            ::setenv("GDK_GL", c.environment, 1);
        else
            ::unsetenv("GDK_GL");
        plat::RequestLegacyGLContexts();
        EXPECT_STREQ(std::getenv("GDK_GL"), c.expected) << (c.environment ? c.environment : "(unset)");
    }
    if (saved)
        ::setenv("GDK_GL", before.c_str(), 1);
    else
        ::unsetenv("GDK_GL");
}

}  // namespace
