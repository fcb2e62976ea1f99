#pragma once
// What a new file takes of the file it replaces: the mode, the owner and group, and the access
// ACL whole (the entries of named users and groups, the mask, each entry's bits). Read from the
// old file while it is held, given to the new one before its name shows; a new target takes
// what a plain create gives a new file in its folder (the folder's default ACL included, which
// the new file inherited as it was made). A file system that keeps no ACLs (or no modes) passes
// that step over.

#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

#include "common/file_modes.h"

namespace vantrel {

struct FileAccess {
    mode_t mode = 0;
    std::optional<FileOwner> owner;   // the old file's; none for a new target
    // The old file's access ACL in the system's external form; empty where there is none to carry
    // (a new target, a file system that keeps no ACLs).
    std::vector<char> acl;
};

// Of the old file open on the descriptor, as fstat found it.
FileAccess access_of(int fd, const struct stat& info);
// Of the old file under the name (not followed where it is a link): nothing where no plain file
// has it.
std::optional<FileAccess> access_of_file(const std::string& name);
// What a plain create gives a new file in the folder.
FileAccess access_of_a_new_file(const std::string& folder);

// Gives the file open on the descriptor the ACL, the owner (where the system lets it be given
// away) and the mode. The mode comes last, so that a mode of its own (a copy takes its source's)
// sets the owner's, the mask's and the others' bits of the ACL it keeps. 0, or the system's reason.
int give_access(int fd, const FileAccess& access);

} // namespace vantrel
