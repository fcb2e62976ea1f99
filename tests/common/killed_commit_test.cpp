// A set killed while its files take their places (a real set in a child process, killed at one
// step of its commit) is settled by the next set on its first file before that set opens
// anything: undone (each target its old file again, the new files gone, the appended ones cut
// back), or finished where nothing is left to undo or a file was written in place. Either way
// every file of the set is of one run, whatever the next set does, and nothing of the killed set
// is left; no file its plan names is taken over or removed as a leftover meanwhile.

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "common/file_modes.h"
#include "common/file_units.h"
#include "common/staged_files.h"
#include "common/temporary_file.h"
#include "support/case_names.h"
#include "support/fault_plan.h"
#include "support/fault_sweep.h"
#include "support/kill_at_step.h"
#include "support/processes.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t set_size = 3;
constexpr std::array<int, set_size> units{20, 21, 22};
const std::array<std::string, set_size> names{"a.dat", "a.qmc", "a.out"};
// What tells the files' records apart.
const std::array<std::string, set_size> letters{"a", "b", "c"};
using Contents = std::array<std::optional<std::string>, set_size>;   // none: no such file

// The killed set: what its files held before, how it writes them, where it is killed, and what
// the next set finds.
struct KilledSet {
    const char* name;
    Contents old;
    std::array<bool, set_size> append{};
    IoStep step = IoStep::rename;   // the kill comes just before the nth step of the kind that
    std::string file;               // its commit takes on a file whose name ends so
    int nth = 1;
    bool b_hard_linked = false;     // so that b is written in place
    bool cannot_swap = false;       // the file system cannot swap two files
    bool undone = true;             // the next set finds the old files, else the killed set's
};

void PrintTo(const KilledSet& c, std::ostream* os) { *os << c.name; }

// Writes each file of the set with the words given, at its end or anew.
int write_set(StagedFiles& set, const std::string& words, const std::array<bool, set_size>& append, const TempFolder& in)
{
    for (std::size_t n = 0; n < set_size; ++n)
        if (const int status = set.open(units[n], in.file(names[n]), append[n]); status != 0)
            return status;
    for (std::size_t n = 0; n < set_size; ++n)
        if (const int status = write_record(units[n], words + " " + letters[n]); status != 0)
            return status;
    return 0;
}

// The set written with "killed" and killed at its step in a child process.
void kill_set(const KilledSet& killed, const TempFolder& folder)
{
    const std::vector<int> codes = in_processes({[&] {
        StagedFiles set;
        if (write_set(set, "killed", killed.append, folder) != 0)
            return 1;
        const KillAtStep kill(killed.step, killed.file, killed.nth, killed.cannot_swap ? EINVAL : 0);
        set.commit();
        return 2;
    }});
    ASSERT_EQ(codes, std::vector<int>{128 + SIGKILL});
}

const Contents all_old{"old a\r\n", "old b\r\n", "old c\r\n"};
// The old files' mode, which a file of the set keeps whichever run it is of.
constexpr fs::perms old_mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

class AfterAKilledCommit : public ::testing::TestWithParam<KilledSet> {
public:
    void TearDown() override { reset_file_units(); }

    std::string file(std::size_t n) const { return folder.file(names[n]); }

    void arrange()
    {
        fs::remove_all(folder.path());
        fs::create_directories(folder.path() / "links");
        for (std::size_t n = 0; n < set_size; ++n) {
            if (GetParam().old[n]) {
                write_bytes(file(n), *GetParam().old[n]);
                fs::permissions(file(n), old_mode);
            }
        }
        if (GetParam().b_hard_linked)
            fs::create_hard_link(file(1), folder.file("links/a.qmc"));
    }

    // The set killed at its step in a child process.
    void kill_the_set() { kill_set(GetParam(), folder); }

    // Each file's mode (in octal): the old file's, or what a plain create gives a new file there;
    // never the mode the new files had while they were written.
    std::map<std::string, std::string> modes() const
    {
        std::map<std::string, std::string> found;
        for (std::size_t n = 0; n < set_size; ++n)
            if (fs::exists(file(n)))
                found[names[n]] = octal(fs::status(file(n)).permissions());
        return found;
    }
    std::map<std::string, std::string> expected_modes() const
    {
        std::map<std::string, std::string> expected;
        const auto created = static_cast<fs::perms>(mode_of_a_new_file(folder.path().string()));
        for (std::size_t n = 0; n < set_size; ++n)
            if (fs::exists(file(n)))
                expected[names[n]] = octal(GetParam().old[n] ? old_mode : created);
        return expected;
    }
    static std::string octal(fs::perms mode)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(mode));
        return text;
    }

    // What the folder holds once the set is of one run, and the next set has written on it
    // (appended or anew) or been put back.
    FolderFiles expected(bool append, bool committed) const
    {
        const KilledSet& killed = GetParam();
        FolderFiles files{{"links", "<folder>"}};
        for (std::size_t n = 0; n < set_size; ++n) {
            std::optional<std::string> bytes = killed.old[n];
            if (!killed.undone)
                bytes = (killed.append[n] ? bytes.value_or("") : "") + "killed " + letters[n] + "\r\n";
            if (committed)
                bytes = (append ? bytes.value_or("") : "") + "next " + letters[n] + "\r\n";
            if (bytes)
                files[names[n]] = *bytes;
        }
        if (killed.b_hard_linked)
            files["links/a.qmc"] = files.at("a.qmc");
        return files;
    }

    TempFolder folder;
};

