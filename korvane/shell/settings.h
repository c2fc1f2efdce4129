// The settings file (TALV.INI under the install root), the two roots of the
// system, the standard paths and the data folder tree created on every start.
//
// Start-up order: SetupFolders(0) -> InitProgram (LoadDefaultSettings, then
// LoadSettings in the interactive mode, ..., LoadStrokeFonts) -> ResetPlan ->
// SetupFolders(1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "korvane/base/records.h"

namespace plat {
struct Window;
}

namespace korvane {

// The settings file's path: the install root followed by "\TALV\TALV.INI".
std::string IniPath();

// Reads key of section ("Init" when empty) with the current value as default.
void ReadIniString(std::string_view key, std::string& value, std::string_view section = {});
int32_t ReadIniInt(std::string_view key, int32_t& value, std::string_view section = {});

void SetDefaultSettings(IniSettings& settings);
void ReadSettings(IniSettings& settings);
void ApplySettings();
// The settings that a plan, cell or dressing file may override, put back from
// gIniSettings: the paper format, scale, unit, title-block type, drawing
// language and US paper flag, the dimension flags and precision, and the wall
// and walkway fills.
void ApplyFileSettings();
void LoadDefaultSettings();
void LoadSettings();

// The install root: the program path cut at its last separator (presentation
// modes) or its second-last (interactive mode); a path with fewer separators
// than that is cut at its first.
std::string InstallRootFromProgramPath(std::string_view program, int32_t programMode);

// Step 0: install root from the program path, standard paths 1-8, and (in the
// interactive mode) the data tree. Step 1: standard paths 9 and 10.
void SetupFolders(int32_t step);
// The program path used by SetupFolders (the running executable unless a test sets one).
void SetProgramPathForTests(std::string path);

void CreateDataTree(std::string_view root);
void MakeDataSubfolder(std::string_view name);

// Folder browser titled in the interface language; path holds the start folder and
// receives the choice (with a trailing separator), or becomes empty on cancel.
void BrowseSettingsFolder(std::string& path, plat::Window* owner, int32_t newStyle);

// Copies the two vector fonts out of the program's resources.
void LoadStrokeFonts();

// Writes the 10-character version text (no terminator).
void VersionText(char (&field)[10]);

}  // namespace korvane
