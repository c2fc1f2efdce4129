#include "tessaro/app/viewer_settings.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "platform/files/ini.h"
#include "platform/files/ini_text.h"
#include "platform/files/paths.h"

namespace tessaro {

namespace {

constexpr const char* kSection = "Init";
constexpr size_t kValueBuffer = 255;  // the read buffer, its terminator included

// The value of a key in the file's text, or false when it is missing or holds
// "vide".
bool ReadValue(std::string_view text, const char* key, std::string& value)
{
    if (!plat::FindIniValue(text, kSection, key, value)) value = "vide";
    if (value.size() > kValueBuffer - 1) value.resize(kValueBuffer - 1);
    return value.find("vide") == std::string::npos;
}

// The decimal number at the start of the text (blanks skipped), 0 when none: as
// a C library reads it, but never with the user's locale.
float LeadingFloat(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    if (start < text.size() && text[start] == '+') ++start;
    float value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (result.ec != std::errc() || value != value) return 0;
    return value;
}

void ReadFloat(std::string_view text, const char* key, float& field)
{
    std::string value;
    if (ReadValue(text, key, value)) field = LeadingFloat(value);
}

void ReadInt(std::string_view text, const char* key, int32_t& field)
{
    std::string value;
    if (ReadValue(text, key, value)) field = plat::LeadingInteger(value);
}

// A flag that only the value 1 sets.
void ReadFlag(std::string_view text, const char* key, int32_t& field)
{
    std::string value;
    if (ReadValue(text, key, value)) field = plat::LeadingInteger(value) == 1 ? 1 : 0;
}

// "%f": six decimals, a point whatever the locale.
std::string Fixed6(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, 6);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0.000000");
}

}  // namespace

std::string ViewerIniPath(std::string_view folder)
{
    return std::string(folder) + "/viewer.ini";
}

std::string ViewerIniToRead(std::string_view programFolder, std::string_view writableFolder)
{
    const std::string own = ViewerIniPath(writableFolder);
    return plat::RegularFileExists(own) ? own : ViewerIniPath(programFolder);
}

namespace {

// The settings a file's text holds, by the rules of ReadViewerSettings.
ViewerSettings ViewerSettingsIn(std::string_view text, uint16_t interfaceLanguage)
{
    ViewerSettings s;
    s.language = interfaceLanguage == plat::kLanguageEnglish ? 0 : 1;
    ReadFloat(text, "Couleur Fond R", s.backgroundRed);
    ReadFloat(text, "Couleur Fond G", s.backgroundGreen);
    ReadFloat(text, "Couleur Fond B", s.backgroundBlue);
    ReadInt(text, "DefaultSky", s.sky);
    // The display mode always starts textured, whatever the file holds.
    s.displayMode = 4;
    ReadFlag(text, "Sol", s.ground);
    ReadFlag(text, "TEXTURESOL", s.floorTextured);
    ReadInt(text, "CouleurSol", s.floorColour);
    std::string name;
    if (ReadValue(text, "TEXTURESOLNOM", name)) s.floorTextureName = name;
    ReadInt(text, "Langue", s.language);
    return s;
}

// The keys of the file and their values, in the file's order.
std::vector<plat::ProfileEntry> ViewerSettingsEntries(const ViewerSettings& s)
{
    return {
        {"Couleur Fond R", Fixed6(s.backgroundRed)},
        {"Couleur Fond G", Fixed6(s.backgroundGreen)},
        {"Couleur Fond B", Fixed6(s.backgroundBlue)},
        {"DefaultSky", std::to_string(static_cast<uint32_t>(s.sky))},
        {"Rendu", std::to_string(s.displayMode)},
        {"Sol", std::to_string(s.ground)},
        {"TEXTURESOL", std::to_string(s.floorTextured)},
        {"CouleurSol", std::to_string(s.floorColour)},
        {"TEXTURESOLNOM", s.floorTextureName},
        {"Langue", std::to_string(s.language)},
    };
}

// held, with the settings the run changed (those of now that differ from
// read) taken from now. The background colour is one setting: a colour
// chosen is kept whole, never mixed with another's channels.
ViewerSettings WithChanges(ViewerSettings held, const ViewerSettings& read, const ViewerSettings& now)
{
    if (now.backgroundRed != read.backgroundRed || now.backgroundGreen != read.backgroundGreen ||
        now.backgroundBlue != read.backgroundBlue) {
        held.backgroundRed = now.backgroundRed;
        held.backgroundGreen = now.backgroundGreen;
        held.backgroundBlue = now.backgroundBlue;
    }
    const auto take = [&](auto member) {
        if (now.*member != read.*member) held.*member = now.*member;
    };
    take(&ViewerSettings::displayMode);
    take(&ViewerSettings::sky);
    take(&ViewerSettings::language);
    take(&ViewerSettings::floorTextureName);
    take(&ViewerSettings::floorColour);
    take(&ViewerSettings::floorTextured);
    take(&ViewerSettings::ground);
    return held;
}

}  // namespace

