/*
 * Tests whether a folder's file system keeps ACLs, reads a file's access ACL as lines of text, and
 * sets access or default ACLs from text. The probe creates its own file, tries to give it an ACL
 * with a named user, and removes it again, so the folder is left as it was. Reading and setting
 * both go through the libacl text form, and each acl_t or text the library hands back is freed
 * before returning.
 */
#include "access_acls.h"

#include <sstream>

#include <fcntl.h>
#include <sys/acl.h>
#include <unistd.h>

#include <acl/libacl.h>

namespace vantrel::testing {

// A named user's entry is what a file system without ACLs cannot hold.
constexpr const char* probe_acl = "u::rw-,u:65534:r--,g::---,m::r--,o::---";

bool keeps_acls(const std::string& folder)
{
    const std::string probe = folder + "/acl-probe";
    // O_EXCL makes a leftover acl-probe file give false instead of reusing that file.
    const int fd = ::open(probe.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool kept = false;
    if (acl_t acl = acl_from_text(probe_acl)) {
        // Only a file system that can store the named user's entry accepts this set, so the result
        // answers the question directly.
        kept = acl_set_fd(fd, acl) == 0;
        acl_free(acl);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return kept;
}

std::vector<std::string> access_acl(const std::string& file)
{
    std::vector<std::string> entries;
    acl_t acl = acl_get_file(file.c_str(), ACL_TYPE_ACCESS);
    if (acl == nullptr)
        return entries;
    // The newline separator puts one entry on each line so getline can split them, and numeric ids
    // keep the text free of the host's user names. If the conversion fails, the list stays empty
    // but the ACL is still freed.
    if (char* text = acl_to_any_text(acl, nullptr, '\n', TEXT_NUMERIC_IDS)) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            entries.push_back(line);
        acl_free(text);
    }
    acl_free(acl);
    return entries;
}

namespace {

bool set_acl(const std::string& name, acl_type_t type, const std::string& text)
{
    acl_t acl = acl_from_text(text.c_str());
    // Text that libacl cannot parse is reported as false, the same as a set the file system
    // refused.
    if (acl == nullptr)
        return false;
    const bool set = acl_set_file(name.c_str(), type, acl) == 0;
    acl_free(acl);
    return set;
}

} // namespace

bool set_access_acl(const std::string& file, const std::string& text) { return set_acl(file, ACL_TYPE_ACCESS, text); }

bool set_default_acl(const std::string& folder, const std::string& text)
{
    return set_acl(folder, ACL_TYPE_DEFAULT, text);
}

} // namespace vantrel::testing
