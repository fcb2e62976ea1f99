/*
 * Tests the spectrum generator from start to finish. The fixture wipes all global state around
 * each test, runs datasets through run_datasets in a temporary folder, and reads back the files
 * written, the messages shown, the progress window and the generator state left in
 * current_dataset().ix. Groups of tests cover the inputs the generator refuses, edge cases of the
 * random draws, progress bars and ticks, title lines, the layout of count records, and write
 * failures. Draw counts are checked by comparing the state a run leaves against after_steps from
 * the same seed.
 */
#include "simulation/generate.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/file_units.h"
#include "common/progress.h"
#include "simulation/dataset_table.h"
#include "simulation/generate_counts.h"
#include "simulation/generate_events.h"
#include "simulation/generate_output.h"
#include "simulation/generator_state.h"
#include "simulation/random_numbers.h"
#include "simulation/run_driver.h"
#include "simulation/run_files.h"
#include "support/case_names.h"
#include "support/fixed_clock.h"
#include "support/recorded_progress.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"

namespace vantrel {
namespace {

// Datasets (a) of the benchmark, scaled down: 1024 channels, 0.16 ns (80 %) and 0.40 ns (20 %),
// one Gaussian of 0.25 ns, 0.025 ns per channel, T0 200.
CurrentDataset sound_dataset()
{
    // The dataset each test starts from and changes in a few fields; ix 12345 is the generator
    // state the run draws from, so tests can predict it with after_steps(12345, n).
    CurrentDataset d;
    d.nchan = 1024;
    d.t0 = 200.0;
    d.chatim = 0.025;
    d.area = 1000.0;
    d.backgr = 1.0;
    d.nlife = 2;
    d.tau = {0.16, 0.40};
    d.rint = {80.0, 20.0};
    d.ngauss = 1;
    d.fwhm = {0.25};
    d.omega = {100.0};
    d.ix = 12345;
    d.nextnr = 1;
    d.nspec = 1;
    return d;
}

class GenerateTest : public ::testing::Test {
protected:
    // Resetting before and after each test keeps file units, the dataset table and the generator
    // state of one test from leaking into the next; ASigmaOfExactly0KeepsTheOldMedian relies on
    // the state being exactly what it set.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        reset_file_units();
        reset_current_dataset();
        reset_dataset_table();
        reset_generator_state();
        reset_run_files();
        reset_progress_state();
    }

    // Runs a single dataset; tests then inspect the returned files together with the messages and
    // window members.
    testing::RunOutput run(const CurrentDataset& d, const testing::RunSetup& setup = {})
    {
        return testing::run_datasets(folder, {d}, setup);
    }

    testing::TempFolder folder;
    testing::FixedClock clock{LocalTime{2021, 6, 21, 14, 3, 7, 250}};
    testing::ScriptedMessages messages;
    testing::RecordedProgress window;
};

// The counts of every spectrum of a spectrum file, summed.
std::int64_t total_counts(const std::string& spectrum_file)
{
    std::istringstream lines(spectrum_file);
    std::string line;
    std::int64_t sum = 0;
    bool title = true;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (title) {
            title = false;
            continue;
        }
        if (line.empty()) {
            title = true;
            continue;
        }
        std::istringstream numbers(line);
        std::int64_t value = 0;
        while (numbers >> value)
            sum += value;
    }
    return sum;
}

// uniran advances the state through its reference, so this returns the ix a run leaves behind
// after that many draws from the same seed.
std::int32_t after_steps(std::int32_t state, int steps)
{
    for (int i = 0; i < steps; ++i)
        uniran(state);
    return state;
}

// --- Input the generator refuses -------------------------------------------------------------

struct FaultCase {
    const char* name;
    void (*change)(CurrentDataset&);
    // Compared with the whole text from generation_fault, so any change in wording breaks the
    // matching case.
    std::string message;  // empty: the dataset can be simulated
};

// Makes gtest show a failing case by its name instead of its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class GenerationFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(GenerationFaultTest, NamesWhatCannotBeSimulated)
{
    CurrentDataset d = sound_dataset();
    GetParam().change(d);
    EXPECT_EQ(GetParam().message, generation_fault(d));
}

const std::string zero_lifetime_with_sigma =
    "Lifetime 2 is 0 but has a sigma: a lifetime distribution needs a lifetime > 0";
