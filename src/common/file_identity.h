#pragma once
// Whether a name still names the file a writer holds open. A writer looks at a file (its size, its
// kind, its links) only once it holds the file's lock, and then checks by device and inode that
// the name still leads to that file: another writer may have put a new file in its place, or
// taken it away, between the open and the lock.

#include <cstdint>
#include <string>

#include <sys/stat.h>

namespace vantrel {

inline bool same_file(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

enum class FollowLinks : bool { no, yes };

// The state of the file open on the descriptor into opened; true when the name leads to that
// same file (following links or not).
inline bool still_names(const std::string& name, int fd, FollowLinks follow, struct stat& opened)
{
    struct stat named {};
    if (::fstat(fd, &opened) != 0)
        return false;
    const int looked = follow == FollowLinks::yes ? ::stat(name.c_str(), &named) : ::lstat(name.c_str(), &named);
    return looked == 0 && same_file(named, opened);
}

} // namespace vantrel
