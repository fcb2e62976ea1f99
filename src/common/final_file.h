#pragma once
// The file a name finally leads to, every link on the way followed as the system follows links
// where it protects shared folders: a link that another user made in a sticky folder that every
// user may write is not followed (common/sticky_folders.h), and the name is refused.

#include <string>

namespace vantrel {

// The file the target finally names into found (a link that leads nowhere names the file it
// would lead to). The name is made absolute, so that a link's relative text is read against its
// own folder. 0, ios_error::foreign_link for a link that may not be followed, or the system's
// reason (ELOOP for a chain that does not end).
int final_file(const std::string& target, std::string& found);

} // namespace vantrel
