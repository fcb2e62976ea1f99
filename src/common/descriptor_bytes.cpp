/*
 * Reads a span of a file through pread in chunks of up to 4096 bytes, so the descriptor's own
 * offset is never moved.
 */
#include "common/descriptor_bytes.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace vantrel {

std::optional<std::string> bytes_at(int fd, std::int64_t from, std::size_t most)
{
    std::string bytes;
    char piece[4096];
    while (bytes.size() < most) {
        const std::size_t wanted = std::min(sizeof piece, most - bytes.size());
        const ssize_t got = ::pread(fd, piece, wanted, static_cast<off_t>(from + static_cast<std::int64_t>(bytes.size())));
        // An interrupted read is retried at the same position.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        // Zero means end of file: the bytes so far are returned, possibly fewer than asked.
        if (got == 0)
            break;
        bytes.append(piece, static_cast<std::size_t>(got));
    }
    return bytes;
}

} // namespace vantrel
