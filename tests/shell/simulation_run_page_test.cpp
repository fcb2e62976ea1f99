// Simulate on the real program's parameter page: a dataset typed on the page, the page's own
// check and refresh bound as the run's steps, and what the page shows after the run.

#include "shell/shell_fixture.h"

#include "common/fixed_text.h"
#include "shell/parameter_file_commands.h"
#include "shell/parameter_page.h"
#include "shell/simulation_run.h"
#include "simulation/dataset_table.h"
#include "simulation/loaded_spectra.h"
#include "simulation/run_files.h"
#include "support/recorded_progress.h"

namespace vantrel::shell::testing {
namespace {

class SimulateOnThePage : public ShellTest {
protected:
    // The run's steps are the page's own: its check, its refresh keeping the spectrum file name,
    // Save As on the main window, and a tab switch that sets control 1074 and shows the page
    // again.
    SimulationRunSteps page_steps()
    {
        SimulationRunSteps steps;
        steps.check_page = check_vantrelparameters;
        steps.show_page = [] { show_vantrelparameters(SpectrumFileName::keep); };
        steps.save_as = [this] { save_as(main()); };
        // The report is recorded rather than shown, so the tests can check the absolute name the
        // run hands over.
        steps.show_report = [this](const std::string& file) { shown_report = file; };
        steps.show_parameter_tab = [this] {
            main().set_integer(1074, 1, platform::Select::state);
            show_vantrelparameters();
        };
        return steps;
    }

    std::string shown_report;
    ::vantrel::testing::RecordedProgress progress_window;
};

TEST_F(SimulateOnThePage, TypedDatasetIsSimulatedAndThePageShowsTheNextNumber)
{
    type_and_leave(1008, "3");
    type_and_leave(1207, "500");
    click(1511);   // Auto #

    // The run starts from what was typed, without a Save As, so its files take the label's name,
    // Untitled.
    EXPECT_EQ(simulate(page_steps()), SimulationOutcome::completed);

    EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
    // Named after the label as it stands; the report's name is made absolute.
    EXPECT_EQ(std::string(trimmed(run_files().spectrum_file)), "Untitled.dat");
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "Untitled.qmc"));
    EXPECT_EQ(shown_report, (folder_.path() / "Untitled.out").string());
    EXPECT_EQ(loaded_spectra().loaded_nspec, 3);
    EXPECT_EQ(loaded_spectra().loaded_nchan, 100);
    // Three spectra numbered from 1 take 1 to 3, so the page shows 4 as the next number.
    EXPECT_EQ(text(1012), "4");
    EXPECT_EQ(text(1014), "10000");
    EXPECT_TRUE(enabled(1085));
    EXPECT_TRUE(enabled(1087));
    EXPECT_EQ(progress_window.text(1205), "Simulating 3 spectra in dataset nr 1");
}

TEST_F(SimulateOnThePage, ANewFileNameStaysThroughTheRefreshDuringTheRun)
{
    // The first run leaves the four Untitled files, so the second run asks about an existing
    // spectrum file.
    ASSERT_EQ(simulate(page_steps()), SimulationOutcome::completed);
    const std::string data = (folder_.path() / "data.dat").string();
    messages_.answer(1021);
    // The name given has no extension; the run adds .dat for the spectrum file and .qmc and .out
    // for its siblings.
    files_.answer((folder_.path() / "data").string());

    EXPECT_EQ(simulate(page_steps()), SimulationOutcome::completed);

    EXPECT_EQ(std::string(trimmed(loaded_spectra().loaded_spectrum_file)), data);
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "data.qmc"));
    EXPECT_EQ(std::string(trimmed(run_files().report_file)), (folder_.path() / "data.out").string());
}

} // namespace
} // namespace vantrel::shell::testing
