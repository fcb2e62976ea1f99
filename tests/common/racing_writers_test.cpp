// Writers that meet on one file or one temporary name lose nothing and mix nothing: an append
// takes its lock before it takes the file's size and writes into the file the name names, a
// temporary file just made that another writer took over is passed by, and a leftover is emptied
// only once it is locked and still named so. Each race is run exactly: the second writer is put
// into the gap between the first one's open and its lock. Then the same with real processes.

#include "common/file_replacement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include "common/file_units.h"
#include "common/record_file.h"
#include "common/staged_files.h"
#include "support/case_names.h"
#include "support/fault_plan.h"
#include "support/fault_sweep.h"
#include "support/processes.h"
#include "support/replacement_writes.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

// Names that every target of a folder shares, as the saves of parameter files share theirs.
TemporaryNames shared_names(std::string_view final_target)
{
    TemporaryNames names = temporary_names_beside(final_target);
    names.stem.clear();
    names.mark = "Shared$$";
    names.shared = true;
    return names;
}

constexpr int first_unit = 20;
constexpr int second_unit = 21;

// The set's one record, and the commit, as a save writes them.
int write_and_commit(StagedFiles& file, int unit, std::string_view record)
{
    if (const int status = write_record(unit, record); status != 0)
        return status;
    return file.commit();
}

class RacingWritersTest : public ::testing::Test {
protected:
    void TearDown() override { reset_file_units(); }

    TempFolder folder;
    const std::string target = folder.file("run.dat");
};

// What the first writer does with its append once the second one has been in the gap.
struct AppendEnd {
    const char* name;
    bool committed;
    std::string expected;   // the file afterwards
};

void PrintTo(const AppendEnd& c, std::ostream* os) { *os << c.name; }

class AnAppendWaitingForItsLock : public RacingWritersTest, public ::testing::WithParamInterface<AppendEnd> {};

// The second writer appends and commits while the first holds the file open but not its lock:
// the first appends after that line, and a failing first writer cuts back to it, not before it.
TEST_P(AnAppendWaitingForItsLock, KeepsWhatWasCommittedMeanwhile)
{
    write_bytes(target, "old\r\n");
    FaultPlan plan;
    plan.before_lock_of("run.dat", [&] { EXPECT_EQ(replace_with(target, "second\r\n", true), 0); });
    FileReplacement first;
    ASSERT_EQ(first.open(target, true), 0);
    EXPECT_EQ(first.start_offset(), 13);
    const int fd = first.take_descriptor();
    ASSERT_EQ(::pwrite(fd, "first\r\n", 7, first.start_offset()), 7);
    ::close(fd);
    if (GetParam().committed) {
        ASSERT_EQ(first.put_in_place(), 0);
        first.finish();
    } else {
        EXPECT_EQ(first.put_back(), 0);
    }
    EXPECT_EQ(read_bytes(target), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnAppendWaitingForItsLock,
                         ::testing::Values(AppendEnd{"Committed", true, "old\r\nsecond\r\nfirst\r\n"},
                                           AppendEnd{"PutBack", false, "old\r\nsecond\r\n"}),
                         NamedCases{});

// A Replace puts a new file in the target's place while an append holds the old one open, not
// locked: the append goes into the new file, not into the old one that has lost its name.
TEST_F(RacingWritersTest, AnAppendThatAReplaceOvertookWritesIntoTheNewFile)
{
    write_bytes(target, "old\r\n");
    FaultPlan plan;
    plan.before_lock_of("run.dat", [&] { EXPECT_EQ(replace_with(target, "replaced\r\n"), 0); });
    EXPECT_EQ(replace_with(target, "appended\r\n", true), 0);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"run.dat", "replaced\r\nappended\r\n"}}));
}

// How the second writer meets the first one's temporary name: the name is new or a killed run's
// leftover, and the second save has put its file in place within the gap or is still writing.
struct TemporaryRace {
    const char* name;
    bool leftover;
    bool second_done_in_gap;
};

void PrintTo(const TemporaryRace& c, std::ostream* os) { *os << c.name; }

class TwoSavesIntoOneFolder : public RacingWritersTest, public ::testing::WithParamInterface<TemporaryRace> {};

