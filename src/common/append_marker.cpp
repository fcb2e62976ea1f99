#include "common/append_marker.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fault_injection.h"
#include "common/file_identity.h"
#include "common/file_modes.h"
#include "common/record_file.h"
#include "common/retrying_open.h"
#include "common/temporary_file.h"

namespace vantrel {

namespace {

constexpr std::string_view marker_header = "Vantrel append marker 1\r\n";
// A marker of the program's holds a line for each unit at most, each name at most a path's length.
constexpr std::size_t most_marker_bytes = 1024 * 1024;
constexpr std::uint64_t most_name_bytes = 4096;

std::string marker_line(const AppendedFile& file)
{
    return std::to_string(file.size) + ' ' + std::to_string(file.device) + ' ' + std::to_string(file.inode) + ' ' +
           std::to_string(file.check) + ' ' + std::to_string(file.name.size()) + ' ' + file.name + "\r\n";
}

// The number at the start of the text and the one blank after it, taken off the text.
bool take_number(std::string_view& text, std::uint64_t& value)
{
    const char* const end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const auto [after, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || after == end || *after != ' ')
        return false;
    text.remove_prefix(static_cast<std::size_t>(after - text.data()) + 1);
    return true;
}

// The files a marker's text records; nothing unless the whole text is in the marker's form.
std::optional<std::vector<AppendedFile>> recorded_files(std::string_view text)
{
    if (!text.starts_with(marker_header))
        return std::nullopt;
    text.remove_prefix(marker_header.size());
    std::vector<AppendedFile> files;
    while (!text.empty()) {
        std::uint64_t size = 0;
        AppendedFile file;
        std::uint64_t length = 0;
        if (!take_number(text, size) || !take_number(text, file.device) || !take_number(text, file.inode) ||
            !take_number(text, file.check) || !take_number(text, length))
            return std::nullopt;
        if (size > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) || length == 0 ||
            length > most_name_bytes || text.size() < length + 2 || text.substr(length, 2) != "\r\n")
            return std::nullopt;
        file.size = static_cast<std::int64_t>(size);
        file.name = std::string(text.substr(0, length));
        if (file.name.front() != '/' || file.name.find('\0') != std::string::npos)
            return std::nullopt;
        // The program never records a file twice: one file is written by one unit of a set.
        for (const AppendedFile& earlier : files)
            if (earlier.device == file.device && earlier.inode == file.inode)
                return std::nullopt;
        text.remove_prefix(length + 2);
        files.push_back(std::move(file));
    }
    return files;
}

// The whole contents of the marker open on the descriptor; nothing when it cannot be read or is
// larger than a marker of the program's can be.
std::optional<std::string> marker_text(int fd)
{
    std::string text;
    char piece[4096];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, piece, sizeof piece, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return text;
        text.append(piece, static_cast<std::size_t>(got));
        if (text.size() > most_marker_bytes)
            return std::nullopt;
        at += got;
    }
}

bool is_recorded(const struct stat& info, const AppendedFile& file)
{
    return S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_dev) == file.device &&
           static_cast<std::uint64_t>(info.st_ino) == file.inode;
}

// The recorded file, opened and locked, when it is still the one recorded under its name and has
// grown; -1 otherwise, or when another writer holds it (then held). A file that cannot be read
// cannot be told to be the one recorded.
int grown_recorded_file(const AppendedFile& file, bool& held)
{
    struct stat named {};
    if (::lstat(file.name.c_str(), &named) != 0 || !is_recorded(named, file))
        return -1;
    const int fd = open_retrying(file.name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        held = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    struct stat opened {};
    if (!still_names(file.name, fd, FollowLinks::no, opened) || !is_recorded(opened, file) ||
        opened.st_size <= file.size || check_of_bytes_before(fd, file.size) != file.check) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Every grown file that the marker records, cut back to its size and on the disk; 0, in_use when
// another writer holds one of them (and nothing is cut), or the failure of a cut.
int cut_back(const std::vector<AppendedFile>& files)
{
    struct Grown {
        int fd;
        std::int64_t size;
    };
    std::vector<Grown> grown;
    bool held = false;
    for (const AppendedFile& file : files) {
        if (const int fd = grown_recorded_file(file, held); fd >= 0)
            grown.push_back({fd, file.size});
        if (held)
            break;
    }
    int status = held ? ios_error::in_use : ios_ok;
    for (const Grown& file : grown) {
        if (status == ios_ok && (::ftruncate(file.fd, file.size) != 0 || ::fsync(file.fd) != 0))
            status = errno;
        ::close(file.fd);
    }
    return status;
}

// The folder entry of a file just made reaches the disk, where the folder can be opened for it.
int synced_folder_of(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    const int fd = open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return ios_ok;
    const int status = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? ios_ok : errno;
    ::close(fd);
    return status;
}

} // namespace

std::string append_marker_name(std::string_view first_target)
{
    TemporaryNames names = temporary_names_beside(first_target);
    names.ending = ".append";
    return temporary_name(names, 0);
}

int undo_killed_append(const std::string& marker)
{
    Leftover found = Leftover::not_ours;
    const int fd = lock_leftover(marker, found);
    if (fd < 0)
        return found == Leftover::held ? ios_error::in_use : ios_ok;
    int status = ios_ok;
    // A marker that cannot be read whole was cut short as it was written, before anything was
    // appended, or is not what it claims to be: it undoes nothing.
    if (const std::optional<std::string> text = marker_text(fd))
        if (const std::optional<std::vector<AppendedFile>> files = recorded_files(*text))
            status = cut_back(*files);
    if (status == ios_ok)
        ::unlink(marker.c_str());
    ::close(fd);
    return status;
}

int AppendMarker::keep(const std::string& marker, const AppendedFile& file)
{
    if (unmarked_)
        return ios_ok;
    const bool first = fd_ < 0;
    if (first) {
        if (const int status = make(marker); status != ios_ok || unmarked_)
            return status;
    }
    const std::string bytes = (first ? std::string(marker_header) : std::string()) + marker_line(file);
    int status = injected_io_fault(IoStep::write, name_);
    if (status == ios_ok) {
        const ssize_t put = ::pwrite(fd_, bytes.data(), bytes.size(), size_);
        if (put != static_cast<ssize_t>(bytes.size()))
            status = put < 0 ? errno : ENOSPC;
    }
    if (status == ios_ok)
        status = injected_io_fault(IoStep::flush, name_);
    if (status == ios_ok && ::fsync(fd_) != 0)
        status = errno;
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
            if (!lock_new_file(fd, marker)) {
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
        if (const int status = undo_killed_append(marker); status != ios_ok)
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
