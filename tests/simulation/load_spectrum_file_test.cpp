// Reading back spectrum files in the generator's layout.
#include "simulation/load_spectrum_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "simulation/generate_output.h"
#include "simulation/loaded_spectra.h"
#include "spectrum_file_fixture.h"
#include "support/case_names.h"
#include "support/fault_plan.h"
#include "support/hostile_files.h"
#include "support/sanitizers.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

using GeneratorFileTest = SpectrumFileTest;

TEST_F(GeneratorFileTest, LoadsEverySpectrumWithItsTitleAndCounts)
{
    const std::string path = folder_.file("run.dat");
    write_generator_file(path, {ramp(1024), ramp(1024, 5000), ramp(1024, 123456)});

    EXPECT_EQ(path, load(path));
    const LoadedSpectra& store = loaded_spectra();
    EXPECT_EQ(1024, store.loaded_nchan);
    EXPECT_EQ(3, store.loaded_nspec);
    EXPECT_EQ("(10i8)", data_layout_);
    EXPECT_EQ(ramp(1024), stored(1));
    EXPECT_EQ(ramp(1024, 5000), stored(2));
    EXPECT_EQ(ramp(1024, 123456), stored(3));
    EXPECT_EQ(padded(generator_title(2), 100), store.title(2));
    EXPECT_EQ(padded(path, 260), store.loaded_spectrum_file);
    EXPECT_EQ(1024, store.spectrum_capacity);
    EXPECT_TRUE(messages_.texts().empty());
    EXPECT_FALSE(std::filesystem::exists(folder_.file("run_converted.dat")));
}

// Short spectra: 1 to 10 channels fill one record, 11 to 19 end in a short second record that
// must not be taken for the counts after a header record.
class ShortSpectrumTest : public SpectrumFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShortSpectrumTest, LoadsEveryChannelOfEverySpectrum)
{
    const int channels = GetParam();
    const std::string path = folder_.file("short.dat");
    write_generator_file(path, {ramp(channels, 100), ramp(channels, 200), ramp(channels, 300)});

