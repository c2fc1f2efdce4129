/*
 * Stands in for fcntl: open-file lock requests fail with gRefusal's error while it is nonzero, and
 * each refusal is counted in gRefused.
 */
#include "refused_locks.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

std::atomic<int> gRefusal{0};
std::atomic<int> gRefused{0};

extern "C" int fcntl(int fd, int cmd, ...)
{
    va_list arguments;
    va_start(arguments, cmd);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if ((cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW) && gRefusal.load() != 0) {
        ++gRefused;
        errno = gRefusal.load();
        return -1;
    }
    using Fcntl = int (*)(int, int, ...);
    // Looked up once, on the first call that is not refused, as the next fcntl in symbol search
    // order, which serves every other call.
    static const auto next = reinterpret_cast<Fcntl>(dlsym(RTLD_NEXT, "fcntl"));
    return next(fd, cmd, argument);
}
