/*
 * Tests reading a simulation parameter file into the shared dataset table and working dataset,
 * through load_vantrel (which gives a bool) and read_parameter_file (which gives a LoadOutcome).
 * The LoadVantrel fixture writes the given bytes to a file of its folder and reads them back. Its
 * helpers build variants of the example file by swapping whole lines or appending further blocks
 * separated by empty records. The tests cover the tagged layout, the older untagged layout read by
 * position, save-and-read round trips, and the messages for bad, unknown, out-of-range, padded or
 * non-parameter input. The table, the working dataset, the message boxes, view and bar are shared
 * state, so a test calls reset_all() or boxes.clear() between reads when it compares their
 * results.
 */
#include "simulation/load_vantrel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/status_bar.h"
#include "parameter_file_fixture.h"
#include "simulation/save_parameter_file.h"
#include "support/case_names.h"

namespace vantrel {
namespace {

using testing::crlf_lines;
using testing::example_file_bytes;
using testing::make_example_set;
using testing::store_as_row;
using testing::write_bytes;

// Fixture for one parameter file per test: load_bytes and the example helpers produce the input,
// while messages(), view and bar record what the reader reported.
class LoadVantrel : public testing::ParameterFileTest {
protected:
    // Writes the bytes as a parameter file of the folder and reads it.
    bool load_bytes(std::string_view bytes, std::string_view name = "set.sim")
    {
        // The same name is overwritten on each call, so a test that loads twice reads only the
        // second bytes. The name also reaches the status bar and the spectrum file name:
        // example.sim gives example.dat, and old.dkc gives old.dat.
        write_bytes(file(name), bytes);
        return load_vantrel(file(name), view);
    }

    // The example file with its lines changed: each pair replaces a whole line that begins with
    // the first text by the second (an empty second text removes the line).
    static std::string example_with(std::initializer_list<std::pair<std::string_view, std::string_view>> changes)
    {
        std::string bytes = example_file_bytes();
        for (const auto& [begin, line] : changes) {
            // The text is matched only right after a line end, so the header line can never be
            // replaced, and a tag that appears only inside a comment is not matched. Only the
            // first matching line of the current bytes changes.
            const std::size_t at = bytes.find("\r\n" + std::string(begin)) + 2;
            // The end includes the line's own CR LF, so the replacement takes the whole record
            // with its line end.
            const std::size_t end = bytes.find("\r\n", at) + 2;
            // Changes apply in order, each to the bytes the earlier ones left. For {"AREA",
            // "AUTONR"}, {"BACKGR", "AREA 5."}, the AREA line first becomes AUTONR, and then the
            // BACKGR line becomes the block's area.
            bytes.replace(at, end - at, line.empty() ? std::string() : std::string(line) + "\r\n");
        }
        return bytes;
    }

    // The example's block without its header and NCHAN line, to append as a further block.
    static std::string example_later_block()
    {
        const std::string bytes = example_file_bytes();
        // The example holds one block (its dataset_counts is {1}), so everything from its first
        // AREA line to the end is that block, trailing empty record included.
        return bytes.substr(bytes.find("AREA"));
    }

    std::string syntax_error(std::string_view line) const
    {
        // Messages separate their text from the offending record with a lone CR, as every expected
        // message here does.
        return "Syntax error reading line:\r" + std::string(line);
    }

