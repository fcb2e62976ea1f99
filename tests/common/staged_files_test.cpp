// Files that take their places together or not at all: what a commit leaves, what a failure half
// way through the placing puts back, a file system that cannot swap two files, and the targets
// the set refuses to take the place of.

#include "common/staged_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/file_units.h"
#include "support/case_names.h"
#include "support/fault_plan.h"
#include "support/fault_sweep.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr int first_unit = 20;
constexpr int second_unit = 21;
constexpr int third_unit = 22;

class StagedFilesTest : public ::testing::Test {
protected:
    void TearDown() override { reset_file_units(); }

    // Opens both files of the set and writes one record on each.
    void write_both(StagedFiles& files, bool append)
    {
        ASSERT_EQ(files.open(first_unit, a, append), 0);
        ASSERT_EQ(files.open(second_unit, b, append), 0);
        ASSERT_EQ(write_record(first_unit, "new a"), 0);
        ASSERT_EQ(write_record(second_unit, "new b"), 0);
    }

    TempFolder folder;
    const std::string a = folder.file("a.txt");
    const std::string b = folder.file("b.txt");
};

TEST_F(StagedFilesTest, NothingTakesItsPlaceBeforeTheCommit)
{
    write_bytes(a, "old a\r\n");
    StagedFiles files;
    write_both(files, false);
    EXPECT_EQ(folder_files(folder.path()),
              (FolderFiles{{"a.txt", "old a\r\n"}, {"a.txt~vantrel.tmp", ""}, {"b.txt~vantrel.tmp", ""}}));

    EXPECT_EQ(files.commit(), 0);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.txt", "new a\r\n"}, {"b.txt", "new b\r\n"}}));
}

// The set ends without a commit, or its commit fails at the last file: every target is as it was.
TEST_F(StagedFilesTest, AFailureGivesBackEveryTargetAsItWas)
{
    for (const bool append : {false, true}) {
        SCOPED_TRACE(append ? "appended" : "written anew");
        write_bytes(a, "old a\r\n");
        fs::remove(b);
        const FolderFiles before = folder_files(folder.path());
        {
            StagedFiles files;
            write_both(files, append);
        }
        EXPECT_EQ(folder_files(folder.path()), before);

        // The second file is put in place after the first, which then goes back.
        FaultPlan plan;
        plan.watch_files_containing(b);
        StagedFiles files;
        write_both(files, append);
        plan.fail_step(static_cast<int>(plan.steps().size()) + 3, EIO);
        EXPECT_EQ(files.commit(), EIO);
        EXPECT_EQ(files.failed_unit(), second_unit);
        EXPECT_EQ(files.target_of(second_unit), b);
        EXPECT_EQ(files.discard(), "");
        EXPECT_EQ(folder_files(folder.path()), before);
    }
}

TEST_F(StagedFilesTest, AppendedFilesKeepWhatTheyHeldAndGrow)
{
    write_bytes(a, "old a\r\n");
    StagedFiles files;
    write_both(files, true);
    EXPECT_EQ(files.commit(), 0);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.txt", "old a\r\nnew a\r\n"}, {"b.txt", "new b\r\n"}}));
}

// The steps a commit takes, in order: each file reaches the disk before the first takes its place
// (a file appended to, before its marker goes), the plan of a set goes into the marker before the
// first rename, and each folder that got a new name reaches the disk after the renames. A file
// alone takes its place in one step and needs no plan.
struct CommitSteps {
    const char* name;
    bool alone;
    std::vector<std::string> steps;   // step and name relative to the folder
};

void PrintTo(const CommitSteps& c, std::ostream* os) { *os << c.name; }

class TheStepsOfACommit : public StagedFilesTest, public ::testing::WithParamInterface<CommitSteps> {};