const std::string area_too_large = "Area must be below 2147483648 counts";
const std::string background_too_large =
    "Background in all channels (channels x background) must be below 2147483648 counts";
const std::string time_scale = "Time scale must be > 0.0";

// Boundaries: 1e-200 squared underflows to 0 in double, so it counts as a zero lifetime; tau[2]
// lies beyond nlife 2 and is ignored; 2097152 x 1024 channels is exactly 2^31, while 2097151.99 x
// 1024 is 2147483637.76; 1 << 20 is 1048576, the largest channel count accepted. NaN area or time
// scale is refused like an out-of-range value.
INSTANTIATE_TEST_SUITE_P(Inputs, GenerationFaultTest,
    ::testing::Values(
        FaultCase{"sound", [](CurrentDataset&) {}, ""},
        FaultCase{"zero lifetime with sigma", [](CurrentDataset& d) { d.tau[1] = 0.0; d.sigma[1] = 0.1; },
                  zero_lifetime_with_sigma},
        FaultCase{"zero lifetime with negative sigma", [](CurrentDataset& d) { d.tau[1] = 0.0; d.sigma[1] = -0.1; },
                  zero_lifetime_with_sigma},
        FaultCase{"lifetime whose square is 0", [](CurrentDataset& d) { d.tau[1] = 1e-200; d.sigma[1] = 0.1; },
                  zero_lifetime_with_sigma},
        FaultCase{"zero sharp lifetime", [](CurrentDataset& d) { d.tau[1] = 0.0; }, ""},
        FaultCase{"zero lifetime beyond the count", [](CurrentDataset& d) { d.tau[2] = 0.0; d.sigma[2] = 0.1; }, ""},
        FaultCase{"area 2^31", [](CurrentDataset& d) { d.area = 2147483648.0; }, area_too_large},
        FaultCase{"area infinite", [](CurrentDataset& d) { d.area = std::numeric_limits<double>::infinity(); },
                  area_too_large},
        FaultCase{"area not a number", [](CurrentDataset& d) { d.area = std::nan(""); }, area_too_large},
        FaultCase{"area just below 2^31", [](CurrentDataset& d) { d.area = 2147483647.5; }, ""},
        FaultCase{"background 2^31", [](CurrentDataset& d) { d.backgr = 2097152.0; }, background_too_large},
        FaultCase{"background just below 2^31", [](CurrentDataset& d) { d.backgr = 2097151.99; }, ""},
        FaultCase{"time scale 0", [](CurrentDataset& d) { d.chatim = 0.0; }, time_scale},
        FaultCase{"time scale negative", [](CurrentDataset& d) { d.chatim = -0.025; }, time_scale},
        FaultCase{"time scale not a number", [](CurrentDataset& d) { d.chatim = std::nan(""); }, time_scale},
        FaultCase{"no lifetime", [](CurrentDataset& d) { d.nlife = 0; }, "Number of lifetime components must be 1 to 8"},
        FaultCase{"nine lifetimes", [](CurrentDataset& d) { d.nlife = 9; }, "Number of lifetime components must be 1 to 8"},
        FaultCase{"no Gaussian", [](CurrentDataset& d) { d.ngauss = 0; },
                  "Number of resolution function components must be 1 to 5"},
        FaultCase{"six Gaussians", [](CurrentDataset& d) { d.ngauss = 6; },
                  "Number of resolution function components must be 1 to 5"},
        FaultCase{"no channels", [](CurrentDataset& d) { d.nchan = 0; }, "Number of channels must be > 0"},
        FaultCase{"channels at the bound", [](CurrentDataset& d) { d.nchan = 1 << 20; }, ""},
        FaultCase{"channels beyond the bound", [](CurrentDataset& d) { d.nchan = (1 << 20) + 1; },
                  "The number of channels must be 1 to 1048576"}),
    testing::NamedCases{});

// A thousand million channels took 8 GB of counts before anything was checked.
TEST_F(GenerateTest, ChannelsBeyondTheBoundAreRefusedBeforeAnyCountIsMade)
{
    CurrentDataset d = sound_dataset();
    d.nchan = 1000000000;
    // The run must stop at the check; an output of 8 GB would mean the counts were allocated
    // first.
    const testing::RunOutput output = run(d);
    EXPECT_FALSE(output.completed);
    // A run message is the prefix, '\r', then the generation_fault text.
    EXPECT_EQ(std::vector<std::string>{"The spectra cannot be simulated:\rThe number of channels must be 1 to 1048576"},
              messages.texts());
    EXPECT_EQ("", output.spectrum);
    EXPECT_EQ("", output.report);
}

