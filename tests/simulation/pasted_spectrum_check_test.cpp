/*
 * Checks how a spectrum pasted from the clipboard into a text file is vetted and rewritten:
 * decimal commas become points, counts are rounded, and the channel count is padded or cut to what
 * the list expects. Pastes with several columns, non-numbers or too few counts are refused or put
 * to the user as a question. The fixture writes the bytes, runs check_pasted_spectra, and then
 * asserts that both file units are closed and that no temporary file is left behind. Scripted
 * messages record every text shown and supply the answer to each question, and a fault plan fails
 * a chosen input/output step to drive a failed rewrite.
 */
#include "simulation/pasted_spectrum_check.h"

#include <gtest/gtest.h>

#include "support/fault_plan.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_units.h"
#include "simulation/channel_bound.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

using namespace std::string_literals;

// The answers the scripted messages give to a Yes/No question.
constexpr int yes = 6;
constexpr int no = 7;

class PastedSpectrumTest : public ::testing::Test {
protected:
    // File units are reset on both sides of each test, so a unit left open cannot leak from one
    // test into the next.
    PastedSpectrumTest() { reset_file_units(); }
    ~PastedSpectrumTest() override { reset_file_units(); }

    // Writes the lines (joined with CR LF) and checks the file.
    bool check(const std::string& bytes, std::int32_t channels = 0)
    {
        write_bytes(path_, bytes);
        // The three trailing blanks check that the file is still found when its name is padded.
        const bool accepted = check_pasted_spectra(path_ + "   ", channels);
        EXPECT_FALSE(unit_is_open(unit::read_files));
        EXPECT_FALSE(unit_is_open(unit::write_files));
        EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
        return accepted;
    }

    std::string contents() const { return read_bytes(path_); }

    TempFolder folder_;
    ScriptedMessages messages_;
    // Declared after folder_, so the folder already exists when this path is built from it.
    const std::string path_ = folder_.file("pasted.txt");
};

TEST_F(PastedSpectrumTest, DecimalCommasBecomePointsAndCountsAreRounded)
{
    // "1,5" reads as 1.5 and rounds to 2, and "2,25" reads as 2.25 and rounds to 2; no message is
    // shown.
    EXPECT_TRUE(check("Pasted title\r\n1,5\r\n2,25\r\n"));
    EXPECT_EQ("Pasted title\r\n2\r\n2\r\n", contents());
    EXPECT_TRUE(messages_.texts().empty());
}

TEST_F(PastedSpectrumTest, SmallValuesAreRescaledByTheSmallestStepOnYes)
{
    messages_.answer(yes);
    // All values are below 2.0, so the smallest step, 0.5, becomes one count: 0.5 gives 1 and 1.5
    // gives 3.
    EXPECT_TRUE(check("t\r\n0.5\r\n1.5\r\n"));
    EXPECT_EQ(std::vector<std::string>{"All values are small (< 2.0) shall I rescale using then smallest step 0.50000 "
                                       "as a single count?"},
              messages_.texts());
    EXPECT_EQ("t\r\n1\r\n3\r\n", contents());
}

TEST_F(PastedSpectrumTest, SmallValuesAreOnlyRoundedOnNo)
{
    messages_.answer(no);
    // Without rescaling, 0.5 rounds up to 1 and 1.5 rounds up to 2.
    EXPECT_TRUE(check("t\r\n0.5\r\n1.5\r\n"));
    EXPECT_EQ("t\r\n1\r\n2\r\n", contents());
}

TEST_F(PastedSpectrumTest, TooFewChannelsArePaddedWithZeros)
{
    // Three counts against five channels get two zero records appended.
    EXPECT_TRUE(check("t\r\n10\r\n20\r\n30\r\n", 5));
    EXPECT_EQ(std::vector<std::string>{"The pasted spectrum is padded with 0-es to fit the number of channels in the list"},
              messages_.texts());
    EXPECT_EQ("t\r\n10\r\n20\r\n30\r\n0\r\n0\r\n", contents());
}

