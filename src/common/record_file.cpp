#include "common/record_file.h"

#include "common/fault_injection.h"
#include "common/final_file.h"
#include "common/retrying_open.h"
#include "common/record_bytes.h"
#include "common/fixed_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {

namespace {

constexpr std::size_t read_chunk = 256 * 1024;
constexpr std::size_t write_chunk = 64 * 1024;
constexpr std::size_t scan_chunk = 4096;

// The absolute form of the name against the current folder, with "." and ".." folded.
std::string absolute_name(const std::string& name)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(name, error);
    if (error)
        return name;
    full = full.lexically_normal();
    std::string text = full.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

} // namespace

int checked_name(std::string_view name, std::string& path)
{
    const std::string_view usable = trimmed(name);
    if (usable.empty() || usable.find('\0') != std::string_view::npos)
        return ios_error::bad_name;
    if (usable.size() > max_name_length)
        return ios_error::name_too_long;
    path.assign(usable);
    return ios_ok;
}

bool fits_name_field(std::string_view name)
{
    return trimmed(name).size() <= max_name_length;
}

std::string ios_reason(int ios)
{
    switch (ios) {
    case ios_ok:
        return "no error";
    case ios_end_of_file:
        return "end of file";
    case ios_error::bad_unit:
        return "invalid unit number";
    case ios_error::not_open:
        return "the file is not open";
    case ios_error::name_too_long:
        return "the file name is longer than 260 characters";
    case ios_error::bad_name:
        return "invalid file name";
    case ios_error::read_only:
        return "the file is open for reading only";
    case ios_error::not_seekable:
        return "the file cannot be repositioned";
    case ios_error::in_use:
        return "another copy of Vantrel is writing this file";
    case ios_error::not_regular:
        return "this is a pipe or device, not a file";
    case ios_error::no_kept_copy:
        return "it must be written in place, and no copy of its contents can be kept in the temporary folder";
    case ios_error::foreign_link:
        return "it is a link that another user made in a shared folder";
    case ios_error::unsettled_set:
        return "its files are not as the killed run left them";
    default:
        return ios > 0 ? std::string(std::strerror(ios)) : "error " + std::to_string(ios);
    }
}

RecordFile::~RecordFile()
{
    close();
}

void RecordFile::forget()
{
    fd_ = -1;
    writable_ = false;
    seekable_ = false;
    owns_name_ = true;
    full_name_.clear();
    position_ = 0;
    at_end_ = false;
    padding_start_ = -1;
    read_limit_ = -1;
    size_at_open_ = 0;
    limited_end_ = -1;
    read_buffer_.clear();
    read_buffer_.shrink_to_fit();
    read_buffer_offset_ = 0;
    read_buffer_size_ = 0;
    writing_ = false;
    write_buffer_.clear();
    write_buffer_.shrink_to_fit();
    write_buffer_offset_ = 0;
    write_error_ = 0;
}

