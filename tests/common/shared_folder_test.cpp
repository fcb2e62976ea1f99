// Writers in a shared folder (mode 1777, as /tmp) keep the system's rules for it. A link there is
// followed only when the user or the folder's owner made it, whoever the user is: another user's
// link is refused before anything is written, by every writer that follows links (a file written
// anew or at its end, and a record file opened for writing, as the log is). Another user's file
// there, which the sticky bit keeps a new file from replacing, is written in place.
//
// The users are changed as root only: elsewhere the tests skip.

#include "common/file_replacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "common/record_file.h"
#include "support/case_names.h"
#include "support/fault_sweep.h"
#include "support/other_users.h"
#include "support/replacement_writes.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* precious_bytes = "the user's own precious notes\r\n";

// A writer of "new" onto the file named: the status of the first step that failed.
struct Writer {
    const char* name;
    std::function<int(const std::string&)> write;
    std::string (*written)();   // what the followed link's target holds afterwards
};

// The log's way: created or emptied once its lock is held.
int open_as_the_log(const std::string& target)
{
    RecordFile file;
    OpenMode mode;
    mode.status = OpenStatus::replace;
    mode.exclusive = true;
    if (const int status = file.open(target, mode); status != 0)
        return status;
    if (const int status = file.write_record("new"); status != 0)
        return status;
    return file.close();
}

const Writer writers[] = {
    {"Replace", [](const std::string& t) { return replace_with(t, "new"); }, [] { return std::string("new"); }},
    {"Append", [](const std::string& t) { return replace_with(t, "new", true); },
     [] { return std::string(precious_bytes) + "new"; }},
    {"RecordFile", open_as_the_log, [] { return std::string("new\r\n"); }},
};

// Who made the link x.dat in the folder, and how the folder is shared.
enum class Maker { user, folder_owner, another_user };

struct LinkCase {
    const char* name;
    mode_t folder_mode;
    Maker maker;
    bool through_a_second_link;   // x.dat leads to y.dat, another user's link in the same folder
    bool followed;
};

const LinkCase link_cases[] = {
    {"AnotherUsersLinkInASharedFolder", 01777, Maker::another_user, false, false},
    {"TheUsersOwnLink", 01777, Maker::user, false, true},
    {"TheFolderOwnersLink", 01777, Maker::folder_owner, false, true},
    {"AnotherUsersLinkFurtherOnTheWay", 01777, Maker::user, true, false},
    {"AnotherUsersLinkInAFolderThatIsNotSticky", 0777, Maker::another_user, false, true},
    {"AnotherUsersLinkInAStickyFolderNotEveryoneMayWrite", 01775, Maker::another_user, false, true},
};

struct LinkAndWriter {
    LinkCase link;
    Writer writer;
    std::string name;
};

std::vector<LinkAndWriter> every_link_and_writer()
{
    std::vector<LinkAndWriter> cases;
    for (const LinkCase& link : link_cases)
        for (const Writer& writer : writers)
            cases.push_back({link, writer, std::string(link.name) + "_" + writer.name});
    return cases;
}

void PrintTo(const LinkAndWriter& c, std::ostream* os) { *os << c.name; }