TEST_F(GenerateTest, RefusedInputWritesNothingAndDrawsNothing)
{
    CurrentDataset d = sound_dataset();
    d.tau[1] = 0.0;
    d.sigma[1] = 0.1;
    // A zero lifetime with a sigma, refused by generation_fault.
    const testing::RunOutput output = run(d);

    EXPECT_FALSE(output.completed);
    EXPECT_EQ(std::vector<std::string>{"The spectra cannot be simulated:\r" + zero_lifetime_with_sigma}, messages.texts());
    EXPECT_EQ("", output.spectrum);
    EXPECT_EQ("", output.report);
    EXPECT_EQ("", output.quillmerane);
    EXPECT_EQ("", output.sambrevolinde);
    // ix still equal to the seed proves no draw was made; a counter of 0 and an unopened window
    // show no spectrum was started.
    EXPECT_EQ(12345, current_dataset().ix);
    EXPECT_EQ(0, output.counter);
    EXPECT_EQ(0, window.opened());
}

TEST_F(GenerateTest, RefusesAGeneratorStateThatRepeatsForEver)
{
    // 0 and 2^31 - 1 stay at 2^31 - 1; -2147483647 steps to it (16807 x -2836 + 2836 x 16807 = 0).
    for (const std::int32_t seed : {0, 2147483647, -2147483647}) {
        // Cleared for each seed so that exactly one message is expected per seed.
        messages.clear();
        CurrentDataset d = sound_dataset();
        d.ix = seed;
        const testing::RunOutput output = run(d);
        EXPECT_FALSE(output.completed) << seed;
        EXPECT_EQ(1u, messages.texts().size()) << seed;
        EXPECT_EQ("", output.report) << seed;
    }
}

TEST_F(GenerateTest, ChecksEveryDatasetOfTheTableBeforeARun)
{
    // store_dataset copies the working dataset into the numbered slot, so slot 2 gets the zero
    // time scale while the working copy is restored to a sound one titled "kept".
    CurrentDataset& work = current_dataset();
    work = sound_dataset();
    store_dataset(1);
    work.chatim = 0.0;
    store_dataset(2);
    dataset_table().ndatasets = 2;
    work = sound_dataset();
    work.title = "kept";
    dataset_table().idataset = 1;

    // The check loads each table entry, yet the working dataset's title and time scale and
    // idataset 1 must be back as they were afterwards; the message names the failing entry by its
    // number.
    EXPECT_FALSE(datasets_can_be_generated());
    EXPECT_EQ(std::vector<std::string>{"Dataset 2 cannot be simulated:\r" + time_scale}, messages.texts());
    EXPECT_EQ("kept", current_dataset().title);
    EXPECT_EQ(0.025, current_dataset().chatim);
    EXPECT_EQ(1, dataset_table().idataset);

    messages.clear();
    // Repairing slot 2 and checking again must pass without any message.
    current_dataset().chatim = 0.025;
    store_dataset(2);
    dataset_table().idataset = 1;
    EXPECT_TRUE(datasets_can_be_generated());
    EXPECT_TRUE(messages.texts().empty());
}

// --- Edge cases of the draws -----------------------------------------------------------------

TEST_F(GenerateTest, AnAreaOf0Point3GivesOneEventWhenTheDrawIsBelowIt)
{
    CurrentDataset d = sound_dataset();
    // A fractional area gives one event only when the first draw is below 0.3.
    d.area = 0.3;
    d.backgr = 0.0;

    d.ix = 1;  // first draw 7.8e-06: one event
    EXPECT_EQ(1, total_counts(run(d).spectrum));

    d.ix = 282475249;  // first draw 0.7556: none, and only the two count steps are made
    EXPECT_EQ(0, total_counts(run(d).spectrum));
    // When no event is made, only the draws for the lifetime count and the background count are
    // taken.
    EXPECT_EQ(after_steps(282475249, 2), current_dataset().ix);
}

TEST_F(GenerateTest, NoAreaAndNoBackgroundMakeOnlyTheTwoCountSteps)
{
    // Zero and negative areas both make no events: two spectra of two count draws each are four
    // steps from 12345.
    for (const double area : {0.0, -5.0}) {
        CurrentDataset d = sound_dataset();
        d.area = area;
        d.backgr = 0.0;
        d.nspec = 2;
        const testing::RunOutput output = run(d);
        EXPECT_EQ(0, total_counts(output.spectrum)) << area;
        EXPECT_EQ(after_steps(12345, 4), current_dataset().ix) << area;
    }
}

