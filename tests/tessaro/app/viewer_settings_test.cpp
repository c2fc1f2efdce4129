// viewer.ini: defaults, the "vide" rule, "Rendu" always 4, "Sol" and
// "TEXTURESOL" set only by 1, a round trip that a comma locale (French)
// cannot change, and the end of runs that share the file: each writes what it
// changed over what the file holds then, and a run alone what it always wrote.
#include "tessaro/app/viewer_settings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ReadFile;
using fixtures::ScratchDir;
using fixtures::WriteFile;

tessaro::ViewerSettings ReadText(const ScratchDir& dir, const std::string& text)
{
    WriteFile(dir / "viewer.ini", text);
    return tessaro::ReadViewerSettings((dir / "viewer.ini").string());
}

TEST(ViewerSettings, MissingFileGivesTheDefaults)
{
    ScratchDir dir("viewer_ini_defaults");
    const tessaro::ViewerSettings s = tessaro::ReadViewerSettings((dir / "viewer.ini").string());
    EXPECT_FLOAT_EQ(s.backgroundRed, 0.23f);
    EXPECT_FLOAT_EQ(s.backgroundGreen, 0.46f);
    EXPECT_FLOAT_EQ(s.backgroundBlue, 0.77f);
    EXPECT_EQ(s.displayMode, 4);
    EXPECT_EQ(s.sky, 1);
    EXPECT_EQ(s.language, 1);
    EXPECT_EQ(s.floorTextureName, "1000.tga");
    EXPECT_EQ(s.floorColour, 0);
    EXPECT_EQ(s.floorTextured, 1);
    EXPECT_EQ(s.ground, 1);
}

TEST(ViewerSettings, KeyRulesTable)
{
    ScratchDir dir("viewer_ini_rules");
    struct Case {
        const char* body;  // lines after [Init]
        int ground, floorTextured, displayMode, sky, language;
        const char* floorName;
        float red;
    };
    const Case cases[] = {
        {"Sol=2\r\n", 0, 1, 4, 1, 1, "1000.tga", 0.23f},
        {"Sol=1\r\nTEXTURESOL=0\r\n", 1, 0, 4, 1, 1, "1000.tga", 0.23f},
        {"TEXTURESOL=7\r\n", 1, 0, 4, 1, 1, "1000.tga", 0.23f},
        {"Rendu=1\r\n", 1, 1, 4, 1, 1, "1000.tga", 0.23f},
        {"Rendu=9\r\n", 1, 1, 4, 1, 1, "1000.tga", 0.23f},
        {"TEXTURESOLNOM=videplancher.tga\r\n", 1, 1, 4, 1, 1, "1000.tga", 0.23f},
        {"TEXTURESOLNOM=parquet.jpg\r\n", 1, 1, 4, 1, 1, "parquet.jpg", 0.23f},
        {"Sol=vide\r\nLangue=0\r\n", 1, 1, 4, 1, 0, "1000.tga", 0.23f},
        {"DefaultSky=0\r\nCouleur Fond R=0.5\r\n", 1, 1, 4, 0, 1, "1000.tga", 0.5f},
        {"Couleur Fond R=0,5\r\n", 1, 1, 4, 1, 1, "1000.tga", 0.0f},  // read as a C library reads it
        {"couleur fond r = 0.75 \n", 1, 1, 4, 1, 1, "1000.tga", 0.75f},
    };
    for (const Case& c : cases) {
        const tessaro::ViewerSettings s = ReadText(dir, std::string("[Init]\r\n") + c.body);
        EXPECT_EQ(s.ground, c.ground) << c.body;
        EXPECT_EQ(s.floorTextured, c.floorTextured) << c.body;
        EXPECT_EQ(s.displayMode, c.displayMode) << c.body;
        EXPECT_EQ(s.sky, c.sky) << c.body;
        EXPECT_EQ(s.language, c.language) << c.body;
        EXPECT_EQ(s.floorTextureName, c.floorName) << c.body;
        EXPECT_FLOAT_EQ(s.backgroundRed, c.red) << c.body;
    }
}

