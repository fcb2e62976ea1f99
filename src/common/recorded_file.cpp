/*
 * Tells again the files a marker recorded. recorded_file stores an inode, a size and a check: of
 * every byte for a file written whole, or of the last bytes (up to 4096) before an earlier size
 * for a file that grew. is_recorded_file later compares a reopened file against that record.
 * marker_identity and inode_trust decide whether the recorded inodes still count: the marker's
 * inode must match, its birth time must match where both are known, and then only on the device
 * the marker is on now.
 */
#include "common/recorded_file.h"

#include <algorithm>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include "common/byte_check.h"
#include "common/descriptor_bytes.h"

namespace vantrel {

std::optional<std::uint64_t> check_of_bytes_before(int fd, std::int64_t end)
{
    constexpr std::int64_t checked_bytes = 4096;
    // A short file is read from its start: end 1000 reads bytes 0 to 999, while end 10000 reads
    // bytes 5904 to 9999; a short read gives nothing.
    const std::int64_t size = std::min(end, checked_bytes);
    const std::optional<std::string> bytes = bytes_at(fd, end - size, static_cast<std::size_t>(size));
    if (!bytes || static_cast<std::int64_t>(bytes->size()) != size)
        return std::nullopt;
    return check_of(*bytes);
}

std::optional<std::uint64_t> check_of_bytes_up_to(int fd, std::int64_t end)
{
    constexpr std::int64_t piece = 256 * 1024;
    std::uint64_t check = no_bytes_check;
    // The check is chained over 256 KiB pieces starting from no_bytes_check, so 600 KiB is read as
    // 256, 256 and 88 KiB; end 0 skips the loop and returns no_bytes_check.
    for (std::int64_t at = 0; at < end; at += piece) {
        const std::size_t wanted = static_cast<std::size_t>(std::min(piece, end - at));
        const std::optional<std::string> bytes = bytes_at(fd, at, wanted);
        if (!bytes || bytes->size() != wanted)
            return std::nullopt;
        check = check_of_many(*bytes, check);
    }
    return check;
}

namespace {

std::optional<std::uint64_t> check_of_extent(int fd, std::int64_t size, Extent extent)
{
    return extent == Extent::whole ? check_of_bytes_up_to(fd, size) : check_of_bytes_before(fd, size);
}

} // namespace

RecordedFile recorded_file(int fd, std::optional<std::int64_t> size_before)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {};
    const std::int64_t size = size_before.value_or(static_cast<std::int64_t>(info.st_size));
    // A given size means the file was written at its end, so only the bytes before that size are
    // checked.
    const Extent extent = size_before ? Extent::grown : Extent::whole;
    return {static_cast<std::uint64_t>(info.st_ino), size, check_of_extent(fd, size, extent).value_or(0)};
}

namespace {

std::uint64_t birth_of(int fd)
{
    struct statx found {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &found) != 0 || (found.stx_mask & STATX_BTIME) == 0)
        return 0;
    // Seconds and nanoseconds become one nanosecond count; 0 where statx fails or reports no birth
    // time, which inode_trust takes as unknown.
    return static_cast<std::uint64_t>(found.stx_btime.tv_sec) * 1000000000u + found.stx_btime.tv_nsec;
}

} // namespace

MarkerIdentity marker_identity(int marker_fd)
{
    struct stat info {};
    if (::fstat(marker_fd, &info) != 0)
        return {};
    return {static_cast<std::uint64_t>(info.st_ino), birth_of(marker_fd)};
}

InodeTrust inode_trust(int marker_fd, std::uint64_t recorded_inode, std::uint64_t recorded_birth)
{
    struct stat info {};
    // A zero recorded inode or a different current inode gives the default: no trust.
    if (recorded_inode == 0 || ::fstat(marker_fd, &info) != 0 || static_cast<std::uint64_t>(info.st_ino) != recorded_inode)
        return {};
    // A copy may come to the inode the marker had on another file system, but not at the same time.
    const std::uint64_t birth = birth_of(marker_fd);
    // Trust is refused only when both birth times are known and differ.
    if (recorded_birth != 0 && birth != 0 && birth != recorded_birth)
        return {};
    // The device is the one the marker is on now, not a recorded number.
    return {true, info.st_dev};
}

bool is_recorded_file(int fd, const struct stat& info, const RecordedFile& recorded, Extent extent,
                      const InodeTrust& trust)
{
    if (!S_ISREG(info.st_mode))
        return false;
    // A whole file must have exactly its recorded size; a grown one must be strictly larger.
    const bool sized = extent == Extent::whole ? info.st_size == recorded.size : info.st_size > recorded.size;
    if (!sized)
        return false;
    const bool inode_told = trust.inodes && info.st_dev == trust.device;
    // The inode is compared only where the trust allows it and the file is on the marker's device.
    if (inode_told && static_cast<std::uint64_t>(info.st_ino) != recorded.inode)
        return false;
    const std::optional<std::uint64_t> check = check_of_extent(fd, recorded.size, extent);
    // Unreadable bytes are accepted only where the inode was asked, and it matched, or the
    // function would have returned above.
    if (!check)
        return inode_told;
    return *check == recorded.check;
}

} // namespace vantrel
