// A set of files written at their ends that is killed half-way is undone by the next set on the
// same first file, whatever that set does: the files go back to the sizes the marker beside the
// first file recorded before the first appended byte. A marker that is not whole, that names a
// file that is not the one recorded, or that is not the program's, cuts nothing; one that a live
// writer holds refuses the next set. The marker is there while a set appends and gone after it.

#include "common/append_marker.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file_units.h"
#include "common/staged_files.h"
#include "support/case_names.h"
#include "support/fault_plan.h"
#include "support/fault_sweep.h"
#include "support/other_users.h"
#include "support/processes.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr int first_unit = 20;
constexpr int second_unit = 21;
constexpr uid_t other_user = 65534;

// A marker line as the program writes one for the file with the size given, its inode that of
// identity (the file itself unless given).
std::string marker_line(const std::string& file, std::int64_t size, const std::string& identity = {})
{
    struct stat info {};
    ::stat((identity.empty() ? file : identity).c_str(), &info);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const std::uint64_t check = check_of_bytes_before(fd, size).value_or(0);
    ::close(fd);
    return appended_line({file.substr(file.rfind('/') + 1), {info.st_ino, size, check}});
}

class AppendMarkerTest : public ::testing::Test {
public:
    void TearDown() override { reset_file_units(); }

    // What a set killed after appending to both files leaves: the files grown by a line and a
    // half, and the marker, as the files then are.
    void leave_a_killed_append(const std::function<std::string(const AppendMarkerTest&)>& marker_text)
    {
        write_bytes(a, "old a\r\nkilled a\r\nhalf");
        write_bytes(b, "old b\r\nkilled b\r\n");
        write_bytes(marker, marker_text(*this));
    }
    // The marker's first lines as the program writes them: with the marker's own identity (the
    // file is made for it, and the test writes it in place) and the set's first file.
    std::string header() const
    {
        if (!fs::exists(marker))
            write_bytes(marker, "");
        const int fd = ::open(marker.c_str(), O_RDONLY | O_CLOEXEC);
        const MarkerIdentity made = marker_identity(fd);
        ::close(fd);
        return marker_header({made.inode, made.birth, "a.dat"});
    }
    // The marker of the killed set, as the program writes it.
    std::string whole_marker() const { return header() + marker_line(a, 7) + marker_line(b, 7); }
    static std::string whole(const AppendMarkerTest& t) { return t.whole_marker(); }
    static std::string nothing(const AppendMarkerTest&) { return {}; }

    TempFolder folder;
    const std::string a = folder.file("a.dat");
    const std::string b = folder.file("a.out");
    const std::string marker = folder.file("a.dat~vantrel.append");
};

// The next set, by what it does with the files of the killed one.
struct NextSet {
    const char* name;
    bool append;
    bool committed;
    FolderFiles expected;
};

void PrintTo(const NextSet& c, std::ostream* os) { *os << c.name; }

class AfterAKilledAppend : public AppendMarkerTest, public ::testing::WithParamInterface<NextSet> {};

// A real set in a child process, killed once both files have grown; then the next set.
TEST_P(AfterAKilledAppend, TheNextSetStartsFromTheFilesAsTheyWere)
{
    write_bytes(a, "old a\r\n");
    write_bytes(b, "old b\r\n");
    const std::vector<int> codes = in_processes({[&] {
        StagedFiles files;
        if (files.open(first_unit, a, true) != 0 || files.open(second_unit, b, true) != 0)
            return 1;
        write_record(first_unit, "killed a");
        write_record(second_unit, "killed b");
        flush_unit(first_unit);
        flush_unit(second_unit);
        ::raise(SIGKILL);
        return 2;
    }});
    ASSERT_EQ(codes, std::vector<int>{128 + SIGKILL});
    EXPECT_EQ(read_bytes(a), "old a\r\nkilled a\r\n");
    ASSERT_TRUE(fs::exists(marker));

    StagedFiles next;
    ASSERT_EQ(next.open(first_unit, a, GetParam().append), 0);
    ASSERT_EQ(next.open(second_unit, b, GetParam().append), 0);
    ASSERT_EQ(write_record(first_unit, "next a"), 0);
    ASSERT_EQ(write_record(second_unit, "next b"), 0);
    if (GetParam().committed) {
        ASSERT_EQ(next.commit(), 0);
    } else {
        EXPECT_EQ(next.discard(), "");
    }
    EXPECT_EQ(folder_files(folder.path()), GetParam().expected);
}

