// This test program's fcntl: the locks of open files (F_OFD_SETLK,
// F_OFD_SETLKW) are refused with the error number gRefusal holds while it is
// not 0, as a network home without its lock service or a file system without
// locks refuses them, and counted in gRefused; everything else goes on to the
// system's.
#pragma once

#include <atomic>

extern std::atomic<int> gRefusal;
extern std::atomic<int> gRefused;