// Without "Langue" the view speaks the interface's language; a stored value,
// even the other language's, wins, and a "vide" one counts as none.
TEST(ViewerSettings, LanguageWithoutLangueIsTheInterfaces)
{
    ScratchDir dir("viewer_ini_language");
    struct Case {
        const char* body;
        uint16_t interface;
        int language;
    };
    const Case cases[] = {
        {"", plat::kLanguageEnglish, 0},
        {"", plat::kLanguageFrench, 1},
        {"Langue=1\r\n", plat::kLanguageEnglish, 1},
        {"Langue=0\r\n", plat::kLanguageFrench, 0},
        {"Langue=vide\r\n", plat::kLanguageEnglish, 0},
    };
    for (const Case& c : cases) {
        WriteFile(dir / "viewer.ini", std::string("[Init]\r\nSol=1\r\n") + c.body);
        EXPECT_EQ(tessaro::ReadViewerSettings((dir / "viewer.ini").string(), c.interface).language,
                  c.language)
            << c.body << c.interface;
    }
    // No file at all: a fresh account.
    EXPECT_EQ(tessaro::ReadViewerSettings((dir / "absent.ini").string(), plat::kLanguageEnglish).language, 0);
}

// A French locale made for the test (the machine need not have one installed).
bool UseFrenchLocale(const ScratchDir& dir)
{
    const std::string folder = (dir / "locale").string();
    fs::create_directories(folder);
    const std::string command = "localedef -i fr_FR -f UTF-8 '" + folder + "/fr_FR.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && !fs::exists(folder + "/fr_FR.UTF-8")) return false;
    ::setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
}

TEST(ViewerSettings, RoundTripUnderACommaLocaleWithCrlf)
{
    ScratchDir dir("viewer_ini_locale");
    ASSERT_TRUE(UseFrenchLocale(dir)) << "localedef cannot make fr_FR.UTF-8";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5");  // the locale is in force

    tessaro::ViewerSettings s;
    s.backgroundRed = 0.5f;
    s.backgroundGreen = 1.0f;
    s.backgroundBlue = 0.125f;
    s.displayMode = 2;
    s.sky = 0;
    s.ground = 0;
    s.floorTextured = 0;
    s.floorColour = 0x00336699;
    s.floorTextureName = "sol béton.tga";
    s.language = 0;
    const std::string path = (dir / "viewer.ini").string();
    ASSERT_TRUE(tessaro::WriteViewerSettings(s, path));
    EXPECT_EQ(ReadFile(path),
              "[Init]\r\n"
              "Couleur Fond R=0.500000\r\n"
              "Couleur Fond G=1.000000\r\n"
              "Couleur Fond B=0.125000\r\n"
              "DefaultSky=0\r\n"
              "Rendu=2\r\n"
              "Sol=0\r\n"
              "TEXTURESOL=0\r\n"
              "CouleurSol=3368601\r\n"
              "TEXTURESOLNOM=sol béton.tga\r\n"
              "Langue=0\r\n");
    const tessaro::ViewerSettings back = tessaro::ReadViewerSettings(path);
    std::setlocale(LC_ALL, "C");
    EXPECT_FLOAT_EQ(back.backgroundRed, 0.5f);
    EXPECT_FLOAT_EQ(back.backgroundGreen, 1.0f);
    EXPECT_FLOAT_EQ(back.backgroundBlue, 0.125f);
    EXPECT_EQ(back.displayMode, 4);  // every start is textured
    EXPECT_EQ(back.sky, 0);
    EXPECT_EQ(back.ground, 0);
    EXPECT_EQ(back.floorTextured, 0);
    EXPECT_EQ(back.floorColour, 0x00336699);
    EXPECT_EQ(back.floorTextureName, "sol béton.tga");
    EXPECT_EQ(back.language, 0);
}

// A missing folder is made for the file; a place where no folder can be made
// (a file stands there) is reported to the caller, and nothing is written.
TEST(ViewerSettings, UnwritableFileIsReportedToTheCaller)
{
    ScratchDir dir("viewer_ini_unwritable");
    WriteFile(dir / "blocker", "a file where a folder should be");
    struct Case {
        fs::path ini;
        bool written;
    };
    const Case cases[] = {{dir / "missing/viewer.ini", true}, {dir / "blocker/viewer.ini", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(tessaro::WriteViewerSettings({}, c.ini.string()), c.written) << c.ini;
        EXPECT_EQ(ReadFile(c.ini), c.written ? tessaro::FormatViewerSettings({}) : std::string()) << c.ini;
    }
}

}  // namespace

