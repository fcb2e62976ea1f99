/*
 * Pushes file contents and folder entries to the disk with fsync, each call first asking the fault
 * hook for an injected failure under the sync step. A folder sync opens the containing folder
 * read-only. A refusal to open the folder, or to sync it, counts as nothing to do. The multi-file
 * form finds each file's folder with folder_of and syncs each distinct folder once.
 */
#include "common/disk_sync.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "common/fault_injection.h"
#include "common/retrying_open.h"

namespace vantrel {

int synced_file(int fd, const std::string& name)
{
    if (const int injected = injected_io_fault(IoStep::sync, name); injected != 0)
        return injected;
    return ::fsync(fd) == 0 ? 0 : errno;
}

std::string folder_of(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    // For "a/b/c" this gives "a/b", for "/c" it gives "/", and for "c" it gives ".".
    return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

std::string entry_name_of(std::string_view file)
{
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole name is returned.
    return std::string(file.substr(file.rfind('/') + 1));
}

int synced_folder_of(const std::string& file)
{
    if (const int injected = injected_io_fault(IoStep::sync, file); injected != 0)
        return injected;
    const int fd = open_retrying(folder_of(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? 0 : errno;
    // EINVAL and EROFS are taken as a file system that does not sync folders.
    const int status = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
    ::close(fd);
    return status;
}

int synced_folders_of(const std::vector<std::string>& files, std::size_t* failed)
{
    std::vector<std::string> synced;
    for (std::size_t n = 0; n < files.size(); ++n) {
        std::string folder = folder_of(files[n]);
        // A linear search over the folders already synced; a repeated folder is skipped before the
        // hook is asked again.
        if (std::find(synced.begin(), synced.end(), folder) != synced.end())
            continue;
        if (const int status = synced_folder_of(files[n]); status != 0) {
            if (failed != nullptr)
                *failed = n;
            return status;
        }
        synced.push_back(std::move(folder));
    }
    return 0;
}

} // namespace vantrel
