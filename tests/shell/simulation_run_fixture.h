#pragma once
// A simulation run in a temporary folder: the parameter file run.sim named on the main window,
// the spectrum file run.dat, the dialogs the run touches loaded, the user interface scripted, and
// the steps the run takes from other modules bound to recorders.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/clock.h"
#include "shell/simulation_run.h"
#include "simulation/current_dataset.h"
#include "support/fixed_clock.h"
#include "support/recorded_progress.h"
#include "support/recorded_status.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_messages.h"
#include "support/test_files.h"

namespace vantrel::testing {

// The four files of a run, as bytes.
struct RunBytes {
    std::string spectrum;
    std::string report;
    std::string quillmerane;
    std::string sambrevolinde;
};

inline constexpr LocalTime run_time{2021, 6, 21, 14, 3, 7, 250};

// 20 channels, area 30, background 0.25, two lifetimes, one Gaussian, seed 12345, numbered from 1.
CurrentDataset small_dataset(std::int32_t nspec);

class SimulationRunTest : public ::testing::Test {
public:
    SimulationRunTest();
    ~SimulationRunTest() override;

    // Appends the dataset to the table; the first one added becomes the working dataset.
    void add_dataset(const CurrentDataset& dataset);
    // The steps, each recording its call in calls.
    shell::SimulationRunSteps steps();
    shell::SimulationOutcome simulate() { return shell::simulate(steps()); }

    // What the engine alone writes for the table's datasets, started from the seed, into the
    // control-file entries naming spectrum_path; the generator state is put back afterwards, so
    // the run that follows starts from the same state.
    RunBytes engine_run(std::int32_t seed, const std::string& spectrum_path);
    // The four files named after the spectrum file's folder and name (extension replaced).
    RunBytes files_of(const std::string& spectrum_path) const;
    // The run's files: run.dat, run.out, run.qmc, run.sbc.
    RunBytes run_files_written() const { return files_of(spectrum_path); }

    bool handoff_enabled(int id) const;
    std::string spectrum_file() const;

    TempFolder folder;
    TempFolder scratch;
    FixedClock clock{run_time};
    ScriptedMessages messages;
    ScriptedFileDialogs file_dialogs;
    RecordedProgress progress_window;
    RecordedStatus status_bar;

    std::string spectrum_path;
    std::string report_path;
    bool page_passes = true;
    std::function<void()> page_refresh;   // what the page's refresh does besides being recorded
    std::vector<std::string> calls;
};

void expect_same_run(const RunBytes& written, const RunBytes& expected);

} // namespace vantrel::testing
