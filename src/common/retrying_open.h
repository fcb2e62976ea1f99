#pragma once
// open(2) again after an interrupted call: the descriptor, or -1 with errno set. A file it makes
// gets the mode given (0666 by default, as a plain create), less the umask.

#include <cerrno>

#include <fcntl.h>
#include <sys/types.h>

namespace vantrel {

inline int open_retrying(const char* name, int flags, mode_t mode = 0666)
{
    int fd;
    do {
        fd = ::open(name, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace vantrel
