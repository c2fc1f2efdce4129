/*
 * Splits Tessaro's arguments into the joined text, the joined switch arguments and the first
 * argument that is not a switch; HasSwitch searches only the switch text.
 */
#include "tessaro/app/command_line.h"

namespace tessaro {

CommandLineInfo ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLineInfo info;
    for (const std::string& argument : arguments) {
        if (!info.raw.empty()) info.raw += ' ';
        info.raw += argument;
        if (!argument.empty() && argument[0] == '-') {
            if (!info.switches.empty()) info.switches += ' ';
            info.switches += argument;
        } else if (info.fileName.empty() && !argument.empty()) {
            info.fileName = argument;
        }
    }
    return info;
}

bool HasSwitch(const CommandLineInfo& info, std::string_view name)
{
    return !name.empty() && info.switches.find(name) != std::string::npos;
}

}  // namespace tessaro