ViewerSettings ReadViewerSettings(std::string_view iniPath, uint16_t interfaceLanguage)
{
    std::string text;
    plat::ReadWholeFile(iniPath, text);
    return ViewerSettingsIn(text, interfaceLanguage);
}

std::string FormatViewerSettings(const ViewerSettings& s)
{
    std::string text = "[Init]\r\n";
    for (const plat::ProfileEntry& entry : ViewerSettingsEntries(s))
        text.append(entry.key).append("=").append(entry.value).append("\r\n");
    return text;
}

std::string FloorTexturePath(std::string_view textureFolder, std::string_view floorName)
{
    if (!floorName.empty() && floorName.front() == '/') return std::string(floorName);
    return std::string(textureFolder) + std::string(floorName);
}

namespace {

// Whether "TEXTURESOLNOM" = value is read back as value at start-up.
bool ReadsBack(const std::string& value)
{
    std::string text;
    std::string back;
    return value.size() < kValueBuffer && value.find("vide") == std::string::npos &&
           plat::SetIniValue(text, kSection, "TEXTURESOLNOM", value) &&
           plat::FindIniValue(text, kSection, "TEXTURESOLNOM", back) && back == value;
}

}  // namespace

std::optional<std::string> FloorNameToKeep(std::string_view textureFolder, const std::string& chosenPath)
{
    const size_t slash = chosenPath.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string folder = slash == 0 ? std::string("/") : chosenPath.substr(0, slash);
    std::string value = chosenPath;
    if (plat::IsSameFile(folder, textureFolder)) value = chosenPath.substr(slash + 1);
    if (!ReadsBack(value)) return std::nullopt;
    return value;
}

bool WriteViewerSettings(const ViewerSettings& settings, std::string_view iniPath,
                         const std::optional<ViewerSettings>& read, uint16_t interfaceLanguage)
{
    return plat::EditSettingsFile(iniPath, [&](std::string& text) {
        // A file that holds nothing is written whole, as a run alone writes it.
        if (text.empty()) {
            text = FormatViewerSettings(settings);
            return true;
        }
        const ViewerSettings written =
            read ? WithChanges(ViewerSettingsIn(text, interfaceLanguage), *read, settings) : settings;
        for (const plat::ProfileEntry& entry : ViewerSettingsEntries(written))
            plat::SetIniValue(text, kSection, entry.key, entry.value);
        return true;
    });
}

void CPreferencesDlg::LoadSettings(std::string_view programFolder, std::string_view writableFolder,
                                   uint16_t interfaceLanguage)
{
    settings = ReadViewerSettings(ViewerIniToRead(programFolder, writableFolder), interfaceLanguage);
    settingsRead = settings;
    languageRead = interfaceLanguage;
}

bool CPreferencesDlg::SaveSettings(std::string_view writableFolder) const
{
    return WriteViewerSettings(settings, ViewerIniPath(writableFolder), settingsRead, languageRead);
}

}  // namespace tessaro