const FolderFiles as_before{{"a.dat", "old a\r\n"}, {"a.out", "old b\r\n"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, AfterAKilledAppend,
    ::testing::Values(NextSet{"AppendCommitted", true, true, {{"a.dat", "old a\r\nnext a\r\n"}, {"a.out", "old b\r\nnext b\r\n"}}},
                      NextSet{"AppendPutBack", true, false, as_before},
                      NextSet{"ReplaceCommitted", false, true, {{"a.dat", "next a\r\n"}, {"a.out", "next b\r\n"}}},
                      NextSet{"ReplacePutBack", false, false, as_before}),
    NamedCases{});

// What a marker holds that does not undo the files as it claims, and whether it stays.
struct Marker {
    const char* name;
    std::function<std::string(const AppendMarkerTest&)> text;   // what the marker holds
};

void PrintTo(const Marker& c, std::ostream* os) { *os << c.name; }

class AMarkerThatCannotBeTrusted : public AppendMarkerTest, public ::testing::WithParamInterface<Marker> {};

TEST_P(AMarkerThatCannotBeTrusted, CutsNothingAndGoes)
{
    leave_a_killed_append(GetParam().text);
    const FolderFiles grown = folder_files(folder.path());
    EXPECT_EQ(undo_killed_set(marker), 0);
    FolderFiles expected = grown;
    expected.erase("a.dat~vantrel.append");
    EXPECT_EQ(folder_files(folder.path()), expected);
}

// The marker line with its nth field (from 0) replaced by the text.
std::string with_field(const std::string& line, int n, const std::string& text)
{
    std::size_t at = 0;
    for (int i = 0; i < n; ++i)
        at = line.find(' ', at) + 1;
    std::string changed = line;
    return changed.replace(at, line.find(' ', at) - at, text);
}

using Test = AppendMarkerTest;

INSTANTIATE_TEST_SUITE_P(
    Cases, AMarkerThatCannotBeTrusted,
    ::testing::Values(
        Marker{"Empty", [](const Test&) { return std::string(); }},
        Marker{"OnlyPartOfTheFirstLine", [](const Test&) { return std::string("Vantrel app"); }},
        Marker{"AnotherFirstLine", [](const Test& t) { return "Vantrel append marker 3\r\n" + marker_line(t.a, 7); }},
        Marker{"ItsLastLineCutShort",
               [](const Test& t) {
                   const std::string text = t.whole_marker();
                   return text.substr(0, text.size() - 3);
               }},
        Marker{"ANameLongerThanItsLine",
               [](const Test& t) {
                   return t.header() + with_field(marker_line(t.a, 7), 3, "10") + marker_line(t.b, 7);
               }},
        Marker{"ANameWithAFolder",
               [](const Test& t) {
                   std::string line = marker_line(t.a, 7);
                   return t.header() + line.replace(line.rfind(" 5 a.dat"), std::string::npos, " 8 ../a.dat\r\n");
               }},
        Marker{"ANegativeSize", [](const Test& t) { return t.header() + with_field(marker_line(t.a, 7), 1, "-7"); }},
        Marker{"ASizeBeyondAnyFile",
               [](const Test& t) { return t.header() + with_field(marker_line(t.a, 7), 1, "99999999999999999999"); }},
        Marker{"TwoBlanks", [](const Test& t) { return t.header() + with_field(marker_line(t.a, 7), 1, "7 "); }},
        Marker{"AnotherCheck", [](const Test& t) { return t.header() + with_field(marker_line(t.a, 7), 2, "1"); }},
        Marker{"OneFileTwice", [](const Test& t) { return t.header() + marker_line(t.a, 7) + marker_line(t.a, 0); }},
        Marker{"BytesAfterTheLastLine", [](const Test& t) { return t.whole_marker() + "7 1 2 3"; }},
        Marker{"NotText", [](const Test&) { return std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10); }}),
    NamedCases{});

