/*
 * Builds the text of a file failure: the headline, then the path as DisplayFileName shows it, then
 * the cause, each after a blank line and left out when empty.
 */
#include "platform/files/file_failure.h"

#include <glib.h>

#include "platform/files/codepage.h"

namespace plat {

std::string SystemErrorText(int error)
{
    return g_strerror(error);
}

std::string FileFailureText(std::string_view headline, std::string_view path, std::string_view cause)
{
    std::string text(headline);
    if (!path.empty()) text.append("\n\n").append(DisplayFileName(path));
    if (!cause.empty()) text.append("\n\n").append(cause);
    return text;
}

std::string FileFailureText(std::string_view headline, std::string_view path, int error)
{
    return FileFailureText(headline, path, error != 0 ? SystemErrorText(error) : std::string());
}

}  // namespace plat
