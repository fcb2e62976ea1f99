#include "common/file_replacement.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/disk_sync.h"
#include "common/file_access.h"
#include "common/file_identity.h"
#include "common/fault_injection.h"
#include "common/file_modes.h"
#include "common/final_file.h"
#include "common/locked_file.h"
#include "common/retrying_open.h"
#include "common/record_file.h"
#include "common/renames.h"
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
            // contents (read while it is locked), or what a plain create makes of a new file there.
            placed_access_ = existed_ ? access_of(target_fd_, info) : access_of_a_new_file(folder_of(final_target_));
        } else {
            if (!existed_ || !folder_refuses_new_files(status)) {
                release();
                return status;
            }
            in_place = true;
        }
    }
    if (!in_place) {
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
// looked at, and only while the name still leads to it; info then holds its state.
int FileReplacement::lock_target(struct stat& info)
{
    const int status = lock_named_file(final_target_, FollowLinks::yes, {O_RDWR, O_WRONLY}, target_fd_, info);
    existed_ = target_fd_ >= 0;
    return status;
}

RecordedFile FileReplacement::appended() const
{
    if (way_ != Way::at_end)
        return {};
    return recorded_file(target_fd_, kept_size_);
}

PlacedFile FileReplacement::placement() const
{
    if (way_ != Way::new_file)
        return {};
    PlacedFile placed{{}, entry_name_of(temporary_.name), recorded_file(temporary_.descriptor), std::nullopt};
    if (existed_)
        placed.old_file = recorded_file(target_fd_);
    return placed;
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

// The new file and the target swapped; 0, or the injected or system's error.
static int swapped(const std::string& from, const std::string& to)
{
    if (const int injected = injected_io_fault(IoStep::rename, to); injected != 0)
        return injected;
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0 ? ios_ok : errno;
}

int FileReplacement::set_mode(mode_t mode)
{
    if (way_ == Way::new_file) {
        placed_access_.mode = mode;
        return ios_ok;
    }
    return ::fchmod(target_fd_, mode) == 0 ? ios_ok : errno;
}

// The new file was the user's alone while it was written; only now, before its name shows, it
// becomes the old file's in all but contents (its ACL too, and its owner as far as the system
// lets the owner be given away), or what a plain create makes.
int FileReplacement::give_placed_mode()
{
    // A file system that keeps no modes of its own files (FAT) refuses a mode it cannot keep.
    if (const int injected = injected_io_fault(IoStep::mode, temporary_.name); injected != 0)
        return keeps_no_modes(injected) ? ios_ok : injected;
    return give_access(temporary_.descriptor, placed_access_);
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
        const int status = renamed_without_replacing(from, to);
        placed_ = status == ios_ok;
        return status;
    }
    // One step swaps the two, so the target never goes missing and can be swapped back; the
    // temporary name then holds the old contents.
    const int status = swapped(from, to);
    if (!cannot_rename_so(status)) {
        placed_ = status == ios_ok;
        return status;
    }
    // A file system that cannot swap: the old file moves to a free name, the new one takes its.
    const std::string aside = aside_name(final_target_, [](const std::string& name) {
        struct stat info {};
        return ::lstat(name.c_str(), &info) != 0;
    });
    if (aside.empty())
        return EEXIST;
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
    kept_size_ = -1;
    placed_ = false;
    way_ = Way::none;
}

} // namespace vantrel