int RecordFile::open(std::string_view name, OpenMode mode)
{
    if (is_open())
        close();
    std::string path;
    if (const int status = checked_name(name, path); status != ios_ok)
        return status;
    std::string full = absolute_name(path);
    if (full.size() > max_name_length)
        return ios_error::name_too_long;
    if (const int injected = injected_io_fault(IoStep::open, full); injected != 0)
        return injected;

    const bool replace = mode.status == OpenStatus::replace;
    const bool create = mode.status != OpenStatus::old;
    // With the lock asked for, the file is emptied only once the lock is held, so a second
    // holder's open never empties the first holder's file.
    const bool truncate_on_open = replace && !mode.exclusive && !mode.read_only;
    const bool must_create = mode.status == OpenStatus::new_file;
    // A file that may be written or created is first followed to the file it finally names, as
    // every writer follows links, so that another user's link in a shared folder is refused
    // before anything is emptied; the file found is opened without following a link that has
    // taken its place since.
    std::string opened = path;
    int follow = 0;
    if (!mode.read_only || replace) {
        if (const int status = final_file(path, opened); status != ios_ok)
            return status;
        follow = O_NOFOLLOW;
    }
    int flags = O_CLOEXEC | follow | (create ? O_CREAT : 0) | (truncate_on_open ? O_TRUNC : 0) |
                (must_create ? O_EXCL : 0);

    bool writable = !mode.read_only;
    int fd = -1;
    if (mode.read_only) {
        if (replace) {
            const int maker = open_retrying(opened.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | follow);
            if (maker < 0)
                return errno;
            ::close(maker);
        }
        // A pipe without a writer would hold the open for ever: the open never waits, and what
        // it opened is looked at before anything is read.
        fd = open_retrying(opened.c_str(), flags | O_RDONLY | O_NONBLOCK);
    } else {
        fd = open_retrying(opened.c_str(), flags | O_RDWR);
        // A file that may only be read still opens for reading, as long as nothing has to be
        // created or emptied; its writes fail.
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM) && !replace && !must_create) {
            const int first_error = errno;
            fd = open_retrying(opened.c_str(), O_CLOEXEC | O_RDONLY | follow);
            if (fd < 0)
                return first_error;
            writable = false;
        }
    }
    if (fd < 0)
        return errno;

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    if (mode.read_only) {
        // A device would give bytes without end (/dev/zero), a pipe or socket whatever its
        // writer sends, when it sends it: a reader takes plain files only.
        const int status_flags = S_ISREG(info.st_mode) ? ::fcntl(fd, F_GETFL) : -1;
        if (!S_ISREG(info.st_mode) || status_flags < 0 || ::fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK) != 0) {
            const int error = S_ISREG(info.st_mode) ? errno : ios_error::not_regular;
            ::close(fd);
            return error;
        }
    }
    if (mode.exclusive && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    seekable_ = S_ISREG(info.st_mode);
    std::int64_t size = seekable_ ? info.st_size : 0;
    if (replace && mode.exclusive && writable && seekable_ && size > 0) {
        if (::ftruncate(fd, 0) != 0) {
            const int error = errno;
            ::close(fd);
            return error;
        }
        size = 0;
    }

    fd_ = fd;
    writable_ = writable;
    full_name_ = std::move(full);
    position_ = mode.append ? size : 0;
    size_at_open_ = size;
    read_limit_ = seekable_ ? mode.read_limit : -1;
    return ios_ok;
}

int RecordFile::adopt(int descriptor, std::string name, std::int64_t position)
{
    if (is_open())
        close();
    struct stat info {};
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0) {
        const int error = descriptor < 0 ? EBADF : errno;
        if (descriptor >= 0)
            ::close(descriptor);
        return error;
    }
    fd_ = descriptor;
    writable_ = true;
    seekable_ = S_ISREG(info.st_mode);
    owns_name_ = false;
    full_name_ = std::move(name);
    position_ = position;
    return ios_ok;
}

int RecordFile::close(bool delete_file)
{
    if (!is_open())
        return ios_ok;
    int status = ios_ok;
    if (delete_file) {
        write_buffer_.clear();
    } else {
        status = write_buffered();
        if (status == ios_ok)
            status = write_error_;
    }
    // Closing a file that was only read loses nothing, whatever close says.
    const int injected = writable_ ? injected_io_fault(IoStep::close, full_name_) : 0;
    // The descriptor is released even when close reports an error; retrying could close
    // another thread's descriptor.
    if (::close(fd_) != 0 && status == ios_ok && !delete_file && errno != EINTR)
        status = errno;
    if (injected != 0 && status == ios_ok && !delete_file)
        status = injected;
    if (delete_file && owns_name_ && ::unlink(full_name_.c_str()) != 0)
        status = errno;
    forget();
    return status;
}

