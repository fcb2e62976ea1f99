// Runs that must not start or must stop: every refusal before a file is opened, a run file that
// cannot be opened, and a run file whose close fails. None of them may leave a generated run
// behind, enable the hand-off or report the spectra as generated.

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/file_units.h"
#include "common/messages.h"
#include "platform/dialog_records.h"
#include "shell/simulation_run_fixture.h"
#include "simulation/dataset_table.h"
#include "support/case_names.h"
#include "support/fault_plan.h"
#include "support/fault_sweep.h"

namespace vantrel::testing {
namespace {

using shell::SimulationOutcome;

const std::string question = "Spectrum file already exist - Append, Replace, New file or Cancel";

class Refusals : public SimulationRunTest {
protected:
    void expect_nothing_enabled_or_reported()
    {
        for (const int id : {1413, 1085, 1506, 1087})
            EXPECT_FALSE(handoff_enabled(id)) << id;
        EXPECT_EQ(status_bar.part(3), "");
        for (const int unit : {unit::write_files, unit::report, unit::control_quillmerane, unit::control_sambrevolinde})
            EXPECT_FALSE(unit_is_open(unit)) << unit;
    }
    std::vector<std::string> files_in_folder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

struct Refusal {
    const char* name;
    std::function<void(SimulationRunTest&)> arrange;
    std::vector<std::string> messages;
    std::vector<std::string> calls;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedBeforeAnyFile : public Refusals, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedBeforeAnyFile, ShowsWhyAndOpensNothing)
{
    add_dataset(small_dataset(2));
    GetParam().arrange(*this);

    EXPECT_EQ(simulate(), SimulationOutcome::not_started);

    EXPECT_EQ(messages.texts(), GetParam().messages);
    EXPECT_EQ(calls, GetParam().calls);
    EXPECT_EQ(files_in_folder(), std::vector<std::string>{});
    EXPECT_EQ(progress_window.opened(), 0);
    expect_nothing_enabled_or_reported();
}

const std::vector<std::string> checked{"check page"};
const std::vector<std::string> checked_and_shown{"check page", "show page during run"};

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedBeforeAnyFile,
    ::testing::Values(
        Refusal{"PageFailsItsCheck", [](SimulationRunTest& t) { t.page_passes = false; }, {}, checked},
        // Even a save that succeeds starts no run.
        Refusal{"NoParameterFile",
                [](SimulationRunTest&) {
                    platform::dialog_records().main.set_text(1056, " -  no data");
                },
                {"You must save the simulation parameters"},
                {"check page", "save as"}},
        Refusal{"NoDataset", [](SimulationRunTest&) { dataset_table().ndatasets = 0; },
                {"There is no dataset to simulate"}, checked},
        Refusal{"DatasetThatCannotBeGenerated",
                [](SimulationRunTest& t) {
                    CurrentDataset d = small_dataset(1);
                    d.chatim = 0.0;
                    t.add_dataset(d);
                },
                {"Dataset 2 cannot be simulated:\rTime scale must be > 0.0"},
                checked},
        Refusal{"NumbersBeyond99999",
                [](SimulationRunTest& t) {
                    CurrentDataset d = small_dataset(3);
                    d.nextnr = 99998;
                    t.add_dataset(d);
                },
                {"Dataset 2 cannot be simulated:\rIts spectra would be numbered up to 100000, beyond 99999"},
                checked_and_shown},
        // The page's refresh chains the Auto # numbers; the chained numbers are the ones checked.
        Refusal{"ChainedNumbersBeyond99999",
                [](SimulationRunTest& t) {
                    current_dataset().nextnr = 99990;
                    CurrentDataset d = small_dataset(10);
                    d.autonr = true;
                    t.add_dataset(d);
                    t.page_refresh = [] {
                        dataset_table().nextnr_t[1] = dataset_table().nextnr_t[0] + dataset_table().nspec_t[0];
                    };
                },
                {"Dataset 2 cannot be simulated:\rIts spectra would be numbered up to 100001, beyond 99999"},
                checked_and_shown}),
    testing::NamedCases{});

// A folder in a file's place cannot be opened for writing.
struct Blocked {
    const char* name;
    const char* file;
};

void PrintTo(const Blocked& c, std::ostream* os) { *os << c.name; }

class RunFileCannotBeOpened : public Refusals, public ::testing::WithParamInterface<Blocked> {};

TEST_P(RunFileCannotBeOpened, NamesItClosesTheOthersAndGeneratesNothing)
{
    add_dataset(small_dataset(2));
    const std::string blocked = folder.file(GetParam().file);
    std::filesystem::create_directory(blocked);
    std::vector<std::string> expected_messages;
    if (blocked == spectrum_path) {
        messages.answer(append_answer::replace);
        expected_messages.push_back(question);
    }
    expected_messages.push_back("Unable to open " + blocked + "\rIs a directory");

    EXPECT_EQ(simulate(), SimulationOutcome::failed);

    EXPECT_EQ(messages.texts(), expected_messages);
    EXPECT_EQ(calls, checked_and_shown);
    EXPECT_EQ(progress_window.opened(), 0);
    for (const RunBytes written = run_files_written();
         const std::string& bytes : {written.spectrum, written.quillmerane, written.sambrevolinde, written.report})
        EXPECT_TRUE(bytes.empty() || bytes == "(missing)") << bytes;
    expect_nothing_enabled_or_reported();
}

INSTANTIATE_TEST_SUITE_P(Files, RunFileCannotBeOpened,
                         ::testing::Values(Blocked{"SpectrumFile", "run.dat"}, Blocked{"Quillmerane", "run.qmc"},
                                           Blocked{"Sambrevolinde", "run.sbc"}, Blocked{"Report", "run.out"}),
                         testing::NamedCases{});

// Records are buffered, so a full disk shows only when the file is closed. The run appends to
// what is there: the file appended to before the one that failed is cut back to what it held,
// and the files the run would have made are not kept.
struct FullDisk {
    const char* name;
    const char* file;
    const char* message;  // {} stands for the file's full name
};

void PrintTo(const FullDisk& c, std::ostream* os) { *os << c.name; }

class RunFileCloseFails : public Refusals, public ::testing::WithParamInterface<FullDisk> {};

// The disk fills up under the file: its close, which writes what is buffered, fails.
class FullDiskAtClose final : public FaultHook {
public:
    explicit FullDiskAtClose(std::string file) : file_(std::move(file)) { set_fault_hook(this); }
    ~FullDiskAtClose() override { set_fault_hook(nullptr); }
    FullDiskAtClose(const FullDiskAtClose&) = delete;
    FullDiskAtClose& operator=(const FullDiskAtClose&) = delete;
    int io_fault(IoStep step, std::string_view file) override
    {
        return step == IoStep::close && file.find(file_) != std::string_view::npos ? ENOSPC : 0;
    }
    bool refuses_allocation(std::size_t) override { return false; }

private:
    std::string file_;
};

TEST_P(RunFileCloseFails, IsReportedAndEveryFileIsAsBefore)
{
    add_dataset(small_dataset(2));
    const std::string full = folder.file(GetParam().file);
    write_bytes(spectrum_path, "00001 old spectrum\r\n       1\r\n\r\n");
    const FolderFiles before = folder_files(folder.path());
    messages.answer(append_answer::append);
    std::string message = GetParam().message;
    if (const auto at = message.find("{}"); at != std::string::npos)
        message.replace(at, 2, full);
    const FullDiskAtClose disk(full);

    EXPECT_EQ(simulate(), SimulationOutcome::failed);

    EXPECT_EQ(messages.texts(), (std::vector<std::string>{question, message}));
    EXPECT_EQ(folder_files(folder.path()), before);
    EXPECT_EQ(calls, checked_and_shown);
    EXPECT_EQ(progress_window.closed(), 1);
    expect_nothing_enabled_or_reported();
    // The working dataset is the one the page showed, not the run's last.
    EXPECT_EQ(dataset_table().idataset, 1);
    EXPECT_EQ(current_dataset().nextnr, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RunFileCloseFails,
    ::testing::Values(
        FullDisk{"SpectrumFile", "run.dat",
                 "Error writing spectrum file {}: No space left on device\rThe simulation is stopped"},
        FullDisk{"Quillmerane", "run.qmc",
                 "Controlfile written with errors\r{}\rNo space left on device\rThe simulation is stopped"},
        FullDisk{"Sambrevolinde", "run.sbc",
                 "Controlfile written with errors\r{}\rNo space left on device\rThe simulation is stopped"},
        FullDisk{"Report", "run.out",
                 "Error writing simulation report {}: No space left on device\rThe simulation is stopped"}),
    testing::NamedCases{});

// The box that names a file that could not be written comes once the run is over: the progress
// window closed and nothing of the run left in the folder.
TEST_F(Refusals, AFailedWriteIsNamedOnceTheFilesAreBack)
{
    add_dataset(small_dataset(2));
    struct Case {
        const char* file;
        std::string message;
    };
    for (const Case& c :
         {Case{"run.dat", "Error writing spectrum file {}: No space left on device\rThe simulation is stopped"},
          Case{"run.qmc", "Controlfile written with errors\r{}\rNo space left on device\rThe simulation is stopped"}}) {
        SCOPED_TRACE(c.file);
        messages.clear();
        std::string message = c.message;
        message.replace(message.find("{}"), 2, folder.file(c.file));
        std::vector<std::string> left_while_shown{"(not shown)"};
        bool progress_shown = true;
        messages.on_show([&] {
            left_while_shown = files_in_folder();
            progress_shown = progress_window.is_shown();
        });
        FaultPlan plan;
        plan.watch_files_containing(folder.file(c.file));
        plan.fail_step(2, ENOSPC);  // the first write after the open

        EXPECT_EQ(simulate(), SimulationOutcome::failed);

        EXPECT_EQ(messages.texts(), std::vector<std::string>{message});
        EXPECT_EQ(left_while_shown, std::vector<std::string>{});
        EXPECT_FALSE(progress_shown);
        expect_nothing_enabled_or_reported();
    }
}

} // namespace
} // namespace vantrel::testing
