// The DXF export commands: the plan on show into a file the user names, or
// every plan of the plan list into a folder the user chooses; and ExportDxf,
// which draws the plan on show into one DXF file through the drawing layer's
// DXF output mode. The files are named as the prints of the same plans are
// (ShownPlanName, ListEntryName).
#pragma once

#include <cstdint>
#include <string>

namespace korvane {

void ExportDxfCurrent();  // command 3015
void ExportDxfList();     // command 3016

// Writes the plan on show into the file (the first length characters of the
// name, a Windows-style or native path). The file is written whole or not at
// all: a failure to create or write it is reported in a message box and leaves
// no file under that name. Answers 1 when written, else 0. The output mode is
// the screen's again afterwards in every case.
int32_t ExportDxf(const char* name, int32_t length);

// The name with ".DXF" appended unless it already ends with it (in any case).
std::string WithDxfExtension(std::string name);

}  // namespace korvane
