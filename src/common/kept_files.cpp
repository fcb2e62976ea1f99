/*
 * Answers whether a name in a folder may belong to a killed set's commit. keeps() scans the
 * folder's append markers once, on its first call, and caches every temporary and move-aside name
 * their plans could use.
 */
#include "common/kept_files.h"

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file_modes.h"
#include "common/killed_set_names.h"
#include "common/marker_text.h"
#include "common/retrying_open.h"
#include "common/temporary_file.h"

namespace vantrel {

namespace {

// Every name under which a plan in a marker of the program's in the folder may keep a file.
std::set<std::string> names_kept_in(const std::string& folder)
{
    std::set<std::string> kept;
    std::error_code error;
    // A folder that cannot be listed, or an error partway through, ends the scan with what was
    // gathered so far.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string marker = entry->path().string();
        struct stat found {};
        // lstat keeps a link from being taken for a marker; only entries that pass own_single_file
        // are read.
        if (!marker.ends_with(".append") || marker.find("~vantrel") == std::string::npos ||
            ::lstat(marker.c_str(), &found) != 0 || !own_single_file(found))
            continue;
        // O_NOFOLLOW refuses a marker swapped for a link since the lstat, and O_NONBLOCK keeps a
        // pipe from blocking the open.
        const int fd = open_retrying(marker.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        const std::optional<MarkerRecord> record = read_marker(fd);
        ::close(fd);
        if (!record || !record->plan)
            continue;
        const std::optional<KilledSetNames> names = KilledSetNames::of(marker, record->set);
        if (!names)
            continue;
        for (const PlacedFile& file : record->plan->placed) {
            const std::string target = names->target(file.target);
            if (target.empty())
                continue;
            if (std::string temporary = KilledSetNames::temporary(target, file.temporary); !temporary.empty())
                kept.insert(std::move(temporary));
            if (!file.old_file)
                continue;
            const TemporaryNames aside = temporary_names_beside(target);
            // The plan records no aside name, so every one a writer could form from attempt 1 up
            // is kept.
            for (int attempt = 1; attempt < temporary_name_attempts; ++attempt)
                kept.insert(temporary_name(aside, attempt));
        }
    }
    return kept;
}

} // namespace

bool KeptFiles::keeps(const std::string& name)
{
    // Markers written after this first scan are not seen by later calls.
    if (!kept_)
        kept_ = names_kept_in(folder_);
    return kept_->contains(name);
}

} // namespace vantrel
