// Record files by unit number: record endings, positioning, open statuses, inquire, rename and
// the failures that must come back as a status instead of ending the program.

#include "common/file_units.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/case_names.h"
#include "support/test_files.h"

namespace vantrel {
namespace {

using testing::read_bytes;
using testing::TempFolder;
using testing::write_bytes;

constexpr OpenMode old_file{OpenStatus::old, false, false};
constexpr OpenMode old_read_only{OpenStatus::old, true, false};
constexpr OpenMode old_append{OpenStatus::old, false, true};
constexpr OpenMode replace_file{OpenStatus::replace, false, false};
constexpr OpenMode unknown_file{OpenStatus::unknown, false, false};
constexpr OpenMode unknown_append{OpenStatus::unknown, false, true};

// Most tests share this one unit. SetUp and TearDown reset all units, so a test that stops early
// cannot leave this unit open for the next test.
constexpr int u = unit::read_files;

class FileUnitsTest : public ::testing::Test {
protected:
    // Every unit is reset before and after each test. A unit left open, or a status left in
    // file_units().ios, would otherwise reach the next test and change what its checks see.
    void SetUp() override { reset_file_units(); }
    void TearDown() override { reset_file_units(); }

    // Every record of the file, read from its start until end of file.
    std::vector<std::string> all_records(const std::string& path)
    {
        // Opens the file read-only on the shared unit and reads until read_record gives a non-zero
        // status. The records are returned in file order and the unit is closed again.
        std::vector<std::string> records;
        EXPECT_EQ(open_unit(u, path, old_read_only), 0);
        std::string record;
        while (read_record(u, record) == 0)
            records.push_back(record);
        // The loop stops on any non-zero status. This check separates a real end of file from a
        // read failure, which would otherwise look like a short file.
        EXPECT_EQ(file_units().ios, ios_end_of_file);
        EXPECT_EQ(close_unit(u), 0);
        return records;
    }

    // Reads the next record and expects status 0. On a failed read the caller gets whatever
    // read_record left in the string, which is empty on a closed unit.
    std::string read_one()
    {
        std::string record;
        EXPECT_EQ(read_record(u, record), 0);
        return record;
    }

