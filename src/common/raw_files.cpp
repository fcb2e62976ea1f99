/*
 * Keeps a POSIX descriptor and a name for each of the units 1 to 100 in one function-local
 * RawFiles table, and does all file access with open, lseek, read, write and close. Every entry
 * point resolves its unit through handle_of(), so an out-of-range unit is refused before the table
 * is touched; name_of() relies on that check having been made. Opening, closing and writing first
 * ask injected_io_fault() whether the step should fail. Reads seek to their position first, while
 * writes go on at the descriptor's offset, which a read on the same unit also moves.
 */
#include "common/raw_files.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fault_injection.h"
#include "common/fixed_text.h"

namespace vantrel {

namespace {

int* handle_of(int unit)
{
    // Unit 1 is index 0, unit 100 is index 99.
    if (unit < raw_unit_first || unit > raw_unit_last)
        return nullptr;
    return &raw_files().file_handles[static_cast<std::size_t>(unit - 1)];
}

int open_handle(int unit)
{
    const int* handle = handle_of(unit);
    // An out-of-range unit reads as not open.
    return handle ? *handle : no_file_handle;
}

// The unit lies in 1 to 100 here.
std::string& name_of(int unit)
{
    return raw_files().file_names[static_cast<std::size_t>(unit - 1)];
}

bool open_unit_with(int unit, std::string_view name, int flags)
{
    int* handle = handle_of(unit);
    if (!handle)
        return false;
    // The old file is closed first, so a failed open below leaves the unit closed, not on its old
    // file.
    if (*handle != no_file_handle)
        close_file(unit);
    const std::string path(trimmed(name));
    // A NUL inside the name would cut the path short when it is passed as a C string, so such
    // names are refused.
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    // A fault injected for the open step fails it without touching the file system.
    if (injected_io_fault(IoStep::open, path) != 0) {
        *handle = no_file_handle;
        return false;
    }
    int descriptor;
    do {
        // An open interrupted by a signal is retried. The mode 0666 of a new file is narrowed by
        // the process umask, and O_CLOEXEC keeps the descriptor out of programs this process
        // executes.
        descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        *handle = no_file_handle;
        return false;
    }
    // a folder opens for reading here, but is no file to read bytes from
    struct stat status {};
    // A failed fstat also refuses the file, and the descriptor is closed so it is not lost.
    if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        *handle = no_file_handle;
        return false;
    }
    *handle = descriptor;
    // The name is recorded only once the unit is open, trimmed as it was opened.
    name_of(unit) = path;
    return true;
}

// Reads exactly count bytes from the position into destination, which is left as it was when
// the file ends first or the read fails.
bool read_exactly(int unit, std::int32_t position, void* destination, std::int32_t count)
{
    const int descriptor = open_handle(unit);
    if (descriptor == no_file_handle || position < 0 || count < 0)
        return false;
    // Each read seeks first, so its result does not depend on where earlier reads left the offset.
    if (::lseek(descriptor, position, SEEK_SET) < 0)
        return false;
    // Bytes gather in a scratch string, so the destination stays as it was on failure; a count of
    // 0 reads nothing and succeeds.
    std::string bytes(static_cast<std::size_t>(count), '\0');
    std::int32_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(descriptor, bytes.data() + done, static_cast<std::size_t>(count - done));
        if (got < 0 && errno == EINTR)
            continue;
        // A read of 0 bytes means the file ended before count bytes came, which is a failure.
        if (got <= 0)
            return false;
        done += static_cast<std::int32_t>(got);
    }
    std::memcpy(destination, bytes.data(), bytes.size());
    return true;
}

} // namespace

RawFiles& raw_files()
{
    // Built on first use with every handle set to no_file_handle.
    static RawFiles files;
    return files;
}

void reset_raw_files()
{
    // Closing a unit that is not open returns false, which is ignored here.
    for (int unit = raw_unit_first; unit <= raw_unit_last; ++unit)
        close_file(unit);
}

bool open_read(int unit, std::string_view name)
{
    return open_unit_with(unit, name, O_RDONLY);
}

bool open_write(int unit, std::string_view name)
{
    return open_unit_with(unit, name, O_WRONLY | O_CREAT | O_TRUNC);
}

bool open_write_descriptor(int unit, int descriptor, std::string_view name)
{
    int* handle = handle_of(unit);
    // The call takes over the descriptor: it is closed when the unit is refused, so the caller
    // must not close it again.
    if (!handle || descriptor < 0) {
        if (descriptor >= 0)
            ::close(descriptor);
        return false;
    }
    if (*handle != no_file_handle)
        close_file(unit);
    *handle = descriptor;
    // Unlike the open routines, the name is kept as given, without trimming.
    name_of(unit) = std::string(name);
    return true;
}

bool close_file(int unit)
{
    int* handle = handle_of(unit);
    if (!handle || *handle == no_file_handle)
        return false;
    const int descriptor = *handle;
    *handle = no_file_handle;
    // The unit is freed before anything can fail; the fault is looked up while the name is still
    // recorded, and the descriptor is closed even when a fault is injected.
    const bool injected = injected_io_fault(IoStep::close, name_of(unit)) != 0;
    name_of(unit).clear();
    // On Linux the descriptor is freed even when close reports an error; never retry it.
    return ::close(descriptor) == 0 && !injected;
}

std::int32_t len_file(int unit)
{
    const int descriptor = open_handle(unit);
    struct stat status {};
    if (descriptor == no_file_handle || ::fstat(descriptor, &status) != 0)
        return -1;
    // Only the low 32 bits of the size are kept, so a file of 3 GiB (0xC0000000 bytes) comes back
    // as -1073741824.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(status.st_size));
}

bool read_chars(int unit, std::int32_t position, std::string& text, std::int32_t count)
{
    // The string is not resized: count must fit in what it already holds.
    if (count < 0 || static_cast<std::size_t>(count) > text.size())
        return false;
    return read_exactly(unit, position, text.data(), count);
}

bool read_bytes(int unit, std::int32_t position, std::span<std::uint8_t> buffer, std::int32_t count)
{
    if (count < 0 || static_cast<std::size_t>(count) > buffer.size())
        return false;
    return read_exactly(unit, position, buffer.data(), count);
}

bool read_long(int unit, std::int32_t position, std::int32_t& value)
{
    // Reads into a local word so that value is left as it was when the read fails.
    std::int32_t word = 0;
    if (!read_exactly(unit, position, &word, static_cast<std::int32_t>(sizeof word)))
        return false;
    value = word;
    return true;
}

bool write_bytes(int unit, std::string_view buffer, std::int32_t count)
{
    const int descriptor = open_handle(unit);
    if (descriptor == no_file_handle || count < 0 || static_cast<std::size_t>(count) > buffer.size())
        return false;
    // An injected write fault fails the call before any byte is written.
    if (injected_io_fault(IoStep::write, name_of(unit)) != 0)
        return false;
    std::int32_t done = 0;
    while (done < count) {
        // A short write goes on with the rest, a write interrupted by a signal is retried, and a
        // write of 0 bytes is a failure.
        const ssize_t put = ::write(descriptor, buffer.data() + done, static_cast<std::size_t>(count - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<std::int32_t>(put);
    }
    return true;
}

} // namespace vantrel
