#include "common/temporary_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/byte_check.h"
#include "common/disk_sync.h"
#include "common/fault_injection.h"
#include "common/file_identity.h"
#include "common/file_modes.h"
#include "common/retrying_open.h"
#include "common/record_file.h"

namespace vantrel {

namespace {

// The longest name a folder entry may have on the systems the program runs on.
constexpr std::size_t longest_entry = 255;

} // namespace

bool lock_new_file(int fd, const std::string& name, struct stat& locked)
{
    announce_lock(name);
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && still_names(name, fd, FollowLinks::no, locked);
}

int lock_leftover(const std::string& name, Leftover& found, KeptFiles* kept, struct stat& locked)
{
    found = Leftover::not_ours;
    // Looked at first, so that nothing but a plain file is ever opened.
    struct stat named {};
    if (::lstat(name.c_str(), &named) != 0 || !own_single_file(named))
        return -1;
    const int fd = open_retrying(name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // A file that has left the name since is not locked, not even for a moment: it may have
    // become another writer's target.
    if (!still_names(name, fd, FollowLinks::no, locked)) {
        ::close(fd);
        return -1;
    }
    announce_lock(name);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            found = Leftover::held;
        ::close(fd);
        return -1;
    }
    // Only a held file stays what it is: another writer may have taken it over and put it in its
    // target's place between the look and the lock.
    if (!still_names(name, fd, FollowLinks::no, locked) || !own_single_file(locked)) {
        ::close(fd);
        return -1;
    }
    if (kept != nullptr && kept->keeps(name)) {
        found = Leftover::kept;
        ::close(fd);
        return -1;
    }
    found = Leftover::locked;
    return fd;
}

void remove_leftovers(const TemporaryNames& names)
{
    KeptFiles kept(folder_of(temporary_name(names, 0)));
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        const std::string name = temporary_name(names, attempt);
        Leftover found = Leftover::not_ours;
        struct stat locked {};
        if (const int fd = lock_leftover(name, found, &kept, locked); fd >= 0) {
            ::unlink(name.c_str());
            ::close(fd);
        }
    }
}

TemporaryNames temporary_names_beside(std::string_view target)
{
    const std::size_t slash = target.rfind('/');
    const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
    TemporaryNames names;
    names.folder = std::string(target.substr(0, name_start));
    names.stem = std::string(target.substr(name_start));
    names.longest_path = std::max<std::size_t>(260, target.size());
    return names;
}

namespace {

// Room for the stem before the ending: in a folder entry, and (unless the path may be longer)
// in the whole path. None where not even the ending fits.
std::optional<std::size_t> room_for_stem(const TemporaryNames& names, const std::string& ending, bool within_path)
{
    if (ending.size() > longest_entry)
        return std::nullopt;
    std::size_t room = longest_entry - ending.size();
    if (within_path) {
        const std::size_t taken = names.folder.size() + ending.size();
        if (taken > names.longest_path)
            return std::nullopt;
        room = std::min(room, names.longest_path - taken);
    }
    return room;
}

// The check that a stem cut short keeps of the whole stem: twelve hexadecimal digits.
std::string check_text_of(std::string_view stem)
{
    constexpr int digits = 12;
    std::string text(digits, '0');
    std::uint64_t check = check_of(stem);
    for (int k = digits - 1; k >= 0; --k, check >>= 4)
        text[static_cast<std::size_t>(k)] = "0123456789abcdef"[check & 0xf];
    return text;
}

// The stem cut to the room. It keeps its extension where that fits, so that the files of one
// run are still told apart at a glance.
std::string cut_stem(const std::string& stem, std::size_t room)
{
    const std::size_t point = stem.rfind('.');
    const std::size_t kept_end =
        point != std::string::npos && point > 0 && stem.size() - point < room ? stem.size() - point : 0;
    // Cut between characters, never inside one of UTF-8's several bytes.
    std::size_t cut = room - kept_end;
    while (cut > 0 && cut < stem.size() && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
        --cut;
    return stem.substr(0, cut) + stem.substr(stem.size() - kept_end);
}

} // namespace

std::string temporary_name(const TemporaryNames& names, int attempt)
{
    const std::string number = attempt == 0 ? std::string() : "." + std::to_string(attempt);
    const std::string ending = names.mark + number + names.ending;
    if (const std::optional<std::size_t> room = room_for_stem(names, ending, true); room && *room >= names.stem.size())
        return names.folder + names.stem + ending;
    // A stem cut short keeps a check of the whole stem after the mark, where no whole stem's name
    // has anything but the mark's own ending: two targets never share a name, nor does a cut one
    // with one that is not cut.
    const std::string cut_ending = names.mark + "-" + check_text_of(names.stem) + number + names.ending;
    std::optional<std::size_t> room = room_for_stem(names, cut_ending, true);
    if (!room) {
        // In a folder so deep that not even the check fits into the longest path, the name goes
        // past it, as the system allows: whole where a folder entry holds it.
        if (const std::optional<std::size_t> entry_room = room_for_stem(names, ending, false);
            entry_room && *entry_room >= names.stem.size())
            return names.folder + names.stem + ending;
        room = room_for_stem(names, cut_ending, false);
    }
    return names.folder + cut_stem(names.stem, room.value_or(0)) + cut_ending;
}

std::string aside_name(std::string_view target, const std::function<bool(const std::string&)>& accepted)
{
    const TemporaryNames names = temporary_names_beside(target);
    for (int attempt = 1; attempt < temporary_name_attempts; ++attempt)
        if (std::string name = temporary_name(names, attempt); accepted(name))
            return name;
    return {};
}

int create_temporary_file(const TemporaryNames& names, TemporaryFile& made)
{
    KeptFiles kept(folder_of(temporary_name(names, 0)));
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        const std::string name = temporary_name(names, attempt);
        if (const int injected = injected_io_fault(IoStep::open, name); injected != 0)
            return injected;
        Leftover found = Leftover::held;
        struct stat locked {};
        // O_EXCL with O_CREAT never follows a link and never opens a file that exists.
        if (const int fd = open_retrying(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, private_file_mode); fd >= 0) {
            if (lock_new_file(fd, name, locked)) {
                made = {fd, name, locked};
                return ios_ok;
            }
            ::close(fd);
        } else if (errno != EEXIST) {
            return errno;
        } else if (const int leftover = lock_leftover(name, found, &kept, locked); leftover >= 0) {
            // Others may have read what it held; what it is to hold is the user's alone.
            if (::fchmod(leftover, private_file_mode) == 0 && ::ftruncate(leftover, 0) == 0) {
                made = {leftover, name, locked};
                return ios_ok;
            }
            ::close(leftover);
            found = Leftover::not_ours;
        }
        if (found == Leftover::held && !names.shared)
            return ios_error::in_use;
    }
    return EEXIST;
}

} // namespace vantrel