TEST_F(GenerateTest, ANegativeSigmaActsAsItsMagnitude)
{
    CurrentDataset d = sound_dataset();
    d.sigma = {0.02, 0.0};
    const std::string positive = run(d).spectrum;
    // Clears what the first run left in the generator state so that both runs start alike; ix
    // comes from d, so both use seed 12345.
    reset_generator_state();
    d.sigma = {-0.02, 0.0};
    const std::string negative = run(d).spectrum;
    EXPECT_EQ(positive, negative);
}

TEST_F(GenerateTest, ASigmaOfExactly0KeepsTheOldMedian)
{
    // Sets component 0 before the run; with no sigma given, the shape must become 0 while the
    // median keeps 123.
    generator_state().logn_median[0] = 123.0;
    generator_state().logn_shape[0] = 0.5;
    run(sound_dataset());
    EXPECT_EQ(123.0, generator_state().logn_median[0]);
    EXPECT_EQ(0.0, generator_state().logn_shape[0]);
}

TEST_F(GenerateTest, EveryEventAndBackgroundCountEndsUpInTheSpectrumOrTheOutliers)
{
    // Intensities adding up to 99.999 % only: draws above the last cumulative value still count.
    CurrentDataset d = sound_dataset();
    d.area = 50000.0;
    d.backgr = 2.0;
    // 80 + 19.999 and 50 + 49.999 both fall short of 100, so some draws land past the last
    // cumulative value.
    d.rint = {80.0, 19.999};
    d.ngauss = 2;
    d.fwhm = {0.25, 0.3};
    d.omega = {50.0, 49.999};
    const testing::RunOutput output = run(d);
    ASSERT_TRUE(output.completed);
    const std::int64_t outside = [&] {
        // 34 is the length of the label; when the report has no outlier line, none are counted.
        const auto at = output.report.find("Outliers below and above spectrum:");
        if (at == std::string::npos)
            return std::int64_t{0};
        std::istringstream numbers(output.report.substr(at + 34));
        std::int64_t below = 0, above = 0;
        numbers >> below >> above;
        return below + above;
    }();
    // 50000 events plus 2.0 background in each of 1024 channels, 2048 counts.
    EXPECT_EQ(50000 + 2048, total_counts(output.spectrum) + outside);
}

// --- Progress --------------------------------------------------------------------------------

struct ProgressCase {
    double area;
    std::int32_t nchan;
    std::vector<int> bars;
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.area << " events, " << c.nchan << " channels"; }

class EventProgressTest : public GenerateTest, public ::testing::WithParamInterface<ProgressCase> {};

// t0 100 and no background leave only lifetime events to move the bar.
TEST_P(EventProgressTest, MovesOnEvery100000thEventOfALongSpectrum)
{
    CurrentDataset d = sound_dataset();
    d.area = GetParam().area;
    d.nchan = GetParam().nchan;
    d.t0 = 100.0;
    d.backgr = 0.0;
    run(d);
    EXPECT_EQ(GetParam().bars, window.bars());
}

// Expected bars are 0 at the start, then one step per 100000 events: 100000 x 80 / 150000 = 53 in
// integers, 200000 events give 40 and 80. Spectra of 10000 channels or fewer add no event steps.
INSTANTIATE_TEST_SUITE_P(Spectra, EventProgressTest,
    ::testing::Values(
        ProgressCase{150000.0, 20000, {0, 53}},        // 100000 x 80 / 150000
        ProgressCase{200000.0, 20000, {0, 40, 80}},
        ProgressCase{99999.0, 20000, {0}},
        ProgressCase{150000.0, 10000, {0}},            // not more than 10000 channels
        ProgressCase{150000.0, 10001, {0, 53}}),
    testing::PrintedCases{});

// The window is given a tick every 100000 lifetime events and after every 100000 background
// events of every spectrum, however many channels it has, so that it can show a long spectrum
// as the one being generated; the bar does not move for it.
struct TickCase {
    double area;
    double backgr;
    std::int32_t nspec;
    int ticks;
    std::vector<int> bars;
};

