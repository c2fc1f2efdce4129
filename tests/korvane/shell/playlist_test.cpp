// Playlist entries as read from their sections, the file each one shows, and
// the presentation settings kept in the user's WIN.INI.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "korvane/base/records.h"
#include "korvane/shell/presentation.h"
#include "platform/files/ini.h"
#include "platform/files/ini_text.h"
#include "support/test_support.h"

using namespace korvane;

TEST(Playlist, EntriesReadAsTheirSectionsSay)
{
    // Seven sections feed the cases: a "0" source or no source reads as none, numbers go by their
    // leading digits, and the lower-case section and key names of file6 still match, with the
    // quotes round Q.KRD dropped.
    const plat::IniDocument file(
        "[Global]\r\nNb=9\r\n"
        "[File0]\r\nFichierSource=C:\\TALV\\BETON\\B010042_01.KRD\r\nFichierDemo=Voile\r\nTypeInfo=0\r\n"
        "Tempo=12\r\nCalque=2\r\nCalqueNom=Coffrage\r\nPageNum=3\r\nDossier=Chantier\r\n"
        "[File1]\r\nFichierSource=\\H010042_03.HAB\r\nTypeInfo=1\r\nCellule=4\r\nPhase=2\r\n"
        "[File2]\r\nFichierSource=\\H000001_01.HAB\r\nTypeInfo=1\r\nCelluleFic=ETUDE\\C1\r\nVue=5\r\n"
        "[File3]\r\nFichierSource=0\\B.KRD\r\nTempo=9\r\n"
        "[File4]\r\nFichierDemo=Sans fichier\r\n"
        "[File5]\r\nFichierSource=P.KRD\r\nTypeInfo=trois\r\nTempo=7s\r\nPageNum= -2\r\n"
        "[file6]\r\nfichiersource=\"Q.KRD\"\r\nTYPEINFO=8\r\nDesignationFR=Dalle\r\nDesignationUS=Slab\r\n");
    // Each case gives a section number, the value ReadPlaylistEntry must return (1 read, 0 not),
    // and every field it must leave, defaults included.
    struct Case {
        int32_t n;
        int32_t read;
        const char* source;
        int32_t typeInfo, tempo, cellule, phase, vue, calque, pageNum;
        const char* celluleFic;
    } cases[] = {
        {0, 1, "C:\\TALV\\BETON\\B010042_01.KRD", 0, 12, 0, 0, 0, 2, 3, ""},
        {1, 1, "\\H010042_03.HAB", 1, 0, 4, 2, 0, 0, -1, ""},  // no Tempo: 0 seconds
        {2, 1, "\\H000001_01.HAB", 1, 0, 0, 0, 5, 0, -1, "ETUDE\\C1"},
        {3, 0, "", 0, 5, 0, 0, 0, 0, -1, ""},       // a "0" source: the built-in defaults
        {4, 0, "", 0, 5, 0, 0, 0, 0, -1, ""},       // no source
        {5, 1, "P.KRD", 0, 7, 0, 0, 0, 0, -2, ""},  // numbers by their leading digits
        {6, 1, "Q.KRD", 8, 0, 0, 0, 0, 0, -1, ""},
        {7, 0, "", 0, 5, 0, 0, 0, 0, -1, ""},  // no section
    };
    // A fresh entry each time, so the fields a failed read leaves (tempo 5, page -1) cannot come
    // from an earlier case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        PlaylistEntry entry;
        EXPECT_EQ(ReadPlaylistEntry(entry, c.n, file), c.read);
        EXPECT_EQ(entry.fichierSource, c.source);
        EXPECT_EQ(entry.typeInfo, c.typeInfo);
        EXPECT_EQ(entry.tempo, c.tempo);
        EXPECT_EQ(entry.cellule, c.cellule);
        EXPECT_EQ(entry.phase, c.phase);
        EXPECT_EQ(entry.vue, c.vue);
        EXPECT_EQ(entry.calque, c.calque);
        EXPECT_EQ(entry.pageNum, c.pageNum);
        EXPECT_EQ(entry.celluleFic, c.celluleFic);
    }
    // Text fields outside the table: entry 6 has no FichierDemo key yet reads "0", so a missing
    // demo name comes back as "0", not empty.
    PlaylistEntry first;
    ReadPlaylistEntry(first, 0, file);
    EXPECT_EQ(first.fichierDemo, "Voile");
    EXPECT_EQ(first.calqueNom, "Coffrage");
    EXPECT_EQ(first.dossier, "Chantier");
    PlaylistEntry last;
    ReadPlaylistEntry(last, 6, file);
    EXPECT_EQ(last.designationFR, "Dalle");
    EXPECT_EQ(last.designationUS, "Slab");
    EXPECT_EQ(last.fichierDemo, "0");
}

