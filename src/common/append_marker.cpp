#include "common/append_marker.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/disk_sync.h"
#include "common/fault_injection.h"
#include "common/file_identity.h"
#include "common/file_modes.h"
#include "common/killed_commit.h"
#include "common/record_file.h"
#include "common/retrying_open.h"
#include "common/temporary_file.h"

namespace vantrel {

namespace {

// The recorded file, opened and locked, when it is still the one recorded under the set's name
// and has grown; -1 otherwise, or when another writer holds it (then held). A file that cannot be
// read cannot be told to be the one recorded.
int grown_recorded_file(const AppendedFile& file, const KilledSetNames& names, const InodeTrust& trust, bool& held)
{
    const std::string name = names.target(file.name);
    struct stat named {};
    if (name.empty() || ::lstat(name.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return -1;
    const int fd = open_retrying(name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        held = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    struct stat opened {};
    if (!still_names(name, fd, FollowLinks::no, opened) ||
        !is_recorded_file(fd, opened, file.before, Extent::grown, trust)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Every grown file that the marker records, cut back to its size and on the disk; 0, in_use when
// another writer holds one of them (and nothing is cut), or the failure of a cut.
int cut_back(const std::vector<AppendedFile>& files, const KilledSetNames& names, const InodeTrust& trust)
{
    struct Grown {
        int fd;
        const AppendedFile* file;
    };
    std::vector<Grown> grown;
    bool held = false;
    for (const AppendedFile& file : files) {
        if (const int fd = grown_recorded_file(file, names, trust, held); fd >= 0)
            grown.push_back({fd, &file});
        if (held)
            break;
    }
    int status = held ? ios_error::in_use : ios_ok;
    for (const Grown& file : grown) {
        if (status == ios_ok)
            status = ::ftruncate(file.fd, file.file->before.size) == 0 ? synced_file(file.fd, file.file->name) : errno;
        ::close(file.fd);
    }
    return status;
}

// What the killed set left made wholly of one run, as the marker's record says.
int settle(const MarkerRecord& record, const KilledSetNames& names, const InodeTrust& trust)
{
    if (!record.plan)
        return cut_back(record.appended, names, trust);
    const KilledCommit commit(*record.plan, names, trust);
    if (commit.locked() != ios_ok)
        return commit.locked();
    if (!commit.found_as_recorded())
        return ios_error::unsettled_set;
    if (commit.all_placed() || record.plan->in_place > 0 || !commit.can_be_undone())
        return commit.finish();
    if (const int status = commit.undo(); status != ios_ok)
        return status;
    return cut_back(record.appended, names, trust);
}

// What the marker open on the descriptor has the set settle: 0 where it records nothing that can
// be read whole (cut short as it was written, before anything was appended, or not what it claims
// to be), ios_error::unsettled_set where it is one the set cannot be settled by.
int settle_by_marker(const std::string& marker, int fd)
{
    bool earlier = false;
    const std::optional<MarkerRecord> record = read_marker(fd, &earlier);
    if (!record)
        return earlier ? ios_error::unsettled_set : ios_ok;
    const std::optional<KilledSetNames> names = KilledSetNames::of(marker, record->set);
    if (!names)
        return ios_error::unsettled_set;
    return settle(*record, *names, inode_trust(fd, record->set.inode, record->set.birth));
}

} // namespace

std::string append_marker_name(std::string_view first_target)
{
    TemporaryNames names = temporary_names_beside(first_target);
    names.ending = ".append";
    return temporary_name(names, 0);
}

int undo_killed_set(const std::string& marker)
{
    Leftover found = Leftover::not_ours;
    struct stat locked {};
    // A marker is never a file that a plan keeps.
    const int fd = lock_leftover(marker, found, nullptr, locked);
    if (fd < 0)
        return found == Leftover::held ? ios_error::in_use : ios_ok;
    const int status = settle_by_marker(marker, fd);
    if (status == ios_ok)
        ::unlink(marker.c_str());
    ::close(fd);
    return status;
}

int AppendMarker::keep(const std::string& first_target, const AppendedFile& file)
{
    return add(first_target, appended_line(file));
}

int AppendMarker::keep_plan(const std::string& first_target, const CommitPlan& plan)
{
    return add(first_target, plan_text(plan));
}

int AppendMarker::add(const std::string& first_target, std::string_view lines)
{
    if (unmarked_)
        return ios_ok;
    const bool first = fd_ < 0;
    std::string bytes;
    if (first) {
        if (const int status = make(append_marker_name(first_target)); status != ios_ok || unmarked_)
            return status;
        // The marker's own identity, which a copy of it does not have, and the name its set's
        // names are formed from.
        const MarkerIdentity made = marker_identity(fd_);
        bytes = marker_header({made.inode, made.birth, entry_name_of(first_target)});
    }
    bytes += lines;
    int status = injected_io_fault(IoStep::write, name_);
    if (status == ios_ok) {
        const ssize_t put = ::pwrite(fd_, bytes.data(), bytes.size(), size_);
        if (put != static_cast<ssize_t>(bytes.size()))
            status = put < 0 ? errno : ENOSPC;
    }
    if (status == ios_ok)
        status = synced_file(fd_, name_);
    if (status == ios_ok && first)
        status = synced_folder_of(name_);
    if (status != ios_ok) {
        if (first)
            remove();
        else
            (void)::ftruncate(fd_, size_);
        return status;
    }
    size_ += static_cast<std::int64_t>(bytes.size());
    return ios_ok;
}

int AppendMarker::make(const std::string& marker)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        int error = injected_io_fault(IoStep::open, marker);
        const int fd = error != 0 ? -1
                                  : open_retrying(marker.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, private_file_mode);
        if (fd >= 0) {
            struct stat locked {};
            if (!lock_new_file(fd, marker, locked)) {
                ::close(fd);
                return ios_error::in_use;
            }
            fd_ = fd;
            name_ = marker;
            size_ = 0;
            return ios_ok;
        }
        if (error == 0)
            error = errno;
        if (error == EACCES || error == EPERM || error == EROFS) {
            unmarked_ = true;
            return ios_ok;
        }
        if (error != EEXIST)
            return error;
        // A killed writer's marker is undone and goes; a live writer's refuses this set.
        if (const int status = undo_killed_set(marker); status != ios_ok)
            return status;
    }
    // Something that is not the program's has the name.
    unmarked_ = true;
    return ios_ok;
}

void AppendMarker::remove()
{
    if (fd_ >= 0)
        ::unlink(name_.c_str());
    leave();
}

void AppendMarker::leave()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    name_.clear();
    size_ = 0;
    unmarked_ = false;
}

} // namespace vantrel
