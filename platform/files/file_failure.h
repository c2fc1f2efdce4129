// The message of a file that could not be written (or read): what failed, the
// file as the screen shows it, and the cause, each after a blank line. The
// cause is the system's words for its error number (in the language of the
// desktop's locale), or a text of the caller's when the system gave none.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The system's words for an error number.
std::string SystemErrorText(int error);

// headline, the file when there is one, and the cause when there is one
// (empty: none).
std::string FileFailureText(std::string_view headline, std::string_view path, std::string_view cause);
// The same with the system's words for error (none for 0).
std::string FileFailureText(std::string_view headline, std::string_view path, int error);

}  // namespace plat
