#pragma once
// What the system allows in a sticky folder (mode +t, as /tmp has), where every user may make
// entries and only an entry's owner may take it away. The program follows links and puts new
// files in the old ones' places itself, so it keeps the system's rules for such folders:
// - a link in a sticky folder that every user may write is followed only when its owner is the
//   follower or the folder's owner (the rule of Linux's fs.protected_symlinks; root is not
//   exempt), so that nobody can lead another user's writes to files of that user's own;
// - an entry of a sticky folder is renamed over only by the entry's owner, the folder's owner, or
//   one who may act as the owner of any file (CAP_FOWNER), as root may.
// The user is the one the system checks file access for: the thread's file-system user.

#include <string>

#include <sys/stat.h>

namespace vantrel {

// Whether the link at the path, as lstat describes it, may be followed. False too where its
// folder cannot be looked at.
bool link_may_be_followed(const std::string& link, const struct stat& link_info);

// Whether another entry of the entry's folder could take the entry's place by a rename.
bool entry_may_be_replaced(const std::string& entry, const struct stat& entry_info);

} // namespace vantrel
