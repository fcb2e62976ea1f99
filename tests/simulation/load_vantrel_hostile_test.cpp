// What may stand in a parameter file's place, and what its lines may end in or hold beyond what
// the reader reads of them: a pipe or a device, CR CR LF line ends (whose CRs must reach no
// record a run writes), lines far longer than the 200 characters read of a line.
#include "simulation/load_vantrel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/progress.h"
#include "parameter_file_fixture.h"
#include "run_driver.h"
#include "simulation/dataset_table.h"
#include "simulation/generator_state.h"
#include "simulation/save_parameter_file.h"
#include "support/case_names.h"
#include "support/fixed_clock.h"
#include "support/hostile_files.h"
#include "support/sanitizers.h"

namespace vantrel::testing {
namespace {

class HostileParameterFile : public ParameterFileTest {
protected:
    LoadOutcome read(const std::string& path) { return read_parameter_file(path, view); }

    // The file as given, read into a set of its own: the table and working dataset it leaves.
    struct ReadSet {
        LoadOutcome outcome = LoadOutcome::failed;
        DatasetTable table;
        CurrentDataset work;
        std::vector<std::string> messages;
    };
    ReadSet read_bytes_as(std::string_view name, std::string_view bytes)
    {
        reset_all();
        boxes.clear();
        write_bytes(file(name), bytes);
        ReadSet set;
        set.outcome = read(file(name));
        set.table = dataset_table();
        set.work = current_dataset();
        set.messages = messages();
        return set;
    }
};

std::string fixture_bytes(std::string_view name)
{
    return read_bytes(std::filesystem::path(VANTREL_TEST_DATA) / "parameter_files" / name);
}

// Every LF of the bytes after one more CR: CR LF becomes CR CR LF.
std::string with_a_cr_more(std::string_view bytes)
{
    std::string doubled;
    for (const char c : bytes) {
        if (c == '\n')
            doubled += '\r';
        doubled += c;
    }
    return doubled;
}

enum class Place { pipe, link_to_dev_zero };

struct PlaceCase {
    const char* name;
    Place place;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class ParameterFileNotAFile : public HostileParameterFile, public ::testing::WithParamInterface<PlaceCase> {};

// A pipe would hold the reader until a writer comes, /dev/zero feed it bytes without end: each
// is refused at once, as no parameter file at all, in one message naming it (so that the callers
// add none). The read runs in a child that an alarm ends, so a reader that waits fails the test
// rather than hangs it.
TEST_P(ParameterFileNotAFile, IsRefusedAtOnceByName)
{
    const std::string path = file("run.sim");
    if (GetParam().place == Place::pipe)
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    else
        std::filesystem::create_symlink("/dev/zero", path);
    const auto read_once = [&] {
        ::alarm(20);
        if (!under_address_sanitizer)
            cap_address_space(std::size_t{256} << 20);
        const bool sound = read(path) == LoadOutcome::not_parameters &&
                           messages() == std::vector<std::string>{"Can't open the file: " + path +
                                                                  "\rthis is a pipe or device, not a file"} &&
                           !unit_is_open(unit::read_files);
        std::_Exit(sound ? 0 : 1);
    };
    EXPECT_EXIT(read_once(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Places, ParameterFileNotAFile,
                         ::testing::Values(PlaceCase{"pipe", Place::pipe},
                                           PlaceCase{"link_to_dev_zero", Place::link_to_dev_zero}),
                         NamedCases{});

class ParameterFileCrCrLf : public HostileParameterFile, public ::testing::WithParamInterface<const char*> {};

// A file whose CR LF line ends went through one more conversion reads as it did before: the
// CRs before each LF are its line end, none stays at the end of the title or of a value.
TEST_P(ParameterFileCrCrLf, LineEndsReadAsCrLfDo)
{
    const std::string bytes = fixture_bytes(GetParam());
    const ReadSet plain = read_bytes_as(GetParam(), bytes);
    ASSERT_EQ(plain.outcome, LoadOutcome::loaded);
    ASSERT_EQ(plain.messages, std::vector<std::string>{});

    const ReadSet doubled = read_bytes_as(GetParam(), with_a_cr_more(bytes));
    EXPECT_EQ(doubled.outcome, LoadOutcome::loaded);
    EXPECT_EQ(doubled.messages, std::vector<std::string>{});
    EXPECT_EQ(doubled.work.title, plain.work.title);
    expect_same_set(plain.table, plain.work, doubled.table, doubled.work);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ParameterFileCrCrLf, ::testing::Values("tagged.sim", "old.dkc"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return test_name_from(info.param);
                         });

// Where a record of the bytes holds a CR that does not end it; its text, or empty.
std::string record_with_a_cr(const std::string& bytes)
{
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string record = bytes.substr(start, end - start);
        if (record.find_first_of("\r\n") != std::string::npos)
            return record;
        start = end + 2;
    }
    return {};
}

// The title goes into every spectrum's title line, the control files' title records, the
// report and the header record of the saved set: a CR kept from the file's line ends, or one
// inside its header record, would stand in each of them, where the fitting programs see a line
// break.
TEST_F(HostileParameterFile, NoRecordARunOrASaveWritesHoldsACrOfTheFile)
{
    reset_generator_state();
    reset_progress_state();
    std::string bytes = with_a_cr_more(fixture_bytes("tagged.sim"));
    bytes.insert(bytes.find(':') + 4, "\r");   // "SIMULATION PARAMETERS: Te\rst..."
    ASSERT_EQ(read_bytes_as("run.sim", bytes).outcome, LoadOutcome::loaded);
    EXPECT_EQ(std::string(trimmed(current_dataset().title)).find('\r'), std::string::npos)
        << current_dataset().title;

    std::vector<CurrentDataset> datasets;
    for (int k = 1; k <= dataset_table().ndatasets; ++k) {
        load_dataset(k);
        datasets.push_back(current_dataset());
    }
    FixedClock clock{LocalTime{2021, 6, 21, 14, 3, 7, 250}};
    const RunOutput run = run_datasets(folder, datasets);
    ASSERT_TRUE(run.completed);
    ASSERT_TRUE(save_parameter_file(file("saved.sim")));
    const std::vector<std::pair<const char*, std::string>> written{{"run.dat", run.spectrum},
                                                                   {"run.out", run.report},
                                                                   {"run.qmc", run.quillmerane},
                                                                   {"run.sbc", run.sambrevolinde},
                                                                   {"saved.sim", read_bytes(file("saved.sim"))}};
    for (const auto& [name, contents] : written) {
        EXPECT_FALSE(contents.empty()) << name;
        EXPECT_EQ(record_with_a_cr(contents), "") << name;
    }
    reset_generator_state();
    reset_progress_state();
}

// A line far longer than any memory a read may take costs its reading and no more: of it only
// the first 200 characters are read, so what stands beyond them changes nothing.
TEST_F(HostileParameterFile, ALineLongerThanTheMemoryAReadMayTakeChangesNothing)
{
    const std::string bytes = fixture_bytes("tagged.sim");
    const ReadSet plain = read_bytes_as("plain.sim", bytes);
    ASSERT_EQ(plain.outcome, LoadOutcome::loaded);

    const std::size_t line_end = bytes.find("\r\n", bytes.find("AREA"));
    const std::string head = bytes.substr(0, line_end) + std::string(200, ' ');
    write_with_hole(file("long.sim"), head, std::size_t{256} << 20, bytes.substr(line_end));
    reset_all();
    const auto read_capped = [&] {
        ::alarm(20);
        if (!under_address_sanitizer)
            cap_address_space(std::size_t{64} << 20);
        const bool sound = read(file("long.sim")) == LoadOutcome::loaded && messages().empty() &&
                           dataset_table().ndatasets == plain.table.ndatasets &&
                           current_dataset().area == plain.work.area && current_dataset().title == plain.work.title;
        std::_Exit(sound ? 0 : 1);
    };
    EXPECT_EXIT(read_capped(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace vantrel::testing
