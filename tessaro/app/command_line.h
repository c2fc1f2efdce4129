// Tessaro's command line: the file to open and the switches "-d" (slide show of
// the program folder), "-t" (close after the last slide) and "-s".
//
// A switch is looked for as a plain substring, so "-ds" acts as "-d", but only
// in the arguments that start with "-": a path such as ".../jean-daniel/x.vxl"
// holds "-d" and must not start a slide show. The file to open is the first
// argument that does not start with "-".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

struct CommandLineInfo {
    std::string raw;       // the arguments joined by blanks
    std::string switches;  // the arguments that start with "-", joined by blanks
    std::string fileName;  // the file to open; empty: a new empty document
};

CommandLineInfo ParseCommandLine(const std::vector<std::string>& arguments);

// Whether a switch such as "-d" occurs in the switch arguments.
bool HasSwitch(const CommandLineInfo& info, std::string_view name);

}  // namespace tessaro
