// Reading spectrum files of other layouts: header records, free-form counts, decimals with
// their converted file, trailers, short and bad spectra, empty files.
#include "simulation/load_spectrum_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <locale>

#include "common/fixed_text.h"
#include "common/record_file.h"
#include "simulation/load_spectrum_file_convert.h"
#include "simulation/loaded_spectra.h"
#include "spectrum_file_fixture.h"
#include "support/case_names.h"

namespace vantrel::testing {
namespace {

// Lines joined into file bytes, each ending in CR LF.
std::string crlf_lines(const std::vector<std::string>& lines)
{
    // Each line, the last included, gets CR LF, so {"a", ""} becomes "a\r\n\r\n" and an empty list
    // gives an empty string; the tests build files this way to look like the files the loader
    // reads.
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The counts written per record with the printf format, `per_line` to a record.
std::vector<std::string> count_lines(const std::vector<double>& counts, const char* format, int per_line,
                                     const char* separator = "")
{
    // Each count is formatted on its own through snprintf into a 64-byte field, and the separator
    // goes only between fields of one record, never at a record's end. For example, eight values
    // at three to a record with "," give "1,2,3", "4,5,6" and "7,8".
    std::vector<std::string> lines;
    std::string line;
    int on_line = 0;
    for (const double count : counts) {
        char field[64];
        std::snprintf(field, sizeof field, format, count);
        if (on_line > 0)
            line += separator;
        line += field;
        // Once a record holds `per_line` fields it is stored and a fresh one begins, so full
        // records never carry a trailing separator.
        if (++on_line == per_line) {
            lines.push_back(line);
            line.clear();
            on_line = 0;
        }
    }
    // Any partial record is kept as a short last line. The loader's tests depend on that short
    // line to find where a spectrum's counts end.
    if (on_line > 0)
        lines.push_back(line);
    return lines;
}

// Channel i, counted from 1, holds i + offset, so ramp_values(3, 100) gives 101, 102 and 103. A
// fractional offset such as 0.75 makes every value carry decimals.
std::vector<double> ramp_values(int channels, double offset = 0.0)
{
    std::vector<double> values;
    for (int i = 1; i <= channels; ++i)
        values.push_back(i + offset);
    return values;
}

void append(std::vector<std::string>& lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
}

class LayoutFileTest : public SpectrumFileTest {
protected:
    // Writes the lines into the fixture's folder with CR LF ends and returns the full path, ready
    // to be passed to load.
    std::string write(const char* name, const std::vector<std::string>& lines)
    {
        const std::string path = folder_.file(name);
        write_bytes(path, crlf_lines(lines));
        return path;
    }
};

TEST_F(LayoutFileTest, SkipsAHeaderRecordBeforeEachSpectrumsCounts)
{
    std::vector<std::string> lines;
    // Each spectrum is a title, then a record holding only "      25" that looks like a count,
    // then 25 counts eight columns wide and ten to a record (10, 10, 5), then a blank line.
    for (int k = 1; k <= 2; ++k) {
        lines.push_back(generator_title(k));
        lines.push_back("      25");
        append(lines, count_lines(ramp_values(25, k * 100), "%8.0f", 10));
        lines.push_back("");
    }
    load(write("header.dat", lines));
    // The slash at the front of the expected layout skips the one header record before the counts
    // are read ten to a record.
    EXPECT_EQ("(/,(10i8))", data_layout_);
    ASSERT_EQ(25, loaded_spectra().loaded_nchan);
    ASSERT_EQ(2, loaded_spectra().loaded_nspec);
    EXPECT_EQ(ramp(25, 100), stored(1));
    EXPECT_EQ(ramp(25, 200), stored(2));
}

TEST_F(LayoutFileTest, AHeaderRecordMayBeText)
{
    // The first text line is the title and the second is passed over as a header record, so the
    // layout is the same as when the header holds a number.
    std::vector<std::string> lines{"Sample A", "Measured at 20 K"};
    append(lines, count_lines(ramp_values(30), "%8.0f", 10));
    load(write("textheader.dat", lines));
    EXPECT_EQ("(/,(10i8))", data_layout_);
    EXPECT_EQ(30, loaded_spectra().loaded_nchan);
    EXPECT_EQ(ramp(30), stored(1));
}

TEST_F(LayoutFileTest, ReadsCommaSeparatedCountsFreeForm)
{
    std::vector<std::string> lines;
    for (int k = 1; k <= 2; ++k) {
        lines.push_back(generator_title(k));
        // With "%.0f" and ", ", the 11 counts come out as four lines of three, three, three and
        // two, with values that vary in width. Only the free-form layout "*" reads them.
        append(lines, count_lines(ramp_values(11, k * 10), "%.0f", 3, ", "));
        lines.push_back("");
    }
    load(write("commas.dat", lines));
    EXPECT_EQ("*", data_layout_);
    ASSERT_EQ(11, loaded_spectra().loaded_nchan);
    ASSERT_EQ(2, loaded_spectra().loaded_nspec);
    EXPECT_EQ(ramp(11, 10), stored(1));
    EXPECT_EQ(ramp(11, 20), stored(2));
    // Reading free-form counts must not raise any message at all.
    EXPECT_TRUE(messages_.texts().empty());
}

// A short last line of free-form counts ends the data; it is no title of a further spectrum.
TEST_F(LayoutFileTest, AShortLastFreeFormLineIsTheEndOfTheCounts)
{
    const std::vector<std::string> counts = count_lines(ramp_values(8), "%.0f", 3, ",");
    // The same counts are tried once with a blank line before the second title and once without
    // it; in the second case the title directly follows the short line "7,8".
    for (const bool separated : {false, true}) {
        std::vector<std::string> lines{generator_title(1)};
        append(lines, counts);
        if (separated)
            lines.push_back("");
        lines.push_back(generator_title(2));
        append(lines, counts);
        load(write("short.dat", lines));
        EXPECT_EQ(8, loaded_spectra().loaded_nchan) << separated;
        EXPECT_EQ(2, loaded_spectra().loaded_nspec) << separated;
        // Titles are compared padded with blanks to 100 characters, the width in which the store
        // keeps them.
        EXPECT_EQ(padded(generator_title(2), 100), loaded_spectra().title(2));
        EXPECT_EQ(ramp(8), stored(2));
        EXPECT_TRUE(messages_.texts().empty()) << separated;
    }
}

TEST_F(LayoutFileTest, AFreeFormSpectrumOfTwoLinesEndsInItsSecond)
{
    // The first spectrum holds 3 + 2 = 5 counts; the second, "6,7,8" and "9,10", must end at its
    // own short second line and hold the counts 6 to 10.
    load(write("two.dat", {"counts", "1,2,3", "4,5", "", "more", "6,7,8", "9,10"}));
    EXPECT_EQ(5, loaded_spectra().loaded_nchan);
    ASSERT_EQ(2, loaded_spectra().loaded_nspec);
    EXPECT_EQ(ramp(5, 5), stored(2));
}

TEST_F(LayoutFileTest, ReadsTabSeparatedCountsWithBlanks)
{
    // Tabs mixed with blanks still split fields: 3 + 3 + 2 gives 8 channels.
    load(write("tabs.dat", {"tab separated", "1\t 2\t3", "4 \t5\t6", "7\t8"}));
    EXPECT_EQ(8, loaded_spectra().loaded_nchan);
    EXPECT_EQ(ramp(8), stored(1));
}

class DecimalFileTest : public LayoutFileTest {
protected:
    // The question before the converted file is written.
    std::string conversion_question(const std::string& path, const std::string& converted) const
    {
        // CR separates the lines of a message text. The question names both the file as read and
        // the file that would be written.
        return "The counts in the spectrum file \"" + path + "\" carry decimals.\rShall I write them as whole counts "
               "into\r" + converted + "?";
    }
};

TEST_F(DecimalFileTest, WritesTheConvertedFileAndSwitchesTheNameToIt)
{
    std::vector<std::string> lines;
    for (int k = 1; k <= 2; ++k) {
        lines.push_back(generator_title(k));
        // "%8.2f" writes counts such as "  101.75" into eight columns, ten to a record.
        append(lines, count_lines(ramp_values(25, k * 100 + 0.75), "%8.2f", 10));
        lines.push_back("");
    }
    const std::string path = write("run.txt", lines);
    const std::string converted = folder_.file("run_converted.dat");

    // load returns the name the spectra end up under, here the converted file.
    EXPECT_EQ(converted, load(path));
    EXPECT_EQ(25, loaded_spectra().loaded_nchan);
    ASSERT_EQ(2, loaded_spectra().loaded_nspec);
    // The store keeps 101.75 as read, while the converted file holds the truncated value 101.
    EXPECT_FLOAT_EQ(101.75f, loaded_spectra().counts(1)[0]);  // the store keeps the decimals
    EXPECT_EQ(padded(converted, 260), loaded_spectra().loaded_spectrum_file);
    EXPECT_EQ(std::vector<std::string>{conversion_question(path, converted)}, messages_.texts());

    // Whole counts in the layout of the short last line, five to a record.
    std::vector<std::string> expected;
    for (int k = 1; k <= 2; ++k) {
        expected.push_back(padded(generator_title(k), 100));
        append(expected, count_lines(ramp_values(25, k * 100), "%8.0f", 5));
        expected.push_back("");
    }
    EXPECT_EQ(crlf_lines(expected), read_bytes(converted));

    // The converted file holds whole counts: loading it again converts nothing further.
    const auto written = std::filesystem::last_write_time(converted);
    EXPECT_EQ(converted, load(converted));
    EXPECT_EQ(2, loaded_spectra().loaded_nspec);
    EXPECT_EQ(ramp(25, 100), stored(1));
    EXPECT_EQ(written, std::filesystem::last_write_time(converted));
    // Loading the converted file must not produce a name with the suffix added twice.
    EXPECT_FALSE(std::filesystem::exists(folder_.file("run_converted_converted.dat")));
}

// No to the question: nothing is written, and the counts stay loaded as read under the file's
// own name.
TEST_F(DecimalFileTest, NoToTheQuestionWritesNothingAndKeepsTheDecimals)
{
    // Both modes are run. The expected messages show the decimals question asked in quiet mode as
    // well.
    for (const bool quiet : {false, true}) {
        messages_.clear();
        reset_loaded_spectra();
        const std::string path = write("run.txt", {"title", "    1.50    2.75    3.25", "    4.50    5.75    6.25", ""});
        // Answers 7 to the next question; the expectations below treat that answer as no.
        messages_.answer(7);
        EXPECT_EQ(path, load(path, quiet));
        EXPECT_EQ(std::vector<std::string>{conversion_question(path, folder_.file("run_converted.dat"))},
                  messages_.texts());
        EXPECT_FALSE(std::filesystem::exists(folder_.file("run_converted.dat")));
        EXPECT_EQ(6, loaded_spectra().loaded_nchan);
        ASSERT_EQ(1, loaded_spectra().loaded_nspec);
        // Index 1 is the second count, still holding its decimals.
        EXPECT_FLOAT_EQ(2.75f, loaded_spectra().counts(1)[1]);
        EXPECT_EQ(padded(path, 260), loaded_spectra().loaded_spectrum_file);
    }
}

// A user's locale with a decimal comma, for the length of one test.
class DecimalCommaLocale {
public:
    // std::locale::global returns the global locale it replaces, and that old locale is kept here
    // so the destructor can put it back. The new locale is classic except that its decimal point
    // is a comma.
    DecimalCommaLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new Comma)))
    {
        // setlocale makes no change where the named locale is missing, and the test then runs with
        // only the C++ locale switched.
        std::setlocale(LC_ALL, "de_DE.UTF-8");  // only where the system has it
    }
    ~DecimalCommaLocale()
    {
        // The C locale is set back to "C" rather than to whatever was in use before, and then the
        // previous C++ global locale is restored.
        std::setlocale(LC_ALL, "C");
        std::locale::global(previous_);
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

private:
    // The facet is created with the default reference count of zero, so the locale that holds it
    // deletes it.
    class Comma final : public std::numpunct<char> {
    protected:
        char do_decimal_point() const override { return ','; }
    };
    std::locale previous_;
};

TEST_F(DecimalFileTest, TheUsersDecimalCommaChangesNothing)
{
    const DecimalCommaLocale locale;
    // Under the comma locale "1.50" must still read as one and a half. Read with a decimal comma,
    // the text would split differently.
    const std::string path = write("locale.dat", {"title", "    1.50    2.75    3.25", "    4.50    5.75    6.25", ""});
    EXPECT_EQ(folder_.file("locale_converted.dat"), load(path));
    EXPECT_EQ(6, loaded_spectra().loaded_nchan);
    EXPECT_FLOAT_EQ(2.75f, loaded_spectra().counts(1)[1]);
    // Each count is written ten columns wide, one to a record, and the file ends with a blank
    // line: 2.75 becomes 2 and 3.25 becomes 3.
    EXPECT_EQ(crlf_lines({padded("title", 100), "         1", "         2", "         3", "         4", "         5",
                          "         6", ""}),
              read_bytes(folder_.file("locale_converted.dat")));
}

TEST_F(DecimalFileTest, CountsEndingInASeparatorAreConvertedOneToARecord)
{
    // Every data line holds a single decimal count, so the converted file keeps them one to a
    // record, ten columns wide.
    const std::string path = write("single.dat", {"title", "  1.5", "  2.5", "  3.9", ""});
    EXPECT_EQ(folder_.file("single_converted.dat"), load(path));
    EXPECT_EQ(3, loaded_spectra().loaded_nchan);
    EXPECT_EQ(crlf_lines({padded("title", 100), "         1", "         2", "         3", ""}),
              read_bytes(folder_.file("single_converted.dat")));
}

TEST_F(DecimalFileTest, FreeFormDecimalsAreConvertedTenToARecord)
{
    // Twelve free-form counts in lines of three. The "-7.5" checks that truncation goes toward
    // zero.
    const std::string path = write("free.csv", {"title", "1.5, 2.5, 3.5", "4.5, 5.5, 6.5", "-7.5, 8.5, 9.5", "10.5, 11.5, 12.5"});
    EXPECT_EQ(folder_.file("free_converted.dat"), load(path));
    // The output is ten to a record in eight columns, 10 + 2 for twelve counts. A blank line is
    // added after the counts even though the input has none.
    EXPECT_EQ(crlf_lines({padded("title", 100), "       1       2       3       4       5       6      -7       8       9      10",
                          "      11      12", ""}),
              read_bytes(folder_.file("free_converted.dat")));
}

// Spectra of one data line: the blank line after it has no decimals, the data line has.
TEST_F(DecimalFileTest, SpectraOfOneDecimalLineAreConverted)
{
    const std::string path =
        write("oneline.dat", {"first", "     1.5     2.5     3.5", "", "second", "     4.5     5.5     6.5", ""});
    EXPECT_EQ(folder_.file("oneline_converted.dat"), load(path));
    EXPECT_EQ(3, loaded_spectra().loaded_nchan);
    ASSERT_EQ(2, loaded_spectra().loaded_nspec);
    EXPECT_FLOAT_EQ(5.5f, loaded_spectra().counts(2)[1]);
    EXPECT_EQ(crlf_lines({padded("first", 100), "         1", "         2", "         3", "", padded("second", 100),
                          "         4", "         5", "         6", ""}),
              read_bytes(folder_.file("oneline_converted.dat")));
}

TEST_F(DecimalFileTest, FreeFormDecimalsOfMoreThanEightDigitsGetWiderColumns)
{
    // 123456789.5 is stored in single precision as 123456792. That needs nine digits, so every
    // column widens to ten and all six counts go on one record.
    const std::string path = write("wide.csv", {"title", "1.5, 123456789.5, 3.5", "4.5, 5.5, 6.5"});
    EXPECT_EQ(folder_.file("wide_converted.dat"), load(path));
    EXPECT_EQ(crlf_lines({padded("title", 100), "         1 123456792         3         4         5         6", ""}),
              read_bytes(folder_.file("wide_converted.dat")));
    // Only the question is shown; widening the columns raises no message of its own.
    EXPECT_EQ(std::vector<std::string>{conversion_question(path, folder_.file("wide_converted.dat"))},
              messages_.texts());
}

TEST_F(DecimalFileTest, CountsBeyondThe32BitRangeAreClampedInTheConvertedFile)
{
    // 3000000000.5 is past the 32-bit range and becomes 2147483647, -12.5 becomes -12, and 7.25
    // becomes 7.
    const std::string path = write("big.dat", {"title", "  3000000000.5", "        -12.5", "         7.25", ""});
    load(path);
    EXPECT_EQ(crlf_lines({padded("title", 100), "2147483647", "       -12", "         7", ""}),
              read_bytes(folder_.file("big_converted.dat")));
}

TEST(WholeCountTest, TruncatesTowardZeroAndClamps)
{
    // Truncation goes toward zero for both signs, so 2.99 gives 2 and -2.99 gives -2.
    EXPECT_EQ(2, whole_count(2.99f));
    EXPECT_EQ(-2, whole_count(-2.99f));
    EXPECT_EQ(2147483647, whole_count(3e9f));
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int.
    EXPECT_EQ(-2147483647 - 1, whole_count(-3e9f));
    // Infinity clamps to the maximum, and NaN gives 0.
    EXPECT_EQ(2147483647, whole_count(std::numeric_limits<float>::infinity()));
    EXPECT_EQ(0, whole_count(std::numeric_limits<float>::quiet_NaN()));
}

TEST(ConvertedFileNameTest, ReplacesTheExtensionOfTheLastPathElement)
{
    // Trailing blanks are dropped and only the last extension is replaced; a dot in a folder name
    // is not an extension, and a name without one just gets the suffix.
    EXPECT_EQ("/data/run_converted.dat", converted_file_name("/data/run.txt   "));
    EXPECT_EQ("/data/run.v2_converted.dat", converted_file_name("/data/run.v2.dat"));
    EXPECT_EQ("/data.d/run_converted.dat", converted_file_name("/data.d/run"));
}

// Without a separator line the next title follows the counts directly; it must not be passed
// over when the counts carry decimals.
TEST_F(DecimalFileTest, TitlesDirectlyAfterDecimalCountsAreKept)
{
    std::vector<std::string> lines;
    // With no blank lines between spectra, each title directly follows a last line of five decimal
    // counts such as "   125.5".
    for (int k = 1; k <= 3; ++k) {
        lines.push_back(generator_title(k));
        append(lines, count_lines(ramp_values(25, k * 100 + 0.5), "%8.1f", 10));
    }
    const std::string path = write("packed.dat", lines);
    load(path);
    ASSERT_EQ(3, loaded_spectra().loaded_nspec);
    EXPECT_EQ(25, loaded_spectra().loaded_nchan);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(padded(generator_title(k), 100), loaded_spectra().title(k));
        // Index 24 is the 25th count, k*100 + 25.5. Losing a title would shift these values.
        EXPECT_FLOAT_EQ(k * 100 + 25.5f, loaded_spectra().counts(k)[24]);
    }
    EXPECT_EQ(std::vector<std::string>{conversion_question(path, folder_.file("packed_converted.dat"))},
              messages_.texts());
}