TEST_P(TwoSavesIntoOneFolder, NeitherFailsNorMixes)
{
    const std::string a = folder.file("a.sim");
    const std::string b = folder.file("b.sim");
    write_bytes(a, "old a\r\n");
    if (GetParam().leftover)
        write_bytes(folder.file("Shared$$.tmp"), "left by a killed save\r\n");
    FaultPlan plan;
    StagedFiles second;
    plan.before_lock_of("Shared$$.tmp", [&] {
        EXPECT_EQ(second.open(second_unit, b, false, &shared_names), 0);
        if (GetParam().second_done_in_gap) {
            EXPECT_EQ(write_and_commit(second, second_unit, "set b"), 0);
        }
    });
    StagedFiles first;
    ASSERT_EQ(first.open(first_unit, a, false, &shared_names), 0);
    EXPECT_EQ(write_and_commit(first, first_unit, "set a"), 0);
    if (!GetParam().second_done_in_gap) {
        EXPECT_EQ(write_and_commit(second, second_unit, "set b"), 0);
    }
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.sim", "set a\r\n"}, {"b.sim", "set b\r\n"}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoSavesIntoOneFolder,
                         ::testing::Values(TemporaryRace{"NewNameSecondDone", false, true},
                                           TemporaryRace{"NewNameSecondWriting", false, false},
                                           TemporaryRace{"LeftoverSecondDone", true, true},
                                           TemporaryRace{"LeftoverSecondWriting", true, false}),
                         NamedCases{});

// A save that met the first one's temporary name before that file took a.sim's place holds it for
// a moment under its new name, until it sees the name has moved on; the next save of a.sim waits
// that moment out instead of calling the file in use.
TEST_F(RacingWritersTest, ATargetAnotherSaveHoldsForAMomentIsWaitedFor)
{
    const std::string a = folder.file("a.sim");
    write_bytes(a, "old a\r\n");
    const int other_save = ::open(a.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(other_save, LOCK_EX | LOCK_NB), 0);
    FaultPlan plan;
    // The first try at the lock finds it held; the other save lets go before the next.
    plan.before_lock_of("a.sim", [&] { plan.before_lock_of("a.sim", [&] { ::close(other_save); }); });
    StagedFiles save;
    ASSERT_EQ(save.open(first_unit, a, false, &shared_names), 0);
    EXPECT_EQ(write_and_commit(save, first_unit, "set a"), 0);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.sim", "set a\r\n"}}));
}

// An append has no use for the temporary files beside its target: what killed runs left there
// goes; a link, a folder and a file another writer holds stay.
TEST_F(RacingWritersTest, AnAppendRemovesWhatKilledRunsLeftBesideItsFile)
{
    write_bytes(target, "old\r\n");
    write_bytes(folder.file("run.dat~vantrel.tmp"), "half of a killed Replace");
    write_bytes(folder.file("notes.txt"), "the user's notes");
    fs::create_symlink("notes.txt", folder.file("run.dat~vantrel.1.tmp"));
    fs::create_directory(folder.file("run.dat~vantrel.2.tmp"));
    write_bytes(folder.file("run.dat~vantrel.3.tmp"), "held");
    const int holder = ::open(folder.file("run.dat~vantrel.3.tmp").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    write_bytes(folder.file("run.dat~vantrel.4.tmp"), "left by another killed run");

    EXPECT_EQ(replace_with(target, "appended\r\n", true), 0);
    ::close(holder);

    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"notes.txt", "the user's notes"},
                                                        {"run.dat", "old\r\nappended\r\n"},
                                                        {"run.dat~vantrel.1.tmp", "the user's notes"},
                                                        {"run.dat~vantrel.2.tmp", "<folder>"},
                                                        {"run.dat~vantrel.3.tmp", "held"}}));
}

// One byte through a pipe between two processes; false when none comes within ten seconds.
bool pass_byte(int fd) { return ::write(fd, "x", 1) == 1; }