std::set<std::string> entries_of(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The test runs as root; the shared folder is the daemon's, the other user is nobody, and the
// link leads to a file of root's own outside the folder.
class ALinkInASharedFolder : public ::testing::TestWithParam<LinkAndWriter> {
protected:
    void SetUp() override
    {
        if (!can_change_users())
            GTEST_SKIP() << "only root can make links of other users";
        make_shared_folder(shared, daemon_user, GetParam().link.folder_mode);
        write_bytes(precious, precious_bytes);
    }

    static uid_t uid_of(Maker maker)
    {
        switch (maker) {
        case Maker::user:
            return ::geteuid();
        case Maker::folder_owner:
            return daemon_user;
        case Maker::another_user:
            break;
        }
        return nobody;
    }

    TempFolder folder;
    const std::string shared = folder.file("shared");
    const std::string precious = folder.file("precious.txt");
    const std::string link = folder.file("shared/x.dat");
};

TEST_P(ALinkInASharedFolder, IsFollowedOnlyWhenTheUserOrTheFoldersOwnerMadeIt)
{
    const LinkCase& c = GetParam().link;
    if (c.through_a_second_link) {
        make_link_of(nobody, precious, folder.file("shared/y.dat"));
        make_link_of(uid_of(c.maker), "y.dat", link);
    } else {
        make_link_of(uid_of(c.maker), precious, link);
    }
    const std::set<std::string> entries_before = entries_of(shared);

    const int status = GetParam().writer.write(link);

    if (c.followed) {
        EXPECT_EQ(status, 0) << ios_reason(status);
        EXPECT_EQ(read_bytes(precious), GetParam().writer.written());
    } else {
        EXPECT_EQ(status, ios_error::foreign_link) << ios_reason(status);
        EXPECT_EQ(read_bytes(precious), precious_bytes);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(entries_of(shared), entries_before);
    EXPECT_EQ(entries_of(folder.path()), (std::set<std::string>{"precious.txt", "shared"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ALinkInASharedFolder, ::testing::ValuesIn(every_link_and_writer()), NamedCases{});

TEST(SharedFolderReasons, AForeignLinkIsNamedAsSuch)
{
    EXPECT_EQ(ios_reason(ios_error::foreign_link), "it is a link that another user made in a shared folder");
}

// A colleague's file in a folder every user may write: the sticky bit forbids a new file of the
// user's to take its place, so it is written in place and keeps its owner and mode.
class AColleaguesFileInASharedFolder : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (!can_change_users())
            GTEST_SKIP() << "only root can act as another user";
        make_shared_folder(shared, ::geteuid());
        write_bytes(target, "the colleague's spectra\r\n");
        give_file_to(daemon_user, target, 0666);
    }

    TempFolder folder;
    const std::string shared = folder.file("shared");
    const std::string target = folder.file("shared/x.dat");
};

TEST_P(AColleaguesFileInASharedFolder, IsWrittenInPlaceWithItsOwnerAndMode)
{
    const bool append = GetParam();
    int status = 0;
    {
        const ActingOnFilesAs user(nobody);
        status = replace_with(target, "new", append);
    }
    EXPECT_EQ(status, 0) << ios_reason(status);
    EXPECT_EQ(read_bytes(target), append ? "the colleague's spectra\r\nnew" : "new");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, daemon_user);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(folder_files(shared), (FolderFiles{{"x.dat", read_bytes(target)}}));
}

INSTANTIATE_TEST_SUITE_P(Ways, AColleaguesFileInASharedFolder, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Append" : "Replace");
                         });

// Where the user owns the folder, or the file, or may act as any file's owner, the new file takes
// the old one's place as anywhere else: the file gets the new file's inode.
struct Replaceable {
    const char* name;
    uid_t folder_owner;
    uid_t file_owner;
    bool as_nobody;
};

void PrintTo(const Replaceable& c, std::ostream* os) { *os << c.name; }

class AFileInAStickyFolder : public ::testing::TestWithParam<Replaceable> {};

TEST_P(AFileInAStickyFolder, IsReplacedByANewFileWhereTheSystemLetsIt)
{
    if (!can_change_users())
        GTEST_SKIP() << "only root can act as another user";
    TempFolder folder;
    const std::string shared = folder.file("shared");
    const std::string target = folder.file("shared/x.dat");
    make_shared_folder(shared, GetParam().folder_owner);
    write_bytes(target, "old");
    give_file_to(GetParam().file_owner, target, 0666);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);

    int status = 0;
    if (GetParam().as_nobody) {
        const ActingOnFilesAs user(nobody);
        status = replace_with(target, "new");
    } else {
        status = replace_with(target, "new");
    }

    EXPECT_EQ(status, 0) << ios_reason(status);
    EXPECT_EQ(read_bytes(target), "new");
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
}

INSTANTIATE_TEST_SUITE_P(Cases, AFileInAStickyFolder,
                         ::testing::Values(Replaceable{"TheUsersOwnFile", 0, nobody, true},
                                           Replaceable{"TheUsersOwnFolder", nobody, daemon_user, true},
                                           Replaceable{"RootWhoMayActAsAnyOwner", 0, daemon_user, false}),
                         NamedCases{});

} // namespace
} // namespace vantrel::testing
