// Whole Simulate runs into a temporary folder: the four files compared whole with what the
// engine writes for the same datasets, the question and its answers, the status texts, the
// progress window, the hand-off buttons and the spectra read back.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/file_units.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/progress.h"
#include "platform/dialog_records.h"
#include "shell/simulation_run_fixture.h"
#include "simulation/dataset_table.h"
#include "simulation/loaded_spectra.h"
#include "simulation/random_numbers.h"
#include "simulation/run_files.h"

namespace vantrel::testing {
namespace {

using shell::SimulationOutcome;

const std::string question = "Spectrum file already exist - Append, Replace, New file or Cancel";

std::vector<std::string> completed_calls(const std::string& report)
{
    return {"check page", "show page during run", "show report " + report, "last output Save Simulation Report as",
            "parameter tab"};
}

TEST_F(SimulationRunTest, OneDatasetWritesWhatTheEngineWritesAndEndsOnTheParameterPage)
{
    add_dataset(small_dataset(3));
    const RunBytes expected = engine_run(12345, spectrum_path);

    EXPECT_EQ(simulate(), SimulationOutcome::completed);

    expect_same_run(run_files_written(), expected);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
    EXPECT_EQ(calls, completed_calls(report_path));
    EXPECT_EQ(status_bar.part(3), "Spectra generated in " + spectrum_path);
    EXPECT_EQ(std::string(trimmed(run_files().report_file)), report_path);
    EXPECT_EQ(std::string(trimmed(run_files().ctrlfile_quillmerane)), folder.file("run.qmc"));
    EXPECT_EQ(std::string(trimmed(run_files().ctrlfile_sambrevolinde)), folder.file("run.sbc"));
    for (const int id : {1413, 1085, 1506, 1087})
        EXPECT_TRUE(handoff_enabled(id)) << id;

    EXPECT_EQ(progress_window.opened(), 1);
    EXPECT_EQ(progress_window.closed(), 1);
    EXPECT_EQ(progress_window.text(progress_control::message), "Simulating 3 spectra in dataset nr 1");
    for (const int unit : {unit::write_files, unit::report, unit::control_quillmerane, unit::control_sambrevolinde})
        EXPECT_FALSE(unit_is_open(unit)) << unit;

    const LoadedSpectra& loaded = loaded_spectra();
    EXPECT_EQ(loaded.loaded_nchan, 20);
    EXPECT_EQ(loaded.loaded_nspec, 3);
    EXPECT_EQ(loaded.title(3).substr(0, 15), "00003 Run test ");
    EXPECT_EQ(std::string(trimmed(loaded.loaded_spectrum_file)), spectrum_path);
    EXPECT_EQ(platform::dialog_records().graph_page.get_text(1017).value_or("?"), spectrum_path);
    // A repeated run without True random starts from the same seed.
    EXPECT_EQ(dataset_table().ix_t[0], 12345);
}

// The spectrum counter counts the whole run, whatever the size of each dataset, so the window
// opens once and its bar runs from the first spectrum of the run to the last; the random
// sequence runs on from dataset to dataset.
struct DatasetSizes {
    std::vector<std::int32_t> nspec;
    std::vector<int> bars;
    std::string message;
};

class SeveralDatasets : public SimulationRunTest, public ::testing::WithParamInterface<DatasetSizes> {};

TEST_P(SeveralDatasets, RunOnOneRandomSequenceAndOneCounter)
{
    std::int32_t next_number = 1;
    for (const std::int32_t nspec : GetParam().nspec) {
        CurrentDataset d = small_dataset(nspec);
        d.nextnr = next_number;
        d.area = 10.0 * nspec;
        add_dataset(d);
        next_number += 10;
    }
    const RunBytes expected = engine_run(12345, spectrum_path);

    EXPECT_EQ(simulate(), SimulationOutcome::completed);

    expect_same_run(run_files_written(), expected);
    EXPECT_EQ(progress_window.opened(), 1);
    EXPECT_EQ(progress_window.bars(), GetParam().bars);
    EXPECT_EQ(progress_window.text(progress_control::message), GetParam().message);
    const auto total = static_cast<std::int32_t>(GetParam().bars.size() - 1);
    EXPECT_EQ(progress_window.text(progress_control::status), "Spectrum #" + std::to_string(total));
    EXPECT_EQ(loaded_spectra().loaded_nspec, total);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SeveralDatasets,
    ::testing::Values(DatasetSizes{{3, 2}, {0, 20, 40, 60, 80, 100}, "Simulating 3 spectra in dataset nr 1"},
                      DatasetSizes{{1, 2}, {0, 33, 66, 100}, "Simulating a single spectrum in dataset nr 1"},
                      DatasetSizes{{2, 1, 2}, {0, 20, 40, 60, 80, 100}, "Simulating 2 spectra in dataset nr 1"}));

} // namespace
} // namespace vantrel::testing
