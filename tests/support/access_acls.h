#pragma once
// Access ACLs of test files, as text with numeric ids ("user::rw-", "user:65534:rw-", ...), and
// whether the file system of a folder keeps them at all.

#include <string>
#include <vector>

namespace vantrel::testing {

// Whether a file in the folder keeps an ACL with a named user (tmpfs, ext4 and xfs do; some
// file systems of containers do not).
bool keeps_acls(const std::string& folder);

// The file's access ACL, one entry a line, ids as numbers; empty when it cannot be read.
std::vector<std::string> access_acl(const std::string& file);

// Sets the file's access ACL from its text ("u::rw-,u:65534:rw-,g::r--,m::rw-,o::---"). True
// when it was set.
bool set_access_acl(const std::string& file, const std::string& text);
// The same for the default ACL of a folder, which its new files inherit.
bool set_default_acl(const std::string& folder, const std::string& text);

} // namespace vantrel::testing