TEST_P(TheStepsOfACommit, PutEveryFileOnTheDiskBeforeItTakesItsPlace)
{
    const std::string c = folder.file("c.txt");
    write_bytes(a, "old a\r\n");
    write_bytes(b, "old b\r\n");
    StagedFiles files;
    ASSERT_EQ(files.open(first_unit, a, false), 0);
    ASSERT_EQ(write_record(first_unit, "new a"), 0);
    if (!GetParam().alone) {
        ASSERT_EQ(files.open(second_unit, b, true), 0);
        ASSERT_EQ(files.open(third_unit, c, false), 0);
        ASSERT_EQ(write_record(second_unit, "new b"), 0);
        ASSERT_EQ(write_record(third_unit, "new c"), 0);
    }
    std::vector<std::string> steps;
    {
        FaultPlan plan;
        plan.watch_files_containing(folder.path().string());
        ASSERT_EQ(files.commit(), 0);
        for (const SeenStep& step : plan.steps())
            steps.push_back(step_name(step.step) + " " + fs::path(step.file).lexically_relative(folder.path()).string());
    }
    EXPECT_EQ(steps, GetParam().steps);
    EXPECT_EQ(folder_files(folder.path()).count("a.txt~vantrel.append"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TheStepsOfACommit,
    ::testing::Values(CommitSteps{"AFileAlone",
                                  true,
                                  {"flush a.txt~vantrel.tmp", "close a.txt~vantrel.tmp", "sync a.txt~vantrel.tmp",
                                   "mode a.txt~vantrel.tmp", "rename a.txt", "sync a.txt"}},
                      CommitSteps{"ASetWrittenAnewAndAppended",
                                  false,
                                  {"flush a.txt~vantrel.tmp", "close a.txt~vantrel.tmp", "flush b.txt", "close b.txt",
                                   "flush c.txt~vantrel.tmp", "close c.txt~vantrel.tmp", "sync a.txt~vantrel.tmp",
                                   "sync b.txt", "sync c.txt~vantrel.tmp", "write a.txt~vantrel.append",
                                   "sync a.txt~vantrel.append", "mode a.txt~vantrel.tmp", "rename a.txt",
                                   "mode c.txt~vantrel.tmp", "rename c.txt", "sync a.txt"}}),
    NamedCases{});

// What a file system cannot do at a commit's steps (open and write counted; then flush, close,
// sync, the new file's mode and the swap): where the two files cannot be swapped in one step, the old
// one moves aside first; where the file system keeps no modes of its own files (FAT) the new file
// takes the old one's place without its mode; any other failure there is the commit's.
struct CommitStep {
    const char* name;
    int step;
    IoStep kind;
    int error;
    bool committed;
};

void PrintTo(const CommitStep& c, std::ostream* os) { *os << c.name; }

class AFileSystemThatCannot : public StagedFilesTest, public ::testing::WithParamInterface<CommitStep> {};

TEST_P(AFileSystemThatCannot, StillReplacesWhereItCan)
{
    write_bytes(a, "old a\r\n");
    FaultPlan plan;
    plan.watch_files_containing(a);
    StagedFiles files;
    ASSERT_EQ(files.open(first_unit, a, false), 0);
    ASSERT_EQ(write_record(first_unit, "new a"), 0);
    plan.fail_step(GetParam().step, GetParam().error);
    EXPECT_EQ(files.commit(), GetParam().committed ? 0 : GetParam().error);
    ASSERT_TRUE(plan.struck());
    EXPECT_EQ(plan.steps().at(static_cast<std::size_t>(GetParam().step - 1)).step, GetParam().kind);
    if (!GetParam().committed) {
        EXPECT_EQ(files.discard(), "");
    }
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.txt", GetParam().committed ? "new a\r\n" : "old a\r\n"}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, AFileSystemThatCannot,
                         ::testing::Values(CommitStep{"SwapTwoFiles", 7, IoStep::rename, EINVAL, true},
                                           CommitStep{"KeepModes", 6, IoStep::mode, EPERM, true},
                                           CommitStep{"SetTheModeForAnotherReason", 6, IoStep::mode, EIO, false}),
                         NamedCases{});

TEST_F(StagedFilesTest, TheTargetsPermissionsAndAUsersTemporaryNameAreKept)
{
    write_bytes(a, "old a\r\n");
    write_bytes(a + ".tmp", "the user's own file");
    fs::permissions(a, fs::perms::owner_read | fs::perms::owner_write);
    StagedFiles files;
    ASSERT_EQ(files.open(first_unit, a, false), 0);
    EXPECT_EQ(files.commit(), 0);
    EXPECT_EQ(fs::status(a).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.txt", ""}, {"a.txt.tmp", "the user's own file"}}));
}

// A new file must not take the place of one that the target's own open would refuse.
TEST_F(StagedFilesTest, ATargetThatCannotBeWrittenIsRefused)
{
    fs::create_directory(a);
    StagedFiles files;
    EXPECT_EQ(files.open(first_unit, a, false), EISDIR);
    if (::geteuid() != 0) {
        write_bytes(b, "kept");
        fs::permissions(b, fs::perms::owner_read);
        EXPECT_EQ(files.open(second_unit, b, false), EACCES);
        EXPECT_EQ(files.open(second_unit, b, true), EACCES);
        EXPECT_EQ(read_bytes(b), "kept");
    }
    EXPECT_EQ(files.commit(), 0);
    EXPECT_EQ(folder_files(folder.path()).size(), ::geteuid() != 0 ? 2u : 1u);
}

} // namespace
} // namespace vantrel::testing
