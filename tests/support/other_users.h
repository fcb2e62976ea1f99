#pragma once
// Files of other users and a shared folder, for the tests of what the writers do where several
// users meet. Only a test run as root can give files away or act as another user; the tests ask
// can_change_users() and skip otherwise.

#include <string>

#include <sys/types.h>

namespace vantrel::testing {

inline constexpr uid_t nobody = 65534;   // the user of the tests' own files, where it matters
inline constexpr uid_t daemon_user = 1;  // a colleague, or whoever planted something

bool can_change_users();

// The folder made shared as /tmp is: mode 1777 (or the mode given) and owned by the user.
void make_shared_folder(const std::string& folder, uid_t owner, mode_t mode = 01777);

// A link of the text at the path, made by the user (its owner).
void make_link_of(uid_t owner, const std::string& text, const std::string& path);

// Gives the file to the user, with the mode.
void give_file_to(uid_t owner, const std::string& file, mode_t mode);

// While it lives, the calling thread reaches files as the user and the group of the same number
// do (root's supplementary groups stay): the system checks every file access of the thread for
// them, without root's rights over files.
class ActingOnFilesAs {
public:
    explicit ActingOnFilesAs(uid_t user);
    ~ActingOnFilesAs();
    ActingOnFilesAs(const ActingOnFilesAs&) = delete;
    ActingOnFilesAs& operator=(const ActingOnFilesAs&) = delete;

private:
    uid_t previous_user_;
    gid_t previous_group_;
};

} // namespace vantrel::testing
