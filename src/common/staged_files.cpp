#include "common/staged_files.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "common/file_units.h"
#include "common/replace_file.h"

namespace vantrel {

namespace {

std::string not_put_back_line(const std::string& target, int error)
{
    return "\r" + target + " could not be put back: " + ios_reason(error);
}

} // namespace

StagedFiles::~StagedFiles()
{
    discard();
}

int StagedFiles::open(int unit, std::string_view target, bool append)
{
    Entry entry;
    entry.unit = unit;
    if (const int status = checked_name(target, entry.target); status != ios_ok)
        return status;
    // The new file must not take the place of one its own open would have refused to write.
    struct stat info {};
    const bool exists = ::stat(entry.target.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return EISDIR;
    if (exists && ::access(entry.target.c_str(), W_OK) != 0)
        return errno;

    int status = ios_ok;
    if (append && exists) {
        if (S_ISREG(info.st_mode))
            entry.kept_size = info.st_size;
        status = open_unit(unit, entry.target, {.status = OpenStatus::old, .append = true});
    } else {
        status = open_temporary(entry, exists, info.st_mode & 07777);
    }
    if (status != ios_ok)
        return status;
    entries_.push_back(std::move(entry));
    return ios_ok;
}

int StagedFiles::open_temporary(Entry& entry, bool target_exists, unsigned permissions)
{
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        std::string name = temporary_name_beside(entry.target, attempt);
        const int status = open_unit(entry.unit, name, {.status = OpenStatus::new_file});
        if (status == EEXIST)
            continue;
        if (status != ios_ok)
            return status;
        // Permissions the file cannot take leave it with the usual ones; nothing is lost.
        if (target_exists)
            (void)::chmod(name.c_str(), permissions);
        entry.temporary = std::move(name);
        return ios_ok;
    }
    return EEXIST;
}

int StagedFiles::commit()
{
    failed_unit_ = 0;
    for (const Entry& entry : entries_) {
        if (const int status = close_unit(entry.unit); status != ios_ok) {
            failed_unit_ = entry.unit;
            return status;
        }
    }
    for (Entry& entry : entries_) {
        if (const int status = put_in_place(entry); status != ios_ok) {
            failed_unit_ = entry.unit;
            return status;
        }
    }
    // The temporary names now hold the former contents.
    for (const Entry& entry : entries_)
        if (entry.placement == Placement::exchanged)
            ::unlink(entry.temporary.c_str());
    entries_.clear();
    return ios_ok;
}

int StagedFiles::put_in_place(Entry& entry)
{
    if (entry.temporary.empty())
        return ios_ok;
    if (!name_exists(entry.target)) {
        const int status = rename_file(entry.temporary, entry.target);
        if (status == ios_ok)
            entry.placement = Placement::renamed;
        return status;
    }
    // One step swaps the two, so the target never goes missing and can be swapped back.
    int status = exchange_files(entry.temporary, entry.target);
    if (status == EINVAL)
        status = swap_through_free_name(entry);
    if (status == ios_ok)
        entry.placement = Placement::exchanged;
    return status;
}

// Where the file system cannot swap two files, the target moves to a free name beside it and the
// new file takes the target's name; the free name then holds the former content, as after a swap.
int StagedFiles::swap_through_free_name(Entry& entry)
{
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        const std::string aside = temporary_name_beside(entry.target, attempt);
        if (name_exists(aside))
            continue;
        if (const int status = rename_file(entry.target, aside); status != ios_ok)
            return status;
        if (const int status = rename_file(entry.temporary, entry.target); status != ios_ok) {
            (void)rename_file(aside, entry.target);
            return status;
        }
        entry.temporary = aside;
        return ios_ok;
    }
    return EEXIST;
}

std::string StagedFiles::discard()
{
    std::string not_put_back;
    // Latest first, so that a name is given back in the order it was taken.
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (entry->temporary.empty()) {
            close_unit(entry->unit);
            if (entry->kept_size >= 0 && ::truncate(entry->target.c_str(), entry->kept_size) != 0)
                not_put_back += not_put_back_line(entry->target, errno);
            continue;
        }
        // A unit still open writes the temporary file: what it holds goes with the file.
        close_unit(entry->unit, true);
        switch (entry->placement) {
        case Placement::none:
            break;
        case Placement::renamed:
            if (::unlink(entry->target.c_str()) != 0)
                not_put_back += not_put_back_line(entry->target, errno);
            break;
        case Placement::exchanged:
            if (const int status = replace_file(entry->temporary, entry->target); status != ios_ok)
                not_put_back += not_put_back_line(entry->target, status);
            break;
        }
        ::unlink(entry->temporary.c_str());
    }
    entries_.clear();
    return not_put_back;
}

std::string StagedFiles::target_of(int unit) const
{
    for (const Entry& entry : entries_)
        if (entry.unit == unit)
            return entry.target;
    return {};
}

} // namespace vantrel
