// Files dropped on a window from a file manager: the window accepts drops of
// file lists, and each drop hands the local paths, in the order given, to the
// window's handler. Items that are not local files are left out.
#pragma once

#include <string>
#include <vector>

namespace plat {

struct Window;

using DropHandler = void (*)(Window* window, const std::vector<std::string>& paths);

void AcceptDroppedFiles(Window* window, DropHandler handler);

}  // namespace plat