    load(path);
    ASSERT_EQ(channels, loaded_spectra().loaded_nchan);
    ASSERT_EQ(3, loaded_spectra().loaded_nspec);
    EXPECT_EQ(ramp(channels, 100), stored(1));
    EXPECT_EQ(ramp(channels, 200), stored(2));
    EXPECT_EQ(ramp(channels, 300), stored(3));
    EXPECT_TRUE(messages_.texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Channels, ShortSpectrumTest, ::testing::Values(1, 2, 9, 10, 11, 15, 19, 20, 21, 29, 31),
testing::PrintedCases{});

TEST_F(GeneratorFileTest, AShortSpectrumAtTheEndOfTheFileStillLoads)
{
    const std::string path = folder_.file("one.dat");
    write_generator_file(path, {ramp(15)});
    load(path);
    EXPECT_EQ(15, loaded_spectra().loaded_nchan);
    EXPECT_EQ(ramp(15), stored(1));
}

// Counts of 10^7 fill their eight columns and touch the field before them; counts of 10^8 and
// more do not fit and are written as asterisks.
struct LargeCountCase {
    const char* name;
    std::vector<int> channels;   // 1-based channels holding the large count
    std::int32_t count;
};

void PrintTo(const LargeCountCase& c, std::ostream* os) { *os << c.name; }

class LargeCountTest : public SpectrumFileTest, public ::testing::WithParamInterface<LargeCountCase> {};

TEST_P(LargeCountTest, NoSpectrumIsCutShort)
{
    const LargeCountCase& c = GetParam();
    Counts counts = ramp(1024);
    for (const int channel : c.channels)
        counts[static_cast<std::size_t>(channel - 1)] = c.count;
    const std::string path = folder_.file("large.dat");
    write_generator_file(path, {counts, ramp(1024), counts});

    load(path);
    ASSERT_EQ(1024, loaded_spectra().loaded_nchan);
    ASSERT_EQ(3, loaded_spectra().loaded_nspec);
    // The store holds single-precision counts: 99999999 is held as 100000000.
    Counts expected = counts;
    if (c.count >= 100000000) {
        for (const int channel : c.channels)
            expected[static_cast<std::size_t>(channel - 1)] = static_cast<std::int32_t>(99999999.0f);
        ASSERT_EQ(1u, messages_.texts().size());
        EXPECT_EQ("The spectrum file \"" + path +
                      "\" holds counts too large for their columns, written as asterisks; they are loaded as the "
                      "largest count their columns can show",
                  messages_.texts()[0]);
    } else {
        EXPECT_TRUE(messages_.texts().empty());
    }
    EXPECT_EQ(expected, stored(1));
    EXPECT_EQ(ramp(1024), stored(2));
    EXPECT_EQ(expected, stored(3));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LargeCountTest,
    ::testing::Values(LargeCountCase{"TenMillionInChannelOne", {1}, 10000000},
                      LargeCountCase{"TenMillionInChannelTwo", {2}, 12345678},
                      LargeCountCase{"TenMillionInLineTwoFieldFour", {14}, 10000000},
                      LargeCountCase{"TenMillionInALaterLine", {502, 503, 510}, 16777216},
                      LargeCountCase{"TenMillionInTheShortLastLine", {1022}, 10000000},
                      LargeCountCase{"TenMillionInEveryFieldOfALine", {501, 502, 503, 504, 505, 506, 507, 508, 509, 510},
                                     10000000},
                      // Every count after the first of line 2 or 3 touching: the line shows one field.
                      LargeCountCase{"TenMillionInChannelsTwoToTen", {2, 3, 4, 5, 6, 7, 8, 9, 10}, 10000000},
                      LargeCountCase{"TenMillionInEveryFieldOfLineThree",
                                     {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 10000000},
                      LargeCountCase{"TenMillionInEveryFieldOfLinesTwoAndThree",
                                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 10000000},
                      LargeCountCase{"HundredMillionInChannelsTwoToTen", {2, 3, 4, 5, 6, 7, 8, 9, 10}, 100000000},
                      LargeCountCase{"HundredMillionInChannelOne", {1}, 100000000},
                      LargeCountCase{"HundredMillionInLineTwo", {13}, 100000000},
                      LargeCountCase{"HundredMillionInALaterLine", {505, 506}, 2147483647}),
    testing::NamedCases{});

// The generator writes each spectrum in columns wide enough for its largest count, so a file may
// mix spectra of eight-column fields with spectra of wider ones: each loads with its own counts.
struct MixedWidthCase {
    const char* name;
    std::vector<Counts> spectra;
};

void PrintTo(const MixedWidthCase& c, std::ostream* os) { *os << c.name; }

// The counts with channel `channel` (1-based) set to `count`. The counts are chosen so that the
// store's single-precision values hold them exactly.
Counts with_count(Counts counts, int channel, std::int32_t count)
{
    counts[static_cast<std::size_t>(channel - 1)] = count;
    return counts;
}

// Writes the spectra through the generator's own writer, each in the layout it chooses for it.
void write_in_chosen_widths(const std::string& path, const std::vector<Counts>& spectra)
{
    ASSERT_EQ(0, open_unit(unit::write_files, path, OpenMode{.status = OpenStatus::replace}));
    int number = 1;
    for (const Counts& counts : spectra) {
        ASSERT_EQ(0, write_record(unit::write_files, generator_title(number++)));
        std::vector<ChannelCount> channels{0};   // channels 0 .. nchan+1
        channels.insert(channels.end(), counts.begin(), counts.end());
        channels.push_back(0);
        ASSERT_EQ(0, write_spectrum_counts(unit::write_files, channels, spectrum_count_layout(channels)));
    }
    ASSERT_EQ(0, close_unit(unit::write_files));
}

class MixedWidthTest : public SpectrumFileTest, public ::testing::WithParamInterface<MixedWidthCase> {};

TEST_P(MixedWidthTest, EverySpectrumLoadsItsOwnCounts)
{
    const MixedWidthCase& c = GetParam();
    const std::string path = folder_.file("mixed.dat");
    write_in_chosen_widths(path, c.spectra);

    load(path);
    ASSERT_EQ(static_cast<int>(c.spectra.front().size()), loaded_spectra().loaded_nchan);
    ASSERT_EQ(static_cast<int>(c.spectra.size()), loaded_spectra().loaded_nspec);
    for (int k = 1; k <= loaded_spectra().loaded_nspec; ++k)
        EXPECT_EQ(c.spectra[static_cast<std::size_t>(k - 1)], stored(k)) << k;
    EXPECT_TRUE(messages_.texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Widths, MixedWidthTest,
    ::testing::Values(
        MixedWidthCase{"EightThenTenColumns", {ramp(25), with_count(ramp(25, 40), 3, 100000000)}},
        MixedWidthCase{"TenThenEightColumns", {with_count(ramp(25, 40), 3, 100000000), ramp(25)}},
        MixedWidthCase{"EightElevenEightColumns",
                       {ramp(1024, 7), with_count(ramp(1024), 1020, 1000000000), ramp(1024, 9)}},
        MixedWidthCase{"ElevenTenEightColumns",
                       {with_count(ramp(30), 30, 1000000000), with_count(ramp(30), 1, 200000000), ramp(30, 3)}},
        MixedWidthCase{"OneRecordEightThenTen", {ramp(5), with_count(ramp(5), 2, 200000000)}},
        MixedWidthCase{"OneRecordTenThenEight", {with_count(ramp(5), 2, 200000000), ramp(5)}},
        // A count of 10^7 fills its eight columns and touches the one before it.
        MixedWidthCase{"TenThenEightWithTouchingCounts",
                       {with_count(ramp(25), 1, 100000000),
                        with_count(with_count(ramp(25), 2, 20000000), 3, 10000000)}},
        MixedWidthCase{"TenThenEightAllTouching",
                       {with_count(ramp(10), 4, 100000000), Counts(10, 10000000)}}),
    testing::NamedCases{});

// A spectrum whose first count line no columns take whole (here a field holds parts of two
// numbers in the columns of the spectrum before it, and its own widths are irregular) is bad
// data: the reader asks its repair question instead of loading counts it cannot tell.
TEST_F(GeneratorFileTest, ASpectrumNoColumnsReadIsBadData)
{
    const std::string line = "       1         2     3       4       5       6       7       8       9      10";
    const std::string path = folder_.file("irregular.dat");
    write_bytes(path, generator_title(1) + "\r\n       1       2       3       4       5       6       7       8"
                                           "       9      10\r\n\r\n" +
                          generator_title(2) + "\r\n" + line + "\r\n\r\n");
    messages_.answer(7);
    load(path);
    EXPECT_EQ(0, loaded_spectra().loaded_nspec);
    EXPECT_EQ(std::vector<std::string>{"Error reading spectrum file: " + path +
                                       "\rExpecting spectrum data reading the line:\r" + line +
                                       "\r\rShall I repair the spectrum?"},
              messages_.texts());
}

// Short spectra whose one or two count records are touching counts throughout.
struct ShortLargeCountCase {
    const char* name;
    int channels;
    int from;   // 1-based channels from..to hold the large count
    int to;
    std::int32_t count;
};

void PrintTo(const ShortLargeCountCase& c, std::ostream* os) { *os << c.name; }

class ShortLargeCountTest : public SpectrumFileTest, public ::testing::WithParamInterface<ShortLargeCountCase> {};

TEST_P(ShortLargeCountTest, LoadsEveryChannel)
{
    const ShortLargeCountCase& c = GetParam();
    Counts counts = ramp(c.channels);
    Counts expected = counts;
    for (int channel = c.from; channel <= c.to; ++channel) {
        counts[static_cast<std::size_t>(channel - 1)] = c.count;
        expected[static_cast<std::size_t>(channel - 1)] =
            c.count >= 100000000 ? static_cast<std::int32_t>(99999999.0f) : c.count;
    }
    const std::string path = folder_.file("short-large.dat");
    write_generator_file(path, {counts, ramp(c.channels), counts});

    load(path);
    ASSERT_EQ(c.channels, loaded_spectra().loaded_nchan);
    ASSERT_EQ(3, loaded_spectra().loaded_nspec);
    EXPECT_EQ(expected, stored(1));
    EXPECT_EQ(ramp(c.channels), stored(2));
    EXPECT_EQ(expected, stored(3));
    EXPECT_EQ(c.count >= 100000000 ? 1u : 0u, messages_.texts().size());
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ShortLargeCountTest,
    ::testing::Values(ShortLargeCountCase{"TwoChannelsBothTenMillion", 2, 1, 2, 10000000},
                      ShortLargeCountCase{"TwoChannelsSecondTenMillion", 2, 2, 2, 10000000},
                      ShortLargeCountCase{"TenChannelsLastNineTenMillion", 10, 2, 10, 12345678},
                      ShortLargeCountCase{"FiveChannelsAllAsterisks", 5, 1, 5, 100000000},
                      ShortLargeCountCase{"TwelveChannelsLastTwoTenMillion", 12, 11, 12, 10000000},
                      ShortLargeCountCase{"TwelveChannelsTwoToTenTenMillion", 12, 2, 10, 10000000}),
    testing::NamedCases{});

TEST_F(GeneratorFileTest, ReadsOnlyTheFirstHundredSpectra)
{
    const std::string path = folder_.file("many.dat");
    std::vector<Counts> spectra;
    for (int k = 0; k < 150; ++k)
        spectra.push_back(ramp(25, k * 1000));
    write_generator_file(path, spectra);

    load(path);
    ASSERT_EQ(100, loaded_spectra().loaded_nspec);
    EXPECT_EQ(25, loaded_spectra().loaded_nchan);
    EXPECT_EQ(ramp(25, 99000), stored(100));
    EXPECT_EQ(padded(generator_title(100), 100), loaded_spectra().title(100));
    EXPECT_TRUE(messages_.texts().empty());
}

TEST_F(GeneratorFileTest, AnAppendedRunWithOtherCountsLoadsWithTheFirstChannelCount)
{
    const std::string path = folder_.file("append.dat");
    write_generator_file(path, {ramp(30), ramp(30, 7)});
    load(path);
    EXPECT_EQ(30, loaded_spectra().loaded_nchan);
    EXPECT_EQ(2, loaded_spectra().loaded_nspec);
}

TEST_F(GeneratorFileTest, GrowingTheStoreKeepsTheLoadComplete)
{
    const std::string small = folder_.file("small.dat");
    const std::string large = folder_.file("large.dat");
    write_generator_file(small, {ramp(1024)});
    write_generator_file(large, {ramp(1025, 1), ramp(1025, 2)});

    load(small);
    EXPECT_EQ(1024, loaded_spectra().spectrum_capacity);
    load(large);
    EXPECT_EQ(2048, loaded_spectra().spectrum_capacity);
    EXPECT_EQ(ramp(1025, 1), stored(1));
    EXPECT_EQ(ramp(1025, 2), stored(2));
    load(small);
    EXPECT_EQ(2048, loaded_spectra().spectrum_capacity);
    EXPECT_EQ(ramp(1024), stored(1));
    const std::span<const float> column = loaded_spectra().column(1);
    EXPECT_TRUE(std::all_of(column.begin() + 1024, column.end(), [](float v) { return v == 0.0f; }));
}

TEST_F(GeneratorFileTest, AMissingFileLoadsNothingWithoutAMessage)
{
    const std::string path = folder_.file("run.dat");
    write_generator_file(path, {ramp(20)});
    load(path);
    ASSERT_EQ(1, loaded_spectra().loaded_nspec);

    EXPECT_EQ(folder_.file("missing.dat"), load(folder_.file("missing.dat")));
    EXPECT_EQ(0, loaded_spectra().loaded_nchan);
    EXPECT_EQ(0, loaded_spectra().loaded_nspec);
    EXPECT_EQ(padded(path, 260), loaded_spectra().loaded_spectrum_file);
    EXPECT_TRUE(messages_.texts().empty());
}

// In a child process whose address space is capped just above what it holds, the store cannot
// grow for 100000 channels (40 MB): the load warns and keeps nothing.
TEST_F(GeneratorFileTest, AStoreThatCannotGrowWarnsAndLoadsNothing)
{
    if (under_address_sanitizer)
        GTEST_SKIP() << "the address space of a sanitized process cannot be capped";
    const std::string path = folder_.file("huge.dat");
    write_generator_file(path, {Counts(100000, 3)});
    const auto load_capped = [&] {
        cap_address_space(16u << 20);
        load(path);
        const std::vector<std::string> expected{"Not enough memory for 100000 channels to load the spectrum file \"" +
                                                path + "\""};
        const LoadedSpectra& store = loaded_spectra();
        const bool sound = messages_.texts() == expected && store.loaded_nchan == 0 && store.loaded_nspec == 0 &&
                           store.spectrum_capacity == 0;
        std::_Exit(sound ? 0 : 1);
    };
    EXPECT_EXIT(load_capped(), ::testing::ExitedWithCode(0), "");
}

// Seventeen bytes whose last line stands for a thousand million values: the layout check must
// not make room for each of them (about 20 GB), and the channel bound refuses them before the
// store takes any memory. Should the bound be missed, the store's growth is refused above 1 GiB,
// so that no machine tries to give the 400 GB; the load runs in a process whose address space is
// capped (but under the sanitizer, which needs terabytes of it).
TEST_F(GeneratorFileTest, ARepeatCountOfAThousandMillionIsRefusedBeforeAnyMemoryIsTaken)
{
    const std::string path = folder_.file("tiny.dat");
    write_bytes(path, "t\n,\n,\n1000000000*");
    ASSERT_EQ(17U, std::filesystem::file_size(path));
    const auto load_tiny = [&] {
        if (!under_address_sanitizer)
            cap_address_space(256u << 20);
        FaultPlan plan;
        plan.refuse_allocations_above(std::size_t{1} << 30);
        load(path);
        const std::vector<std::string> expected{"The spectrum file \"" + path +
                                                "\" cannot be loaded:\rThe number of channels must be 1 to 1048576"};
        const LoadedSpectra& store = loaded_spectra();
        const bool sound = messages_.texts() == expected && store.loaded_nchan == 0 && store.loaded_nspec == 0 &&
                           store.allocated_bytes() == 0;
        std::_Exit(sound ? 0 : 1);
    };
    EXPECT_EXIT(load_tiny(), ::testing::ExitedWithCode(0), "");
}

// A spectrum of n counts of 1, ten to a line in eight columns, as the generator writes them.
std::string ones_in_columns(int n)
{
    std::string bytes = "00001 t 14:03:07.25 21-JUN-21\n";
    for (int i = 1; i <= n; ++i) {
        bytes += "       1";
        if (i % 10 == 0 || i == n)
            bytes += '\n';
    }
    return bytes;
}

struct ChannelBoundCase {
    const char* what;
    std::string bytes;
    std::int32_t channels;   // loaded, or 0 when the file is refused
    std::string why;         // the reason the message gives for a refusal
};

void PrintTo(const ChannelBoundCase& c, std::ostream* os) { *os << c.what; }

class ChannelBound : public SpectrumFileTest, public ::testing::WithParamInterface<ChannelBoundCase> {};

// A few bytes with a repeat count ask for any number of channels: beyond the bound of the whole
// program the file is refused in one message, also in quiet mode (the graph page's), before the
// store takes any memory. Up to the bound a spectrum loads, from repeat counts too.
TEST_P(ChannelBound, RefusesBeforeTheStoreGrows)
{
    const std::string path = folder_.file("few.dat");
    write_bytes(path, GetParam().bytes);
    load(path, true);
    const LoadedSpectra& store = loaded_spectra();
    EXPECT_EQ(GetParam().channels, store.loaded_nchan);
    if (GetParam().channels == 0) {
        EXPECT_EQ(messages_.texts(),
                  std::vector<std::string>{"The spectrum file \"" + path + "\" cannot be loaded:\r" + GetParam().why});
        EXPECT_EQ(0, store.loaded_nspec);
        EXPECT_EQ(0U, store.allocated_bytes());
        return;
    }
    EXPECT_TRUE(messages_.texts().empty());
    ASSERT_EQ(1, store.loaded_nspec);
    EXPECT_EQ(1.0f, store.counts(1).back());
}

const std::string bound_text = "The number of channels must be 1 to 1048576";

INSTANTIATE_TEST_SUITE_P(
    Files, ChannelBound,
    ::testing::Values(
        ChannelBoundCase{"fourteen_bytes", "t\n\n,\n8388608*1", 0, bound_text},
        ChannelBoundCase{"one_over", "t\n\n,\n1048577*1", 0, bound_text},
        ChannelBoundCase{"one_over_in_two_values", "t\n\n,\n1048576*1,1", 0, bound_text},
        // 33 bytes: the two lines' value counts add up to 2^31, past any 32-bit sum.
        ChannelBoundCase{"two_lines_of_two_to_the_thirty", "title\r\n1073741824*1\r\n1073741824*1", 0, bound_text},
        ChannelBoundCase{"at_the_bound_from_a_few_bytes", "t\n\n,\n1048576*1", 1 << 20, ""},
        ChannelBoundCase{"a_hundred_from_ten_bytes", "t\n\n,\n100*1", 100, ""},
        ChannelBoundCase{"a_repeat_count_within_the_characters", "t\n\n,\n5*1", 5, ""},
        ChannelBoundCase{"at_the_bound_in_columns", ones_in_columns(1 << 20), 1 << 20, ""}),
    [](const ::testing::TestParamInfo<ChannelBoundCase>& info) { return std::string(info.param.what); });

// Counts that fall to a zero tail, as a lifetime spectrum does: spectrum k's first 300 channels
// decay from 5000 * k, the rest hold 0.
Counts decaying_counts(int channels, int k)
{
    Counts counts(static_cast<std::size_t>(channels), 0);
    for (int i = 0; i < 300 && i < channels; ++i)
        counts[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(5000.0 * k * std::exp(-i / 40.0)) + 3;
    return counts;
}

// The spectra ten counts to a line with the separator, each zero tail written out or as one
// repeat count ("7892*0").
std::string separated_spectra(int channels, int spectra, const std::string& separator, bool zero_runs)
{
    std::string bytes;
    for (int k = 1; k <= spectra; ++k) {
        bytes += "Spectrum " + std::to_string(k) + "\r\n";
        const Counts counts = decaying_counts(channels, k);
        const int written = zero_runs ? 300 : channels;
        for (int i = 0; i < written; ++i) {
            bytes += std::to_string(counts[static_cast<std::size_t>(i)]);
            bytes += (i % 10 == 9 || i == written - 1) ? "\r\n" : separator;
        }
        if (zero_runs)
            bytes += std::to_string(channels - 300) + "*0\r\n";
        bytes += "\r\n";
    }
    return bytes;
}

// Spectra of ordinary channel counts whose zero tails are repeat counts load like the same
// spectra written out, however many spectra the file holds: a compact file asks for no more work
// than the written-out one.
class ZeroRuns : public SpectrumFileTest,
                 public ::testing::WithParamInterface<std::tuple<int, int, std::string>> {};

TEST_P(ZeroRuns, LoadAsTheWrittenOutSpectraDo)
{
    const auto& [channels, spectra, separator] = GetParam();
    const std::string path = folder_.file("runs.dat");
    write_bytes(path, separated_spectra(channels, spectra, separator, true));
    load(path, true);
    const LoadedSpectra& store = loaded_spectra();
    EXPECT_TRUE(messages_.texts().empty()) << messages_.texts().front();
    ASSERT_EQ(channels, store.loaded_nchan);
    ASSERT_EQ(spectra, store.loaded_nspec);
    for (const int k : {1, spectra})
        EXPECT_EQ(decaying_counts(channels, k), stored(k)) << "spectrum " << k;
}

INSTANTIATE_TEST_SUITE_P(Files, ZeroRuns,
                         ::testing::Combine(::testing::Values(4096, 8192, 16384, 65536), ::testing::Values(1, 3, 100),
                                            ::testing::Values(std::string(","), std::string("\t"))),
                         [](const ::testing::TestParamInfo<ZeroRuns::ParamType>& info) {
                             return std::to_string(std::get<0>(info.param)) + "_channels_" +
                                    std::to_string(std::get<1>(info.param)) + "_spectra_" +
                                    (std::get<2>(info.param) == "," ? "comma" : "tab");
                         });

TEST_F(GeneratorFileTest, TheWrittenOutTwinOfZeroRunsLoadsTheSame)
{
    const std::string path = folder_.file("written.dat");
    write_bytes(path, separated_spectra(8192, 3, ",", false));
    load(path, true);
    ASSERT_EQ(8192, loaded_spectra().loaded_nchan);
    ASSERT_EQ(3, loaded_spectra().loaded_nspec);
    for (const int k : {1, 2, 3})
        EXPECT_EQ(decaying_counts(8192, k), stored(k));
    EXPECT_TRUE(messages_.texts().empty());
}

// The two files as they were seen refused ("more channels (8192) than the file has characters").
TEST_F(GeneratorFileTest, CompactFilesOfZeroRunsLoad)
{
    const std::filesystem::path data = std::filesystem::path(VANTREL_TEST_DATA) / "spectrum_files";
    for (const auto& [name, channels, spectra] :
         {std::tuple{"zero_runs_4096x1.csv", 4096, 1}, std::tuple{"zero_runs_8192x3.tsv", 8192, 3}}) {
        messages_.clear();
        const std::string path = folder_.file(name);
        write_bytes(path, read_bytes(data / name));
        ASSERT_LT(std::filesystem::file_size(path), static_cast<std::uintmax_t>(channels));
        load(path, true);
        EXPECT_TRUE(messages_.texts().empty()) << name;
        EXPECT_EQ(channels, loaded_spectra().loaded_nchan) << name;
        EXPECT_EQ(spectra, loaded_spectra().loaded_nspec) << name;
        EXPECT_EQ(decaying_counts(channels, spectra), stored(spectra)) << name;
    }
}

// The work of a load is bounded across all its spectra: up to 2^23 values a file may ask for
// more values than it has characters; beyond that it must hold a character per value. A file
// that asks for more is refused at the spectrum that passes the bound, in one message, and
// nothing stays loaded.
std::string repeated_spectra(const std::string& first_spectrum, const std::string& counts, int spectra)
{
    std::string bytes = first_spectrum;
    for (int k = 2; k <= spectra; ++k)
        bytes += "t\n" + counts + "\n";
    return bytes;
}

std::string asking_too_much(const std::string& path, long long values, int spectra, std::size_t size)
{
    return "The spectrum file \"" + path + "\" cannot be loaded:\rIts repeat counts ask for " + std::to_string(values) +
           " counts in " + std::to_string(spectra) + " spectra, more than the file has characters (" +
           std::to_string(size) + ")";
}

TEST_F(GeneratorFileTest, EightSpectraOfAMillionChannelsFromAFewBytesLoadANinthIsRefused)
{
    const std::string path = folder_.file("runs.dat");
    write_bytes(path, repeated_spectra("t\n\n,\n1048576*1\n", "1048576*1", 8));
    load(path, true);
    EXPECT_TRUE(messages_.texts().empty());
    EXPECT_EQ(8, loaded_spectra().loaded_nspec);
    EXPECT_EQ(1 << 20, loaded_spectra().loaded_nchan);

    const std::string bytes = repeated_spectra("t\n\n,\n1048576*1\n", "1048576*1", 9);
    write_bytes(path, bytes);
    load(path, true);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{asking_too_much(path, 9 << 20, 9, bytes.size())});
    EXPECT_EQ(0, loaded_spectra().loaded_nspec);
    EXPECT_EQ(0, loaded_spectra().loaded_nchan);
}

// The hostile shapes that were seen: a long first title makes room for the first spectrum's
// channels, its counts carry decimals (so that the file would be converted), and spectra 2 to 100
// are a few bytes each. Both are refused before the converted file is thought of.
struct HostileShape {
    const char* what;
    int channels;
    int refused_at;   // the spectrum that passes the bound
};

void PrintTo(const HostileShape& c, std::ostream* os) { *os << c.what; }

class HostileShapes : public SpectrumFileTest, public ::testing::WithParamInterface<HostileShape> {};

TEST_P(HostileShapes, AreRefusedInOneMessage)
{
    const int channels = GetParam().channels;
    const std::string path = folder_.file("runs.dat");
    const std::string bytes = repeated_spectra("t" + std::string(static_cast<std::size_t>(channels), 'x') +
                                                   "\n1.5\n1.5," + std::to_string(channels - 2) + "*1.5\n",
                                               "1.5," + std::to_string(channels - 1) + "*1.5", 100);
    write_bytes(path, bytes);
    EXPECT_EQ(path, load(path, true));
    const int spectra = GetParam().refused_at;
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{asking_too_much(
                                     path, static_cast<long long>(channels) * spectra, spectra, bytes.size())});
    EXPECT_EQ(0, loaded_spectra().loaded_nspec);
    EXPECT_EQ(0, loaded_spectra().loaded_nchan);
    EXPECT_FALSE(std::filesystem::exists(folder_.file("runs_converted.dat")));
}

INSTANTIATE_TEST_SUITE_P(Files, HostileShapes,
                         ::testing::Values(HostileShape{"a_hundred_kilobytes", 100000, 84},
                                           HostileShape{"a_megabyte", 1 << 20, 9}),
                         [](const ::testing::TestParamInfo<HostileShape>& info) { return std::string(info.param.what); });

} // namespace
} // namespace vantrel::testing
