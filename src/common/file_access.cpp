#include "common/file_access.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/retrying_open.h"

namespace vantrel {

namespace {

// The ACL in its external form; empty where the system gave none.
std::vector<char> external_form(acl_t acl)
{
    std::vector<char> bytes;
    if (acl == nullptr)
        return bytes;
    if (const ssize_t size = acl_size(acl); size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        if (acl_copy_ext(bytes.data(), acl, size) < 0)
            bytes.clear();
    }
    acl_free(acl);
    return bytes;
}

int given_acl(int fd, const std::vector<char>& bytes)
{
    if (bytes.empty())
        return 0;
    // acl_copy_int reads the buffer only; its parameter is not const.
    acl_t acl = acl_copy_int(const_cast<char*>(bytes.data()));
    if (acl == nullptr)
        return errno;
    const int error = acl_set_fd(fd, acl) == 0 ? 0 : errno;
    acl_free(acl);
    return keeps_no_modes(error) ? 0 : error;
}

} // namespace

FileAccess access_of(int fd, const struct stat& info)
{
    return {info.st_mode & 07777, FileOwner{info.st_uid, info.st_gid}, external_form(acl_get_fd(fd))};
}

std::optional<FileAccess> access_of_file(const std::string& name)
{
    // A descriptor only of where the file is, which needs no right to read it; its ACL is read
    // through the descriptor's own name, so that it is that file's.
    const int fd = open_retrying(name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<FileAccess> access;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        const std::string by_descriptor = "/proc/self/fd/" + std::to_string(fd);
        access = FileAccess{info.st_mode & 07777, FileOwner{info.st_uid, info.st_gid},
                            external_form(acl_get_file(by_descriptor.c_str(), ACL_TYPE_ACCESS))};
    }
    ::close(fd);
    return access;
}

FileAccess access_of_a_new_file(const std::string& folder) { return {mode_of_a_new_file(folder), std::nullopt, {}}; }

int give_access(int fd, const FileAccess& access)
{
    if (const int error = given_acl(fd, access.acl); error != 0)
        return error;
    return give_mode(fd, access.mode, access.owner);
}

} // namespace vantrel
