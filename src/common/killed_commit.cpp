#include "common/killed_commit.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/disk_sync.h"
#include "common/fault_injection.h"
#include "common/file_access.h"
#include "common/file_identity.h"
#include "common/locked_file.h"
#include "common/record_file.h"
#include "common/renames.h"
#include "common/retrying_open.h"
#include "common/temporary_file.h"

namespace vantrel {

namespace {

bool holds(const std::string& name, std::uint64_t device, std::uint64_t inode)
{
    struct stat info {};
    return ::lstat(name.c_str(), &info) == 0 && is_recorded_file(info, device, inode);
}

// The name that holds the file: the target (whose file, where it has one, is locked), the new
// file's temporary name, or (for an old file a file system that cannot swap moved aside) one of
// the target's temporary names.
std::string where_is(const PlacedFile& file, const struct stat* locked_target, std::uint64_t inode, bool may_be_aside)
{
    if (locked_target != nullptr && is_recorded_file(*locked_target, file.device, inode))
        return file.target;
    if (holds(file.temporary, file.device, inode))
        return file.temporary;
    if (!may_be_aside)
        return {};
    return aside_name(file.target, [&](const std::string& name) { return holds(name, file.device, inode); });
}

// A rename over a file that is to go (the target's locked file); 0, or the injected or system's error.
int renamed(const std::string& from, const std::string& to)
{
    if (const int injected = injected_io_fault(IoStep::rename, to); injected != 0)
        return injected;
    return ::rename(from.c_str(), to.c_str()) == 0 ? ios_ok : errno;
}

// A rename onto a name that nobody is to have: where something has taken it since, it keeps it
// and the file stays where it is.
int renamed_where_free(const std::string& from, const std::string& to)
{
    const int status = renamed_without_replacing(from, to);
    return status == EEXIST ? ios_ok : status;
}

int removed(const std::string& name)
{
    return ::unlink(name.c_str()) == 0 || errno == ENOENT ? ios_ok : errno;
}

// A new file that never took its place is the user's alone still: it gets the old file's mode,
// ACL and owner, or what a plain create gives a new file in the target's folder, as it would
// have then.
int given_placed_mode(const std::string& new_file, const std::string& old_file, const std::string& target)
{
    const int fd = open_retrying(new_file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const std::optional<FileAccess> old = old_file.empty() ? std::nullopt : access_of_file(old_file);
    const int status = give_access(fd, old ? *old : access_of_a_new_file(folder_of(target)));
    ::close(fd);
    return status;
}

} // namespace

KilledCommit::KilledCommit(const CommitPlan& plan)
{
    std::vector<struct stat> targets(plan.placed.size());
    for (std::size_t n = 0; n < plan.placed.size() && locked_ == ios_ok; ++n) {
        Found& f = found_.emplace_back();
        f.file = &plan.placed[n];
        const int status = lock_named_file(f.file->target, FollowLinks::no, {O_RDONLY, O_WRONLY}, f.lock, targets[n]);
        // A folder, a pipe or a link at the target is neither of the plan's files: it stays.
        if (status != ios_ok && status != EISDIR && status != ios_error::not_regular)
            locked_ = status;
        f.target_free = status == ios_ok && f.lock < 0;
    }
    if (locked_ != ios_ok)
        return;
    for (std::size_t n = 0; n < found_.size(); ++n) {
        Found& f = found_[n];
        const struct stat* target = f.lock >= 0 ? &targets[n] : nullptr;
        f.new_at = where_is(*f.file, target, f.file->new_inode, false);
        if (f.file->old_inode != 0)
            f.old_at = where_is(*f.file, target, f.file->old_inode, true);
    }
}

KilledCommit::~KilledCommit()
{
    for (const Found& f : found_)
        if (f.lock >= 0)
            ::close(f.lock);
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
    int status = locked_;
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
        if (status == ios_ok && !f->old_at.empty() && f->old_at != target)
            status = renamed_where_free(f->old_at, target);
    }
    return status == ios_ok ? sync_folders() : status;
}

int KilledCommit::finish() const
{
    int status = locked_;
    for (auto f = found_.begin(); status == ios_ok && f != found_.end(); ++f) {
        const std::string& target = f->file->target;
        const bool old_at_target = f->old_at == target;
        bool placed = f->new_at == target;
        if (!placed && !f->new_at.empty() && (old_at_target || f->target_free)) {
            status = given_placed_mode(f->new_at, f->old_at, target);
            if (status == ios_ok)
                status = old_at_target ? renamed(f->new_at, target) : renamed_without_replacing(f->new_at, target);
            placed = status == ios_ok;
            if (status == EEXIST)
                status = ios_ok;   // the name was taken since: the new file stays where it is
        }
        if (status != ios_ok || f->old_at.empty() || old_at_target)
            continue;
        // The old file goes once the target holds the new one; where the new one has gone (removed
        // by hand), the old one takes its name back rather than be lost.
        status = placed ? removed(f->old_at) : renamed_where_free(f->old_at, target);
    }
    return status == ios_ok ? sync_folders() : status;
}

int KilledCommit::sync_folders() const
{
    std::vector<std::string> targets;
    for (const Found& f : found_)
        targets.push_back(f.file->target);
    return synced_folders_of(targets);
}

} // namespace vantrel
