// Zeroing large tables of the program's own memory (static storage or private
// anonymous mappings) without writing the pages that are still untouched: the
// whole pages of a large range go back to the system, which answers zeros on
// their next read, so clearing a table that was never written costs no page
// faults, and one that was written gives its memory back.
#pragma once

#include <cstddef>

namespace plat {

void ZeroFill(void* data, size_t bytes);

}  // namespace plat
