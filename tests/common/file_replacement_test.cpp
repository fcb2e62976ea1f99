// One file written anew keeps what the user set up around it: a link stays a link, a hard link
// stays linked, mode and owner stay; a folder that may not be written still lets its file be
// replaced, in place, with the old contents kept elsewhere until the writing has succeeded. The
// temporary files are made new and exclusively, never through a link or over a user's file, and a
// leftover of a killed run is taken over. A second writer is refused, a pipe never opened, and a
// temporary name fits wherever its target's name fits.

#include "common/file_replacement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/record_file.h"
#include "support/case_names.h"
#include "support/fault_plan.h"
#include "support/fault_sweep.h"
#include "support/other_users.h"
#include "support/processes.h"
#include "support/replacement_writes.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t other_user = 65534;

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

// A leftover that someone else may write may be held open by them, to write into it once it has
// become the user's file: it is never taken over, nor removed by an append, and the run writes
// under the next name.
struct WritableLeftover {
    const char* name;
    mode_t mode;
    bool append;
};

void PrintTo(const WritableLeftover& c, std::ostream* os) { *os << c.name; }

class ALeftoverOthersMayWrite : public FileReplacementTest, public ::testing::WithParamInterface<WritableLeftover> {};

TEST_P(ALeftoverOthersMayWrite, IsLeftAloneAndTheRunWritesUnderTheNextName)
{
    write_bytes(target, "old");
    write_bytes(first_temporary, "leftover");
    ASSERT_EQ(::chmod(first_temporary.c_str(), GetParam().mode), 0);
    const int held = ::open(first_temporary.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);

    EXPECT_EQ(replace_with(target, "new", GetParam().append), 0);
    EXPECT_EQ(::pwrite(held, "planted!", 8, 0), 8);
    ::close(held);
    EXPECT_EQ(folder_files(folder.path()),
              (FolderFiles{{"run.dat", GetParam().append ? "oldnew" : "new"}, {"run.dat~vantrel.tmp", "planted!"}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ALeftoverOthersMayWrite,
                         ::testing::Values(WritableLeftover{"ByItsGroup", 0620, false},
                                           WritableLeftover{"ByOthers", 0602, false},
                                           WritableLeftover{"ByOthersBeforeAnAppend", 0666, true}),
                         NamedCases{});

// Under a umask that lets anyone write new files, another user opens the temporary file of a
// killed run that wrote a new file, to write into it later: what the next run puts in the
// target's place is never that file.
TEST_F(FileReplacementTest, AnotherUserCannotWriteIntoAKilledRunsTemporaryFile)
{
    if (!can_change_users())
        GTEST_SKIP() << "only root can act as another user";
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    const std::vector<int> codes = in_processes({[&] {
        ::umask(0);
        FileReplacement file;
        if (file.open(target, false) != 0)
            return 1;
        const int fd = file.take_descriptor();
        if (::write(fd, "killed", 6) != 6)
            return 2;
        ::raise(SIGKILL);
        return 3;
    }});
    ASSERT_EQ(codes, std::vector<int>{128 + SIGKILL});
    ASSERT_TRUE(fs::exists(first_temporary));
    int held = -1;
    {
        const ActingOnFilesAs colleague(daemon_user);
        held = ::open(first_temporary.c_str(), O_WRONLY | O_CLOEXEC);
    }

    EXPECT_EQ(replace_with(target, "new"), 0);
    if (held >= 0) {
        EXPECT_EQ(::pwrite(held, "planted!", 8, 0), 8);
        ::close(held);
    }
    EXPECT_EQ(read_bytes(target), "new");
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

// At every depth of folder, two targets never share a temporary or marker name: a name that fits
// whole stays whole, one that has to be cut keeps a check of the whole name, and in a folder too
// deep for even that the name goes past 260 characters. Every name fits a folder entry, and
// where the folder leaves room for a check the name stays within 260 characters.
TEST(TemporaryNames, TwoTargetsNeverShareOneAtAnyDepth)
{
    const std::string long_stem(200, 's');
    const std::string widest_stem(251, 'w');
    const std::vector<std::string> names{"run_001.dat",        "run_002.dat",        "run_001.out", "x", "y",
                                         long_stem + "1.dat",  long_stem + "2.dat",  long_stem + "1.out",
                                         widest_stem + ".dat", widest_stem + ".out"};
    for (std::size_t depth = 1; depth <= 258; ++depth) {
        const std::string folder = "/" + std::string(depth - 1, 'f') + "/";
        std::set<std::string> seen;
        for (const std::string& name : names) {
            const std::string target = folder + name;
            for (const std::string ending : {".tmp", ".append"}) {
                for (const int attempt : {0, 1, 99}) {
                    TemporaryNames beside = temporary_names_beside(target);
                    beside.ending = ending;
                    const std::string made = temporary_name(beside, attempt);
                    SCOPED_TRACE(made);
                    EXPECT_TRUE(seen.insert(made).second) << "shared";
                    EXPECT_LE(made.size() - folder.size(), 255u);
                    const std::string whole =
                        target + "~vantrel" + (attempt == 0 ? "" : "." + std::to_string(attempt)) + ending;
                    if (whole.size() <= max_name_length && whole.size() - folder.size() <= 255) {
                        EXPECT_EQ(made, whole);
                    }
                    if (folder.size() + 40 <= max_name_length) {
                        EXPECT_LE(made.size(), std::max(max_name_length, target.size()));
                    }
                }
            }
        }
    }
}

// Whether the bytes are whole UTF-8 characters.
bool is_utf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || at + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[at + k]) & 0xc0) != 0x80)
                return false;
        at += length;
    }
    return true;
}

// A name cut to fit keeps whole characters: a stem of accented letters is never cut inside one, at
// any depth of folder and with or without an extension.
TEST(TemporaryNames, ACutNameKeepsWholeCharacters)
{
    std::string accented = "a";
    for (int n = 0; n < 123; ++n)
        accented += "\xc3\xa9";
    for (const std::string& name : {accented, accented + ".dat", "a\xe2\x82\xac" + accented + ".out"}) {
        for (std::size_t depth = 1; depth <= 258; ++depth) {
            const std::string folder = "/" + std::string(depth - 1, 'f') + "/";
            for (const std::string ending : {".tmp", ".append"}) {
                TemporaryNames beside = temporary_names_beside(folder + name);
                beside.ending = ending;
                for (const int attempt : {0, 1, 99}) {
                    const std::string made = temporary_name(beside, attempt);
                    EXPECT_TRUE(is_utf8(made)) << "depth " << depth << ": " << made;
                }
            }
        }
    }
}

} // namespace
} // namespace vantrel::testing
