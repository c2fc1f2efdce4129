// Program starts and file URIs: what is refused, and URIs that carry a path
// whatever its characters.
#include "platform/app/process.h"

#include <gtest/gtest.h>

namespace {

TEST(StartProgram, RefusesWhatIsNotAnAbsoluteProgram)
{
    EXPECT_FALSE(plat::StartProgram({}));
    EXPECT_FALSE(plat::StartProgram({"sh", "-c", "true"}));  // no search of PATH
    EXPECT_FALSE(plat::StartProgram({"/nonexistent/program"}));
    EXPECT_TRUE(plat::StartProgram({"/bin/true"}));
}

TEST(FileUri, EscapesEveryCharacterOfThePath)
{
    struct Case {
        const char* path;
        const char* uri;
    };
    const Case cases[] = {
        {"/tmp/CD 1", "file:///tmp/CD%201"},
        {"/a/$(x);b'c\"*", "file:///a/$(x)%3Bb'c%22*"},
        {"/a/#b%c?", "file:///a/%23b%25c%3F"},
        {"relative/path", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::FileUri(c.path), c.uri) << c.path;
}

}  // namespace