TEST_F(PastedSpectrumTest, TooManyChannelsAreCut)
{
    EXPECT_TRUE(check("t\r\n10\r\n20\r\n30\r\n", 2));
    EXPECT_EQ(std::vector<std::string>{"Reduce number of pasted channels"}, messages_.texts());
    EXPECT_EQ("t\r\n10\r\n20\r\n", contents());
}

// Padding to a count beyond the channel bound would write millions of records.
TEST_F(PastedSpectrumTest, AChannelCountBeyondTheBoundIsRefusedAndLeavesTheFile)
{
    // max_channels + 1 is refused before any padding, and the bytes on disk stay as they were.
    EXPECT_FALSE(check("t\r\n10\r\n20\r\n", max_channels + 1));
    EXPECT_EQ(std::vector<std::string>{"The number of channels must be 1 to 1048576"}, messages_.texts());
    EXPECT_EQ("t\r\n10\r\n20\r\n", contents());
}

TEST_F(PastedSpectrumTest, IntegersNeedingNoChangeLeaveTheFileAlone)
{
    // The plain LF line ends survive, which shows the file was not rewritten at all.
    const std::string bytes = "t\n10\n20\n30\n";
    EXPECT_TRUE(check(bytes, 3));
    EXPECT_EQ(bytes, contents());
    EXPECT_TRUE(messages_.texts().empty());
}

TEST_F(PastedSpectrumTest, BlankLinesBeforeTheCountsAreZerosAndAfterThemTheEnd)
{
    // The blank line before the first count is read as a zero, while the blank line after 8 ends
    // the data, so 99 is dropped.
    EXPECT_TRUE(check("t\r\n\r\n0\r\n7\r\n8\r\n\r\n99\r\n"));
    EXPECT_EQ("t\r\n0\r\n0\r\n7\r\n8\r\n", contents());
}

TEST_F(PastedSpectrumTest, KeepsTheWholeTitleLineAndNamesABlankOne)
{
    const std::string title(120, 'x');
    // The 120-character title is kept whole minus its trailing blanks, and a title of blanks only
    // is replaced by a fixed name.
    EXPECT_TRUE(check(title + "   \r\n1.0\r\n5\r\n"));
    EXPECT_EQ(title + "\r\n1\r\n5\r\n", contents());
    EXPECT_TRUE(check("   \r\n1.0\r\n5\r\n"));
    EXPECT_EQ("Spectrum pasted from clipboard\r\n1\r\n5\r\n", contents());
}

TEST_F(PastedSpectrumTest, ALeadingTabAndATrailingNulAreBlanks)
{
    // The tab before 12.0 and the NUL after 13 are taken as blanks, and the line holding just a
    // tab ends the data.
    EXPECT_TRUE(check("t\r\n\t12.0\r\n13\0\r\n\t\r\n"s));
    EXPECT_EQ("t\r\n12\r\n13\r\n", contents());
}

TEST_F(PastedSpectrumTest, ALineOfNulsEndsTheData)
{
    // The line holding NULs ends the data even with an x between them, so the 9 after it never
    // counts.
    EXPECT_TRUE(check("t\r\n1.5\r\n4\r\n\0x\0\r\n9\r\n"s));
    EXPECT_EQ("t\r\n2\r\n4\r\n", contents());
}

TEST_F(PastedSpectrumTest, ASemicolonRefusesTheFile)
{
    const std::string bytes = "t\r\n5\r\n6\r\n12;13\r\n";
    // A semicolon refuses the paste outright, without a question, and leaves the file unchanged.
    EXPECT_FALSE(check(bytes));
    EXPECT_EQ(std::vector<std::string>{"You seem to be pasting more than one coloumn - retry with a single"},
              messages_.texts());
    EXPECT_EQ(bytes, contents());
}

