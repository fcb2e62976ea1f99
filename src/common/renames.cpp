/*
 * Renames without replacing, through renameat2 with RENAME_NOREPLACE, or, where the file system
 * lacks that flag, by looking at the new name before a plain rename.
 */
#include "common/renames.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>

#include "common/fault_injection.h"

namespace vantrel {

int renamed_without_replacing(const std::string& from, const std::string& to)
{
    if (const int injected = injected_io_fault(IoStep::rename, to); injected != 0)
        return injected;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (!cannot_rename_so(errno))
        return errno;
    struct stat info {};
    // lstat, so a symbolic link at the new name also counts as taken.
    if (::lstat(to.c_str(), &info) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace vantrel
