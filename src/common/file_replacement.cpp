#include "common/file_replacement.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/byte_check.h"
#include "common/disk_sync.h"
#include "common/file_identity.h"
#include "common/fault_injection.h"
#include "common/file_modes.h"
#include "common/final_file.h"
#include "common/retrying_open.h"
#include "common/record_file.h"
#include "common/sticky_folders.h"

namespace vantrel {

namespace {

constexpr std::size_t copy_piece = 64 * 1024;

void close_descriptor(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

int write_all(int fd, const char* bytes, std::size_t size, off_t at)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t put = ::pwrite(fd, bytes + done, size - done, at + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(put);
    }
    return ios_ok;
}

// Every byte of one file into another from its start; the other is cut to the same size.
int copy_contents(int from, int to)
{
    std::vector<char> piece(copy_piece);
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(from, piece.data(), piece.size(), at);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        if (const int status = write_all(to, piece.data(), static_cast<std::size_t>(got), at); status != ios_ok)
            return status;
        at += got;
    }
    return ::ftruncate(to, at) == 0 ? ios_ok : errno;
}

// A nameless copy of the file's contents in the system's temporary folder; -1 when none can be
// made. Nameless, so that nothing of it outlives the program, however it ends.
int kept_copy_of(int fd)
{
    std::error_code error;
    const std::string folder = std::filesystem::temp_directory_path(error).string();
    if (error || folder.empty())
        return -1;
    std::string name = folder + "/vantrel-kept-XXXXXX";
    const int copy = ::mkostemp(name.data(), O_CLOEXEC);
    if (copy < 0)
        return -1;
    ::unlink(name.c_str());
    if (copy_contents(fd, copy) != ios_ok) {
        ::close(copy);
        return -1;
    }
    return copy;
}

// How often the target may be put in its place anew by other writers while it is being opened.
constexpr int most_target_changes = 100;
// Tries at a held lock, a millisecond apart, before the file counts as in use.
constexpr int moment_of_a_hold_attempts = 10;

// The file's lock. A writer of another file may hold it for a moment: one that opened it under a
// temporary name shared by every file of the folder, before it took this file's place, and lets
// it go as soon as it sees that the name no longer names it. Such a hold is waited out; a writer
// writing the file holds it for longer, and then the file is in use.
int lock_waiting_out_a_moment(int fd, const std::string& name)
{
    for (int attempt = 1;; ++attempt) {
        announce_lock(name);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return ios_ok;
        if (errno != EWOULDBLOCK)
            return errno;
        if (attempt == moment_of_a_hold_attempts)
            return ios_error::in_use;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool folder_refuses_new_files(int error) { return error == EACCES || error == EPERM || error == EROFS; }

} // namespace

FileReplacement::~FileReplacement()
{
    if (way_ != Way::none)
        put_back();
}

int FileReplacement::open(const std::string& target, bool append, NamesFor names_for)
{
    if (way_ != Way::none)
        put_back();
    if (const int status = final_file(target, final_target_); status != ios_ok)
        return status;
    struct stat info {};
    if (const int status = lock_target(info); status != ios_ok) {
        release();
        return status;
    }
    if (existed_ && append) {
        kept_size_ = info.st_size;
        way_ = Way::at_end;
        // What killed runs left beside the file goes, as a run writing it anew would take it over.
        remove_leftovers(names_for(final_target_));
        return ios_ok;
    }

    // Where the new file could not take the target's place (another user's file in a sticky
    // folder), the target is written in place, as a file with other hard links is.
    bool in_place = existed_ && (info.st_nlink > 1 || !entry_may_be_replaced(final_target_, info));
    if (!in_place) {
        const int status = create_temporary_file(names_for(final_target_), temporary_);
        if (status == ios_ok) {
            // What the new file is to be once it takes its place: the old one's in all but
            // contents, or what a plain create makes of a new file there.
            placed_mode_ = existed_ ? info.st_mode & 07777 : mode_of_a_new_file(folder_of(final_target_));
            old_owner_ = info.st_uid;
            old_group_ = info.st_gid;
        } else {
            if (!existed_ || !folder_refuses_new_files(status)) {
                release();
                return status;
            }
            in_place = true;
        }
    }
    if (!in_place) {
        // What the plan of a set's commit records, should the commit be killed half-way.
        const struct stat& made = temporary_.locked;
        placement_ = {final_target_, temporary_.name, static_cast<std::uint64_t>(made.st_dev),
                      static_cast<std::uint64_t>(made.st_ino), existed_ ? static_cast<std::uint64_t>(info.st_ino) : 0};
        way_ = Way::new_file;
        return ios_ok;
    }

    kept_copy_fd_ = kept_copy_of(target_fd_);
    if (kept_copy_fd_ < 0) {
        release();
        return ios_error::no_kept_copy;
    }
    if (::ftruncate(target_fd_, 0) != 0) {
        const int status = errno;
        release();
        return status;
    }
    way_ = Way::in_place;
    return ios_ok;
}

// Opens the file the target finally names, when there is one, and locks it. Only the locked file is
// looked at, and only while the name still leads to it: a file that another writer put in the
// name's place (or took away) between the open and the lock is not the target any more, and the
// name is opened again. info then holds the locked file's state.
int FileReplacement::lock_target(struct stat& info)
{
    for (int attempt = 0; attempt < most_target_changes; ++attempt) {
        existed_ = ::stat(final_target_.c_str(), &info) == 0;
        if (!existed_)
            return ios_ok;
        if (S_ISDIR(info.st_mode))
            return EISDIR;
        if (!S_ISREG(info.st_mode))
            return ios_error::not_regular;
        // Never blocks, even on a pipe put in the file's place since it was looked at.
        target_fd_ = open_retrying(final_target_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (target_fd_ < 0 && errno == EACCES)
            target_fd_ = open_retrying(final_target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (target_fd_ < 0) {
            if (errno == ENOENT)
                continue;
            return errno;
        }
        if (::fstat(target_fd_, &info) != 0 || !S_ISREG(info.st_mode))
            return S_ISDIR(info.st_mode) ? EISDIR : ios_error::not_regular;
        if (const int status = lock_waiting_out_a_moment(target_fd_, final_target_); status != ios_ok)
            return status;
        if (still_names(final_target_, target_fd_, FollowLinks::yes, info))
            return ios_ok;
        close_descriptor(target_fd_);
    }
    return ios_error::in_use;
}

AppendedFile FileReplacement::appended() const
{
    struct stat info {};
    if (way_ != Way::at_end || ::fstat(target_fd_, &info) != 0)
        return {};
    return {final_target_, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            kept_size_, check_of_bytes_before(target_fd_, kept_size_).value_or(0)};
}

std::optional<std::uint64_t> check_of_bytes_before(int fd, std::int64_t end)
{
    constexpr std::int64_t checked_bytes = 4096;
    std::vector<char> bytes(static_cast<std::size_t>(std::min(end, checked_bytes)));
    const off_t from = static_cast<off_t>(end - static_cast<std::int64_t>(bytes.size()));
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, from + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        done += static_cast<std::size_t>(got);
    }
    return check_of(std::string_view(bytes.data(), bytes.size()));
}

int FileReplacement::take_descriptor() const
{
    const int fd = way_ == Way::new_file ? temporary_.descriptor : target_fd_;
    return fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

const std::string& FileReplacement::written_name() const
{
    return way_ == Way::new_file ? temporary_.name : final_target_;
}

int FileReplacement::sync() const
{
    switch (way_) {
    case Way::none:
        return ios_ok;
    case Way::new_file:
        return synced_file(temporary_.descriptor, temporary_.name);
    case Way::in_place:
    case Way::at_end:
        break;
    }
    return synced_file(target_fd_, final_target_);
}

int FileReplacement::commit()
{
    if (const int status = sync(); status != ios_ok)
        return status;
    if (const int status = put_in_place(); status != ios_ok)
        return status;
    if (placed_) {
        if (const int status = synced_folder_of(final_target_); status != ios_ok)
            return status;
    }
    finish();
    return ios_ok;
}

// A rename of the new file onto the target with the flags; 0, or the injected or system's error.
static int renamed_onto(const std::string& from, const std::string& to, unsigned flags)
{
    if (const int injected = injected_io_fault(IoStep::rename, to); injected != 0)
        return injected;
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0 ? ios_ok : errno;
}

static bool cannot_rename_so(int error) { return error == EINVAL || error == ENOSYS; }

int FileReplacement::set_mode(mode_t mode)
{
    if (way_ == Way::new_file) {
        placed_mode_ = mode;
        return ios_ok;
    }
    return ::fchmod(target_fd_, mode) == 0 ? ios_ok : errno;
}

// The new file was the user's alone while it was written; only now, before its name shows, it
// becomes the old file's in all but contents (as far as the system lets the owner be given
// away), or what a plain create makes.
int FileReplacement::give_placed_mode()
{
    // A file system that keeps no modes of its own files (FAT) refuses a mode it cannot keep.
    if (const int injected = injected_io_fault(IoStep::mode, temporary_.name); injected != 0)
        return keeps_no_modes(injected) ? ios_ok : injected;
    return give_mode(temporary_.descriptor, placed_mode_,
                     existed_ ? std::optional<FileOwner>(FileOwner{old_owner_, old_group_}) : std::nullopt);
}

int FileReplacement::put_in_place()
{
    if (way_ != Way::new_file || placed_)
        return ios_ok;
    if (const int status = give_placed_mode(); status != ios_ok)
        return status;
    const std::string& from = temporary_.name;
    const std::string& to = final_target_;
    if (!existed_) {
        // Never over a file that appeared since the open.
        int status = renamed_onto(from, to, RENAME_NOREPLACE);
        if (cannot_rename_so(status)) {
            struct stat info {};
            status = ::lstat(to.c_str(), &info) == 0 ? EEXIST : ::rename(from.c_str(), to.c_str()) == 0 ? ios_ok : errno;
        }
        placed_ = status == ios_ok;
        return status;
    }
    // One step swaps the two, so the target never goes missing and can be swapped back; the
    // temporary name then holds the old contents.
    const int status = renamed_onto(from, to, RENAME_EXCHANGE);
    if (!cannot_rename_so(status)) {
        placed_ = status == ios_ok;
        return status;
    }
    // A file system that cannot swap: the old file moves to a free name, the new one takes its.
    const TemporaryNames aside_names = temporary_names_beside(final_target_);
    for (int attempt = 1; attempt < temporary_name_attempts; ++attempt) {
        const std::string aside = temporary_name(aside_names, attempt);
        struct stat info {};
        if (::lstat(aside.c_str(), &info) == 0)
            continue;
        if (::rename(to.c_str(), aside.c_str()) != 0)
            return errno;
        if (::rename(from.c_str(), to.c_str()) != 0) {
            const int error = errno;
            (void)::rename(aside.c_str(), to.c_str());
            return error;
        }
        temporary_.name = aside;
        placed_ = true;
        return ios_ok;
    }
    return EEXIST;
}

void FileReplacement::finish()
{
    if (way_ == Way::new_file && placed_ && existed_)
        ::unlink(temporary_.name.c_str());
    release();
}

void FileReplacement::drop_written()
{
    if (way_ == Way::in_place)
        (void)::ftruncate(target_fd_, 0);
}

int FileReplacement::put_back()
{
    int status = ios_ok;
    switch (way_) {
    case Way::none:
        break;
    case Way::new_file:
        if (!placed_) {
            ::unlink(temporary_.name.c_str());
        } else if (existed_) {
            if (::rename(temporary_.name.c_str(), final_target_.c_str()) != 0)
                status = errno;
        } else if (::unlink(final_target_.c_str()) != 0) {
            status = errno;
        }
        break;
    case Way::in_place:
        drop_written();
        status = copy_contents(kept_copy_fd_, target_fd_);
        break;
    case Way::at_end:
        if (::ftruncate(target_fd_, kept_size_) != 0)
            status = errno;
        break;
    }
    release();
    return status;
}

void FileReplacement::release()
{
    close_descriptor(temporary_.descriptor);
    close_descriptor(target_fd_);
    close_descriptor(kept_copy_fd_);
    temporary_ = {};
    placement_ = {};
    kept_size_ = -1;
    placed_ = false;
    way_ = Way::none;
}

} // namespace vantrel
