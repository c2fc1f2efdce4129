// viewer.ini: defaults, the "vide" rule, "Rendu" always 4, "Sol" and
// "TEXTURESOL" set only by 1, and a round trip that a comma locale (French)
// cannot change.
#include "tessaro/app/viewer_settings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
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