void PrintTo(const TickCase& c, std::ostream* os)
{
    *os << c.nspec << " spectra of " << c.area << " events, background " << c.backgr << " per channel";
}

class TickTest : public GenerateTest, public ::testing::WithParamInterface<TickCase> {};

// 1000 channels keep the bar out of it, so bars stay {0} for one spectrum and only the ticks
// change.
TEST_P(TickTest, TicksEvery100000EventsOfASpectrum)
{
    CurrentDataset d = sound_dataset();
    d.nchan = 1000;
    d.area = GetParam().area;
    d.backgr = GetParam().backgr;
    d.nspec = GetParam().nspec;
    run(d);
    EXPECT_EQ(GetParam().ticks, window.ticks());
    EXPECT_EQ(GetParam().bars, window.bars());
}

// Traced cases: 99999 events with 99.999 x 1000 = 99999 background give none; 250000 events give
// 2; 200000 events plus 100 x 1000 background give 2; three spectra of 150000 give one tick each.
INSTANTIATE_TEST_SUITE_P(Spectra, TickTest,
    ::testing::Values(
        TickCase{99999.0, 99.999, 1, 0, {0}},
        TickCase{100000.0, 0.0, 1, 1, {0}},
        TickCase{250000.0, 0.0, 1, 2, {0}},
        TickCase{1000.0, 250.0, 1, 2, {0}},      // background blocks of 100000, 100000 and 50000
        TickCase{1000.0, 200.0, 1, 1, {0}},      // two full blocks: a tick between them
        TickCase{200000.0, 100.0, 1, 2, {0}},
        TickCase{150000.0, 0.0, 3, 3, {0, 33, 66, 100}}),
    testing::PrintedCases{});

// The background counted block by block gives the counts and the state of one loop.
TEST_F(GenerateTest, ABackgroundInBlocksIsTheBackgroundOfOneLoop)
{
    CurrentDataset d = sound_dataset();
    d.nchan = 1000;
    d.area = 0.0;
    d.backgr = 250.0;
    // Draws the two count steps, then lets count_background_events spread 250 x 1000 counts and
    // advance the state, reproducing the run by hand.
    std::int32_t state = d.ix;
    uniran(state);   // the lifetime event count
    uniran(state);   // the background count
    // 1002 slots: 0 and nchan + 1 are the outlier slots around channels 1..1000.
    std::vector<ChannelCount> expected(1002, 0);
    count_background_events(1000, 250000, state, expected.data());

    const testing::RunOutput output = run(d);
    ASSERT_TRUE(output.completed);
    EXPECT_EQ(state, current_dataset().ix);
    // Skips the title line; the outlier slots of written stay 0.
    std::istringstream counts(output.spectrum.substr(output.spectrum.find('\n') + 1));
    std::vector<ChannelCount> written(1002, 0);
    for (std::size_t channel = 1; channel <= 1000; ++channel)
        counts >> written[channel];
    EXPECT_EQ(expected, written);
}

TEST_F(GenerateTest, OpensTheWindowAtTheFirstSpectrumOfTheRunAndStepsPerSpectrum)
{
    CurrentDataset d = sound_dataset();
    d.nspec = 3;
    run(d);
    EXPECT_EQ(1, window.opened());
    // Three spectra step the bar by a third each: 0, 33, 66, 100.
    EXPECT_EQ((std::vector<int>{0, 33, 66, 100}), window.bars());
    EXPECT_EQ("Spectrum #3", window.text(progress_control::status));
    EXPECT_EQ(1, window.closed());
}

TEST_F(GenerateTest, ALaterDatasetDoesNotOpenTheWindowAgain)
{
    CurrentDataset d = sound_dataset();
    d.nspec = 1;
    // The two datasets count as one run of two spectra, so the bar goes 0, 50, 100 and the status
    // shows the numbering running on into the second dataset.
    testing::run_datasets(folder, {d, d});
    EXPECT_EQ(1, window.opened());
    EXPECT_EQ((std::vector<int>{0, 50, 100}), window.bars());
    EXPECT_EQ("Spectrum #2", window.text(progress_control::status));
}

// --- Title lines -----------------------------------------------------------------------------