namespace {

// What "TEXTURESOLNOM" keeps of a floor picture chosen in the preferences: a
// picture of the texture folder (reached through a link too) by its name, one
// elsewhere by its whole path, and none that the file would not give back.
TEST(ViewerSettings, FloorPictureKeptByNameOrWholePathTable)
{
    fixtures::ScratchDir dir("floor-name");
    const std::filesystem::path textures = dir / "TESSARO/data/texture";
    std::filesystem::create_directories(textures);
    std::filesystem::create_directory_symlink(textures, dir / "link");
    const std::string folder = (dir / "TESSARO").string() + "/data/texture/";
    const std::string elsewhere = (dir / "Images").string();
    struct Case {
        std::string chosen;
        std::optional<std::string> kept;
    };
    const Case cases[] = {
        {textures.string() + "/parquet.jpg", "parquet.jpg"},
        {(dir / "link").string() + "/parquet.jpg", "parquet.jpg"},
        {elsewhere + "/parquet.jpg", elsewhere + "/parquet.jpg"},
        {elsewhere + "/sol b\xC3\xA9ton.png", elsewhere + "/sol b\xC3\xA9ton.png"},
        {textures.string() + "/videsol.jpg", std::nullopt},
        {elsewhere + "/videos/sol.jpg", std::nullopt},
        {elsewhere + "/sol\nbis.jpg", std::nullopt},
        {elsewhere + "/sol.jpg ", std::nullopt},
        {elsewhere + "/" + std::string(260, 'a') + ".jpg", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(tessaro::FloorNameToKeep(folder, c.chosen), c.kept);
        if (!c.kept) continue;
        // Written and read back, it names the picture chosen.
        tessaro::ViewerSettings settings;
        settings.floorTextureName = *c.kept;
        const std::string ini = (dir / "viewer.ini").string();
        ASSERT_TRUE(tessaro::WriteViewerSettings(settings, ini));
        const std::string back = tessaro::ReadViewerSettings(ini).floorTextureName;
        EXPECT_EQ(std::filesystem::weakly_canonical(tessaro::FloorTexturePath(folder, back)),
                  std::filesystem::weakly_canonical(c.chosen));
    }
}

}  // namespace

namespace {

using tessaro::CPreferencesDlg;
using tessaro::ViewerSettings;
using Change = void (*)(ViewerSettings&);

// A run on the settings of folder (also its program folder): read at its
// start, changed, written at its end.
struct SettingsRun {
    explicit SettingsRun(const fs::path& folder, const fs::path& programFolder = {}) : folder(folder.string())
    {
        prefs.LoadSettings((programFolder.empty() ? folder : programFolder).string(), this->folder,
                           plat::kLanguageFrench);
    }
    bool End() const { return prefs.SaveSettings(folder); }
    std::string folder;
    CPreferencesDlg prefs;
};

void SetBackground(ViewerSettings& s, float r, float g, float b)
{
    s.backgroundRed = r;
    s.backgroundGreen = g;
    s.backgroundBlue = b;
}

// Two Tessaros on one settings file, ended in either order: each end writes
// what its run changed over what the file holds then, so the file ends with
// both runs' changes; a colour is kept whole, and a setting changed and set
// back is the run's no longer.
TEST(ViewerSettings, TwoRunsOnOneFileKeepWhatEachChangedTable)
{
    ScratchDir dir("viewer_ini_two_runs");
    struct Case {
        const char* what;
        Change first, second;
        // The settings after both ends, when the first ends first and when the
        // second does.
        void (*check)(const ViewerSettings& s, bool firstEndsFirst);
    };
    const Case cases[] = {
        {"one changes the background, the other the ground",
         [](ViewerSettings& s) { SetBackground(s, 0.90f, 0.46f, 0.77f); },
         [](ViewerSettings& s) { s.ground = 0; },
         [](const ViewerSettings& s, bool) {
             EXPECT_FLOAT_EQ(s.backgroundRed, 0.90f);
             EXPECT_EQ(s.ground, 0);
         }},
        {"both change the background: the colour of the last end, whole",
         [](ViewerSettings& s) { SetBackground(s, 0.90f, 0.46f, 0.77f); },
         [](ViewerSettings& s) { SetBackground(s, 0.10f, 0.20f, 0.30f); },
         [](const ViewerSettings& s, bool firstEndsFirst) {
             const float expected[2][3] = {{0.90f, 0.46f, 0.77f}, {0.10f, 0.20f, 0.30f}};
             const float* colour = expected[firstEndsFirst ? 1 : 0];
             EXPECT_FLOAT_EQ(s.backgroundRed, colour[0]);
             EXPECT_FLOAT_EQ(s.backgroundGreen, colour[1]);
             EXPECT_FLOAT_EQ(s.backgroundBlue, colour[2]);
         }},
        {"changed and set back: the other's change stays",
         [](ViewerSettings& s) {
             s.sky = 0;
             s.ground = 0;
         },
         [](ViewerSettings& s) {
             s.sky = 0;
             s.sky = 1;
             s.language = 0;
         },
         [](const ViewerSettings& s, bool) {
             EXPECT_EQ(s.sky, 0);
             EXPECT_EQ(s.ground, 0);
             EXPECT_EQ(s.language, 0);
         }},
        {"the floor's colour chosen by one, the floor's picture and the language by the other",
         [](ViewerSettings& s) {
             s.floorTextured = 0;
             s.floorColour = 0x00336699;
         },
         [](ViewerSettings& s) {
             s.floorTextureName = "parquet.jpg";
             s.language = 0;
         },
         [](const ViewerSettings& s, bool) {
             EXPECT_EQ(s.floorTextured, 0);
             EXPECT_EQ(s.floorColour, 0x00336699);
             EXPECT_EQ(s.floorTextureName, "parquet.jpg");
             EXPECT_EQ(s.language, 0);
         }},
    };
    for (const Case& c : cases) {
        for (const bool firstEndsFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) +
                         (firstEndsFirst ? ", first ends first" : ", second ends first"));
            WriteFile(dir / "viewer.ini", "[Init]\r\nZoom=3\r\n");
            SettingsRun first(dir.Path()), second(dir.Path());
            c.first(first.prefs.settings);
            c.second(second.prefs.settings);
            ASSERT_TRUE((firstEndsFirst ? first : second).End());
            ASSERT_TRUE((firstEndsFirst ? second : first).End());
            const ViewerSettings s = tessaro::ReadViewerSettings((dir / "viewer.ini").string());
            c.check(s, firstEndsFirst);
            // A key Tessaro does not know stays where it was.
            EXPECT_EQ(ReadFile(dir / "viewer.ini").rfind("[Init]\r\nZoom=3\r\n", 0), 0u);
        }
    }
}