TEST_P(AfterAKilledCommit, TheSetIsOfOneRunWhateverTheNextSetDoes)
{
    for (const bool append : {true, false}) {
        for (const bool committed : {true, false}) {
            SCOPED_TRACE(std::string(append ? "appended" : "written anew") + (committed ? ", committed" : ", put back"));
            arrange();
            kill_the_set();
            StagedFiles next;
            ASSERT_EQ(write_set(next, "next", {append, append, append}, folder), 0);
            if (committed)
                ASSERT_EQ(next.commit(), 0);
            else
                ASSERT_EQ(next.discard(), "");
            EXPECT_EQ(folder_files(folder.path()), expected(append, committed));
            EXPECT_EQ(modes(), expected_modes());
        }
    }
}

const std::array<bool, set_size> appended{true, true, true};

INSTANTIATE_TEST_SUITE_P(
    Cases, AfterAKilledCommit,
    ::testing::Values(
        KilledSet{.name = "ReplaceKilledAtTheRenameOfItsSecondFile", .old = all_old, .file = "/a.qmc"},
        KilledSet{.name = "FirstSetKilledAtTheRenameOfItsSecondFile", .old = {}, .file = "/a.qmc"},
        KilledSet{.name = "AppendWithANewFirstFileKilledAtTheRenameOfItsSecondFile",
                  .old = {std::nullopt, std::nullopt, "old c\r\n"},
                  .append = appended,
                  .file = "/a.qmc"},
        KilledSet{.name = "ReplaceKilledWhereTheFileSystemCannotSwap",
                  .old = all_old,
                  .file = "/a.qmc",
                  .cannot_swap = true},
        KilledSet{.name = "AppendKilledAsItsPlanWasWritten",
                  .old = {std::nullopt, std::nullopt, "old c\r\n"},
                  .append = appended,
                  .step = IoStep::write,
                  .file = "~vantrel.append"},
        KilledSet{.name = "KilledAfterItsLastRename",
                  .old = all_old,
                  .step = IoStep::sync,
                  .file = "/a.dat",
                  .undone = false},
        KilledSet{.name = "KilledAsItsSecondFileTakesItsPlaceWithAFileWrittenInPlace",
                  .old = all_old,
                  .step = IoStep::mode,
                  .file = "/a.out~vantrel.tmp",
                  .b_hard_linked = true,
                  .undone = false}),
    NamedCases{});

// Until the next set on the killed one has settled it, the old file a target had and the new
// file that was to take a target's place are neither removed nor taken over by any writer.
TEST(KilledCommit, TheFilesItsPlanNamesAreNotLeftovers)
{
    TempFolder folder;
    const std::string a = folder.file("a.dat");
    const std::string b = folder.file("a.qmc");
    write_bytes(a, "old a\r\n");
    write_bytes(b, "old b\r\n");
    const std::vector<int> codes = in_processes({[&] {
        StagedFiles set;
        if (set.open(units[0], a, false) != 0 || set.open(units[1], b, false) != 0 ||
            write_record(units[0], "killed a") != 0 || write_record(units[1], "killed b") != 0)
            return 1;
        const KillAtStep kill(IoStep::rename, "/a.qmc", 1);
        set.commit();
        return 2;
    }});
    ASSERT_EQ(codes, std::vector<int>{128 + SIGKILL});
    const FolderFiles killed = folder_files(folder.path());
    ASSERT_EQ(killed.at("a.dat~vantrel.tmp"), "old a\r\n");
    ASSERT_EQ(killed.at("a.qmc~vantrel.tmp"), "killed b\r\n");

    for (const std::string& target : {a, b}) {
        remove_leftovers(temporary_names_beside(target));
        TemporaryFile made;
        ASSERT_EQ(create_temporary_file(temporary_names_beside(target), made), 0);
        EXPECT_EQ(made.name, target + "~vantrel.1.tmp");
        ::close(made.descriptor);
        fs::remove(made.name);
    }
    EXPECT_EQ(folder_files(folder.path()), killed);

    // The next set on a puts both back before it writes.
    StagedFiles next;
    ASSERT_EQ(next.open(units[0], a, true), 0);
    EXPECT_EQ(next.discard(), "");
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.dat", "old a\r\n"}, {"a.qmc", "old b\r\n"}}));
}

