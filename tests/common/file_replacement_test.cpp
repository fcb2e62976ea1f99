// One file written anew keeps what the user set up around it: a link stays a link, a hard link
// stays linked, mode and owner stay; a folder that may not be written still lets its file be
// replaced, in place, with the old contents kept elsewhere until the writing has succeeded. The
// temporary files are made new and exclusively, never through a link or over a user's file, and a
// leftover of a killed run is taken over. A second writer is refused, a pipe never opened, and a
// temporary name fits wherever its target's name fits.

#include "common/file_replacement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/record_file.h"
#include "support/fault_plan.h"
#include "support/fault_sweep.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t other_user = 65534;

// Writes the bytes through the replacement and puts them in place; the status of the first step
// that failed.
int replace_with(FileReplacement& file, const std::string& target, std::string_view bytes, bool append = false)
{
    if (const int status = file.open(target, append); status != 0)
        return status;
    const int fd = file.take_descriptor();
    const bool written = ::pwrite(fd, bytes.data(), bytes.size(), file.start_offset()) ==
                         static_cast<ssize_t>(bytes.size());
    ::close(fd);
    if (!written)
        return EIO;
    if (const int status = file.put_in_place(); status != 0)
        return status;
    file.finish();
    return 0;
}

int replace_with(const std::string& target, std::string_view bytes, bool append = false)
{
    FileReplacement file;
    return replace_with(file, target, bytes, append);
}

nlink_t links_of(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_nlink : 0;
}

// The system's temporary folder, pointed elsewhere for the life of the object.
class TemporaryFolderSetting {
public:
    explicit TemporaryFolderSetting(const std::string& folder)
    {
        if (const char* old = std::getenv("TMPDIR"))
            old_ = old;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderSetting()
    {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TemporaryFolderSetting(const TemporaryFolderSetting&) = delete;
    TemporaryFolderSetting& operator=(const TemporaryFolderSetting&) = delete;

private:
    std::optional<std::string> old_;
};

class FileReplacementTest : public ::testing::Test {
protected:
    TempFolder folder;
    const std::string target = folder.file("run.dat");
    const std::string first_temporary = folder.file("run.dat~vantrel.tmp");
};

TEST_F(FileReplacementTest, ALinkIsFollowedAndStays)
{
    fs::create_directory(folder.file("real"));
    write_bytes(folder.file("real/data.dat"), "old");
    fs::create_symlink("real/data.dat", folder.file("middle.dat"));
    fs::create_symlink("middle.dat", target);

    EXPECT_EQ(replace_with(target, "new"), 0);
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_TRUE(fs::is_symlink(folder.file("middle.dat")));
    EXPECT_EQ(read_bytes(folder.file("real/data.dat")), "new");
    // The new file was made beside the real one, and nothing is left there.
    EXPECT_EQ(folder_files(folder.file("real")), (FolderFiles{{"data.dat", "new"}}));

    // A link that leads nowhere names the file it is to become.
    fs::create_symlink("real/made.dat", folder.file("dangling.dat"));
    EXPECT_EQ(replace_with(folder.file("dangling.dat"), "made"), 0);
    EXPECT_TRUE(fs::is_symlink(folder.file("dangling.dat")));
    EXPECT_EQ(read_bytes(folder.file("real/made.dat")), "made");
}

TEST_F(FileReplacementTest, AHardLinkedFileIsWrittenInPlaceAndPutBackOnFailure)
{
    write_bytes(target, "old contents");
    fs::create_hard_link(target, folder.file("other.dat"));

    EXPECT_EQ(replace_with(target, "new"), 0);
    EXPECT_EQ(read_bytes(folder.file("other.dat")), "new");
    EXPECT_EQ(links_of(target), 2u);
    EXPECT_EQ(folder_files(folder.path()).size(), 2u);

    FileReplacement failing;
    ASSERT_EQ(failing.open(target, false), 0);
    const int fd = failing.take_descriptor();
    ASSERT_EQ(::write(fd, "half", 4), 4);
    ::close(fd);
    EXPECT_EQ(failing.put_back(), 0);
    EXPECT_EQ(read_bytes(folder.file("other.dat")), "new");
}

TEST_F(FileReplacementTest, ModeAndOwnerStay)
{
    write_bytes(target, "old");
    ::chmod(target.c_str(), 0640);
    const bool can_give_away = ::geteuid() == 0;
    if (can_give_away) {
        ASSERT_EQ(::chown(target.c_str(), other_user, other_user), 0);
    }

    EXPECT_EQ(replace_with(target, "new"), 0);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (can_give_away) {
        EXPECT_EQ(info.st_uid, other_user);
        EXPECT_EQ(info.st_gid, other_user);
    }
    EXPECT_EQ(read_bytes(target), "new");
}

// The folder refuses new files (injected where the tests run as root, who may write anywhere):
// the file is written in place, and put back from its kept copy when the writing fails.
TEST_F(FileReplacementTest, AFolderThatCannotBeWrittenStillLetsItsFileBeReplaced)
{
    write_bytes(target, "old");
    FaultPlan plan;
    plan.watch_files_containing("~vantrel");
    plan.fail_step(1, EACCES);
    EXPECT_EQ(replace_with(target, "new"), 0);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"run.dat", "new"}}));

    plan.fail_step(static_cast<int>(plan.steps().size()) + 1, EACCES);
    {
        FileReplacement failing;
        ASSERT_EQ(failing.open(target, false), 0);
        EXPECT_EQ(read_bytes(target), "");
    }
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"run.dat", "new"}}));
}

