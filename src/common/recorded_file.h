#pragma once
// How a set of files that was killed half-way knows its files again: by what survives a remount,
// a reboot and a copied or renamed folder. A file is known by a size and a check of the bytes that
// end it there; and by its inode only while the marker that recorded it is still the file it was
// made as (its inode and birth time unchanged), since a copy gives every file a new inode. The
// device number is never asked: a disk mounted again may get another one.

#include <cstdint>
#include <optional>

#include <sys/stat.h>

namespace vantrel {

// A file written anew is known by its whole size and the check of all its bytes: two runs of one
// seed may differ only in a line near the top. A file written at its end is known by its size
// before and the check of the bytes that ended it there.
struct RecordedFile {
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::uint64_t check = 0;     // 0 where the bytes could not be read
};

// The check of the last bytes (up to 4096) before the end, read from the descriptor; nothing when
// they cannot be read.
std::optional<std::uint64_t> check_of_bytes_before(int fd, std::int64_t end);
// The check of every byte of the file up to the end; nothing when they cannot all be read.
std::optional<std::uint64_t> check_of_bytes_up_to(int fd, std::int64_t end);

// The file open on the descriptor: whole, or (where a size is given) as it was at that size
// before it was written at its end.
RecordedFile recorded_file(int fd, std::optional<std::int64_t> size_before = std::nullopt);

// Whether the inodes a marker recorded still tell its files: where the marker is the file it was
// made as, on the file system it is on now.
struct InodeTrust {
    bool inodes = false;
    dev_t device = 0;   // the marker's file system, as it is mounted now
};

// The marker's own identity for its first lines: its inode and birth time in nanoseconds (0 where
// the file system keeps none).
struct MarkerIdentity {
    std::uint64_t inode = 0;
    std::uint64_t birth = 0;
};
MarkerIdentity marker_identity(int marker_fd);
// How far the inodes of a marker that recorded the identity are to be trusted.
InodeTrust inode_trust(int marker_fd, std::uint64_t recorded_inode, std::uint64_t recorded_birth);

enum class Extent { whole, grown };

// Whether the plain file open on the descriptor (info its state) is the one recorded: whole, of
// its size and check; or grown past its size before, with the same bytes before it; with the
// recorded inode where the trust allows. A file that cannot be read is told by its inode alone,
// where it can be.
bool is_recorded_file(int fd, const struct stat& info, const RecordedFile& recorded, Extent extent,
                      const InodeTrust& trust);

} // namespace vantrel