// Another writer may put its own file in a target's place while the next set opens that target to
// lock it. The next set looks at the target only once it holds it: that file is neither the
// killed set's old one nor its new one, and it stays.
TEST(KilledCommit, AFilePutInATargetsPlaceAsTheNextSetLocksItStays)
{
    TempFolder folder;
    for (std::size_t n = 0; n < set_size; ++n)
        write_bytes(folder.file(names[n]), *all_old[n]);
    kill_set({.name = "", .old = all_old, .file = "/a.out"}, folder);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    FaultPlan plan;
    plan.before_lock_of("/a.qmc", [&] {
        write_bytes(folder.file("other"), "other b\r\n");
        fs::rename(folder.file("other"), folder.file("a.qmc"));
    });
    EXPECT_EQ(settle_killed_set(folder.file("a.dat")), 0);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.dat", "old a\r\n"},
                                                        {"a.qmc", "other b\r\n"},
                                                        {"a.qmc~vantrel.tmp", "old b\r\n"},
                                                        {"a.out", "old c\r\n"}}));
}

// Another writer's new file, made at a name just before the first rename onto it.
class FileMadeBeforeRename final : public FaultHook {
public:
    FileMadeBeforeRename(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes))
    {
        set_fault_hook(this);
    }
    ~FileMadeBeforeRename() override { set_fault_hook(nullptr); }
    FileMadeBeforeRename(const FileMadeBeforeRename&) = delete;
    FileMadeBeforeRename& operator=(const FileMadeBeforeRename&) = delete;

    int io_fault(IoStep step, std::string_view file) override
    {
        if (step == IoStep::rename && file == name_ && !made_) {
            made_ = true;
            write_bytes(name_, bytes_);
        }
        return 0;
    }
    bool refuses_allocation(std::size_t) override { return false; }

private:
    std::string name_;
    std::string bytes_;
    bool made_ = false;
};

// A target that had no file when the next set looked is to have none when a file of the killed
// set takes its name: a file that another writer made there in between is never replaced.
TEST(KilledCommit, AFileMadeAtAFreeTargetJustBeforeItsRenameStays)
{
    TempFolder folder;
    fs::create_directories(folder.path() / "links");
    write_bytes(folder.file("a.out"), "old c\r\n");
    fs::create_hard_link(folder.file("a.out"), folder.file("links/a.out"));
    // c is written in place, so the commit killed at b's rename is finished.
    kill_set({.name = "", .old = {}, .file = "/a.qmc"}, folder);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_FALSE(fs::exists(folder.file("a.qmc")));

    const FileMadeBeforeRename other(folder.file("a.qmc"), "other b\r\n");
    EXPECT_EQ(settle_killed_set(folder.file("a.dat")), 0);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.dat", "killed a\r\n"},
                                                        {"a.qmc", "other b\r\n"},
                                                        {"a.qmc~vantrel.tmp", "killed b\r\n"},
                                                        {"a.out", "killed c\r\n"},
                                                        {"links", "<folder>"},
                                                        {"links/a.out", "killed c\r\n"}}));
}

// Where the file system cannot swap two files, the old file moves aside before the new one takes
// its name: a commit killed between the two leaves the target without a file. When the new file
// has gone as well (removed by hand) and the commit is finished (here because a file of the set
// was written in place), the old file takes its name back rather than be removed.
TEST(KilledCommit, AnOldFileMovedAsideComesBackWhereItsNewFileHasGone)
{
    TempFolder folder;
    fs::create_directories(folder.path() / "links");
    for (std::size_t n = 0; n < set_size; ++n)
        write_bytes(folder.file(names[n]), *all_old[n]);
    fs::create_hard_link(folder.file("a.out"), folder.file("links/a.out"));
    kill_set({.name = "", .old = all_old, .file = "/a.qmc", .cannot_swap = true}, folder);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    fs::rename(folder.file("a.qmc"), folder.file("a.qmc~vantrel.1.tmp"));
    fs::remove(folder.file("a.qmc~vantrel.tmp"));

    EXPECT_EQ(settle_killed_set(folder.file("a.dat")), 0);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.dat", "killed a\r\n"},
                                                        {"a.qmc", "old b\r\n"},
                                                        {"a.out", "killed c\r\n"},
                                                        {"links", "<folder>"},
                                                        {"links/a.out", "killed c\r\n"}}));
}

} // namespace
} // namespace vantrel::testing
