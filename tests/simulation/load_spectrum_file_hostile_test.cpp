// What may stand in a spectrum file's place, and what its lines may hold beyond what the reader
// reads of them: a pipe or a device, the padding a DOS editor ends a file with, lines far longer
// than the 260 characters read of a line.
#include "simulation/load_spectrum_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "simulation/loaded_spectra.h"
#include "spectrum_file_fixture.h"
#include "support/case_names.h"
#include "support/hostile_files.h"
#include "support/sanitizers.h"
#include "support/test_files.h"

namespace vantrel::testing {
namespace {

// A reader that waits or reads without end would hang the test: each such load runs in a child
// that an alarm ends, with its address space capped where that can be done.
constexpr unsigned child_seconds = 20;

void limit_child(std::size_t memory)
{
    ::alarm(child_seconds);
    if (!under_address_sanitizer)
        cap_address_space(memory);
}

std::string cannot_be_loaded(const std::string& path, const std::string& why)
{
    return "The spectrum file \"" + path + "\" cannot be loaded:\r" + why;
}

enum class Place { pipe, link_to_dev_zero };

struct PlaceCase {
    const char* name;
    Place place;
    bool quiet;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class SpectrumFileNotAFile : public SpectrumFileTest, public ::testing::WithParamInterface<PlaceCase> {};

// The graph page loads quietly; a pipe or device is refused by name even then.
TEST_P(SpectrumFileNotAFile, IsRefusedAtOnceInOneMessage)
{
    const std::string path = folder_.file("run.dat");
    if (GetParam().place == Place::pipe)
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    else
        std::filesystem::create_symlink("/dev/zero", path);
    const auto load_once = [&] {
        limit_child(std::size_t{256} << 20);
        load(path, GetParam().quiet);
        const LoadedSpectra& store = loaded_spectra();
        const bool sound =
            messages_.texts() == std::vector<std::string>{cannot_be_loaded(path, "this is a pipe or device, not a file")} &&
            store.loaded_nspec == 0 && store.loaded_nchan == 0;
        std::_Exit(sound ? 0 : 1);
    };
    EXPECT_EXIT(load_once(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Places, SpectrumFileNotAFile,
                         ::testing::Values(PlaceCase{"pipe", Place::pipe, false},
                                           PlaceCase{"pipe_quiet", Place::pipe, true},
                                           PlaceCase{"link_to_dev_zero", Place::link_to_dev_zero, false},
                                           PlaceCase{"link_to_dev_zero_quiet", Place::link_to_dev_zero, true}),
                         NamedCases{});

// Two generator spectra of 24 channels.
std::string two_spectra(const TempFolder& folder)
{
    const std::string path = folder.file("plain.dat");
    write_generator_file(path, {ramp(24), ramp(24, 100)});
    return read_bytes(path);
}

struct PaddingCase {
    const char* name;
    std::string (*pad)(std::string bytes);
};

void PrintTo(const PaddingCase& c, std::ostream* os) { *os << c.name; }

class SpectrumFilePaddedEnd : public SpectrumFileTest, public ::testing::WithParamInterface<PaddingCase> {};

// A DOS editor ends a file with a Ctrl-Z, form feeds or NUL padding: the file ends there, and
// the padding is no third spectrum that is shorter than the first.
TEST_P(SpectrumFilePaddedEnd, IsTheEndOfTheFile)
{
    const std::string path = folder_.file("run.dat");
    write_bytes(path, GetParam().pad(two_spectra(folder_)));
    load(path);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    EXPECT_EQ(24, loaded_spectra().loaded_nchan);
    ASSERT_EQ(2, loaded_spectra().loaded_nspec);
    EXPECT_EQ(ramp(24), stored(1));
    EXPECT_EQ(ramp(24, 100), stored(2));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpectrumFilePaddedEnd,
    ::testing::Values(
        PaddingCase{"ctrl_z", [](std::string b) { return b + "\x1A"; }},
        PaddingCase{"ctrl_z_on_a_line_of_its_own", [](std::string b) { return b + "\x1A\r\n"; }},
        PaddingCase{"nul_padding", [](std::string b) { return b + std::string(512, '\0'); }},
        PaddingCase{"form_feeds_and_line_ends", [](std::string b) { return b + "\f\r\n\f\r\n"; }},
        PaddingCase{"ctrl_z_right_after_the_last_count",
                    [](std::string b) { return b.substr(0, b.size() - 4) + "\x1A"; }}),
    NamedCases{});

// A title line longer than any memory the reader may take costs its reading and no more: of it
// only the first 80 characters are used.
TEST(SpectrumFileLongLines, ATitleLongerThanTheMemoryALoadMayTakeLoads)
{
    TempFolder folder;
    const std::string path = folder.file("long_title.dat");
    write_with_hole(path, "00001 Long", std::size_t{256} << 20, "\r\n       1       2       3\r\n\r\nSecond\r\n       4       5       6\r\n");
    ScriptedMessages messages;
    const auto load_capped = [&] {
        limit_child(std::size_t{64} << 20);
        reset_loaded_spectra();
        std::string file = padded(path, 260);
        std::string layout;
        load_spectrum_file(unit::read_files, file, loaded_spectra().loaded_nchan, layout, true);
        const LoadedSpectra& store = loaded_spectra();
        const bool sound = messages.texts().empty() && store.loaded_nspec == 2 && store.loaded_nchan == 3 &&
                           store.counts(2)[0] == 4.0f && store.title(1).substr(0, 10) == "00001 Long";
        std::_Exit(sound ? 0 : 1);
    };
    EXPECT_EXIT(load_capped(), ::testing::ExitedWithCode(0), "");
}

struct LongLineCase {
    const char* name;
    std::string bytes;
    bool refused;   // else it loads two spectra
};

void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.name; }

std::string repeated(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// 1024 counts separated by commas, all on one line.
std::string counts_on_one_line()
{
    std::string line;
    for (int i = 0; i < 1024; ++i)
        line += (i > 0 ? "," : "") + std::to_string(1000 + i);
    return line;
}

class SpectrumFileLongLine : public SpectrumFileTest, public ::testing::WithParamInterface<LongLineCase> {};

// Of a line the reader reads its first 260 characters. A line of counts that is longer would
// lose the counts beyond or cut one in two: the file is refused rather than loaded wrong. Longer
// lines that hold no counts (titles, header records) load as before.
TEST_P(SpectrumFileLongLine, OfCountsIsRefusedOtherwiseTheFileLoads)
{
    const std::string path = folder_.file("long.dat");
    write_bytes(path, GetParam().bytes);
    load(path, true);
    if (GetParam().refused) {
        EXPECT_EQ(messages_.texts(),
                  std::vector<std::string>{cannot_be_loaded(
                      path, "A line of counts is longer than the 260 characters read of a line")});
        EXPECT_EQ(0, loaded_spectra().loaded_nspec);
        EXPECT_EQ(0, loaded_spectra().loaded_nchan);
        return;
    }
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    ASSERT_EQ(2, loaded_spectra().loaded_nspec);
    EXPECT_EQ(20, loaded_spectra().loaded_nchan);
    EXPECT_EQ(ramp(20, 100), stored(2));
}

const std::string twenty_counts = "       1       2       3       4       5       6       7       8       9      10\r\n"
                                  "      11      12      13      14      15      16      17      18      19      20\r\n";
const std::string twenty_later_counts = "     101     102     103     104     105     106     107     108     109     110\r\n"
                                        "     111     112     113     114     115     116     117     118     119     120\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, SpectrumFileLongLine,
    ::testing::Values(
        LongLineCase{"free_form_counts_on_one_line", "Spectrum\r\n" + counts_on_one_line() + "\r\n", true},
        LongLineCase{"forty_counts_to_a_line", "Spectrum\r\n" + repeated("       7", 40) + "\r\n" +
                                                   repeated("       7", 40) + "\r\n",
                     true},
        LongLineCase{"a_long_line_further_down", "Spectrum\r\n1,2,3\r\n4,5,6\r\n" + counts_on_one_line() + "\r\n", true},
        LongLineCase{"a_long_line_in_a_later_spectrum",
                     "First\r\n" + twenty_counts + "\r\nSecond\r\n" + repeated("       7", 40) + "\r\n", true},
        LongLineCase{"long_titles", "First" + std::string(5000, 'x') + "\r\n" + twenty_counts + "\r\nSecond" +
                                        std::string(5000, 'y') + "\r\n" + twenty_later_counts + "\r\n",
                     false},
        LongLineCase{"long_header_records", "First\r\n" + repeated("header ", 100) + "\r\n" + twenty_counts +
                                                "\r\nSecond\r\n" + repeated("header ", 100) + "\r\n" +
                                                twenty_later_counts + "\r\n",
                     false}),
    NamedCases{});

// A line of a spectrum file as its writer gives it, before padding and line ends.
struct SpectrumLine {
    std::string text;
    int spectrum = 0;     // from 1
    bool counts = false;  // a line of counts (else a title, a trailer or a separator)
};

// Three spectra of the kind, each a title, its counts, perhaps a trailer line, and a separator.
std::vector<SpectrumLine> spectrum_lines_of(std::string_view kind)
{
    const int channels = kind == "ten_channels" ? 10 : 24;
    const std::string separator = kind == "commas" ? "," : kind == "tabs" ? "\t" : "";
    std::vector<SpectrumLine> lines;
    for (int k = 1; k <= 3; ++k) {
        lines.push_back({generator_title(k), k, false});
        std::string line;
        std::int64_t sum = 0;
        for (int i = 1; i <= channels; ++i) {
            const std::string count = std::to_string(i * 37 + k * 100);
            sum += i * 37 + k * 100;
            line += separator.empty() ? std::string(8 - count.size(), ' ') + count
                                      : (i % 10 == 1 ? "" : separator) + count;
            if (i % 10 == 0 || i == channels) {
                lines.push_back({line, k, true});
                line.clear();
            }
        }
        if (kind == "trailer")
            lines.push_back({"  " + std::to_string(sum), k, false});
        lines.push_back({"", k, false});
    }
    return lines;
}

enum class Padded { count_lines, every_line, third_spectrum_only };

struct BlankPaddingCase {
    std::string kind;    // fixed_columns, ten_channels, commas, tabs, trailer
    std::string line_end;
    std::size_t width;   // the lines padded with blanks to this many characters
    Padded padded;
};

void PrintTo(const BlankPaddingCase& c, std::ostream* os) { *os << c.kind << " " << c.width; }

std::string spectrum_bytes(const BlankPaddingCase& c, bool with_padding)
{
    std::string bytes;
    for (const SpectrumLine& line : spectrum_lines_of(c.kind)) {
        const bool pad = with_padding && (c.padded == Padded::every_line ||
                                          (line.counts && (c.padded == Padded::count_lines || line.spectrum == 3)));
        bytes += (pad ? padded(line.text, c.width) : line.text) + c.line_end;
    }
    return bytes;
}

class SpectrumFileBlankPadding : public SpectrumFileTest, public ::testing::WithParamInterface<BlankPaddingCase> {
protected:
    struct LoadedFile {
        std::int32_t channels = 0;
        std::string layout;
        std::vector<Counts> counts;
        std::vector<std::string> titles;
    };
    LoadedFile loaded_file() const
    {
        LoadedFile file{loaded_spectra().loaded_nchan, data_layout_, {}, {}};
        for (int k = 1; k <= loaded_spectra().loaded_nspec; ++k) {
            file.counts.push_back(stored(k));
            file.titles.push_back(loaded_spectra().title(k));
        }
        return file;
    }
};

// Writers of fixed-length records (a Fortran RECL, acquisition programs) pad every line with
// blanks; past the 260 characters read of a line such blanks change nothing: the file loads as
// the same file unpadded does, in quiet mode too.
TEST_P(SpectrumFileBlankPadding, LoadsAsTheSameFileUnpadded)
{
    const BlankPaddingCase& c = GetParam();
    const std::string plain = folder_.file("plain.dat");
    const std::string padded_file = folder_.file("padded.dat");
    write_bytes(plain, spectrum_bytes(c, false));
    write_bytes(padded_file, spectrum_bytes(c, true));
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "not quiet");
        load(plain, quiet);
        const LoadedFile expected = loaded_file();
        ASSERT_EQ(3u, expected.counts.size()) << "the unpadded file loads whole";
        messages_.clear();
        load(padded_file, quiet);
        EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
        const LoadedFile got = loaded_file();
        EXPECT_EQ(got.channels, expected.channels);
        EXPECT_EQ(got.layout, expected.layout);
        EXPECT_EQ(got.counts, expected.counts);
        EXPECT_EQ(got.titles, expected.titles);
    }
}

std::vector<BlankPaddingCase> blank_padding_cases()
{
    std::vector<BlankPaddingCase> cases;
    for (const char* kind : {"fixed_columns", "ten_channels", "commas", "tabs", "trailer"})
        for (const char* line_end : {"\r\n", "\r\r\n"})
            for (const std::size_t width : {261, 300})
                for (const Padded padded : {Padded::count_lines, Padded::every_line, Padded::third_spectrum_only})
                    cases.push_back({kind, line_end, width, padded});
    return cases;
}

std::string blank_padding_name(const ::testing::TestParamInfo<BlankPaddingCase>& info)
{
    const BlankPaddingCase& c = info.param;
    const std::string padded = c.padded == Padded::count_lines  ? "count_lines"
                               : c.padded == Padded::every_line ? "every_line"
                                                                : "third_spectrum_only";
    return c.kind + (c.line_end == "\r\n" ? "_cr_lf_" : "_cr_cr_lf_") + padded + "_to_" + std::to_string(c.width);
}

INSTANTIATE_TEST_SUITE_P(Files, SpectrumFileBlankPadding, ::testing::ValuesIn(blank_padding_cases()),
                         blank_padding_name);

// What is read of a line that runs past the 260 characters decides first: a line that is no
// line of numbers there (the next title after a spectrum of up to ten channels without a
// separator) is said to hold no counts, however long it is; a line of counts cut anywhere, even
// inside a count, is said to be too long.
TEST_F(SpectrumFileTest, WhatIsReadOfALongLineTellsWhyItIsRefused)
{
    const std::string ten_counts = "       1       2       3       4       5       6       7       8       9      10\r\n";
    const std::string next_title = "00002 Next " + std::string(300, 'x');
    const std::string counts_of_nine_columns = repeated(" 12345678", 30);
    const struct {
        std::string bytes;
        std::string why;
    } cases[] = {
        {generator_title(1) + "\r\n" + ten_counts + next_title + "\r\n" + ten_counts,
         "No counts can be read from the line:\r" + next_title.substr(0, 260)},
        {generator_title(1) + "\r\n" + counts_of_nine_columns + "\r\n" + counts_of_nine_columns + "\r\n\r\n",
         "A line of counts is longer than the 260 characters read of a line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string path = folder_.file("long.dat");
        write_bytes(path, c.bytes);
        messages_.clear();
        load(path, true);
        EXPECT_EQ(messages_.texts(), std::vector<std::string>{cannot_be_loaded(path, c.why)});
        EXPECT_EQ(0, loaded_spectra().loaded_nspec);
    }
}

} // namespace
} // namespace vantrel::testing
