// Tessaro's command line: switches only in arguments that start with "-", the
// first other argument is the file to open.
#include "tessaro/app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<std::string> arguments;
    bool slideShow;       // "-d"
    bool closeAfterLast;  // "-t"
    bool screen;          // "-s"
    std::string fileName;
};

TEST(CommandLine, SwitchesAndFileTable)
{
    const Case cases[] = {
        {{}, false, false, false, ""},
        {{"-d"}, true, false, false, ""},
        {{"-ds"}, true, false, false, ""},        // a switch is a substring of its argument
        {{"x-dy"}, false, false, false, "x-dy"},  // not a switch argument: a file name
        {{"-t"}, false, true, false, ""},
        {{"-s"}, false, false, true, ""},
        {{"-d", "-t"}, true, true, false, ""},
        {{"-x-d"}, true, false, false, ""},
        {{"/home/jean-daniel/x.vxl"}, false, false, false, "/home/jean-daniel/x.vxl"},
        {{"/srv/a-t/b-s/m.vtx", "-t"}, false, true, false, "/srv/a-t/b-s/m.vtx"},
        {{"-t", "first.vxl", "second.vxl"}, false, true, false, "first.vxl"},
        {{"-D"}, false, false, false, ""},  // case-sensitive
        {{"", "m.vtx"}, false, false, false, "m.vtx"},
    };
    for (const Case& c : cases) {
        const tessaro::CommandLineInfo info = tessaro::ParseCommandLine(c.arguments);
        std::string shown;
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        EXPECT_EQ(tessaro::HasSwitch(info, "-d"), c.slideShow) << shown;
        EXPECT_EQ(tessaro::HasSwitch(info, "-t"), c.closeAfterLast) << shown;
        EXPECT_EQ(tessaro::HasSwitch(info, "-s"), c.screen) << shown;
        EXPECT_EQ(info.fileName, c.fileName) << shown;
    }
}

TEST(CommandLine, RawTextJoinsArgumentsWithBlanks)
{
    EXPECT_EQ(tessaro::ParseCommandLine({"-d", "my model.vtx", "-t"}).raw, "-d my model.vtx -t");
    EXPECT_EQ(tessaro::ParseCommandLine({}).raw, "");
}

}  // namespace