TEST_F(FileReplacementTest, WithoutRoomForTheKeptCopyNothingIsWritten)
{
    write_bytes(target, "old");
    fs::create_hard_link(target, folder.file("other.dat"));
    const TemporaryFolderSetting nowhere(folder.file("no such folder"));
    EXPECT_EQ(replace_with(target, "new"), ios_error::no_kept_copy);
    EXPECT_EQ(read_bytes(target), "old");
    EXPECT_EQ(folder_files(folder.path()).size(), 2u);
}

TEST_F(FileReplacementTest, WhatIsNotAFileIsRefusedWithoutBlocking)
{
    ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
    for (const bool append : {false, true})
        EXPECT_EQ(replace_with(target, "new", append), ios_error::not_regular);
    fs::create_directory(folder.file("folder.dat"));
    EXPECT_EQ(replace_with(folder.file("folder.dat"), "new"), EISDIR);
    fs::create_symlink("run.dat", folder.file("link.dat"));
    EXPECT_EQ(replace_with(folder.file("link.dat"), "new"), ios_error::not_regular);
    EXPECT_TRUE(fs::is_fifo(target));
}

// Another copy of the program writing the file, at its end or anew, holds it or its temporary file.
TEST_F(FileReplacementTest, ASecondWriterIsRefused)
{
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "existing file" : "new file");
        fs::remove(target);
        if (existing)
            write_bytes(target, "old");
        FileReplacement first;
        ASSERT_EQ(first.open(target, existing), 0);
        for (const bool append : {false, true})
            EXPECT_EQ(replace_with(target, "second", append), ios_error::in_use);
        first.put_back();
        const FolderFiles as_before = existing ? FolderFiles{{"run.dat", "old"}} : FolderFiles{};
        EXPECT_EQ(folder_files(folder.path()), as_before);
    }
}

// A leftover of a killed run is the program's own temporary file, held by nobody: it is taken
// over. A link, a folder or another user's file of that name is left alone for the next name.
TEST_F(FileReplacementTest, ALeftoverIsTakenOverAndAUsersFileIsLeftAlone)
{
    write_bytes(target, "old");
    write_bytes(first_temporary, "35 MB of a killed run");
    EXPECT_EQ(replace_with(target, "new"), 0);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"run.dat", "new"}}));

    write_bytes(folder.file("notes.txt"), "the user's notes");
    fs::create_symlink("notes.txt", first_temporary);
    fs::create_directory(folder.file("run.dat~vantrel.1.tmp"));
    const std::string foreign = folder.file("run.dat~vantrel.2.tmp");
    write_bytes(foreign, "another user's file");
    const bool foreign_owned = ::geteuid() == 0 && ::chown(foreign.c_str(), other_user, other_user) == 0;
    const std::string hard_linked = folder.file("run.dat~vantrel.3.tmp");
    fs::create_hard_link(folder.file("notes.txt"), hard_linked);

    EXPECT_EQ(replace_with(target, "newer"), 0);
    EXPECT_EQ(read_bytes(target), "newer");
    EXPECT_EQ(read_bytes(folder.file("notes.txt")), "the user's notes");
    EXPECT_TRUE(fs::is_symlink(first_temporary));
    EXPECT_TRUE(fs::is_directory(folder.file("run.dat~vantrel.1.tmp")));
    if (foreign_owned) {
        EXPECT_EQ(read_bytes(foreign), "another user's file");
    }
    EXPECT_EQ(links_of(hard_linked), 2u);
}

// The temporary file of a target of 260 characters is no longer than the target's name, and a
// folder entry of 255 characters still has a temporary name of at most 255.
TEST_F(FileReplacementTest, ATemporaryNameFitsWhereItsTargetsNameFits)
{
    std::string long_target = folder.file("");
    long_target += std::string(max_name_length - long_target.size() - 4, 'n') + ".dat";
    ASSERT_EQ(long_target.size(), max_name_length);
    for (int attempt : {0, 1, 99}) {
        const std::string name = temporary_name(temporary_names_beside(long_target), attempt);
        EXPECT_LE(name.size(), max_name_length) << name;
        EXPECT_TRUE(name.ends_with(".tmp")) << name;
    }
    FaultPlan plan;
    write_bytes(long_target, "old");
    EXPECT_EQ(replace_with(long_target, "new"), 0);
    EXPECT_EQ(read_bytes(long_target), "new");
    for (const SeenStep& step : plan.steps())
        EXPECT_LE(step.file.size(), max_name_length) << step.file;

    const std::string widest_entry = folder.file(std::string(251, 'w') + ".dat");
    EXPECT_EQ(replace_with(widest_entry, "new"), 0);
    EXPECT_EQ(read_bytes(widest_entry), "new");
}

} // namespace
} // namespace vantrel::testing
