#include "views/find_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace vantrel::views {
namespace {

struct MatchCase {
    const char* text;
    const char* line;
    FindOptions options;
    std::size_t expected;
};

void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.text << " in " << ::testing::PrintToString(c.line) << (c.options.up ? " up" : "") << (c.options.match_case ? " case" : "") << (c.options.whole_word ? " words" : "");
}

class MatchingTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchingTest, OverTheWholeLine)
{
    const MatchCase& c = GetParam();
    const std::string line = c.line;
    EXPECT_EQ(matching(c.text, line, 0, line.size(), c.options), c.expected) << c.text << " in " << c.line;
}

constexpr FindOptions any_case{};
constexpr FindOptions exact_case{.match_case = true};
constexpr FindOptions words{.whole_word = true};
constexpr FindOptions words_up{.up = true, .whole_word = true};

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchingTest,
    ::testing::Values(MatchCase{"ab", "xxAB ab", any_case, 3}, MatchCase{"ab", "xxAB ab", exact_case, 6},
                      MatchCase{"ab", "ab ab", {.up = true}, 4}, MatchCase{"abc", "ab", any_case, 0},
                      // Letters beyond a-z are compared as they stand.
                      MatchCase{"\xE9t\xE9", "\xC9T\xC9 \xE9t\xE9", any_case, 5},
                      MatchCase{"ab", "x ab, y", words, 3}, MatchCase{"ab", "(ab)", words, 2},
                      MatchCase{"ab", "a_ab", words, 3}, MatchCase{"ab", "abc", words, 0},
                      MatchCase{"ab", "ab9", words, 0}, MatchCase{"ab", "[ab]", words, 0},
                      MatchCase{"[ab]", "x [ab] y", words, 3}, MatchCase{"AB", "ab", words, 1},
                      MatchCase{"-", "1 - 2", words, 3}, MatchCase{"-", "1-2", words, 0},
                      MatchCase{"ab", "ab x ab", words_up, 6},
                      // "a b" is no word of "a-b", although separators turn both into the same.
                      MatchCase{"a b", "a-b a b", words, 5}),
    vantrel::testing::PrintedCases{});

TEST(MatchingPartTest, WholeWordJudgedByTheCharactersAroundItInTheLine)
{
    const std::string line = "xab ab";
    // Searching from the second character on: "ab" there is no word, since "x" comes before it.
    EXPECT_EQ(matching("ab", line, 1, line.size(), words), 5u);
    // Upwards before the last character: "ab" at 5 does not end there, and the first is no word.
    EXPECT_EQ(matching("ab", line, 0, 5, words_up), 0u);
    // A bracket before the part still holds the word together.
    EXPECT_EQ(matching("b", "[a b]", 3, 5, words), 0u);
    // The hit must lie wholly within the part.
    EXPECT_EQ(matching("ab", "ab", 0, 1, any_case), 0u);
}

std::string numbered_lines(int count, int with_word_every)
{
    std::string file;
    for (int i = 1; i <= count; ++i)
        file += (i % with_word_every == 0 ? "line with word " : "line ") + std::to_string(i) + "\r\n";
    return file;
}

struct PassCase {
    const char* name;
    FilePosition start;
    FindOptions options;
    FindHit expected;
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class FindPassTest : public ::testing::TestWithParam<PassCase> {};

// Lines: 1 "ab cd ab", 2 "xx", 3 "ab", 4 "cd".
TEST_P(FindPassTest, FromTheStartPlace)
{
    const PassCase& c = GetParam();
    ByteLines lines("ab cd ab\r\nxx\r\nab\r\ncd\r\n");
    EXPECT_EQ(find_in_lines(lines, 4, "ab", c.start, c.options), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindPassTest,
    ::testing::Values(PassCase{"down from the middle of a line", {1, 3}, {}, {1, 7}},
                      PassCase{"down after the last on the line", {1, 7}, {}, {3, 1}},
                      PassCase{"down wraps to an earlier place on the start line", {3, 1}, {}, {1, 1}},
                      PassCase{"down from before the first line", {0, 0}, {}, {1, 1}},
                      PassCase{"up from column 1 starts with the line above", {3, 0}, {.up = true}, {1, 7}},
                      PassCase{"up on the start line before the caret", {1, 8}, {.up = true}, {1, 1}},
                      PassCase{"up wraps to the end", {1, 0}, {.up = true}, {3, 1}},
                      PassCase{"up from nothing starts at the end", {0, 0}, {.up = true}, {3, 1}}),
    vantrel::testing::NamedCases{});

TEST(FindPassTest, NotFoundAnywhere)
{
    ByteLines lines("ab\r\ncd\r\n");
    EXPECT_EQ(find_in_lines(lines, 2, "zz", {1, 0}, {}), FindHit{});
    EXPECT_EQ(find_in_lines(lines, 2, "   ", {1, 0}, {}), FindHit{}) << "a blank text finds nothing";
}

TEST(FindPassTest, BlankFirstLineIsPassedOverAsThePageDoes)
{
    ByteLines lines("\r\nab\r\n");
    EXPECT_EQ(find_in_lines(lines, 2, "ab", {0, 0}, {}), (FindHit{1, 1}));

    // Blank in the 200 characters the page shows, not beyond: the page passes over it too, and
    // a hit must name the line as the page numbers it.
    const std::string file = std::string(201, ' ') + "x\r\nzz\r\nab\r\n";
    ByteLines shown_blank(file);
    ASSERT_EQ(build_text_window(shown_blank, {1, 3, 3, false, {}}).text, "zz\r\nab\r\n");
    shown_blank.rewind();
    EXPECT_EQ(find_in_lines(shown_blank, 3, "ab", {0, 0}, {}), (FindHit{2, 1}));
}

TEST(FindPassTest, FilesBeyond32767LinesAreSearchedWhole)
{
    const std::string file = numbered_lines(70000, 69999);
    ByteLines lines(file);
    EXPECT_EQ(find_in_lines(lines, 70000, "word", {0, 0}, {}), (FindHit{69999, 11}));
    lines.rewind();
    EXPECT_EQ(find_in_lines(lines, 70000, "70000", {0, 0}, {.up = true}), (FindHit{70000, 6}));
}

TEST(FindPassTest, LinesAreSearchedUpTo2000Characters)
{
    const std::string file = std::string(1990, 'x') + " ab" + std::string(20, 'y') + " cd\r\n";
    ByteLines lines(file);
    EXPECT_EQ(find_in_lines(lines, 1, "ab", {0, 0}, {}), (FindHit{1, 1992}));
    lines.rewind();
    EXPECT_EQ(find_in_lines(lines, 1, "cd", {0, 0}, {}), FindHit{});
}

} // namespace
} // namespace vantrel::views
