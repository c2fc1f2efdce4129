// The folder Tessaro writes in: its settings "viewer.ini", the hand-over
// folder "vue3d" and the CAD export's pictures "images". That is the program
// folder wherever it can be written (a demo install, TESSARO_PROGRAM_FOLDER);
// an installed program whose folder the user cannot write (a system prefix)
// writes them into a folder of the user's own instead, laid out as the program
// folder is, so that the planning package finds "vue3d" and "images" there as
// it would beside the program. What is only read (textures, library models,
// the demo show) always comes from the program folder.
#pragma once

#include <string>

namespace tessaro {

// The user's own folder of Tessaro: "tessaro" in the programs' configuration
// folder ($XDG_CONFIG_HOME/korvane/tessaro), beside Tessaro's recent files
// "tessaro.ini" and the other settings of the programs.
std::string UserTessaroFolder();

// Whether this process may make, replace and delete files in the folder (by
// its effective rights and the mount); a missing folder cannot be written.
bool FolderCanBeWritten(const std::string& folder);

// The folder Tessaro writes in: the program folder when it can be written,
// else the user's own.
std::string WritableFolderOf(const std::string& programFolder, bool programFolderWritable);

}  // namespace tessaro