TEST_F(DecimalFileTest, AConvertedFileThatCannotBeWrittenKeepsTheSpectraUnderTheirFile)
{
    const std::string path = write("run.dat", {"title", "  1.5", "  2.5", ""});
    const std::string converted = folder_.file("run_converted.dat");
    // A directory at the converted name makes writing that file fail with EISDIR.
    std::filesystem::create_directory(converted);

    EXPECT_EQ(path, load(path));
    EXPECT_EQ(2, loaded_spectra().loaded_nchan);
    EXPECT_EQ(1, loaded_spectra().loaded_nspec);
    EXPECT_EQ(padded(path, 260), loaded_spectra().loaded_spectrum_file);
    // The answer is yes by default, so the question comes first and the write error follows it,
    // the reason text coming from ios_reason.
    EXPECT_EQ((std::vector<std::string>{conversion_question(path, converted),
                                        "Error converting input spectrum as: " + converted + "\r" + ios_reason(EISDIR)}),
              messages_.texts());
    // No file with a ".tmp" suffix may be left behind after the failed write.
    EXPECT_FALSE(std::filesystem::exists(converted + ".tmp"));

    messages_.clear();
    reset_loaded_spectra();
    // In quiet mode the same failure leaves nothing loaded, and the stored name goes back to 260
    // blanks.
    EXPECT_EQ(path, load(path, true));
    EXPECT_EQ(0, loaded_spectra().loaded_nchan);
    EXPECT_EQ(0, loaded_spectra().loaded_nspec);
    EXPECT_EQ(std::string(260, ' '), loaded_spectra().loaded_spectrum_file);
    EXPECT_EQ(std::vector<std::string>{conversion_question(path, converted)}, messages_.texts());
}

