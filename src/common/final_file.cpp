/*
 * Follows a name through its chain of symbolic links one hop at a time with lstat and readlink. It
 * stops at the first name that is not a link and refuses any link that link_may_be_followed turns
 * down.
 */
#include "common/final_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "common/record_file.h"
#include "common/sticky_folders.h"

namespace vantrel {

namespace {

constexpr int most_links_followed = 40;

} // namespace

int final_file(const std::string& target, std::string& found)
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(target, error);
    if (error)
        path = target;
    for (int hop = 0; hop < most_links_followed; ++hop) {
        struct stat info {};
        // A name that lstat cannot read, a missing one for instance, also ends the walk as the
        // final file, as a dangling link's target does.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            found = path.string();
            return ios_ok;
        }
        if (!link_may_be_followed(path.string(), info))
            return ios_error::foreign_link;
        // The link's st_size gives the length of its text; where it reports 0, room for 255 bytes
        // is taken instead.
        std::vector<char> text(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 2);
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length < 0)
            return errno;
        // Relative text is read against the link's folder; absolute text stands alone.
        path = path.parent_path() / std::string(text.data(), static_cast<std::size_t>(length));
    }
    return ELOOP;
}

} // namespace vantrel
