#pragma once
// The file a name names, opened and locked before anything of it is looked at. A writer may put
// another file in the name's place (or take it away) between the open and the lock: the file is
// then not the one named any more, and the name is opened again.

#include <initializer_list>
#include <string>

#include <sys/stat.h>

#include "common/file_identity.h"

namespace vantrel {

// Opens the file the name names (following links or not) without waiting, with the first of the
// access modes that its permissions allow (O_RDONLY, O_WRONLY, O_RDWR), and locks it; a moment's
// hold of another writer is waited out. 0 with fd the locked descriptor and info the file's state
// while the name still leads to it; 0 with fd -1 where nothing has the name. Otherwise fd is -1
// and the status says why: EISDIR for a folder, ios_error::not_regular for a pipe, a device or
// (where links are not followed) a link, ios_error::in_use while another writer holds the file
// or while writers keep putting other files in its place, or the system's reason.
int lock_named_file(const std::string& name, FollowLinks follow, std::initializer_list<int> access_modes, int& fd,
                    struct stat& info);

} // namespace vantrel