TEST_F(LayoutFileTest, PassesOverANumberTrailerAfterEachSpectrum)
{
    std::vector<std::string> lines;
    for (int k = 1; k <= 3; ++k) {
        lines.push_back(generator_title(k));
        // 1024 counts ten to a record make 103 lines, the last holding four, and after them comes
        // a line of a single number.
        append(lines, count_lines(ramp_values(1024, k), "%8.0f", 10));
        lines.push_back("  525312");
        // Spectrum 2's trailer has no blank line after it, so title 3 follows the trailer directly
        // and must still be taken as a title.
        if (k != 2)
            lines.push_back("");
    }
    load(write("trailer.dat", lines));
    EXPECT_EQ(1024, loaded_spectra().loaded_nchan);
    ASSERT_EQ(3, loaded_spectra().loaded_nspec);
    EXPECT_EQ(ramp(1024, 3), stored(3));
    EXPECT_EQ(padded(generator_title(3), 100), loaded_spectra().title(3));
    EXPECT_TRUE(messages_.texts().empty());
}

TEST_F(LayoutFileTest, ATrailerHoldingALetterIsTheNextTitleLine)
{
    std::vector<std::string> lines{generator_title(1)};
    // Twenty-four counts make lines of 10, 10 and 4. "Sum" holds a letter, so it is read as the
    // title of a second spectrum that has no counts.
    append(lines, count_lines(ramp_values(24), "%8.0f", 10));
    lines.push_back("Sum");
    load(write("sum.dat", lines));
    ASSERT_EQ(2, loaded_spectra().loaded_nspec);
    EXPECT_EQ(padded("Sum", 100), loaded_spectra().title(2));
    // The spectrum without counts is padded to the first spectrum's 24 channels, all zero, and the
    // message reports 0 channels.
    EXPECT_EQ(Counts(24, 0), stored(2));
    EXPECT_EQ(std::vector<std::string>{"The last spectrum in the file is shorter (0 channels)\r"
                                       "than the first (24 channels) - it will be padded by 0'es)"},
              messages_.texts());
}

