/*
 * Performs a whole file replacement in four steps (open, positioned write, put in place, finish),
 * stopping at the first step that fails and returning its status.
 */
#include "replacement_writes.h"

#include <cerrno>

#include <unistd.h>

namespace vantrel::testing {

int replace_with(FileReplacement& file, const std::string& target, std::string_view bytes, bool append)
{
    if (const int status = file.open(target, append); status != 0)
        return status;
    // The descriptor now belongs to this function, which closes it before putting the file in
    // place.
    const int fd = file.take_descriptor();
    // Writing at start_offset puts the bytes after the existing content in an append, and a short
    // write counts as a failure.
    const bool written = ::pwrite(fd, bytes.data(), bytes.size(), file.start_offset()) ==
                         static_cast<ssize_t>(bytes.size());
    ::close(fd);
    if (!written)
        return EIO;
    if (const int status = file.put_in_place(); status != 0)
        return status;
    // finish is reached only after put_in_place succeeds.
    file.finish();
    return 0;
}

int replace_with(const std::string& target, std::string_view bytes, bool append)
{
    FileReplacement file;
    return replace_with(file, target, bytes, append);
}

} // namespace vantrel::testing
