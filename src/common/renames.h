#pragma once
// A rename that never replaces a file: where something has the new name, even something that
// appeared there a moment before, the rename is refused.

#include <cerrno>
#include <string>

namespace vantrel {

// Whether the error says that the file system cannot rename in that way (no RENAME_NOREPLACE or
// RENAME_EXCHANGE).
inline bool cannot_rename_so(int error) { return error == EINVAL || error == ENOSYS; }

// Gives the file the new name where nothing has it: 0, EEXIST where something has, or the
// injected error (IoStep::rename on the new name) or the system's. A file system that cannot
// refuse in the rename itself is asked first, and then renamed.
int renamed_without_replacing(const std::string& from, const std::string& to);

} // namespace vantrel