    // Each test's files go in this temporary folder. folder.file(name) gives a full path inside
    // it, and the tests compare that path with unit_file_name.
    TempFolder folder;
};

// One file content and the records a plain reader should return for it. The name field only labels
// the case.
struct EndingCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> records;
};

// GoogleTest looks up PrintTo to show a parameter. Printing only the name keeps byte strings, some
// of them kilobytes long, out of test names and failure output.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class RecordEndingTest : public FileUnitsTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(RecordEndingTest, ReadsEachRecordWithoutItsLineEnd)
{
    const auto path = folder.file("in.txt");
    write_bytes(path, GetParam().bytes);
    EXPECT_EQ(all_records(path), GetParam().records);
}

// Only a CR directly before an LF is removed, and only one of them: "a\r\r\n" reads as "a\r", and
// a final "c\r" with no LF keeps its CR. A last line without a line end is still a record, "\n"
// alone is one empty record, and an empty file has none.
INSTANTIATE_TEST_SUITE_P(
    Endings, RecordEndingTest,
    ::testing::Values(
        EndingCase{"Lf", "abc\nde\n", {"abc", "de"}},
        EndingCase{"CrLf", "abc\r\nde\r\n", {"abc", "de"}},
        EndingCase{"LastLineWithoutEnd", "abc\r\nde", {"abc", "de"}},
        EndingCase{"EmptyLines", "\r\n\n\r\nx\n", {"", "", "", "x"}},
        EndingCase{"EmptyFile", "", {}},
        EndingCase{"OnlyLineEnd", "\n", {""}},
        EndingCase{"CrNotBeforeLfStays", "a\rb\r\nc\r", {"a\rb", "c\r"}},
        EndingCase{"OnlyTheLastCrGoes", "a\r\r\n", {"a\r"}},
        EndingCase{"Mixed", "1\n2\r\n\n3", {"1", "2", "", "3"}},
        EndingCase{"BlanksKept", "  a  \r\n ", {"  a  ", " "}}),
    testing::NamedCases{});

// What a reader keeps of each record: its first bytes, the CRs of a CR CR LF line end, the end of
// a file padded by a DOS editor; and whether more than the blanks of a fixed-length record lies
// past what it keeps.
struct KeepingCase {
    const char* name;
    std::string bytes;
    // The reader options for this case. An empty {} keeps whole records, takes only the CR before
    // an LF as line end, and treats the 0x1A byte as text, as WholeRecordsByDefault shows.
    RecordKeeping keeping;
    std::vector<std::string> records;
    // One flag per expected record. It is true where something other than blanks lay past the kept
    // bytes, not counting the CRs of the line end.
    std::vector<bool> cut;
};

void PrintTo(const KeepingCase& c, std::ostream* os) { *os << c.name; }

class RecordKeepingTest : public FileUnitsTest, public ::testing::WithParamInterface<KeepingCase> {};

TEST_P(RecordKeepingTest, KeepsWhatTheReaderKeeps)
{
    const KeepingCase& c = GetParam();
    const auto path = folder.file("in.txt");
    write_bytes(path, c.bytes);
    ASSERT_EQ(open_unit(u, path, old_read_only), 0);
    std::vector<std::string> records;
    std::vector<bool> cuts;
    std::string record;
    // The flag starts true, so a reader that never writes it fails the cases that expect false,
    // such as the default case.
    bool cut = true;
    // Passing &cut asks read_record to say, for each record, whether text was left out.
    while (read_record(u, record, c.keeping, &cut) == 0) {
        records.push_back(record);
        cuts.push_back(cut);
    }
    EXPECT_EQ(file_units().ios, ios_end_of_file);
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(cuts, c.cut);
}

// kept limits how many bytes of each record are returned. carriage_return_runs lets a whole run of
// CRs before the LF, or at the end of the file, count as the line end. padding_ends_file stops
// reading at trailing padding.
constexpr RecordKeeping first_three{.kept = 3};
constexpr RecordKeeping first_three_crs_run{.kept = 3, .carriage_return_runs = true};
constexpr RecordKeeping carriage_return_runs{.carriage_return_runs = true};
constexpr RecordKeeping padding_ends{.padding_ends_file = true};

// FirstBytesKept, traced: "abcdef\r\n" keeps "abc" and is cut, because "def" lies past it. "xy\n"
// is shorter than three bytes, so it is not cut. "last one" keeps "las" and is cut. In "ab\r\n"
// the CR at the third byte is the line end, so the record is "ab" and is not cut. In "ab\rcd\n"
// the CR is followed by text, so it stays as data and the record is cut.
INSTANTIATE_TEST_SUITE_P(
    Readers, RecordKeepingTest,
    ::testing::Values(
        KeepingCase{"WholeRecordsByDefault", "abcdef\r\nx\r\r\n\x1A", {}, {"abcdef", "x\r", "\x1A"}, {false, false, false}},
        KeepingCase{"FirstBytesKept", "abcdef\r\nxy\nlast one", first_three, {"abc", "xy", "las"}, {true, false, true}},
        KeepingCase{"CrLfBeyondTheKeptBytes", "abcd\r\n", first_three, {"abc"}, {true}},
        KeepingCase{"CrAtTheKeptEdgeIsTheLineEnd", "ab\r\n", first_three, {"ab"}, {false}},
        KeepingCase{"CrAtTheKeptEdgeInsideTheLineStays", "ab\rcd\n", first_three, {"ab\r"}, {true}},
        KeepingCase{"CrRunBeforeTheLf", "a\r\r\nb\r\r\r\n\r\r\n", carriage_return_runs, {"a", "b", ""}, {false, false, false}},
        KeepingCase{"CrRunEndsTheLastLine", "a\r\nb\r\r", carriage_return_runs, {"a", "b"}, {false, false}},
        KeepingCase{"CrInsideTheLineStays", "a\rb\r\r\n", carriage_return_runs, {"a\rb"}, {false}},
        KeepingCase{"CrRunAcrossTheKeptEdge", "ab\r\r\r\nc", first_three_crs_run, {"ab", "c"}, {false, false}},
        // Fixed-length records end in blanks: a line is cut only where something else lies past
        // what is kept, the CRs of its line end not counted.
        KeepingCase{"BlanksPastTheKeptBytes", "abc   \r\nabc  \nab" + std::string(5000, ' '), first_three,
                    {"abc", "abc", "ab "}, {false, false, false}},
        KeepingCase{"BlanksThenCrRunPastTheKeptBytes", "abc   \r\r\nabc \r\r", first_three_crs_run, {"abc", "abc"},
                    {false, false}},
        KeepingCase{"ACrRunIsTheLineEndOnlyWhereItMayBe", "abc \r\r\nabc \r", first_three, {"abc", "abc"}, {true, true}},
        KeepingCase{"TextAfterBlanksPastTheKeptBytes", "abc    x\r\nabc \t\r\n", first_three, {"abc", "abc"}, {true, true}},
        KeepingCase{"ACrBeforeBlanksIsInsideTheLine", "abc \r \r\n", first_three_crs_run, {"abc"}, {true}},
        KeepingCase{"CtrlZEndsTheFile", "a\r\nb\r\n\x1A", padding_ends, {"a", "b"}, {false, false}},
        KeepingCase{"PaddingAndLineEndsToTheEnd", std::string("a\r\n\x1A\r\n\0\0\f\r\n\0", 12), padding_ends, {"a"}, {false}},
        KeepingCase{"PaddingOnTheLastLine", "a\r\nb\x1A\x1A", padding_ends, {"a", "b"}, {false, false}},
        KeepingCase{"PaddingBeforeTextIsText", "a\x1A\r\nb\r\n", padding_ends, {"a\x1A", "b"}, {false, false}},
        KeepingCase{"PaddingBeforeAnotherByteIsText", "a\r\n\x1A\x01", padding_ends, {"a", "\x1A\x01"}, {false, false}},
        KeepingCase{"OnlyPadding", std::string(5000, '\0'), padding_ends, {}, {}},
        KeepingCase{"PaddingLongerThanAReadOfTheFile", "a\n" + std::string(300 * 1024, '\f'), padding_ends, {"a"}, {false}}),
    testing::NamedCases{});

struct ReadLimitCase {
    const char* name;
    std::string bytes;
    bool padding_ends_file;
    std::vector<std::string> records;
    // The number of bytes that unread_bytes reports past the place where the records stop. Padding
    // that the reader ends on is not counted.
    std::int64_t unread;
};

void PrintTo(const ReadLimitCase& c, std::ostream* os) { *os << c.name; }

class RecordReadLimitTest : public FileUnitsTest, public ::testing::WithParamInterface<ReadLimitCase> {};

// A reader with a read limit of 8 bytes: a larger file ends at its last line end within them,
// and what lies after it is told as unread.
TEST_P(RecordReadLimitTest, EndsTheRecordsAtTheLastLineEndWithinIt)
{
    const ReadLimitCase& c = GetParam();
    const auto path = folder.file("in.txt");
    write_bytes(path, c.bytes);
    // A read limit of 8 bytes. A file of 8 bytes or fewer is read whole, so "abc\r\ndef" gives
    // both records and 0 unread.
    ASSERT_EQ(open_unit(u, path, {.status = OpenStatus::old, .read_only = true, .read_limit = 8}), 0);
    std::vector<std::string> records;
    std::string record;
    while (read_record(u, record, {.padding_ends_file = c.padding_ends_file}) == 0)
        records.push_back(record);
    EXPECT_EQ(file_units().ios, ios_end_of_file);
    EXPECT_EQ(records, c.records);
    std::int64_t unread = -1;
    // Same keeping as the reads, so padding past the stop is judged the same way. For
    // "ab\ncd\nef\n\x1A\x1A" (11 bytes) the last LF in the first 8 bytes ends offset 5. Of the 5
    // bytes after it, "ef\n" counts and the padding does not, which gives 3.
    EXPECT_EQ(unit_file(u)->unread_bytes(unread, {.padding_ends_file = c.padding_ends_file}), 0);
    EXPECT_EQ(unread, c.unread);
    // Read again from the start, the records end at the same place.
    ASSERT_EQ(rewind_unit(u), 0);
    std::vector<std::string> again;
    while (read_record(u, record, {.padding_ends_file = c.padding_ends_file}) == 0)
        again.push_back(record);
    EXPECT_EQ(again, c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RecordReadLimitTest,
    ::testing::Values(
        ReadLimitCase{"WithinTheLimit", "ab\ncd", false, {"ab", "cd"}, 0},
        ReadLimitCase{"JustTheLimit", "abc\r\ndef", false, {"abc", "def"}, 0},
        ReadLimitCase{"ALineAcrossTheLimitIsNotRead", "ab\ncd\nefgh\nij\n", false, {"ab", "cd"}, 8},
        ReadLimitCase{"ALineEndAtTheLimit", "abcdef\r\nxyz\r\n", false, {"abcdef"}, 5},
        ReadLimitCase{"NoLineEndWithinTheLimit", "abcdefghij\nk\n", false, {}, 13},
        ReadLimitCase{"PaddingBeforeTheLimitEndsTheRecords", "ab\n\x1A\r\ncd\n", true, {"ab"}, 3},
        ReadLimitCase{"PaddingPastTheLimitIsTheEnd", std::string("ab\ncd\n\0\0\0\0", 10), true, {"ab", "cd"}, 0},
        ReadLimitCase{"PaddingAndLineEndsPastTheLimitAreTheEnd", "ab\ncd\n\x1A\r\n\f\n", true, {"ab", "cd"}, 0},
        ReadLimitCase{"TextBeforeThePaddingPastTheLimitIsUnread", "ab\ncd\nef\n\x1A\x1A", true, {"ab", "cd"}, 3},
        ReadLimitCase{"WithoutPaddingTheLineEndsPastTheLimitAreUnread", "abc\ncd\n\r\n\n", true, {"abc", "cd"}, 3},
        ReadLimitCase{"PaddingThatTheReaderDoesNotEndOnIsUnread", std::string("ab\ncd\n\0\0\0\0", 10), false,
                      {"ab", "cd"}, 4}),
    testing::NamedCases{});

// A file that grows while it is read is read to the size it had at open: a writer that appends
// faster than the reader reads never keeps it reading.
TEST_F(FileUnitsTest, WithAReadLimitAFileThatGrowsIsReadToItsSizeAtOpen)
{
    const auto path = folder.file("growing.txt");
    write_bytes(path, "one\r\ntwo");
    // The limit of 1 MiB is far above the file's 8 bytes, so only the size the file had at open
    // bounds the reads.
    ASSERT_EQ(open_unit(u, path, {.status = OpenStatus::old, .read_only = true, .read_limit = 1 << 20}), 0);
    {
        std::ofstream appender(path, std::ios::binary | std::ios::app);
        // The appended text is more than one 256 KiB fill of the read buffer. "two" had no line
        // end at open, and the appended "\r\n" must not turn it into anything other than the last
        // record.
        appender << "\r\nthree\r\n" << std::string(300 * 1024, 'x') << "\r\n";
    }
    std::vector<std::string> records;
    std::string record;
    while (read_record(u, record) == 0)
        records.push_back(record);
    EXPECT_EQ(file_units().ios, ios_end_of_file);
    EXPECT_EQ(records, (std::vector<std::string>{"one", "two"}));
    std::int64_t unread = -1;
    EXPECT_EQ(unit_file(u)->unread_bytes(unread), 0);
    // The bytes appended after the open are not counted as unread. The file is measured as it was
    // when opened.
    EXPECT_EQ(unread, 0) << "what came after the open is not the file that was opened";
}

TEST_F(FileUnitsTest, BackspaceOverALastLineThatPaddingEnds)
{
    const auto path = folder.file("f.txt");
    // The last line is "two" followed by padding and a line end. With padding_ends the padding
    // ends the file, so "two" is the last record.
    write_bytes(path, "one\r\ntwo\x1A\r\n");
    ASSERT_EQ(open_unit(u, path, old_read_only), 0);
    std::string record;
    EXPECT_EQ(read_record(u, record, padding_ends), 0);
    EXPECT_EQ(read_record(u, record, padding_ends), 0);
    EXPECT_EQ(record, "two");
    EXPECT_EQ(backspace_unit(u), 0);
    EXPECT_EQ(read_record(u, record, padding_ends), 0);
    EXPECT_EQ(record, "two");
    EXPECT_EQ(read_record(u, record, padding_ends), ios_end_of_file);
    // A backspace after end of file takes back only the end of file. The next read meets the end
    // again, not "two", which matches BackspaceAfterEndOfFileStandsBeforeTheEnd.
    EXPECT_EQ(backspace_unit(u), 0);
    EXPECT_EQ(read_record(u, record, padding_ends), ios_end_of_file);
    EXPECT_EQ(rewind_unit(u), 0);
    EXPECT_EQ(read_record(u, record, padding_ends), 0);
    EXPECT_EQ(record, "one");
}

// A reader that opened a pipe would wait for a writer for ever, and a device such as /dev/zero
// gives bytes without end: what is not a plain file is refused at once, by name.
TEST_F(FileUnitsTest, AReaderRefusesAPipeOrDeviceAtOnce)
{
    const auto fifo = folder.file("fifo.sim");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto zero = folder.file("zero.dat");
    // A symlink with a plain-looking name that leads to a device. The refusal follows the link to
    // what the name opens, not to how it is named.
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const std::string& name : {fifo, zero, std::string("/dev/null")}) {
        SCOPED_TRACE(name);
        // The open must return without blocking. Opening the FIFO for reading would wait for a
        // writer, so the test would hang instead of failing.
        EXPECT_EQ(open_unit(u, name, old_read_only), ios_error::not_regular);
        EXPECT_EQ(file_units().ios, ios_error::not_regular);
        EXPECT_FALSE(unit_is_open(u));
    }
    EXPECT_EQ(ios_reason(ios_error::not_regular), "this is a pipe or device, not a file");
    // No reader holds the pipe open: a writer that does not wait finds none.
    EXPECT_EQ(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK), -1);
    EXPECT_EQ(errno, ENXIO);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_F(FileUnitsTest, RecordsLongerThanTheReadBufferAndCrLfAcrossItsEdge)
{
    // Lines around the buffer size, with the CR of a CR LF as the last byte of a buffer fill.
    const std::string long_line(300 * 1024, 'x');
    // The file holds 262143 'y' bytes and then the CR, so the CR is byte 262144, the last of a 256
    // KiB fill, and its LF arrives in the next fill. It must still be taken as one CR LF line end.
    std::string edge(256 * 1024 - 1, 'y');
    const auto path = folder.file("long.txt");
    write_bytes(path, edge + "\r\n" + long_line + "\r\n" + long_line);
    const std::vector<std::string> expected{edge, long_line, long_line};
    EXPECT_EQ(all_records(path), expected);
}

TEST_F(FileUnitsTest, ManyRecordsReadBack)
{
    // A spectrum file's size: 100 spectra of 8192 channels in lines of ten counts.
    const auto path = folder.file("spectra.dat");
    ASSERT_EQ(open_unit(unit::write_files, path, replace_file), 0);
    std::vector<std::string> written;
    // 100 spectra times 820 lines gives 82000 records. Each is a counter, 75 blanks and "7", so
    // the blanks inside a record must survive the write and the read back.
    for (int i = 0; i < 100 * 820; ++i) {
        written.push_back(std::to_string(i) + std::string(75, ' ') + "7");
        ASSERT_EQ(write_record(unit::write_files, written.back()), 0);
    }
    // The file is closed on the writing unit before it is read back on a different unit, so every
    // buffered record has reached the file.
    ASSERT_EQ(close_unit(unit::write_files), 0);
    EXPECT_EQ(all_records(path), written);
}

TEST_F(FileUnitsTest, WritesEachRecordWithCrLf)
{
    const auto path = folder.file("out.txt");
    ASSERT_EQ(open_unit(unit::write_files, path, replace_file), 0);
    EXPECT_EQ(write_record(unit::write_files, "abc"), 0);
    // An empty record is still written as a CR LF. Blanks at both ends of " x " are kept, so
    // writing does not trim records.
    EXPECT_EQ(write_record(unit::write_files, ""), 0);
    EXPECT_EQ(write_record(unit::write_files, " x "), 0);
    EXPECT_EQ(close_unit(unit::write_files), 0);
    EXPECT_EQ(read_bytes(path), "abc\r\n\r\n x \r\n");
}

TEST_F(FileUnitsTest, OpenStatuses)
{
    const auto path = folder.file("f.txt");

    // "old" needs the file, and a failed open leaves the unit closed.
    EXPECT_GT(open_unit(u, path, old_file), 0);
    EXPECT_GT(file_units().ios, 0);
    EXPECT_FALSE(unit_is_open(u));
    EXPECT_FALSE(std::filesystem::exists(path));

    // "unknown" creates a missing file.
    EXPECT_EQ(open_unit(u, path, unknown_file), 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(close_unit(u), 0);
    EXPECT_EQ(read_bytes(path), "");

    // "unknown" keeps an existing file and starts before its first record; writing from there
    // replaces what followed.
    write_bytes(path, "one\r\ntwo\r\n");
    EXPECT_EQ(open_unit(u, path, unknown_file), 0);
    EXPECT_EQ(read_one(), "one");
    EXPECT_EQ(rewind_unit(u), 0);
    // Writing right after the rewind truncates the file after the written record, so "two\r\n" is
    // gone and only "new\r\n" remains.
    EXPECT_EQ(write_record(u, "new"), 0);
    EXPECT_EQ(close_unit(u), 0);
    EXPECT_EQ(read_bytes(path), "new\r\n");

    // "replace" empties an existing file.
    write_bytes(path, "one\r\ntwo\r\n");
    EXPECT_EQ(open_unit(u, path, replace_file), 0);
    EXPECT_EQ(close_unit(u), 0);
    EXPECT_EQ(read_bytes(path), "");

    // "old" opens an existing file at its first record.
    write_bytes(path, "one\r\n");
    EXPECT_EQ(open_unit(u, path, old_file), 0);
    EXPECT_EQ(read_one(), "one");
    // A successful read sets the status back to 0.
    EXPECT_EQ(file_units().ios, 0);
}

TEST_F(FileUnitsTest, FolderIsNoFile)
{
    // A directory cannot be opened as a record file. file_exists still reports it, so that inquiry
    // is about the name existing, not about it being a file.
    EXPECT_GT(open_unit(u, folder.path().string(), old_file), 0);
    EXPECT_FALSE(unit_is_open(u));
    EXPECT_TRUE(file_exists(folder.path().string()));
}

TEST_F(FileUnitsTest, ReadOnlyActionRefusesWrites)
{
    const auto path = folder.file("ro.txt");
    write_bytes(path, "keep\r\nthis\r\n");
    ASSERT_EQ(open_unit(u, path, old_read_only), 0);
    EXPECT_EQ(read_one(), "keep");
    // The write is refused with read_only. The status is also stored, and the file is unchanged
    // after the close.
    EXPECT_EQ(write_record(u, "lost"), ios_error::read_only);
    EXPECT_EQ(file_units().ios, ios_error::read_only);
    EXPECT_EQ(close_unit(u), 0);
    EXPECT_EQ(read_bytes(path), "keep\r\nthis\r\n");
}

TEST_F(FileUnitsTest, FileWithoutWritePermissionOpensForReading)
{
    // The superuser bypasses permission bits, so the write and replace below would succeed and the
    // checks would not hold.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const auto path = folder.file("protected.txt");
    write_bytes(path, "data\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // An old open that is not read-only still succeeds on a 0444 file, so the file can be read.
    // Writing then fails with a positive status.
    ASSERT_EQ(open_unit(u, path, old_file), 0);
    EXPECT_EQ(read_one(), "data");
    EXPECT_GT(write_record(u, "x"), 0);
    EXPECT_EQ(close_unit(u), 0);
    // A replace open needs write access, so it fails and the file keeps its contents.
    EXPECT_GT(open_unit(u, path, replace_file), 0);
    EXPECT_EQ(read_bytes(path), "data\r\n");
}

struct AppendCase {
    const char* name;
    std::string before;
    std::string after;
};

void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.name; }

class AppendTest : public FileUnitsTest, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(AppendTest, WritesAfterTheLastRecordOnItsOwnLine)
{
    const auto path = folder.file("log.txt");
    write_bytes(path, GetParam().before);
    ASSERT_EQ(open_unit(unit::report, path, old_append), 0);
    EXPECT_EQ(write_record(unit::report, "new"), 0);
    EXPECT_EQ(write_record(unit::report, "end"), 0);
    EXPECT_EQ(close_unit(unit::report), 0);
    EXPECT_EQ(read_bytes(path), GetParam().after);
}

// New records always end in CR LF, while existing LF endings stay as they are. A last line without
// an end gets a CR LF first. "a\r" is taken as text without a line end, so the result is
// "a\r\r\n".
INSTANTIATE_TEST_SUITE_P(
    Append, AppendTest,
    ::testing::Values(
        AppendCase{"AfterCrLf", "a\r\nb\r\n", "a\r\nb\r\nnew\r\nend\r\n"},
        AppendCase{"AfterLf", "a\nb\n", "a\nb\nnew\r\nend\r\n"},
        AppendCase{"LastLineWithoutEnd", "a\r\nb", "a\r\nb\r\nnew\r\nend\r\n"},
        AppendCase{"LastLineEndsInCr", "a\r", "a\r\r\nnew\r\nend\r\n"},
        AppendCase{"EmptyFile", "", "new\r\nend\r\n"}),
    testing::NamedCases{});

TEST_F(FileUnitsTest, WritingAfterTheUnterminatedLastRecordReadStartsANewLine)
{
    const auto path = folder.file("f.txt");
    write_bytes(path, "a\r\nb");
    ASSERT_EQ(open_unit(u, path, old_file), 0);
    EXPECT_EQ(read_one(), "a");
    EXPECT_EQ(read_one(), "b");
    // The last record read had no line end. The write adds one before "c", so "b" and "c" stay
    // separate records.
    EXPECT_EQ(write_record(u, "c"), 0);
    EXPECT_EQ(close_unit(u), 0);
    EXPECT_EQ(read_bytes(path), "a\r\nb\r\nc\r\n");
}

TEST_F(FileUnitsTest, WriteAfterReadCutsWhatFollows)
{
    const auto path = folder.file("f.txt");
    write_bytes(path, "a\r\nb\r\nc\r\n");
    ASSERT_EQ(open_unit(u, path, old_file), 0);
    EXPECT_EQ(read_one(), "a");
    // A write after a read replaces everything past the current position. "b" and "c" are gone,
    // and the read that follows meets end of file.
    EXPECT_EQ(write_record(u, "X"), 0);
    std::string record;
    EXPECT_EQ(read_record(u, record), ios_end_of_file);
    EXPECT_EQ(close_unit(u), 0);
    EXPECT_EQ(read_bytes(path), "a\r\nX\r\n");
}

TEST_F(FileUnitsTest, WriteAfterBackspaceReplacesTheRecordReadLast)
{
    const auto path = folder.file("f.txt");
    write_bytes(path, "a\nb\nc\n");
    ASSERT_EQ(open_unit(u, path, old_file), 0);
    EXPECT_EQ(read_one(), "a");
    EXPECT_EQ(read_one(), "b");
    EXPECT_EQ(backspace_unit(u), 0);
    // The backspace stands before "b", and the write replaces it and everything after it. The
    // earlier "a" keeps its LF while the new record gets CR LF.
    EXPECT_EQ(write_record(u, "B"), 0);
    EXPECT_EQ(close_unit(u), 0);
    EXPECT_EQ(read_bytes(path), "a\nB\r\n");
}

TEST_F(FileUnitsTest, BackspaceRereadsTheRecordJustRead)
{
    const auto path = folder.file("f.txt");
    write_bytes(path, "one\r\n\r\nthree\nfour");
    ASSERT_EQ(open_unit(u, path, old_read_only), 0);
    // At the start of the file there is nothing to back over. The backspace is not an error.
    EXPECT_EQ(backspace_unit(u), 0);  // at the start: nothing happens
    EXPECT_EQ(read_one(), "one");
    EXPECT_EQ(backspace_unit(u), 0);
    EXPECT_EQ(read_one(), "one");
    EXPECT_EQ(read_one(), "");
    EXPECT_EQ(backspace_unit(u), 0);
    EXPECT_EQ(read_one(), "");
    EXPECT_EQ(read_one(), "three");
    EXPECT_EQ(read_one(), "four");
    // A last line without a line end can still be backed over and read again.
    EXPECT_EQ(backspace_unit(u), 0);  // a last line without a line end
    EXPECT_EQ(read_one(), "four");
    EXPECT_EQ(backspace_unit(u), 0);
    EXPECT_EQ(backspace_unit(u), 0);
    // The three backspaces back over "four", then "three", and stop before the empty second
    // record, which is what the next read returns.
    EXPECT_EQ(backspace_unit(u), 0);
    EXPECT_EQ(read_one(), "");
}

TEST_F(FileUnitsTest, BackspaceAfterEndOfFileStandsBeforeTheEnd)
{
    const auto path = folder.file("f.txt");
    write_bytes(path, "l1\r\nl2\r\n");
    ASSERT_EQ(open_unit(u, path, old_file), 0);
    EXPECT_EQ(read_one(), "l1");
    EXPECT_EQ(read_one(), "l2");
    std::string record = "kept?";
    EXPECT_EQ(read_record(u, record), ios_end_of_file);
    // A second read past the end reports end of file again instead of a failure, so a caller that
    // retries sees the same status.
    EXPECT_EQ(read_record(u, record), ios_end_of_file);  // and again, not a failure
    // The first backspace takes back the end of file: the next read meets it again.
    EXPECT_EQ(backspace_unit(u), 0);
    EXPECT_EQ(read_record(u, record), ios_end_of_file);
    // Two backspaces reach the last record.
    EXPECT_EQ(backspace_unit(u), 0);
    EXPECT_EQ(backspace_unit(u), 0);
    EXPECT_EQ(read_one(), "l2");
    // After end of file and a backspace a write appends.
    EXPECT_EQ(read_record(u, record), ios_end_of_file);
    EXPECT_EQ(backspace_unit(u), 0);
    // After end of file and a backspace the position is the end of the file, so "l3" is added
    // after "l2" and nothing is lost.
    EXPECT_EQ(write_record(u, "l3"), 0);
    EXPECT_EQ(close_unit(u), 0);
    EXPECT_EQ(read_bytes(path), "l1\r\nl2\r\nl3\r\n");
}

TEST_F(FileUnitsTest, BackspaceAfterWriteRereadsTheRecordWritten)
{
    const auto path = folder.file("f.txt");
    ASSERT_EQ(open_unit(u, path, replace_file), 0);
    EXPECT_EQ(write_record(u, "a"), 0);
    EXPECT_EQ(write_record(u, "b"), 0);
    // Backspacing right after writing stands before "b". The written bytes can be read without
    // closing or flushing first, and the read after "b" meets end of file.
    EXPECT_EQ(backspace_unit(u), 0);
    EXPECT_EQ(read_one(), "b");
    std::string record;
    EXPECT_EQ(read_record(u, record), ios_end_of_file);
}

TEST_F(FileUnitsTest, RewindStartsAgain)
{
    const auto path = folder.file("f.txt");
    write_bytes(path, "a\r\nb\r\n");
    ASSERT_EQ(open_unit(u, path, old_file), 0);
    EXPECT_EQ(read_one(), "a");
    EXPECT_EQ(read_one(), "b");
    std::string record;
    EXPECT_EQ(read_record(u, record), ios_end_of_file);
    EXPECT_EQ(rewind_unit(u), 0);
    // The rewind clears the end-of-file status left by the read before it.
    EXPECT_EQ(file_units().ios, 0);
    EXPECT_EQ(read_one(), "a");
    // Rewinding after writes makes them readable.
    EXPECT_EQ(write_record(u, "c"), 0);
    EXPECT_EQ(rewind_unit(u), 0);
    EXPECT_EQ(read_one(), "a");
    EXPECT_EQ(read_one(), "c");
}

TEST_F(FileUnitsTest, CloseKeepAndDelete)
{
    const auto path = folder.file("f.txt");
    EXPECT_EQ(close_unit(u), 0);  // a closed unit: nothing happens
    ASSERT_EQ(open_unit(u, path, replace_file), 0);
    EXPECT_EQ(write_record(u, "x"), 0);
    EXPECT_EQ(close_unit(u), 0);
    EXPECT_FALSE(unit_is_open(u));
    EXPECT_EQ(read_bytes(path), "x\r\n");
    EXPECT_EQ(close_unit(u), 0);
    // Closing with deletion on a unit that is already closed does nothing, so the file written
    // earlier stays.
    EXPECT_EQ(close_unit(u, true), 0);
    EXPECT_TRUE(std::filesystem::exists(path));

    ASSERT_EQ(open_unit(u, path, old_file), 0);
    EXPECT_EQ(write_record(u, "y"), 0);
    // A close with deletion removes the file, even after a write to it, and closes the unit.
    EXPECT_EQ(close_unit(u, true), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(unit_is_open(u));
}

TEST_F(FileUnitsTest, OperationsOnAClosedUnit)
{
    std::string record = "old";
    EXPECT_EQ(read_record(u, record), ios_error::not_open);
    EXPECT_EQ(file_units().ios, ios_error::not_open);
    // A failed read still clears the caller's string, so old content cannot be mistaken for a
    // record.
    EXPECT_EQ(record, "");
    EXPECT_EQ(write_record(u, "x"), ios_error::not_open);
    // Positioning a closed unit does nothing, as closing it does.
    EXPECT_EQ(rewind_unit(u), 0);
    EXPECT_EQ(backspace_unit(u), 0);
}

TEST_F(FileUnitsTest, OpeningAnOpenUnitClosesItsFileFirst)
{
    const auto first = folder.file("first.txt");
    const auto second = folder.file("second.txt");
    ASSERT_EQ(open_unit(unit::write_files, first, replace_file), 0);
    EXPECT_EQ(write_record(unit::write_files, "to first"), 0);
    // Opening a unit that is already open first flushes and closes its file. That is why "to
    // first" is in first.txt before that file is ever closed directly.
    ASSERT_EQ(open_unit(unit::write_files, second, replace_file), 0);
    EXPECT_EQ(read_bytes(first), "to first\r\n");
    EXPECT_EQ(unit_file_name(unit::write_files), second);
    EXPECT_EQ(write_record(unit::write_files, "to second"), 0);
    EXPECT_EQ(close_unit(unit::write_files), 0);
    EXPECT_EQ(read_bytes(second), "to second\r\n");
}

TEST_F(FileUnitsTest, UnitsAreIndependent)
{
    const auto a = folder.file("a.txt");
    const auto b = folder.file("b.txt");
    ASSERT_EQ(open_unit(unit::first, a, replace_file), 0);
    ASSERT_EQ(open_unit(unit::last, b, replace_file), 0);
    // Two units are open at once, and each write goes to its own file. Closing one leaves the
    // other open.
    EXPECT_EQ(write_record(unit::first, "a"), 0);
    EXPECT_EQ(write_record(unit::last, "b"), 0);
    EXPECT_EQ(close_unit(unit::first), 0);
    EXPECT_TRUE(unit_is_open(unit::last));
    EXPECT_EQ(close_unit(unit::last), 0);
    EXPECT_EQ(read_bytes(a), "a\r\n");
    EXPECT_EQ(read_bytes(b), "b\r\n");
}

TEST_F(FileUnitsTest, UnitNumbersOutsideOneToHundredFail)
{
    const auto path = folder.file("f.txt");
    // Values just below and just above the valid range, plus two values further out. Every unit
    // call must reject each one with bad_unit.
    for (const int bad : {0, -1, 101, 1000}) {
        SCOPED_TRACE(bad);
        std::string record;
        // The status is cleared before each call, so the check afterwards shows that this call set
        // it.
        file_units().ios = 0;
        EXPECT_EQ(open_unit(bad, path, replace_file), ios_error::bad_unit);
        EXPECT_EQ(file_units().ios, ios_error::bad_unit);
        file_units().ios = 0;
        EXPECT_EQ(read_record(bad, record), ios_error::bad_unit);
        EXPECT_EQ(file_units().ios, ios_error::bad_unit);
        EXPECT_EQ(write_record(bad, "x"), ios_error::bad_unit);
        EXPECT_EQ(rewind_unit(bad), ios_error::bad_unit);
        EXPECT_EQ(backspace_unit(bad), ios_error::bad_unit);
        EXPECT_EQ(close_unit(bad), ios_error::bad_unit);
        EXPECT_EQ(flush_unit(bad), ios_error::bad_unit);
        EXPECT_FALSE(unit_is_open(bad));
        EXPECT_EQ(unit_file_name(bad), "");
    }
    // The replace open on a bad unit never reached the file system, so nothing was created.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(FileUnitsTest, InquireByNameAndByUnit)
{
    const auto path = folder.file("f.txt");
    EXPECT_FALSE(file_exists(path));
    EXPECT_FALSE(file_exists(""));
    EXPECT_FALSE(unit_is_open(u));
    EXPECT_EQ(unit_file_name(u), "");

    write_bytes(path, "x\r\n");
    EXPECT_TRUE(file_exists(path));
    // Trailing blanks are dropped from names, both here and when opening. The unit keeps the
    // trimmed name, as the next check shows.
    EXPECT_TRUE(file_exists(path + "     "));  // a blank-padded name field
    ASSERT_EQ(open_unit(u, path + "   ", old_file), 0);
    EXPECT_TRUE(unit_is_open(u));
    EXPECT_EQ(unit_file_name(u), path);
    EXPECT_EQ(close_unit(u), 0);
    EXPECT_EQ(unit_file_name(u), "");
}

TEST_F(FileUnitsTest, FullNameIsAbsolute)
{
    std::filesystem::create_directory(folder.path() / "sub");
    write_bytes(folder.path() / "f.txt", "x\r\n");
    const auto saved = std::filesystem::current_path();
    // The process's working directory is changed. Results are saved in variables and checked only
    // after it is restored below, so later tests see the original directory.
    std::filesystem::current_path(folder.path() / "sub");
    const int status = open_unit(u, "../f.txt", old_file);
    const std::string full = unit_file_name(u);
    close_unit(u);
    // The relative name is resolved against the working directory and normalised. ".." and "." are
    // removed, giving folder/sub/g.txt.
    const int status_plain = open_unit(u, "../sub/./g.txt", replace_file);
    const std::string full_plain = unit_file_name(u);
    close_unit(u);
    std::filesystem::current_path(saved);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(full, folder.file("f.txt"));
    EXPECT_EQ(status_plain, 0);
    EXPECT_EQ(full_plain, folder.file("sub/g.txt"));
}

TEST_F(FileUnitsTest, Rename)
{
    const auto a = folder.file("a.txt");
    const auto b = folder.file("b.txt");
    const auto c = folder.file("c.txt");
    write_bytes(a, "a\r\n");
    write_bytes(b, "b\r\n");
    file_units().ios = 0;

    // Renaming onto a name that exists fails with a positive status, and neither file changes.
    EXPECT_GT(rename_file(a, b), 0);  // the new name exists: both stay
    EXPECT_EQ(read_bytes(a), "a\r\n");
    EXPECT_EQ(read_bytes(b), "b\r\n");
    EXPECT_GT(rename_file(c, folder.file("d.txt")), 0);  // the old one is missing
    EXPECT_FALSE(file_exists(folder.file("d.txt")));

    // Both names are trimmed of trailing blanks before the rename.
    EXPECT_EQ(rename_file(a + "  ", c + "  "), 0);
    EXPECT_FALSE(file_exists(a));
    EXPECT_EQ(read_bytes(c), "a\r\n");
    // After the two failed renames and the successful one, the stored status reads 0.
    EXPECT_EQ(file_units().ios, 0);
}

TEST_F(FileUnitsTest, ExchangeSwapsTwoFilesAndNeedsBoth)
{
    const auto a = folder.file("a.txt");
    const auto b = folder.file("b.txt");
    write_bytes(a, "a\r\n");
    write_bytes(b, "b\r\n");

    EXPECT_EQ(exchange_files(a, b), 0);
    EXPECT_EQ(read_bytes(a), "b\r\n");
    EXPECT_EQ(read_bytes(b), "a\r\n");
    // A missing second file gives ENOENT, a plain errno value, and the first file keeps its
    // swapped contents.
    EXPECT_EQ(exchange_files(a, folder.file("missing.txt")), ENOENT);
    EXPECT_EQ(read_bytes(a), "b\r\n");
}

// Status "new" creates a file and never opens one that is there.
TEST_F(FileUnitsTest, NewFileIsCreatedOnlyWhereNothingIs)
{
    const auto path = folder.file("new.txt");
    write_bytes(path, "kept\r\n");
    // A new open where a file already exists returns EEXIST and leaves the file's contents alone.
    EXPECT_EQ(open_unit(u, path, {.status = OpenStatus::new_file}), EEXIST);
    EXPECT_EQ(read_bytes(path), "kept\r\n");

    std::filesystem::remove(path);
    ASSERT_EQ(open_unit(u, path, {.status = OpenStatus::new_file}), 0);
    EXPECT_EQ(write_record(u, "made"), 0);
    EXPECT_EQ(close_unit(u), 0);
    EXPECT_EQ(read_bytes(path), "made\r\n");
}

TEST_F(FileUnitsTest, FullDiskFailsOnFlushAndClose)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // A few records stay in the buffer: the failure shows at flush and at close.
    ASSERT_EQ(open_unit(unit::write_files, "/dev/full", unknown_append), 0);
    EXPECT_EQ(write_record(unit::write_files, "record"), 0);
    EXPECT_GT(flush_unit(unit::write_files), 0);
    EXPECT_GT(close_unit(unit::write_files), 0);
    // The close failed, yet the unit is closed, and the failure is also kept in the stored status.
    EXPECT_GT(file_units().ios, 0);
    EXPECT_FALSE(unit_is_open(unit::write_files));

    // A failure whose status went unasked is still reported by the close.
    ASSERT_EQ(open_unit(unit::write_files, "/dev/full", unknown_file), 0);
    const std::string line(1000, '9');
    int first_failure = 0;
    // The loop writes up to 200 lines of 1000 digits until one write returns a failure. It counts
    // on a buffer flush to the device failing within that amount.
    for (int i = 0; i < 200 && first_failure == 0; ++i)
        first_failure = write_record(unit::write_files, line);
    EXPECT_GT(first_failure, 0);
    EXPECT_GT(close_unit(unit::write_files), 0);

    ASSERT_EQ(open_unit(unit::write_files, "/dev/full", replace_file), 0);
    EXPECT_EQ(write_record(unit::write_files, "x"), 0);
    // A replace open of the device also succeeds. The one buffered record only fails when the
    // close pushes it out.
    EXPECT_GT(close_unit(unit::write_files), 0);
}

TEST_F(FileUnitsTest, ReopeningAUnitWhoseFileFailsToCloseReportsTheFailure)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    ASSERT_EQ(open_unit(unit::write_files, "/dev/full", unknown_append), 0);
    EXPECT_EQ(write_record(unit::write_files, "lost"), 0);
    const auto next = folder.file("next.txt");
    // Reopening must close the old file first, and that close fails. The open then reports the
    // failure, leaves the unit closed, and does not create next.txt.
    EXPECT_GT(open_unit(unit::write_files, next, replace_file), 0);
    EXPECT_FALSE(unit_is_open(unit::write_files));
    EXPECT_FALSE(std::filesystem::exists(next));
}

TEST_F(FileUnitsTest, FailedOpenStillClosesTheFileBefore)
{
    const auto first = folder.file("first.txt");
    ASSERT_EQ(open_unit(u, first, replace_file), 0);
    EXPECT_EQ(write_record(u, "kept"), 0);
    // The open of a missing old file fails, but the file it replaced was still flushed and closed
    // first, so "kept" reached first.txt.
    EXPECT_GT(open_unit(u, folder.file("missing.txt"), old_file), 0);
    EXPECT_FALSE(unit_is_open(u));
    EXPECT_EQ(read_bytes(first), "kept\r\n");
}

TEST_F(FileUnitsTest, NameLongerThanTheNameFieldIsRefusedNotCut)
{
    // An absolute name of exactly 260 bytes works; one byte more is refused, and the file whose
    // name would be its first 260 bytes is not touched.
    const std::string base = folder.path().string() + "/";
    ASSERT_LT(base.size(), max_name_length - 10);
    // The file name is padded with 'n' bytes so that the folder, the padding and ".txt" add up to
    // exactly max_name_length.
    const std::string fits = base + std::string(max_name_length - base.size() - 4, 'n') + ".txt";
    ASSERT_EQ(fits.size(), max_name_length);
    const std::string too_long = fits + "x";
    EXPECT_TRUE(fits_name_field(fits));
    EXPECT_TRUE(fits_name_field(fits + "      "));  // trailing blanks do not count
    EXPECT_FALSE(fits_name_field(too_long));

    EXPECT_EQ(open_unit(u, fits + "   ", replace_file), 0);
    EXPECT_EQ(write_record(u, "fits"), 0);
    EXPECT_EQ(close_unit(u), 0);
    EXPECT_EQ(read_bytes(fits), "fits\r\n");

    // Each status refuses the long name with name_too_long before touching the file system. A name
    // cut to max_name_length would be fits, and that file must stay unchanged.
    for (const OpenMode mode : {replace_file, unknown_file, old_file}) {
        EXPECT_EQ(open_unit(u, too_long, mode), ios_error::name_too_long);
        EXPECT_EQ(file_units().ios, ios_error::name_too_long);
        EXPECT_FALSE(unit_is_open(u));
    }
    EXPECT_EQ(read_bytes(fits), "fits\r\n");
    EXPECT_FALSE(std::filesystem::exists(too_long));
    EXPECT_FALSE(file_exists(too_long));
    // A rename to the long name fails too, and the file under the name that fits is left in place.
    EXPECT_GT(rename_file(fits, too_long), 0);
    EXPECT_EQ(read_bytes(fits), "fits\r\n");
}

TEST_F(FileUnitsTest, RelativeNameWhoseFullNameIsTooLongIsRefused)
{
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    // A 250-byte name passes the field check, but the working directory is added in front of it
    // when it is resolved, and the full name no longer fits.
    const std::string name(250, 'r');  // fits, but not with the folder before it
    ASSERT_TRUE(fits_name_field(name));
    const int status = open_unit(u, name, replace_file);
    // The working directory is restored before any check runs, as in FullNameIsAbsolute.
    std::filesystem::current_path(saved);
    EXPECT_EQ(status, ios_error::name_too_long);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / name));
}