TEST_F(PastedSpectrumTest, NonNumbersAreQuoted)
{
    // The offending text is quoted with its surrounding blanks trimmed.
    EXPECT_FALSE(check("t\r\n5\r\n6\r\n  abc  \r\n"));
    EXPECT_EQ(std::vector<std::string>{"The pasted data contains non-numbers: \"abc\""}, messages_.texts());
}

TEST_F(PastedSpectrumTest, AllZerosAreReportedAndTheFileStillRewritten)
{
    // All zeros is only a warning: the check still passes and "0.0" is rewritten as "0".
    EXPECT_TRUE(check("t\r\n0.0\r\n0\r\n"));
    EXPECT_EQ(std::vector<std::string>{"The spectrum contains all zeroes"}, messages_.texts());
    EXPECT_EQ("t\r\n0\r\n0\r\n", contents());
}

TEST_F(PastedSpectrumTest, SeveralFreeFormColumnsAskWhetherToAccept)
{
    // Comma-separated and tab-separated columns each raise the question; Yes accepts and No
    // refuses, and in both cases the file stays byte for byte as pasted.
    for (const std::string bytes : {"t\r\n1,2,3\r\n4,5,6\r\n", "t\r\n1\t2\r\n3\t4\r\n"}) {
        for (const int answer : {yes, no}) {
            messages_.clear();
            messages_.answer(answer);
            EXPECT_EQ(answer == yes, check(bytes));
            EXPECT_EQ(std::vector<std::string>{"You seem to be pasting more than one coloumn\rAccept as a "
                                               "multicoloumn spectrum (Yes) or Retry with a single (No)"},
                      messages_.texts());
            EXPECT_EQ(bytes, contents());
        }
    }
}

// Two columns with a comma and a blank between them: no decimal comma is meant, so the paste is
// several columns and the user is asked. A comma between digits stays a decimal comma.
struct CommaColumnsCase {
    // Case name, also used as the suffix of the generated test name.
    const char* what;
    const char* bytes;
    bool asks;
    const char* rewritten;   // after the check without a question; nullptr when unchanged
};

void PrintTo(const CommaColumnsCase& c, std::ostream* os) { *os << c.what; }

// Takes the fixture as well, so each parameter runs through check and the recorded messages.
class CommaColumns : public PastedSpectrumTest, public ::testing::WithParamInterface<CommaColumnsCase> {};

TEST_P(CommaColumns, AskOnlyWhereTheCommaSeparatesNumbers)
{
    const CommaColumnsCase& c = GetParam();
    const std::vector<std::string> question{"You seem to be pasting more than one coloumn\rAccept as a multicoloumn "
                                            "spectrum (Yes) or Retry with a single (No)"};
    for (const int answer : {yes, no}) {
        messages_.clear();
        messages_.answer(answer);
        const bool accepted = check(c.bytes);
        // A case that does not ask must pass and stay silent whatever answer is scripted.
        if (!c.asks) {
            EXPECT_TRUE(accepted);
            EXPECT_TRUE(messages_.texts().empty());
            EXPECT_EQ(c.rewritten ? std::string(c.rewritten) : std::string(c.bytes), contents());
            continue;
        }
        EXPECT_EQ(answer == yes, accepted);
        EXPECT_EQ(question, messages_.texts());
        EXPECT_EQ(c.bytes, contents());
    }
}

// "1, 523" and "1 ,523" are read as two columns, while "1,523" is the decimal 1.523 and rounds to
// 2 (2.61 to 3, 3.7 to 4); "1,5  7" keeps its decimal comma, counts as fixed columns and is
// accepted as pasted.
INSTANTIATE_TEST_SUITE_P(
    Pastes, CommaColumns,
    ::testing::Values(CommaColumnsCase{"comma_and_blank", "t\r\n1, 523\r\n2, 610\r\n3, 700\r\n", true, nullptr},
                      CommaColumnsCase{"blank_and_comma", "t\r\n1 ,523\r\n2 ,610\r\n3 ,700\r\n", true, nullptr},
                      CommaColumnsCase{"decimal_commas", "t\r\n1,523\r\n2,610\r\n3,700\r\n", false,
                                       "t\r\n2\r\n3\r\n4\r\n"},
                      CommaColumnsCase{"decimal_comma_in_two_columns", "t\r\n1,5  7\r\n2,5  8\r\n", false,
                                       nullptr}),
    [](const ::testing::TestParamInfo<CommaColumnsCase>& info) { return std::string(info.param.what); });