TEST(Playlist, EachKindShowsAFileOfItsFolder)
{
    // gFolderRecord is global and other tests use its root, so the root is kept and put back at
    // the end.
    const std::string keep = gFolderRecord.dataRoot;
    gFolderRecord.dataRoot = "/data";
    const struct {
        int32_t typeInfo;
        const char* source;
        const char* path;
    } cases[] = {
        {0, "C:\\TALV\\BETON\\B010042_01.KRD", "/data/TALV/BETON/B010042_01.KRD"},
        {1, "\\H010042_03.HAB", "/data/TALV/HABI/H010042_03.HAB"},
        {2, "B.KRD", "/data/TALV/BETON/B.KRD"},
        {3, "\\PLANS\\Tilleuls R+1.KRD", "/data/TALV/PLANS/Tilleuls R+1.KRD"},
        {5, "\\X.KRD", "/data/TALV/X.KRD"},
        {8, "a/b/010042_01.KRD", "/data/TALV/COMMANDE/010042_01.KRD"},
        {0, "", "/data/TALV/BETON/"},  // no name: the folder, which is never opened
    };
    for (const auto& c : cases) {
        PlaylistEntry entry;
        entry.typeInfo = c.typeInfo;
        entry.fichierSource = c.source;
        EXPECT_EQ(PlaylistEntryPath(entry), c.path) << c.source;
    }
    gFolderRecord.dataRoot = keep;
}

TEST(Playlist, SettingsRoundTripThroughWinIni)
{
    fixtures::ScratchDir dir("slide-settings");
    // Points the config folder at the scratch directory, so the WIN.INI read and written here
    // starts empty and the user's own is left alone.
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    // Sevens in every field: a read that skipped a field would leave a 7 and fail below.
    gSlideSettings = {7, 7, 7, 7};
    ReadSlideSettings();  // nothing kept: the defaults
    EXPECT_EQ(gSlideSettings.timer, 1);
    EXPECT_EQ(gSlideSettings.timerTps, 10);
    EXPECT_EQ(gSlideSettings.boucle, 0);
    EXPECT_EQ(gSlideSettings.operation, 0);

    // Each value differs from its default, so the read below can only have it from the file.
    gSlideSettings = {0, 3600, 1, 1};
    WriteSlideSettings();
    const std::string ini = fixtures::ReadFile(plat::UserWinIniPath());
    EXPECT_NE(ini.find("[TALV_KORVANE]"), std::string::npos);
    EXPECT_NE(ini.find("TimerTps=3600"), std::string::npos);
    // Cleared so each value checked next comes from the file, not from memory.
    gSlideSettings = {};
    ReadSlideSettings();
    EXPECT_EQ(gSlideSettings.timer, 0);
    EXPECT_EQ(gSlideSettings.timerTps, 3600);
    EXPECT_EQ(gSlideSettings.boucle, 1);
    EXPECT_EQ(gSlideSettings.operation, 1);
    // The settings are global: cleared so later tests neither use the scratch folder nor see these
    // values.
    unsetenv("XDG_CONFIG_HOME");
    gSlideSettings = {};
}
