#include "common/temporary_file.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fault_injection.h"
#include "common/retrying_open.h"
#include "common/record_file.h"

namespace vantrel {

namespace {

// The longest name a folder entry may have on the systems the program runs on.
constexpr std::size_t longest_entry = 255;

enum class Leftover { taken_over, held, not_ours };

// A file under one of the program's names that no writer holds, that is a plain file of the
// user's own with no other name, is what a run killed while writing left: it is emptied and used.
Leftover take_over_leftover(const std::string& name, TemporaryFile& made)
{
    struct stat named {};
    if (::lstat(name.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid() ||
        named.st_nlink != 1)
        return Leftover::not_ours;
    const int fd = open_retrying(name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Leftover::not_ours;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        ::close(fd);
        return Leftover::not_ours;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return errno == EWOULDBLOCK ? Leftover::held : Leftover::not_ours;
    }
    if (::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return Leftover::not_ours;
    }
    made = {fd, name};
    return Leftover::taken_over;
}

} // namespace

TemporaryNames temporary_names_beside(std::string_view target)
{
    const std::size_t slash = target.rfind('/');
    const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
    TemporaryNames names;
    names.folder = std::string(target.substr(0, name_start));
    names.stem = std::string(target.substr(name_start));
    names.longest_path = std::max<std::size_t>(260, target.size());
    return names;
}

std::string temporary_name(const TemporaryNames& names, int attempt)
{
    const std::string ending = names.mark + (attempt == 0 ? "" : "." + std::to_string(attempt)) + ".tmp";
    // Room for the stem in the entry and in the whole path; at least one of its characters stays.
    std::size_t room = longest_entry - std::min(longest_entry, ending.size());
    if (names.longest_path > names.folder.size() + ending.size())
        room = std::min(room, names.longest_path - names.folder.size() - ending.size());
    else
        room = 0;
    room = std::max<std::size_t>(room, std::min<std::size_t>(1, names.stem.size()));
    if (room >= names.stem.size())
        return names.folder + names.stem + ending;
    // A stem cut short keeps its extension, so that the files of one run keep names of their own.
    const std::size_t point = names.stem.rfind('.');
    const std::size_t kept_end = point != std::string::npos && point > 0 && names.stem.size() - point < room
                                     ? names.stem.size() - point
                                     : 0;
    return names.folder + names.stem.substr(0, room - kept_end) + names.stem.substr(names.stem.size() - kept_end) +
           ending;
}

int create_temporary_file(const TemporaryNames& names, TemporaryFile& made)
{
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        const std::string name = temporary_name(names, attempt);
        if (const int injected = injected_io_fault(IoStep::open, name); injected != 0)
            return injected;
        // O_EXCL with O_CREAT never follows a link and never opens a file that exists.
        const int fd = open_retrying(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC);
        if (fd >= 0) {
            // Nobody else can hold the lock of a file just made; it marks the file as being written.
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            made = {fd, name};
            return ios_ok;
        }
        if (errno != EEXIST)
            return errno;
        switch (take_over_leftover(name, made)) {
        case Leftover::taken_over:
            return ios_ok;
        case Leftover::held:
            if (!names.shared)
                return ios_error::in_use;
            break;
        case Leftover::not_ours:
            break;
        }
    }
    return EEXIST;
}

} // namespace vantrel
