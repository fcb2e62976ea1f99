/*
 * Tests the numbered-unit file layer, where open_read and open_write bind a file to a unit,
 * read_long, read_chars and read_bytes fetch bytes from a zero-based position, write_bytes
 * appends, len_file reports the size and close_file frees the unit. Units 1 and 100 are accepted,
 * while 0, -1, 101 and 1000 are refused by every call. raw_files().file_handles is indexed by unit
 * minus one, so unit 9 is checked at index 8. Each test works in its own temporary folder, and the
 * unit table is reset after every test.
 */
#include "common/raw_files.h"

#include <array>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "support/test_files.h"

namespace vantrel {
namespace {

class RawFilesTest : public ::testing::Test {
protected:
    // The unit table is shared state, so it is reset after every test; otherwise a unit left open
    // by one test would still be bound in the next.
    void TearDown() override { reset_raw_files(); }

    testing::TempFolder folder;
};

TEST_F(RawFilesTest, OpenReadOfAMissingFileFails)
{
    EXPECT_FALSE(open_read(1, folder.file("missing.bin")));
    // A failed open must leave unit 1, at index 0, holding no_file_handle.
    EXPECT_EQ(no_file_handle, raw_files().file_handles[0]);
    EXPECT_FALSE(open_read(1, folder.path().string()));  // a folder is no file
}

TEST_F(RawFilesTest, WritesFollowEachOtherAndOpenWriteEmptiesAFile)
{
    const std::string name = folder.file("out.txt");
    testing::write_bytes(name, "old contents that must go");
    // The trailing blanks after the name must be ignored, and the old contents must be gone, so
    // open_write empties an existing file.
    ASSERT_TRUE(open_write(2, name + "   "));
    EXPECT_TRUE(write_bytes(2, "first ", 6));
    // Only the count decides what is written: 6 of the 15 characters, "second".
    EXPECT_TRUE(write_bytes(2, "second and more", 6));
    EXPECT_TRUE(close_file(2));
    EXPECT_EQ("first second", testing::read_bytes(name));
}

TEST_F(RawFilesTest, ReadsAtBytePositions)
{
    const std::string name = folder.file("words.bin");
    // The explicit length 14 is needed because the literal holds zero bytes; "ABCDEF" starts at
    // position 8.
    const std::string bytes("\x01\x00\x00\x00\x78\x56\x34\x12" "ABCDEF", 14);
    testing::write_bytes(name, bytes);
    ASSERT_TRUE(open_read(7, name));
    EXPECT_EQ(14, len_file(7));

    std::int32_t value = 0;
    // read_long at position 4 must give 0x12345678, so the four bytes are taken lowest first.
    EXPECT_TRUE(read_long(7, 4, value));
    EXPECT_EQ(0x12345678, value);
    EXPECT_TRUE(read_long(7, 0, value));
    EXPECT_EQ(1, value);

    std::string text(5, '.');
    // Position 9 is 'B'; the three characters fill only the first three slots of text, and the
    // rest keep '.'.
    EXPECT_TRUE(read_chars(7, 9, text, 3));
    EXPECT_EQ("BCD..", text);

    std::array<std::uint8_t, 4> buffer{};
    // Position 12 is 'E'; only two of the four buffer bytes are written.
    EXPECT_TRUE(read_bytes(7, 12, buffer, 2));
    EXPECT_EQ('E', buffer[0]);
    EXPECT_EQ('F', buffer[1]);
}

TEST_F(RawFilesTest, AShortReadIsAFailureAndLeavesTheBufferAsItWas)
{
    const std::string name = folder.file("short.bin");
    testing::write_bytes(name, "abcdef");
    ASSERT_TRUE(open_read(3, name));

    std::string text = "........";
    EXPECT_FALSE(read_chars(3, 4, text, 4));  // only two bytes left
    // The two bytes that do exist must not be copied by a read that fails.
    EXPECT_EQ("........", text);
    EXPECT_FALSE(read_chars(3, 6, text, 1));  // at the end
    EXPECT_FALSE(read_chars(3, 100, text, 1));  // beyond the end
    EXPECT_EQ("........", text);
    std::int32_t value = 77;
    // Position 3 leaves three bytes, one short of the four a long needs, and value keeps 77.
    EXPECT_FALSE(read_long(3, 3, value));
    EXPECT_EQ(77, value);
    EXPECT_TRUE(read_chars(3, 6, text, 0));  // nothing asked, nothing missing
}

TEST_F(RawFilesTest, CountsAndPositionsOutsideTheBufferAreRefused)
{
    const std::string name = folder.file("data.bin");
    testing::write_bytes(name, "abcdefgh");
    ASSERT_TRUE(open_read(4, name));
    std::string text(3, '.');
    // A count of 4 exceeds text's 3 characters; negative counts and positions are refused as well.
    EXPECT_FALSE(read_chars(4, 0, text, 4));
    EXPECT_FALSE(read_chars(4, 0, text, -1));
    EXPECT_FALSE(read_chars(4, -1, text, 1));
    std::array<std::uint8_t, 2> buffer{};
    EXPECT_FALSE(read_bytes(4, 0, buffer, 3));
    EXPECT_EQ("...", text);

    ASSERT_TRUE(open_write(5, folder.file("w.bin")));
    // A count of 3 exceeds the two characters of "ab"; -1 is refused too.
    EXPECT_FALSE(write_bytes(5, "ab", 3));
    EXPECT_FALSE(write_bytes(5, "ab", -1));
}

TEST_F(RawFilesTest, UnitNumbersAreChecked)
{
    const std::string name = folder.file("u.bin");
    testing::write_bytes(name, "abcd");
    // len_file reports a refused unit as -1 rather than as a size.
    for (int unit : {0, -1, 101, 1000}) {
        EXPECT_FALSE(open_read(unit, name));
        EXPECT_FALSE(open_write(unit, folder.file("never.bin")));
        EXPECT_FALSE(close_file(unit));
        EXPECT_EQ(-1, len_file(unit));
        EXPECT_FALSE(write_bytes(unit, "x", 1));
        std::int32_t value = 0;
        EXPECT_FALSE(read_long(unit, 0, value));
    }
    EXPECT_TRUE(open_read(100, name));
    EXPECT_TRUE(open_read(1, name));
}

TEST_F(RawFilesTest, CloseFreesTheUnit)
{
    const std::string name = folder.file("c.bin");
    ASSERT_TRUE(open_write(9, name));
    EXPECT_TRUE(close_file(9));
    // Unit 9 maps to index 8 and holds no handle after the close.
    EXPECT_EQ(no_file_handle, raw_files().file_handles[8]);
    EXPECT_FALSE(close_file(9));  // closing twice never closes some other file
    EXPECT_FALSE(write_bytes(9, "x", 1));
    EXPECT_EQ(-1, len_file(9));
}

TEST_F(RawFilesTest, ReadingAFileOpenForWritingFails)
{
    ASSERT_TRUE(open_write(6, folder.file("w.bin")));
    ASSERT_TRUE(write_bytes(6, "abcd", 4));
    std::string text(2, '.');
    // A unit opened by open_write refuses reads, yet len_file still gives 4 for the bytes written.
    EXPECT_FALSE(read_chars(6, 0, text, 2));
    EXPECT_EQ(4, len_file(6));
}

TEST_F(RawFilesTest, ReopeningAUnitClosesItsFormerFile)
{
    const std::string first = folder.file("first.bin");
    const std::string second = folder.file("second.bin");
    ASSERT_TRUE(open_write(8, first));
    ASSERT_TRUE(write_bytes(8, "one", 3));
    // Reopening unit 8 must close first.bin so that "one" stays in it, and later writes go to
    // second.bin.
    ASSERT_TRUE(open_write(8, second));
    ASSERT_TRUE(write_bytes(8, "two", 3));
    EXPECT_TRUE(close_file(8));
    EXPECT_EQ("one", testing::read_bytes(first));
    EXPECT_EQ("two", testing::read_bytes(second));
}

TEST_F(RawFilesTest, AFailedOpenLeavesTheUnitFree)
{
    ASSERT_TRUE(open_write(10, folder.file("a.bin")));
    // The folders in this path do not exist, so the open fails, and unit 10 must then hold no
    // handle rather than a.bin's.
    EXPECT_FALSE(open_write(10, folder.file("no/such/folder/b.bin")));
    EXPECT_EQ(no_file_handle, raw_files().file_handles[9]);
    // A name made only of blanks is refused.
    EXPECT_FALSE(open_read(10, "   "));
}

} // namespace
} // namespace vantrel