// A marker whose lines are whole but name files that are not the ones recorded: cut is only a
// file that is still the recorded one, and only when it has grown.
TEST_F(AppendMarkerTest, OnlyTheRecordedFileIsCutAndOnlyWhenItHasGrown)
{
    leave_a_killed_append(nothing);
    const std::string other = folder.file("other.dat");
    write_bytes(other, "another file\r\n");
    const std::string short_file = folder.file("short.dat");
    write_bytes(short_file, "not grown\r\n");
    // b with another file's device and inode; a file that has not grown past its recorded size
    write_bytes(marker, header() + marker_line(a, 7) + marker_line(b, 7, other) + marker_line(short_file, 100));
    EXPECT_EQ(undo_killed_set(marker), 0);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.dat", "old a\r\n"},
                                                        {"a.out", "old b\r\nkilled b\r\n"},
                                                        {"other.dat", "another file\r\n"},
                                                        {"short.dat", "not grown\r\n"}}));

    // A file put in the recorded name's place since is another file, even where it has come to
    // the recorded inode; so is the recorded file written anew in place.
    leave_a_killed_append(whole);
    fs::remove(b);
    write_bytes(b, "a new b, not the one recorded\r\n");
    write_bytes(a, "a written anew\r\n");
    EXPECT_EQ(undo_killed_set(marker), 0);
    EXPECT_EQ(folder_files(folder.path()), (FolderFiles{{"a.dat", "a written anew\r\n"},
                                                        {"a.out", "a new b, not the one recorded\r\n"},
                                                        {"other.dat", "another file\r\n"},
                                                        {"short.dat", "not grown\r\n"}}));
}

// A marker that is not the program's is left alone: a link (to a marker that would cut), a
// folder, another user's file, a file with a second name.
TEST_F(AppendMarkerTest, AMarkerThatIsNotTheProgramsIsLeftAlone)
{
    const std::string real = folder.file("elsewhere");
    std::vector<std::pair<const char*, std::function<void()>>> plantings{
        {"link",
         [&] {
             const std::string text = whole_marker();
             fs::remove(marker);
             write_bytes(real, text);
             fs::create_symlink(real, marker);
         }},
        {"folder", [&] { fs::create_directory(marker); }},
        {"second name",
         [&] {
             const std::string text = whole_marker();
             fs::remove(marker);
             write_bytes(real, text);
             fs::create_hard_link(real, marker);
         }},
    };
    // The user's own file that the group or anyone else may write (or an ACL lets another user
    // write, which shows in the group's bits): they may have rewritten it.
    for (const auto& [what, mode] : {std::pair{"writable by its group", 0620}, std::pair{"writable by anyone", 0602}})
        plantings.emplace_back(what, [&, mode = mode] {
            write_bytes(marker, whole_marker());
            EXPECT_EQ(::chmod(marker.c_str(), static_cast<mode_t>(mode)), 0);
        });
    // Another user's file can be made only as root.
    if (::geteuid() == 0)
        plantings.emplace_back("another user's", [&] {
            write_bytes(marker, whole_marker());
            EXPECT_EQ(::chown(marker.c_str(), other_user, other_user), 0);
        });
    for (const auto& [what, plant] : plantings) {
        SCOPED_TRACE(what);
        fs::remove_all(marker);
        fs::remove_all(real);
        leave_a_killed_append(nothing);
        fs::remove(marker);
        plant();
        const FolderFiles planted = folder_files(folder.path());
        EXPECT_EQ(undo_killed_set(marker), 0);
        EXPECT_EQ(folder_files(folder.path()), planted);

        // An append on the files then goes on without a marker.
        StagedFiles files;
        ASSERT_EQ(files.open(first_unit, a, true), 0);
        ASSERT_EQ(write_record(first_unit, "next a"), 0);
        ASSERT_EQ(files.commit(), 0);
        EXPECT_EQ(read_bytes(a), "old a\r\nkilled a\r\nhalf\r\nnext a\r\n");
    }
}

// Under a umask that lets anyone write new files, another user rewrites a killed append's marker
// so that it names a file of the user's own, with that file's device, inode and the check of its
// bytes: the next set cuts nothing of it, and undoes the killed append.
TEST_F(AppendMarkerTest, AnotherUserCannotMakeAKilledAppendCutTheUsersFile)
{
    if (!can_change_users())
        GTEST_SKIP() << "only root can act as another user";
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    const std::string thesis = folder.file("thesis.txt");
    write_bytes(thesis, std::string(2200, 't'));
    write_bytes(a, "old a\r\n");
    const std::vector<int> codes = in_processes({[&] {
        ::umask(0);
        StagedFiles files;
        if (files.open(first_unit, a, true) != 0)
            return 1;
        write_record(first_unit, "killed a");
        flush_unit(first_unit);
        ::raise(SIGKILL);
        return 2;
    }});
    ASSERT_EQ(codes, std::vector<int>{128 + SIGKILL});
    ASSERT_TRUE(fs::exists(marker));
    {
        const ActingOnFilesAs colleague(daemon_user);
        if (const int fd = ::open(marker.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC); fd >= 0) {
            const std::string text = header() + marker_line(thesis, 10);
            EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
            ::close(fd);
        }
    }

    StagedFiles next;
    ASSERT_EQ(next.open(first_unit, a, true), 0);
    ASSERT_EQ(write_record(first_unit, "next a"), 0);
    ASSERT_EQ(next.commit(), 0);
    EXPECT_EQ(read_bytes(thesis), std::string(2200, 't'));
    EXPECT_EQ(read_bytes(a), "old a\r\nnext a\r\n");
}

