#pragma once
// open(2) again after an interrupted call: the descriptor, or -1 with errno set.

#include <cerrno>

#include <fcntl.h>

namespace vantrel {

inline int open_retrying(const char* name, int flags)
{
    int fd;
    do {
        fd = ::open(name, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace vantrel