int RecordFile::read_at(std::int64_t offset, char* data, std::size_t size, std::size_t& got)
{
    got = 0;
    while (got < size) {
        ssize_t n = seekable_ ? ::pread(fd_, data + got, size - got, static_cast<off_t>(offset) + static_cast<off_t>(got))
                              : ::read(fd_, data + got, size - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
        if (!seekable_)
            break;
    }
    return ios_ok;
}

int RecordFile::fill_read_buffer(std::int64_t offset)
{
    // Most files are small: the buffer takes what is left of the file (and a byte more, to meet
    // its end), so that opening one costs no zeroed quarter megabyte.
    std::size_t want = read_chunk;
    struct stat info {};
    if (seekable_ && ::fstat(fd_, &info) == 0)
        want = static_cast<std::size_t>(std::clamp<std::int64_t>(info.st_size - offset + 1,
                                                                 static_cast<std::int64_t>(scan_chunk),
                                                                 static_cast<std::int64_t>(read_chunk)));
    if (read_buffer_.size() < want)
        read_buffer_.resize(want);
    read_buffer_offset_ = offset;
    read_buffer_size_ = 0;
    std::size_t got = 0;
    const int status = read_at(offset, read_buffer_.data(), want, got);
    read_buffer_size_ = got;
    return status;
}

int RecordFile::read_record(std::string& record, const RecordKeeping& keeping, bool* cut)
{
    RecordAssembly assembly(record, keeping);
    if (cut != nullptr)
        *cut = false;
    if (!is_open())
        return ios_error::not_open;
    if (const int status = stop_writing(); status != ios_ok)
        return status;
    if (at_end_)
        return ios_end_of_file;
    std::int64_t text_end = -1;   // no end but the file's
    if (const int status = find_text_end(keeping, text_end); status != ios_ok)
        return status;

    bool any = false;
    for (;;) {
        const std::int64_t buffer_end = read_buffer_offset_ + static_cast<std::int64_t>(read_buffer_size_);
        const bool at_text_end = text_end >= 0 && position_ >= text_end;
        if (!at_text_end && (position_ < read_buffer_offset_ || position_ >= buffer_end)) {
            if (const int status = fill_read_buffer(position_); status != ios_ok)
                return status;
            if (read_buffer_size_ > 0)
                continue;
        }
        if (at_text_end || read_buffer_size_ == 0) {
            if (!any) {
                at_end_ = true;
                return ios_end_of_file;
            }
            assembly.end_without_line_end();  // a last line without a line end
            if (cut != nullptr)
                *cut = assembly.cut();
            return ios_ok;
        }
        const char* start = read_buffer_.data() + (position_ - read_buffer_offset_);
        std::int64_t available = buffer_end - position_;
        if (text_end >= 0)
            available = std::min(available, text_end - position_);
        const RecordPiece piece = assembly.take(std::string_view(start, static_cast<std::size_t>(available)));
        position_ += static_cast<std::int64_t>(piece.used);
        any = true;
        if (piece.ended) {
            if (cut != nullptr)
                *cut = assembly.cut();
            return ios_ok;
        }
    }
}

// Where the records end short of the file's end (-1: nowhere): at the read limit, and where the
// reader asks for it before the padding that ends the file.
int RecordFile::find_text_end(const RecordKeeping& keeping, std::int64_t& end)
{
    end = -1;
    if (read_limit_ >= 0) {
        if (const int status = find_limited_end(end); status != ios_ok)
            return status;
    }
    if (!keeping.padding_ends_file || !seekable_)
        return ios_ok;
    if (padding_start_ >= 0) {
        end = padding_start_;
        return ios_ok;
    }
    if (end < 0) {
        struct stat info {};
        if (::fstat(fd_, &info) != 0)
            return errno;
        end = info.st_size;
    }
    return find_padding_start(end, end);
}

// The size at open, or, for a file larger than the read limit, the end of its last line that
// ends within the limit. Looked for once, from the limit backwards.
int RecordFile::find_limited_end(std::int64_t& end)
{
    if (limited_end_ < 0) {
        std::int64_t found = size_at_open_;
        if (size_at_open_ > read_limit_) {
            if (const int status = find_line_end_before(read_limit_, found); status != ios_ok)
                return status;
            ++found;   // after the LF; 0 when there is none
        }
        limited_end_ = found;
    }
    end = limited_end_;
    return ios_ok;
}

int RecordFile::unread_bytes(std::int64_t& bytes, const RecordKeeping& keeping)
{
    bytes = 0;
    if (!is_open() || read_limit_ < 0)
        return ios_ok;
    std::int64_t end = 0;
    if (const int status = find_limited_end(end); status != ios_ok)
        return status;
    std::int64_t text_end = size_at_open_;
    if (keeping.padding_ends_file && seekable_ && text_end > end) {
        // The padding that ends the file is its end past the limit too: only text is unread.
        bool text_past_limit = false;
        if (const int status = scan_end_padding(size_at_open_, end, text_end, text_past_limit); status != ios_ok)
            return status;
        if (!text_past_limit && text_end < size_at_open_)
            text_end = end;
    }
    bytes = std::max<std::int64_t>(0, text_end - end);
    return ios_ok;
}

// Where the padding bytes that end the file (its first `end` bytes) begin: the first padding
// byte of the run of padding bytes and line ends that it ends with; `end` when it ends in none.
// Looked for once (find_text_end).
int RecordFile::find_padding_start(std::int64_t end_of_file, std::int64_t& start)
{
    bool text_met = false;
    if (const int status = scan_end_padding(end_of_file, 0, start, text_met); status != ios_ok)
        return status;
    padding_start_ = start;
    return ios_ok;
}

// The run of padding bytes and line ends that the file's first end_of_file bytes end with, from
// the end backwards down to floor at most, so that it costs the padding's reading: start is its
// first padding byte (end_of_file where it holds none), and text_met whether a byte that is
// neither lies at or past floor.
int RecordFile::scan_end_padding(std::int64_t end_of_file, std::int64_t floor, std::int64_t& start, bool& text_met)
{
    std::int64_t found = end_of_file;
    text_met = false;
    std::vector<char> chunk(std::min<std::int64_t>(end_of_file - floor, static_cast<std::int64_t>(read_chunk)));
    for (std::int64_t end = end_of_file; end > floor && !text_met;) {
        const std::int64_t begin = std::max<std::int64_t>(floor, end - static_cast<std::int64_t>(chunk.size()));
        const auto size = static_cast<std::size_t>(end - begin);
        std::size_t got = 0;
        if (const int status = read_at(begin, chunk.data(), size, got); status != ios_ok)
            return status;
        if (got != size)
            return EIO;
        for (std::size_t i = size; i-- > 0;) {
            if (is_padding_byte(chunk[i])) {
                found = begin + static_cast<std::int64_t>(i);
            } else if (chunk[i] != '\r' && chunk[i] != '\n') {
                text_met = true;
                break;
            }
        }
        end = begin;
    }
    start = found;
    return ios_ok;
}

int RecordFile::start_writing()
{
    if (!writable_)
        return ios_error::read_only;
    at_end_ = false;
    padding_start_ = -1;
    read_buffer_size_ = 0;
    write_buffer_.clear();
    if (seekable_) {
        struct stat info {};
        if (::fstat(fd_, &info) != 0)
            return errno;
        const std::int64_t size = info.st_size;
        if (position_ < size && ::ftruncate(fd_, static_cast<off_t>(position_)) != 0)
            return errno;
        position_ = std::min(position_, size);
    }
    write_buffer_offset_ = position_;
    writing_ = true;
    // Never glue a record to a last line that has no line end.
    if (seekable_ && position_ > 0) {
        char last = '\n';
        std::size_t got = 0;
        if (const int status = read_at(position_ - 1, &last, 1, got); status != ios_ok)
            return status;
        if (got == 1 && last != '\n') {
            write_buffer_ = "\r\n";
            position_ += 2;
        }
    }
    return ios_ok;
}

int RecordFile::write_buffered()
{
    std::size_t done = 0;
    int status = ios_ok;
    if (!write_buffer_.empty())
        status = injected_io_fault(IoStep::flush, full_name_);
    while (status == ios_ok && done < write_buffer_.size()) {
        const char* data = write_buffer_.data() + done;
        const std::size_t size = write_buffer_.size() - done;
        ssize_t n = seekable_ ? ::pwrite(fd_, data, size, static_cast<off_t>(write_buffer_offset_ + static_cast<std::int64_t>(done)))
                              : ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            status = errno;
            break;
        }
        if (n == 0) {
            status = EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    write_buffer_offset_ += static_cast<std::int64_t>(done);
    write_buffer_.clear();
    if (status != ios_ok && write_error_ == ios_ok)
        write_error_ = status;
    return status;
}

int RecordFile::stop_writing()
{
    if (!writing_)
        return ios_ok;
    writing_ = false;
    return write_buffered();
}

int RecordFile::write_record(std::string_view record)
{
    if (!is_open())
        return ios_error::not_open;
    if (!writing_) {
        if (const int status = start_writing(); status != ios_ok)
            return status;
    }
    if (const int injected = injected_io_fault(IoStep::write, full_name_); injected != 0) {
        if (write_error_ == ios_ok)
            write_error_ = injected;
        return injected;
    }
    write_buffer_.append(record);
    write_buffer_.append("\r\n", 2);
    position_ += static_cast<std::int64_t>(record.size()) + 2;
    if (write_buffer_.size() >= write_chunk)
        return write_buffered();
    return ios_ok;
}

int RecordFile::flush()
{
    if (!is_open())
        return ios_error::not_open;
    return writing_ ? write_buffered() : ios_ok;
}

int RecordFile::rewind()
{
    if (!is_open())
        return ios_ok;
    const int status = stop_writing();
    if (!seekable_)
        return status != ios_ok ? status : (position_ == 0 ? ios_ok : ios_error::not_seekable);
    position_ = 0;
    at_end_ = false;
    return status;
}

// The offset of the last LF before end, or -1 when there is none.
int RecordFile::find_line_end_before(std::int64_t end, std::int64_t& found)
{
    found = -1;
    const std::int64_t buffer_end = read_buffer_offset_ + static_cast<std::int64_t>(read_buffer_size_);
    if (read_buffer_size_ > 0 && end > read_buffer_offset_ && end <= buffer_end) {
        const char* begin = read_buffer_.data();
        const char* stop = begin + (end - read_buffer_offset_);
        const auto* hit = static_cast<const char*>(::memrchr(begin, '\n', static_cast<std::size_t>(stop - begin)));
        if (hit != nullptr) {
            found = read_buffer_offset_ + (hit - begin);
            return ios_ok;
        }
        end = read_buffer_offset_;
    }
    char chunk[scan_chunk];
    while (end > 0) {
        const std::int64_t start = std::max<std::int64_t>(0, end - static_cast<std::int64_t>(scan_chunk));
        const auto size = static_cast<std::size_t>(end - start);
        std::size_t got = 0;
        if (const int status = read_at(start, chunk, size, got); status != ios_ok)
            return status;
        if (got != size)
            return EIO;
        if (const auto* hit = static_cast<const char*>(::memrchr(chunk, '\n', size)); hit != nullptr) {
            found = start + (hit - chunk);
            return ios_ok;
        }
        end = start;
    }
    return ios_ok;
}

int RecordFile::backspace()
{
    if (!is_open())
        return ios_ok;
    if (const int status = stop_writing(); status != ios_ok)
        return status;
    if (at_end_) {
        at_end_ = false;
        return ios_ok;
    }
    if (position_ == 0)
        return ios_ok;
    if (!seekable_)
        return ios_error::not_seekable;
    // The record before the position ends at its LF, or at the end of a last line without one.
    std::int64_t before = -1;
    if (const int status = find_line_end_before(position_, before); status != ios_ok)
        return status;
    if (before == position_ - 1) {
        if (const int status = find_line_end_before(before, before); status != ios_ok)
            return status;
    }
    position_ = before + 1;
    return ios_ok;
}

} // namespace vantrel