    // Bound once per fixture to the shared state: reset_all() and every load change what these
    // references show.
    CurrentDataset& work = current_dataset();
    DatasetTable& table = dataset_table();
};

TEST_F(LoadVantrel, TheExampleFileReadsBackToTheExampleSet)
{
    // The set is built in memory first and copied, then cleared, so the comparison after loading
    // can only pass through what the file gives back.
    make_example_set();
    const DatasetTable expected = table;
    const CurrentDataset expected_work = work;
    reset_all();

    ASSERT_TRUE(load_bytes(example_file_bytes(), "example.sim"));
    testing::expect_same_set(expected, expected_work, table, work);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(table.idataset, 1);
    EXPECT_FALSE(work.lognormal);
    EXPECT_FALSE(work.autonr);

    // handoff_disabled counts the loads that disabled the hand-off group; dataset_counts gets one
    // entry per dataset completed, so {1} here and {1, 2} for two blocks.
    EXPECT_EQ(view.handoff_disabled, 1);
    EXPECT_EQ(view.dataset_counts, std::vector<std::int32_t>{1});
    // The tagged example sets neither seed nor true random in the view; only the older layout does
    // (seed "12345" below).
    EXPECT_FALSE(view.seed.has_value());
    EXPECT_FALSE(view.true_random.has_value());
    ASSERT_TRUE(view.spectrum_file.has_value());
    // The spectrum file is the parameter file's path with .dat in place of its extension.
    EXPECT_EQ(trimmed(*view.spectrum_file), file("example.dat"));
    EXPECT_EQ(trimmed(run_files().spectrum_file), file("example.dat"));
    EXPECT_EQ(bar.part(status_part::state), "Ready for Simulation");
    EXPECT_EQ(bar.part(status_part::data), "Simulation Parameters [example.sim] loaded");
    EXPECT_FALSE(unit_is_open(unit::read_files));
}

TEST_F(LoadVantrel, TheExampleReadsTheSameUnderADecimalCommaLocale)
{
    // Numbers must still be read with a decimal point while the locale uses a comma.
    testing::DecimalCommaLocale comma;
    ASSERT_TRUE(load_bytes(example_file_bytes()));
    EXPECT_EQ(work.chatim, 0.025);
    EXPECT_EQ(table.chatim_t[0], 0.025F);
    // Per-lifetime values reach the working dataset as single precision widened to double, while
    // CHATIM and AREA keep their decimal values exactly.
    EXPECT_EQ(work.tau[1], static_cast<double>(0.4F));
    EXPECT_EQ(work.area, 1000000.0);
}

TEST_F(LoadVantrel, ABlankNameOnlyDisablesTheHandOffGroup)
{
    work.fwhm[0] = 0.5;
    // An empty name, or one of blanks only, returns true and touches nothing but the hand-off
    // group: no reset, no message, no status bar change.
    EXPECT_TRUE(load_vantrel("   ", view));
    EXPECT_TRUE(load_vantrel("", view));
    EXPECT_EQ(view.handoff_disabled, 2);
    EXPECT_EQ(work.fwhm[0], 0.5);
    EXPECT_TRUE(view.dataset_counts.empty());
    EXPECT_EQ(bar.changes(), 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(LoadVantrel, AMissingFileCannotBeOpened)
{
    work.fwhm[0] = 0.5;
    work.sigma[0] = 0.5;
    work.tau[0] = 0.7;
    table.nchan_all = 512;
    // The name is given with trailing blanks; the message shows it trimmed.
    EXPECT_FALSE(load_vantrel(file("missing.sim") + "   ", view));
    EXPECT_EQ(messages(), std::vector<std::string>{"Can't open the file: " + file("missing.sim")});
    // The reset before opening has been done; lifetimes and intensities keep their values.
    EXPECT_EQ(work.fwhm[0], 0.0);
    EXPECT_EQ(work.sigma[0], 0.0);
    EXPECT_EQ(work.tau[0], 0.7);
    EXPECT_EQ(table.nchan_all, 0);
    EXPECT_EQ(view.handoff_disabled, 1);
}

// Sets saved and read back: the table, the title, T0 and True random come back the same.
struct RoundTripCase {
    const char* name;
    // Fills the shared working dataset and table with the set that the test then saves.
    void (*make)();
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

// Row 1 is the example. Row 2 is the example changed to three lifetimes, two of them with non-zero
// widths. Row 3 has Auto #, five Gaussians and eight lifetimes, all of them sharp.
void multi_dataset_set()
{
    make_example_set();
    CurrentDataset& work = current_dataset();
    assign_fixed(work.title, "Three datasets: log-normal, Auto # and five Gaussians");
    work.t0 = 123.456;
    work.nlife = 3;
    work.tau = {0.15, 0.42, 1.85};
    work.sigma = {0.0, 0.05, 0.125};
    work.rint = {60.5, 30.25, 9.25};
    work.ix = 987654321;
    work.nspec = 5;
    work.nextnr = 10;
    // The working dataset becomes row 2 and is then changed further for row 3; every value row 3
    // needs is set again below.
    store_as_row(2);
    work.autonr = true;
    // Five Gaussians and eight lifetimes are the most KG and K0 accept; KG 6 and K0 9 are refused
    // as syntax errors below.
    work.ngauss = 5;
    work.fwhm = {0.18, 0.2, 0.25, 0.3, 0.4};
    work.omega = {50.0, 20.0, 15.0, 10.0, 5.0};
    work.shift = {0.0, -0.01, 0.02, 0.005, 0.1};
    work.nlife = 8;
    work.tau = {0.1, 0.2, 0.3, 0.4, 0.5, 1.0, 2.0, 142.0};
    work.sigma = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    work.rint = {10.0, 10.0, 10.0, 10.0, 10.0, 20.0, 20.0, 10.0};
    work.area = 12345678.0;
    work.backgr = 0.3;
    work.chatim = 0.0125;
    work.nspec = 100;
    // 99999 is the largest first-spectrum number the reader keeps: NEXTNR 123456 reads as 99999.
    work.nextnr = 99999;
    store_as_row(3);
}

void true_random_set()
{
    multi_dataset_set();
    current_dataset().true_random = true;
    // A zero seed and a negative seed in the rows must both come back under true random.
    dataset_table().ix_t[0] = 0;
    dataset_table().ix_t[2] = -3;
}

void long_title_set()
{
    make_example_set();
    // The title is meant to fill the whole fixed title field, so no character of it may be lost on
    // the way out or back in.
    assign_fixed(current_dataset().title, "A title that fills the whole title field of eighty characters, every one of them");
}

class RoundTrip : public LoadVantrel, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, ASavedSetReadsBackToTheSameTable)
{
    GetParam().make();
    ASSERT_TRUE(save_parameter_file(file("round.sim")));
    const DatasetTable saved = table;
    const CurrentDataset saved_work = work;
    reset_all();

    ASSERT_TRUE(load_vantrel(file("round.sim"), view));
    testing::expect_same_set(saved, saved_work, table, work);
    EXPECT_TRUE(messages().empty());
    // After a load the last row read is the current one, and the view's last count equals the
    // number of rows.
    EXPECT_EQ(table.idataset, table.ndatasets);
    EXPECT_EQ(view.dataset_counts.back(), table.ndatasets);

    // Saving what was read gives the same file again.
    const std::string first = testing::read_bytes(file("round.sim"));
    ASSERT_TRUE(save_parameter_file(file("again.sim")));
    EXPECT_EQ(testing::read_bytes(file("again.sim")), first);
}

TEST_P(RoundTrip, TheSameUnderADecimalCommaLocale)
{
    // Both the save and the read run under the comma locale, so neither may write or read a
    // decimal comma.
    testing::DecimalCommaLocale comma;
    GetParam().make();
    ASSERT_TRUE(save_parameter_file(file("round.sim")));
    const DatasetTable saved = table;
    const CurrentDataset saved_work = work;
    reset_all();
    ASSERT_TRUE(load_vantrel(file("round.sim"), view));
    testing::expect_same_set(saved, saved_work, table, work);
}

INSTANTIATE_TEST_SUITE_P(Sets, RoundTrip,
                         ::testing::Values(RoundTripCase{"example", make_example_set},
                                           RoundTripCase{"multi_dataset", multi_dataset_set},
                                           RoundTripCase{"true_random", true_random_set},
                                           RoundTripCase{"long_title", long_title_set}),
                         testing::NamedCases{});

TEST_F(LoadVantrel, TrueRandomWithAStoredZeroSurvivesTheRoundTrip)
{
    true_random_set();
    ASSERT_TRUE(save_parameter_file(file("random.sim")));
    reset_all();
    ASSERT_TRUE(load_vantrel(file("random.sim"), view));
    EXPECT_TRUE(work.true_random);
    // With true random on, a stored seed of zero reads back as -10000, not 0.
    EXPECT_EQ(table.ix_t[0], -10000);
}

// The working dataset holds the last row (all widths zero, Auto # on), yet lognormal comes from
// any row of the file.
TEST_F(LoadVantrel, LogNormalIsSetByAnyNonZeroSigmaOfTheFile)
{
    multi_dataset_set();
    ASSERT_TRUE(save_parameter_file(file("lognormal.sim")));
    reset_all();
    ASSERT_TRUE(load_vantrel(file("lognormal.sim"), view));
    // The last dataset has sharp lifetimes only; the second one's widths count.
    EXPECT_TRUE(work.lognormal);
    EXPECT_TRUE(work.autonr);
}

TEST_F(LoadVantrel, ALaterBlockInheritsWhatItDoesNotSet)
{
    // Block 2 sets only AREA, K0, TA and RINT. Background 10, channel width 0.025, one Gaussian of
    // FWHM 0.2 and 100%, seed 12345, and one spectrum numbered 1 all come from block 1.
    const std::string bytes = example_file_bytes() + crlf_lines({"AREA 5000.", "K0 1", "TA 2.5", "RINT 100.", ""});
    ASSERT_TRUE(load_bytes(bytes));
    EXPECT_EQ(table.ndatasets, 2);
    EXPECT_EQ(table.area_t[1], 5000.0F);
    EXPECT_EQ(table.backgr_t[1], 10.0F);
    EXPECT_EQ(table.chatim_t[1], 0.025F);
    EXPECT_EQ(table.ngauss_t[1], 1);
    EXPECT_EQ(table.fwhm_t[1][0], 0.2F);
    EXPECT_EQ(table.omega_t[1][0], 100.0F);
    EXPECT_EQ(table.nlife_t[1], 1);
    EXPECT_EQ(table.tau_t[1][0], 2.5F);
    EXPECT_EQ(table.ix_t[1], 12345);
    EXPECT_EQ(table.nspec_t[1], 1);
    EXPECT_EQ(table.nextnr_t[1], 1);
    EXPECT_EQ(table.nchan_all, 1024);
    EXPECT_EQ(view.dataset_counts, (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(messages().empty());
}

TEST_F(LoadVantrel, ASetReadWithInheritanceIsSavedAndReadBackTheSame)
{
    // Block 2 inherits from block 1, and block 3 inherits from block 2 while adding two Gaussians
    // and a width. After saving, each row must read back the same without the inheritance it was
    // built with.
    const std::string bytes = example_file_bytes() + crlf_lines({"AREA 5000.", "AUTONR", "K0 1", "TA 2.5", "RINT 100.", ""})
        + crlf_lines({"AREA 6000.", "KG 2", "FWHM 0.2 0.3", "OMEGA 60. 40.", "DP0 0. 0.01", "SIGMA 0.05", ""});
    ASSERT_TRUE(load_bytes(bytes));
    ASSERT_EQ(table.ndatasets, 3);
    const DatasetTable read = table;
    const CurrentDataset read_work = work;

    ASSERT_TRUE(save_parameter_file(file("saved.sim")));
    reset_all();
    ASSERT_TRUE(load_vantrel(file("saved.sim"), view));
    testing::expect_same_set(read, read_work, table, work);
    EXPECT_TRUE(work.lognormal);
    EXPECT_TRUE(messages().empty());
}

TEST_F(LoadVantrel, AutonrOnlyCountsAfterTheAreaLineOfItsBlock)
{
    // Block 1 has AUTONR before its AREA line and block 2 puts it before AREA 7, so both stay off.
    // Block 3 puts it after AREA 9, so only row 3 has Auto #.
    const std::string bytes = example_with({{"AREA", "AUTONR"}, {"BACKGR", "AREA 5."}})
        + crlf_lines({"AUTONR", "AREA 7."})
        + crlf_lines({"", "AREA 9.", "AUTONR"});
    ASSERT_TRUE(load_bytes(bytes));
    ASSERT_EQ(table.ndatasets, 3);
    EXPECT_FALSE(table.autonr_t[0]);
    EXPECT_FALSE(table.autonr_t[1]);
    EXPECT_TRUE(table.autonr_t[2]);
    EXPECT_EQ(table.area_t[0], 5.0F);
    EXPECT_EQ(table.area_t[2], 9.0F);
}

TEST_F(LoadVantrel, BlankLinesBetweenAndAfterBlocksAndAMissingLastLineEndChangeNothing)
{
    std::string later = example_later_block();
    later.resize(later.size() - 2);   // no empty record
    // Empty and blank-only records between the blocks and after the last one.
    const std::string spaced = example_file_bytes() + "\r\n   \r\n\r\n" + later + "\r\n\r\n  \r\n";
    ASSERT_TRUE(load_bytes(spaced, "spaced.sim"));
    const DatasetTable spaced_table = table;

    later.resize(later.size() - 2);   // the last line without its line end
    ASSERT_TRUE(load_bytes(example_file_bytes() + later, "unended.sim"));
    EXPECT_EQ(table.ndatasets, 2);
    // The working dataset is compared with itself here; only the two tables are really compared.
    testing::expect_same_set(spaced_table, work, table, work);
    EXPECT_TRUE(messages().empty());
}

TEST_F(LoadVantrel, RepeatedTagsAndAnyOrderWithinABlock)
{
    // K0 comes before NCHAN, and NCHAN comes in the middle of the block: within a block the order
    // of tags does not matter, and a tag given twice keeps its last value.
    const std::string bytes = crlf_lines({"SIMULATION PARAMETERS: Order", "K0 2", "RINT 40. 60.", "KG 1",
                                          "OMEGA 100.", "FWHM 0.3", "DP0 0.", "TA 0.2 0.5", "NEXTNR 0",
                                          "NCHAN 256", "AREA 1.", "AREA 2.", "BACKGR 3.", "T0 4.", "CHATIM 0.05",
                                          "IX 5", "NSPEC 6", "NEXTNR 123456"});
    ASSERT_TRUE(load_bytes(bytes));
    EXPECT_EQ(work.area, 2.0);
    // NEXTNR 0 is overridden by NEXTNR 123456, which is cut to 99999.
    EXPECT_EQ(work.nextnr, 99999);
    EXPECT_EQ(work.rint[1], static_cast<double>(60.0F));
    EXPECT_EQ(table.nchan_all, 256);
    EXPECT_EQ(trimmed(work.title), "Order");
    EXPECT_TRUE(messages().empty());
}

TEST_F(LoadVantrel, NextNumberBelowOneIsOne)
{
    // The first-spectrum number is clamped below as well: -4 gives 1.
    ASSERT_TRUE(load_bytes(example_with({{"NEXTNR", "NEXTNR -4"}})));
    EXPECT_EQ(work.nextnr, 1);
}

TEST_F(LoadVantrel, AnArrayLineReadsItsCountOfNumbersBeforeTheComment)
{
    // With KG 2, each array line takes exactly two numbers. They may be separated by blanks or a
    // comma, or given once with a repeat count as 2*0.01; text after '!' is ignored.
    ASSERT_TRUE(load_bytes(example_with({{"KG", "KG 2"},
                                         {"FWHM", "FWHM   0.2 0.3  ! two FWHMs"},
                                         {"OMEGA", "OMEGA 80.,20."},
                                         {"DP0", "DP0 2*0.01"}})));
    EXPECT_EQ(work.fwhm[1], static_cast<double>(0.3F));
    EXPECT_EQ(work.omega[1], 20.0);
    EXPECT_EQ(work.shift[1], static_cast<double>(0.01F));
    EXPECT_TRUE(messages().empty());
}

struct BadLineCase {
    const char* replaced;   // the example line that is replaced
    // The record that takes the place of the replaced one; the message must show it trimmed,
    // comment included.
    const char* line;
};

void PrintTo(const BadLineCase& c, std::ostream* os) { *os << c.replaced << ' ' << ::testing::PrintToString(c.line); }

class SyntaxError : public LoadVantrel, public ::testing::WithParamInterface<BadLineCase> {};

TEST_P(SyntaxError, TheWholeRecordIsShownAndTheReadFails)
{
    EXPECT_FALSE(load_bytes(example_with({{GetParam().replaced, GetParam().line}})));
    // The message holds the whole record, comment and all, and the file unit is closed again after
    // the failure.
    EXPECT_EQ(messages(), std::vector<std::string>{syntax_error(trimmed(GetParam().line))});
    EXPECT_FALSE(unit_is_open(unit::read_files));
}

// Above the bounds: 2147483648 is one past the largest 32-bit int; 1.0E39 and 4.0E38 exceed the
// largest float of about 3.4E38; 1E300 fits a double but not the float column of the table; 1E999
// fits neither.
INSTANTIATE_TEST_SUITE_P(
    Lines, SyntaxError,
    ::testing::Values(BadLineCase{"AREA", "AREA   lots                            ! Area without background"},
                      BadLineCase{"FWHM", "FWHM   ! FWHMs (ns) of the Gaussians 0.2"},
                      BadLineCase{"TA", "TA     0.125                             ! only one of two lifetimes"},
                      BadLineCase{"K0", "K0     2.5"},
                      BadLineCase{"IX", "IX     "},
                      BadLineCase{"NSPEC", "NSPEC  one"},
                      // Counts the dataset arrays cannot hold.
                      BadLineCase{"KG", "KG     0"},
                      BadLineCase{"KG", "KG     6"},
                      BadLineCase{"K0", "K0     0"},
                      BadLineCase{"K0", "K0     9"},
                      // Values too large for their integer or single-precision field.
                      BadLineCase{"NCHAN", "NCHAN  99999999999"},
                      BadLineCase{"IX", "IX     2147483648"},
                      BadLineCase{"NEXTNR", "NEXTNR -99999999999"},
                      BadLineCase{"AREA", "AREA   1.0E39"},
                      BadLineCase{"CHATIM", "CHATIM 1E300"},
                      BadLineCase{"T0", "T0     1E999"},
                      BadLineCase{"RINT", "RINT   70. 4.0E38"}),
    testing::PrintedCases{});

TEST_F(LoadVantrel, AnArrayLineBeforeAnyCountIsASyntaxError)
{
    // TA comes before the block's K0, so no lifetime count is known when its numbers are read, and
    // the TA record is named.
    const std::string bytes = crlf_lines({"SIMULATION PARAMETERS: x", "NCHAN 100", "TA 0.5", "K0 1"});
    EXPECT_FALSE(load_bytes(bytes));
    EXPECT_EQ(messages(), std::vector<std::string>{syntax_error("TA 0.5")});
}

TEST_F(LoadVantrel, TheFirstLineKeepsItsCommentInTheMessage)
{
    // Record 2, where the channel count is expected, holds an AREA line that cannot be read; the
    // message shows it whole, comment included.
    EXPECT_FALSE(load_bytes(example_with({{"NCHAN", "AREA   lots   ! Area without background"}})));
    EXPECT_EQ(messages(), std::vector<std::string>{syntax_error("AREA   lots   ! Area without background")});
}

TEST_F(LoadVantrel, AChannelCountThatIsNoIntegerIsReadAsALineOfItsOwn)
{
    work.nchan = 77;
    // NCHAN takes only an integer; otherwise the rest, "1024.5 ...", is read as a line of its own,
    // and the working channel count keeps its earlier 77.
    ASSERT_TRUE(load_bytes(example_with({{"NCHAN", "NCHAN  1024.5   ! Number of channels"}})));
    EXPECT_EQ(messages(), std::vector<std::string>{"Unknown TAG: 1024.5 line skipped"});
    EXPECT_EQ(work.nchan, 77);
}

TEST_F(LoadVantrel, AFailedReadKeepsTheRowsUpToTheFailingBlock)
{
    // Block 2 fails on BACKGR x after its AREA 5 was taken. The table already counts it as a row
    // and the working dataset holds its area, but the view was told of one dataset only.
    const std::string bytes = example_file_bytes() + crlf_lines({"AREA 5.", "BACKGR x"});
    EXPECT_FALSE(load_bytes(bytes));
    EXPECT_EQ(table.ndatasets, 2);
    EXPECT_EQ(table.area_t[0], 1000000.0F);
    EXPECT_EQ(work.area, 5.0);
    EXPECT_EQ(view.dataset_counts, std::vector<std::int32_t>{1});
}

struct UnknownTagCase {
    const char* line;
    // The tag the message shows is the record's text up to its first blank, cut or padded to six
    // characters.
    const char* tag;   // as the message shows it, in six characters
};

void PrintTo(const UnknownTagCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.line); }

class UnknownTag : public LoadVantrel, public ::testing::WithParamInterface<UnknownTagCase> {};

TEST_P(UnknownTag, IsReportedAndSkipped)
{
    std::string with_line = example_file_bytes();
    // Inserted before the example's K0 line, so the lines after it in the same block must still be
    // read.
    with_line.insert(with_line.find("K0"), std::string(GetParam().line) + "\r\n");
    ASSERT_TRUE(load_bytes(with_line));
    // A single unknown line gives this form of message; several give one message with their count
    // instead.
    EXPECT_EQ(messages(), std::vector<std::string>{"Unknown TAG: " + std::string(GetParam().tag) + " line skipped"});
    EXPECT_EQ(work.nlife, 2);
    EXPECT_EQ(work.tau[1], static_cast<double>(0.4F));
}

// Tags match case by case and from the first column: "nchan" is unknown, and an indented NCHAN has
// an empty tag.
INSTANTIATE_TEST_SUITE_P(Lines, UnknownTag,
                         ::testing::Values(UnknownTagCase{"nchan 1024", "nchan "},
                                           UnknownTagCase{"  NCHAN 1024", "      "},
                                           UnknownTagCase{"! a comment only", "!     "},
                                           UnknownTagCase{"WIDTH 3", "WIDTH "},
                                           // NCHAN without a number: the rest is a line of its own.
                                           UnknownTagCase{"NCHAN", "      "},
                                           UnknownTagCase{"NCHAN many channels", "many  "}),
                         testing::PrintedCases{});

TEST_F(LoadVantrel, NchanFollowedByATagNameIsThatTagsLine)
{
    // After NCHAN, a known tag name makes the rest a line of that tag, so BACKGR 42 is read with
    // no message.
    ASSERT_TRUE(load_bytes(example_with({{"BACKGR", "NCHAN BACKGR 42."}})));
    EXPECT_EQ(work.backgr, 42.0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(LoadVantrel, DifferentChannelCountsAreReportedAndTheLastOneCounts)
{
    // Block 2 changes 1024 to 2048 and is reported. Block 3 repeats 2048, which matches the block
    // before it, so it adds no message.
    const std::string bytes = example_file_bytes() + crlf_lines({"NCHAN 2048", "AREA 5.", ""})
        + crlf_lines({"NCHAN 2048", "AREA 6.", ""});
    ASSERT_TRUE(load_bytes(bytes));
    EXPECT_EQ(messages(), std::vector<std::string>{"Number of channels differ in dataset # 2"});
    EXPECT_EQ(table.nchan_all, 2048);
    EXPECT_EQ(work.nchan, 2048);
}

TEST_F(LoadVantrel, IntensitySumsAreCheckedForEveryDataset)
{
    // Block 1's 99% is reported, and so is block 2's, which inherits it. Block 2's 70 + 20 gives
    // the intensity message after its Gaussian one. Block 3's 100.00001 and 70 + 30 pass.
    const std::string bytes = example_with({{"OMEGA", "OMEGA 99."}}) + crlf_lines({"AREA 5.", "RINT 70. 20.", ""})
        + crlf_lines({"AREA 6.", "RINT 70. 30.", "OMEGA 100.00001", ""});
    ASSERT_TRUE(load_bytes(bytes));
    EXPECT_EQ(messages(), (std::vector<std::string>{"Sum of gaussian components not 100%",
                                                    "Sum of gaussian components not 100%", "Intensity sum not 100%"}));
}

TEST_F(LoadVantrel, MoreThanAHundredDatasetsStopAtAHundred)
{
    std::string bytes = example_file_bytes();
    // With the example, blocks 1 to 101, each named by its area.
    for (int k = 2; k <= 101; ++k)
        bytes += crlf_lines({"AREA " + std::to_string(k) + ".", ""});
    ASSERT_TRUE(load_bytes(bytes));
    EXPECT_EQ(table.ndatasets, 100);
    EXPECT_EQ(table.area_t[99], 100.0F);
    EXPECT_EQ(messages(), std::vector<std::string>{"More than 100 datasets in the file - only the first 100 are read"});
    EXPECT_EQ(bar.part(status_part::state), "Ready for Simulation");
}

TEST_F(LoadVantrel, EmptyOrHeaderOnlyFilesAreIncomplete)
{
    // An empty file, a header with its line end and a header without it all fail in the same way.
    for (const std::string_view bytes : {std::string_view(""), std::string_view("SIMULATION PARAMETERS: Test\r\n"),
                                         std::string_view("SIMULATION PARAMETERS: Test")}) {
        boxes.clear();
        EXPECT_FALSE(load_bytes(bytes));
        EXPECT_EQ(messages(), std::vector<std::string>{"Simulation parameterfile incomplete"});
        EXPECT_FALSE(unit_is_open(unit::read_files));
    }
}

TEST_F(LoadVantrel, AFolderInPlaceOfTheFileIsNotReadAsData)
{
    // A folder in place of the file fails with exactly one message, and nothing is left open.
    EXPECT_FALSE(load_vantrel(folder.path().string(), view));
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_FALSE(unit_is_open(unit::read_files));
}

TEST_F(LoadVantrel, ASecondRecordThatIsEmptyMakesTheFileOlder)
{
    // An empty channel field reads as 0, and the third record is then the area.
    const std::string bytes = crlf_lines({"SIMULATION PARAMETERS: x", "", "AREA 5.", "BACKGR 1."});
    // Record 2 holds no tag, so the file is read in the older layout, where AREA 5. cannot be the
    // area value.
    EXPECT_FALSE(load_bytes(bytes));
    EXPECT_EQ(messages(), std::vector<std::string>{syntax_error("AREA 5.")});
    EXPECT_EQ(work.nchan, 0);
}

TEST_F(LoadVantrel, TitlesOfOlderFilesAndLongTitles)
{
    // The example's first 27 bytes are its whole first line, as the expected title shows. The
    // replacement text, leading blanks included, becomes the title, and NCHAN on the next record
    // keeps the tagged reading.
    ASSERT_TRUE(load_bytes(example_with({}).replace(0, 27, "  A title without the header text")));
    EXPECT_EQ(trimmed(work.title), "  A title without the header text");
}

// The older untagged layout.
std::string legacy_start(std::string_view nlife_line = "2          ! Number of lifetimes")
{
    // Records by position: title, channels, area, background, T0, channel width, Gaussian count,
    // FWHMs, the intensities over two records, shifts, lifetime count, and lifetimes. Tests append
    // line A, line B, seed, spectrum count and first spectrum number.
    return crlf_lines({"Old parameter set", "1024      ! Number of channels", "1000000.  ! Area",
                       "10.       ! Background", "100.      ! Time zero", "0.025     ! Channel width",
                       "2         ! Number of Gaussians", "0.2 0.3   ! FWHM", "80.", "20.   ! intensities",
                       "0. 0.01   ! shifts", nlife_line, "0.125 0.4    ! Lifetimes"});
}

TEST_F(LoadVantrel, OlderPlainLayout)
{
    // Line A holds the intensities and line B the seed. The spectrum count's record has text after
    // its number without a '!', and it still reads as 3.
    const std::string bytes = legacy_start() + crlf_lines({"70. 30.     ! Intensities", "12345      ! Seed",
                                                           "3          Number of spectra", "7"});
    ASSERT_TRUE(load_bytes(bytes, "old.dkc"));
    EXPECT_EQ(trimmed(work.title), "Old parameter set");
    EXPECT_EQ(table.nchan_all, 1024);
    EXPECT_EQ(work.area, 1000000.0);
    EXPECT_EQ(work.backgr, 10.0);
    EXPECT_EQ(work.t0, 100.0);
    EXPECT_EQ(work.chatim, 0.025);
    EXPECT_EQ(work.ngauss, 2);
    EXPECT_EQ(work.fwhm[1], static_cast<double>(0.3F));
    EXPECT_EQ(work.omega[0], 80.0);
    EXPECT_EQ(work.omega[1], 20.0);
    EXPECT_EQ(work.shift[1], static_cast<double>(0.01F));
    EXPECT_EQ(work.nlife, 2);
    EXPECT_EQ(work.tau[0], 0.125);
    EXPECT_EQ(work.rint[1], 30.0);
    EXPECT_EQ(work.sigma[0], 0.0);
    EXPECT_EQ(work.ix, 12345);
    EXPECT_EQ(work.nspec, 3);
    EXPECT_EQ(work.nextnr, 7);
    EXPECT_FALSE(work.lognormal);
    EXPECT_FALSE(work.true_random);
    EXPECT_EQ(table.ndatasets, 1);
    EXPECT_EQ(table.ix_t[0], 12345);
    EXPECT_EQ(view.seed, "12345");
    EXPECT_EQ(view.true_random, false);
    EXPECT_EQ(view.dataset_counts, std::vector<std::int32_t>{1});
    EXPECT_EQ(bar.part(status_part::data), "Simulation Parameters [old.dkc] loaded");
    EXPECT_EQ(trimmed(run_files().spectrum_file), file("old.dat"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(LoadVantrel, OlderPlainLayoutWithUnreadableCountsGivesOne)
{
    // The seed is 0, and the spectrum count and first number are unreadable words: each count
    // becomes 1 with no message. A file ending after the seed gives 1 for both as well.
    const std::string bytes = legacy_start() + crlf_lines({"70. 30.", "0", "three", "seven"});
    ASSERT_TRUE(load_bytes(bytes));
    EXPECT_EQ(work.nspec, 1);
    EXPECT_EQ(work.nextnr, 1);
    // A seed of 0 stands for 1000.
    EXPECT_EQ(work.ix, 1000);
    EXPECT_EQ(view.seed, "1000");
    EXPECT_TRUE(messages().empty());

    ASSERT_TRUE(load_bytes(legacy_start() + crlf_lines({"70. 30.", "5"})));
    EXPECT_EQ(work.nspec, 1);
    EXPECT_EQ(work.nextnr, 1);
}

TEST_F(LoadVantrel, OlderPlainLayoutWithABadSeedShowsTheSeedLine)
{
    // Unlike the two counts after it, a seed that cannot be read fails the load and names its
    // record.
    const std::string bytes = legacy_start() + crlf_lines({"70. 30.", "12x45    ! Seed", "3", "7"});
    EXPECT_FALSE(load_bytes(bytes));
    EXPECT_EQ(messages(), std::vector<std::string>{syntax_error("12x45    ! Seed")});
}

struct LognormalCase {
    const char* name;
    const char* line_a;
    const char* line_b;
};

void PrintTo(const LognormalCase& c, std::ostream* os) { *os << c.name; }

class OlderLognormalLayout : public LoadVantrel, public ::testing::WithParamInterface<LognormalCase> {};

TEST_P(OlderLognormalLayout, WidthsFromTheLineThatNamesThem)
{
    // The seed -5 is negative, which turns on true random and shows "Automatic" in the view.
    const std::string bytes = legacy_start() + crlf_lines({GetParam().line_a, GetParam().line_b, "-5", "4", "9"});
    ASSERT_TRUE(load_bytes(bytes));
    EXPECT_TRUE(work.lognormal);
    EXPECT_EQ(work.sigma[0], static_cast<double>(0.01F));
    EXPECT_EQ(work.sigma[1], static_cast<double>(0.02F));
    EXPECT_EQ(work.rint[0], 70.0);
    EXPECT_EQ(work.rint[1], 30.0);
    EXPECT_EQ(work.ix, -5);
    EXPECT_TRUE(work.true_random);
    EXPECT_EQ(work.nspec, 4);
    EXPECT_EQ(work.nextnr, 9);
    EXPECT_EQ(view.seed, "Automatic");
    EXPECT_EQ(view.true_random, true);
    EXPECT_TRUE(messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Variants, OlderLognormalLayout,
    ::testing::Values(LognormalCase{"widths_on_line_b", "70. 30.   ! Intensities", "0.01 0.02 ! Log-normal sigma"},
                      LognormalCase{"widths_on_line_a", "0.01 0.02 ! Log-normal sigma", "70. 30.   ! Intensities"}),
    testing::NamedCases{});

TEST_F(LoadVantrel, OlderLognormalLayoutWithoutNamedWidthsReadsOnlyTheNextNumber)
{
    // Values set before the load, to show which of them the load leaves alone.
    work.rint = {55.0, 45.0};
    work.ix = 321;
    work.nspec = 2;
    const std::string bytes = legacy_start() + crlf_lines({"0.01 0.02", "70. 30.", "-5", "8"});
    ASSERT_TRUE(load_bytes(bytes));
    EXPECT_TRUE(work.lognormal);
    EXPECT_EQ(work.rint[0], 55.0);
    EXPECT_EQ(work.ix, 321);
    EXPECT_EQ(work.nspec, 2);
    EXPECT_EQ(work.nextnr, 8);
    EXPECT_EQ(view.seed, "321");
}

TEST_F(LoadVantrel, OlderLayoutEndingBeforeLineAOrBIsIncomplete)
{
    // A file ending after the lifetimes, or after line A, is incomplete.
    EXPECT_FALSE(load_bytes(legacy_start()));
    EXPECT_EQ(messages(), std::vector<std::string>{"Simulation parameterfile incomplete"});
    boxes.clear();
    EXPECT_FALSE(load_bytes(legacy_start() + crlf_lines({"70. 30."})));
    EXPECT_EQ(messages(), std::vector<std::string>{"Simulation parameterfile incomplete"});
    EXPECT_FALSE(unit_is_open(unit::read_files));
}

TEST_F(LoadVantrel, OlderLayoutWithAMissingLineCStillLoads)
{
    // A file ending right after the seed loads with that seed.
    ASSERT_TRUE(load_bytes(legacy_start() + crlf_lines({"70. 30.", "5"})));
    EXPECT_EQ(work.ix, 5);
}

TEST_F(LoadVantrel, OlderLayoutBadValuesAreSyntaxErrors)
{
    std::string bytes = legacy_start();
    // The background record becomes "ten", padded to the same 22 bytes.
    bytes.replace(bytes.find("10.       ! Background"), 22, "ten       ! Background");
    EXPECT_FALSE(load_bytes(bytes + crlf_lines({"70. 30.", "5"})));
    EXPECT_EQ(messages(), std::vector<std::string>{syntax_error("ten       ! Background")});

    boxes.clear();
    EXPECT_FALSE(load_bytes(legacy_start("9          ! Number of lifetimes") + crlf_lines({"70. 30.", "5"})));
    EXPECT_EQ(messages(), std::vector<std::string>{syntax_error("9          ! Number of lifetimes")});

    boxes.clear();
    bytes = legacy_start();
    bytes.replace(bytes.find("80."), 3, "8x.");
    EXPECT_FALSE(load_bytes(bytes + crlf_lines({"70. 30.", "5"})));
    EXPECT_EQ(messages(), std::vector<std::string>{syntax_error("8x.")});
}

// A count the dataset arrays cannot hold fails the load and never reaches the working dataset:
// the counts keep the values they had, so whatever reads the dataset next stays in its arrays.
TEST_F(LoadVantrel, ACountOutOfRangeLeavesTheWorkingCountsAsTheyWere)
{
    struct Case {
        std::string bytes;
        std::int32_t ngauss;   // after the failed load
        std::int32_t nlife;
    };
    std::string legacy_gaussians = legacy_start();
    // The first "2" becomes "99", giving 99 Gaussians.
    legacy_gaussians.replace(legacy_gaussians.find("2         ! Number of Gaussians"), 1, "99");
    // Expected counts after each failed load: a refused count leaves its own field at the earlier
    // value, while a count read before it has already changed (KG 1 before K0 99 gives ngauss 1;
    // legacy Gaussians 2 before lifetimes 99 gives ngauss 2).
    const Case cases[] = {
        {example_with({{"KG", "KG     99"}}), 3, 4},
        {example_with({{"KG", "KG     -7"}}), 3, 4},
        {example_with({{"K0", "K0     99"}}), 1, 4},
        {legacy_gaussians, 3, 4},
        {legacy_start("99         ! Number of lifetimes"), 2, 4},
    };
    for (const Case& c : cases) {
        // Values the example does not hold, so any change by the failed load shows.
        work.ngauss = 3;
        work.nlife = 4;
        EXPECT_FALSE(load_bytes(c.bytes));
        EXPECT_EQ(work.ngauss, c.ngauss);
        EXPECT_EQ(work.nlife, c.nlife);
    }
}

TEST_F(LoadVantrel, OlderLayoutArraysMayContinueOverSeveralRecords)
{
    std::string bytes = legacy_start();
    // The two FWHMs are split over two records; the intensities after them must still land in
    // their own fields.
    bytes.replace(bytes.find("0.2 0.3   ! FWHM"), 16, "0.2\r\n0.3 ! FWHM");
    ASSERT_TRUE(load_bytes(bytes + crlf_lines({"70. 30.", "5", "1", "1"})));
    EXPECT_EQ(work.fwhm[1], static_cast<double>(0.3F));
    EXPECT_EQ(work.omega[1], 20.0);
}

TEST_F(LoadVantrel, OlderLayoutLineWithFewerIntensitiesLeavesZeros)
{
    // Line A holds one intensity for two lifetimes; the second stays 0 rather than failing.
    ASSERT_TRUE(load_bytes(legacy_start() + crlf_lines({"100.", "5", "1", "1"})));
    EXPECT_EQ(work.rint[0], 100.0);
    EXPECT_EQ(work.rint[1], 0.0);
}

// The bytes of a parameter file of tests/data/parameter_files.
std::string fixture_bytes(std::string_view name)
{
    return testing::read_bytes(std::filesystem::path(VANTREL_TEST_DATA) / "parameter_files" / name);
}

// DOS-era editors end a file with a Ctrl-Z, a form feed or NUL padding, after the last line end
// or right after the last record's text: the file reads as it does without them.
struct PaddedEndCase {
    const char* fixture;
    // The plain fixture whose read the padded one must match.
    const char* unpadded;
};

void PrintTo(const PaddedEndCase& c, std::ostream* os) { *os << c.fixture; }

class PaddedEnd : public LoadVantrel, public ::testing::WithParamInterface<PaddedEndCase> {};

TEST_P(PaddedEnd, IsTheEndOfTheFile)
{
    // The plain file is read under its own name, so its spectrum file name differs from the padded
    // one's.
    ASSERT_TRUE(load_bytes(fixture_bytes(GetParam().unpadded), GetParam().unpadded));
    const DatasetTable expected = table;
    const CurrentDataset expected_work = work;
    ASSERT_TRUE(messages().empty());
    reset_all();

    const std::string name = GetParam().fixture;
    write_bytes(file(name), fixture_bytes(name));
    // read_parameter_file gives the outcome rather than a bool, telling a loaded file from one
    // refused as no parameter file.
    EXPECT_EQ(read_parameter_file(file(name), view), LoadOutcome::loaded);
    testing::expect_same_set(expected, expected_work, table, work);
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_FALSE(unit_is_open(unit::read_files));
    EXPECT_EQ(bar.part(status_part::data), "Simulation Parameters [" + name + "] loaded");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PaddedEnd,
                         ::testing::Values(PaddedEndCase{"tagged_ctrl_z.sim", "tagged.sim"},
                                           PaddedEndCase{"tagged_nul_padding.sim", "tagged.sim"},
                                           PaddedEndCase{"tagged_form_feed.sim", "tagged.sim"},
                                           PaddedEndCase{"tagged_ctrl_z_after_last_line.sim", "tagged.sim"},
                                           PaddedEndCase{"old_ctrl_z.dkc", "old.dkc"},
                                           PaddedEndCase{"old_nul_padding.dkc", "old.dkc"},
                                           PaddedEndCase{"old_form_feed.dkc", "old.dkc"},
                                           PaddedEndCase{"old_ctrl_z_after_last_line.dkc", "old.dkc"},
                                           // The reader never takes the records after the last
                                           // it needs, so it does not judge them.
                                           PaddedEndCase{"old_with_notes_after.dkc", "old.dkc"}),
                         [](const ::testing::TestParamInfo<PaddedEndCase>& info) {
                             // Test names take only letters, digits and underscores, so the dots
                             // of the file names become underscores.
                             std::string name = info.param.fixture;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// A syntax error in the last record before the padding shows that record without it.
TEST_F(LoadVantrel, ASyntaxErrorBeforeThePaddingShowsTheRecordWithoutIt)
{
    std::string bytes = fixture_bytes("tagged_ctrl_z_after_last_line.sim");
    // The first NEXTNR record of the fixture; the Ctrl-Z follows the last line end, and the
    // message must end with the record's comment.
    bytes.replace(bytes.find("NEXTNR 1"), 8, "NEXTNR x");
    EXPECT_FALSE(load_bytes(bytes));
    EXPECT_EQ(messages(), std::vector<std::string>{syntax_error(
                              "NEXTNR x                                       ! Number of first spectrum")});
}

// Bytes that are no parameter file: each is refused in one message naming the file, with nothing
// "loaded" and the file closed. The older untagged layout keeps its own reading.
struct NotParametersCase {
    const char* what;
    std::string bytes;
};

void PrintTo(const NotParametersCase& c, std::ostream* os) { *os << c.what; }

// A fixed 32-bit linear congruential generator, so the bytes are the same on each run. The top
// byte of each state is taken, since the low bits of such a generator repeat with short periods.
std::string random_bytes(std::size_t count)
{
    std::string bytes;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

class NotParameters : public LoadVantrel, public ::testing::WithParamInterface<NotParametersCase> {};

TEST_P(NotParameters, IsRefusedInOneMessage)
{
    write_bytes(file("odd.sim"), GetParam().bytes);
    // Refused as no parameter file in one message, the file closed, and the status bar not
    // claiming a load.
    EXPECT_EQ(read_parameter_file(file("odd.sim"), view), LoadOutcome::not_parameters);
    EXPECT_EQ(messages(), std::vector<std::string>{"The file " + file("odd.sim") + " is not a simulation parameter file"});
    EXPECT_FALSE(unit_is_open(unit::read_files));
    EXPECT_EQ(bar.part(status_part::data).find("loaded"), std::string::npos);
}

// The refused inputs: a NUL record, a NUL inside a record, text after a Ctrl-Z (unlike bare
// padding), binary in an older-layout record, a control byte at offset 40 of the example, a DEL
// after a whole valid file, prose whose last line is a valid NCHAN, and two short lines.
INSTANTIATE_TEST_SUITE_P(
    Files, NotParameters,
    ::testing::Values(NotParametersCase{"random", random_bytes(4096)},
                      NotParametersCase{"nul", std::string("SIMULATION PARAMETERS: x\r\nNCHAN 100\r\n") + '\0' +
                                                   "\r\nAREA 5\r\n"},
                      NotParametersCase{"nul_inside_a_record", fixture_bytes("tagged_nul_inside.sim")},
                      NotParametersCase{"ctrl_z_then_text", fixture_bytes("tagged_ctrl_z_then_text.sim")},
                      NotParametersCase{"binary_in_a_legacy_record", legacy_start() + "70. 30.\r\n\x01\x02\r\n3\r\n7\r\n"},
                      NotParametersCase{"control", example_file_bytes().insert(40, "\x01")},
                      NotParametersCase{"delete", example_file_bytes() + "\x7f"},
                      NotParametersCase{"text", crlf_lines({"Dear reader,", "this is a letter", "of several", "lines",
                                                            "that say", "NCHAN 100"})},
                      NotParametersCase{"short text", crlf_lines({"a", "b"})}),
    [](const ::testing::TestParamInfo<NotParametersCase>& info) {
        std::string name = info.param.what;
        // Spaces in the case names become underscores for the test names.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(LoadVantrel, TabsAndBothLineEndsAreText)
{
    // Tabs between the value and the comment count as blanks.
    std::string bytes = example_with({{"AREA", "AREA   1000000.\t\t! Area without background"}});
    // One record ends with a lone LF, which must end it just as CR LF does.
    bytes.replace(bytes.find("\r\nBACKGR"), 2, "\n");
    ASSERT_TRUE(load_bytes(bytes));
    EXPECT_EQ(work.area, 1000000.0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(LoadVantrel, UnknownLinesAreReportedOnceWithTheirCountAndTheFirst)
{
    std::string bytes = example_file_bytes();
    // Three unknown lines go inside the block, and a fourth comes after the example's last record;
    // they are reported in one message that counts all four and shows the first whole.
    bytes.insert(bytes.find("K0"), crlf_lines({"COLOUR red  ! no such tag", "SHAPE round", "  indented"}));
    bytes += crlf_lines({"XYZ 1"});
    ASSERT_TRUE(load_bytes(bytes));
    EXPECT_EQ(messages(),
              std::vector<std::string>{"4 lines with an unknown TAG skipped, the first:\rCOLOUR red  ! no such tag"});
    EXPECT_EQ(work.nlife, 2);
}

TEST_F(LoadVantrel, AnUnknownFirstLineStillLoadsWhenTagsFollow)
{
    std::string bytes = example_file_bytes();
    // Record 2 becomes an unknown line, yet the NCHAN after it still gives the tagged layout and
    // 1024 channels.
    bytes.insert(bytes.find("NCHAN"), crlf_lines({"Written by hand"}));
    ASSERT_TRUE(load_bytes(bytes));
    EXPECT_EQ(messages(), std::vector<std::string>{"Unknown TAG: Writte line skipped"});
    EXPECT_EQ(work.nchan, 1024);
}

struct ChannelCountCase {
    const char* what;
    const char* line;   // record 2: the channel count's line
    bool legacy;        // in the older untagged layout, else in the example file
    // Whether the count must fail the load; otherwise it must load with 1 << 20 channels.
    bool refused;
};

void PrintTo(const ChannelCountCase& c, std::ostream* os) { *os << c.what; }

class ChannelCount : public LoadVantrel, public ::testing::WithParamInterface<ChannelCountCase> {};

// Beyond the bound of the whole program a channel count is refused before it reaches the set.
TEST_P(ChannelCount, BeyondTheBoundIsRefused)
{
    std::string bytes = GetParam().legacy ? legacy_start() + crlf_lines({"70. 30.", "5"}) : example_file_bytes();
    // The start of record 2, right after the header's line end; the case line replaces that record
    // up to its own line end.
    const std::size_t at = bytes.find("\r\n") + 2;
    bytes.replace(at, bytes.find("\r\n", at) - at, GetParam().line);
    work.nchan = 77;
    const bool loaded = load_bytes(bytes);
    if (!GetParam().refused) {
        EXPECT_TRUE(loaded);
        // 1 << 20 is 1048576, the largest count allowed; 1048577 is refused.
        EXPECT_EQ(work.nchan, 1 << 20);
        EXPECT_TRUE(messages().empty());
        return;
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(work.nchan, 77);
    EXPECT_EQ(messages(), std::vector<std::string>{"The number of channels must be 1 to 1048576, reading line:\r" +
                                                   std::string(GetParam().line)});
}

// Cases at the bound, one past it and far beyond it, for both layouts; a refused count leaves the
// earlier 77 in place.
INSTANTIATE_TEST_SUITE_P(
    Files, ChannelCount,
    ::testing::Values(ChannelCountCase{"tagged", "NCHAN  1000000000  ! Number of channels", false, true},
                      ChannelCountCase{"tagged_one_over", "NCHAN  1048577", false, true},
                      ChannelCountCase{"tagged_at_the_bound", "NCHAN  1048576", false, false},
                      ChannelCountCase{"legacy", "2000000000      ! Number of channels", true, true},
                      ChannelCountCase{"legacy_at_the_bound", "1048576", true, false}),
    [](const ::testing::TestParamInfo<ChannelCountCase>& info) { return std::string(info.param.what); });

} // namespace
} // namespace vantrel