TEST_F(LayoutFileTest, ALastSpectrumCutShortIsPaddedWithZeros)
{
    std::vector<std::string> lines;
    for (int k = 1; k <= 2; ++k) {
        lines.push_back(generator_title(k));
        append(lines, count_lines(ramp_values(1024), "%8.0f", 10));
        lines.push_back("");
    }
    lines.push_back(generator_title(3));
    // The third spectrum ends after 30 counts, so channels 31 to 1024 are filled with zeros.
    append(lines, count_lines(ramp_values(30), "%8.0f", 10));
    load(write("cut.dat", lines));

    ASSERT_EQ(3, loaded_spectra().loaded_nspec);
    Counts expected = ramp(30);
    expected.resize(1024, 0);
    EXPECT_EQ(expected, stored(3));
    EXPECT_EQ(std::vector<std::string>{"The last spectrum in the file is shorter (30 channels)\r"
                                       "than the first (1024 channels) - it will be padded by 0'es)"},
              messages_.texts());
}

// Spectrum 2 has 10 channels where the first has 30: its counts run into the next title line.
class RepairTest : public LayoutFileTest {
protected:
    std::string write_file(const char* format = "%8.0f")
    {
        std::vector<std::string> lines;
        // Spectrum 2's ten counts fill one line, then a blank line follows. The reader, expecting
        // 30 counts, reaches title 3, which the question quotes.
        const int channels[] = {30, 10, 30};
        for (int k = 1; k <= 3; ++k) {
            lines.push_back(generator_title(k));
            append(lines, count_lines(ramp_values(channels[k - 1], k * 100), format, 10));
            lines.push_back("");
        }
        return write("repair.dat", lines);
    }

