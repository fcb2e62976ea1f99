#include "common/sticky_folders.h"

#include <filesystem>

#include <linux/capability.h>
#include <sys/fsuid.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vantrel {

namespace {

// The folder an entry stands in, looked at through every link on its way.
bool folder_of(const std::string& entry, struct stat& folder)
{
    const std::filesystem::path path = std::filesystem::path(entry).parent_path();
    return ::stat(path.empty() ? "." : path.c_str(), &folder) == 0;
}

// An id the system refuses leaves the file-system user as it is and gives it back.
uid_t file_system_user()
{
    return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1)));
}

// The thread's own effective capabilities: the ones the system checks its file access with.
bool may_act_as_any_owner()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

} // namespace

bool link_may_be_followed(const std::string& link, const struct stat& link_info)
{
    if (link_info.st_uid == file_system_user())
        return true;
    struct stat folder {};
    if (!folder_of(link, folder))
        return false;
    const mode_t shared = S_ISVTX | S_IWOTH;
    return (folder.st_mode & shared) != shared || folder.st_uid == link_info.st_uid;
}

bool entry_may_be_replaced(const std::string& entry, const struct stat& entry_info)
{
    struct stat folder {};
    if (!folder_of(entry, folder) || (folder.st_mode & S_ISVTX) == 0)
        return true;
    const uid_t user = file_system_user();
    return entry_info.st_uid == user || folder.st_uid == user || may_act_as_any_owner();
}

} // namespace vantrel
