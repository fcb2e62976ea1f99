#include "common/file_modes.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "common/descriptor_bytes.h"
#include "common/retrying_open.h"

namespace vantrel {

namespace {

constexpr mode_t plain_create_mode = 0666;
// The process's status is a few kilobytes; its umask comes early in it.
constexpr std::size_t most_status_bytes = 64 * 1024;

// The umask as the system reports it for the process, without changing it even for a moment
// (Linux from 4.7 on); nothing where it does not.
std::optional<mode_t> reported_umask()
{
    const int fd = open_retrying("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const std::optional<std::string> status = bytes_at(fd, 0, most_status_bytes);
    ::close(fd);
    if (!status)
        return std::nullopt;
    const std::string& text = *status;
    constexpr std::string_view key = "\nUmask:";
    const std::size_t at = text.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    mode_t mask = 0;
    std::size_t k = text.find_first_not_of(" \t", at + key.size());
    const std::size_t first_digit = k;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '7'; ++k)
        mask = static_cast<mode_t>(mask * 8 + static_cast<mode_t>(text[k] - '0'));
    if (k == first_digit || k >= text.size() || text[k] != '\n')
        return std::nullopt;
    return mask & 0777;
}

mode_t current_umask()
{
    if (const std::optional<mode_t> mask = reported_umask())
        return *mask;
    // Only asked by setting it: the program changes no file in the moment it is set.
    const mode_t mask = ::umask(0077);
    ::umask(mask);
    return mask;
}

// The permissions of the owner, the group class and others that the folder's default ACL gives a
// new file; nothing where the folder has none. The ACL's stored form: a 4-byte version 2, then
// entries of a 2-byte tag, 2-byte permissions and a 4-byte id, little-endian.
std::optional<mode_t> default_acl_mode(const std::string& folder)
{
    unsigned char acl[4 + 8 * 1024];
    const ssize_t size = ::getxattr(folder.c_str(), "system.posix_acl_default", acl, sizeof acl);
    if (size < 4 || (size - 4) % 8 != 0 || acl[0] != 2 || acl[1] != 0 || acl[2] != 0 || acl[3] != 0)
        return std::nullopt;
    constexpr unsigned user_obj = 0x01, group_obj = 0x04, mask = 0x10, other = 0x20;
    std::optional<mode_t> owner, group, group_mask, others;
    for (ssize_t at = 4; at < size; at += 8) {
        const unsigned tag = acl[at] | static_cast<unsigned>(acl[at + 1]) << 8;
        const mode_t permissions = static_cast<mode_t>(acl[at + 2] & 07);
        if (tag == user_obj)
            owner = permissions;
        else if (tag == group_obj)
            group = permissions;
        else if (tag == mask)
            group_mask = permissions;
        else if (tag == other)
            others = permissions;
    }
    if (!owner || !group || !others)
        return std::nullopt;
    return static_cast<mode_t>(*owner << 6 | group_mask.value_or(*group) << 3 | *others);
}

} // namespace

int give_mode(int fd, mode_t mode, const std::optional<FileOwner>& owner)
{
    if (owner) {
        struct stat made {};
        if (::fstat(fd, &made) != 0)
            return errno;
        if (made.st_uid != owner->user || made.st_gid != owner->group)
            (void)::fchown(fd, owner->user, owner->group);
    }
    const int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    return keeps_no_modes(error) ? 0 : error;
}

mode_t mode_of_a_new_file(const std::string& folder)
{
    if (const std::optional<mode_t> acl = default_acl_mode(folder.empty() ? "." : folder))
        return plain_create_mode & *acl;
    return plain_create_mode & ~current_umask();
}

} // namespace vantrel