// A marker some writer holds belongs to a set that is alive: the next set is refused, as when it
// holds the files, and nothing changes.
TEST_F(AppendMarkerTest, AMarkerAWriterHoldsRefusesTheNextSet)
{
    leave_a_killed_append(whole);
    const int holder = ::open(marker.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const FolderFiles before = folder_files(folder.path());
    for (const bool append : {true, false}) {
        StagedFiles files;
        EXPECT_EQ(files.open(first_unit, a, append), ios_error::in_use);
    }
    ::close(holder);
    EXPECT_EQ(folder_files(folder.path()), before);
}

// From the first appended byte to the commit, the marker records each appended file's old size;
// a file that is written anew has no line.
TEST_F(AppendMarkerTest, TheMarkerRecordsTheOldSizesWhileTheSetAppends)
{
    write_bytes(a, "old a\r\n");
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "committed" : "put back");
        write_bytes(b, "old b\r\n");
        StagedFiles files;
        ASSERT_EQ(files.open(first_unit, a, true), 0);
        EXPECT_EQ(read_bytes(marker), header() + marker_line(a, static_cast<std::int64_t>(fs::file_size(a))));
        ASSERT_EQ(files.open(second_unit, b, false), 0);
        ASSERT_EQ(write_record(first_unit, "new a"), 0);
        EXPECT_EQ(read_bytes(marker), header() + marker_line(a, static_cast<std::int64_t>(fs::file_size(a))));
        if (committed) {
            EXPECT_EQ(files.commit(), 0);
        } else {
            EXPECT_EQ(files.discard(), "");
        }
        EXPECT_FALSE(fs::exists(marker));
    }
    EXPECT_EQ(read_bytes(a), "old a\r\nnew a\r\n");
}

// The marker cannot be made where the folder refuses new files (injected, as root may write
// anywhere): the append goes on without one. A disk that cannot take the marker refuses the
// append before anything is written.
struct MarkerFault {
    const char* name;
    int step;   // of the marker's: its open, its write, its flush
    int error;
    bool goes_on;
};

void PrintTo(const MarkerFault& c, std::ostream* os) { *os << c.name; }

class AMarkerThatCannotBeMade : public AppendMarkerTest, public ::testing::WithParamInterface<MarkerFault> {};

TEST_P(AMarkerThatCannotBeMade, LetsTheAppendGoOnOnlyWhereTheFolderRefusesNewFiles)
{
    write_bytes(a, "old a\r\n");
    FaultPlan plan;
    plan.watch_files_containing("~vantrel.append");
    plan.fail_step(GetParam().step, GetParam().error);
    StagedFiles files;
    EXPECT_EQ(files.open(first_unit, a, true), GetParam().goes_on ? 0 : GetParam().error);
    EXPECT_TRUE(plan.struck());
    EXPECT_FALSE(fs::exists(marker));
    if (GetParam().goes_on) {
        ASSERT_EQ(write_record(first_unit, "new a"), 0);
        EXPECT_EQ(files.commit(), 0);
    }
    EXPECT_EQ(folder_files(folder.path()),
              (FolderFiles{{"a.dat", GetParam().goes_on ? "old a\r\nnew a\r\n" : "old a\r\n"}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, AMarkerThatCannotBeMade,
                         ::testing::Values(MarkerFault{"FolderRefusesNewFiles", 1, EACCES, true},
                                           MarkerFault{"ReadOnlyFileSystem", 1, EROFS, true},
                                           MarkerFault{"NoRoomForTheName", 1, ENOSPC, false},
                                           MarkerFault{"NoRoomForTheSizes", 2, ENOSPC, false},
                                           MarkerFault{"SizesNotOnTheDisk", 3, EIO, false}),
                         NamedCases{});

} // namespace
} // namespace vantrel::testing
