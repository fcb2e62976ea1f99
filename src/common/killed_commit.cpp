#include "common/killed_commit.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/disk_sync.h"
#include "common/fault_injection.h"
#include "common/file_modes.h"
#include "common/record_file.h"
#include "common/retrying_open.h"
#include "common/temporary_file.h"

namespace vantrel {

namespace {

bool holds(const std::string& name, std::uint64_t device, std::uint64_t inode)
{
    struct stat info {};
    return ::lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::uint64_t>(info.st_dev) == device && static_cast<std::uint64_t>(info.st_ino) == inode;
}

bool name_taken(const std::string& name)
{
    struct stat info {};
    return ::lstat(name.c_str(), &info) == 0;
}

// The name that holds the file: the target, the new file's temporary name, or (for an old file a
// file system that cannot swap moved aside) one of the target's temporary names.
std::string where_is(const PlacedFile& file, std::uint64_t inode, bool may_be_aside)
{
    if (holds(file.target, file.device, inode))
        return file.target;
    if (holds(file.temporary, file.device, inode))
        return file.temporary;
    if (may_be_aside) {
        const TemporaryNames aside = temporary_names_beside(file.target);
        for (int attempt = 1; attempt < temporary_name_attempts; ++attempt)
            if (const std::string name = temporary_name(aside, attempt); holds(name, file.device, inode))
                return name;
    }
    return {};
}

int renamed(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? ios_ok : errno;
}

int removed(const std::string& name)
{
    return ::unlink(name.c_str()) == 0 || errno == ENOENT ? ios_ok : errno;
}

// A new file that never took its place is the user's alone still: it gets the old file's mode and
// owner, or what a plain create gives a new file in the target's folder, as it would have then.
int given_placed_mode(const std::string& new_file, const std::string& old_file, const std::string& target)
{
    const int fd = open_retrying(new_file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat old {};
    const bool has_old = !old_file.empty() && ::lstat(old_file.c_str(), &old) == 0;
    const int status = has_old ? give_mode(fd, old.st_mode & 07777, FileOwner{old.st_uid, old.st_gid})
                               : give_mode(fd, mode_of_a_new_file(folder_of(target)), std::nullopt);
    ::close(fd);
    return status;
}

} // namespace

KilledCommit::KilledCommit(const CommitPlan& plan)
{
    for (const PlacedFile& file : plan.placed)
        found_.push_back({&file, where_is(file, file.new_inode, false),
                          file.old_inode == 0 ? std::string() : where_is(file, file.old_inode, true)});
}

bool KilledCommit::all_placed() const
{
    return std::all_of(found_.begin(), found_.end(), [](const Found& f) { return f.new_at == f.file->target; });
}

bool KilledCommit::can_be_undone() const
{
    return std::all_of(found_.begin(), found_.end(), [](const Found& f) {
        return f.new_at != f.file->target || f.file->old_inode == 0 || !f.old_at.empty();
    });
}

int KilledCommit::undo() const
{
    std::vector<int> locks;
    int status = lock_targets(locks);
    for (auto f = found_.begin(); status == ios_ok && f != found_.end(); ++f) {
        const std::string& target = f->file->target;
        if (f->new_at == target) {
            // The old file takes its name back, and the new one goes with it.
            status = f->file->old_inode == 0 ? removed(target) : renamed(f->old_at, target);
            continue;
        }
        if (!f->new_at.empty())
            status = removed(f->new_at);
        // Moved aside, and the new file never came.
        if (status == ios_ok && !f->old_at.empty() && f->old_at != target && !name_taken(target))
            status = renamed(f->old_at, target);
    }
    for (const int fd : locks)
        ::close(fd);
    return status == ios_ok ? sync_folders() : status;
}

int KilledCommit::finish() const
{
    std::vector<int> locks;
    int status = lock_targets(locks);
    for (auto f = found_.begin(); status == ios_ok && f != found_.end(); ++f) {
        const std::string& target = f->file->target;
        const bool target_is_old = f->old_at == target || !name_taken(target);
        if (f->new_at != target && !f->new_at.empty() && target_is_old) {
            status = given_placed_mode(f->new_at, f->old_at, target);
            if (status == ios_ok)
                status = renamed(f->new_at, target);
        }
        if (status == ios_ok && !f->old_at.empty() && f->old_at != target)
            status = removed(f->old_at);
    }
    for (const int fd : locks)
        ::close(fd);
    return status == ios_ok ? sync_folders() : status;
}

// Each target's file, locked, so that no writer writes one while it is given back or replaced.
int KilledCommit::lock_targets(std::vector<int>& locks) const
{
    for (const Found& f : found_) {
        const int fd = open_retrying(f.file->target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        locks.push_back(fd);
        announce_lock(f.file->target);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            return errno == EWOULDBLOCK ? ios_error::in_use : errno;
    }
    return ios_ok;
}

int KilledCommit::sync_folders() const
{
    std::vector<std::string> targets;
    for (const Found& f : found_)
        targets.push_back(f.file->target);
    return synced_folders_of(targets);
}

} // namespace vantrel