TEST(SpectrumTitleLineTest, NumberTitleAndStamp)
{
    const std::string stamp = "14:03:07.25 21-JUN-21";
    const std::string title70 = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%&()*";
    ASSERT_EQ(70u, title70.size());
    struct Case {
        std::int32_t number;
        std::string title;
        std::string line;
    };
    // Line layout: five-digit zero-padded number, blank, title without trailing blanks, blank,
    // stamp, padded to 80. An all-blank title leaves two blanks; 100000 does not fit five digits
    // and becomes "*****"; a 70-character title is cut to 58.
    const Case cases[] = {
        {7, "Test", "00007 Test " + stamp},
        {7, std::string(80, ' '), "00007  " + stamp},
        {12345, "Test", "12345 Test " + stamp},
        {100000, "Test", "***** Test " + stamp},
        {7, title70, "00007 " + title70.substr(0, 58) + " " + stamp},
    };
    for (const Case& c : cases) {
        std::string expected = c.line;
        expected.resize(80, ' ');
        EXPECT_EQ(expected, spectrum_title_line(c.number, c.title, stamp)) << c.title;
    }
}

TEST(SpectrumTitleLineTest, IsCutAt80Characters)
{
    // 6 + 58 + 1 = 65 characters leave 15 for the 21-character stamp, so its last six are lost.
    const std::string line = spectrum_title_line(1, std::string(58, 'x'), "14:03:07.25 21-JUN-21");
    EXPECT_EQ("00001 " + std::string(58, 'x') + " 14:03:07.25 21-", line);
}

// --- Spectrum records ------------------------------------------------------------------------

// The counts of a spectrum are 32 bits wide; a channel holding more than 2^31 - 1 events (the
// lifetime and the background events each stay below 2^31) is written as the largest count.
TEST(RecordCountTest, CountsAre32BitsAndTheLargestAreWrittenAsTheLargestRecordCount)
{
    static_assert(sizeof(ChannelCount) == 4);
    // Counts up to 2^31 - 1 pass unchanged; anything larger, up to 4294967294, is written as 2^31
    // - 1.
    EXPECT_EQ(5, record_count(5u));
    EXPECT_EQ(std::numeric_limits<std::int32_t>::max(), record_count(2147483647u));
    EXPECT_EQ(std::numeric_limits<std::int32_t>::max(), record_count(4294967294u));
}

TEST_F(GenerateTest, CountsAreWrittenTenToARecordThenAnEmptyRecord)
{
    // 25 channels between the outlier slots; 10000000 fills its field, 100000000 does not fit.
    std::vector<ChannelCount> counts(27, 0);
    for (std::size_t channel = 1; channel <= 25; ++channel)
        counts[channel] = static_cast<std::int64_t>(channel);
    counts[0] = 99;
    counts[26] = 99;
    counts[2] = 10000000;
    counts[3] = 100000000;
    counts[4] = 3000000000;
    // write_spectrum_counts returns 0 when the writes succeed.
    open_unit(unit::write_files, folder.file("s.dat"), OpenMode{OpenStatus::replace, false, false});
    EXPECT_EQ(0, write_spectrum_counts(unit::write_files, counts));
    close_unit(unit::write_files);
    // Slots 0 and 26 (99) are not written. Each field is eight wide: 1 is padded to "       1" and
    // 10000000 fills its field with no blank, hence "110000000". 100000000 and 3000000000 (written
    // as 2^31 - 1) overflow and print as eight asterisks each.
    EXPECT_EQ("       110000000****************       5       6       7       8       9      10\r\n"
              "      11      12      13      14      15      16      17      18      19      20\r\n"
              "      21      22      23      24      25\r\n"
              "\r\n",
              testing::read_bytes(folder.file("s.dat")));
}

