#include "common/locked_file.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "common/fault_injection.h"
#include "common/record_file.h"
#include "common/retrying_open.h"

namespace vantrel {

namespace {

// How often the file may be put in the name's place anew by other writers while it is opened.
constexpr int most_changes = 100;
// Tries at a held lock, a millisecond apart, before the file counts as in use.
constexpr int moment_of_a_hold_attempts = 10;

// The file's lock. A writer of another file may hold it for a moment: one that opened it under a
// temporary name shared by every file of the folder, before it took this file's place, and lets
// it go as soon as it sees that the name no longer names it. Such a hold is waited out; a writer
// writing the file holds it for longer, and then the file is in use.
int lock_waiting_out_a_moment(int fd, const std::string& name)
{
    for (int attempt = 1;; ++attempt) {
        announce_lock(name);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return ios_ok;
        if (errno != EWOULDBLOCK)
            return errno;
        if (attempt == moment_of_a_hold_attempts)
            return ios_error::in_use;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int kind_error(const struct stat& info) { return S_ISDIR(info.st_mode) ? EISDIR : ios_error::not_regular; }

// The file opened with the first access mode its permissions allow; -1 with errno otherwise.
int opened(const std::string& name, int flags, std::initializer_list<int> access_modes)
{
    int fd = -1;
    for (const int mode : access_modes) {
        fd = open_retrying(name.c_str(), mode | flags);
        if (fd >= 0 || errno != EACCES)
            break;
    }
    return fd;
}

} // namespace

int lock_named_file(const std::string& name, FollowLinks follow, std::initializer_list<int> access_modes, int& fd,
                    struct stat& info)
{
    fd = -1;
    const bool follows = follow == FollowLinks::yes;
    // Never blocks, even on a pipe put in the file's place since it was looked at.
    const int flags = O_NONBLOCK | O_CLOEXEC | (follows ? 0 : O_NOFOLLOW);
    for (int attempt = 0; attempt < most_changes; ++attempt) {
        if ((follows ? ::stat(name.c_str(), &info) : ::lstat(name.c_str(), &info)) != 0)
            return ios_ok;
        if (!S_ISREG(info.st_mode))
            return kind_error(info);
        fd = opened(name, flags, access_modes);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;
            return errno;
        }
        const int status = ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ? kind_error(info)
                                                                              : lock_waiting_out_a_moment(fd, name);
        if (status == ios_ok && still_names(name, fd, follow, info))
            return ios_ok;
        ::close(fd);
        fd = -1;
        if (status != ios_ok)
            return status;
    }
    return ios_error::in_use;
}

} // namespace vantrel
