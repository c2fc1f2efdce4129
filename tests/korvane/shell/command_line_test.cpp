/*
 * Checks that ParseViewerCommandLine sorts a viewer command line into an interactive, playlist or
 * tempo run and pulls out the playlist name. It also checks that PlaylistPath joins a relative
 * name under the data root and returns a name that starts with a drive, backslash or slash
 * unchanged.
 */
#include <gtest/gtest.h>

#include "korvane/shell/app.h"

using namespace korvane;

TEST(ViewerCommandLine, Kinds)
{
    struct Case {
        const char* line;
        CommandLineKind kind;
        const char* name;
        // Set when no playlist name can be taken from the line.
        bool missing;
    } cases[] = {
        {"", kCommandInteractive, "", false},
        {"LISTE.INI", kCommandPlaylist, "LISTE.INI", false},
        {"liste.ini", kCommandPlaylist, "liste.ini", false},  // kept as written
        {"-TEMPO LISTE.INI", kCommandTempo, "LISTE.INI", false},
        {"-tempo liste.ini", kCommandTempo, "LISTE.INI", false},  // found in upper case, name upper-cased
        {"x -Tempo  a b", kCommandTempo, " A B", false},          // everything behind the first blank
        {"-TEMPO", kCommandPlaylist, "", true},                   // no name: the program ends
        {"LISTE-TEMPO", kCommandPlaylist, "", true},
    };
    for (const Case& c : cases) {
        const ViewerCommandLine parsed = ParseViewerCommandLine(c.line);
        EXPECT_EQ(parsed.missingName, c.missing) << c.line;
        // When missingName is set, kind and name are left unchecked.
        if (c.missing) continue;
        EXPECT_EQ(parsed.kind, c.kind) << c.line;
        EXPECT_EQ(parsed.playlistName, c.name) << c.line;
    }
}

TEST(ViewerCommandLine, PlaylistPathIsUnderTheDataRootUnlessAbsolute)
{
    EXPECT_EQ(PlaylistPath("LISTE.INI", "/data"), "/data/LISTE.INI");
    EXPECT_EQ(PlaylistPath("C:\\LISTES\\L.INI", "/data"), "C:\\LISTES\\L.INI");
    EXPECT_EQ(PlaylistPath("\\LISTES\\L.INI", "/data"), "\\LISTES\\L.INI");
    EXPECT_EQ(PlaylistPath("/srv/l.ini", "/data"), "/srv/l.ini");
    const std::string longName(5000, 'a');  // no fixed buffer
    // 5000 characters plus the three of "/d/" give 5003.
    EXPECT_EQ(PlaylistPath(longName, "/d").size(), 5003u);
}
