/*
 * Checks the helpers that pack 16-bit words and colour bytes into integers, that turn filter bars
 * into NULs, and that copy text up to a NUL.
 */
#include "common/word_packing.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace vantrel {
namespace {

TEST(WordPacking, SplitsAndJoinsWords)
{
    // The first argument is the low word: 1 + 2 × 65536 = 131073.
    EXPECT_EQ(makelong(1, 2), 131073);
    // Only the low 16 bits of each word count, so 65537 becomes 1.
    EXPECT_EQ(makelong(65537, 0), 1);
    EXPECT_EQ(makelong(-1, -1), -1);
    EXPECT_EQ(hiword(-1), 65535);
    EXPECT_EQ(loword(-1), 65535);
    EXPECT_EQ(hiword(131073), 2);
    EXPECT_EQ(loword(131073), 1);
    // The words come back unsigned, so the high word of INT_MIN is 32768 rather than negative.
    EXPECT_EQ(hiword(INT_MIN), 32768);
}

TEST(WordPacking, ColourTakesTheLowByteOfEachPart)
{
    // Red goes in the low byte and blue in the third byte, so 255 × 65536 = 16711680.
    EXPECT_EQ(rgb(255, 0, 0), 255);
    EXPECT_EQ(rgb(0, 0, 255), 16711680);
    EXPECT_EQ(rgb(0, 255, 0), 65280);
    EXPECT_EQ(rgb(256 + 1, 0, 0), 1);
    // -1 keeps its low byte of 255 in each part, which gives 16777215.
    EXPECT_EQ(rgb(-1, -1, -1), 16777215);
}

TEST(WordPacking, LogicalToInt)
{
    EXPECT_EQ(logical_to_int(true), 1);
    EXPECT_EQ(logical_to_int(false), 0);
}

TEST(WordPacking, FilterBarsBecomeNulsOnlyBeforeTheFirstNul)
{
    std::string filter("Simulation file (*.sim)|*.sim|All files|*.*||");
    filter.push_back('\0');
    filter += "a|b";
    // Only the bars before the first NUL become NULs, so the "a|b" after it is kept.
    filter_to_nuls(filter);
    const std::string expected = std::string("Simulation file (*.sim)\0*.sim\0All files\0*.*\0\0\0a|b", 49);
    EXPECT_EQ(filter, expected);
}

TEST(WordPacking, CopyCstringStopsAtTheNulAndKeepsIt)
{
    std::string destination = "old contents";
    // The result holds the text up to and including the first NUL, and the old contents are gone.
    EXPECT_EQ(copy_cstring(destination, std::string_view("abc\0def", 7)), std::string("abc\0", 4));
    EXPECT_EQ(copy_cstring(destination, "xy"), std::string("xy\0", 3));
}

} // namespace
} // namespace vantrel
