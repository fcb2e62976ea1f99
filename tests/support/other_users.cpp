#include "other_users.h"

#include <stdexcept>
#include <string>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::testing {

namespace {

void must(bool done, const std::string& what)
{
    if (!done)
        throw std::runtime_error("cannot " + what);
}

} // namespace

bool can_change_users()
{
    return ::geteuid() == 0;
}

void make_shared_folder(const std::string& folder, uid_t owner, mode_t mode)
{
    ::mkdir(folder.c_str(), 0755);
    must(::chown(folder.c_str(), owner, owner) == 0 && ::chmod(folder.c_str(), mode) == 0, "share " + folder);
}

void make_link_of(uid_t owner, const std::string& text, const std::string& path)
{
    must(::symlink(text.c_str(), path.c_str()) == 0 && ::lchown(path.c_str(), owner, owner) == 0,
         "make the link " + path);
}

void give_file_to(uid_t owner, const std::string& file, mode_t mode)
{
    must(::chown(file.c_str(), owner, owner) == 0 && ::chmod(file.c_str(), mode) == 0, "give away " + file);
}

// The file-system ids are the thread's own; leaving root's drops root's rights over files from
// the thread's capabilities, and coming back gives them back.
ActingOnFilesAs::ActingOnFilesAs(uid_t user)
    : previous_user_(static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1)))),
      previous_group_(static_cast<gid_t>(::setfsgid(static_cast<gid_t>(-1))))
{
    ::setfsgid(user);
    ::setfsuid(user);
    // The system says nothing when it refuses: ask again, so that no test runs as root unawares.
    if (static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) != user) {
        ::setfsgid(previous_group_);
        must(false, "act as user " + std::to_string(user));
    }
}

ActingOnFilesAs::~ActingOnFilesAs()
{
    ::setfsuid(previous_user_);
    ::setfsgid(previous_group_);
}

} // namespace vantrel::testing
