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

// Whether the name holds the recorded file whole. A file that cannot be opened to be read is
// told by what its name shows.
bool holds(const std::string& name, const RecordedFile& file, const InodeTrust& trust)
{
    const int fd = open_retrying(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    const bool looked = fd >= 0 ? ::fstat(fd, &info) == 0 : errno == EACCES && ::lstat(name.c_str(), &info) == 0;
    const bool held = looked && is_recorded_file(fd, info, file, Extent::whole, trust);
    if (fd >= 0)
        ::close(fd);
    return held;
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

KilledCommit::KilledCommit(const CommitPlan& plan, const KilledSetNames& names, const InodeTrust& trust)
    : trust_(trust)
{
    std::vector<struct stat> targets;
    for (const PlacedFile& file : plan.placed) {
        std::string target = names.target(file.target);
        std::string temporary = target.empty() ? std::string() : KilledSetNames::temporary(target, file.temporary);
        if (temporary.empty())
            continue;
        Found& f = found_.emplace_back();
        f.file = &file;
        f.target = std::move(target);
        f.temporary = std::move(temporary);
        const int status = lock_named_file(f.target, FollowLinks::no, {O_RDONLY, O_WRONLY}, f.lock, targets.emplace_back());
        // A folder, a pipe or a link at the target is neither of the plan's files: it stays.
        if (status != ios_ok && status != EISDIR && status != ios_error::not_regular) {
            locked_ = status;
            return;
        }
        f.target_free = status == ios_ok && f.lock < 0;
    }
    for (std::size_t n = 0; n < found_.size(); ++n) {
        Found& f = found_[n];
        if (f.lock >= 0 && is_recorded_file(f.lock, targets[n], f.file->new_file, Extent::whole, trust_))
            f.new_at = f.target;
        else
            f.new_at = where_is(f, f.file->new_file, f.target, false);
        if (!f.file->old_file)
            continue;
        const RecordedFile& old = *f.file->old_file;
        if (f.lock >= 0 && is_recorded_file(f.lock, targets[n], old, Extent::whole, trust_)) {
            if (f.new_at != f.target) {
                f.old_at = f.target;
                continue;
            }
            // The two files are alike (the same seed gives the same spectra) and nothing tells
            // them apart: the target holds what either would, and the other is a spare copy.
            f.old_at = f.target;
            f.spare = where_is(f, old, f.target, true);
            continue;
        }
        f.old_at = where_is(f, old, f.new_at, true);
    }
}

std::string KilledCommit::where_is(const Found& f, const RecordedFile& file, const std::string& not_at,
                                   bool may_be_aside) const
{
    const auto accepted = [&](const std::string& name) { return name != not_at && holds(name, file, trust_); };
    if (accepted(f.temporary))
        return f.temporary;
    // An old file that a file system that cannot swap moved aside.
    return may_be_aside ? aside_name(f.target, accepted) : std::string();
}

KilledCommit::~KilledCommit()
{
    for (const Found& f : found_)
        if (f.lock >= 0)
            ::close(f.lock);
}

bool KilledCommit::found_as_recorded() const
{
    return std::all_of(found_.begin(), found_.end(),
                       [](const Found& f) { return !f.file->old_file || !f.new_at.empty() || !f.old_at.empty(); });
}

bool KilledCommit::all_placed() const
{
    return std::all_of(found_.begin(), found_.end(), [](const Found& f) { return f.new_at == f.target; });
}

bool KilledCommit::can_be_undone() const
{
    return std::all_of(found_.begin(), found_.end(), [](const Found& f) {
        return f.new_at != f.target || !f.file->old_file || !f.old_at.empty();
    });
}

int KilledCommit::undo() const
{
    int status = locked_;
    for (auto f = found_.begin(); status == ios_ok && f != found_.end(); ++f) {
        const std::string& target = f->target;
        // Alike files at the target: it holds what the old one held.
        if (status = removed_spare(*f); status != ios_ok || (f->old_at == target && f->new_at == target))
            continue;
        if (f->new_at == target) {
            // The old file takes its name back, and the new one goes with it.
            status = !f->file->old_file ? removed(target) : renamed(f->old_at, target);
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
        const std::string& target = f->target;
        if (status = removed_spare(*f); status != ios_ok)
            continue;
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

int KilledCommit::removed_spare(const Found& f)
{
    return f.spare.empty() ? ios_ok : removed(f.spare);
}

int KilledCommit::sync_folders() const
{
    std::vector<std::string> targets;
    for (const Found& f : found_)
        targets.push_back(f.target);
    return synced_folders_of(targets);
}

} // namespace vantrel
