// Other programs and documents: starting a program with an argument vector and
// opening a URI with the desktop's default handler. Nothing here goes through a
// shell or a command line made of one string: every argument reaches the
// started program exactly as given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Starts argv[0], an absolute path, with the arguments argv[1..] as they stand:
// no shell, no search of PATH, the caller's environment and current folder, no
// descriptor inherited but the standard three, and the child reaped once it
// ends (never waited for). False when argv is empty, argv[0] is not absolute or
// the program cannot be started.
bool StartProgram(const std::vector<std::string>& argv);

struct OpenUriResult {
    bool ok = false;
    bool noHandler = false;  // no application is registered for the URI
    std::string message;     // the failure's text (UTF-8), empty on success
};

// Opens the URI with the desktop's default handler for it (a file manager for a
// folder's file URI, the web browser for a web address): the handler gets the
// URI as one argument.
OpenUriResult OpenUriWithDefaultHandler(std::string_view uri);

// Opens the URI with the default application of a content type ("text/html"),
// the URI as one argument.
OpenUriResult OpenUriWithHandlerOf(std::string_view contentType, std::string_view uri);

// The file URI of a native absolute path ("file:///a%20b/"); empty when the path
// is not absolute.
std::string FileUri(std::string_view nativePath);

}  // namespace plat
