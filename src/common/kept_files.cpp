#include "common/kept_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "common/file_modes.h"
#include "common/marker_text.h"
#include "common/retrying_open.h"

namespace vantrel {

namespace {

// The device and inode of every file that a plan in a marker of the program's in the folder names.
std::vector<std::pair<std::uint64_t, std::uint64_t>> files_kept_in(const std::string& folder)
{
    std::vector<std::pair<std::uint64_t, std::uint64_t>> kept;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string marker = entry->path().string();
        struct stat found {};
        if (!marker.ends_with(".append") || marker.find("~vantrel") == std::string::npos ||
            ::lstat(marker.c_str(), &found) != 0 || !own_single_file(found))
            continue;
        const int fd = open_retrying(marker.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        const std::optional<MarkerRecord> record = read_marker(fd);
        ::close(fd);
        if (!record || !record->plan)
            continue;
        for (const PlacedFile& file : record->plan->placed) {
            kept.emplace_back(file.device, file.new_inode);
            if (file.old_inode != 0)
                kept.emplace_back(file.device, file.old_inode);
        }
    }
    return kept;
}

} // namespace

bool KeptFiles::keeps(const struct stat& info)
{
    if (!kept_)
        kept_ = files_kept_in(folder_);
    const std::pair<std::uint64_t, std::uint64_t> file{static_cast<std::uint64_t>(info.st_dev),
                                                       static_cast<std::uint64_t>(info.st_ino)};
    return std::find(kept_->begin(), kept_->end(), file) != kept_->end();
}

} // namespace vantrel
