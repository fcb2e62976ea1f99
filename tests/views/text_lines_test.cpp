#include "views/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/file_units.h"
#include "support/case_names.h"
#include "support/test_files.h"

namespace vantrel::views {
namespace {

TextWindow window_of(std::string_view bytes, WindowRequest request)
{
    ByteLines lines(bytes);
    return build_text_window(lines, request);
}

std::vector<std::int32_t> file_lines_of(const TextWindow& window)
{
    std::vector<std::int32_t> numbers;
    for (const WindowLine& line : window.lines)
        numbers.push_back(line.file_line);
    return numbers;
}

TEST(ByteLinesTest, ReadsLfAndCrLfAndALastLineWithoutEnd)
{
    ByteLines lines("one\r\ntwo\n\nlast");
    std::vector<std::string> read;
    std::string record;
    while (lines.next_record(record) == 0)
        read.push_back(record);
    EXPECT_EQ(read, (std::vector<std::string>{"one", "two", "", "last"}));
    EXPECT_EQ(lines.next_record(record), -1);
    lines.rewind();
    EXPECT_EQ(lines.next_record(record), 0);
    EXPECT_EQ(record, "one");
}

std::vector<std::string> records_of(LineSource& lines)
{
    std::vector<std::string> read;
    std::string record;
    int status = 0;
    while ((status = lines.next_record(record)) == 0)
        read.push_back(record);
    EXPECT_EQ(-1, status);
    return read;
}

struct LineEndCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> records;
    std::size_t kept = std::string::npos;   // the bytes of a record the reader keeps
};

void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

class OneReaderOfLinesTest : public ::testing::TestWithParam<LineEndCase> {};

// The text page and Find read a file through a file unit; the same bytes in memory must give
// the same records, or what is checked in memory is not what the program reads.
TEST_P(OneReaderOfLinesTest, AFileUnitAndBytesInMemoryGiveTheSameRecords)
{
    const LineEndCase& c = GetParam();
    ByteLines bytes(c.bytes, c.kept);
    EXPECT_EQ(c.records, records_of(bytes)) << "in memory";

    testing::TempFolder folder;
    const std::string file = folder.file("lines.txt");
    testing::write_bytes(file, c.bytes);
    OpenMode mode;
    mode.status = OpenStatus::old;
    mode.read_only = true;
    ASSERT_EQ(0, open_unit(unit::read_files, file, mode));
    UnitLines unit_lines(unit::read_files, c.kept);
    EXPECT_EQ(c.records, records_of(unit_lines)) << "through a file unit";
    close_unit(unit::read_files);
}

// A file larger than the record file's first read (a quarter megabyte) splits its CR LF across
// two reads of the disk.
std::string crlf_across_reads()
{
    std::string bytes(256 * 1024 - 1, 'a');
    return bytes + "\r\nb\r";
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, OneReaderOfLinesTest,
    ::testing::Values(LineEndCase{"Empty", "", {}},
                      LineEndCase{"LastLineWithoutEnd", "x", {"x"}},
                      LineEndCase{"Lf", "x\n", {"x"}},
                      LineEndCase{"CrLf", "x\r\n", {"x"}},
                      LineEndCase{"LoneCrAtTheEnd", "x\r\n\r", {"x", "\r"}},
                      LineEndCase{"OnlyACr", "\r", {"\r"}},
                      LineEndCase{"CrInsideALine", "a\rb\r\n", {"a\rb"}},
                      LineEndCase{"TwoCrsBeforeLf", "x\r\r\n", {"x\r"}},
                      LineEndCase{"LfCrLf", "x\n\r\n", {"x", ""}},
                      LineEndCase{"EmptyLines", "\n\r\n\n", {"", "", ""}},
                      LineEndCase{"CrAfterLastLf", "a\nb\r", {"a", "b\r"}},
                      LineEndCase{"CrLfAcrossTwoReads", crlf_across_reads(),
                                  {std::string(256 * 1024 - 1, 'a'), "b\r"}},
                      LineEndCase{"KeptBytes", "abcdef\r\ngh\nijkl", {"abc", "gh", "ijk"}, 3},
                      LineEndCase{"CrLfJustAfterTheKeptBytes", "abc\r\n", {"abc"}, 3},
                      LineEndCase{"CrOfTheLineEndWithinTheKeptBytes", "ab\r\n", {"ab"}, 3},
                      LineEndCase{"CrInsideTheLineWithinTheKeptBytes", "ab\rc\n", {"ab\r"}, 3},
                      LineEndCase{"LongLineAcrossTwoReadsKept", crlf_across_reads(), {"aa", "b\r"}, 2}),
    vantrel::testing::NamedCases{});

TEST(SurveyLinesTest, CountsLinesLongestAndSpectrumBlocks)
{
    // A title, 103 count lines and the closing empty line, then a second block.
    std::string file = "Title 1\r\n";
    for (int i = 0; i < 103; ++i)
        file += "       1       2\r\n";
    file += "\r\nTitle 2\r\n       3\r\n\r\n";
    ByteLines lines(file);
    const LineSurvey spectra = survey_lines(lines, true);
    EXPECT_EQ(spectra.nlines, 108);
    EXPECT_EQ(spectra.nlines_spectrum, 105);
    EXPECT_EQ(spectra.spectrum_blocks, 2);
    EXPECT_EQ(spectra.longest, 16u);

    lines.rewind();
    const LineSurvey report = survey_lines(lines, false);
    EXPECT_EQ(report.nlines, 108);
    EXPECT_EQ(report.nlines_spectrum, 0);
    EXPECT_EQ(report.spectrum_blocks, 0);
}

TEST(SurveyLinesTest, SpectrumBlocksStopAtOneHundred)
{
    std::string file;
    for (int k = 1; k <= 130; ++k)
        file += "Title\r\n       5\r\n\r\n";
    ByteLines lines(file);
    const LineSurvey survey = survey_lines(lines, true);
    EXPECT_EQ(survey.nlines, 390);
    EXPECT_EQ(survey.spectrum_blocks, 100);
}

TEST(NumberPrefixTest, FourColumnsUpTo9999ThenItsOwnDigits)
{
    EXPECT_EQ(number_prefix(7), "   7 ");
    EXPECT_EQ(number_prefix(9999), "9999 ");
    EXPECT_EQ(number_prefix(12345), "12345 ");
}

TEST(TextWindowTest, HeadingNumbersAndTrailingBlanks)
{
    const TextWindow window = window_of("alpha   \r\nbeta\r\ngamma\r\n", {1, 10, 3, true, "Report:  x.out   "});
    EXPECT_EQ(window.text, "Report:  x.out\r\n   1 alpha\r\n   2 beta\r\n   3 gamma\r\n");
    EXPECT_EQ(window.iline_top, 1);
    EXPECT_EQ(file_lines_of(window), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST(TextWindowTest, StartsAtTheFirstLineAskedForAndStopsAfterTheLast)
{
    std::string file;
    for (int i = 1; i <= 50; ++i)
        file += "line " + std::to_string(i) + "\r\n";
    const TextWindow window = window_of(file, {10, 12, 50, false, "Heading"});
    EXPECT_EQ(window.text, "line 10\r\nline 11\r\nline 12\r\n");
    EXPECT_EQ(window.iline_top, 10);
}

TEST(TextWindowTest, FormFeedLineGivesRuleEmptyLineAndTheRest)
{
    const TextWindow window = window_of("abc\r\n\fnext page  \r\n", {1, 10, 2, true, ""});
    EXPECT_EQ(window.text, "   1 abc\r\n" + std::string(72, '_') + "\r\n\r\n   2 next page\r\n");
    EXPECT_EQ(file_lines_of(window), (std::vector<std::int32_t>{1, 0, 0, 2}));
    EXPECT_EQ(window.lines[3].skipped, 1u);
}

TEST(TextWindowTest, EmptyFileAndBlankFirstLine)
{
    EXPECT_EQ(window_of("", {1, 10, 1, false, "Vantrel logfile"}).text, "Vantrel logfile\r\nThe file is empty\r\n");
    // The blank first line is not shown: the file's second line is line 1.
    EXPECT_EQ(window_of("   \r\nsecond\r\nthird\r\n", {1, 10, 3, true, ""}).text, "   1 second\r\n   2 third\r\n");
}

TEST(TextWindowTest, LinesShowTheirFirst200Characters)
{
    const std::string long_line(250, 'x');
    const TextWindow window = window_of(long_line + "\r\n", {1, 10, 1, false, ""});
    EXPECT_EQ(window.text, std::string(200, 'x') + "\r\n");
    EXPECT_EQ(window.lines[0].shown, 200u);
}

TEST(TextWindowTest, CrInsideALineShowsAsABlank)
{
    EXPECT_EQ(window_of("a\rb\n", {1, 10, 1, false, ""}).text, "a b\r\n");
}

TEST(TextWindowTest, CutAtItsCapacity)
{
    std::string file;
    for (int i = 0; i < 400; ++i)
        file += std::string(199, 'a' + i % 26) + "\r\n";
    const TextWindow window = window_of(file, {1, 400, 400, false, ""});
    EXPECT_EQ(window.text.size(), text_window_capacity);
    const WindowLine& last = window.lines.back();
    EXPECT_EQ(last.file_line, 319);   // 318 lines of 201 bytes, then the piece that crosses the end
    EXPECT_EQ(last.start + last.shown, text_window_capacity);
    EXPECT_EQ(window_range_of(window.lines, 319, 1, static_cast<std::int32_t>(last.shown) + 1), std::nullopt);
}

// Positions in a window with a heading, numbers and a form feed: every window line maps to its
// own file line, whatever comes before it.
class WindowPositionTest : public ::testing::Test {
protected:
    const TextWindow window = window_of("first ab\r\n\fsecond ab\r\nthird\r\n", {1, 10, 3, true, "Heading"});
    std::size_t start_of(std::size_t index) const { return window.lines[index].start; }
};

TEST_F(WindowPositionTest, FilePositionOfWindowPositions)
{
    struct Case {
        std::size_t position;
        FilePosition expected;
    };
    const std::vector<Case> cases{
        {start_of(0) + 3, {1, 0}},          // in the heading: the start of line 1
        {start_of(1) + 2, {1, 0}},          // in the number column: the start of the line
        {start_of(1) + 5 + 3, {1, 3}},
        {start_of(1) + 5 + 8, {1, 8}},      // the end of the line
        {start_of(2) + 10, {2, 0}},         // on the rule
        {start_of(4) + 5, {2, 1}},          // the form feed lies before the text shown
        {start_of(4) + 5 + 7, {2, 8}},
        {window.text.size(), {4, 0}},       // past the last line
    };
    for (const Case& c : cases)
        EXPECT_EQ(file_position_at(window.lines, c.position), c.expected) << c.position;
}

TEST_F(WindowPositionTest, RangeOfAHitLandsOnItsOwnLine)
{
    EXPECT_EQ(window_range_of(window.lines, 1, 7, 2), (WindowRange{start_of(1) + 11, start_of(1) + 13}));
    // "ab" of line 2 at column 9 of the file line, which starts with the form feed.
    const auto second = window_range_of(window.lines, 2, 9, 2);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(window.text.substr(second->start, 2), "ab");
    EXPECT_EQ(window_range_of(window.lines, 1, 8, 2), std::nullopt) << "beyond the line's end";
    EXPECT_EQ(window_range_of(window.lines, 2, 1, 1), std::nullopt) << "the form feed is not shown";
    EXPECT_EQ(window_range_of(window.lines, 9, 1, 1), std::nullopt) << "not in the window";
}

} // namespace
} // namespace vantrel::views