// A run alone writes the file as it always did (FormatViewerSettings of its
// settings, byte for byte), whether it found none, one an earlier run wrote
// or changed nothing: the display mode read as textured is written so.
TEST(ViewerSettings, ARunAloneWritesWhatItAlwaysWroteTable)
{
    ScratchDir dir("viewer_ini_alone");
    ViewerSettings earlier;
    SetBackground(earlier, 0.5f, 0.25f, 0.125f);
    earlier.displayMode = 2;
    earlier.language = 0;
    earlier.floorTextureName = "/srv/sols/b\xC3\xA9ton.png";
    struct Case {
        const char* what;
        bool fileBefore;
        Change change;
    };
    const Case cases[] = {
        {"no file, nothing changed", false, [](ViewerSettings&) {}},
        {"no file, the background changed", false,
         [](ViewerSettings& s) { SetBackground(s, 0.9f, 0.9f, 0.9f); }},
        {"an earlier run's file, nothing changed", true, [](ViewerSettings&) {}},
        {"an earlier run's file, ground and display mode changed", true,
         [](ViewerSettings& s) {
             s.ground = 0;
             s.displayMode = 3;
         }},
        {"an earlier run's file, the language changed and set back", true,
         [](ViewerSettings& s) {
             s.language = 1;
             s.language = 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "viewer.ini");
        if (c.fileBefore) ASSERT_TRUE(tessaro::WriteViewerSettings(earlier, (dir / "viewer.ini").string()));
        SettingsRun run(dir.Path());
        c.change(run.prefs.settings);
        fixtures::ReplacingFileCalls calls;
        ASSERT_TRUE(run.End());
        EXPECT_EQ(calls.Count(fixtures::ReplacingFileCalls::Call::kCreate), 1);
        EXPECT_EQ(ReadFile(dir / "viewer.ini"), tessaro::FormatViewerSettings(run.prefs.settings));
    }
}

// A file laid out by hand keeps its layout, its comments, the keys Tessaro
// does not know and its other sections; the settings' keys are set in place
// or added to [Init].
TEST(ViewerSettings, OtherLinesOfTheFileAreKept)
{
    ScratchDir dir("viewer_ini_other_lines");
    WriteFile(dir / "viewer.ini",
              "; r\xC3\xA9glages\n[Init]\nSol=0\nCouleur Fond R=0.5\nZoom=3\n\n[Autre]\nx=1\n");
    SettingsRun run(dir.Path());
    run.prefs.settings.ground = 1;
    ASSERT_TRUE(run.End());
    EXPECT_EQ(ReadFile(dir / "viewer.ini"),
              "; r\xC3\xA9glages\n[Init]\nSol=1\nCouleur Fond R=0.500000\nZoom=3\n"
              "Couleur Fond G=0.460000\nCouleur Fond B=0.770000\nDefaultSky=1\nRendu=4\nTEXTURESOL=1\n"
              "CouleurSol=0\nTEXTURESOLNOM=1000.tga\nLangue=1\n\n[Autre]\nx=1\n");
}

// An install whose settings are read from the program folder until the user
// has a file of their own: the first end makes the user's file from the
// installed settings and its changes, the second writes its own over it; the
// installed file is never written.
TEST(ViewerSettings, TwoRunsOfAnInstallReadFromTheProgramFolder)
{
    ScratchDir dir("viewer_ini_install");
    const fs::path program = dir / "TESSARO", own = dir / "own";
    const std::string installed = "[Init]\r\nSol=0\r\nDefaultSky=0\r\n";
    WriteFile(program / "viewer.ini", installed);
    for (const bool firstEndsFirst : {true, false}) {
        SCOPED_TRACE(firstEndsFirst ? "first ends first" : "second ends first");
        fs::remove_all(own);
        SettingsRun first(own, program), second(own, program);
        SetBackground(first.prefs.settings, 0.90f, 0.46f, 0.77f);
        second.prefs.settings.language = 0;
        ASSERT_TRUE((firstEndsFirst ? first : second).End());
        ASSERT_TRUE((firstEndsFirst ? second : first).End());
        const ViewerSettings s = tessaro::ReadViewerSettings((own / "viewer.ini").string());
        EXPECT_FLOAT_EQ(s.backgroundRed, 0.90f);
        EXPECT_EQ(s.language, 0);
        EXPECT_EQ(s.ground, 0);
        EXPECT_EQ(s.sky, 0);
        EXPECT_EQ(ReadFile(program / "viewer.ini"), installed);
    }
}

// The file as the end finds it: gone since the start, it is written whole with
// the run's settings; one that cannot be read (a folder holds its name) is
// left as it is and the end says it was not written; a disk that fails the
// rewrite leaves the file as it was. With all well the same run writes its
// change over the file.
TEST(ViewerSettings, TheFileAsTheEndFindsItTable)
{
    ScratchDir dir("viewer_ini_at_the_end");
    ViewerSettings earlier;
    earlier.ground = 0;
    earlier.language = 0;
    const std::string before = tessaro::FormatViewerSettings(earlier);
    enum class AtEnd { kAsRead, kGone, kFolder, kDiskFull };
    struct Case {
        const char* what;
        AtEnd atEnd;
        bool written;
    };
    const Case cases[] = {
        {"as read", AtEnd::kAsRead, true},
        {"gone", AtEnd::kGone, true},
        {"a folder in its place", AtEnd::kFolder, false},
        {"a full disk", AtEnd::kDiskFull, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "viewer.ini");
        WriteFile(dir / "viewer.ini", before);
        SettingsRun run(dir.Path());
        run.prefs.settings.sky = 0;
        fixtures::ReplacingFileCalls calls;
        if (c.atEnd == AtEnd::kGone) fs::remove(dir / "viewer.ini");
        if (c.atEnd == AtEnd::kFolder) {
            fs::remove(dir / "viewer.ini");
            fs::create_directory(dir / "viewer.ini");
        }
        if (c.atEnd == AtEnd::kDiskFull) calls.Fail(fixtures::ReplacingFileCalls::Call::kWrite, 1, ENOSPC);
        EXPECT_EQ(run.End(), c.written);
        switch (c.atEnd) {
            case AtEnd::kAsRead:
            case AtEnd::kGone:
                // The run read the ground off and English; both ways give the same file.
                EXPECT_EQ(ReadFile(dir / "viewer.ini"), tessaro::FormatViewerSettings(run.prefs.settings));
                EXPECT_EQ(run.prefs.settings.ground, 0);
                EXPECT_EQ(run.prefs.settings.language, 0);
                break;
            case AtEnd::kFolder:
                EXPECT_TRUE(fs::is_directory(dir / "viewer.ini"));
                EXPECT_EQ(calls.Count(fixtures::ReplacingFileCalls::Call::kCreate), 0);
                break;
            case AtEnd::kDiskFull:
                EXPECT_EQ(ReadFile(dir / "viewer.ini"), before);
                break;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
    }
}

}  // namespace