TEST_F(FileUnitsTest, ExclusiveOpenHoldsTheFileAgainstASecondOne)
{
    const auto path = folder.file("Vantrel.log");
    // The fourth flag asks for the hold that the second open below runs into. With the replace
    // status, the old log is emptied at this first open.
    constexpr OpenMode held{OpenStatus::replace, false, false, true};
    write_bytes(path, "old log\r\n");
    ASSERT_EQ(open_unit(unit::log, path, held), 0);
    EXPECT_EQ(read_bytes(path), "");
    EXPECT_EQ(write_record(unit::log, "first copy"), 0);
    EXPECT_EQ(flush_unit(unit::log), 0);

    // A second holder fails and leaves the first one's file as it is.
    RecordFile second;
    EXPECT_GT(second.open(path, held), 0);
    EXPECT_FALSE(second.is_open());
    // The failed second open does not empty the file, even though its mode has the replace status.
    // The flushed record is still there.
    EXPECT_EQ(read_bytes(path), "first copy\r\n");

    EXPECT_EQ(close_unit(unit::log), 0);
    // Once the unit is closed, the second holder opens the file, and the replace status empties
    // it.
    EXPECT_EQ(second.open(path, held), 0);
    EXPECT_EQ(second.close(), 0);
    EXPECT_EQ(read_bytes(path), "");
}

} // namespace
} // namespace vantrel