TEST_F(PastedSpectrumTest, SeveralFixedColumnsAreAcceptedUnchanged)
{
    // Columns separated only by blanks are accepted without a question, and the file is not
    // rewritten.
    const std::string bytes = "t\r\n  1  2\r\n  3  4\r\n";
    EXPECT_TRUE(check(bytes));
    EXPECT_TRUE(messages_.texts().empty());
    EXPECT_EQ(bytes, contents());
}

TEST_F(PastedSpectrumTest, AFileWithoutTwoCountsHoldsNoSpectrum)
{
    // An empty file, a title alone, a single count, and a single count followed by a blank line or
    // by the non-number "x" all give the no-spectrum message rather than any other.
    for (const char* bytes : {"", "t\r\n", "t\r\n5\r\n", "t\r\n5\r\n\r\n", "t\r\n5\r\nx\r\n"}) {
        messages_.clear();
        EXPECT_FALSE(check(bytes)) << bytes;
        EXPECT_EQ(std::vector<std::string>{"The Clipboard contains no spectrum"}, messages_.texts()) << bytes;
    }
}

TEST_F(PastedSpectrumTest, AMissingFileIsReported)
{
    // Called directly with the bare name, so the message carries the path exactly as given,
    // followed by a CR and the system text for ENOENT.
    EXPECT_FALSE(check_pasted_spectra(folder_.file("none.txt"), 0));
    EXPECT_EQ(std::vector<std::string>{"Error opening the newly pasted spectrum in " + folder_.file("none.txt") + "\r" +
                                       ios_reason(ENOENT)},
              messages_.texts());
}

// A folder where the temporary file would go is passed over; a rewrite that cannot take the
// file's place is reported and leaves the file as it was.
TEST_F(PastedSpectrumTest, AFailedRewriteIsReportedAndLeavesTheFile)
{
    const std::string bytes = "t\r\n1,5\r\n20\r\n";
    write_bytes(path_, bytes);
    // A folder holds the first temporary name, so the rewrite has to pass over it to another one.
    std::filesystem::create_directory(path_ + "~vantrel.tmp");
    FaultPlan plan;
    plan.watch_files_containing(path_);
    // This first run is expected to finish without reaching step 1000; it only records the steps
    // taken, so that the rename can be found.
    plan.fail_step(1000, EIO);
    ASSERT_TRUE(check_pasted_spectra(path_, 0));
    int placing = 0;
    // Keeps the number of the last rename step seen, the one that puts the rewritten file in
    // place.
    for (const SeenStep& step : plan.steps())
        if (step.step == IoStep::rename)
            placing = step.number;
    ASSERT_GT(placing, 0);
    // The first run rewrote "1,5" as 2, so the original bytes are written again before the failing
    // run.
    write_bytes(path_, bytes);
    messages_.clear();
    FaultPlan failing;
    failing.watch_files_containing(path_);
    failing.fail_step(placing, EIO);
    EXPECT_FALSE(check_pasted_spectra(path_, 0));
    ASSERT_TRUE(failing.struck());
    EXPECT_EQ(std::vector<std::string>{"Error rewriting the pasted spectrum in " + path_ + "\r" + ios_reason(EIO)},
              messages_.texts());
    EXPECT_EQ(bytes, contents());
    EXPECT_TRUE(std::filesystem::is_directory(path_ + "~vantrel.tmp"));
    // The folder holds only the spectrum file and the blocking folder, so no temporary file
    // survives the failed rename.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(path_).parent_path()), {}), 2);
    EXPECT_FALSE(unit_is_open(unit::read_files));
}

} // namespace
} // namespace vantrel::testing
