// The viewer's settings, `ViewerSettings`, kept in "viewer.ini" of the program
// folder (or of the user's own folder when the program's cannot be written,
// writable_folder.h), section [Init], and the data side of the preferences
// dialog that holds them for the whole run. The file is read once at start-up and written once at
// exit; numbers are read and written without the user's locale, and the file is
// written with CRLF line ends, as the planning package's side reads it. Several
// Tessaros may share the file: each end writes the settings its run changed
// over what the file holds then, so that none undoes what another one saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/resources.h"

namespace tessaro {

struct ViewerSettings {
    float backgroundRed = 0.23f;                // "Couleur Fond R"
    float backgroundGreen = 0.46f;              // "Couleur Fond G"
    float backgroundBlue = 0.77f;               // "Couleur Fond B"
    int32_t displayMode = 4;                    // "Rendu": 1 points, 2 wire frame, 3 filled, 4 textured
    int32_t sky = 1;                            // "DefaultSky"
    int32_t language = 1;                       // "Langue": 0 English, 1 French
    std::string floorTextureName = "1000.tga";  // "TEXTURESOLNOM"
    int32_t floorColour = 0;                    // "CouleurSol": 0x00BBGGRR
    int32_t floorTextured = 1;                  // "TEXTURESOL"
    int32_t ground = 1;                         // "Sol"
};

// "<folder>/viewer.ini".
std::string ViewerIniPath(std::string_view folder);

// The "viewer.ini" read at start-up: the one of the folder Tessaro writes in
// (writable_folder.h) once it holds one, else the program folder's. So a user
// whose settings go to a folder of their own starts from the settings
// installed beside the program until they have settings of their own, which
// from then on are theirs alone.
std::string ViewerIniToRead(std::string_view programFolder, std::string_view writableFolder);

// Defaults, then the keys of the file. A missing key, and a value holding "vide"
// anywhere, leave the default; "Rendu" always gives 4; "Sol" and "TEXTURESOL"
// are 1 only for the value 1. Without "Langue" the view's texts speak the
// interface's language (English 0, any other French 1), as its menus do.
ViewerSettings ReadViewerSettings(std::string_view iniPath,
                                  uint16_t interfaceLanguage = plat::kLanguageFrench);

// The eleven lines of the file, CRLF-ended.
std::string FormatViewerSettings(const ViewerSettings& settings);

// Writes the settings over what the file holds now, in one rewrite, with the
// folders above it that are missing: a file that is missing or empty is
// written whole (FormatViewerSettings); in one that holds lines, each key's
// line is set, and its other lines (unknown keys, other sections) stay as they
// are. read is what the run read at its start, in interfaceLanguage: a setting
// still as read is taken from the file as it reads now, so that a setting
// another Tessaro changed and saved meanwhile stays; only the settings that
// differ from read (the background colour counts as one) are the run's.
// Without read every setting is written. False (and nothing said) when the
// file cannot be written, or exists and cannot be read (it is then left as it
// is).
bool WriteViewerSettings(const ViewerSettings& settings, std::string_view iniPath,
                         const std::optional<ViewerSettings>& read = std::nullopt,
                         uint16_t interfaceLanguage = plat::kLanguageFrench);

// The floor picture's path from the texture folder ("<program folder>/data/
// texture/") and "TEXTURESOLNOM": a name is a picture of the texture folder, a
// whole path (from "/") a picture chosen elsewhere.
std::string FloorTexturePath(std::string_view textureFolder, std::string_view floorName);

// What "TEXTURESOLNOM" keeps of a floor picture chosen at chosenPath (a whole
// path): its name when it lies in the texture folder, else the whole path; none
// when that value would not be read back as it is (a line break, "vide",
// longer than the value read at start-up), and the picture would be gone at
// the next start.
std::optional<std::string> FloorNameToKeep(std::string_view textureFolder, const std::string& chosenPath);

// The preferences dialog's data: the settings and the overlay text colour (not
// kept in the file). Its dialog is built with the frame's dialogs.
class CPreferencesDlg {
   public:
    ViewerSettings settings;
    float textColour[3] = {0, 0, 0};
    // The settings as read at start-up, and the interface language they were
    // read in: what the run changed is told from them at the end.
    ViewerSettings settingsRead;
    uint16_t languageRead = plat::kLanguageFrench;

    // Reads ViewerIniToRead; writes "viewer.ini" of the folder Tessaro writes
    // in, the settings changed since they were read over what it holds then.
    void LoadSettings(std::string_view programFolder, std::string_view writableFolder,
                      uint16_t interfaceLanguage);
    bool SaveSettings(std::string_view writableFolder) const;
};

}  // namespace tessaro