bool wait_for_byte(int fd)
{
    pollfd ready{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, 10'000) == 1 && ::read(fd, &byte, 1) == 1;
}

// Two copies write two spectrum files of one folder whose path is 240 characters long, where not
// even the names of a run's temporary files and its marker fit into 260: the second is written
// while the first is, and neither calls the other's file in use.
class TwoWritersInADeepFolder : public RacingWritersTest, public ::testing::WithParamInterface<bool> {
protected:
    const std::string deep = folder.file(std::string(240 - folder.path().string().size() - 1, 'd'));
};

TEST_P(TwoWritersInADeepFolder, WriteTheirFilesAtOnce)
{
    const bool append = GetParam();
    ASSERT_EQ(deep.size(), 240u);
    fs::create_directory(deep);
    const std::string first = deep + "/run_001.dat";
    const std::string second = deep + "/run_002.dat";
    write_bytes(first, "old 1\r\n");
    write_bytes(second, "old 2\r\n");
    int first_open[2];
    int second_done[2];
    ASSERT_EQ(::pipe(first_open), 0);
    ASSERT_EQ(::pipe(second_done), 0);
    const auto write_set = [append](const std::string& target, std::string_view record,
                                    const std::function<bool()>& meanwhile) {
        StagedFiles files;
        if (files.open(first_unit, target, append) != 0 || write_record(first_unit, record) != 0)
            return 1;
        if (!meanwhile())
            return 2;
        return files.commit() == 0 ? 0 : 3;
    };
    const std::vector<int> codes = in_processes({
        [&] {
            return write_set(first, "new 1", [&] { return pass_byte(first_open[1]) && wait_for_byte(second_done[0]); });
        },
        [&] {
            if (!wait_for_byte(first_open[0]))
                return 4;
            const int status = write_set(second, "new 2", [] { return true; });
            pass_byte(second_done[1]);
            return status;
        },
    });
    for (const int fd : {first_open[0], first_open[1], second_done[0], second_done[1]})
        ::close(fd);
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
    EXPECT_EQ(folder_files(deep), (FolderFiles{{"run_001.dat", append ? "old 1\r\nnew 1\r\n" : "new 1\r\n"},
                                               {"run_002.dat", append ? "old 2\r\nnew 2\r\n" : "new 2\r\n"}}));
}

INSTANTIATE_TEST_SUITE_P(Ways, TwoWritersInADeepFolder, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Append" : "Replace");
                         });

// Real processes through the real writers, each retrying while the other holds the file. What a
// process reports as committed is in the file once, whole.

constexpr int lines_each = 1500;

std::string line_of(char writer, int n) { return std::string(1, writer) + " " + std::to_string(n) + "\r\n"; }

// Appends its lines one commit each; 0 when every commit was reported done.
int appender(const std::string& target, char writer)
{
    for (int n = 0; n < lines_each; ++n)
        if (while_in_use([&] { return replace_with(target, line_of(writer, n), true); }) != 0)
            return 1;
    return 0;
}

// Replaces the file by what it holds and one line more, read once the file is locked.
int copying_replacer(const std::string& target, char writer)
{
    for (int n = 0; n < lines_each / 4; ++n) {
        const int status = while_in_use([&] {
            FileReplacement file;
            if (const int opened = file.open(target, false); opened != 0)
                return opened;
            const std::string bytes = read_bytes(target) + line_of(writer, n);
            const int fd = file.take_descriptor();
            const bool written = ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
            ::close(fd);
            if (!written || file.put_in_place() != 0)
                return EIO;
            file.finish();
            return 0;
        });
        if (status != 0)
            return 1;
    }
    return 0;
}

TEST_F(RacingWritersTest, ProcessesAppendingAndReplacingLoseNoCommittedLine)
{
    write_bytes(target, "");
    const std::vector<int> codes = in_processes({[&] { return appender(target, 'a'); },
                                                 [&] { return appender(target, 'b'); },
                                                 [&] { return copying_replacer(target, 'r'); }});
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0}));

    std::map<std::string, int> seen;
    std::istringstream lines(read_bytes(target));
    for (std::string line; std::getline(lines, line);)
        ++seen[line + "\n"];
    std::map<std::string, int> expected;
    for (int n = 0; n < lines_each; ++n) {
        expected[line_of('a', n)] = 1;
        expected[line_of('b', n)] = 1;
        if (n < lines_each / 4)
            expected[line_of('r', n)] = 1;
    }
    EXPECT_EQ(seen.size(), expected.size());
    for (const auto& [line, count] : expected)
        EXPECT_EQ(seen[line], count) << line;
    EXPECT_EQ(folder_files(folder.path()).size(), 1u);
}

} // namespace
} // namespace vantrel::testing
