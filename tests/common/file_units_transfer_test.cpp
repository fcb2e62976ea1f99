// Formatted reads and writes on units: the record-layout engine over record files.

#include "common/file_units.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/test_files.h"

namespace vantrel {
namespace {

using testing::read_bytes;
using testing::TempFolder;
using testing::write_bytes;

// Every reading test goes through this one unit number; the write test uses unit::write_files for
// its write side and then reads the result back here.
constexpr int u = unit::read_files;

class FileUnitsTransferTest : public ::testing::Test {
protected:
    // The unit table is shared global state, including the ios status, so it is reset on both
    // sides of each test; without this a unit left open or a status from one test would carry into
    // the next.
    void SetUp() override { reset_file_units(); }
    void TearDown() override { reset_file_units(); }
    TempFolder folder;
};

TEST_F(FileUnitsTransferTest, TextRecordsWithAndWithoutLineEndIntoAFiveCharacterVariable)
{
    const auto path = folder.file("in.txt");
    write_bytes(path, "abc\r\nde");
    ASSERT_EQ(open_unit(u, path, {OpenStatus::old, true, false}), 0);
    // Filling with '?' shows that a read overwrites every character: a record shorter than the
    // variable is padded with blanks to its five characters.
    std::string text(5, '?');
    EXPECT_EQ(read_unit(u, "(A)", {text}), 0);
    EXPECT_EQ(text, "abc  ");
    EXPECT_EQ(read_unit(u, "(A)", {text}), 0);
    EXPECT_EQ(text, "de   ");
    // A read past the last record returns ios_end_of_file and also leaves it in the shared status
    // that file_units().ios reports.
    EXPECT_EQ(read_unit(u, "(A)", {text}), ios_end_of_file);
    EXPECT_EQ(file_units().ios, ios_end_of_file);
}

TEST_F(FileUnitsTransferTest, WriteThenReadNumbers)
{
    const auto path = folder.file("numbers.txt");
    ASSERT_EQ(open_unit(unit::write_files, path, {OpenStatus::replace, false, false}), 0);
    // (3I4) takes three values per record, so four values make two records: 1, -22 and 333
    // right-aligned in four columns, then 4 alone, each record ended with CR LF.
    EXPECT_EQ(write_unit(unit::write_files, "(3I4)", {std::int32_t{1}, std::int32_t{-22}, std::int32_t{333}, std::int32_t{4}}), 0);
    EXPECT_EQ(close_unit(unit::write_files), 0);
    EXPECT_EQ(read_bytes(path), "   1 -22 333\r\n   4\r\n");

    ASSERT_EQ(open_unit(u, path, {OpenStatus::old, true, false}), 0);
    std::int32_t a = 0, b = 0, c = 0, d = 0;
    EXPECT_EQ(read_unit(u, "(3I4)", {a, b, c, d}), 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -22);
    EXPECT_EQ(c, 333);
    EXPECT_EQ(d, 4);
    EXPECT_EQ(read_unit(u, "*", {a}), ios_end_of_file);
}

TEST_F(FileUnitsTransferTest, ClosedOrInvalidUnit)
{
    std::int32_t value = 7;
    // A closed unit gives not_open, while unit numbers 0 and 101 give bad_unit; no failed read
    // changes the variable.
    EXPECT_EQ(read_unit(u, "(I4)", {value}), ios_error::not_open);
    EXPECT_EQ(file_units().ios, ios_error::not_open);
    EXPECT_EQ(write_unit(u, "(I4)", {value}), ios_error::not_open);
    EXPECT_EQ(read_unit(0, "(I4)", {value}), ios_error::bad_unit);
    EXPECT_EQ(write_unit(101, "(I4)", {value}), ios_error::bad_unit);
    EXPECT_EQ(value, 7);
}

TEST_F(FileUnitsTransferTest, BadValueFailsAndBackspaceRereadsTheLine)
{
    const auto path = folder.file("bad.txt");
    write_bytes(path, "12x\r\n");
    ASSERT_EQ(open_unit(u, path, {OpenStatus::old, true, false}), 0);
    std::int32_t value = 5;
    // The 'x' in the I3 field makes the read fail with a positive status and leaves value at 5;
    // backspace then steps back over that record, so the (A) read gets the whole line.
    EXPECT_GT(read_unit(u, "(I3)", {value}), 0);
    EXPECT_GT(file_units().ios, 0);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(backspace_unit(u), 0);
    std::string line(10, ' ');
    EXPECT_EQ(read_unit(u, "(A)", {line}), 0);
    EXPECT_EQ(line, "12x       ");
}

TEST_F(FileUnitsTransferTest, FullDiskFailsAtClose)
{
    // Writes to /dev/full fail with ENOSPC, yet the write_unit call reports success and only
    // close_unit reports the failure.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    ASSERT_EQ(open_unit(unit::write_files, "/dev/full", {OpenStatus::unknown, false, true}), 0);
    EXPECT_EQ(write_unit(unit::write_files, "(A)", {"record"}), 0);
    EXPECT_GT(close_unit(unit::write_files), 0);
}

} // namespace
} // namespace vantrel