    std::string question(const std::string& path) const
    {
        return "Error reading spectrum file: " + path + "\rExpecting spectrum data reading the line:\r" +
               generator_title(3) + "\r\rShall I repair the spectrum?";
    }
};

TEST_F(RepairTest, YesStoresTheSpectrumPaddedAndReadsOnFromTheTitle)
{
    const std::string path = write_file();
    // Answers 6 to the repair question; the test name calls that yes.
    messages_.answer(6);
    load(path);
    ASSERT_EQ(3, loaded_spectra().loaded_nspec);
    Counts second = ramp(10, 200);
    second.resize(30, 0);
    // The repaired spectrum keeps its 10 counts and is filled out to 30 with zeros. Spectrum 3 is
    // then read from its title as usual.
    EXPECT_EQ(second, stored(2));
    EXPECT_EQ(ramp(30, 300), stored(3));
    EXPECT_EQ(padded(generator_title(3), 100), loaded_spectra().title(3));
    EXPECT_EQ(std::vector<std::string>{question(path)}, messages_.texts());
}

TEST_F(RepairTest, NoDropsEverySpectrumAndWritesNoConvertedFile)
{
    // "%8.1f" gives the counts decimals, so a converted file would be written if loading went on.
    const std::string path = write_file("%8.1f");
    messages_.answer(7);
    EXPECT_EQ(path, load(path));
    EXPECT_EQ(0, loaded_spectra().loaded_nspec);
    // The channel count from the first spectrum remains even though no spectrum is kept; in quiet
    // mode it is 0.
    EXPECT_EQ(30, loaded_spectra().loaded_nchan);
    EXPECT_EQ(std::string(260, ' '), loaded_spectra().loaded_spectrum_file);
    EXPECT_FALSE(std::filesystem::exists(folder_.file("repair_converted.dat")));
}