// A spectrum whose counts all fit eight columns keeps the layout the fitting programs are told
// by default; a count past eight digits widens every field of that spectrum alike, one column
// more than the largest count needs, so that a reader of fixed columns still finds ten fields.
TEST(SpectrumCountLayoutTest, WidensOnlyForACountPastEightDigits)
{
    struct Case {
        const char* name;
        std::vector<ChannelCount> counts;   // channels 0 .. nchan+1
        std::string layout;
    };
    // Widths traced: at most eight digits keep (10i8); nine digits give 10 and ten digits 11;
    // 4000000000 is written as 2147483647, ten digits, so 11; outlier slots play no part in the
    // choice.
    const Case cases[] = {
        {"no channels", {0, 0}, "(10i8)"},
        {"eight digits fit", {0, 5, 99999999, 0}, "(10i8)"},
        {"outliers do not count", {4000000000u, 5, 3000000000u}, "(10i8)"},
        {"nine digits", {0, 100000000, 7, 0}, "(10i10)"},
        {"ten digits", {0, 7, 1234567890, 0}, "(10i11)"},
        {"beyond 32 bits written as the largest", {0, 4000000000u, 0}, "(10i11)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.layout, spectrum_count_layout(c.counts)) << c.name;
}

TEST_F(GenerateTest, CountsPastEightDigitsAreWrittenInTheWiderLayout)
{
    std::vector<ChannelCount> counts(14, 0);
    for (std::size_t channel = 1; channel <= 12; ++channel)
        counts[channel] = static_cast<ChannelCount>(channel);
    counts[2] = 100000000;
    counts[11] = 2147483647;
    open_unit(unit::write_files, folder.file("s.dat"), OpenMode{OpenStatus::replace, false, false});
    // 2147483647 has ten digits, so every field is 11 wide; twelve channels make one record of ten
    // and one of two, then the empty record.
    EXPECT_EQ(0, write_spectrum_counts(unit::write_files, counts, spectrum_count_layout(counts)));
    close_unit(unit::write_files);
    EXPECT_EQ("          1  100000000          3          4          5          6          7          8"
              "          9         10\r\n"
              " 2147483647         12\r\n"
              "\r\n",
              testing::read_bytes(folder.file("s.dat")));
}

// --- Write failures --------------------------------------------------------------------------

// A control file cut short would announce spectra its fitting program cannot find: the run
// stops at the first entry that fails, with one message naming that file.
TEST_F(GenerateTest, AFailingControlFileStopsTheRunWithOneMessage)
{
    struct Case {
        std::set<int> read_only_units;
        const char* named;
    };
    // With both control files read-only, the message names run.qmc, so that file is written first.
    for (const Case& c : {Case{{unit::control_quillmerane}, "run.qmc"}, Case{{unit::control_sambrevolinde}, "run.sbc"},
                          Case{{unit::control_quillmerane, unit::control_sambrevolinde}, "run.qmc"}}) {
        SCOPED_TRACE(c.named);
        messages.clear();
        CurrentDataset d = sound_dataset();
        d.nspec = 3;
        testing::RunSetup setup;
        setup.read_only_units = c.read_only_units;
        // Two datasets of three spectra each; the run must end after the first.
        const testing::RunOutput output = testing::run_datasets(folder, {d, d}, setup);

        EXPECT_FALSE(output.completed);
        // Message parts are joined by '\r': header, full path, reason, then the stop notice.
        EXPECT_EQ(std::vector<std::string>{"Controlfile written with errors\r" + folder.file(c.named) + "\r" +
                                           ios_reason(ios_error::read_only) + "\rThe simulation is stopped"},
                  messages.texts());
        EXPECT_EQ(1, output.counter);
    }
}

TEST_F(GenerateTest, AFailingSpectrumFileStopsTheRunWithAMessage)
{
    CurrentDataset d = sound_dataset();
    d.nspec = 3;
    testing::RunSetup setup;
    setup.read_only_units = {unit::write_files};
    // With the spectrum file read-only, the run must stop at its first spectrum.
    const testing::RunOutput output = run(d, setup);

    EXPECT_FALSE(output.completed);
    ASSERT_EQ(1u, messages.texts().size());
    EXPECT_EQ("Error writing spectrum file " + folder.file("run.dat") +
                  ": the file is open for reading only\rThe simulation is stopped",
              messages.texts()[0]);
    EXPECT_EQ(1, output.counter);
    // No control entry is written after the spectrum failed, so the control file never announces a
    // missing spectrum.
    EXPECT_EQ("", output.quillmerane);
}

TEST_F(GenerateTest, AFailingReportStopsTheRunBeforeAnySpectrum)
{
    testing::RunSetup setup;
    setup.read_only_units = {unit::report};
    // The report is written before any spectrum, so its failure leaves the counter at 0 and no
    // spectrum text.
    const testing::RunOutput output = run(sound_dataset(), setup);

    EXPECT_FALSE(output.completed);
    ASSERT_EQ(1u, messages.texts().size());
    EXPECT_EQ("Error writing simulation report " + folder.file("run.out") +
                  ": the file is open for reading only\rThe simulation is stopped",
              messages.texts()[0]);
    EXPECT_EQ(0, output.counter);
    EXPECT_EQ("", output.spectrum);
}

} // namespace
} // namespace vantrel
