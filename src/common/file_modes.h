#pragma once
// The modes of the files the program writes. A temporary file or a marker is the user's alone
// while it is written (private_file_mode, whatever the umask); a written file takes the mode it
// is to have only as it takes its target's place. A file that anyone but its owner may write is
// never trusted to be what the program left.

#include <cerrno>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace vantrel {

inline constexpr mode_t private_file_mode = 0600;

// The mode that a plain create (mode 0666) gives a new file in the folder: 0666 less the umask,
// or what the folder's default ACL gives, which then stands in for the umask. A file made with
// private_file_mode there inherits the default ACL's entries too, so that this mode, set on it,
// gives it all that a plain create would have.
mode_t mode_of_a_new_file(const std::string& folder);

// The owner and group a file is to have.
struct FileOwner {
    uid_t user = 0;
    gid_t group = 0;
};

// Whether the error says that the file system keeps no modes of its own files (FAT).
inline bool keeps_no_modes(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP; }

// Gives the file open on the descriptor the mode and, where an owner is given and the system lets
// it be given away, that owner and group. 0, or the system's reason; a file system that keeps no
// modes counts as having given it.
int give_mode(int fd, mode_t mode, const std::optional<FileOwner>& owner);

// Whether nobody but the file's owner (and root) may write it: no group or other write bit. Of a
// file with an ACL the group bits are its mask, which bounds every entry for another user or
// group, so an ACL that lets another user write shows here too.
inline bool only_its_owner_may_write(const struct stat& info)
{
    return (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Whether the file may be one the program left: a plain file of the user's own with no other
// name, that nobody else may write. Another user who may write a file may have changed it, or
// may hold it open to write into it later.
inline bool own_single_file(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1 &&
           only_its_owner_may_write(info);
}

} // namespace vantrel