TEST_F(RepairTest, QuietModeAsksNothingLoadsNothingAndSaysWhy)
{
    const std::string path = write_file("%8.1f");
    EXPECT_EQ(path, load(path, true));
    EXPECT_EQ(0, loaded_spectra().loaded_nspec);
    EXPECT_EQ(0, loaded_spectra().loaded_nchan);
    // Quiet mode turns the question into a statement and quotes the same line.
    EXPECT_EQ(std::vector<std::string>{"The spectrum file \"" + path +
                                       "\" cannot be loaded:\rExpecting spectrum data reading the line:\r" +
                                       generator_title(3)},
              messages_.texts());
    EXPECT_FALSE(std::filesystem::exists(folder_.file("repair_converted.dat")));
}

struct EmptyCase {
    const char* name;
    std::string bytes;
};

// gtest prints each case by its name.
void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

class EmptyFileTest : public SpectrumFileTest, public ::testing::WithParamInterface<EmptyCase> {};

// The spectrum capacity staying at 0 shows that no storage was set up.
TEST_P(EmptyFileTest, WarnsAndLoadsNothing)
{
    const std::string path = folder_.file("empty.dat");
    write_bytes(path, GetParam().bytes);
    EXPECT_EQ(path, load(path));
    EXPECT_EQ(0, loaded_spectra().loaded_nchan);
    EXPECT_EQ(0, loaded_spectra().loaded_nspec);
    EXPECT_EQ(0, loaded_spectra().spectrum_capacity);
    EXPECT_EQ(std::vector<std::string>{"The spectrum file \"" + path + "\" is empty"}, messages_.texts());
}

INSTANTIATE_TEST_SUITE_P(
    Files, EmptyFileTest,
    ::testing::Values(EmptyCase{"NoBytes", ""}, EmptyCase{"BlankLines", "\r\n   \r\n\r\n"},
                      EmptyCase{"OnlyATitle", "00001 Test 14:03:07.25 21-JUN-21\r\n"},
                      EmptyCase{"TitleWithoutLineEnd", "title"},
                      EmptyCase{"TitleAndOneBlankLine", "title\r\n\r\n"},
                      EmptyCase{"TitleAndTwoBlankLines", "title\r\n\r\n\r\n"},
                      EmptyCase{"TitlesAndBlankLines", "title\n\n\nnext\n\n\n"}),
    testing::NamedCases{});

// A file from which no spectrum can be read says so once, naming the line no layout reads, in
// quiet mode (the graph page's) too.
struct UnreadableCase {
    const char* what;
    std::vector<std::string> lines;
    // The message quotes this line exactly.
    const char* line;   // the line the message quotes
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.what; }

class UnreadableCountsTest : public LayoutFileTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableCountsTest, LoadNothingAndSaySoOnce)
{
    // Both modes must give the same single message and nothing loaded.
    for (const bool quiet : {false, true}) {
        messages_.clear();
        const std::string path = write("unreadable.dat", GetParam().lines);
        load(path, quiet);
        EXPECT_EQ(0, loaded_spectra().loaded_nchan);
        EXPECT_EQ(0, loaded_spectra().loaded_nspec);
        EXPECT_EQ(std::vector<std::string>{"The spectrum file \"" + path +
                                           "\" cannot be loaded:\rNo counts can be read from the line:\r" +
                                           GetParam().line},
                  messages_.texts());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableCountsTest,
    ::testing::Values(UnreadableCase{"irregular_widths", {"title", "  1  2  3", " 1   2    3", "  4  5  6"}, " 1   2    3"},
                      UnreadableCase{"text", {"A letter", "Dear reader,", "no counts here", ""}, "no counts here"},
                      UnreadableCase{"irregular_second_line", {"title", " 1   2    3", "", ""}, " 1   2    3"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.what); });

// Files that once loaded nothing and said nothing: both load what they hold.
std::string spectrum_fixture(std::string_view name)
{
    // VANTREL_TEST_DATA names the folder of stored test files, and the file's bytes are read as
    // they are.
    return read_bytes(std::filesystem::path(VANTREL_TEST_DATA) / "spectrum_files" / name);
}

// A file whose CR LF line ends went through one more conversion: CR CR LF ends a line too.
TEST_F(LayoutFileTest, CrCrLfLineEndsLoadAsCrLfDo)
{
    // The CR LF fixture is loaded first to give the reference counts and title that the CR CR LF
    // version must match.
    const std::string path = folder_.file("crlf.dat");
    write_bytes(path, spectrum_fixture("generator_3x24.dat"));
    load(path, true);
    ASSERT_EQ(3, loaded_spectra().loaded_nspec);
    std::vector<Counts> expected;
    for (int k = 1; k <= 3; ++k)
        expected.push_back(stored(k));
    const std::string title = loaded_spectra().title(2);

    const std::string doubled = folder_.file("cr_cr_lf.dat");
    write_bytes(doubled, spectrum_fixture("generator_3x24_cr_cr_lf.dat"));
    load(doubled, true);
    EXPECT_TRUE(messages_.texts().empty());
    EXPECT_EQ(24, loaded_spectra().loaded_nchan);
    ASSERT_EQ(3, loaded_spectra().loaded_nspec);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(expected[static_cast<std::size_t>(k - 1)], stored(k)) << "spectrum " << k;
    EXPECT_EQ(title, loaded_spectra().title(2));
    // With CR CR LF line ends the layout must still be found as ten counts to a record in eight
    // columns.
    EXPECT_EQ("(10i8)", data_layout_);
}

// Free-form spectra of 16384 channels with zero runs: one before the counts, on line 2 of the
// file, and one after a short line of counts. A line with a run tells nothing of how many values
// a line holds, so neither is taken for the end of the counts.
TEST_F(LayoutFileTest, FreeFormZeroRunsBeforeAndAfterTheCountsLoad)
{
    for (const char* name : {"free_form_zero_runs.csv", "free_form_run_after_short_line.csv"}) {
        messages_.clear();
        const std::string path = folder_.file(name);
        write_bytes(path, spectrum_fixture(name));
        load(path, true);
        EXPECT_TRUE(messages_.texts().empty()) << name;
        EXPECT_EQ(16384, loaded_spectra().loaded_nchan) << name;
        ASSERT_EQ(3, loaded_spectra().loaded_nspec) << name;
        const bool zeros_first = std::string_view(name) == "free_form_zero_runs.csv";
        for (int k = 1; k <= 3; ++k) {
            const Counts counts = stored(k);
            // In the file with zeros first, the counts begin at channel 1960; in the other they
            // begin at channel 0.
            const std::size_t first = zeros_first ? 1960 : 0;   // where the decaying counts begin
            EXPECT_EQ(Counts(first, 0), Counts(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(first)))
                << name;
            // Each spectrum's first count is 5000*k + 3, and 300 channels further on lie the
            // values 1, 2, 3, 4; the last channel is 0.
            EXPECT_EQ(5000 * k + 3, counts[first]) << name;
            EXPECT_EQ((Counts{1, 2, 3, 4}), Counts(counts.begin() + static_cast<std::ptrdiff_t>(first + 300),
                                                  counts.begin() + static_cast<std::ptrdiff_t>(first + 304)))
                << name;
            EXPECT_EQ(0, counts.back()) << name;
        }
    }
}

// A file that is there and cannot be read is named with the reason; a file not there yet (no run
// made) stays without a word.
TEST_F(LayoutFileTest, AFileThatCannotBeReadSaysWhy)
{
    // A directory by the spectrum file's name is there but cannot be read as a file, so the
    // message gives the EISDIR reason.
    const std::string folder = folder_.file("run.dat");
    std::filesystem::create_directory(folder);
    load(folder, true);
    ASSERT_EQ(1U, messages_.texts().size());
    EXPECT_EQ("The spectrum file \"" + folder + "\" cannot be loaded:\r" + ios_reason(EISDIR), messages_.texts()[0]);

    messages_.clear();
    // A name that does not exist at all loads nothing and adds no message.
    load(folder_.file("no_run_yet.dat"), true);
    EXPECT_TRUE(messages_.texts().empty());
}

TEST_F(LayoutFileTest, AcceptsLineFeedsAndALastLineWithoutLineEnd)
{
    const std::string path = folder_.file("lf.dat");
    // LF line ends alone, and a last line "11 12" with no line end, still give 10 + 2 counts.
    write_bytes(path, "title\n       1       2       3       4       5       6       7       8       9      10\n      11      12");
    load(path);
    EXPECT_EQ(12, loaded_spectra().loaded_nchan);
    EXPECT_EQ(ramp(12), stored(1));
    EXPECT_TRUE(messages_.texts().empty());
}

TEST_F(LayoutFileTest, AWiderFirstFieldIsReadInItsOwnColumns)
{
    std::vector<std::string> lines{"title"};
    for (int line = 0; line < 3; ++line) {
        char text[128];
        std::snprintf(text, sizeof text, "%10d%8d%8d%8d", line * 100, line * 100 + 1, line * 100 + 2, line * 100 + 3);
        lines.push_back(text);
    }
    load(write("wide.dat", lines));
    // The layout takes the wider first field as its own column group rather than assuming equal
    // widths.
    EXPECT_EQ("(i10,3i8)", data_layout_);
    EXPECT_EQ((Counts{0, 1, 2, 3, 100, 101, 102, 103, 200, 201, 202, 203}), stored(1));
}

} // namespace
} // namespace vantrel::testing

namespace vantrel::testing {
namespace {

// Large counts one to a line in sixteen columns are counts, not touching eight-column fields.
TEST_F(LayoutFileTest, WideCountsOneToALineStayWhole)
{
    // Counts at up to sixteen columns, one to a line, must not be split into two eight-column
    // fields.
    const std::vector<std::string> lines{"title", "       123456789", "       234567890", "       345678901"};
    load(write("onewide.dat", lines));
    ASSERT_EQ(3, loaded_spectra().loaded_nchan);
    // The expected values are the nearest single-precision numbers; for instance 234567890 is held
    // as 234567888.
    EXPECT_EQ((Counts{123456792, 234567888, 345678912}), stored(1));  // as single precision holds them
    EXPECT_TRUE(messages_.texts().empty());
}

} // namespace
} // namespace vantrel::testing
